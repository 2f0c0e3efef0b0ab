"""The cabin of a car model: a glass greenhouse on a closed car, an open cockpit with its
driver, or a bubble canopy.

The glass is opaque: a dark tint with the sky in it reads as glass from any side and keeps
the car in the solid pass. A greenhouse is a core box whose flanks are the side windows, with
the windscreen and the rear window leaning on it. Each of those two is a slab sunk into the
core and the chassis, so only its sloped face and one triangle at each flank show; the slab is
just thick enough that its inner edge runs through the triangle's lower corner. Every glass
face is turned so that the picture's top is up the face, and the triangles' picture runs from
the sloped edge to that inner edge, so the sky runs on from a side window into the triangle
beside it without a seam. Pillars and the roof are painted, so the body colour frames the glass.
"""
import math

from nodes import glazed, mesh

GLASS = "Materials/car/glass"
# The side windows: the same glass with the headrests showing through.
GLASS_SIDE = "Materials/car/glass_side"

SEAT = "#23262E"
SUIT = "#2B2F3A"
HELMET = "#F2F4F7"
COCKPIT = "#101217"


def style(p):
    if "canopy" in p["extras"]:
        return "bubble"
    return "closed" if p["roof"] else "open"


def frame(p, top):
    """Where a closed cabin's glass runs: the roof from `zr` back to `zf` front at height `yt`,
    the windscreen down to `zb` and the rear window down to `zt` at the chassis top `yb`."""
    cL, rake = p["cabL"], p["cabRake"]
    # A raked cabin has a longer screen and a faster back; a hatch stands almost upright.
    front = cL * min(0.5, max(0.22, 0.3 - rake * 0.012))
    rear = cL * (0.1 if "hatchback" in p["extras"] else min(0.34, max(0.12, 0.2 - rake * 0.007)))
    zb = p["cabZ"] + cL / 2
    zt = p["cabZ"] - cL / 2
    f = dict(yb=top, yt=top + p["cabH"], zb=zb, zt=zt, zf=zb - front, zr=zt + rear)
    f["roofL"] = f["zf"] - f["zr"]
    f["zRoof"] = (f["zf"] + f["zr"]) / 2
    f["roofTop"] = f["yt"] + 0.04
    return f


def _slab(top_z, base_z, h):
    """A screen from the roof edge at `top_z` down to the chassis at `base_z`: its length, its
    lean about x in degrees, its inward normal (dz, dy) and the slab's thickness: just enough
    to reach the lower corner of the triangle beside it, a touch more so rounding leaves no gap."""
    run = abs(base_z - top_z)
    length = math.hypot(run, h)
    side = 1 if base_z > top_z else -1  # +1: the windscreen, leaning back from the front
    nz, ny = -side * h / length, -run / length
    return length, math.degrees(math.atan2(run, h)), nz, ny, run * h / length * 1.03


def _pane(name, f, top_z, base_z, width, p, paint, painted):
    """A sunk glass slab from the roof edge down to the chassis, and the pillars at its edges."""
    h = f["yt"] - f["yb"]
    length, lean, nz, ny, t = _slab(top_z, base_z, h)
    if ny * t < -p["H"]:
        raise SystemExit("car %s: the %s's slab reaches under the chassis" % (p["name"], name))
    mid_z, mid_y = (top_z + base_z) / 2, (f["yt"] + f["yb"]) / 2
    windscreen = base_z > top_z
    rot = (-lean, 0, 0) if windscreen else (-lean, 180, 0)
    glass = glazed(name, "cube", (0, mid_y + ny * t / 2, mid_z + nz * t / 2), (width, length, t), GLASS, rot=rot)
    pw = 0.07 if windscreen else 0.1
    for i, x in enumerate((-1, 1)):
        painted.append(mesh("pillar%s%d" % ("A" if windscreen else "C", i + 1), "cube",
                            (x * width / 2, mid_y - ny * 0.012, mid_z - nz * 0.012), (pw, length + 0.03, 0.05),
                            paint, rot=rot))
    return glass


def closed(p, top, paint):
    """(painted parts, glass) of a closed cabin."""
    f = frame(p, top)
    width = p["W"] * p["cabW"]
    h = f["yt"] - f["yb"]
    if f["roofL"] < 0.15:
        raise SystemExit("car %s: no roof left between the screens" % p["name"])
    painted = []
    cabin = [glazed("glass", "cube", (0, f["yb"] + h / 2, f["zRoof"]), (width, f["roofL"], h), GLASS_SIDE,
                    rot=(-90, 0, 0))]
    # The slabs are a hair narrower than the core, so where they overlap it the core's flank wins.
    cabin.append(_pane("windscreen", f, f["zf"], f["zb"], width * 0.99, p, paint, painted))
    cabin.append(_pane("rearWindow", f, f["zr"], f["zt"], width * 0.99, p, paint, painted))
    _check_inside(p, f, h)
    if f["roofL"] >= 0.45:
        painted.append(mesh("pillarB", "cube", (0, f["yb"] + h / 2, f["zf"] - f["roofL"] * 0.45),
                            (width + 0.03, h, 0.07), paint))
    painted.append(roof(p, f, paint))
    return painted, cabin


def roof(p, f, paint):
    """The painted roof over the glass, a little proud of it all round, so it frames the windows' tops."""
    return mesh("roof", "cube", (0, f["yt"] + 0.015, f["zRoof"]), (p["W"] * p["cabW"] + 0.04, 0.05, f["roofL"] + 0.08),
                paint)


def _check_inside(p, f, h):
    """The slabs' hidden corners must stay hidden: each inner top corner ahead of the other
    screen's slope, so no slab pokes out of the greenhouse's outline."""
    for top_z, base_z, other_top, other_base in ((f["zf"], f["zb"], f["zr"], f["zt"]),
                                                  (f["zr"], f["zt"], f["zf"], f["zb"])):
        _, _, nz, ny, t = _slab(top_z, base_z, h)
        cz, cy = top_z + nz * t, f["yt"] + ny * t
        # Height of the other screen's face at cz: the corner must lie under it.
        k = (cz - other_top) / (other_base - other_top)
        if k > 0 and (k >= 1 or cy > f["yt"] - k * h):
            raise SystemExit("car %s: the cabin is too short for its screens" % p["name"])


def open_cockpit(p, top):
    """A cockpit let into the body, with its seat, driver and a low screen."""
    w, cL, cH, z = p["W"] * p["cabW"], p["cabL"], p["cabH"], p["cabZ"]
    dz = z - cL * 0.12
    return [
        mesh("cockpit", "cube", (0, top + 0.006, z), (w * 1.25, 0.02, cL * 1.1), COCKPIT),
        mesh("seat", "cube", (0, top + cH * 0.45, z - cL * 0.36), (w * 0.85, cH * 0.9, 0.1), SEAT, rot=(-14, 0, 0)),
        mesh("driver", "cube", (0, top + 0.13, dz), (0.34, 0.26, 0.2), SUIT),
        mesh("helmet", "sphere", (0, top + 0.4, dz + 0.02), (0.3, 0.3, 0.32), HELMET),
        glazed("visor", "sphere", (0, top + 0.41, dz + 0.1), (0.24, 0.11, 0.16), GLASS),
        glazed("glass", "cube", (0, top + 0.12, z + cL * 0.5), (w * 1.3, 0.24, 0.025), GLASS, rot=(-35, 0, 0)),
    ]


def bubble(p, top, paint):
    """(painted parts, glass) of a canopy car: one glass bubble on a painted lip."""
    w, cL, cH, z = p["W"] * 0.55, p["cabL"], p["cabH"], p["cabZ"]
    return ([mesh("canopyRim", "cylinder", (0, top + 0.012, z), (w * 1.08, 0.012, cL * 1.06), paint)],
            [glazed("glass", "sphere", (0, top + cH * 0.4, z), (w, cH * 1.5, cL), GLASS)])
