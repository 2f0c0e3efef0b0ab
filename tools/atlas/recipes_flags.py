"""Small, simplified national flags for the leaderboard, named by country code."""
from paint import Linear, with_alpha
from recipes import recipe
from shapes import Circle, Offset, Polygon, RoundRect, Segment, star_points

WHITE = (1.0, 1.0, 1.0, 1.0)


def _bands(cv, card, w, h, colours, vertical_bands=False):
    n = len(colours)
    for i, c in enumerate(colours):
        box = (RoundRect(w * i / n, 0, w * (i + 1) / n, h) if vertical_bands else RoundRect(0, h * i / n, w, h * (i + 1) / n))
        cv.fill(box, c, clip=card)


@recipe("flag")
def flag(cv, e):
    """A small, simplified national flag on a rounded card."""
    w, h = e.w, e.h
    card = RoundRect(2, 2, w - 2, h - 2, r=h * 0.12)
    FLAGS[e.get("country")](cv, card, w, h)
    cv.fill(card, Linear(0, 0, w, h, [with_alpha(WHITE, 0.25), with_alpha(WHITE, 0.0), with_alpha((0, 0, 0, 1), 0.15)]))
    cv.stroke(Offset(card, -0.5), 1.5, (0.0, 0.0, 0.0, 0.35))


def _star(cv, card, x, y, r, c, rot=-90.0):
    cv.fill(Polygon(star_points(x, y, r, r * 0.4, 5, rot)), c, clip=card)


RED, WHITE_F, BLUE = (0.85, 0.13, 0.2, 1.0), (0.98, 0.98, 0.98, 1.0), (0.1, 0.22, 0.55, 1.0)
YELLOW, GREEN = (1.0, 0.82, 0.1, 1.0), (0.0, 0.55, 0.3, 1.0)


def _us(cv, card, w, h):
    _bands(cv, card, w, h, [RED if i % 2 == 0 else WHITE_F for i in range(7)])
    cv.fill(RoundRect(0, 0, w * 0.45, h * 4 / 7), BLUE, clip=card)
    for j in range(3):
        for i in range(4):
            _star(cv, card, w * (0.06 + 0.11 * i), h * (0.1 + 0.16 * j), h * 0.05, WHITE_F)


def _tr(cv, card, w, h):
    cv.fill(card, RED)
    cv.fill(Circle(w * 0.38, h * 0.5, h * 0.28) - Circle(w * 0.44, h * 0.5, h * 0.23), WHITE_F, clip=card)
    _star(cv, card, w * 0.62, h * 0.5, h * 0.13, WHITE_F, rot=180.0)


def _cn(cv, card, w, h):
    cv.fill(card, RED)
    _star(cv, card, w * 0.2, h * 0.3, h * 0.18, YELLOW)
    for u, v in ((0.38, 0.14), (0.46, 0.28), (0.46, 0.46), (0.38, 0.6)):
        _star(cv, card, w * u, h * v, h * 0.06, YELLOW)


def _vn(cv, card, w, h):
    cv.fill(card, RED)
    _star(cv, card, w * 0.5, h * 0.52, h * 0.3, YELLOW)


def _pt(cv, card, w, h):
    _bands(cv, card, w, h, [GREEN, RED, RED], vertical_bands=True)
    cv.fill(Circle(w * 0.36, h * 0.5, h * 0.2), YELLOW, clip=card)
    cv.fill(Circle(w * 0.36, h * 0.5, h * 0.11), RED, clip=card)


def _br(cv, card, w, h):
    cv.fill(card, GREEN)
    cv.fill(Polygon([(w * 0.1, h / 2), (w / 2, h * 0.12), (w * 0.9, h / 2), (w / 2, h * 0.88)]), YELLOW)
    cv.fill(Circle(w / 2, h / 2, h * 0.22), BLUE)


def _in(cv, card, w, h):
    _bands(cv, card, w, h, [(1.0, 0.6, 0.2, 1.0), WHITE_F, GREEN])
    cv.stroke(Circle(w / 2, h / 2, h * 0.12), h * 0.03, BLUE)


BLACK, SKY, ORANGE = (0.08, 0.08, 0.1, 1.0), (0.45, 0.7, 0.9, 1.0), (1.0, 0.6, 0.2, 1.0)


def _jp(cv, card, w, h):
    cv.fill(card, WHITE_F)
    cv.fill(Circle(w / 2, h / 2, h * 0.28), RED, clip=card)


def _kr(cv, card, w, h):
    cv.fill(card, WHITE_F)
    disc = Circle(w / 2, h / 2, h * 0.24)
    cv.fill(disc & RoundRect(0, 0, w, h / 2), RED)
    cv.fill(disc & RoundRect(0, h / 2, w, h), BLUE)
    cv.fill(Circle(w / 2 - h * 0.12, h / 2, h * 0.12), RED)
    cv.fill(Circle(w / 2 + h * 0.12, h / 2, h * 0.12), BLUE)
    for u in (0.16, 0.84):
        for v in (0.22, 0.78):
            cv.fill(RoundRect(w * u - h * 0.08, h * v - h * 0.05, w * u + h * 0.08, h * v + h * 0.05), BLACK, clip=card)


def _gb(cv, card, w, h):
    cv.fill(card, BLUE)
    for a, b in (((0, 0), (w, h)), ((w, 0), (0, h))):
        cv.fill(Segment(a[0], a[1], b[0], b[1], h * 0.2), WHITE_F, clip=card)
        cv.fill(Segment(a[0], a[1], b[0], b[1], h * 0.07), RED, clip=card)
    cv.fill(RoundRect(0, h * 0.36, w, h * 0.64) | RoundRect(w * 0.42, 0, w * 0.58, h), WHITE_F, clip=card)
    cv.fill(RoundRect(0, h * 0.42, w, h * 0.58) | RoundRect(w * 0.46, 0, w * 0.54, h), RED, clip=card)


def _ph(cv, card, w, h):
    _bands(cv, card, w, h, [BLUE, RED])
    cv.fill(Polygon([(0, 0), (w * 0.45, h / 2), (0, h)]), WHITE_F, clip=card)
    cv.fill(Circle(w * 0.15, h / 2, h * 0.09), YELLOW, clip=card)


def _mx(cv, card, w, h):
    _bands(cv, card, w, h, [GREEN, WHITE_F, RED], vertical_bands=True)
    cv.fill(Circle(w / 2, h / 2, h * 0.13), (0.55, 0.38, 0.2, 1.0), clip=card)


def _ar(cv, card, w, h):
    _bands(cv, card, w, h, [SKY, WHITE_F, SKY])
    cv.fill(Circle(w / 2, h / 2, h * 0.1), YELLOW, clip=card)


def _ca(cv, card, w, h):
    _bands(cv, card, w, h, [RED, WHITE_F, WHITE_F, RED], vertical_bands=True)
    leaf = Polygon([(w / 2, h * 0.18), (w * 0.58, h * 0.42), (w * 0.68, h * 0.36), (w * 0.62, h * 0.62),
                    (w * 0.52, h * 0.62), (w * 0.52, h * 0.8), (w * 0.48, h * 0.8), (w * 0.48, h * 0.62),
                    (w * 0.38, h * 0.62), (w * 0.32, h * 0.36), (w * 0.42, h * 0.42)])
    cv.fill(leaf, RED, clip=card)


FLAGS = {
    "US": _us, "CN": _cn, "VN": _vn, "PT": _pt, "BR": _br, "IN": _in, "TR": _tr,
    "ID": lambda cv, card, w, h: _bands(cv, card, w, h, [RED, WHITE_F]),
    "RU": lambda cv, card, w, h: _bands(cv, card, w, h, [WHITE_F, BLUE, RED]),
    "ES": lambda cv, card, w, h: _bands(cv, card, w, h, [RED, YELLOW, YELLOW, RED]),
    "TH": lambda cv, card, w, h: _bands(cv, card, w, h, [RED, WHITE_F, BLUE, BLUE, WHITE_F, RED]),
    "JP": _jp, "KR": _kr, "GB": _gb, "PH": _ph, "MX": _mx, "AR": _ar, "CA": _ca,
    "DE": lambda cv, card, w, h: _bands(cv, card, w, h, [BLACK, RED, YELLOW]),
    "FR": lambda cv, card, w, h: _bands(cv, card, w, h, [BLUE, WHITE_F, RED], vertical_bands=True),
    "IT": lambda cv, card, w, h: _bands(cv, card, w, h, [GREEN, WHITE_F, RED], vertical_bands=True),
    "UA": lambda cv, card, w, h: _bands(cv, card, w, h, [BLUE, YELLOW]),
    "PL": lambda cv, card, w, h: _bands(cv, card, w, h, [WHITE_F, RED]),
    "NL": lambda cv, card, w, h: _bands(cv, card, w, h, [RED, WHITE_F, BLUE]),
    "NG": lambda cv, card, w, h: _bands(cv, card, w, h, [GREEN, WHITE_F, GREEN], vertical_bands=True),
    "EG": lambda cv, card, w, h: _bands(cv, card, w, h, [RED, WHITE_F, BLACK]),
    "CO": lambda cv, card, w, h: _bands(cv, card, w, h, [YELLOW, YELLOW, BLUE, RED]),
    "MY": lambda cv, card, w, h: _bands(cv, card, w, h, [RED if i % 2 == 0 else WHITE_F for i in range(8)]),
}
