"""Art for the moments around a run: light bursts, ribbons, gauge rings, the loading disc,
the showroom stand and the first-run lesson marks."""
import math

from paint import Linear, Radial, shade, vertical, with_alpha
from recipes import Square, recipe
from shapes import Circle, Ellipse, Offset, Polygon, RoundRect, Segment, Union, heart_points, star_points

WHITE = (1.0, 1.0, 1.0, 1.0)


@recipe("rays")
def rays(cv, e):
    """A burst of soft beams behind a reward, brightest at the centre."""
    q = Square(e)
    c = e.colour("colour")
    cx, cy = q.p(0.5, 0.5)
    n = e.get("count", 12)
    beams = []
    for i in range(n):
        a = 2 * math.pi * i / n
        da = math.pi / n * 0.45
        beams.append(Polygon([(cx, cy), (cx + q(0.5) * math.cos(a - da), cy + q(0.5) * math.sin(a - da)),
                              (cx + q(0.5) * math.cos(a + da), cy + q(0.5) * math.sin(a + da))]))
    cv.fill(Union(*beams), Radial(cx, cy, q(0.5), [with_alpha(c, 0.75), with_alpha(c, 0.0)]))
    cv.fill(Circle(cx, cy, q(0.3)), Radial(cx, cy, q(0.3), [with_alpha(WHITE, 0.6), with_alpha(c, 0.0)]))


@recipe("ribbon")
def ribbon(cv, e):
    """A title ribbon with folded tails; the title itself is a text laid over it."""
    c, c2 = e.colour("colour"), e.colour("colour2", e.get("colour"))
    w, h = e.w, e.h
    tail = h * 0.5
    band = RoundRect(tail * 0.9, h * 0.12, w - tail * 0.9, h * 0.78, r=h * 0.08)
    for flip in (False, True):
        pts = [(0.02 * w, 0.32 * h), (tail * 1.3, 0.32 * h), (tail * 1.3, 0.92 * h), (0.02 * w, 0.92 * h),
               (tail * 0.55, 0.62 * h)]
        if flip:
            pts = [(w - x, y) for x, y in pts]
        end = Offset(Polygon(pts), 1.5)
        cv.fill(end, vertical(0, h, shade(c2, -0.25), shade(c2, -0.55)))
        fold = Polygon([(tail * 0.9, 0.78 * h), (tail * 1.3, 0.78 * h), (tail * 1.3, 0.92 * h)])
        if flip:
            fold = Polygon([(w - x, y) for x, y in fold.p])
        cv.fill(fold, shade(c2, -0.7))
    cv.glow(band, h * 0.1, c, 0.4, inside=False)
    cv.fill(band, vertical(band.bbox[1], band.bbox[3], shade(c, 0.35), c2))
    cv.fill(RoundRect(band.bbox[0] + 6, band.bbox[1] + 4, band.bbox[2] - 6, h * 0.38, r=h * 0.06), WHITE, 0.3)
    cv.stroke(Offset(band, -2.0), 3.0, shade(c, 0.6), 0.8)
    cv.inner_shade(band, h * 0.18, shade(c2, -0.6), 0.35)


@recipe("ring")
def ring(cv, e):
    """A gauge ring: the track (dim) or the lit band a radial fill reveals."""
    q = Square(e)
    c = e.colour("colour")
    cx, cy = q.p(0.5, 0.5)
    band = Circle(cx, cy, q(0.44)) - Circle(cx, cy, q(0.32))
    if e.get("lit"):
        cv.glow(band, q(0.05), c, 0.5, inside=False)
        cv.fill(band, Linear(0, 0, e.w, e.h, [shade(c, 0.4), e.colour("colour2", e.get("colour"))]))
        cv.stroke(Circle(cx, cy, q(0.41)), q(0.02), WHITE, 0.45)
    else:
        cv.fill(Circle(cx, cy, q(0.47)), shade(c, -0.75), 0.9)
        cv.fill(band, with_alpha(c, 0.25))
        cv.inner_shade(band, q(0.06), shade(c, -0.8), 0.6)
        cv.fill(Circle(cx, cy, q(0.31)), vertical(cy - q(0.31), cy + q(0.31), shade(c, -0.55), shade(c, -0.8)))


@recipe("percent")
def percent(cv, e):
    """The per-cent sign that follows gauge digits, in the digits' colours."""
    top, bottom = e.colour("colour"), e.colour("colour2", e.get("colour"))
    rim = e.colour("rim", "#1B1140")
    t = e.h * 0.12
    r = e.w * 0.15
    shape = (Segment(e.w * 0.78, e.h * 0.14, e.w * 0.22, e.h * 0.86, t) |
             (Circle(e.w * 0.28, e.h * 0.28, r + t * 0.5) - Circle(e.w * 0.28, e.h * 0.28, r - t * 0.5)) |
             (Circle(e.w * 0.72, e.h * 0.72, r + t * 0.5) - Circle(e.w * 0.72, e.h * 0.72, r - t * 0.5)))
    cv.fill(Offset(shape, e.h * 0.05), rim)
    cv.fill(shape, vertical(0, e.h, shade(top, 0.35), bottom))


@recipe("disc")
def disc(cv, e):
    """A record that spins on the loading screen while a song is fetched."""
    q = Square(e)
    a, b = e.colour("colour"), e.colour("colour2")
    cx, cy = q.p(0.5, 0.5)
    body = Circle(cx, cy, q(0.46))
    cv.glow(body, q(0.04), a, 0.5, inside=False)
    cv.fill(body, Radial(cx, cy, q(0.46), ["#1A1030", "#0B0618"]))
    for k in (0.42, 0.36, 0.3, 0.24):
        cv.stroke(Circle(cx, cy, q(k)), q(0.006), WHITE, 0.12)
    shine = Polygon([(cx, cy), q.p(0.1, 0.2), q.p(0.3, 0.04)])
    cv.fill(shine, WHITE, 0.12, clip=body)
    label = Circle(cx, cy, q(0.17))
    cv.fill(label, Linear(*q.p(0.35, 0.35), *q.p(0.65, 0.65), [a, b]))
    cv.fill(Circle(cx, cy, q(0.03)), "#0B0618")
    cv.stroke(Offset(body, -1.0), 2.0, with_alpha(a, 0.7))


@recipe("stand")
def stand(cv, e):
    """The showroom turntable seen from the front: a lit disc with a neon rim."""
    c, c2 = e.colour("colour"), e.colour("colour2")
    cx, cy = e.w / 2.0, e.h * 0.45
    top = Ellipse(cx, cy, e.w * 0.46, e.h * 0.32)
    side = RoundRect(e.w * 0.04, cy, e.w * 0.96, cy + e.h * 0.18) | Ellipse(cx, cy + e.h * 0.18, e.w * 0.46,
                                                                             e.h * 0.32)
    cv.glow(side, e.h * 0.1, c, 0.4, inside=False)
    cv.fill(side, vertical(cy, e.h, shade(c2, -0.5), shade(c2, -0.8)))
    cv.fill(top, Radial(cx, cy, e.w * 0.46, [shade(c, 0.3), shade(c2, -0.3), shade(c2, -0.6)]))
    cv.stroke(top, 3.0, Linear(0, 0, e.w, 0, [c, c2, c]))
    cv.stroke(Ellipse(cx, cy, e.w * 0.3, e.h * 0.2), 2.0, WHITE, 0.25)


@recipe("spotlight")
def spotlight(cv, e):
    """A cone of light from above, fading towards the floor."""
    c = e.colour("colour")
    cone = Polygon([(e.w * 0.4, 0), (e.w * 0.6, 0), (e.w, e.h), (0, e.h)])
    cv.fill(cone, vertical(0, e.h, with_alpha(c, 0.05), with_alpha(c, 0.4)))
    cv.fill(Ellipse(e.w / 2.0, e.h * 0.94, e.w * 0.48, e.h * 0.06), with_alpha(WHITE, 0.35))


def _curls(cx, cy, s):
    return [Circle(cx + s * dx, cy + s * dy, s * 0.08) for dx, dy in ((0.16, 0.5), (0.27, 0.53), (0.37, 0.58))]


def hand_shape(cx, cy, s):
    """A pointing hand, `s` tall: the index finger up with its tip at (cx, cy), the other
    fingers curled over the palm and the thumb out to the left."""
    finger = Segment(cx, cy + s * 0.08, cx, cy + s * 0.56, s * 0.17)
    palm = RoundRect(cx - s * 0.1, cy + s * 0.5, cx + s * 0.44, cy + s * 0.95, r=s * 0.14)
    thumb = Segment(cx - s * 0.05, cy + s * 0.74, cx - s * 0.25, cy + s * 0.58, s * 0.14)
    return Offset(Union(finger, palm, thumb, *_curls(cx, cy, s)), s * 0.01)


def draw_hand(cv, cx, cy, s, outline, clip=None):
    """The hand in white with a dark outline and the creases of the curled fingers."""
    shape = hand_shape(cx, cy, s)
    cv.fill(Offset(shape, s * 0.035), outline, clip=clip)
    cv.fill(shape, vertical(cy, cy + s, WHITE, "#DCD6F0"), clip=clip)
    for curl in _curls(cx, cy, s):
        cv.stroke(curl, s * 0.025, "#B9B0D9", 0.9, clip=RoundRect(cx + s * 0.08, cy, cx + s * 0.5, cy + s * 0.6))
    cv.stroke(Segment(cx, cy + s * 0.16, cx, cy + s * 0.26, 1.0), s * 0.02, "#B9B0D9", 0.7, clip=clip)
    return shape


@recipe("hand")
def hand(cv, e):
    """The lesson's pointing hand, meant to be moved by a tween."""
    s = e.h * 0.9
    shape = hand_shape(e.w * 0.36, e.h * 0.05, s)
    cv.glow(shape, e.h * 0.06, e.colour("colour", "cyan"), 0.5, inside=False)
    draw_hand(cv, e.w * 0.36, e.h * 0.05, s, "#2A1B5E")


@recipe("tap_ring")
def tap_ring(cv, e):
    """Where a finger lands: a bright dot in two fading rings."""
    q = Square(e)
    c = e.colour("colour")
    cx, cy = q.p(0.5, 0.5)
    for r, a in ((0.45, 0.35), (0.32, 0.65)):
        cv.stroke(Circle(cx, cy, q(r)), q(0.05), c, a)
    cv.glow(Circle(cx, cy, q(0.14)), q(0.08), c, 0.6)
    cv.fill(Circle(cx, cy, q(0.12)), WHITE)


def spin_shape(q, cx=0.5, cy=0.5, r=0.34, thick=0.09):
    """Three-quarter circular arrow, clockwise."""
    x, y = q.p(cx, cy)
    arc = []
    steps = 24
    for i in range(steps):
        a0 = math.radians(-60 + 270 * i / steps)
        a1 = math.radians(-60 + 270 * (i + 1) / steps)
        arc.append(Segment(x + q(r) * math.cos(a0), y + q(r) * math.sin(a0), x + q(r) * math.cos(a1),
                           y + q(r) * math.sin(a1), q(thick)))
    end = math.radians(210)
    ex, ey = x + q(r) * math.cos(end), y + q(r) * math.sin(end)
    tx, ty = -math.sin(end), math.cos(end)  # clockwise tangent
    nx, ny = math.cos(end), math.sin(end)
    head = Polygon([(ex + tx * q(0.16), ey + ty * q(0.16)), (ex + nx * q(0.13), ey + ny * q(0.13)),
                    (ex - nx * q(0.13), ey - ny * q(0.13))])
    return Union(*arc) | head


@recipe("spin_arrow")
def spin_arrow(cv, e):
    q = Square(e)
    c, c2 = e.colour("colour"), e.colour("colour2", e.get("colour"))
    shape = spin_shape(q)
    cv.glow(shape, q(0.06), c, 0.5, inside=False)
    cv.fill(Offset(shape, q(0.025)), "#1B1140")
    cv.fill(shape, Linear(0, 0, e.w, e.h, [shade(c, 0.3), c2]))


@recipe("arrow_fat")
def arrow_fat(cv, e):
    """A chunky coloured arrow pointing left or right (the steering lesson)."""
    q = Square(e)
    c, c2 = e.colour("colour"), e.colour("colour2", e.get("colour"))
    pts = [(0.1, 0.5), (0.48, 0.16), (0.48, 0.36), (0.9, 0.36), (0.9, 0.64), (0.48, 0.64), (0.48, 0.84)]
    if e.get("direction") == "right":
        pts = [(1.0 - u, v) for u, v in pts]
    shape = Offset(Polygon(q.pts(pts)), q(0.04))
    cv.glow(shape, q(0.07), c, 0.5, inside=False)
    cv.fill(Offset(shape, q(0.03)), "#1B1140")
    cv.fill(shape, vertical(q.p(0, 0.16)[1], q.p(0, 0.84)[1], shade(c, 0.35), c2))
    cv.fill(shape, WHITE, 0.25, clip=RoundRect(0, 0, e.w, q.p(0, 0.48)[1]))


@recipe("broken_heart")
def broken_heart(cv, e):
    """The failed-run emblem: a heart split by a jagged crack."""
    q = Square(e)
    c = e.colour("colour")
    cx, cy = q.p(0.5, 0.5)
    heart = Offset(Polygon(heart_points(cx, cy, q(0.8))), q(0.01))
    crack = Polygon(q.pts([(0.5, 0.2), (0.44, 0.38), (0.55, 0.5), (0.45, 0.64), (0.52, 0.88), (0.56, 0.88),
                           (0.5, 0.64), (0.6, 0.5), (0.49, 0.38), (0.55, 0.2)]))
    body = heart - Offset(crack, q(0.015))
    cv.glow(body, q(0.06), c, 0.45, inside=False)
    cv.fill(Offset(body, q(0.025)), "#1B1140")
    cv.fill(body, vertical(q.p(0, 0.1)[1], q.p(0, 0.9)[1], shade(c, 0.35), shade(c, -0.35)))
    cv.fill(Ellipse(*q.p(0.32, 0.32), q(0.08), q(0.05)), WHITE, 0.5)


@recipe("medal")
def medal(cv, e):
    """A round medal with a star, hung from a two-colour ribbon (new best score)."""
    q = Square(e)
    c, c2 = e.colour("colour"), e.colour("colour2")
    for u0, col in ((0.3, c2), (0.56, shade(c2, -0.3))):
        cv.fill(Polygon(q.pts([(u0, 0.02), (u0 + 0.16, 0.02), (u0 + 0.12 + (0.08 if u0 < 0.5 else -0.2), 0.5),
                               (u0 - 0.02, 0.5)])), col)
    cx, cy = q.p(0.5, 0.62)
    disk = Circle(cx, cy, q(0.3))
    cv.glow(disk, q(0.06), c, 0.5, inside=False)
    cv.fill(disk, vertical(cy - q(0.3), cy + q(0.3), shade(c, 0.4), shade(c, -0.35)))
    cv.stroke(Circle(cx, cy, q(0.24)), q(0.025), shade(c, 0.6), 0.9)
    cv.fill(Offset(Polygon(star_points(cx, cy + q(0.01), q(0.16), q(0.07))), q(0.01)), WHITE, 0.95)
    cv.fill(Ellipse(cx - q(0.1), cy - q(0.14), q(0.08), q(0.04)), WHITE, 0.45)

