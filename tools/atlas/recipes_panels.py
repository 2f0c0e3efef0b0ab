"""Panels, buttons, bars and plain rounded rectangles."""
from paint import Linear, mix, shade, vertical, with_alpha
from recipes import recipe
from shapes import Offset, RoundRect

WHITE = (1.0, 1.0, 1.0, 1.0)


def _grey(t, a=1.0):
    return (t, t, min(1.0, t + 0.03), a)


def _box(e, margin):
    return RoundRect(margin, margin, e.w - margin, e.h - margin, r=e.get("radius", e.s * 0.25))


@recipe("panel")
def panel(cv, e):
    """Grey-scale panel for tinting: the rim stays at full tint, the body a shade below."""
    tone = e.get("tone", 0.86)
    box = _box(e, 1.0)
    cv.fill(box, vertical(0, e.h, _grey(tone), _grey(tone * 0.9)))
    cv.inner_shade(box, e.s * 0.18, _grey(tone * 0.7), 0.35)
    cv.stroke(Offset(box, -1.5), 2.0, WHITE, 0.9)


@recipe("panel_colour")
def panel_colour(cv, e):
    """A ready-coloured panel: deep gradient body with a neon rim."""
    top, bottom, rim = e.colour("top"), e.colour("bottom"), e.colour("rim")
    glow = e.get("glow", 6.0)
    box = _box(e, glow + 1.0)
    cv.glow(box, glow, rim, 0.45, inside=False)
    cv.fill(box, vertical(box.bbox[1], box.bbox[3], top, bottom))
    cv.inner_shade(box, e.s * 0.2, shade(bottom, -0.5), 0.4)
    cv.stroke(Offset(box, -1.5), 3.0, Linear(0, 0, e.w, e.h, [rim, e.colour("rim2", rim)]))


@recipe("button")
def button(cv, e):
    """A glossy pill button in one colour with a glow of the same colour."""
    c = e.colour("colour")
    glow = e.get("glow", 6.0)
    box = _box(e, glow + 1.0)
    x0, y0, x1, y1 = box.bbox
    cv.glow(box, glow, c, 0.5, inside=False)
    bottom = e.colour("colour2") if e.get("colour2") else shade(c, -0.3)
    cv.fill(box, vertical(y0, y1, shade(c, 0.3), bottom))
    lip = RoundRect(x0, y0 + (y1 - y0) * 0.55, x1, y1, r=box.r)
    cv.fill(lip, shade(c, -0.45), 0.35, clip=box)
    gloss = RoundRect(x0 + box.r * 0.5, y0 + 3, x1 - box.r * 0.5, y0 + (y1 - y0) * 0.46, r=box.r * 0.7)
    cv.fill(gloss, vertical(y0, y0 + (y1 - y0) * 0.46, with_alpha(WHITE, 0.45), with_alpha(WHITE, 0.05)))
    cv.stroke(Offset(box, -1.0), 2.0, shade(c, 0.55), 0.9)


@recipe("round_rect")
def round_rect(cv, e):
    """Plain white rounded rectangle (or its outline) for tinting."""
    box = _box(e, 1.0)
    if e.get("outline"):
        cv.stroke(Offset(box, -e.get("outline") / 2.0), e.get("outline"), WHITE)
    else:
        cv.fill(box, WHITE, e.get("opacity", 1.0))


@recipe("bar_back")
def bar_back(cv, e):
    box = RoundRect(1, 1, e.w - 1, e.h - 1, r=(e.h - 2) / 2.0)
    cv.fill(box, _grey(1.0))
    cv.inner_shade(box, e.h * 0.45, _grey(0.45), 0.6)


@recipe("bar_fill")
def bar_fill(cv, e):
    box = RoundRect(1, 1, e.w - 1, e.h - 1, r=(e.h - 2) / 2.0)
    cv.fill(box, vertical(0, e.h, WHITE, _grey(0.78)))
    shine = RoundRect(e.h * 0.4, e.h * 0.16, e.w - e.h * 0.4, e.h * 0.42, r=e.h * 0.13)
    cv.fill(shine, WHITE, 0.8)


@recipe("strip")
def strip(cv, e):
    """Full-width bar (top or bottom of a screen) with a neon edge line."""
    top, bottom = e.colour("top", "#FFFFFF"), e.colour("bottom", "#FFFFFF")
    line = [e.colour(k) for k in ("line", "line2") if e.get(k)]
    body = RoundRect(0, 0, e.w, e.h, r=e.get("radius", 0.0))
    cv.fill(body, vertical(0, e.h, top, bottom))
    if line:
        edge_y = 0.0 if e.get("edge") == "top" else e.h - 3.0
        stroke = RoundRect(0, edge_y, e.w, edge_y + 3.0)
        paint = Linear(0, 0, e.w, 0, line if len(line) > 1 else line * 2)
        glow_y = edge_y - 6 if e.get("edge") == "top" else edge_y - 10
        cv.fill(RoundRect(0, max(0, glow_y), e.w, min(e.h, glow_y + 16)), paint, 0.18)
        cv.fill(stroke, paint)


@recipe("tab_glow")
def tab_glow(cv, e):
    """Highlight behind a selected tab: a soft two-colour glow and an indicator bar."""
    a, b = e.colour("colour"), e.colour("colour2")
    body = RoundRect(e.w * 0.08, e.h * 0.1, e.w * 0.92, e.h * 0.96, r=e.s * 0.28)
    cv.glow(body, e.s * 0.08, mix(a, b, 0.5), 0.25, inside=False)
    cv.fill(body, vertical(0, e.h, with_alpha(a, 0.05), with_alpha(b, 0.38)))
    bar = RoundRect(e.w * 0.3, e.h * 0.02, e.w * 0.7, e.h * 0.02 + max(4.0, e.h * 0.05), r=3.0)
    cv.fill(bar, Linear(bar.bbox[0], 0, bar.bbox[2], 0, [a, b]))
