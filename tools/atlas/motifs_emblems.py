"""Cover motifs that are emblems: beats, hearts, bolts, loops."""
import math

import pictos
from motifs import WHITE, line, motif, neon
from paint import Linear, shade, vertical, with_alpha
from shapes import Circle, Ellipse, Offset, Outline, Polygon, RoundRect, heart_points


@motif("crystal")
def crystal(cv, q, card, a, b):
    """A faceted crystal hovering over a glass horizon, with its reflection below."""
    neon(cv, line(q, 0.0, 0.7, 1.0, 0.7, 0.012), a, q, card, 0.04)
    for k in range(1, 4):
        cv.fill(line(q, 0.0, 0.7 + k * 0.07, 1.0, 0.7 + k * 0.07, 0.006), a, 0.35 - 0.08 * k, clip=card)
    top = [(0.5, 0.12), (0.68, 0.3), (0.6, 0.58), (0.4, 0.58), (0.32, 0.3)]
    gem = Polygon(q.pts(top))
    cv.glow(gem, q(0.08), b, 0.5, inside=False)
    facets = (((0.5, 0.12), (0.68, 0.3), (0.5, 0.34)), ((0.5, 0.12), (0.5, 0.34), (0.32, 0.3)),
              ((0.32, 0.3), (0.5, 0.34), (0.4, 0.58)), ((0.5, 0.34), (0.68, 0.3), (0.6, 0.58)),
              ((0.5, 0.34), (0.6, 0.58), (0.4, 0.58)))
    for k, tri in enumerate(facets):
        cv.fill(Polygon(q.pts(tri)), shade(b, (0.7, 0.2, 0.45, -0.3, 0.1)[k]), clip=card)
    cv.stroke(gem, q(0.012), WHITE, 0.9, clip=card)
    mirrored = Polygon(q.pts([(u, 1.4 - v) for u, v in top[2:] + top[:2]]))
    cv.fill(mirrored, vertical(q.p(0, 0.7)[1], q.p(0, 1.0)[1], with_alpha(b, 0.6), with_alpha(b, 0.0)), clip=card)


@motif("pulse")
def pulse(cv, q, card, a, b):
    for i in range(1, 6):
        cv.fill(line(q, i / 6.0, 0.0, i / 6.0, 1.0, 0.004), a, 0.25, clip=card)
        cv.fill(line(q, 0.0, i / 6.0, 1.0, i / 6.0, 0.004), a, 0.25, clip=card)
    pts = [(0.0, 0.56), (0.3, 0.56), (0.37, 0.46), (0.44, 0.72), (0.52, 0.22), (0.6, 0.66), (0.66, 0.56),
           (1.0, 0.56)]
    for (u0, v0), (u1, v1) in zip(pts, pts[1:]):
        neon(cv, line(q, u0, v0, u1, v1, 0.035), b, q, card, 0.07)
    cv.fill(Circle(*q.p(0.52, 0.22), q(0.04)), WHITE, clip=card)


@motif("heart_rings")
def heart_rings(cv, q, card, a, b):
    cx, cy = q.p(0.5, 0.52)
    for i, r in enumerate((0.44, 0.36, 0.29)):
        cv.stroke(Circle(cx, cy, q(r)), q(0.012), a, 0.9 - i * 0.25, clip=card)
    h = Offset(Polygon(heart_points(cx, cy, q(0.44))), q(0.01))
    cv.glow(h, q(0.06), b, 0.6, inside=False)
    cv.fill(h, Linear(*q.p(0.3, 0.3), *q.p(0.7, 0.75), [WHITE, b, shade(b, -0.3)]))
    cv.fill(Ellipse(*q.p(0.4, 0.42), q(0.06), q(0.035)), WHITE, 0.8)


@motif("speed")
def speed(cv, q, card, a, b):
    for i, (v, u0, u1) in enumerate(((0.2, 0.1, 0.6), (0.3, 0.25, 0.9), (0.44, 0.0, 0.5), (0.7, 0.3, 0.95),
                                     (0.82, 0.05, 0.55))):
        neon(cv, line(q, u0, v, u1, v, 0.03), a if i % 2 else b, q, card, 0.03, 0.85)
    for i in range(3):
        neon(cv, _right_chevron(q, 0.44 + i * 0.15, 0.57), WHITE if i == 2 else b, q, card, 0.05)


def _right_chevron(q, u, v):
    return line(q, u, v - 0.14, u + 0.12, v, 0.07) | line(q, u + 0.12, v, u, v + 0.14, 0.07)


@motif("afterburn")
def afterburn(cv, q, card, a, b):
    for i, r in enumerate((0.12, 0.2, 0.28)):
        cv.stroke(Ellipse(*q.p(0.5, 0.78), q(r * 1.4), q(r * 0.4)), q(0.014), a, 0.9 - 0.25 * i, clip=card)
    f = pictos.flame(q, 0.5, 0.46, 0.95)
    cv.glow(f, q(0.07), b, 0.6, inside=False)
    cv.fill(f, Linear(*q.p(0.5, 0.1), *q.p(0.5, 0.8), [(1.0, 0.95, 0.6, 1.0), b, shade(b, -0.3)]), clip=card)
    cv.fill(pictos.flame_core(q, 0.5, 0.5, 0.9), (1.0, 0.97, 0.85, 1.0), 0.9, clip=card)


@motif("pixel_bolt")
def pixel_bolt(cv, q, card, a, b):
    cells = 10
    bolt = pictos.bolt(q, 0.5, 0.5, 0.9)
    for j in range(cells):
        for i in range(cells):
            u, v = (i + 0.5) / cells, (j + 0.5) / cells
            x, y = q.p(u, v)
            cell = RoundRect(x - q(0.04), y - q(0.04), x + q(0.04), y + q(0.04), r=q(0.01))
            if bolt.dist(x, y) < 0:
                neon(cv, cell, (1.0, 0.92, 0.4, 1.0) if (i + j) % 3 else WHITE, q, card, 0.03)
            else:
                cv.fill(cell, a if (i * 3 + j) % 5 == 0 else b, 0.22, clip=card)


@motif("spin")
def spin(cv, q, card, a, b):
    """Two arrows chasing each other round a circle: the double-tap spin."""
    cx, cy = q.p(0.5, 0.5)
    for k, c in ((0, a), (1, b)):
        start = 200.0 + 180.0 * k
        arc = None
        for i in range(14):
            ang0 = math.radians(start + i * 9.0)
            ang1 = math.radians(start + (i + 1) * 9.0)
            seg = line(q, 0.5 + 0.3 * math.cos(ang0), 0.5 + 0.3 * math.sin(ang0),
                       0.5 + 0.3 * math.cos(ang1), 0.5 + 0.3 * math.sin(ang1), 0.06)
            arc = seg if arc is None else arc | seg
        tip = math.radians(start + 126.0 + 22.0)
        side = math.radians(start + 126.0)
        head = Polygon([(cx + q(0.3) * math.cos(tip), cy + q(0.3) * math.sin(tip)),
                        (cx + q(0.42) * math.cos(side), cy + q(0.42) * math.sin(side)),
                        (cx + q(0.18) * math.cos(side), cy + q(0.18) * math.sin(side))])
        neon(cv, arc | Offset(head, q(0.01)), c, q, card, 0.06)
    cv.fill(Circle(cx, cy, q(0.07)), WHITE, clip=card)


@motif("echo_rings")
def echo_rings(cv, q, card, a, b):
    for i in range(6):
        r = 0.1 + i * 0.12
        neon(cv, Outline(Circle(*q.p(0.3, 0.7), q(r)), q(0.018)), a if i % 2 else b, q, card, 0.03, 1.0 - i * 0.13)
    for i in range(4):
        r = 0.08 + i * 0.1
        cv.stroke(Circle(*q.p(0.78, 0.26), q(r)), q(0.01), WHITE, 0.7 - i * 0.15, clip=card)
    cv.fill(Circle(*q.p(0.3, 0.7), q(0.06)), WHITE, clip=card)


@motif("infinity")
def infinity(cv, q, card, a, b):
    loop = None
    for i in range(48):
        t0, t1 = 2 * math.pi * i / 48, 2 * math.pi * (i + 1) / 48
        pts = []
        for t in (t0, t1):
            d = 1.0 + math.sin(t) ** 2
            pts.append((0.5 + 0.36 * math.cos(t) / d, 0.52 + 0.36 * math.sin(t) * math.cos(t) / d))
        seg = line(q, pts[0][0], pts[0][1], pts[1][0], pts[1][1], 0.05)
        loop = seg if loop is None else loop | seg
    cv.glow(loop, q(0.06), a, 0.5, inside=False)
    cv.fill(loop, Linear(*q.p(0.1, 0.5), *q.p(0.9, 0.5), [a, b]), clip=card)
    for u, v, s in ((0.26, 0.26, 0.16), (0.76, 0.78, 0.13)):
        h = Offset(Polygon(heart_points(*q.p(u, v), q(s))), q(0.005))
        neon(cv, h, b if u < 0.5 else a, q, card, 0.04)


@motif("eq_gauge")
def eq_gauge(cv, q, card, a, b):
    heights = (0.3, 0.5, 0.42, 0.66, 0.52, 0.74, 0.4, 0.58)
    for i, hgt in enumerate(heights):
        u0 = 0.08 + i * 0.108
        for k in range(int(hgt / 0.075)):
            v1 = 0.94 - k * 0.075
            c = Linear(0, q.p(0, 0.9)[1], 0, q.p(0, 0.2)[1], [a, b, (1.0, 0.35, 0.45, 1.0)]).at(0, q.p(0, v1)[1])
            neon(cv, RoundRect(*q.p(u0, v1 - 0.055), *q.p(u0 + 0.08, v1), r=q(0.01)), c, q, card, 0.02)
    dial = Outline(Circle(*q.p(0.5, 0.44), q(0.3)), q(0.02)) & RoundRect(0, 0, q(1.0), q.p(0, 0.44)[1])
    neon(cv, dial, WHITE, q, card, 0.03, 0.8)
    neon(cv, line(q, 0.5, 0.44, 0.72, 0.22, 0.03), (1.0, 0.35, 0.45, 1.0), q, card, 0.05)
    cv.fill(Circle(*q.p(0.5, 0.44), q(0.04)), WHITE, clip=card)
