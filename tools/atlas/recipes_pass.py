"""Battle-pass and leaderboard art: chests closed and opened, coin piles, the claimed tick, a globe."""
import math

from paint import Radial, shade, vertical, with_alpha
from recipes import Square, recipe
from recipes_badges import gem_fill
from recipes_glyphs import COIN_GOLD, coin_face
from shapes import Circle, Ellipse, Offset, Polygon, RoundRect, Segment, star_points

WHITE = (1.0, 1.0, 1.0, 1.0)


@recipe("chest")
def chest(cv, e):
    q = Square(e)
    wood, metal = e.colour("colour"), e.colour("colour2")
    opened = e.get("open")
    body = RoundRect(*q.p(0.14, 0.46), *q.p(0.86, 0.86), r=q(0.05))
    if opened:
        glow = Polygon(q.pts([(0.2, 0.48), (0.8, 0.48), (0.98, 0.0), (0.02, 0.0)]))
        cv.fill(glow, vertical(0, q.p(0, 0.48)[1], with_alpha(metal, 0.0), with_alpha((1.0, 0.95, 0.6, 1.0), 0.7)))
        lid = Offset(Polygon(q.pts([(0.16, 0.44), (0.84, 0.44), (0.8, 0.2), (0.2, 0.2)])), q(0.03))
        cv.fill(RoundRect(*q.p(0.17, 0.44), *q.p(0.83, 0.52), r=q(0.02)), (1.0, 0.92, 0.55, 1.0))
        for u, v, r in ((0.36, 0.3, 0.05), (0.6, 0.22, 0.04), (0.5, 0.12, 0.035), (0.72, 0.34, 0.03)):
            cv.fill(Polygon(star_points(*q.p(u, v), q(r), q(r * 0.35), 4)), WHITE)
    else:
        lid = RoundRect(*q.p(0.12, 0.24), *q.p(0.88, 0.5), r=q(0.12))
    for part in (body, lid):
        gem_fill(cv, part, wood, q, glow=0.04)
    for u in (0.3, 0.7):
        band = RoundRect(*q.p(u - 0.05, 0.2), *q.p(u + 0.05, 0.87))
        cv.fill(band, vertical(q.p(0, 0.2)[1], q.p(0, 0.87)[1], shade(metal, 0.4), shade(metal, -0.3)),
                clip=body if opened else body | lid)
    if not opened:
        plate = RoundRect(*q.p(0.42, 0.42), *q.p(0.58, 0.6), r=q(0.03))
        cv.fill(plate, vertical(q.p(0, 0.42)[1], q.p(0, 0.6)[1], shade(metal, 0.5), shade(metal, -0.2)))
        cv.fill(Circle(*q.p(0.5, 0.49), q(0.025)), shade(wood, -0.6))


@recipe("coin_pile")
def coin_pile(cv, e):
    """A heap of coins; `level` 1 to 3 makes it bigger."""
    q = Square(e)
    gold = e.colour("colour")
    spots = [(0.5, 0.72, 0.2)]
    if e.get("level") >= 2:
        spots = [(0.34, 0.74, 0.17), (0.66, 0.74, 0.17), (0.5, 0.62, 0.19)]
    if e.get("level") >= 3:
        spots = [(0.22, 0.78, 0.15), (0.78, 0.78, 0.15), (0.38, 0.68, 0.17), (0.62, 0.68, 0.17), (0.5, 0.52, 0.2)]
    # Each coin of the heap is the coin the screens show, so a reward reads as coins.
    for u, v, r in spots:
        coin_face(cv, *q.p(u, v), q(r), COIN_GOLD)


@recipe("tick")
def tick(cv, e):
    q = Square(e)
    c = e.colour("colour")
    disc = Circle(*q.p(0.5, 0.5), q(0.42))
    gem_fill(cv, disc, c, q, glow=0.05)
    pts = q.pts([(0.28, 0.52), (0.44, 0.68), (0.74, 0.34)])
    mark = Segment(*pts[0], *pts[1], q(0.1)) | Segment(*pts[1], *pts[2], q(0.1))
    cv.fill(mark, WHITE)


@recipe("globe")
def globe(cv, e):
    q = Square(e)
    c = e.colour("colour")
    cx, cy = q.p(0.5, 0.5)
    ball = Circle(cx, cy, q(0.4))
    cv.fill(ball, Radial(*q.p(0.38, 0.35), q(0.6), [shade(c, 0.4), shade(c, -0.3)]))
    for r in (0.4, 0.22):
        cv.stroke(Ellipse(cx, cy, q(r), q(0.4)), q(0.025), WHITE, 0.8, clip=ball)
    for v in (0.3, 0.5, 0.7):
        half = math.sqrt(max(0.0, 0.16 - (v - 0.5) ** 2))
        a, b = q.p(0.5 - half, v), q.p(0.5 + half, v)
        cv.fill(Segment(a[0], a[1], b[0], b[1], q(0.025)), WHITE, 0.8)
    cv.stroke(ball, q(0.03), WHITE)
