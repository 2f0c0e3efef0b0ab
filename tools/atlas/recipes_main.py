"""Home-screen art: tab icons in their lit and dark states, the play button and the logo mark."""
import math

import pictos
from paint import Linear, Radial, shade, vertical, with_alpha
from recipes import Square, recipe
from shapes import Circle, Offset, Outline, Polygon, RoundRect, Segment, gear_points

WHITE = (1.0, 1.0, 1.0, 1.0)


def _tab_shape(q, icon):
    if icon == "songs":
        return pictos.notes(q)
    if icon == "garage":
        return pictos.car_front(q)
    if icon == "pass":
        return pictos.ticket(q)
    if icon in ("car_side", "spray_can", "peel", "tyre"):
        return getattr(pictos, icon)(q)
    cx, cy = q.p(0.5, 0.5)
    return Offset(Polygon(gear_points(cx, cy, q(0.40), q(0.30), 8)), q(0.02)) - Circle(cx, cy, q(0.14))


@recipe("tab_icon")
def tab_icon(cv, e):
    """state "lit": neon gradient with a halo; "dark": muted; "outline": a thin muted outline."""
    q = Square(e)
    shape = _tab_shape(q, e.get("icon"))
    state = e.get("state")
    if state == "lit":
        a, b = e.colour("colour"), e.colour("colour2")
        cv.glow(shape, q(0.09), a, 0.5, inside=False)
        cv.fill(shape, Linear(*q.p(0.15, 0.1), *q.p(0.85, 0.9), [shade(a, 0.25), a, b]))
        cv.inner_shade(shape, q(0.08), shade(b, -0.4), 0.3)
    elif state == "dark":
        cv.fill(shape, e.colour("colour"))
    else:
        cv.stroke(shape, q(0.04), e.colour("colour"))


@recipe("play_button")
def play_button(cv, e):
    q = Square(e)
    cx, cy = q.p(0.5, 0.5)
    disc = Circle(cx, cy, q(0.40))
    a, b, ring = e.colour("colour"), e.colour("colour2"), e.colour("ring")
    cv.glow(disc, q(0.09), a, 0.55, inside=False)
    cv.fill(disc, Linear(*q.p(0.2, 0.1), *q.p(0.8, 0.9), [shade(a, 0.2), b]))
    cv.inner_shade(disc, q(0.12), shade(b, -0.5), 0.4)
    cv.stroke(Circle(cx, cy, q(0.43)), q(0.035), ring)
    cv.fill(Offset(Polygon(q.pts([(0.41, 0.31), (0.41, 0.69), (0.70, 0.5)])), q(0.03)), WHITE)
    cv.fill(RoundRect(*q.p(0.3, 0.16), *q.p(0.7, 0.3), r=q(0.07)), WHITE, 0.18, clip=disc)


@recipe("logo")
def logo(cv, e):
    """Neon emblem: a striped sun over a road running to the horizon, inside a ring."""
    q = Square(e)
    cx, cy = q.p(0.5, 0.5)
    cyan, magenta, yellow = e.colour("colour"), e.colour("colour2"), e.colour("colour3")
    disc = Circle(cx, cy, q(0.40))
    cv.glow(disc, q(0.08), magenta, 0.35, inside=False)
    night = e.colour("night")
    cv.fill(disc, vertical(cy - q(0.4), cy + q(0.4), night, shade(night, 0.2)))
    horizon = q.p(0, 0.56)[1]
    sun = Circle(*q.p(0.5, 0.5), q(0.24)) & RoundRect(0, 0, e.w, horizon)
    for i, v in enumerate((0.40, 0.46, 0.51)):
        gap = 0.012 + 0.008 * i
        sun = sun - RoundRect(0, q.p(0, v)[1], e.w, q.p(0, v + gap)[1])
    cv.glow(sun, q(0.05), magenta, 0.4, inside=False)
    cv.fill(sun, vertical(q.p(0, 0.26)[1], horizon, yellow, magenta))
    road = Polygon(q.pts([(0.47, 0.56), (0.53, 0.56), (0.74, 0.9), (0.26, 0.9)])) & disc
    cv.fill(road, vertical(horizon, q.p(0, 0.9)[1], shade(night, 0.15), night))
    for side in (-1, 1):
        a = q.p(0.5 + side * 0.03, 0.56)
        b = q.p(0.5 + side * 0.24, 0.9)
        edge = Segment(a[0], a[1], b[0], b[1], q(0.018)) & disc
        cv.glow(edge, q(0.03), cyan, 0.5)
        cv.fill(edge, cyan)
    for v0, v1 in ((0.6, 0.64), (0.69, 0.75), (0.81, 0.9)):
        w = q(0.006 + 0.014 * (v0 - 0.56) / 0.34)
        a, b = q.p(0.5, v0), q.p(0.5, v1)
        cv.fill(Segment(a[0], a[1], b[0], b[1], w * 2) & disc, WHITE, 0.85)
    cv.fill(RoundRect(0, horizon - q(0.006), e.w, horizon + q(0.006)) & disc, cyan)
    ring = Outline(Circle(cx, cy, q(0.42)), q(0.035))
    cv.glow(ring, q(0.05), cyan, 0.5)
    cv.fill(ring, Linear(*q.p(0.1, 0.1), *q.p(0.9, 0.9), [cyan, magenta]))
    _beat_ticks(cv, q, cyan, magenta)


def _beat_ticks(cv, q, a, b):
    """Short equaliser ticks round the ring: the beat the road is laid out from."""
    cx, cy = q.p(0.5, 0.5)
    for i in range(24):
        ang = math.radians(i * 15.0)
        length = q(0.025 + 0.025 * (1 + math.sin(i * 1.7)) / 2.0)
        r0 = q(0.455)
        p0 = (cx + r0 * math.cos(ang), cy + r0 * math.sin(ang))
        p1 = (cx + (r0 + length) * math.cos(ang), cy + (r0 + length) * math.sin(ang))
        cv.fill(Segment(p0[0], p0[1], p1[0], p1[1], q(0.014)), a if i % 2 else b, 0.9)


@recipe("slot_bg")
def slot_bg(cv, e):
    """Song-row background: a dark glass card with an accent bar on its left edge."""
    top, bottom, rim, accent = e.colour("top"), e.colour("bottom"), e.colour("rim"), e.colour("accent")
    card = RoundRect(3, 3, e.w - 3, e.h - 3, r=e.s * 0.22)
    cv.glow(card, 3.0, rim, 0.35, inside=False)
    cv.fill(card, vertical(3, e.h - 3, top, bottom))
    cv.fill(card, Radial(e.w * 0.12, 0, e.w * 0.5, [with_alpha(rim, 0.22), with_alpha(rim, 0.0)]))
    cv.stroke(Offset(card, -1.0), 2.0, Linear(0, 0, e.w, 0, [rim, with_alpha(rim, 0.3)]))
    bar = RoundRect(3, e.h * 0.2, 3 + e.s * 0.07, e.h * 0.8, r=e.s * 0.035)
    cv.glow(bar, 4.0, accent, 0.5)
    cv.fill(bar, accent)

