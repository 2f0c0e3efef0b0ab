"""In-run and settings art: hit-point pips, the fever bar, switches."""
import pictos
from paint import Linear, shade, vertical, with_alpha
from recipes import Square, recipe
from shapes import Circle, Offset, RoundRect

WHITE = (1.0, 1.0, 1.0, 1.0)


@recipe("pip")
def pip(cv, e):
    """One hit point: a lit cell, or its empty socket."""
    c = e.colour("colour")
    cell = RoundRect(4, 4, e.w - 4, e.h - 4, r=min(e.w, e.h) * 0.3)
    if e.get("empty"):
        cv.fill(cell, with_alpha(c, 0.18))
        cv.stroke(Offset(cell, -1.0), 2.0, with_alpha(c, 0.6))
        return
    cv.glow(cell, 4.0, c, 0.6, inside=False)
    cv.fill(cell, vertical(4, e.h - 4, shade(c, 0.45), shade(c, -0.2)))
    cv.fill(RoundRect(7, 6, e.w - 7, e.h * 0.42, r=e.h * 0.12), WHITE, 0.4)


@recipe("fever_bar")
def fever_bar(cv, e):
    colours = [e.colour(k) for k in ("colour", "colour2", "colour3") if e.get(k)]
    bar = RoundRect(4, 4, e.w - 4, e.h - 4, r=(e.h - 8) / 2.0)
    cv.glow(bar, 4.0, colours[-1], 0.5, inside=False)
    cv.fill(bar, Linear(0, 0, e.w, 0, colours))
    cv.fill(RoundRect(e.h * 0.5, 6, e.w - e.h * 0.5, e.h * 0.4, r=e.h * 0.12), WHITE, 0.35)
    cv.inner_shade(bar, e.h * 0.3, shade(colours[0], -0.6), 0.4)


@recipe("switch")
def switch(cv, e):
    """A toggle: the track in its on or off colour and the knob at that end."""
    on = e.get("on")
    c = e.colour("colour")
    track = RoundRect(3, 3, e.w - 3, e.h - 3, r=(e.h - 6) / 2.0)
    if on:
        cv.glow(track, 3.0, c, 0.5, inside=False)
    cv.fill(track, vertical(3, e.h - 3, shade(c, 0.25), shade(c, -0.35)))
    cv.inner_shade(track, e.h * 0.3, shade(c, -0.7), 0.5)
    r = (e.h - 12) / 2.0
    x = e.w - 6 - r if on else 6 + r
    knob = Circle(x, e.h / 2.0, r)
    cv.glow(knob, 4.0, (0.0, 0.0, 0.0, 1.0), 0.3, inside=False)
    cv.fill(knob, vertical(e.h / 2.0 - r, e.h / 2.0 + r, WHITE, (0.82, 0.82, 0.9, 1.0)))


@recipe("level_badge")
def level_badge(cv, e):
    """Hexagonal plate behind a battle-pass level number."""
    q = Square(e)
    c = e.colour("colour")
    cx, cy = q.p(0.5, 0.5)
    hexagon = pictos.hexagon(q, 0.5, 0.5, 0.42)
    if e.get("lit"):
        cv.glow(hexagon, q(0.08), c, 0.55, inside=False)
    cv.fill(hexagon, vertical(cy - q(0.45), cy + q(0.45), shade(c, 0.3), shade(c, -0.45)))
    cv.inner_shade(hexagon, q(0.14), shade(c, -0.7), 0.45)
    cv.stroke(Offset(hexagon, -q(0.03)), q(0.03), shade(c, 0.6), 0.9)
