"""Settings row icons: a glossy coloured tile with a white pictogram, one per row."""
import math

import pictos
from paint import Linear, shade, vertical, with_alpha
from recipes import Square, recipe
from shapes import Circle, Ellipse, Offset, Polygon, RoundRect, Segment, Union, star_points

WHITE = (1.0, 1.0, 1.0, 1.0)


def _speaker(q):
    body = Polygon(q.pts([(0.2, 0.4), (0.32, 0.4), (0.48, 0.26), (0.48, 0.74), (0.32, 0.6), (0.2, 0.6)]))
    waves = []
    for r in (0.12, 0.22):
        pts = [q.p(0.52 + r * math.cos(math.radians(a)), 0.5 + r * math.sin(math.radians(a)))
               for a in range(-45, 50, 15)]
        waves += [Segment(a[0], a[1], b[0], b[1], q(0.05)) for a, b in zip(pts, pts[1:])]
    return Offset(body, q(0.02)) | Union(*waves)


def _vibrate(q):
    phone = RoundRect(*q.p(0.36, 0.22), *q.p(0.64, 0.78), r=q(0.05)) - RoundRect(*q.p(0.41, 0.3), *q.p(0.59, 0.66))
    marks = [Segment(*q.p(u, 0.38), *q.p(u, 0.62), q(0.045)) for u in (0.24, 0.76)]
    marks += [Segment(*q.p(u, 0.44), *q.p(u, 0.56), q(0.045)) for u in (0.14, 0.86)]
    return phone | Union(*marks)


def _monitor(q):
    screen = RoundRect(*q.p(0.18, 0.24), *q.p(0.82, 0.66), r=q(0.05)) - RoundRect(*q.p(0.24, 0.3), *q.p(0.76, 0.6))
    spark = Offset(Polygon(star_points(*q.p(0.5, 0.45), q(0.11), q(0.04), 4)), q(0.01))
    foot = RoundRect(*q.p(0.44, 0.66), *q.p(0.56, 0.74)) | RoundRect(*q.p(0.32, 0.74), *q.p(0.68, 0.8), r=q(0.03))
    return screen | spark | foot


def _finger(q):
    drag = Segment(*q.p(0.22, 0.3), *q.p(0.78, 0.3), q(0.05))
    heads = Polygon(q.pts([(0.14, 0.3), (0.26, 0.2), (0.26, 0.4)])) | Polygon(q.pts([(0.86, 0.3), (0.74, 0.2),
                                                                                   (0.74, 0.4)]))
    tip = Segment(*q.p(0.5, 0.44), *q.p(0.5, 0.66), q(0.12))
    palm = RoundRect(*q.p(0.4, 0.6), *q.p(0.64, 0.86), r=q(0.07))
    return drag | heads | tip | palm


def _metronome(q):
    body = Polygon(q.pts([(0.36, 0.8), (0.44, 0.2), (0.56, 0.2), (0.64, 0.8)]))
    face = Polygon(q.pts([(0.42, 0.66), (0.47, 0.3), (0.53, 0.3), (0.58, 0.66)]))
    arm = Segment(*q.p(0.5, 0.66), *q.p(0.7, 0.28), q(0.05))
    weight = Circle(*q.p(0.64, 0.39), q(0.06))
    return (Offset(body, q(0.02)) - face) | arm | weight


def _globe(q):
    cx, cy = q.p(0.5, 0.5)
    ring = Circle(cx, cy, q(0.3)) - Circle(cx, cy, q(0.25))
    meridian = Ellipse(cx, cy, q(0.12), q(0.3)) - Ellipse(cx, cy, q(0.075), q(0.25))
    lines = Segment(*q.p(0.22, 0.5), *q.p(0.78, 0.5), q(0.045)) | Segment(*q.p(0.27, 0.36), *q.p(0.73, 0.36), q(0.04))
    lines = lines | Segment(*q.p(0.27, 0.64), *q.p(0.73, 0.64), q(0.04))
    return ring | meridian | (lines & Circle(cx, cy, q(0.27)))


def _shield(q):
    outer = Polygon(q.pts([(0.24, 0.24), (0.5, 0.16), (0.76, 0.24), (0.74, 0.52), (0.5, 0.84), (0.26, 0.52)]))
    tick = Segment(*q.p(0.38, 0.5), *q.p(0.47, 0.6), q(0.06)) | Segment(*q.p(0.47, 0.6), *q.p(0.64, 0.38), q(0.06))
    return Offset(outer, q(0.02)) - Offset(tick, q(0.01))


def _document(q):
    sheet = Polygon(q.pts([(0.28, 0.18), (0.6, 0.18), (0.72, 0.3), (0.72, 0.82), (0.28, 0.82)]))
    rows = Union(*(Segment(*q.p(0.36, v), *q.p(0.64, v), q(0.045)) for v in (0.42, 0.54, 0.66)))
    return Offset(sheet, q(0.02)) - rows


def _star(q):
    return Offset(Polygon(star_points(*q.p(0.5, 0.53), q(0.32), q(0.14))), q(0.025))


def _info(q):
    cx, cy = q.p(0.5, 0.5)
    return (Circle(cx, cy, q(0.3)) - Circle(cx, q.p(0, 0.34)[1], q(0.045))
            - RoundRect(*q.p(0.455, 0.44), *q.p(0.545, 0.7), r=q(0.03)))


def _music(q):
    return pictos.notes(q)


PICTOS = {"sound": _speaker, "vibrate": _vibrate, "music": _music, "graphics": _monitor, "sensitivity": _finger,
          "calibration": _metronome, "language": _globe, "privacy": _shield, "terms": _document, "rate": _star,
          "version": _info}


@recipe("setting_icon")
def setting_icon(cv, e):
    q = Square(e)
    c = e.colour("colour")
    if e.get("picto") not in PICTOS:
        raise KeyError("%s: unknown pictogram %s" % (e.name, e.get("picto")))
    tile = RoundRect(*q.p(0.06, 0.06), *q.p(0.94, 0.94), r=q(0.24))
    cv.glow(tile, q(0.04), c, 0.4, inside=False)
    cv.fill(tile, vertical(q.p(0, 0.06)[1], q.p(0, 0.94)[1], shade(c, 0.3), shade(c, -0.3)))
    cv.fill(RoundRect(*q.p(0.14, 0.1), *q.p(0.86, 0.42), r=q(0.16)), WHITE, 0.22)
    glyph = PICTOS[e.get("picto")](q)
    cv.fill(Offset(glyph, q(0.02)), shade(c, -0.6), 0.35)
    cv.fill(glyph, Linear(0, 0, 0, e.h, [WHITE, with_alpha((0.9, 0.9, 0.97, 1.0), 1.0)]))
    cv.stroke(Offset(tile, -1.0), 2.0, shade(c, 0.55), 0.8)


@recipe("knob")
def knob(cv, e):
    """A slider's handle: a white pearl with a coloured core."""
    q = Square(e)
    c = e.colour("colour")
    cx, cy = q.p(0.5, 0.5)
    ball = Circle(cx, cy, q(0.4))
    cv.glow(ball, q(0.08), c, 0.5, inside=False)
    cv.fill(ball, vertical(cy - q(0.4), cy + q(0.4), WHITE, (0.84, 0.84, 0.92, 1.0)))
    cv.fill(Circle(cx, cy, q(0.16)), vertical(cy - q(0.16), cy + q(0.16), shade(c, 0.3), shade(c, -0.2)))
    cv.fill(Ellipse(cx - q(0.12), cy - q(0.2), q(0.12), q(0.06)), WHITE, 0.8)
