"""Numerals for counters that the game shows as pictures (the revive countdown, the car-gift
gauge). Each digit is a few pen strokes through a unit box, drawn as round-capped bands, so
the numerals read as one bold family at any sprite size."""
import math

from paint import shade, vertical, with_alpha
from recipes import recipe
from shapes import Offset, RoundRect, Segment, Union

WHITE = (1.0, 1.0, 1.0, 1.0)


def _arc(cx, cy, rx, ry, a0, a1, steps=20):
    """Points on an ellipse from angle a0 to a1 in degrees (0 = right, 90 = down)."""
    out = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


def _flip(points):
    return [(1.0 - u, 1.0 - v) for u, v in points]


# Strokes per digit: lists of (u, v) points in a box 1 wide and 1 tall, y down.
_SIX = [_arc(0.5, 0.67, 0.31, 0.25, 0, 360), _arc(0.66, 0.67, 0.47, 0.58, 252, 180)]
STROKES = {
    "0": [_arc(0.5, 0.5, 0.33, 0.42, 0, 360, 32)],
    "1": [[(0.28, 0.26), (0.56, 0.08), (0.56, 0.92)]],
    "2": [_arc(0.5, 0.3, 0.31, 0.22, 195, 385) + [(0.2, 0.92), (0.84, 0.92)]],
    "3": [_arc(0.49, 0.29, 0.29, 0.21, 205, 450), _arc(0.49, 0.71, 0.33, 0.21, 270, 518)],
    "4": [[(0.68, 0.92), (0.68, 0.08), (0.14, 0.66), (0.88, 0.66)]],
    "5": [[(0.8, 0.08), (0.28, 0.08), (0.23, 0.46)] + _arc(0.5, 0.65, 0.33, 0.27, 222, 512)],
    "6": _SIX,
    "7": [[(0.16, 0.08), (0.84, 0.08), (0.42, 0.92)]],
    "8": [_arc(0.5, 0.28, 0.26, 0.2, 0, 360), _arc(0.5, 0.7, 0.32, 0.22, 0, 360)],
    "9": [_flip(s) for s in _SIX],
}


def numeral(digit, x0, y0, w, h, thick):
    """The digit's strokes as one shape over the pixel box (x0, y0, w, h)."""
    parts = []
    for stroke in STROKES[digit]:
        pts = [(x0 + u * w, y0 + v * h) for u, v in stroke]
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            parts.append(Segment(ax, ay, bx, by, thick))
    return Union(*parts)


@recipe("digit")
def digit(cv, e):
    """A glossy numeral with a dark rim and a halo: gradient body, lit upper half."""
    d = str(e.get("digit"))
    if d not in STROKES:
        raise KeyError("%s: no strokes for digit %r" % (e.name, d))
    top, bottom = e.colour("colour"), e.colour("colour2", e.get("colour"))
    rim = e.colour("rim", "#1B1140")
    thick = e.h * e.get("weight", 0.15)
    margin = thick * 0.5 + e.h * 0.1
    box_w = min(e.w - 2 * margin, (e.h - 2 * margin) * 0.62)
    x0 = (e.w - box_w) / 2.0
    shape = numeral(d, x0, margin, box_w, e.h - 2 * margin, thick)
    rim_w = e.h * 0.05
    cv.glow(Offset(shape, rim_w), e.h * 0.08, with_alpha(bottom, 0.9), 0.45, inside=False)
    cv.fill(Offset(shape, rim_w), rim)
    cv.fill(shape, vertical(margin, e.h - margin, shade(top, 0.35), bottom))
    upper = RoundRect(0, 0, e.w, e.h * 0.48)
    cv.fill(shape, WHITE, 0.28, clip=upper)
    cv.inner_shade(shape, thick * 0.35, shade(bottom, -0.5), 0.45)
