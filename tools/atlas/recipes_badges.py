"""Ready-coloured badges: advert and battle-pass marks, tags, difficulty and quality marks,
and coloured versions of the white pictograms."""
import pictos
from paint import Linear, shade, vertical, with_alpha
from recipes import RECIPES, Square, recipe
from recipes_glyphs import COIN_GOLD, coin_face
from shapes import Circle, Ellipse, Offset, Polygon, RoundRect, star_points

WHITE = (1.0, 1.0, 1.0, 1.0)


def gem_fill(cv, shape, c, q, glow=0.08):
    """Body in a light-to-dark gradient of one colour, a light rim and a soft halo."""
    if glow:
        cv.glow(shape, q(glow), c, 0.45, inside=False)
    cv.fill(shape, vertical(shape.bbox[1], shape.bbox[3], shade(c, 0.35), shade(c, -0.35)))
    cv.inner_shade(shape, q(0.12), shade(c, -0.6), 0.35)
    cv.stroke(Offset(shape, -q(0.012)), q(0.025), shade(c, 0.6), 0.9)


@recipe("tinted")
def tinted(cv, e):
    """Another recipe drawn white, then coloured top-to-bottom from `colour` to `colour2`."""
    inner = type(e)(dict(e.fields, kind=e.get("of")), e.palette)
    RECIPES[inner.kind](cv, inner)
    top = e.colour("colour")
    cv.multiply(vertical(0, e.h, top, e.colour("colour2", top)))


@recipe("ad_badge")
def ad_badge(cv, e):
    q = Square(e)
    plate = RoundRect(*q.p(0.08, 0.14), *q.p(0.92, 0.86), r=q(0.2))
    cv.glow(plate, q(0.07), e.colour("colour"), 0.45, inside=False)
    cv.fill(plate, Linear(*q.p(0.1, 0.1), *q.p(0.9, 0.9), [e.colour("colour"), e.colour("colour2")]))
    cv.stroke(Offset(plate, -q(0.015)), q(0.03), WHITE, 0.6)
    screen = RoundRect(*q.p(0.22, 0.3), *q.p(0.66, 0.7), r=q(0.07))
    lens = Polygon(q.pts([(0.66, 0.46), (0.8, 0.36), (0.8, 0.64), (0.66, 0.54)]))
    cv.fill(Offset(lens, q(0.02)) | screen, WHITE)
    cv.fill(Offset(Polygon(q.pts([(0.36, 0.4), (0.36, 0.6), (0.52, 0.5)])), q(0.015)), e.colour("colour2"))


@recipe("bp_badge")
def bp_badge(cv, e):
    q = Square(e)
    shield = Offset(Polygon(q.pts([(0.18, 0.16), (0.82, 0.16), (0.82, 0.52), (0.5, 0.9), (0.18, 0.52)])), q(0.04))
    gem_fill(cv, shield, e.colour("colour"), q)
    cv.fill(pictos.crown(q, 0.5, 0.45, 0.62), e.colour("colour2"))


@recipe("tag")
def tag(cv, e):
    q = Square(e)
    cx, cy = q.p(0.5, 0.5)
    seal = Offset(Polygon(star_points(cx, cy, q(0.44), q(0.39), 14)), q(0.02))
    gem_fill(cv, seal, e.colour("colour"), q, glow=0.05)
    mark = {"sparkle": lambda: pictos.sparkle(q, 0.5, 0.5, 0.27),
            "flame": lambda: pictos.flame(q, 0.5, 0.5, 0.62),
            "crown": lambda: pictos.crown(q, 0.5, 0.5, 0.6)}[e.get("mark")]()
    cv.fill(Offset(mark, q(0.03)), shade(e.colour("colour"), -0.55), 0.5)
    cv.fill(mark, WHITE)
    if e.get("mark") == "flame":
        core = pictos.flame_core(q, 0.5, 0.5, 0.62)
        cv.fill(core, Linear(*q.p(0.5, 0.35), *q.p(0.5, 0.75), [e.colour("colour2", "#FFD84D"), e.colour("colour")]))


@recipe("difficulty_mark")
def difficulty_mark(cv, e):
    q = Square(e)
    c = e.colour("colour")
    hexagon = pictos.hexagon(q, 0.5, 0.5, 0.4)
    gem_fill(cv, hexagon, c, q, glow=0.05)
    level = e.get("level")
    step = 0.14
    top = 0.5 - step * (level - 1) / 2.0
    for i in range(level):
        cv.fill(pictos.chevron(q, 0.5, top + step * i + 0.02, 0.34, 0.12, 0.075), WHITE)


@recipe("difficulty_plate")
def difficulty_plate(cv, e):
    top, bottom = e.colour("colour"), e.colour("colour2")
    plate = RoundRect(3, 3, e.w - 3, e.h - 3, r=(e.h - 6) / 2.0)
    cv.glow(plate, 3.0, bottom, 0.4, inside=False)
    cv.fill(plate, vertical(3, e.h - 3, top, bottom))
    cv.stroke(Offset(plate, -1.0), 2.0, shade(top, 0.5), 0.9)
    cv.fill(RoundRect(e.h * 0.4, 5, e.w - e.h * 0.4, e.h * 0.4, r=e.h * 0.15), WHITE, 0.22)


@recipe("quality_frame")
def quality_frame(cv, e):
    c, c2 = e.colour("colour"), e.colour("colour2")
    frame = RoundRect(5, 5, e.w - 5, e.h - 5, r=e.s * 0.12)
    cv.glow(frame, 4.0, c, 0.4, inside=False)
    cv.fill(frame, vertical(0, e.h, with_alpha(c, 0.10), with_alpha(c2, 0.34)))
    cv.stroke(Offset(frame, -2.5), 5.0, Linear(0, 0, e.w, e.h, [shade(c, 0.45), c, c2]))
    corner = Polygon([(5, e.h * 0.32), (5, 5 + e.s * 0.12), (5 + e.s * 0.12, 5), (e.w * 0.32, 5)])
    cv.fill(corner, shade(c, 0.6), 0.55, clip=frame)


@recipe("quality_gem")
def quality_gem(cv, e):
    q = Square(e)
    gem = Offset(Polygon(q.pts([(0.5, 0.08), (0.9, 0.5), (0.5, 0.92), (0.1, 0.5)])), q(0.03))
    gem_fill(cv, gem, e.colour("colour"), q, glow=0.06)
    n = e.get("level")
    for i in range(n):
        u = 0.5 + (i - (n - 1) / 2.0) * 0.15
        cv.fill(Circle(*q.p(u, 0.5), q(0.055)), WHITE)


@recipe("coin_stack")
def coin_stack(cv, e):
    q = Square(e)
    gold, dark = e.colour("colour"), shade(e.colour("colour"), -0.45)
    for u, v in (((0.36, 0.78), (0.36, 0.68), (0.36, 0.58), (0.64, 0.80), (0.64, 0.70))):
        edge = Ellipse(*q.p(u, v + 0.035), q(0.2), q(0.075))
        cv.fill(edge, dark)
        top_y, bottom_y = q.p(0, v - 0.07)[1], q.p(0, v + 0.07)[1]
        cv.fill(Ellipse(*q.p(u, v), q(0.2), q(0.075)), vertical(top_y, bottom_y, shade(gold, 0.35), gold))
    coin_face(cv, *q.p(0.52, 0.38), q(0.26), COIN_GOLD)


@recipe("gem_pile")
def gem_pile(cv, e):
    q = Square(e)
    c = e.colour("colour")
    for u, v, k in ((0.3, 0.62, 0.28), (0.7, 0.64, 0.26), (0.5, 0.44, 0.36)):
        gem = Polygon([q.p(u + dx * k, v + dy * k) for dx, dy in
                       ((-0.5, -0.18), (-0.25, -0.45), (0.25, -0.45), (0.5, -0.18), (0.0, 0.5))])
        gem_fill(cv, gem, c, q, glow=0.04)
        table = Polygon([q.p(u + dx * k, v + dy * k) for dx, dy in ((-0.2, -0.45), (0.2, -0.45), (0.12, -0.18), (-0.12, -0.18))])
        cv.fill(table, shade(c, 0.6), 0.8)
