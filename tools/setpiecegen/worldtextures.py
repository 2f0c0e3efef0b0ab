#!/usr/bin/env python3
"""Draws the pictures the generated world wears (the names tools/roadgen writes into the
road and scene templates):

    python3 tools/setpiecegen/worldtextures.py assets [OUT]

  Textures/world/road.png          worn asphalt, three lanes' markings and kerb stripes, in grey
                                   (the scene's road colour tints it); 10 road units across, 25 along
  Textures/world/road_marks.png    the markings alone, added unlit over the road
  Textures/world/rock.png          rock strata for the ridges beside the road, in grey
  Textures/world/windows_<n>.png   a grid of lit and dark windows in scene n's colours (the scenes with buildings)
  Textures/world/aurora.png        the aurora's curtain: rays of green rising into violet, dark between

Every picture comes from fixed numbers alone, so a run writes the same bytes every time.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from setpiecegen import write_png  # noqa: E402

# The road picture spans the road's width (u 0..1 is x -5..5) and one tile of its length.
ROAD_W, ROAD_H = 256, 512
ROAD_WIDTH, ROAD_TILE = 10.0, 25.0
# Where the maps put the car's lanes (Pos_x), and the painted lines between and beside them.
LANES = (-2.5, 0.0, 2.5)
LANE_WIDTH = 2.5
DIVIDERS = (-LANE_WIDTH / 2, LANE_WIDTH / 2)
EDGES = (-LANE_WIDTH * 1.5, LANE_WIDTH * 1.5)
LINE_HALF = 0.09
DASH, DASH_PERIOD = 3.75, 6.25  # four dashes to a tile, so the picture repeats seamlessly
KERB_FROM = 4.3  # the outer strip (and the kerb above it, which reads the same columns)
KERB_STRIPE = 1.25

# Lit window colours of each scene that has buildings, and how many windows are lit.
WINDOWS = {
    1: (("#FFC46B", "#FF7AD9", "#7FE8FF"), 0.55),  # neon dusk city
    5: (("#FFE9B0", "#FFC878"), 0.6),              # warm cabins on the snow
    6: (("#FFF4D6", "#FFD9A8"), 0.3),              # a town waking at sunrise
}


def hexrgb(h):
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def hash01(x, y, seed):
    """White noise, 0..1, repeatable for integer cells."""
    n = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFFFF) / 65535.0


def cover(dist, half, soft):
    """1 inside a band of half-width `half`, fading to 0 over `soft`."""
    return max(0.0, min(1.0, (half + soft - abs(dist)) / soft))


def grey(v):
    b = max(0, min(255, int(round(v * 255))))
    return bytes((b, b, b))


def road_marks(x, z):
    """How much paint is at (x, z), 0..1, and its wear."""
    paint = 0.0
    for e in EDGES:
        paint = max(paint, cover(x - e, LINE_HALF, 0.05))
    if (z % DASH_PERIOD) < DASH:
        for d in DIVIDERS:
            paint = max(paint, cover(x - d, LINE_HALF * 0.85, 0.05))
    return paint


def road_pixel(px, py):
    u, v = (px + 0.5) / ROAD_W, (py + 0.5) / ROAD_H
    x, z = u * ROAD_WIDTH - ROAD_WIDTH / 2, v * ROAD_TILE
    # Asphalt: fine grain, soft blotches that repeat with the tile, polished wheel tracks in each lane.
    g = 0.36 + (hash01(px, py, 1) - 0.5) * 0.11 + (hash01(px // 4, py // 4, 2) - 0.5) * 0.06
    g += 0.03 * math.sin(2 * math.pi * (2 * u + v)) * math.cos(2 * math.pi * 3 * v)
    for lane in LANES:
        for wheel in (-0.75, 0.75):
            g -= 0.035 * cover(x - lane - wheel, 0.22, 0.25)
    if abs(x) > KERB_FROM:
        stripe = int(z // KERB_STRIPE) % 2 == 0
        g = 0.9 if stripe else 0.28
        g += (hash01(px, py, 3) - 0.5) * 0.06
    paint = road_marks(x, z) * (0.78 + 0.22 * hash01(px // 3, py // 6, 4))
    return grey(g * (1 - paint) + 0.92 * paint)


def road_marks_pixel(px, py):
    u, v = (px + 0.5) / ROAD_W, (py + 0.5) / ROAD_H
    x, z = u * ROAD_WIDTH - ROAD_WIDTH / 2, v * ROAD_TILE
    p = road_marks(x, z) * (0.8 + 0.2 * hash01(px // 3, py // 6, 4))
    return bytes((int(115 * p), int(115 * p), int(108 * p)))


def rock_pixel(px, py):
    u, v = px / 128.0, py / 128.0
    # Strata: bands that wander a little, cracked by fine noise; light enough for the colour to show.
    band = math.sin(2 * math.pi * (6 * v + 0.35 * math.sin(2 * math.pi * 2 * u) + 0.15 * math.sin(2 * math.pi * 5 * u)))
    g = 0.78 + 0.12 * band + (hash01(px, py, 5) - 0.5) * 0.12 + (hash01(px // 8, py // 8, 6) - 0.5) * 0.1
    if hash01(px // 2, py, 7) > 0.985:
        g -= 0.25  # a crack
    return grey(g)


def windows_pixel(scene):
    colours, lit_share = WINDOWS[scene]
    colours = [hexrgb(c) for c in colours]
    cols, rows = 6, 16
    w, h = 128, 256

    def pixel(px, py):
        cx, cy = px * cols // w, py * rows // h
        fx, fy = (px * cols % w) / w, (py * rows % h) / h
        if not (0.18 < fx < 0.82 and 0.2 < fy < 0.78):
            return bytes((0, 0, 0))
        if hash01(cx, cy, 10 + scene) >= lit_share:
            return bytes((6, 6, 8))  # a dark window, barely there
        c = colours[int(hash01(cx, cy, 20 + scene) * len(colours)) % len(colours)]
        k = 0.7 + 0.3 * hash01(cx, cy, 30 + scene)
        return bytes(min(255, int(ch * k * 255)) for ch in c)

    return w, h, pixel


def aurora_pixel(px, py):
    u, v = px / 256.0, py / 128.0
    # Rays: a few periods across that repeat, so the curtain can be tiled sideways.
    rays = 0.5 + 0.5 * math.sin(2 * math.pi * (7 * u + 0.4 * math.sin(2 * math.pi * 2 * u)))
    rays = rays ** 3 * (0.6 + 0.4 * math.sin(2 * math.pi * (13 * u + 0.3))) ** 2
    # Bright low (v near 1 is the bottom of the picture), fading up into the sky; a hard lower hem.
    rise = max(0.0, min(1.0, (1.0 - v) * 1.6)) * max(0.0, min(1.0, (v - 0.05) * 6))
    k = rays * rise
    green, violet = (0.24, 1.0, 0.66), (0.69, 0.49, 1.0)
    t = max(0.0, min(1.0, (0.6 - v) * 1.8))
    return bytes(int(255 * k * (green[i] * (1 - t) + violet[i] * t)) for i in range(3))


def write(out, rel, w, h, pixel):
    # write_png hands the pixel function u, v in 0..1; these pictures are drawn by texel.
    write_png(out, rel, w, h, lambda u, v: pixel(int(round(u * w)), int(round(v * h))))


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    out = sys.argv[2] if len(sys.argv) > 2 else sys.argv[1]
    write(out, "Textures/world/road.png", ROAD_W, ROAD_H, road_pixel)
    write(out, "Textures/world/road_marks.png", ROAD_W, ROAD_H, road_marks_pixel)
    write(out, "Textures/world/rock.png", 128, 128, rock_pixel)
    write(out, "Textures/world/aurora.png", 256, 128, aurora_pixel)
    for scene in sorted(WINDOWS):
        w, h, pixel = windows_pixel(scene)
        write(out, "Textures/world/windows_%d.png" % scene, w, h, pixel)
    return 0


if __name__ == "__main__":
    sys.exit(main())
