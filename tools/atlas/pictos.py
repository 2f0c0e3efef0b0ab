"""Pictogram outlines shared by badges, tab icons and covers, in unit-square coordinates.

Each function takes a mapper q (q.p(u, v) -> pixel point, q(k) -> pixel length).
"""
import math

from shapes import Circle, Ellipse, Offset, Polygon, RoundRect, Segment, star_points


def sparkle(q, cx=0.5, cy=0.5, r=0.36):
    x, y = q.p(cx, cy)
    return Offset(Polygon(star_points(x, y, q(r), q(r * 0.28), 4)), q(0.01))


def flame(q, cx=0.5, cy=0.5, size=1.0):
    """A flame: round base, a tip that sways to one side, and a smaller tongue beside it."""
    def outline(h, r, sway, n=40):
        left, right = [], []
        for i in range(n + 1):
            v = i / float(n)  # 0 at the bottom, 1 at the tip
            if v < 0.3:
                hw = r * math.sqrt(max(0.0, 1.0 - ((0.3 - v) / 0.3) ** 2))
            else:
                hw = r * (1.0 - (v - 0.3) / 0.7) ** 1.25
            mid = sway * math.sin(v * math.pi * 0.9) * v
            y = 0.5 * h - v * h
            left.append((mid - hw, y))
            right.append((mid + hw, y))
        return right + left[::-1]

    def place(pts, du, dv, k):
        return Polygon([q.p(cx + (du + x) * size * k, cy + (dv + y) * size * k) for x, y in pts])

    main = place(outline(0.86, 0.26, 0.10), 0.0, 0.0, 1.0)
    tongue = place(outline(0.5, 0.12, -0.08), -0.2, 0.14, 1.0)
    ember = place(outline(0.36, 0.09, 0.06), 0.21, 0.2, 1.0)
    return Offset(main | tongue | ember, q(0.01))


def flame_core(q, cx=0.5, cy=0.5, size=1.0):
    return Ellipse(*q.p(cx, cy + 0.2 * size), q(0.12 * size), q(0.17 * size)) | \
        Polygon([q.p(cx - 0.1 * size, cy + 0.16 * size), q.p(cx + 0.05 * size, cy - 0.12 * size),
                 q.p(cx + 0.12 * size, cy + 0.16 * size)])


def crown(q, cx=0.5, cy=0.52, size=1.0):
    def m(u, v):
        return q.p(cx + (u - 0.5) * size, cy + (v - 0.52) * size)
    body = Polygon([m(0.2, 0.72), m(0.17, 0.34), m(0.36, 0.52), m(0.5, 0.26), m(0.64, 0.52), m(0.83, 0.34),
                    m(0.8, 0.72)])
    shape = Offset(body, q(0.02 * size))
    for u, v in ((0.17, 0.32), (0.5, 0.24), (0.83, 0.32)):
        x, y = m(u, v)
        shape = shape | Circle(x, y, q(0.055 * size))
    x0, y0 = m(0.2, 0.76)
    x1, y1 = m(0.8, 0.86)
    return shape | RoundRect(x0, y0, x1, y1, r=q(0.03 * size))


def notes(q):
    """Two beamed eighth notes."""
    heads = Ellipse(*q.p(0.30, 0.72), q(0.13), q(0.10)) | Ellipse(*q.p(0.70, 0.64), q(0.13), q(0.10))
    stems = RoundRect(*q.p(0.38, 0.22), *q.p(0.45, 0.72), r=q(0.02)) | RoundRect(*q.p(0.78, 0.14), *q.p(0.85, 0.64), r=q(0.02))
    beam = Polygon(q.pts([(0.38, 0.22), (0.85, 0.14), (0.85, 0.27), (0.38, 0.35)]))
    return heads | stems | beam


def car_front(q):
    body = RoundRect(*q.p(0.12, 0.44), *q.p(0.88, 0.74), r=q(0.09))
    roof = Offset(Polygon(q.pts([(0.27, 0.46), (0.35, 0.22), (0.65, 0.22), (0.73, 0.46)])), q(0.03))
    wheels = RoundRect(*q.p(0.17, 0.66), *q.p(0.33, 0.86), r=q(0.04)) | RoundRect(*q.p(0.67, 0.66), *q.p(0.83, 0.86), r=q(0.04))
    shell = body | roof | wheels
    window = Offset(Polygon(q.pts([(0.33, 0.43), (0.39, 0.29), (0.61, 0.29), (0.67, 0.43)])), q(0.01))
    lamps = Circle(*q.p(0.26, 0.56), q(0.06)) | Circle(*q.p(0.74, 0.56), q(0.06))
    return shell - window - lamps


def ticket(q):
    body = RoundRect(*q.p(0.1, 0.24), *q.p(0.9, 0.76), r=q(0.07))
    notches = Circle(*q.p(0.1, 0.5), q(0.09)) | Circle(*q.p(0.9, 0.5), q(0.09))
    perforation = RoundRect(*q.p(0.655, 0.3), *q.p(0.685, 0.7), r=q(0.015))
    return body - notches - perforation - crown(q, 0.4, 0.53, 0.5)


def chevron(q, cx, cy, w, h, thick):
    a, b, c = q.p(cx - w / 2, cy + h / 2), q.p(cx, cy - h / 2), q.p(cx + w / 2, cy + h / 2)
    return Segment(a[0], a[1], b[0], b[1], q(thick)) | Segment(b[0], b[1], c[0], c[1], q(thick))


def bolt(q, cx=0.5, cy=0.5, size=1.0):
    uvs = [(0.58, 0.08), (0.24, 0.56), (0.46, 0.56), (0.38, 0.92), (0.76, 0.40), (0.53, 0.40), (0.64, 0.08)]
    return Offset(Polygon([q.p(cx + (u - 0.5) * size, cy + (v - 0.5) * size) for u, v in uvs]), q(0.01))


def car_side(q):
    body = Offset(Polygon(q.pts([(0.08, 0.66), (0.1, 0.5), (0.3, 0.46), (0.42, 0.32), (0.66, 0.32), (0.78, 0.46),
                                 (0.92, 0.5), (0.93, 0.66)])), q(0.03))
    wheels = Circle(*q.p(0.28, 0.68), q(0.1)) | Circle(*q.p(0.74, 0.68), q(0.1))
    window = Offset(Polygon(q.pts([(0.35, 0.46), (0.45, 0.37), (0.63, 0.37), (0.71, 0.46)])), q(0.01))
    return (body - Circle(*q.p(0.28, 0.68), q(0.13)) - Circle(*q.p(0.74, 0.68), q(0.13)) - window) | wheels


def spray_can(q):
    can = RoundRect(*q.p(0.3, 0.34), *q.p(0.62, 0.88), r=q(0.07))
    cap = RoundRect(*q.p(0.36, 0.2), *q.p(0.56, 0.33), r=q(0.04))
    nozzle = RoundRect(*q.p(0.56, 0.22), *q.p(0.66, 0.28), r=q(0.02))
    label = RoundRect(*q.p(0.36, 0.5), *q.p(0.56, 0.7), r=q(0.03))
    mist = Circle(*q.p(0.76, 0.2), q(0.035)) | Circle(*q.p(0.84, 0.3), q(0.03)) | Circle(*q.p(0.78, 0.38), q(0.025))
    return (can - label) | cap | nozzle | mist


def peel(q):
    """A sticker with its corner lifting."""
    sheet = Offset(Polygon(q.pts([(0.16, 0.18), (0.84, 0.18), (0.84, 0.58), (0.58, 0.84), (0.16, 0.84)])), q(0.03))
    curl = Offset(Polygon(q.pts([(0.84, 0.58), (0.62, 0.62), (0.58, 0.84)])), q(0.02))
    return (sheet - sparkle(q, 0.44, 0.48, 0.18)) | curl


def tyre(q):
    cx, cy = q.p(0.5, 0.5)
    ring = Circle(cx, cy, q(0.4)) - Circle(cx, cy, q(0.24))
    for i in range(12):
        a = math.radians(30 * i)
        notch = Circle(cx + q(0.43) * math.cos(a), cy + q(0.43) * math.sin(a), q(0.04))
        ring = ring - notch
    hub = Circle(cx, cy, q(0.1))
    spokes = None
    for i in range(5):
        a = math.radians(-90 + 72 * i)
        s = Segment(cx, cy, cx + q(0.22) * math.cos(a), cy + q(0.22) * math.sin(a), q(0.06))
        spokes = s if spokes is None else spokes | s
    return ring | hub | spokes


def hexagon(q, cx=0.5, cy=0.5, r=0.4, round_by=0.04):
    x, y = q.p(cx, cy)
    corners = ((0.0, -1.0), (0.87, -0.5), (0.87, 0.5), (0.0, 1.0), (-0.87, 0.5), (-0.87, -0.5))
    return Offset(Polygon([(x + q(r) * u, y + q(r) * v) for u, v in corners]), q(round_by))
