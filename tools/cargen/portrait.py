"""A car's picture drawn from its model: the showroom template that cargen.py writes, seen
from the front three-quarters, lit by one key light over a sky-and-ground ambient, with the
paint, glass, lamps and wheel pictures of the model, anti-aliased by supersampling.

    rgba = portrait.draw(car_id, "#RRGGBB", 240, 136)

gives premultiplied RGBA floats, one list of four per pixel, row by row from the top. The
meshes are the engine's primitives built the same way (faces, rings and segments), so the
picture is the model the garage puts on the stand.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "atlas"))

import cabin  # noqa: E402
import cargen  # noqa: E402
import textures  # noqa: E402
from png_io import decode_png  # noqa: E402

SUPERSAMPLE = 4
AZIMUTH, ELEVATION = 58.0, 20.0  # degrees: the camera's turn from the nose towards the right flank, and its height
DISTANCE = 14.0                  # from the car's middle, in metres: a long lens, a little depth
MARGIN_X, MARGIN_TOP, MARGIN_BOTTOM = 0.04, 0.07, 0.05
# Parts a portrait leaves out: the player's sticker and the plate texts are dressing, not the model.
SKIPPED = ("tiehua", "Car_license_B")

# The looks the model names, as the engine would take them.
MATERIALS = {
    cabin.GLASS: (textures.GLASS_TINT, textures.GLASS_EMISSION, "Textures/car/glass"),
    cabin.GLASS_SIDE: (textures.GLASS_TINT, textures.GLASS_EMISSION, "Textures/car/glass_side"),
}
PICTURES = {
    "Textures/car/glass": lambda: textures.draw_glass(False),
    "Textures/car/glass_side": lambda: textures.draw_glass(True),
    "Textures/car/reflect": lambda: textures.draw_soft(64, (1, 1, 1), 0.75),
    "Textures/Wheel/Wheel_1": lambda: textures.draw_wheel(1, textures.WHEEL_LOW),
}
_pictures = {}


def picture(path):
    """(width, height, RGBA floats) of a picture the model names, drawn once per process."""
    if path not in _pictures:
        if path not in PICTURES:
            raise KeyError("portrait: no picture %s" % path)
        w, h, px = decode_png(PICTURES[path]())
        _pictures[path] = (w, h, [tuple(px[i + k] / 255.0 for k in range(4)) for i in range(0, len(px), 4)])
    return _pictures[path]


# ---------------------------------------------------------------- primitives (as the engine builds them)
def _face(m, corners, normal):
    base = len(m["p"])
    for c, uv in zip(corners, ((0, 1), (1, 1), (1, 0), (0, 0))):
        m["p"].append(c)
        m["n"].append(normal)
        m["uv"].append(uv)
    m["t"] += [(base, base + 1, base + 2), (base, base + 2, base + 3)]


def _cube():
    m = {"p": [], "n": [], "uv": [], "t": []}
    for axis in range(3):
        for side in (-1.0, 1.0):
            def at(u, v):
                c = [0.0, 0.0, 0.0]
                c[axis] = side * 0.5
                c[(axis + 1) % 3] = u * 0.5
                c[(axis + 2) % 3] = v * 0.5
                return tuple(c)
            n = [0.0, 0.0, 0.0]
            n[axis] = side
            _face(m, (at(-1, -1), at(1, -1), at(1, 1), at(-1, 1)), tuple(n))
    return m


def _sphere(rings=10, segs=16):
    m = {"p": [], "n": [], "uv": [], "t": []}
    for ring in range(rings + 1):
        th = math.pi * ring / rings
        for seg in range(segs + 1):
            ph = 2 * math.pi * seg / segs
            n = (math.sin(th) * math.cos(ph), math.cos(th), math.sin(th) * math.sin(ph))
            m["p"].append(tuple(c * 0.5 for c in n))
            m["n"].append(n)
            m["uv"].append((seg / segs, ring / rings))
    row = segs + 1
    for ring in range(rings):
        for seg in range(segs):
            a = ring * row + seg
            b, c = a + 1, a + row
            d = c + 1
            if ring != 0:
                m["t"].append((a, b, d))
            if ring != rings - 1:
                m["t"].append((a, d, c))
    return m


def _cylinder(segs=16):
    m = {"p": [], "n": [], "uv": [], "t": []}
    for seg in range(segs + 1):
        ph = 2 * math.pi * seg / segs
        n = (math.cos(ph), 0.0, math.sin(ph))
        m["p"] += [(n[0] * 0.5, -1.0, n[2] * 0.5), (n[0] * 0.5, 1.0, n[2] * 0.5)]
        m["n"] += [n, n]
        m["uv"] += [(seg / segs, 1), (seg / segs, 0)]
    for seg in range(segs):
        a = seg * 2
        m["t"] += [(a, a + 2, a + 3), (a, a + 3, a + 1)]
    for side in (-1.0, 1.0):
        centre = len(m["p"])
        m["p"].append((0.0, side, 0.0))
        m["n"].append((0.0, side, 0.0))
        m["uv"].append((0.5, 0.5))
        first = len(m["p"])
        for seg in range(segs + 1):
            ph = 2 * math.pi * seg / segs
            c, s = math.cos(ph), math.sin(ph)
            m["p"].append((c * 0.5, side, s * 0.5))
            m["n"].append((0.0, side, 0.0))
            m["uv"].append((0.5 + 0.5 * c, 0.5 - 0.5 * s))
        m["t"] += [(centre, first + seg, first + seg + 1) for seg in range(segs)]
    return m


def _plane():
    m = {"p": [], "n": [], "uv": [], "t": []}
    _face(m, ((-5, 0, -5), (5, 0, -5), (5, 0, 5), (-5, 0, 5)), (0, 1, 0))
    return m


def _quad():
    m = {"p": [], "n": [], "uv": [], "t": []}
    _face(m, ((-0.5, -0.5, 0), (0.5, -0.5, 0), (0.5, 0.5, 0), (-0.5, 0.5, 0)), (0, 0, -1))
    return m


PRIMITIVES = {"cube": _cube(), "sphere": _sphere(), "cylinder": _cylinder(), "plane": _plane(), "quad": _quad()}


# ---------------------------------------------------------------- transforms
def _mat_mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(4)) for j in range(4)] for i in range(4)]


def _trs(node):
    """The node's local matrix: scale, then the engine's Euler order (z, then x, then y), then move."""
    tx, ty, tz = node.get("pos", (0, 0, 0))
    sx, sy, sz = node.get("scale", (1, 1, 1))
    rx, ry, rz = (math.radians(a) for a in node.get("rot", (0, 0, 0)))
    cx, sxn = math.cos(rx), math.sin(rx)
    cy, syn = math.cos(ry), math.sin(ry)
    cz, szn = math.cos(rz), math.sin(rz)
    ry_m = [[cy, 0, syn], [0, 1, 0], [-syn, 0, cy]]
    rx_m = [[1, 0, 0], [0, cx, -sxn], [0, sxn, cx]]
    rz_m = [[cz, -szn, 0], [szn, cz, 0], [0, 0, 1]]
    r = [[sum(ry_m[i][k] * sum(rx_m[k][l] * rz_m[l][j] for l in range(3)) for k in range(3)) for j in range(3)]
         for i in range(3)]
    s = (sx, sy, sz)
    return [[r[0][0] * s[0], r[0][1] * s[1], r[0][2] * s[2], tx],
            [r[1][0] * s[0], r[1][1] * s[1], r[1][2] * s[2], ty],
            [r[2][0] * s[0], r[2][1] * s[1], r[2][2] * s[2], tz],
            [0, 0, 0, 1]]


def _normal_matrix(m):
    """The inverse transpose of the matrix's linear part, so normals stay normal under uneven scale."""
    a = [row[:3] for row in m[:3]]
    det = (a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
           + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]))
    if abs(det) < 1e-12:
        return None
    cof = [[(a[(i + 1) % 3][(j + 1) % 3] * a[(i + 2) % 3][(j + 2) % 3]
             - a[(i + 1) % 3][(j + 2) % 3] * a[(i + 2) % 3][(j + 1) % 3]) / det for j in range(3)] for i in range(3)]
    return cof  # the cofactor matrix over the determinant is the inverse transpose


def _colour(text):
    h = text.lstrip("#")
    c = [int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)]
    return tuple(c + [int(h[6:8], 16) / 255.0 if len(h) == 8 else 1.0])


def meshes(tree):
    """Every visible mesh of a template tree: (world matrix, primitive, colour, emission, picture, name)."""
    out = []

    def walk(node, parent):
        if node.get("active", True) is False or node["name"] in SKIPPED:
            return
        m = _mat_mul(parent, _trs(node))
        for c in node.get("components", []):
            if c["type"] != "MeshRenderer":
                continue
            colour, emission, pic = (1.0, 1.0, 1.0, 1.0), 0.0, None
            if "material" in c:
                tint, emission, pic = MATERIALS[c["material"]]
                colour = _colour(tint)
            colour = _colour(c["color"]) if "color" in c else colour
            emission = c.get("emission", emission)
            pic = c.get("texture", pic)
            out.append((m, c["mesh"], colour, emission, pic, node["name"]))
        for ch in node.get("children", []):
            walk(ch, m)

    walk(tree, [[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]])
    return out


# ---------------------------------------------------------------- the camera and the light
def _norm(v):
    l = math.sqrt(sum(c * c for c in v)) or 1.0
    return tuple(c / l for c in v)


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


class View:
    def __init__(self, target):
        az, el = math.radians(AZIMUTH), math.radians(ELEVATION)
        back = (math.sin(az) * math.cos(el), math.sin(el), math.cos(az) * math.cos(el))  # towards the camera
        self.eye = tuple(target[k] + back[k] * DISTANCE for k in range(3))
        self.fwd = tuple(-c for c in back)
        self.right = _norm(_cross((0, 1, 0), self.fwd))
        self.up = _cross(self.fwd, self.right)
        self.back = back
        # The key light from high over the camera's left shoulder; the highlight halfway to the eye.
        self.light = _norm(tuple(-0.45 * self.right[k] + 0.85 * self.up[k] + 0.5 * back[k] for k in range(3)))
        self.half = _norm(tuple(self.light[k] + back[k] for k in range(3)))

    def project(self, p):
        d = (p[0] - self.eye[0], p[1] - self.eye[1], p[2] - self.eye[2])
        z = _dot(d, self.fwd)
        return _dot(d, self.right) / z, -_dot(d, self.up) / z, z

    def shade(self, n, colour, emission):
        """The lit colour at a vertex (before its picture) and the white highlight added after it."""
        diffuse = max(0.0, _dot(n, self.light))
        ambient = 0.38 + 0.14 * n[1]  # sky above, ground below
        light = ambient + 0.62 * diffuse  # the flank in the light comes to about the paint itself
        lit = tuple(colour[k] * (light + (1.0 - light) * emission) for k in range(3))
        specular = (1.0 - emission) * 0.32 * max(0.0, _dot(n, self.half)) ** 28
        return lit, specular


# ---------------------------------------------------------------- rasterising
class Target:
    """Supersampled buffers: depth, premultiplied colour and coverage."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        n = w * h
        self.z = [math.inf] * n
        self.r, self.g, self.b, self.a = [0.0] * n, [0.0] * n, [0.0] * n, [0.0] * n


def _spans(tri, h):
    """(row, first x, last x + 1) of the sample centres inside a screen triangle."""
    ys = [v[1] for v in tri]
    y0 = max(0, int(math.ceil(min(ys) - 0.5)))
    y1 = min(h - 1, int(math.ceil(max(ys) - 0.5)) - 1)
    edges = [(tri[i], tri[(i + 1) % 3]) for i in range(3)]
    for row in range(y0, y1 + 1):
        yc = row + 0.5
        xs = []
        for p, q in edges:
            if (p[1] <= yc < q[1]) or (q[1] <= yc < p[1]):
                xs.append(p[0] + (yc - p[1]) * (q[0] - p[0]) / (q[1] - p[1]))
        if len(xs) < 2:
            continue
        xl, xr = min(xs), max(xs)
        x0, x1 = int(math.ceil(xl - 0.5)), int(math.ceil(xr - 0.5))
        if x1 > x0:
            yield row, x0, x1


def _gradients(tri, values):
    """For each attribute, (value at (0, 0), d/dx, d/dy) of the plane through the corners."""
    (x0, y0), (x1, y1), (x2, y2) = [(v[0], v[1]) for v in tri]
    det = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0)
    if abs(det) < 1e-9:
        return None
    out = []
    for a0, a1, a2 in values:
        dx = ((a1 - a0) * (y2 - y0) - (a2 - a0) * (y1 - y0)) / det
        dy = ((a2 - a0) * (x1 - x0) - (a1 - a0) * (x2 - x0)) / det
        out.append((a0 - dx * x0 - dy * y0, dx, dy))
    return out


def _fill(t, tri, attrs, pic, blend):
    """Draws one triangle: attrs per corner are (depth, r, g, b, highlight, alpha, u, v)."""
    grads = _gradients(tri, list(zip(*attrs)))
    if grads is None:
        return
    tw = th = 0
    tex = None
    if pic is not None:
        tw, th, tex = picture(pic)
    w = t.w
    zs, rs, gs, bs, al = t.z, t.r, t.g, t.b, t.a
    for row, x0, x1 in _spans(tri, t.h):
        x0, x1 = max(0, x0), min(w, x1)
        if x1 <= x0:
            continue
        xc, yc = x0 + 0.5, row + 0.5
        vals = [c + dx * xc + dy * yc for c, dx, dy in grads]
        steps = [dx for _, dx, _ in grads]
        z, r, g, b, s, a, u, v = vals
        dz, dr, dg, db, ds, da, du, dv = steps
        i = row * w + x0
        for _ in range(x1 - x0):
            if z < zs[i]:
                cr, cg, cb, ca = r, g, b, a
                if tex is not None:
                    px = tex[min(th - 1, max(0, int(v * th))) * tw + min(tw - 1, max(0, int(u * tw)))]
                    cr, cg, cb, ca = cr * px[0], cg * px[1], cb * px[2], ca * px[3]
                cr, cg, cb = cr + s, cg + s, cb + s
                if blend:
                    k = 1.0 - ca
                    rs[i] = cr * ca + rs[i] * k
                    gs[i] = cg * ca + gs[i] * k
                    bs[i] = cb * ca + bs[i] * k
                    al[i] = ca + al[i] * k
                else:
                    zs[i] = z
                    rs[i], gs[i], bs[i], al[i] = cr, cg, cb, 1.0
            z += dz
            r += dr
            g += dg
            b += db
            s += ds
            a += da
            u += du
            v += dv
            i += 1


def _triangles(view, parts):
    """Lit, projected triangles of the parts: (corners in view units, per-corner attrs, picture, see-through)."""
    out = []
    for m, kind, colour, emission, pic, _ in parts:
        prim = PRIMITIVES[kind]
        nm = _normal_matrix(m)
        if nm is None:
            continue
        pts, attrs = [], []
        for p, n, uv in zip(prim["p"], prim["n"], prim["uv"]):
            wp = tuple(m[k][0] * p[0] + m[k][1] * p[1] + m[k][2] * p[2] + m[k][3] for k in range(3))
            wn = _norm(tuple(nm[k][0] * n[0] + nm[k][1] * n[1] + nm[k][2] * n[2] for k in range(3)))
            sx, sy, z = view.project(wp)
            lit, specular = view.shade(wn, colour, emission)
            pts.append((sx, sy, wp, wn))
            attrs.append((z, lit[0], lit[1], lit[2], specular, colour[3], uv[0], uv[1]))
        see_through = colour[3] < 1.0 or (pic is not None and _has_alpha(pic))
        for a, b, c in prim["t"]:
            # Faces turned away from the camera are hidden behind the solid's front.
            fn = _add3(pts[a][3], pts[b][3], pts[c][3])
            centre = tuple((pts[a][2][k] + pts[b][2][k] + pts[c][2][k]) / 3 for k in range(3))
            if _dot(fn, tuple(view.eye[k] - centre[k] for k in range(3))) <= 0:
                continue
            out.append(([pts[a][:2], pts[b][:2], pts[c][:2]], [attrs[a], attrs[b], attrs[c]], pic, see_through))
    return out


def _add3(a, b, c):
    return (a[0] + b[0] + c[0], a[1] + b[1] + c[1], a[2] + b[2] + c[2])


def _has_alpha(pic):
    return any(px[3] < 1.0 for px in picture(pic)[2])


def render(tree, w, h, ss=SUPERSAMPLE):
    """Premultiplied RGBA floats of a template tree framed in a w x h picture."""
    parts = meshes(tree)
    view = View((0.0, 0.6, 0.0))
    tris = _triangles(view, parts)
    # Frame the solid car (not its ground shades) with the margins, centred across, on the bottom margin.
    solid = [p for tri, _, _, st in tris if not st for p in tri] or [p for tri, _, _, _ in tris for p in tri]
    if not solid:
        raise ValueError("portrait: nothing to draw")
    xs, ys = [p[0] for p in solid], [p[1] for p in solid]
    bw, bh = max(xs) - min(xs), max(ys) - min(ys)
    scale = min(w * (1 - 2 * MARGIN_X) / bw, h * (1 - MARGIN_TOP - MARGIN_BOTTOM) / bh) * ss
    ox = (w * ss - bw * scale) / 2 - min(xs) * scale
    oy = h * ss * (1 - MARGIN_BOTTOM) - bh * scale - min(ys) * scale
    t = Target(w * ss, h * ss)
    # The solid parts first; then the see-through ones from the farthest, over what they cover.
    order = sorted(tris, key=lambda tr: (tr[3], -sum(a[0] for a in tr[1]) if tr[3] else 0))
    for tri, attrs, pic, see_through in order:
        screen = [(x * scale + ox, y * scale + oy) for x, y in tri]
        _fill(t, screen, attrs, pic, see_through)
    return _downsample(t, w, h, ss)


def _downsample(t, w, h, ss):
    out = []
    k = 1.0 / (ss * ss)
    for y in range(h):
        for x in range(w):
            r = g = b = a = 0.0
            for sy in range(ss):
                i = (y * ss + sy) * t.w + x * ss
                for j in range(i, i + ss):
                    r += t.r[j]
                    g += t.g[j]
                    b += t.b[j]
                    a += t.a[j]
            out.append([r * k, g * k, b * k, a * k])
    return out


def model(car_id, paint):
    """The showroom template of a catalogue car in a paint."""
    if car_id not in cargen.CARS:
        raise KeyError("portrait: no model for car %d" % car_id)
    p = dict(cargen.DEFAULT)
    p.update(cargen.CARS[car_id])
    p["paint"] = paint
    return cargen.car_tree(p, car_id, showroom=True)


def draw(car_id, paint, w, h, ss=SUPERSAMPLE):
    return render(model(car_id, paint), w, h, ss)
