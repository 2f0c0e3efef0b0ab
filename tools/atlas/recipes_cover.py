"""Song covers: a rounded card with a two-colour backdrop and one motif per song."""
import motifs_emblems  # noqa: F401  (motifs register themselves)
import motifs_scenes  # noqa: F401
from motifs import MOTIFS, WHITE
from paint import Linear, Radial, shade, vertical, with_alpha
from recipes import Square, recipe
from shapes import Offset, RoundRect


@recipe("cover")
def cover(cv, e):
    q = Square(e)
    top, bottom, a, b = [e.resolve(c) for c in e.get("colours")]
    card = RoundRect(2, 2, e.w - 2, e.h - 2, r=q(0.14))
    cv.fill(card, vertical(0, e.h, top, bottom))
    cv.fill(card, Radial(*q.p(0.5, 0.42), q(0.7), [with_alpha(a, 0.22), with_alpha(a, 0.0)]))
    if e.get("motif") not in MOTIFS:
        raise KeyError("%s: unknown motif %s" % (e.name, e.get("motif")))
    MOTIFS[e.get("motif")](cv, q, card, a, b)
    cv.inner_shade(card, q(0.16), shade(bottom, -0.6), 0.5)
    cv.stroke(Offset(card, -1.0), 2.0, Linear(0, 0, e.w, e.h, [with_alpha(WHITE, 0.7), with_alpha(a, 0.6)]))
