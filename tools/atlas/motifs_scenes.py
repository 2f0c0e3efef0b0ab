"""Cover motifs that are places: roads, cities, skies."""
import math

from motifs import WHITE, line, motif, neon
from paint import shade, vertical, with_alpha
from shapes import Circle, Polygon, RoundRect, star_points


@motif("sun_road")
def sun_road(cv, q, card, a, b):
    horizon = q.p(0, 0.6)[1]
    sun = Circle(*q.p(0.5, 0.52), q(0.28)) & RoundRect(0, 0, q(1.0), horizon)
    for i, v in enumerate((0.42, 0.49, 0.55)):
        sun = sun - RoundRect(0, q.p(0, v)[1], q(1.0), q.p(0, v + 0.015 + 0.01 * i)[1])
    cv.glow(sun, q(0.06), b, 0.5, inside=False)
    cv.fill(sun, vertical(q.p(0, 0.24)[1], horizon, (1.0, 0.9, 0.4, 1.0), b), clip=card)
    for i in range(7):
        u = 0.5 + (i - 3) * 0.2
        neon(cv, line(q, 0.5 + (i - 3) * 0.03, 0.6, u + (u - 0.5) * 1.4, 1.0, 0.012), a, q, card, 0.02)
    for v in (0.66, 0.74, 0.86):
        neon(cv, line(q, 0.0, v, 1.0, v, 0.01), a, q, card, 0.02, 0.7)


@motif("skyline")
def skyline(cv, q, card, a, b):
    cv.fill(Circle(*q.p(0.72, 0.26), q(0.11)) - Circle(*q.p(0.77, 0.22), q(0.1)), WHITE, 0.9)
    blocks = [(0.02, 0.52, 0.16), (0.15, 0.38, 0.27), (0.29, 0.58, 0.4), (0.4, 0.3, 0.54), (0.55, 0.48, 0.66),
              (0.66, 0.4, 0.8), (0.8, 0.56, 0.98)]
    for u0, v0, u1 in blocks:
        tower = RoundRect(*q.p(u0, v0), *q.p(u1, 1.0), r=q(0.01))
        cv.fill(tower, vertical(q.p(0, v0)[1], q(1.0), shade(b, -0.5), shade(b, -0.8)), clip=card)
        cv.stroke(tower, q(0.008), a, 0.8, clip=card)
        for row in range(int((0.9 - v0) / 0.07)):
            for col in range(int((u1 - u0) / 0.06)):
                if (row * 7 + col * 3 + int(u0 * 100)) % 3:
                    u, v = u0 + 0.025 + col * 0.06, v0 + 0.04 + row * 0.07
                    cv.fill(RoundRect(*q.p(u, v), *q.p(u + 0.025, v + 0.03)), (1.0, 0.86, 0.45, 1.0), 0.85, clip=card)
    neon(cv, line(q, 0.0, 0.99, 1.0, 0.99, 0.02), a, q, card)


@motif("moon_waves")
def moon_waves(cv, q, card, a, b):
    moon = Circle(*q.p(0.5, 0.36), q(0.2)) - Circle(*q.p(0.58, 0.3), q(0.17))
    neon(cv, moon, (1.0, 0.95, 0.8, 1.0), q, card, 0.06)
    for cx, cy in ((0.2, 0.2), (0.8, 0.16), (0.7, 0.44), (0.15, 0.42)):
        cv.fill(Polygon(star_points(*q.p(cx, cy), q(0.025), q(0.01), 4)), WHITE, 0.9)
    for k in range(3):
        pts = [q.p(i / 20.0, 0.66 + k * 0.1 + 0.03 * math.sin(i / 20.0 * math.pi * 4 + k)) for i in range(21)]
        wave = Polygon(pts + [q.p(1.0, 1.0), q.p(0.0, 1.0)])
        cv.fill(wave, vertical(q.p(0, 0.62 + k * 0.1)[1], q(1.0), with_alpha(a if k % 2 == 0 else b, 0.65), shade(b, -0.6)), clip=card)


@motif("lanes")
def lanes(cv, q, card, a, b):
    """Lanes running to a vanishing point, with beat dots riding them."""
    vx, vy = 0.5, 0.3
    for i in range(-4, 5):
        neon(cv, line(q, vx, vy, vx + i * 0.22, 1.05, 0.012 + 0.002 * abs(i)), a if i % 2 else b, q, card, 0.03, 0.8)
    for k, t in enumerate((0.25, 0.45, 0.7, 0.95)):
        for i in (-3, -1, 2):
            u, v = vx + (i * 0.22 + 0.11) * t, vy + (1.05 - vy) * t
            neon(cv, Circle(*q.p(u, v), q(0.012 + 0.03 * t)), WHITE if (k + i) % 3 else b, q, card, 0.04)
    cv.fill(Circle(*q.p(vx, vy), q(0.06)), WHITE, 0.9, clip=card)


@motif("mountain_road")
def mountain_road(cv, q, card, a, b):
    """Two mountain ranges and a road winding down from the pass."""
    far = Polygon(q.pts([(0.0, 0.62), (0.18, 0.38), (0.32, 0.52), (0.5, 0.3), (0.7, 0.5), (0.84, 0.36),
                         (1.0, 0.55), (1.0, 1.0), (0.0, 1.0)]))
    cv.fill(far, vertical(q.p(0, 0.3)[1], q(1.0), shade(b, -0.2), shade(b, -0.75)), clip=card)
    near = Polygon(q.pts([(0.0, 0.78), (0.3, 0.56), (0.55, 0.72), (0.8, 0.6), (1.0, 0.74), (1.0, 1.0), (0.0, 1.0)]))
    cv.fill(near, vertical(q.p(0, 0.56)[1], q(1.0), shade(a, -0.4), shade(a, -0.85)), clip=card)
    steps = 24
    centre = [(0.55 + 0.16 * math.sin((v - 0.5) * 9.0) * (v - 0.45) * 2.2, v)
              for v in (0.5 + 0.52 * i / steps for i in range(steps + 1))]
    half = [0.008 + 0.2 * ((v - 0.5) / 0.52) ** 1.3 for _, v in centre]
    left = [q.p(u - w, v) for (u, v), w in zip(centre, half)]
    right = [q.p(u + w, v) for (u, v), w in zip(centre, half)]
    road = Polygon(left + right[::-1])
    cv.glow(road, q(0.03), (1.0, 0.85, 0.45, 1.0), 0.5, inside=False)
    cv.fill(road, vertical(q.p(0, 0.5)[1], q(1.0), shade(b, -0.6), shade(b, -0.85)), clip=card)
    for k in range(0, steps, 3):
        (u0, v0), (u1, v1) = centre[k], centre[k + 1]
        cv.fill(line(q, u0, v0, u1, v1, 0.006 + 0.02 * (v0 - 0.5)), (1.0, 0.9, 0.5, 1.0), clip=card)
    for cx, cy in ((0.15, 0.15), (0.4, 0.1), (0.78, 0.18), (0.9, 0.08)):
        cv.fill(Polygon(star_points(*q.p(cx, cy), q(0.02), q(0.008), 4)), WHITE)


@motif("laser_garden")
def laser_garden(cv, q, card, a, b):
    for u0, u1, c in ((0.0, 0.9, a), (1.0, 0.1, b), (0.2, 1.0, a), (0.85, 0.0, b)):
        neon(cv, line(q, u0, 0.0, u1, 1.0, 0.014), c, q, card, 0.04, 0.85)
    for cx, cy, r, c in ((0.3, 0.7, 0.1, b), (0.62, 0.62, 0.13, a), (0.8, 0.84, 0.08, b), (0.18, 0.9, 0.07, a)):
        for i in range(6):
            ang = math.radians(60 * i + 15)
            petal = Circle(*q.p(cx + r * 0.6 * math.cos(ang), cy + r * 0.6 * math.sin(ang)), q(r * 0.45))
            neon(cv, petal, with_alpha(c, 0.9), q, card, 0.02)
        cv.fill(Circle(*q.p(cx, cy), q(r * 0.35)), (1.0, 0.94, 0.6, 1.0), clip=card)
        cv.fill(RoundRect(*q.p(cx - 0.006, cy + r * 0.6), *q.p(cx + 0.006, 1.0)), shade(a, -0.3), clip=card)
