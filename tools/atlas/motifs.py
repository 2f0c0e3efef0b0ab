"""The registry of cover motifs and the two strokes most of them are drawn with."""
from shapes import Segment

WHITE = (1.0, 1.0, 1.0, 1.0)
MOTIFS = {}


def motif(name):
    def register(fn):
        if name in MOTIFS:
            raise ValueError("motif %s registered twice" % name)
        MOTIFS[name] = fn
        return fn
    return register


def line(q, u0, v0, u1, v1, width):
    a, b = q.p(u0, v0), q.p(u1, v1)
    return Segment(a[0], a[1], b[0], b[1], q(width))


def neon(cv, shape, colour, q, card, glow=0.05, opacity=1.0):
    """A bright shape with a halo, kept inside the card."""
    cv.glow(shape & card, q(glow), colour, 0.55 * opacity, inside=False)
    cv.fill(shape, colour, opacity, clip=card)
