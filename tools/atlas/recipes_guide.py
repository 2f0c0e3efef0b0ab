"""First-run lesson pictures for the song loading screen: a night road seen from behind
the car, with the gesture of the lesson drawn over it. The lesson's words are a text
of the screen, so the pictures carry none."""
from paint import Linear, Radial, shade, vertical, with_alpha
from recipes import recipe
from recipes_reward import draw_hand, spin_shape
from shapes import Circle, Ellipse, Offset, Polygon, RoundRect, Segment, Union

WHITE = (1.0, 1.0, 1.0, 1.0)
INK = (0.10, 0.05, 0.22, 1.0)


class Box:
    """Fractions of the picture to pixels."""

    def __init__(self, e):
        self.w, self.h = e.w, e.h
        self.s = min(e.w, e.h)

    def p(self, u, v):
        return (u * self.w, v * self.h)

    def pts(self, uvs):
        return [self.p(u, v) for u, v in uvs]

    def __call__(self, k):
        return k * self.s


def _backdrop(cv, b, card, sky, glow):
    cv.fill(card, vertical(0, b.h, sky, shade(sky, -0.7)))
    cv.fill(card, Radial(*b.p(0.5, 0.28), b.w * 0.45, [with_alpha(glow, 0.45), with_alpha(glow, 0.0)]))
    for i, (u, v) in enumerate(((0.1, 0.12), (0.22, 0.3), (0.8, 0.1), (0.9, 0.32), (0.66, 0.18), (0.35, 0.08))):
        cv.fill(Circle(*b.p(u, v), 1.2 + (i % 3) * 0.6), WHITE, 0.7, clip=card)
    # Road to the horizon, lit edges, lane marks.
    road = Polygon(b.pts([(0.44, 0.3), (0.56, 0.3), (0.95, 1.0), (0.05, 1.0)]))
    cv.fill(road, vertical(b.h * 0.3, b.h, "#1E1442", "#2E1F63"), clip=card)
    for side, col in ((0, "#22D3EE"), (1, "#F472B6")):
        x0, x1 = (0.44, 0.05) if side == 0 else (0.56, 0.95)
        edge = Segment(*b.p(x0, 0.3), *b.p(x1, 1.0), b(0.018))
        cv.glow(edge, b(0.03), col, 0.6, clip=card)
        cv.fill(edge, col, clip=card)
    for lane in (1.0 / 3.0, 2.0 / 3.0):
        for k in range(5):
            t0, t1 = 0.08 + k * 0.2, 0.16 + k * 0.2
            u0 = 0.44 + 0.12 * lane + (0.05 + 0.9 * lane - 0.44 - 0.12 * lane) * t0
            u1 = 0.44 + 0.12 * lane + (0.05 + 0.9 * lane - 0.44 - 0.12 * lane) * t1
            cv.fill(Segment(*b.p(u0, 0.3 + 0.7 * t0), *b.p(u1, 0.3 + 0.7 * t1), b(0.006 + 0.012 * t1)),
                    WHITE, 0.45, clip=card)


def _car(cv, b, cx, cy, scale, body):
    """The player's car from behind."""
    w, h = b(0.36) * scale, b(0.22) * scale
    shell = RoundRect(cx - w / 2, cy - h * 0.45, cx + w / 2, cy + h * 0.3, r=h * 0.18)
    cabin = Polygon([(cx - w * 0.3, cy - h * 0.42), (cx - w * 0.2, cy - h * 0.85), (cx + w * 0.2, cy - h * 0.85),
                     (cx + w * 0.3, cy - h * 0.42)])
    cv.fill(Ellipse(cx, cy + h * 0.42, w * 0.62, h * 0.14), INK, 0.6)
    for dx in (-0.36, 0.36):
        cv.fill(RoundRect(cx + w * dx - w * 0.1, cy + h * 0.05, cx + w * dx + w * 0.1, cy + h * 0.48, r=h * 0.06),
                "#0B0618")
    cv.fill(Offset(cabin, h * 0.04), vertical(cy - h * 0.85, cy - h * 0.4, "#5B8DEF", "#1E3A8A"))
    cv.glow(shell, h * 0.12, body, 0.35, inside=False)
    cv.fill(shell, vertical(cy - h * 0.45, cy + h * 0.3, shade(body, 0.35), shade(body, -0.35)))
    cv.fill(RoundRect(cx - w * 0.42, cy - h * 0.4, cx + w * 0.42, cy - h * 0.28, r=h * 0.05), WHITE, 0.35)
    for dx in (-0.32, 0.32):
        lamp = RoundRect(cx + w * dx - w * 0.12, cy - h * 0.22, cx + w * dx + w * 0.12, cy - h * 0.06, r=h * 0.05)
        cv.glow(lamp, h * 0.15, "#FF3B6B", 0.7)
        cv.fill(lamp, "#FF7A9A")
    cv.fill(RoundRect(cx - w * 0.14, cy - h * 0.02, cx + w * 0.14, cy + h * 0.14, r=h * 0.03), "#F2F2F7")


def _block(cv, b, cx, cy, size, col):
    top = Polygon([(cx - size * 0.5, cy - size * 0.5), (cx + size * 0.5, cy - size * 0.5),
                   (cx + size * 0.35, cy - size * 0.7), (cx - size * 0.35, cy - size * 0.7)])
    face = RoundRect(cx - size * 0.5, cy - size * 0.5, cx + size * 0.5, cy + size * 0.4, r=size * 0.06)
    cv.glow(face, size * 0.2, col, 0.45, inside=False)
    cv.fill(top, shade(col, 0.45))
    cv.fill(face, vertical(cy - size * 0.5, cy + size * 0.4, shade(col, 0.15), shade(col, -0.45)))
    cv.stroke(Offset(face, -1.0), 2.0, shade(col, 0.6), 0.8)


def _gesture(cv, shape, colour):
    cv.glow(shape, 10.0, colour, 0.55, inside=False)
    cv.fill(Offset(shape, 4.0), INK)
    cv.fill(shape, Linear(shape.bbox[0], shape.bbox[1], shape.bbox[2], shape.bbox[3],
                          [shade(colour, 0.45), colour]))


def _hand(cv, b, u, v):
    draw_hand(cv, *b.p(u, v), b(0.3), INK)


def _steer(cv, b, e):
    for u, v, k, col in ((0.46, 0.42, 0.05, "#FBBF24"), (0.55, 0.5, 0.07, "#22D3EE"), (0.38, 0.6, 0.09, "#F472B6")):
        _block(cv, b, *b.p(u, v), b(k * 2.0), e.resolve(col))
    _car(cv, b, *b.p(0.5, 0.8), 1.0, e.colour("body", "#8B5CF6"))
    for direction in (-1, 1):
        u = 0.5 + direction * 0.3
        pts = [(u + direction * 0.1, 0.78), (u, 0.66), (u, 0.74), (u - direction * 0.08, 0.74),
               (u - direction * 0.08, 0.82), (u, 0.82), (u, 0.9)]
        _gesture(cv, Offset(Polygon(b.pts(pts)), 2.0), e.colour("accent", "#22D3EE"))
    trail = Union(*(Circle(*b.p(0.5 + 0.05 * k, 0.93), b(0.012) * (1 + abs(k) * 0.3)) for k in range(-3, 4)))
    cv.fill(trail, WHITE, 0.4)
    _hand(cv, b, 0.62, 0.6)


def _spin(cv, b, e):
    _block(cv, b, *b.p(0.5, 0.45), b(0.12), e.resolve("#FBBF24"))
    _car(cv, b, *b.p(0.5, 0.7), 1.0, e.colour("body", "#F472B6"))
    spin = spin_shape(b, 0.5, 0.64, 0.27, 0.05)
    _gesture(cv, spin, e.colour("accent", "#FBBF24"))
    for u, r in ((0.8, 0.1), (0.8, 0.06)):
        cv.stroke(Circle(*b.p(u, 0.6), b(r)), b(0.02), WHITE, 0.7)
    cv.glow(Circle(*b.p(0.8, 0.6), b(0.03)), b(0.04), e.colour("accent", "#FBBF24"), 0.7)
    _hand(cv, b, 0.8, 0.6)


def _laser(cv, b, e):
    beam_col = e.colour("accent", "#FF3B6B")
    ship = Polygon(b.pts([(0.5, 0.08), (0.62, 0.16), (0.56, 0.18), (0.5, 0.16), (0.44, 0.18), (0.38, 0.16)]))
    cv.glow(ship, b(0.04), "#A855F7", 0.6, inside=False)
    cv.fill(Offset(ship, 2.0), vertical(b.h * 0.08, b.h * 0.18, "#C4B5FD", "#6D28D9"))
    for u0, u1 in ((0.47, 0.3), (0.53, 0.42)):
        beam = Segment(*b.p(u0, 0.17), *b.p(u1, 0.98), b(0.03))
        cv.glow(beam, b(0.05), beam_col, 0.7)
        cv.fill(beam, WHITE, 0.9)
    _car(cv, b, *b.p(0.66, 0.8), 1.0, e.colour("body", "#22D3EE"))
    pts = [(0.86, 0.8), (0.78, 0.7), (0.78, 0.76), (0.72, 0.76), (0.72, 0.84), (0.78, 0.84), (0.78, 0.9)]
    _gesture(cv, Offset(Polygon(b.pts([(u + 0.06, v) for u, v in pts])), 2.0), e.colour("accent2", "#34D399"))
    _hand(cv, b, 0.74, 0.6)


LESSONS = {"steer": _steer, "spin": _spin, "laser": _laser}


@recipe("guide_picture")
def guide_picture(cv, e):
    lesson = e.get("lesson")
    if lesson not in LESSONS:
        raise KeyError("%s: unknown lesson %s" % (e.name, lesson))
    b = Box(e)
    card = RoundRect(2, 2, e.w - 2, e.h - 2, r=b(0.08))
    _backdrop(cv, b, card, e.colour("sky", "#2A1B5E"), e.colour("glow", "#F472B6"))
    LESSONS[lesson](cv, b, e)
    cv.inner_shade(card, b(0.1), INK, 0.5)
    cv.stroke(Offset(card, -1.5), 3.0, Linear(0, 0, e.w, e.h, [e.colour("rim", "#22D3EE"),
                                                               e.colour("rim2", "#F472B6")]))
