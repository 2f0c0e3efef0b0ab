"""White pictograms meant to be tinted by the Image colour that shows them."""
from paint import Times, vertical
from recipes import Square, recipe
from shapes import (Circle, Offset, Outline, Polygon, RoundRect, Segment, gear_points, heart_points,
                    star_points)

WHITE = (1.0, 1.0, 1.0, 1.0)
SHADE = (0.62, 0.62, 0.70, 1.0)


def glyph(cv, shape, sq, glow=True, depth=0.12):
    """White body, a little darker towards its lower edge, with a soft halo that takes the tint."""
    if glow:
        cv.glow(shape, sq(0.07), WHITE, opacity=0.32, inside=False)
    y0, y1 = shape.bbox[1], shape.bbox[3]
    cv.fill(shape, vertical(y0, y1, WHITE, (0.84, 0.84, 0.88, 1.0)))
    cv.inner_shade(shape, sq(depth), SHADE, opacity=0.35)


def detail(cv, shape, tone=0.66, opacity=1.0):
    cv.fill(shape, (tone, tone, tone + 0.04, 1.0), opacity)


COIN_GOLD = ("#FFE27A", "#F59E0B")


def coin_face(cv, cx, cy, r, gold=None):
    """The coin of radius `r`: the white glyph, or with `gold` (top and bottom colours)
    the same drawing in gold, as the `coin` sprite is shown, for the heaps and stacks."""
    def t(paint):
        if not gold:
            return paint
        return Times(paint, vertical(cy - r, cy + r, gold[0], gold[1]))
    k = r / 0.42
    face = Circle(cx, cy, r)
    cv.glow(face, k * 0.07, t(WHITE), opacity=0.32, inside=False)
    cv.fill(face, t(vertical(cy - r, cy + r, WHITE, (0.84, 0.84, 0.88, 1.0))))
    cv.inner_shade(face, k * 0.12, t(SHADE), opacity=0.35)
    cv.fill(Circle(cx, cy, k * 0.31), t((0.80, 0.80, 0.84, 1.0)))
    cv.stroke(Circle(cx, cy, k * 0.31), k * 0.03, t(SHADE), 0.8)
    emboss = Offset(Polygon(star_points(cx, cy + k * 0.01, k * 0.17, k * 0.075)), k * 0.015)
    cv.fill(emboss, t(WHITE))
    cv.stroke(emboss, k * 0.02, t(SHADE), 0.6)


@recipe("coin")
def coin(cv, e):
    q = Square(e)
    coin_face(cv, *q.p(0.5, 0.5), q(0.42))


@recipe("diamond")
def diamond(cv, e):
    q = Square(e)
    gem = Polygon(q.pts([(0.16, 0.38), (0.31, 0.18), (0.69, 0.18), (0.84, 0.38), (0.5, 0.86)]))
    glyph(cv, gem, q, depth=0.05)
    for tone, uvs in ((0.98, [(0.36, 0.18), (0.64, 0.18), (0.58, 0.38), (0.42, 0.38)]),
                      (0.72, [(0.16, 0.38), (0.42, 0.38), (0.5, 0.86)]),
                      (0.86, [(0.58, 0.38), (0.84, 0.38), (0.5, 0.86)]),
                      (0.80, [(0.16, 0.38), (0.31, 0.18), (0.36, 0.18), (0.42, 0.38)])):
        detail(cv, Polygon(q.pts(uvs)), tone)
    cv.stroke(gem, q(0.025), SHADE, 0.7)


def _star(q):
    cx, cy = q.p(0.5, 0.53)
    return Offset(Polygon(star_points(cx, cy, q(0.40), q(0.18))), q(0.03))


@recipe("star")
def star(cv, e):
    q = Square(e)
    if e.get("empty"):
        cv.fill(_star(q), WHITE, 0.14)
        cv.stroke(_star(q), q(0.06), WHITE)
    else:
        glyph(cv, _star(q), q)


def _heart(q):
    cx, cy = q.p(0.5, 0.5)
    return Offset(Polygon(heart_points(cx, cy, q(0.80))), q(0.01))


@recipe("heart")
def heart(cv, e):
    q = Square(e)
    if e.get("empty"):
        cv.fill(_heart(q), WHITE, 0.14)
        cv.stroke(_heart(q), q(0.06), WHITE)
    else:
        glyph(cv, _heart(q), q)
        cx, cy = q.p(0.35, 0.36)
        cv.fill(Circle(cx, cy, q(0.07)), WHITE, 0.9)


@recipe("close")
def close(cv, e):
    q = Square(e)
    a, b = q.p(0.28, 0.28), q.p(0.72, 0.72)
    c, d = q.p(0.72, 0.28), q.p(0.28, 0.72)
    glyph(cv, Segment(a[0], a[1], b[0], b[1], q(0.13)) | Segment(c[0], c[1], d[0], d[1], q(0.13)), q, depth=0.05)


def _polyline(points, width):
    segs = [Segment(a[0], a[1], b[0], b[1], width) for a, b in zip(points, points[1:])]
    shape = segs[0]
    for s in segs[1:]:
        shape = shape | s
    return shape


@recipe("back")
def back(cv, e):
    q = Square(e)
    head = _polyline(q.pts([(0.50, 0.24), (0.24, 0.5), (0.50, 0.76)]), q(0.12))
    shaft = _polyline(q.pts([(0.26, 0.5), (0.78, 0.5)]), q(0.12))
    glyph(cv, head | shaft, q, depth=0.05)


@recipe("arrow")
def arrow(cv, e):
    q = Square(e)
    uvs = [(0.34, 0.16), (0.74, 0.5), (0.34, 0.84), (0.26, 0.74), (0.54, 0.5), (0.26, 0.26)]
    if e.get("direction") == "left":
        uvs = [(1.0 - u, v) for u, v in uvs]
    glyph(cv, Offset(Polygon(q.pts(uvs)), q(0.03)), q, depth=0.06)


@recipe("lock")
def lock(cv, e):
    q = Square(e)
    body = RoundRect(*q.p(0.22, 0.44), *q.p(0.78, 0.88), r=q(0.09))
    x0, y0 = q.p(0.33, 0.14)
    x1, y1 = q.p(0.67, 0.62)
    shackle = Outline(RoundRect(x0, y0, x1, y1, r=q(0.17)), q(0.09)) - RoundRect(*q.p(0.0, 0.46), *q.p(1.0, 1.0))
    glyph(cv, shackle | body, q, depth=0.08)
    hole_c = q.p(0.5, 0.61)
    hole = Circle(hole_c[0], hole_c[1], q(0.065)) | RoundRect(*q.p(0.465, 0.62), *q.p(0.535, 0.77), r=q(0.02))
    detail(cv, hole, 0.45)


@recipe("play")
def play(cv, e):
    q = Square(e)
    glyph(cv, Offset(Polygon(q.pts([(0.32, 0.2), (0.32, 0.8), (0.80, 0.5)])), q(0.04)), q, depth=0.08)


@recipe("pause")
def pause(cv, e):
    q = Square(e)
    bars = RoundRect(*q.p(0.26, 0.2), *q.p(0.42, 0.8), r=q(0.05)) | RoundRect(*q.p(0.58, 0.2), *q.p(0.74, 0.8), r=q(0.05))
    glyph(cv, bars, q, depth=0.06)


@recipe("gear")
def gear(cv, e):
    q = Square(e)
    cx, cy = q.p(0.5, 0.5)
    wheel = Offset(Polygon(gear_points(cx, cy, q(0.40), q(0.30), 8)), q(0.02)) - Circle(cx, cy, q(0.13))
    glyph(cv, wheel, q, depth=0.08)
    cv.stroke(Circle(cx, cy, q(0.21)), q(0.035), SHADE, 0.7)


@recipe("plus")
def plus(cv, e):
    q = Square(e)
    shape = _polyline(q.pts([(0.5, 0.22), (0.5, 0.78)]), q(0.14)) | _polyline(q.pts([(0.22, 0.5), (0.78, 0.5)]), q(0.14))
    glyph(cv, shape, q, depth=0.05)


@recipe("minus")
def minus(cv, e):
    q = Square(e)
    glyph(cv, _polyline(q.pts([(0.22, 0.5), (0.78, 0.5)]), q(0.14)), q, depth=0.05)


@recipe("check")
def check(cv, e):
    q = Square(e)
    glyph(cv, _polyline(q.pts([(0.22, 0.52), (0.42, 0.72), (0.80, 0.30)]), q(0.13)), q, depth=0.05)


@recipe("spinner")
def spinner(cv, e):
    """Twelve spokes fading round the circle; the loading cover turns the whole sprite."""
    import math
    q = Square(e)
    cx, cy = q.p(0.5, 0.5)
    for i in range(12):
        a = math.radians(-90.0 + 30.0 * i)
        r0, r1 = q(0.24), q(0.42)
        spoke = Segment(cx + r0 * math.cos(a), cy + r0 * math.sin(a), cx + r1 * math.cos(a), cy + r1 * math.sin(a), q(0.085))
        cv.fill(spoke, WHITE, 1.0 - 0.07 * i)


@recipe("dot")
def dot(cv, e):
    q = Square(e)
    cx, cy = q.p(0.5, 0.5)
    body = Circle(cx, cy, q(0.36))
    base = e.colour("colour", "#FFFFFF")
    from paint import shade
    cv.glow(body, q(0.12), base, 0.45, inside=False)
    cv.fill(body, vertical(body.bbox[1], body.bbox[3], shade(base, 0.35), shade(base, -0.15)))
    cv.stroke(body, q(0.05), (1.0, 1.0, 1.0, 1.0), 0.9)
    hx, hy = q.p(0.40, 0.38)
    cv.fill(Circle(hx, hy, q(0.09)), WHITE, 0.7)
