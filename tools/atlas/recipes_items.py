"""Item art shared by every screen: the paint can a paint is shown as, the tap pulse, and the
game's own icon (used by the house advertisement)."""
from paint import Linear, Radial, shade, vertical, with_alpha
from recipes import Square, recipe
from shapes import Circle, Ellipse, Offset, Polygon, RoundRect, Segment, Union, star_points

WHITE = (1.0, 1.0, 1.0, 1.0)
INK = (0.10, 0.05, 0.22, 1.0)
TIN = "#CBD5E1"


def _y(q, v):
    return q.p(0, v)[1]


def _can_body(q):
    """The can's cylinder: a box with an elliptic base, its lid ellipse kept apart."""
    return RoundRect(*q.p(0.2, 0.3), *q.p(0.8, 0.86), r=q(0.04)) | Ellipse(*q.p(0.5, 0.86), q(0.3), q(0.07))


def _lid(q):
    return Ellipse(*q.p(0.5, 0.3), q(0.3), q(0.075))


def _paint(q):
    """Where the paint is: the band round the can, the top of the open can and the drips over its rim."""
    band = RoundRect(*q.p(0.2, 0.62), *q.p(0.8, 0.78)) | Ellipse(*q.p(0.5, 0.78), q(0.3), q(0.07))
    pool = Ellipse(*q.p(0.5, 0.3), q(0.24), q(0.05))
    drips = Union(*[RoundRect(*q.p(u - w, 0.3), *q.p(u + w, v), r=q(w)) | Circle(*q.p(u, v - 0.005), q(w * 1.25))
                    for u, v, w in ((0.3, 0.46, 0.035), (0.47, 0.56, 0.04), (0.66, 0.42, 0.03))])
    return band | pool | drips


@recipe("paint_can")
def paint_can(cv, e):
    """An open tin of paint in its own metal colours; `paint_can_paint` lays the paint over it."""
    q = Square(e)
    body = _can_body(q)
    cv.fill(Offset(body | _lid(q), q(0.025)), INK)
    cv.fill(body, Linear(*q.p(0.2, 0.5), *q.p(0.8, 0.5), [shade(TIN, -0.35), shade(TIN, 0.55), shade(TIN, -0.45)]))
    cv.fill(_lid(q), shade(TIN, 0.3))
    cv.stroke(Ellipse(*q.p(0.5, 0.3), q(0.27), q(0.062)), q(0.02), shade(TIN, -0.5), 0.9)
    handle = Union(*[Segment(*q.p(u0, v0), *q.p(u1, v1), q(0.018)) for (u0, v0), (u1, v1) in
                     (((0.2, 0.36), (0.27, 0.12)), ((0.27, 0.12), (0.73, 0.12)), ((0.73, 0.12), (0.8, 0.36)))])
    cv.fill(Offset(handle, q(0.015)), INK)
    cv.fill(handle, shade(TIN, -0.2))


@recipe("paint_can_paint")
def paint_can_paint(cv, e):
    """The paint of `paint_can` in white, tinted by the Image that shows it: a little darker at
    its lower edge and with a highlight, so any colour keeps a wet look."""
    q = Square(e)
    shape = _paint(q)
    cv.fill(shape, vertical(_y(q, 0.25), _y(q, 0.85), WHITE, (0.78, 0.78, 0.80, 1.0)))
    cv.inner_shade(shape, q(0.05), (0.55, 0.55, 0.6, 1.0), 0.45)
    cv.stroke(shape, q(0.012), (0.35, 0.35, 0.4, 1.0), 0.8)
    cv.fill(RoundRect(*q.p(0.25, 0.65), *q.p(0.3, 0.76), r=q(0.025)), WHITE, 0.75)


@recipe("pulse_ring")
def pulse_ring(cv, e):
    """A soft white ring that a tween grows and fades where the player should tap."""
    q = Square(e)
    cx, cy = q.p(0.5, 0.5)
    ring = Circle(cx, cy, q(0.4))
    cv.glow(ring, q(0.06), WHITE, 0.5, inside=False)
    cv.stroke(ring, q(0.06), WHITE)


@recipe("app_icon")
def app_icon(cv, e):
    """The game's icon: a neon road running to a sunset under a beat mark, on a night tile."""
    q = Square(e)
    tile = RoundRect(*q.p(0.04, 0.04), *q.p(0.96, 0.96), r=q(0.2))
    cv.fill(tile, vertical(_y(q, 0.04), _y(q, 0.96), e.colour("colour"), e.colour("colour2")))
    sun = Circle(*q.p(0.5, 0.5), q(0.24))
    cv.fill(sun, vertical(_y(q, 0.26), _y(q, 0.5), "#FDE047", "#EC4899"), clip=tile)
    for v in (0.38, 0.44, 0.49):
        cv.fill(RoundRect(*q.p(0.2, v), *q.p(0.8, v + 0.018)), e.colour("colour"), clip=sun)
    ground = RoundRect(*q.p(0.04, 0.5), *q.p(0.96, 0.96))
    cv.fill(ground, vertical(_y(q, 0.5), _y(q, 0.96), "#1B1140", "#2A1B5E"), clip=tile)
    road = Polygon(q.pts([(0.46, 0.5), (0.54, 0.5), (0.86, 0.96), (0.14, 0.96)]))
    cv.fill(road, "#120A2A", clip=tile)
    for a, b in (((0.46, 0.5), (0.14, 0.96)), ((0.54, 0.5), (0.86, 0.96))):
        cv.fill(Segment(*q.p(*a), *q.p(*b), q(0.018)), "#22D3EE", clip=tile)
    for v0, v1 in ((0.54, 0.6), (0.66, 0.75), (0.82, 0.94)):
        cv.fill(Polygon(q.pts([(0.495, v0), (0.505, v0), (0.51, v1), (0.49, v1)])), WHITE, 0.8, clip=tile)
    note = Circle(*q.p(0.36, 0.3), q(0.06)) | RoundRect(*q.p(0.39, 0.1), *q.p(0.42, 0.3))
    note = note | Polygon(q.pts([(0.39, 0.1), (0.52, 0.15), (0.52, 0.21), (0.42, 0.17)]))
    cv.glow(note, q(0.04), "#F472B6", 0.6, inside=False)
    cv.fill(note, WHITE)
    cv.fill(Polygon(star_points(*q.p(0.74, 0.2), q(0.05), q(0.02), 4)), WHITE, 0.9)
    cv.stroke(Offset(tile, -q(0.015)), q(0.02), with_alpha(WHITE, 0.35))
    cv.fill(tile, Radial(*q.p(0.3, 0.15), q(0.5), [with_alpha(WHITE, 0.12), with_alpha(WHITE, 0.0)]))
