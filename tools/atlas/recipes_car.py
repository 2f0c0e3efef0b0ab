"""Car icons: each car's picture is its own model, the showroom template the car tool writes,
drawn from the front three-quarters in the car's free paint (tools/cargen/portrait.py), so the
card a player picks from shows the car they will drive."""
import os
import sys

from recipes import recipe

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cargen"))
import portrait  # noqa: E402


@recipe("car")
def car(cv, e):
    body = e.get("body")
    pixels = portrait.draw(int(e.name), "#%02X%02X%02X" % tuple(int(round(c * 255)) for c in e.resolve(body)[:3]),
                           e.w, e.h)
    for dst, (r, g, b, a) in zip(cv.px, pixels):
        k = 1.0 - a
        dst[0] = r + dst[0] * k
        dst[1] = g + dst[1] * k
        dst[2] = b + dst[2] * k
        dst[3] = a + dst[3] * k
