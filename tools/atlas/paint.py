"""Colours and fills: a paint answers the straight RGBA colour (0..1) at a pixel."""
import math


def colour(text):
    """'#RRGGBB' or '#RRGGBBAA' (or an (r, g, b[, a]) tuple of 0..1) as an RGBA tuple."""
    if isinstance(text, (tuple, list)):
        return tuple(text) if len(text) == 4 else tuple(text) + (1.0,)
    h = text.lstrip("#")
    if len(h) not in (6, 8):
        raise ValueError("bad colour " + text)
    vals = [int(h[i:i + 2], 16) / 255.0 for i in range(0, len(h), 2)]
    return tuple(vals) if len(vals) == 4 else tuple(vals) + (1.0,)


def mix(a, b, t):
    a, b = colour(a), colour(b)
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


# Shadows lean to deep violet rather than black: it keeps warm colours from going muddy
# and suits the night palette.
_DUSK = (0.10, 0.03, 0.20)


def shade(c, k):
    """Lighter (k > 0) or darker (k < 0) by mixing with white or with dusk violet."""
    c = colour(c)
    target = (1.0, 1.0, 1.0) if k > 0 else _DUSK
    k = abs(k)
    return tuple(c[i] + (target[i] - c[i]) * k for i in range(3)) + (c[3],)


def with_alpha(c, a):
    c = colour(c)
    return (c[0], c[1], c[2], c[3] * a)


class Solid:
    def __init__(self, c):
        self.c = colour(c)

    def at(self, x, y):
        return self.c


class _Stops:
    def __init__(self, stops):
        if isinstance(stops[0], str) or len(stops[0]) != 2 or isinstance(stops[0][0], str):
            n = len(stops) - 1
            stops = [(i / n, s) for i, s in enumerate(stops)]
        self.stops = [(float(t), colour(c)) for t, c in stops]

    def sample(self, t):
        s = self.stops
        if t <= s[0][0]:
            return s[0][1]
        for (t0, c0), (t1, c1) in zip(s, s[1:]):
            if t <= t1:
                k = (t - t0) / ((t1 - t0) or 1e-9)
                return tuple(c0[i] + (c1[i] - c0[i]) * k for i in range(4))
        return s[-1][1]


class Linear(_Stops):
    """Colour stops along the line from (x0, y0) to (x1, y1)."""

    def __init__(self, x0, y0, x1, y1, stops):
        _Stops.__init__(self, stops)
        self.x0, self.y0 = x0, y0
        self.dx, self.dy = x1 - x0, y1 - y0
        self.l2 = self.dx * self.dx + self.dy * self.dy or 1e-9

    def at(self, x, y):
        return self.sample(((x - self.x0) * self.dx + (y - self.y0) * self.dy) / self.l2)


class Radial(_Stops):
    def __init__(self, cx, cy, r, stops):
        _Stops.__init__(self, stops)
        self.cx, self.cy, self.r = cx, cy, r

    def at(self, x, y):
        return self.sample(math.hypot(x - self.cx, y - self.cy) / self.r)


class Times:
    """One paint seen through another, channel by channel, as an Image colour tints a sprite."""

    def __init__(self, a, b):
        self.a, self.b = as_paint(a), as_paint(b)

    def at(self, x, y):
        p, q = self.a.at(x, y), self.b.at(x, y)
        return tuple(p[i] * q[i] for i in range(4))


def as_paint(p):
    return p if hasattr(p, "at") else Solid(p)


def vertical(y0, y1, top, bottom):
    return Linear(0, y0, 0, y1, [top, bottom])
