"""An RGBA canvas that shapes are painted onto with one-pixel analytic anti-aliasing."""
import math

from paint import as_paint


class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width, height
        # Premultiplied channels, so painting is a plain "over" and edges stay clean.
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def _cover(self, shape, alpha_at, paint, clip=None, grow=1.0, mask=False):
        # A clip either joins the shape's distance (an edge cut through a fill) or, with
        # `mask`, scales the coverage, which is what keeps a halo inside a card.
        x0, y0, x1, y1 = shape.bbox
        if clip is not None:
            cx0, cy0, cx1, cy1 = clip.bbox
            x0, y0, x1, y1 = max(x0, cx0), max(y0, cy0), min(x1, cx1), min(y1, cy1)
        xs = range(max(0, int(math.floor(x0 - grow))), min(self.w, int(math.ceil(x1 + grow)) + 1))
        for py in range(max(0, int(math.floor(y0 - grow))), min(self.h, int(math.ceil(y1 + grow)) + 1)):
            fy = py + 0.5
            row = py * self.w
            for px in xs:
                fx = px + 0.5
                d = shape.dist(fx, fy)
                m = 1.0
                if clip is not None:
                    if mask:
                        m = min(1.0, max(0.0, 0.5 - clip.dist(fx, fy)))
                    else:
                        d = max(d, clip.dist(fx, fy))
                a = alpha_at(d) * m
                if a <= 0.0:
                    continue
                r, g, b, ca = paint.at(fx, fy)
                a *= ca
                if a <= 0.0:
                    continue
                p = self.px[row + px]
                k = 1.0 - a
                p[0] = r * a + p[0] * k
                p[1] = g * a + p[1] * k
                p[2] = b * a + p[2] * k
                p[3] = a + p[3] * k

    def fill(self, shape, paint, opacity=1.0, clip=None):
        """Paints the inside of a shape."""
        def alpha(d):
            return opacity * min(1.0, max(0.0, 0.5 - d))
        self._cover(shape, alpha, as_paint(paint), clip)

    def stroke(self, shape, width, paint, opacity=1.0, clip=None):
        """Paints a band of `width` centred on the shape's edge."""
        h = width / 2.0

        def alpha(d):
            return opacity * min(1.0, max(0.0, 0.5 - (abs(d) - h)))
        self._cover(shape, alpha, as_paint(paint), clip, grow=h + 1.0)

    def glow(self, shape, radius, paint, opacity=1.0, inside=True, clip=None):
        """A soft halo fading out over `radius` pixels beyond the edge (and filling the inside)."""
        def alpha(d):
            if d <= 0.0:
                return opacity if inside else 0.0
            if d >= radius:
                return 0.0
            t = 1.0 - d / radius
            return opacity * t * t
        self._cover(shape, alpha, as_paint(paint), clip, grow=radius + 1.0, mask=True)

    def inner_shade(self, shape, depth, paint, opacity=1.0):
        """Darkens or lights the inside along the edge, fading towards the middle."""
        def alpha(d):
            if d > 0.5:
                return 0.0
            cov = min(1.0, 0.5 - d)
            t = max(0.0, 1.0 + d / depth)
            return opacity * cov * t * t
        self._cover(shape, alpha, as_paint(paint))

    def multiply(self, paint):
        """Tints everything painted so far, as an Image colour would."""
        paint = as_paint(paint)
        for py in range(self.h):
            for px in range(self.w):
                p = self.px[py * self.w + px]
                if p[3] <= 0.0:
                    continue
                r, g, b, a = paint.at(px + 0.5, py + 0.5)
                p[0] *= r
                p[1] *= g
                p[2] *= b
                p[0] *= a
                p[1] *= a
                p[2] *= a
                p[3] *= a

    def straight_rgba8(self, bleed=2):
        """Straight-alpha RGBA8 bytes; transparent pixels take their neighbours' colour so
        linear filtering at sprite edges never pulls in black."""
        out = bytearray(self.w * self.h * 4)
        rgb = [None] * (self.w * self.h)
        for i, (r, g, b, a) in enumerate(self.px):
            if a > 1e-6:
                rgb[i] = (r / a, g / a, b / a)
        for _ in range(bleed):
            grown = list(rgb)
            for i in range(len(rgb)):
                if rgb[i] is not None:
                    continue
                x, y = i % self.w, i // self.w
                acc, n = [0.0, 0.0, 0.0], 0
                for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                    if 0 <= nx < self.w and 0 <= ny < self.h and rgb[ny * self.w + nx] is not None:
                        c = rgb[ny * self.w + nx]
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
                        n += 1
                if n:
                    grown[i] = (acc[0] / n, acc[1] / n, acc[2] / n)
            rgb = grown
        for i, p in enumerate(self.px):
            c = rgb[i] or (0.0, 0.0, 0.0)
            o = i * 4
            out[o] = _byte(c[0])
            out[o + 1] = _byte(c[1])
            out[o + 2] = _byte(c[2])
            out[o + 3] = _byte(p[3])
        return out


def _byte(v):
    return max(0, min(255, int(round(v * 255.0))))
