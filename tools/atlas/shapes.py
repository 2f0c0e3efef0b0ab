"""Signed-distance shapes in pixel coordinates (y down): negative inside, positive outside.

Each shape answers dist(x, y) and a bounding box (x0, y0, x1, y1) outside of which
it is certainly empty, so the canvas only visits the pixels a shape can touch.
"""
import math


class Shape:
    bbox = (0.0, 0.0, 0.0, 0.0)

    def dist(self, x, y):
        raise NotImplementedError

    # Combinators read naturally in recipes: body - window, wheel | hub.
    def __or__(self, other):
        return Union(self, other)

    def __sub__(self, other):
        return Subtract(self, other)

    def __and__(self, other):
        return Intersect(self, other)


class Circle(Shape):
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r
        self.bbox = (cx - r, cy - r, cx + r, cy + r)

    def dist(self, x, y):
        return math.hypot(x - self.cx, y - self.cy) - self.r


class Ellipse(Shape):
    def __init__(self, cx, cy, rx, ry):
        self.cx, self.cy, self.rx, self.ry = cx, cy, rx, ry
        self.k = min(rx, ry)
        self.bbox = (cx - rx, cy - ry, cx + rx, cy + ry)

    def dist(self, x, y):
        # Scaled-circle distance: exact enough for one pixel of anti-aliasing.
        return (math.hypot((x - self.cx) / self.rx, (y - self.cy) / self.ry) - 1.0) * self.k


class RoundRect(Shape):
    def __init__(self, x0, y0, x1, y1, r=0.0):
        self.cx, self.cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
        self.hw, self.hh = (x1 - x0) / 2.0, (y1 - y0) / 2.0
        self.r = min(r, self.hw, self.hh)
        self.bbox = (x0, y0, x1, y1)

    def dist(self, x, y):
        qx = abs(x - self.cx) - self.hw + self.r
        qy = abs(y - self.cy) - self.hh + self.r
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - self.r


class Segment(Shape):
    """A line from (x0, y0) to (x1, y1) with round caps, `width` thick."""

    def __init__(self, x0, y0, x1, y1, width):
        self.ax, self.ay, self.bx, self.by, self.h = x0, y0, x1, y1, width / 2.0
        self.dx, self.dy = x1 - x0, y1 - y0
        self.len2 = self.dx * self.dx + self.dy * self.dy or 1e-9
        h = self.h
        self.bbox = (min(x0, x1) - h, min(y0, y1) - h, max(x0, x1) + h, max(y0, y1) + h)

    def dist(self, x, y):
        px, py = x - self.ax, y - self.ay
        t = max(0.0, min(1.0, (px * self.dx + py * self.dy) / self.len2))
        return math.hypot(px - self.dx * t, py - self.dy * t) - self.h


class Polygon(Shape):
    def __init__(self, points):
        self.p = [(float(a), float(b)) for a, b in points]
        xs, ys = [a for a, _ in self.p], [b for _, b in self.p]
        self.bbox = (min(xs), min(ys), max(xs), max(ys))
        self.edges = []
        n = len(self.p)
        for i in range(n):
            ax, ay = self.p[i]
            bx, by = self.p[i - 1]
            ex, ey = bx - ax, by - ay
            self.edges.append((ax, ay, bx, by, ex, ey, ex * ex + ey * ey or 1e-9))

    def dist(self, x, y):
        best = float("inf")
        sign = 1.0
        for ax, ay, bx, by, ex, ey, l2 in self.edges:
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / l2))
            qx, qy = wx - ex * t, wy - ey * t
            d2 = qx * qx + qy * qy
            if d2 < best:
                best = d2
            c1, c2, c3 = y >= ay, y < by, ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                sign = -sign
        return sign * math.sqrt(best)


class Union(Shape):
    def __init__(self, *parts):
        self.parts = parts
        self.bbox = (min(p.bbox[0] for p in parts), min(p.bbox[1] for p in parts),
                     max(p.bbox[2] for p in parts), max(p.bbox[3] for p in parts))

    def dist(self, x, y):
        return min(p.dist(x, y) for p in self.parts)


class Subtract(Shape):
    def __init__(self, a, b):
        self.a, self.b, self.bbox = a, b, a.bbox

    def dist(self, x, y):
        return max(self.a.dist(x, y), -self.b.dist(x, y))


class Intersect(Shape):
    def __init__(self, a, b):
        self.a, self.b = a, b
        self.bbox = (max(a.bbox[0], b.bbox[0]), max(a.bbox[1], b.bbox[1]),
                     min(a.bbox[2], b.bbox[2]), min(a.bbox[3], b.bbox[3]))

    def dist(self, x, y):
        return max(self.a.dist(x, y), self.b.dist(x, y))


class Offset(Shape):
    """Grows (r > 0) or shrinks (r < 0) a shape; growing also rounds its corners."""

    def __init__(self, shape, r):
        self.s, self.r = shape, r
        x0, y0, x1, y1 = shape.bbox
        g = max(r, 0.0)
        self.bbox = (x0 - g, y0 - g, x1 + g, y1 + g)

    def dist(self, x, y):
        return self.s.dist(x, y) - self.r


class Outline(Shape):
    """The band of `width` centred on a shape's edge."""

    def __init__(self, shape, width):
        self.s, self.h = shape, width / 2.0
        x0, y0, x1, y1 = shape.bbox
        self.bbox = (x0 - self.h, y0 - self.h, x1 + self.h, y1 + self.h)

    def dist(self, x, y):
        return abs(self.s.dist(x, y)) - self.h


def star_points(cx, cy, r_out, r_in, n=5, start_deg=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(start_deg + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_points(cx, cy, size, steps=64):
    """The classic parametric heart, `size` wide, centred on (cx, cy)."""
    pts = []
    for i in range(steps):
        t = 2.0 * math.pi * i / steps
        x = 16.0 * math.sin(t) ** 3
        y = 13.0 * math.cos(t) - 5.0 * math.cos(2 * t) - 2.0 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * size / 34.0, cy - (y + 2.5) * size / 34.0))
    return pts


def gear_points(cx, cy, r_out, r_in, teeth):
    pts = []
    for i in range(teeth):
        base = 360.0 * i / teeth
        for frac, r in ((0.0, r_in), (0.12, r_out), (0.38, r_out), (0.5, r_in)):
            a = math.radians(base + frac * 360.0 / teeth)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts
