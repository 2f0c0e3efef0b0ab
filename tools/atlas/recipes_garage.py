"""Garage items: die-cut sticker designs and wheel rims, coloured by quality."""
import math

import pictos
from paint import Linear, Radial, shade, vertical
from recipes import Square, recipe
from shapes import Circle, Offset, Polygon, RoundRect, Segment, heart_points, star_points

WHITE = (1.0, 1.0, 1.0, 1.0)
TYRE = (0.08, 0.06, 0.12, 1.0)


def _stripes(q):
    shape = None
    for k in range(3):
        u = 0.2 + k * 0.22
        band = Polygon(q.pts([(u, 0.84), (u + 0.14, 0.84), (u + 0.3, 0.16), (u + 0.16, 0.16)]))
        shape = band if shape is None else shape | band
    return shape


def _checker(q):
    flag = None
    for j in range(4):
        for i in range(5):
            if (i + j) % 2 == 0:
                cell = RoundRect(*q.p(0.14 + i * 0.144, 0.22 + j * 0.14), *q.p(0.14 + (i + 1) * 0.144, 0.22 + (j + 1) * 0.14))
                flag = cell if flag is None else flag | cell
    return flag | RoundRect(*q.p(0.1, 0.18), *q.p(0.14, 0.86), r=q(0.015))


def _wings(q):
    shape = Circle(*q.p(0.5, 0.5), q(0.1))
    for side in (-1, 1):
        for k in range(3):
            v = 0.36 + k * 0.1
            tip = 0.46 - k * 0.08
            feather = Polygon(q.pts([(0.5 + side * 0.08, v), (0.5 + side * tip, v - 0.1 + k * 0.02),
                                     (0.5 + side * (tip - 0.06), v + 0.06), (0.5 + side * 0.08, v + 0.08)]))
            shape = shape | Offset(feather, q(0.02))
    return shape


def _dots(q):
    shape = None
    for u, v, r in ((0.32, 0.34, 0.14), (0.66, 0.3, 0.1), (0.6, 0.64, 0.16), (0.28, 0.7, 0.08)):
        ring = Circle(*q.p(u, v), q(r)) - Circle(*q.p(u, v), q(r * 0.45))
        shape = ring if shape is None else shape | ring
    return shape


def _chevrons(q):
    shape = None
    for k in range(3):
        c = pictos.chevron(q, 0.5, 0.32 + k * 0.18, 0.6, 0.18, 0.09)
        shape = c if shape is None else shape | c
    return shape


DESIGNS = {
    "stripes": _stripes,
    "star": lambda q: Offset(Polygon(star_points(*q.p(0.5, 0.53), q(0.4), q(0.18))), q(0.02)),
    "flame": lambda q: pictos.flame(q, 0.5, 0.5, 1.0),
    "bolt": lambda q: pictos.bolt(q, 0.5, 0.5, 0.95),
    "notes": pictos.notes,
    "heart": lambda q: Offset(Polygon(heart_points(*q.p(0.5, 0.5), q(0.78))), q(0.01)),
    "sparkle": lambda q: pictos.sparkle(q, 0.5, 0.5, 0.42),
    "checker": _checker,
    "crown": lambda q: pictos.crown(q, 0.5, 0.5, 0.95),
    "wings": _wings,
    "dots": _dots,
    "chevrons": _chevrons,
}


@recipe("sticker_art")
def sticker_art(cv, e):
    q = Square(e)
    art = DESIGNS[e.get("design")](q)
    a, b = e.colour("colour"), e.colour("colour2")
    backing = Offset(art, q(0.06))
    cv.glow(backing, q(0.05), (0.0, 0.0, 0.0, 1.0), 0.35, inside=False)
    cv.fill(backing, WHITE)
    cv.fill(art, Linear(*q.p(0.2, 0.15), *q.p(0.8, 0.85), [shade(a, 0.25), a, b]))
    cv.inner_shade(art, q(0.08), shade(b, -0.5), 0.4)
    cv.fill(RoundRect(*q.p(0.0, 0.0), *q.p(1.0, 0.42)), WHITE, 0.18, clip=art)


@recipe("rim_art")
def rim_art(cv, e):
    q = Square(e)
    cx, cy = q.p(0.5, 0.5)
    metal, accent = e.colour("colour"), e.colour("colour2")
    cv.fill(Circle(cx, cy, q(0.47)), Radial(cx, cy, q(0.47), [(0.2, 0.18, 0.28, 1.0), TYRE]))
    for i in range(24):
        a = math.radians(15 * i)
        cv.fill(Segment(cx + q(0.41) * math.cos(a), cy + q(0.41) * math.sin(a), cx + q(0.46) * math.cos(a),
                        cy + q(0.46) * math.sin(a), q(0.03)), (0.25, 0.23, 0.33, 1.0))
    rim = Circle(cx, cy, q(0.34))
    cv.fill(rim, vertical(cy - q(0.34), cy + q(0.34), shade(metal, 0.45), shade(metal, -0.4)))
    cv.stroke(rim, q(0.03), shade(metal, 0.6))
    dark = (0.12, 0.1, 0.2, 1.0)
    cv.fill(_rim_holes(q, cx, cy, e.get("design")), dark, clip=Circle(cx, cy, q(0.3)))
    if e.get("neon"):
        cv.glow(Circle(cx, cy, q(0.36)) - Circle(cx, cy, q(0.34)), q(0.05), accent, 0.6)
    cv.stroke(Circle(cx, cy, q(0.3)), q(0.02), accent, 0.9)
    cv.fill(Circle(cx, cy, q(0.08)), vertical(cy - q(0.08), cy + q(0.08), WHITE, shade(metal, -0.2)))
    cv.fill(Circle(cx, cy, q(0.035)), accent)


def _rim_holes(q, cx, cy, design):
    """The gaps between spokes, as one shape."""
    count = {"five": 5, "six_split": 6, "ten": 10, "three": 3, "y_spoke": 5, "cross": 4}.get(design, 0)
    if design == "mesh":
        holes = None
        for j in range(-3, 4):
            for i in range(-3, 4):
                h = Polygon([(cx + q(0.08) * (i + dx), cy + q(0.08) * (j + dy)) for dx, dy in
                             ((0, -0.38), (0.38, 0), (0, 0.38), (-0.38, 0))])
                holes = h if holes is None else holes | h
        return holes
    if design == "turbine":
        holes = None
        for i in range(12):
            a0, a1 = math.radians(30 * i), math.radians(30 * i + 18)
            h = Polygon([(cx + q(0.12) * math.cos(a0), cy + q(0.12) * math.sin(a0)),
                         (cx + q(0.29) * math.cos(a1), cy + q(0.29) * math.sin(a1)),
                         (cx + q(0.29) * math.cos(a1 + 0.2), cy + q(0.29) * math.sin(a1 + 0.2))])
            holes = h if holes is None else holes | h
        return holes
    if design in ("dish", "star_cut"):
        if design == "star_cut":
            return Circle(cx, cy, q(0.3)) - Offset(Polygon(star_points(cx, cy, q(0.28), q(0.12), 5)), q(0.02))
        holes = None
        for i in range(8):
            a = math.radians(45 * i)
            h = Circle(cx + q(0.2) * math.cos(a), cy + q(0.2) * math.sin(a), q(0.045))
            holes = h if holes is None else holes | h
        return holes
    return _spoke_gaps(q, cx, cy, count, {"ten": 0.03, "three": 0.09, "cross": 0.07}.get(design, 0.05),
                       split=design in ("six_split", "y_spoke"))


def _spoke_gaps(q, cx, cy, count, half_width, split):
    """The openings between `count` straight spokes of the given half width."""
    ri, ro, w, k = q(0.11), q(0.29), q(half_width), q(0.015)
    holes = None
    for i in range(count):
        a = math.radians(-90.0) + 2.0 * math.pi * i / count
        gap = 2.0 * math.pi / count
        inner = [a + (w + k) / ri + t * (gap - 2 * (w + k) / ri) for t in (j / 6.0 for j in range(7))]
        outer = [a + (w + k) / ro + t * (gap - 2 * (w + k) / ro) for t in (j / 6.0 for j in range(7))]
        pts = [(cx + (ri + k) * math.cos(t), cy + (ri + k) * math.sin(t)) for t in inner]
        pts += [(cx + (ro - k) * math.cos(t), cy + (ro - k) * math.sin(t)) for t in reversed(outer)]
        opening = Offset(Polygon(pts), k)
        if split:
            opening = opening | Segment(cx + ri * 1.4 * math.cos(a), cy + ri * 1.4 * math.sin(a),
                                        cx + ro * 0.92 * math.cos(a), cy + ro * 0.92 * math.sin(a), q(0.025))
        holes = opening if holes is None else holes | opening
    return holes
