#!/usr/bin/env python3
"""Draws the car pictures: stickers, wheels and the soft ground shades.

    python3 tools/cargen/textures.py assets [OUT]

writes, for every row of datas/sticker.json and datas/wheel.json,
  Textures/sticker/tiehua<id>.png            a decal laid along the car's top (left = rear, right = front)
  Textures/Wheel/Wheel_<id>.png              the wheel face (tyre, rim, spokes, hub) in the inscribed circle
  Textures/Wheel_Low/Wheel_<id>.png          the same at a quarter of the size
  Materials/Wheel/Wheel_Main<id>.json        and Materials/Wheel_Low/Wheel_Main<id>.json naming them
Textures/car/reflect.png (the soft shade under a car, tinted by its mesh), the car glass
Textures/car/glass and glass_side with their Materials/car/glass and glass_side, and the
level pieces' Textures/jiguan/block, warning, danger and chevron, and the effect particles
Textures/fx/spark, shard and ring.
Every picture comes from its id alone, so a run writes the same bytes every time.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "atlas"))
from png_io import encode_png  # noqa: E402

STICKER_W, STICKER_H = 256, 128
WHEEL_HIGH, WHEEL_LOW = 256, 64


def hexrgb(h):
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def smooth(edge0, edge1, x):
    if edge0 == edge1:
        return 1.0 if x >= edge1 else 0.0
    t = min(1.0, max(0.0, (x - edge0) / (edge1 - edge0)))
    return t * t * (3 - 2 * t)


def cover(d, px):
    """Coverage of a shape at signed distance d (negative inside), one pixel `px` wide edge."""
    return 1.0 - smooth(-px * 0.5, px * 0.5, d)


class Layer:
    """Straight-alpha RGBA floats; `over` composites a colour with a coverage."""

    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(fill) for _ in range(w * h)]

    def over(self, i, rgb, a):
        if a <= 0:
            return
        p = self.px[i]
        da = p[3]
        oa = a + da * (1 - a)
        if oa <= 0:
            return
        for k in range(3):
            p[k] = (rgb[k] * a + p[k] * da * (1 - a)) / oa
        p[3] = oa

    def encode(self):
        out = bytearray()
        for p in self.px:
            out += bytes(int(round(min(1.0, max(0.0, c)) * 255)) for c in p)
        return encode_png(self.w, self.h, out)


# ---------------------------------------------------------------- stickers
# Each sticker: a pattern over the length (u 0 rear .. 1 front) and width (v -1 .. 1 across the car).
STICKERS = {
    1: ("stripes", "#FFFFFF", "#16181E"),
    2: ("flames", "#FFB020", "#FF3A2A"),
    3: ("checker", "#F4F4F4", "#14161B"),
    4: ("bolt", "#FFE13D", "#2A2F3A"),
    5: ("stars", "#FFFFFF", "#6FD8FF"),
    6: ("chevrons", "#FF4FA3", "#FFFFFF"),
    7: ("waves", "#48E6FF", "#1E5BFF"),
    8: ("hexes", "#B7FF4A", "#1A2A10"),
    9: ("halftone", "#FF6A2B", "#FFD24A"),
    10: ("tiger", "#14161B", "#FF9A1F"),
    11: ("circuit", "#7DF9FF", "#B18CFF"),
    12: ("crown", "#FFD86B", "#E07CFF"),
}


def sticker_cov(kind, u, v, px):
    """(primary coverage, secondary coverage) of a sticker at one point; px = pixel size in u."""
    if kind == "stripes":
        a = max(cover(abs(abs(v) - 0.28) - 0.13, px * 2), 0)
        b = cover(abs(abs(v) - 0.52) - 0.04, px * 2)
        return a, b
    if kind == "flames":
        # Tongues licking back from the front, each its own length.
        base = 0.0
        for k in range(5):
            c = -0.8 + k * 0.4
            ln = 0.45 + 0.25 * math.sin(k * 2.3 + 1)
            w = 0.2 * max(0.0, (u - (1 - ln)) / ln)
            wob = 0.05 * math.sin(u * 18 + k)
            if w > 0.004:
                base = max(base, cover(abs(v - c - wob) - w, px * 2))
        inner = 0.0
        for k in range(5):
            c = -0.8 + k * 0.4
            ln = 0.3 + 0.2 * math.sin(k * 2.3 + 1)
            w = 0.09 * max(0.0, (u - (1 - ln)) / ln)
            if w > 0.004:
                inner = max(inner, cover(abs(v - c - 0.05 * math.sin(u * 18 + k)) - w, px * 2))
        return base, inner
    if kind == "checker":
        band = cover(abs(v) - 0.42, px * 2) * cover(abs(u - 0.5) - 0.46, px)
        cell = 0.105
        sq = (int(math.floor(u / cell * 2)) + int(math.floor((v + 1) / cell))) % 2
        return band * (1 - sq), band * sq
    if kind == "bolt":
        # A zig-zag running the length of the car.
        t = u * 3.0
        f = t - math.floor(t)
        zig = (f * 2 if f < 0.5 else 2 - f * 2) * 1.1 - 0.55
        d = abs(v - zig) - 0.12
        edge = abs(v - zig) - 0.2
        return cover(d, px * 3), cover(edge, px * 3) * (1 - cover(d, px * 3))
    if kind == "stars":
        best, ring = 0.0, 0.0
        for k, (cu, cv, r) in enumerate(((0.18, 0.3, 0.16), (0.42, -0.35, 0.12), (0.62, 0.25, 0.2),
                                         (0.85, -0.2, 0.13), (0.3, -0.05, 0.07), (0.75, 0.65, 0.08))):
            du, dv = (u - cu) * 2, v - cv
            ang = math.atan2(dv, du)
            rad = math.hypot(du, dv)
            spike = r * (0.55 + 0.45 * math.cos(5 * ang + k))
            best = max(best, cover(rad - spike, px * 3))
            ring = max(ring, cover(abs(rad - r * 1.25) - 0.012, px * 3))
        return best, ring * (1 - best)
    if kind == "chevrons":
        f = (u * 6 + abs(v) * 0.9) % 1.0
        c = cover(abs(f - 0.5) - 0.18, px * 12) * cover(abs(v) - 0.75, px * 2)
        edge = cover(abs(abs(v) - 0.82) - 0.03, px * 2)
        return c, edge
    if kind == "waves":
        a = 0.0
        b = 0.0
        for k in range(3):
            y = -0.5 + k * 0.5 + 0.14 * math.sin(u * math.pi * 4 + k * 1.7)
            a = max(a, cover(abs(v - y) - 0.07, px * 3))
            b = max(b, cover(abs(v - y - 0.13) - 0.025, px * 3))
        return a, b * (1 - a)
    if kind == "hexes":
        # A honeycomb fading out towards the rear.
        s = 0.09
        x, y = u * 2 / s, (v + 1) / s
        row = math.floor(y / 1.5)
        xo = x - (row % 2) * 0.866
        cx = math.floor(xo / 1.732) * 1.732 + 0.866 + (row % 2) * 0.866
        cy = row * 1.5 + 0.75
        d = max(abs(x - cx) * 1.0, abs(y - cy) * 0.9 + abs(x - cx) * 0.5)
        fade = smooth(0.05, 0.7, u)
        return cover(abs(d - 0.62) - 0.09, 0.12) * fade, cover(d - 0.3, 0.12) * fade * 0.8
    if kind == "halftone":
        s = 0.07
        x, y = u * 2 / s, (v + 1) / s
        cx, cy = math.floor(x) + 0.5, math.floor(y) + 0.5
        r = 0.48 * (1 - abs(v)) ** 0.5 * smooth(0.0, 1.0, u)
        d = math.hypot(x - cx, y - cy) - r
        dot = cover(d, 0.12)
        return dot, cover(abs(abs(v) - 0.9) - 0.04, px * 2)
    if kind == "tiger":
        a = 0.0
        for k in range(7):
            c = 0.08 + k * 0.135
            wob = 0.04 * math.sin(v * 5 + k * 1.3)
            w = 0.028 * (1 - abs(v) ** 2) + 0.006
            a = max(a, cover(abs(u - c - wob - 0.08 * abs(v)) - w, px))
        return a, 0.0
    if kind == "circuit":
        g = 0.125
        x, y = u * 2, v + 1
        lx = cover(abs((y % g) - g / 2) - 0.008, px * 2) * (1 if int(x / 0.31 + y / g) % 3 else 0)
        ly = cover(abs((x % (g * 2)) - g) - 0.008, px * 2) * (1 if int(y / 0.37 + x / g) % 4 == 0 else 0)
        cx, cy = math.floor(x / (g * 2)) * g * 2 + g, math.floor(y / g) * g + g / 2
        node = cover(math.hypot(x - cx, y - cy) - 0.025, px * 2) * (1 if int(cx * 13 + cy * 7) % 3 == 0 else 0)
        return max(lx, ly), node
    if kind == "crown":
        # A centre band with a crown near the front.
        band = cover(abs(v) - 0.16, px * 2)
        cu = 0.72
        du, dv = (u - cu) * 2, v
        body = max(abs(dv) - 0.42, abs(du) - 0.14)
        teeth = 0.42 - 0.18 * abs(math.cos(dv * math.pi * 1.5))
        crown = cover(max(abs(dv) - 0.42, du - teeth * 0.5, -du - 0.14), px * 3)
        return band * (1 - crown), crown
    raise SystemExit("unknown sticker " + kind)


def draw_sticker(sid):
    kind, c1, c2 = STICKERS[(sid - 1) % len(STICKERS) + 1]  # a longer table repeats the looks
    p1, p2 = hexrgb(c1), hexrgb(c2)
    layer = Layer(STICKER_W, STICKER_H)
    px = 1.0 / STICKER_W
    for y in range(STICKER_H):
        v = (y + 0.5) / STICKER_H * 2 - 1
        for x in range(STICKER_W):
            u = (x + 0.5) / STICKER_W
            a, b = sticker_cov(kind, u, v, px)
            i = y * STICKER_W + x
            layer.over(i, p1, min(1.0, a) * 0.96)
            layer.over(i, p2, min(1.0, b) * 0.96)
    return layer.encode()


# ---------------------------------------------------------------- wheels
WHEELS = {
    1: dict(spokes=5, style="star", rim="#C9CED6", hub="#2B2F3A", accent="#C9CED6"),
    2: dict(spokes=6, style="split", rim="#2A2D33", hub="#FF4A4A", accent="#FF4A4A"),
    3: dict(spokes=10, style="thin", rim="#E8EBF0", hub="#9AA3AD", accent="#48E6FF"),
    4: dict(spokes=0, style="disc", rim="#F2F4F7", hub="#16181E", accent="#16181E"),
    5: dict(spokes=5, style="blade", rim="#FFC83D", hub="#2B2F3A", accent="#2B2F3A"),
    6: dict(spokes=7, style="turbine", rim="#9AA3AD", hub="#4FD1FF", accent="#4FD1FF"),
    7: dict(spokes=12, style="mesh", rim="#B08D57", hub="#3A2E20", accent="#E6C27A"),
    8: dict(spokes=4, style="star", rim="#1F2024", hub="#7CFFB2", accent="#7CFFB2"),
    9: dict(spokes=6, style="blade", rim="#FF4FA3", hub="#FFFFFF", accent="#FFFFFF"),
    10: dict(spokes=8, style="split", rim="#3F6FD8", hub="#E8EBF0", accent="#E8EBF0"),
    11: dict(spokes=9, style="turbine", rim="#E07CFF", hub="#1A1030", accent="#FFE45C"),
    12: dict(spokes=5, style="split", rim="#FFD86B", hub="#16181E", accent="#FF3B3B"),
}
TYRE = hexrgb("#17181C")


def spoke_dist(style, n, r, ang):
    """Signed distance-like value (negative inside a spoke) at polar (r, ang), r in rim units 0..1."""
    if n <= 0:
        return 1.0
    sector = 2 * math.pi / n
    if style == "turbine":
        ang -= r * 1.4  # curved vanes
    a = (ang % sector) - sector / 2
    if style == "split":
        half = 0.11 * sector
        return min(abs(a - half), abs(a + half)) * r - 0.035
    arc = abs(a) * r
    if style == "star":
        return arc - (0.09 - 0.04 * r)
    if style == "thin":
        return arc - 0.028
    if style == "blade":
        return arc - 0.11 * (1 - r) - 0.015
    if style == "turbine":
        return arc - 0.05
    if style == "mesh":
        b = ((ang + r * 0.9) % sector) - sector / 2
        return min(arc, abs(b) * r) - 0.02
    return 1.0


def draw_wheel(wid, size):
    w = WHEELS[(wid - 1) % len(WHEELS) + 1]
    rim, hub, acc = hexrgb(w["rim"]), hexrgb(w["hub"]), hexrgb(w["accent"])
    dark = tuple(c * 0.25 for c in rim)
    layer = Layer(size, size, fill=(TYRE[0], TYRE[1], TYRE[2], 1))
    px = 2.0 / size
    for y in range(size):
        for x in range(size):
            dx = (x + 0.5) / size * 2 - 1
            dy = (y + 0.5) / size * 2 - 1
            r = math.hypot(dx, dy)
            ang = math.atan2(dy, dx)
            i = y * size + x
            # Tyre wall with a faint ring of lettering-like ticks.
            tick = 0.07 * (1 if int((ang + math.pi) / (2 * math.pi) * 48) % 2 else 0)
            layer.over(i, tuple(c + tick * 0.5 for c in TYRE), cover(abs(r - 0.9) - 0.01, px))
            # Dark barrel behind the spokes, then the lip.
            layer.over(i, dark, cover(r - 0.72, px))
            layer.over(i, rim, cover(abs(r - 0.74) - 0.035, px))
            # Spokes between the hub and the lip.
            rr = r / 0.72
            if w["style"] == "disc":
                face = cover(r - 0.7, px)
                layer.over(i, rim, face)
                holes = 0.0
                for k in range(6):
                    a = k * math.pi / 3
                    holes = max(holes, cover(math.hypot(dx - 0.45 * math.cos(a), dy - 0.45 * math.sin(a)) - 0.09, px))
                layer.over(i, dark, holes)
            else:
                sd = spoke_dist(w["style"], w["spokes"], rr, ang)
                sp = cover(sd * 0.72, px) * cover(r - 0.72, px)
                # A touch of shading across each spoke gives it an edge.
                shade = 0.82 + 0.18 * smooth(-0.05, 0.05, -sd)
                layer.over(i, tuple(c * shade for c in rim), sp)
            # Accent pin-stripe inside the lip, hub and its nut.
            layer.over(i, acc, cover(abs(r - 0.68) - 0.008, px) * 0.9)
            layer.over(i, hub, cover(r - 0.2, px))
            layer.over(i, rim, cover(abs(r - 0.2) - 0.015, px))
            nut = 0.0
            for k in range(5):
                a = k * 2 * math.pi / 5
                nut = max(nut, cover(math.hypot(dx - 0.12 * math.cos(a), dy - 0.12 * math.sin(a)) - 0.025, px))
            layer.over(i, rim, nut)
            # Outside the circle: the tread colour, so the face's corners never show.
    return layer.encode()


# ---------------------------------------------------------------- level pieces
def draw_block(size):
    """A glowing tile: bright rim, a soft darker middle, white so the piece's colour shows through."""
    layer = Layer(size, size)
    for y in range(size):
        for x in range(size):
            dx = abs((x + 0.5) / size * 2 - 1)
            dy = abs((y + 0.5) / size * 2 - 1)
            edge = max(dx, dy)
            rim = smooth(0.78, 0.9, edge)
            inner = 0.55 + 0.25 * (1 - edge)
            v = inner + (1 - inner) * rim
            # A thin inner frame a little way in from the rim.
            v = max(v, 0.9 * cover(abs(edge - 0.62) - 0.015, 2.0 / size))
            layer.px[y * size + x] = [v, v, v, 1]
    return layer.encode()


def draw_warning(size, a, b):
    """Diagonal hazard stripes, tiling."""
    ca, cb = hexrgb(a), hexrgb(b)
    layer = Layer(size, size)
    for y in range(size):
        for x in range(size):
            t = ((x + y + 1) / size * 4) % 1.0  # four stripe pairs across, repeating at the edges
            k = cover(abs(t - 0.5) - 0.25, 4.0 / size)
            layer.px[y * size + x] = [ca[i] * k + cb[i] * (1 - k) for i in range(3)] + [1]
    return layer.encode()


def draw_chevrons(size):
    """Arrows pointing up the picture (along a ramp), white on a darker ground."""
    layer = Layer(size, size, fill=(0.35, 0.35, 0.4, 1))
    for y in range(size):
        for x in range(size):
            u = (x + 0.5) / size * 2 - 1
            v = (y + 0.5) / size
            f = (v * 3 + abs(u) * 0.6) % 1.0
            k = cover(abs(f - 0.5) - 0.16, 6.0 / size) * cover(abs(u) - 0.8, 4.0 / size)
            layer.over(y * size + x, (1, 1, 1), k)
    return layer.encode()


# ---------------------------------------------------------------- effect particles (white, tinted by the effect)
def draw_particle(size, kind):
    layer = Layer(size, size)
    px = 2.0 / size
    for y in range(size):
        for x in range(size):
            dx = (x + 0.5) / size * 2 - 1
            dy = (y + 0.5) / size * 2 - 1
            r = math.hypot(dx, dy)
            if kind == "spark":  # a four-pointed glint with a soft core
                a = max(0.0, 1 - r) ** 2 + 0.9 * max(0.0, 1 - abs(dx) * 14 - abs(dy) * 1.1) \
                    + 0.9 * max(0.0, 1 - abs(dy) * 14 - abs(dx) * 1.1)
            elif kind == "shard":  # a sliver of glass, bright along one edge
                d = max(-dy - 0.7, dy - 0.9 + abs(dx) * 0, abs(dx) - (0.55 - 0.45 * (dy + 0.7) / 1.6))
                a = cover(d, px) * (0.55 + 0.45 * cover(abs(dx + 0.2 - 0.2 * dy) - 0.06, px))
            else:  # ring: a soft round wave
                a = max(0.0, 1 - abs(r - 0.78) / 0.2) ** 1.5
            layer.px[y * size + x] = [1, 1, 1, min(1.0, a)]
    return layer.encode()


# ---------------------------------------------------------------- car glass
# The glass of every car: a dark tint over a reflected sky, its horizon a little below the
# middle and dark ground under it. The picture's top is up every glass face; it changes only
# down the picture, so faces that meet at an edge carry on the same sky. The material keeps
# a share of the picture unlit, so the sky shows on the shaded side too.
GLASS_TINT, GLASS_EMISSION = "#8BA2BE", 0.35
GLASS_W, GLASS_H = 128, 64
# Down a glass face: sky, a bright horizon at the middle, then the dark ground it mirrors.
GLASS_STOPS = ((0.0, (0.55, 0.74, 0.92)), (0.44, (0.84, 0.93, 1.0)), (0.5, (0.96, 0.99, 1.0)),
               (0.52, (0.26, 0.31, 0.42)), (1.0, (0.09, 0.11, 0.16)))
# The headrests the side windows show: centre across the window, half width and top, in its fractions.
HEADRESTS = ((0.34, 0.1, 0.3), (0.74, 0.08, 0.36))


def glass_sky(v):
    """The reflected sky at a height v (0 top, 1 bottom) of a glass face."""
    for (v0, a), (v1, b) in zip(GLASS_STOPS, GLASS_STOPS[1:]):
        if v <= v1:
            t = smooth(v0, v1, v)
            return tuple(a[k] + (b[k] - a[k]) * t for k in range(3))
    return GLASS_STOPS[-1][1]


def draw_glass(seats):
    """The glass picture; with `seats`, the side windows' one, with dark headrests rising into
    the sky of the front and the rear seat (left = the front of the car). Its left and right
    columns stay plain sky, where a side window meets the screens beside it."""
    layer = Layer(GLASS_W, GLASS_H)
    for y in range(GLASS_H):
        v = (y + 0.5) / GLASS_H
        sky = glass_sky(v)
        for x in range(GLASS_W):
            u = (x + 0.5) / GLASS_W
            shade = 0.0
            if seats:
                for cu, hw, top in HEADRESTS:
                    # A post with a round top, measured in the picture's own pixels (it is twice as wide as high).
                    dx, dy = (u - cu) * 2, v - max(top + hw * 2, v)
                    shade = max(shade, 0.5 * cover(math.hypot(dx, dy) - hw * 2, 0.05))
            layer.px[y * GLASS_W + x] = [c * (1 - shade) for c in sky] + [1]
    return layer.encode()


# ---------------------------------------------------------------- ground shades
def draw_soft(size, rgb, peak):
    layer = Layer(size, size)
    for y in range(size):
        for x in range(size):
            dx = (x + 0.5) / size * 2 - 1
            dy = (y + 0.5) / size * 2 - 1
            # A rounded rectangle's falloff, so it sits under a car and not a ball.
            d = math.hypot(max(abs(dx) - 0.35, 0), max(abs(dy) - 0.45, 0)) / 0.55
            a = peak * (1 - smooth(0.0, 1.0, d)) ** 1.5
            layer.px[y * size + x] = [rgb[0], rgb[1], rgb[2], a]
    return layer.encode()


def write_bytes(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def write_material(path, texture, color="#FFFFFF", emission=None):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    look = {"color": color, "texture": texture}
    if emission is not None:
        look["emission"] = emission
    with open(path, "w") as f:
        f.write(json.dumps(look) + "\n")


def main():
    assets = sys.argv[1]
    out = sys.argv[2] if len(sys.argv) > 2 else assets
    stickers = json.load(open(os.path.join(assets, "datas", "sticker.json")))
    wheels = json.load(open(os.path.join(assets, "datas", "wheel.json")))
    for row in stickers:
        sid = row["id"]
        write_bytes(os.path.join(out, "Textures", "sticker", "tiehua%d.png" % sid), draw_sticker(sid))
    for row in wheels:
        wid = row["id"]
        write_bytes(os.path.join(out, "Textures", "Wheel", "Wheel_%d.png" % wid), draw_wheel(wid, WHEEL_HIGH))
        write_bytes(os.path.join(out, "Textures", "Wheel_Low", "Wheel_%d.png" % wid), draw_wheel(wid, WHEEL_LOW))
        write_material(os.path.join(out, "Materials", "Wheel", "Wheel_Main%d.json" % wid), "Textures/Wheel/Wheel_%d" % wid)
        write_material(os.path.join(out, "Materials", "Wheel_Low", "Wheel_Main%d.json" % wid),
                       "Textures/Wheel_Low/Wheel_%d" % wid)
    write_bytes(os.path.join(out, "Textures", "jiguan", "block.png"), draw_block(64))
    write_bytes(os.path.join(out, "Textures", "jiguan", "warning.png"), draw_warning(64, "#FFC400", "#17181C"))
    write_bytes(os.path.join(out, "Textures", "jiguan", "danger.png"), draw_warning(64, "#FF2A2A", "#1A0A0A"))
    write_bytes(os.path.join(out, "Textures", "jiguan", "chevron.png"), draw_chevrons(64))
    for kind in ("spark", "shard", "ring"):
        write_bytes(os.path.join(out, "Textures", "fx", kind + ".png"), draw_particle(64, kind))
    write_bytes(os.path.join(out, "Textures", "car", "reflect.png"), draw_soft(64, (1, 1, 1), 0.75))
    for name, seats in (("glass", False), ("glass_side", True)):
        write_bytes(os.path.join(out, "Textures", "car", name + ".png"), draw_glass(seats))
        write_material(os.path.join(out, "Materials", "car", name + ".json"), "Textures/car/" + name, GLASS_TINT,
                       GLASS_EMISSION)
    print("wrote", len(stickers), "stickers and", len(wheels), "wheels")


if __name__ == "__main__":
    main()
