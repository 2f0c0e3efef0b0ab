"""Draws the game's desktop icon: a road running into a sunset under a beat pulse,
on a rounded tile. Resolution-independent (laid out on a 256-unit grid), so every
size is drawn, not scaled. Usage: appicon.py OUT_DIR [SIZE ...]  (default 64 128 256);
writes OUT_DIR/beatway-SIZE.png."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "atlas"))

from canvas import Canvas  # noqa: E402
from paint import Linear, Radial, colour  # noqa: E402
from png_io import write_png  # noqa: E402
from shapes import Circle, Intersect, Outline, Polygon, RoundRect, Segment  # noqa: E402


def draw(size):
    k = size / 256.0
    c = Canvas(size, size)

    def s(*v):
        return [x * k for x in v]

    tile = RoundRect(*s(8, 8, 248, 248), r=52 * k)
    c.fill(tile, Linear(*s(0, 8, 0, 248), [(0, colour("#2a0f5c")), (0.55, colour("#8a1f7a")), (1, colour("#ff7a45"))]))
    # The sun, cut by the bands of the horizon's heat.
    sun = Circle(*s(128, 118, 62))
    c.glow(sun, 18 * k, colour("#ffb347"), opacity=0.55, inside=False, clip=tile)
    c.fill(sun, Linear(*s(0, 56, 0, 180), [(0, colour("#ffe66b")), (1, colour("#ff4f8b"))]), clip=tile)
    for i, y in enumerate((132, 146, 158, 168)):
        band = RoundRect(*s(60, y, 196, y + 3 + i * 1.6))
        c.fill(Intersect(band, sun), colour("#8a1f7a"))
    # The ground and the road running to the horizon.
    ground = Polygon([tuple(s(8, 170)), tuple(s(248, 170)), tuple(s(248, 248)), tuple(s(8, 248))])
    c.fill(Intersect(ground, tile), Linear(*s(0, 170, 0, 248), [(0, colour("#1b0b3a")), (1, colour("#0d0620"))]))
    road = Polygon([tuple(s(116, 170)), tuple(s(140, 170)), tuple(s(214, 248)), tuple(s(42, 248))])
    c.fill(Intersect(road, tile), Linear(*s(0, 170, 0, 248), [(0, colour("#3a2a66")), (1, colour("#241845"))]))
    for x0, x1 in ((116, 42), (140, 214)):
        c.fill(Intersect(Segment(*s(x0, 170, x1, 248), 4 * k), tile), colour("#3ff0ff"))
    for y0, y1, w in ((178, 186, 2.0), (196, 208, 3.0), (222, 240, 4.2)):
        c.fill(Segment(*s(128, y0, 128, y1), w * k), colour("#fff3c4"))
    # The beat: a pulse ring round the sun.
    c.fill(Outline(Circle(*s(128, 118, 80)), 4 * k), colour("#ffffffb0"), clip=Intersect(tile, Polygon(
        [tuple(s(0, 0)), tuple(s(256, 0)), tuple(s(256, 168)), tuple(s(0, 168))])))
    c.inner_shade(tile, 10 * k, colour("#00000060"))
    return c


def main(argv):
    if not argv:
        print(__doc__)
        return 2
    out = argv[0]
    sizes = [int(v) for v in argv[1:]] or [64, 128, 256]
    os.makedirs(out, exist_ok=True)
    for size in sizes:
        c = draw(size)
        write_png(os.path.join(out, "beatway-%d.png" % size), size, size, c.straight_rgba8())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
