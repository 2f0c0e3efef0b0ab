#!/usr/bin/env python3
"""Builds the run car templates from a few numbers per car.

CarBase.json holds the whole car with the default shape; Car<id>.json names
it as its base and keeps only what differs (children merge by name, components
by type), so a variant is a short list of the parts it reshapes or adds.
"""
import copy
import json
import os
import sys

import cabin
from nodes import alpha, group, mesh, r3

HERE = os.path.dirname(os.path.abspath(__file__))

DEFAULT = dict(
    L=4.0, W=1.8, H=0.5, wr=0.38, ww=0.3, wheelbase=0.62,
    noseLen=0.2, noseTilt=12, noseH=0.7, tailLen=0.12, tailUp=4,
    cabL=1.7, cabH=0.5, cabZ=-0.15, cabW=0.78, cabRake=-6, roof=True,
    spoiler="wing", spW=0.9, spH=0.35,
    head="pair", tail="pair",
    accent="#2B2F3A", rim="#C9CED6", trail="#48E6FF", fire="#FFD24A",
    paint="#4FD1FF", extras=[],
)

# One line per catalogue car: what makes its silhouette its own.
CARS = {
    1: dict(name="Pebble", L=3.4, W=1.75, H=0.55, wr=0.36, noseLen=0.14, noseTilt=22, tailLen=0.14, tailUp=-18,
            cabL=1.5, cabH=0.55, cabZ=-0.1, spoiler="lip", head="round", extras=["bubbleNose"]),
    2: dict(name="Sprocket", L=3.7, W=1.8, H=0.6, noseLen=0.1, noseTilt=4, tailLen=0.06, tailUp=0,
            cabL=1.6, cabH=0.6, cabZ=-0.35, cabRake=0, spoiler="none", head="bar", extras=["roofbar"]),
    3: dict(name="Zippy Kit", L=3.2, W=1.7, H=0.3, wr=0.32, ww=0.38, noseLen=0.25, noseTilt=8,
            cabL=0.7, cabH=0.45, cabZ=-0.4, cabW=0.45, roof=False, spoiler="tall", extras=["cage", "sidepods"]),
    4: dict(name="Marble Hatch", L=3.6, W=1.78, H=0.55, noseLen=0.16, noseTilt=16, tailLen=0.02,
            cabL=2.0, cabH=0.55, cabZ=-0.45, cabRake=4, spoiler="lip", head="round", extras=["hatchback"]),
    5: dict(name="Cobalt Dart", L=4.2, W=1.85, H=0.4, noseLen=0.32, noseTilt=9, tailUp=8,
            cabL=1.4, cabH=0.42, cabZ=-0.25, cabRake=-12, spoiler="wing", head="bar", extras=["scoop"]),
    6: dict(name="Firefly", L=3.5, W=1.7, H=0.5, wr=0.35, noseLen=0.2, noseTilt=24, tailLen=0.2, tailUp=-20,
            cabL=1.3, cabH=0.6, cabZ=-0.05, spoiler="none", head="round", trail="#FFE45C",
            extras=["bubbleNose", "antenna"]),
    7: dict(name="Bramble", L=3.9, W=1.95, H=0.65, wr=0.5, ww=0.42, noseLen=0.08, noseTilt=2, tailLen=0.05,
            cabL=1.9, cabH=0.6, cabZ=-0.3, cabRake=0, spoiler="none", head="pair",
            extras=["bullbar", "roofbar", "spare"]),
    8: dict(name="Halo Sedan", L=4.4, W=1.85, H=0.5, noseLen=0.18, noseTilt=8, tailLen=0.16, tailUp=2,
            cabL=2.1, cabH=0.52, cabZ=-0.1, spoiler="lip", head="bar", extras=["halo"]),
    9: dict(name="Quill", L=4.5, W=1.6, H=0.35, wr=0.34, noseLen=0.38, noseTilt=6,
            cabL=1.1, cabH=0.4, cabZ=-0.6, cabW=0.6, cabRake=-14, spoiler="wing", spW=0.7,
            extras=["lance", "fins"]),
    10: dict(name="Tango Coupe", L=4.1, W=1.85, H=0.45, noseLen=0.22, noseTilt=10, tailLen=0.14, tailUp=10,
             cabL=1.5, cabH=0.48, cabZ=-0.3, cabRake=-10, spoiler="lip", head="pair", extras=["sidepipes"]),
    11: dict(name="Rocket Lark", L=4.3, W=1.75, H=0.45, noseLen=0.28, noseTilt=14, tailLen=0.1,
             cabL=1.3, cabH=0.45, cabZ=0.0, spoiler="none", head="round", fire="#9CF7FF",
             extras=["jet", "fins"]),
    12: dict(name="Mistral", L=4.4, W=1.9, H=0.38, noseLen=0.3, noseTilt=7, tailLen=0.18, tailUp=6,
             cabL=1.6, cabH=0.4, cabZ=-0.2, cabRake=-14, spoiler="lip", head="bar", extras=["wings"]),
    13: dict(name="Copperhead", L=4.4, W=1.95, H=0.58, wr=0.42, ww=0.38, noseLen=0.12, noseTilt=3, tailLen=0.1,
             cabL=1.5, cabH=0.45, cabZ=-0.45, cabRake=-4, spoiler="wing", head="pair",
             extras=["scoop", "sidepipes"]),
    14: dict(name="Solar Vane", L=4.2, W=1.85, H=0.42, noseLen=0.26, noseTilt=10,
             cabL=1.3, cabH=0.42, cabZ=-0.1, spoiler="none", head="bar", trail="#FFD43B",
             extras=["solarFin"]),
    15: dict(name="Night Heron", L=4.6, W=1.9, H=0.42, noseLen=0.3, noseTilt=8, tailLen=0.16, tailUp=12,
             cabL=1.5, cabH=0.42, cabZ=-0.3, cabRake=-12, spoiler="tall", spW=1.0, head="bar",
             trail="#B18CFF", extras=["fins", "wings"]),
    16: dict(name="Ionic", L=3.8, W=1.8, H=0.5, noseLen=0.2, noseTilt=18, tailLen=0.18, tailUp=-10,
             cabL=2.2, cabH=0.5, cabZ=0.0, cabRake=0, spoiler="none", head="bar", trail="#7CFFB2",
             extras=["halo", "fenders"]),
    17: dict(name="Velvet Fang", L=4.5, W=2.0, H=0.36, wr=0.4, noseLen=0.3, noseTilt=10, tailUp=10,
             cabL=1.3, cabH=0.38, cabZ=-0.1, cabRake=-16, spoiler="wing", spW=1.0, head="bar",
             trail="#FF4FA3", extras=["scoop", "sidepods", "fangs"]),
    18: dict(name="Ember Kite", L=4.3, W=1.8, H=0.36, noseLen=0.34, noseTilt=8,
             cabL=1.2, cabH=0.4, cabZ=-0.35, cabW=0.6, cabRake=-14, spoiler="none", head="round",
             trail="#FF8A3D", fire="#FF6A2B", extras=["wings", "fins"]),
    19: dict(name="Glacier GT", L=4.6, W=1.95, H=0.44, wr=0.41, noseLen=0.26, noseTilt=9, tailLen=0.14, tailUp=6,
             cabL=1.5, cabH=0.44, cabZ=-0.2, cabRake=-12, spoiler="tall", head="bar", trail="#BDF3FF",
             extras=["scoop", "fenders", "sidepods"]),
    20: dict(name="Aurora Crown", L=4.6, W=1.95, H=0.52, noseLen=0.2, noseTilt=6, tailLen=0.18, tailUp=2,
             cabL=2.0, cabH=0.5, cabZ=-0.15, cabRake=-4, spoiler="lip", head="bar", trail="#E07CFF",
             extras=["crown", "halo"]),
    21: dict(name="Starlance", L=4.6, W=1.75, H=0.36, noseLen=0.36, noseTilt=5, tailUp=8,
             cabL=1.1, cabH=0.42, cabZ=-0.55, cabW=0.55, cabRake=-18, spoiler="wing", spW=1.05,
             trail="#9FD4FF", extras=["lance", "wings", "fins"]),
    22: dict(name="Thunderquill", L=4.5, W=2.0, H=0.48, wr=0.43, ww=0.4, noseLen=0.22, noseTilt=6,
             cabL=1.4, cabH=0.44, cabZ=-0.35, cabRake=-8, spoiler="tall", spW=1.05, head="pair",
             trail="#FFF06A", extras=["scoop", "sidepipes", "bolt"]),
    23: dict(name="Mirage Nine", L=4.4, W=1.9, H=0.4, noseLen=0.3, noseTilt=12, tailLen=0.16, tailUp=14,
             cabL=1.2, cabH=0.36, cabZ=-0.15, cabRake=-18, spoiler="none", head="bar", trail="#C08BFF",
             extras=["canopy", "fenders"]),
    24: dict(name="Prism Phantom", L=4.6, W=2.0, H=0.38, wr=0.42, noseLen=0.32, noseTilt=9, tailUp=10,
             cabL=1.3, cabH=0.38, cabZ=-0.2, cabRake=-16, spoiler="tall", spW=1.1, head="bar",
             trail="#7DF9FF", extras=["prism", "sidepods", "fins"]),
    25: dict(name="Pip", L=3.0, W=1.6, H=0.55, wr=0.33, noseLen=0.1, noseTilt=20, tailLen=0.06,
             cabL=1.4, cabH=0.55, cabZ=-0.15, cabRake=2, spoiler="none", head="round", extras=["antenna"]),
    26: dict(name="Dune Buggy", L=3.6, W=1.9, H=0.32, wr=0.48, ww=0.44, noseLen=0.24, noseTilt=14,
             cabL=1.1, cabH=0.5, cabZ=-0.3, cabW=0.5, roof=False, spoiler="none", head="round",
             trail="#FFC46B", extras=["cage", "bullbar", "spare"]),
    27: dict(name="Parallax", L=4.2, W=1.85, H=0.42, noseLen=0.26, noseTilt=11, tailLen=0.12, tailUp=8,
             cabL=1.5, cabH=0.44, cabZ=-0.25, cabRake=-10, spoiler="wing", head="bar",
             extras=["stripes", "fenders"]),
    28: dict(name="Lumen", L=3.9, W=1.8, H=0.48, noseLen=0.2, noseTilt=16, tailLen=0.2, tailUp=-8,
             cabL=1.8, cabH=0.5, cabZ=-0.05, cabRake=0, spoiler="lip", head="bar", trail="#FFF7B0",
             extras=["halo", "underglow"]),
    29: dict(name="Nebula Ray", L=4.4, W=2.1, H=0.3, wr=0.36, noseLen=0.34, noseTilt=7,
             cabL=1.2, cabH=0.42, cabZ=-0.2, cabW=0.5, cabRake=-14, spoiler="none", head="round",
             trail="#8C7BFF", extras=["wings", "canopy", "tailSpike"]),
    30: dict(name="Vortex Zero", L=4.6, W=2.05, H=0.38, wr=0.43, ww=0.4, noseLen=0.3, noseTilt=10, tailUp=12,
             cabL=1.3, cabH=0.36, cabZ=-0.15, cabRake=-18, spoiler="tall", spW=1.1, head="bar",
             trail="#FF5A5A", fire="#FF3B3B", extras=["vortexRing", "sidepods", "scoop", "fins"]),
}


def hexrgb(h):
    return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5))


def paints():
    rows = json.load(open(os.path.join(ASSETS, "datas", "paint.json")))
    first = {}
    for r in rows:
        if r["unlocktype"].split("&")[0] == "1" and r["carId"] not in first:
            first[r["carId"]] = "#%02X%02X%02X" % (int(r["r"]), int(r["g"]), int(r["b"]))
    return first


def trail(name, pos, color, time, w0, w1, a0):
    return {"name": name, "pos": r3(pos), "components": [{
        "type": "Trail", "time": time, "minVertexDistance": 0.5, "startWidth": w0, "endWidth": w1,
        "startColor": alpha(color, a0), "endColor": alpha(color, 0)}]}


def particles(name, pos, seed, **f):
    c = {"type": "ParticleSystem"}
    c.update(f)
    c["seed"] = seed
    return {"name": name, "pos": r3(pos), "rot": [0, 180, 0], "components": [c]}


def textured(node, texture):
    node["components"][0]["texture"] = texture
    return node


def sticker(p, top, zc, mainL):
    """The sticker surface: a thin sheet on the roof (the face a chasing camera and the stand's
    camera both see most of), or on the body's top for a car without one; its picture runs
    along the car."""
    if cabin.style(p) == "closed":
        f = cabin.frame(p, top)
        n = mesh("tiehua", "cube", (0, f["roofTop"] + 0.006, f["zRoof"]), (p["W"] * p["cabW"] * 0.9, 0.012, f["roofL"] * 0.9),
                 "#FFFFFF", emission=0.1)
    else:
        n = mesh("tiehua", "cube", (0, top + 0.01, zc), (p["W"] * 0.86, 0.012, mainL * 0.96), "#FFFFFF", emission=0.1)
    n["components"][0]["texture"] = "Textures/sticker/tiehua1"
    return n


def plate_text(name, pos, yaw):
    """A licence-plate text: a quad facing -z, so the rear one reads from behind and the front one turned round."""
    n = {"name": name, "pos": r3(pos)}
    if yaw:
        n["rot"] = [0, yaw, 0]
    n["components"] = [{"type": "TextMesh", "text": "", "fontSize": 48, "height": 0.12, "maxWidth": 0.56,
                        "color": "#15181E", "bold": True}]
    return n


def extra_parts(p, clr, top, zc, seed):
    """Painted and unpainted additions that give a car its own outline."""
    L, W, H = p["L"], p["W"], p["H"]
    painted, trim = [], []
    acc, paint = p["accent"], p["paint"]
    f = cabin.frame(p, top)
    for e in p["extras"]:
        if e == "bubbleNose":
            painted.append(mesh("noseDome", "sphere", (0, clr + H * 0.55, L * 0.36), (W * 0.9, H * 1.1, L * 0.28), paint))
        elif e == "roofbar":
            trim.append(mesh("roofbar", "cube", (0, f["roofTop"] + 0.04, f["zRoof"] + f["roofL"] * 0.3),
                             (W * 0.7, 0.08, 0.12), acc,
                             children=[mesh("roofLamp", "cube", (0, 0, 0.6), (0.9, 0.6, 0.4), "#FFF3C4", emission=1.0)]))
        elif e == "cage":
            h = p["cabH"] + 0.45
            for i, x in enumerate((-1, 1)):
                trim.append(mesh("cageBar%d" % (i + 1), "cube", (x * W * 0.3, top + h / 2, p["cabZ"]), (0.08, h, 0.08), acc))
            trim.append(mesh("cageTop", "cube", (0, top + h, p["cabZ"]), (W * 0.62, 0.08, 0.08), acc))
            trim.append(mesh("cageBack", "cube", (0, top + h * 0.75, p["cabZ"] - 0.35), (W * 0.62, 0.07, 0.7), acc,
                             rot=(-35, 0, 0)))
        elif e == "sidepods":
            for i, x in enumerate((-1, 1)):
                painted.append(mesh("sidepod%d" % (i + 1), "cube", (x * W * 0.5, clr + H * 0.4, zc - L * 0.05),
                                    (0.28, H * 0.7, L * 0.38), paint))
        elif e == "hatchback":
            # A roof spoiler over the upright hatch glass.
            painted.append(mesh("hatch", "cube", (0, f["roofTop"] - 0.01, f["zr"] - 0.1), (W * p["cabW"] + 0.04, 0.05, 0.3),
                                paint, rot=(-8, 0, 0)))
        elif e == "scoop":
            painted.append(mesh("scoop", "cube", (0, top + 0.1, L * 0.18), (W * 0.3, 0.2, L * 0.18), paint,
                                children=[mesh("scoopMouth", "cube", (0, 0, 0.5), (0.8, 0.6, 0.05), "#0C0E12")]))
        elif e == "antenna":
            trim.append(mesh("antenna", "cylinder", (W * 0.3, f["roofTop"] + 0.33, f["zRoof"] - f["roofL"] * 0.3),
                             (0.03, 0.35, 0.03), acc,
                             children=[mesh("antennaTip", "sphere", (0, 1.1, 0), (4, 0.35, 4), "#FF5A5A", emission=1.0)]))
        elif e == "bullbar":
            trim.append(mesh("bullbar", "cube", (0, clr + H * 0.5, L / 2 + 0.12), (W * 0.85, H * 0.9, 0.08), acc,
                             children=[mesh("bullbarTop", "cube", (0, 0.5, -0.6), (1.0, 0.12, 1.6), acc)]))
        elif e == "spare":
            trim.append(mesh("spare", "cylinder", (0, clr + H * 0.6, -L / 2 - 0.14), (p["wr"] * 1.7, 0.1, p["wr"] * 1.7),
                             "#1A1A1E", rot=(90, 0, 0)))
        elif e == "halo":
            trim.append(mesh("haloStrip", "cube", (0, clr + H * 0.62, L / 2 + 0.015), (W * 0.92, 0.05, 0.03),
                             p["trail"], emission=1.0))
        elif e == "lance":
            painted.append(mesh("lance", "cube", (0, clr + H * 0.35, L / 2 + 0.35), (0.16, 0.1, 0.9), paint,
                                rot=(0, 45, 0)))
        elif e == "fins":
            for i, x in enumerate((-1, 1)):
                painted.append(mesh("fin%d" % (i + 1), "cube", (x * W * 0.38, top + 0.25, -L * 0.4), (0.06, 0.5, 0.7),
                                    paint, rot=(-28, 0, x * 6)))
        elif e == "sidepipes":
            for i, x in enumerate((-1, 1)):
                trim.append(mesh("sidepipe%d" % (i + 1), "cylinder", (x * (W / 2 + 0.06), clr + 0.05, -L * 0.05),
                                 (0.1, L * 0.22, 0.1), "#9AA3AD", rot=(90, 0, 0)))
        elif e == "jet":
            trim.append(mesh("jet", "cylinder", (0, top + 0.12, -L * 0.38), (0.5, 0.45, 0.5), acc, rot=(90, 0, 0),
                             children=[mesh("jetGlow", "cylinder", (0, -1.02, 0), (0.7, 0.05, 0.7), p["fire"], emission=1.0)]))
        elif e == "wings":
            for i, x in enumerate((-1, 1)):
                painted.append(mesh("wing%d" % (i + 1), "cube", (x * (W / 2 + 0.25), clr + H * 0.55, -L * 0.15),
                                    (0.55, 0.05, L * 0.34), paint, rot=(0, x * -12, x * -6)))
        elif e == "solarFin":
            trim.append(mesh("solarFin", "cube", (0, top + 0.35, -L * 0.3), (0.05, 0.7, 1.1), "#1F3B73",
                             emission=0.2, children=[mesh("solarCells", "cube", (0, 0.1, 0), (1.2, 0.6, 0.85), "#3F6FD8",
                                                          emission=0.35)]))
        elif e == "fenders":
            for i, (x, z) in enumerate(((-1, 1), (1, 1), (-1, -1), (1, -1))):
                painted.append(mesh("fender%d" % (i + 1), "sphere",
                                    (x * (W / 2 - 0.1), p["wr"] + 0.05, z * L * p["wheelbase"] / 2),
                                    (0.45, p["wr"] * 1.6, p["wr"] * 2.6), paint))
        elif e == "fangs":
            for i, x in enumerate((-1, 1)):
                painted.append(mesh("fang%d" % (i + 1), "cube", (x * W * 0.42, clr + 0.08, L / 2 - 0.05),
                                    (0.14, 0.1, 0.5), paint, rot=(0, x * 20, 0)))
        elif e == "crown":
            for i, x in enumerate((-0.5, 0, 0.5)):
                trim.append(mesh("crown%d" % (i + 1), "cube", (x * W * 0.5, f["roofTop"] + 0.1, f["zRoof"]),
                                 (0.12, 0.24, 0.12), "#FFD86B", rot=(0, 45, 0), emission=0.4))
        elif e == "bolt":
            trim.append(mesh("bolt", "cube", (0, top + 0.012, L * 0.1), (0.12, 0.02, L * 0.5), "#FFE14D",
                             rot=(0, 18, 0), emission=0.6))
        elif e == "canopy":
            pass  # the cabin is the bubble
        elif e == "stripes":
            for i, x in enumerate((-1, 1)):
                trim.append(mesh("sideStripe%d" % (i + 1), "cube", (x * (W / 2 + 0.005), clr + H * 0.55, zc),
                                 (0.01, 0.08, L * 0.7), p["trail"], emission=0.7))
        elif e == "underglow":
            trim.append(mesh("underglow", "plane", (0, 0.03, 0), (W * 0.095, 1, L * 0.095), alpha(p["trail"], 0.45),
                             emission=1.0))
        elif e == "tailSpike":
            painted.append(mesh("tailSpike", "cube", (0, clr + H * 0.5, -L / 2 - 0.4), (0.12, 0.08, 0.9), paint,
                                rot=(-6, 0, 0)))
        elif e == "prism":
            trim.append(mesh("prism", "cube", (0, f["roofTop"] + 0.03, f["zRoof"]), (0.5, 0.5, 0.5), "#B9FBFF",
                             rot=(45, 45, 0), emission=0.5))
        elif e == "vortexRing":
            trim.append(mesh("vortexRing", "cylinder", (0, top + 0.3, -L * 0.42), (0.9, 0.04, 0.9), p["trail"],
                             rot=(90, 0, 0), emission=0.8,
                             children=[mesh("vortexCore", "cylinder", (0, 0, 0), (0.55, 1.5, 0.55), "#0C0E12")]))
        else:
            raise SystemExit("unknown extra " + e)
    return painted, trim


MUSIC_BARS = 8        # per side
MUSIC_BAR_H = 0.55    # a bar's height at full scale
MUSIC_BAR_X = 1.25    # beside the widest car's flank
MUSIC_BAR_SPAN = 2.8  # along the shortest car
MUSIC_BAR_COLOR = "#BFF4FF"


def music_bars():
    """The visualiser's bars: a row on the ground along each flank, bar 2k on the left and 2k+1
    on the right at the k-th place from the tail. Each bar is a node the visualiser scales
    upright (0..1) with a glowing block standing on it, so a bar grows from the ground. One
    layout for every car, so a car's template need not repeat it."""
    step = MUSIC_BAR_SPAN / MUSIC_BARS
    bars = []
    for i in range(2 * MUSIC_BARS):
        side = -1 if i % 2 == 0 else 1
        z = -MUSIC_BAR_SPAN / 2 + step * (i // 2 + 0.5)
        block = mesh("block", "cube", (0, MUSIC_BAR_H / 2, 0), (0.1, MUSIC_BAR_H, step * 0.6), MUSIC_BAR_COLOR,
                     emission=1.0)
        bars.append({"name": "bar%d" % i, "pos": r3((side * MUSIC_BAR_X, 0.02, z)), "scale": [1, 0.05, 1],
                     "children": [block]})
    return group("carMusic", bars)


def music_light(p):
    """The glow under the car whose alpha follows the music's loudness."""
    return textured(mesh("carShadow", "plane", (0, 0.03, 0), (p["W"] * 0.16, 1, p["L"] * 0.15), alpha(p["trail"], 0.3),
                         emission=1.0), "Textures/car/reflect")


def car_tree(p, seed, showroom=False):
    L, W, H, wr, ww = p["L"], p["W"], p["H"], p["wr"], p["ww"]
    clr = wr * 0.55           # underside of the chassis
    top = clr + H              # top of the chassis
    mainL = L * (1 - p["noseLen"] - p["tailLen"])
    zMainFront = L / 2 - p["noseLen"] * L
    zc = zMainFront - mainL / 2
    paint, acc = p["paint"], p["accent"]

    body = [mesh("chassis", "cube", (0, clr + H / 2, zc), (W, H, mainL), paint)]
    if p["noseLen"] > 0:
        nl = p["noseLen"] * L
        nh = H * p["noseH"]
        body.append(mesh("nose", "cube", (0, clr + nh / 2, zMainFront + nl / 2 - 0.02), (W * 0.96, nh, nl), paint,
                         rot=(p["noseTilt"], 0, 0)))
    if p["tailLen"] > 0:
        tl = p["tailLen"] * L
        body.append(mesh("tail", "cube", (0, clr + H * 0.45, zMainFront - mainL - tl / 2 + 0.02),
                         (W * 0.96, H * 0.9, tl), paint, rot=(p["tailUp"], 0, 0)))
    kind = cabin.style(p)
    if kind == "closed":
        frameParts, glassParts = cabin.closed(p, top, paint)
    elif kind == "bubble":
        frameParts, glassParts = cabin.bubble(p, top, paint)
    else:
        frameParts, glassParts = [], cabin.open_cockpit(p, top)
    body += frameParts
    painted, trimExtra = extra_parts(p, clr, top, zc, seed)
    body += painted

    # Low graphics: the chassis and the roof over the glass; the pillars go with the body.
    bodyLow = [mesh("chassis", "cube", (0, clr + H / 2, 0), (W, H, L * 0.96), paint)]
    bodyLow += [copy.deepcopy(n) for n in frameParts if n["name"] in ("roof", "canopyRim")]

    rearZ = -L / 2
    sp = p["spoiler"]
    if sp == "none":
        spoiler = [mesh("wing", "cube", (0, top + 0.02, rearZ + 0.12), (W * 0.8, 0.04, 0.18), acc)]
    elif sp == "lip":
        spoiler = [mesh("wing", "cube", (0, top + 0.05, rearZ + 0.18), (W * p["spW"], 0.06, 0.3), acc, rot=(-10, 0, 0))]
    else:
        h = p["spH"] if sp == "wing" else p["spH"] + 0.3
        spoiler = [mesh("strutL", "cube", (-W * 0.3, top + h / 2, rearZ + 0.25), (0.06, h, 0.14), acc),
                   mesh("strutR", "cube", (W * 0.3, top + h / 2, rearZ + 0.25), (0.06, h, 0.14), acc),
                   mesh("wing", "cube", (0, top + h, rearZ + 0.2), (W * p["spW"], 0.06, 0.48), acc, rot=(-8, 0, 0))]
        if sp == "tall":
            for i, x in enumerate((-1, 1)):
                spoiler.append(mesh("endplate%d" % (i + 1), "cube", (x * W * p["spW"] / 2, top + h, rearZ + 0.2),
                                    (0.04, 0.3, 0.55), acc))

    ly = clr + H * 0.62
    head, tailc, emis = "#FFF6D8", "#FF2A3A", 1.0
    if p["head"] == "bar":
        lights = [mesh("headL", "cube", (-W * 0.22, ly, L / 2 + 0.01), (W * 0.44, 0.08, 0.04), head, emission=emis),
                  mesh("headR", "cube", (W * 0.22, ly, L / 2 + 0.01), (W * 0.44, 0.08, 0.04), head, emission=emis)]
    elif p["head"] == "round":
        lights = [mesh("headL", "sphere", (-W * 0.32, ly, L / 2 - 0.02), (0.26, 0.26, 0.12), head, emission=emis),
                  mesh("headR", "sphere", (W * 0.32, ly, L / 2 - 0.02), (0.26, 0.26, 0.12), head, emission=emis)]
    else:
        lights = [mesh("headL", "cube", (-W * 0.32, ly, L / 2 + 0.01), (0.36, 0.12, 0.04), head, emission=emis),
                  mesh("headR", "cube", (W * 0.32, ly, L / 2 + 0.01), (0.36, 0.12, 0.04), head, emission=emis)]
    ty = clr + H * 0.7
    if p["tail"] == "bar":
        lights += [mesh("tailL", "cube", (-W * 0.22, ty, -L / 2 - 0.01), (W * 0.44, 0.07, 0.04), tailc, emission=emis),
                   mesh("tailR", "cube", (W * 0.22, ty, -L / 2 - 0.01), (W * 0.44, 0.07, 0.04), tailc, emission=emis)]
    else:
        lights += [mesh("tailL", "cube", (-W * 0.34, ty, -L / 2 - 0.01), (0.34, 0.1, 0.04), tailc, emission=emis),
                   mesh("tailR", "cube", (W * 0.34, ty, -L / 2 - 0.01), (0.34, 0.1, 0.04), tailc, emission=emis)]

    damage = [mesh("carDamage1", "cube", (-W / 2 - 0.02, clr + 0.1, zc), (0.08, 0.2, mainL * 0.7), paint),
              mesh("carDamage2", "cube", (W / 2 + 0.02, clr + 0.1, zc), (0.08, 0.2, mainL * 0.7), paint)]

    wb = L * p["wheelbase"] / 2
    wx = W / 2 - ww * 0.3
    wheels = []
    for name, x, z in (("wheel_FL", -wx, wb), ("wheel_FR", wx, wb), ("wheel_RL", -wx, -wb), ("wheel_RR", wx, -wb)):
        # The wheel's own mesh wears the wheel picture on its faces; the tread, a hair wider and
        # a hair narrower, hides the picture wrapped round its edge.
        w = mesh(name, "cylinder", (x, wr, z), (2 * wr, ww / 2, 2 * wr), "#FFFFFF", rot=(0, 0, 90), children=[
            mesh("tread", "cylinder", (0, 0, 0), (1.02, 0.96, 1.02), "#17181C")])
        w["components"][0]["texture"] = "Textures/Wheel/Wheel_1"
        wheels.append(w)

    py = clr + H * 0.42
    plates = [
        mesh("plate_hou", "cube", (0, py, -L / 2 - 0.02), (0.62, 0.18, 0.03), "#F2F4F7"),
        plate_text("chepaihao_hou", (0, py, -L / 2 - 0.04), 0),
        mesh("plate_qian", "cube", (0, py, L / 2 + 0.02), (0.62, 0.18, 0.03), "#F2F4F7"),
        plate_text("chepaihao_qian", (0, py, L / 2 + 0.04), 180),
    ]

    trim = [mesh("bumperF", "cube", (0, clr + 0.06, L / 2 - 0.02), (W * 0.9, 0.12, 0.1), acc),
            mesh("bumperR", "cube", (0, clr + 0.06, -L / 2 + 0.02), (W * 0.9, 0.12, 0.1), acc),
            # Beside the rear plate, not in front of it.
            mesh("exhaustL", "cylinder", (-W * 0.3, clr + 0.12, -L / 2 - 0.02), (0.12, 0.08, 0.12), "#9AA3AD", rot=(90, 0, 0)),
            mesh("exhaustR", "cylinder", (W * 0.3, clr + 0.12, -L / 2 - 0.02), (0.12, 0.08, 0.12), "#9AA3AD", rot=(90, 0, 0))]
    trim += trimExtra

    tx, tyy = W * 0.38, clr + 0.15
    tc = p["trail"]

    def side(x):
        return [trail("line1", (0, 0, 0), tc, 0.16, 0.12, 0.0, 0.9),
                trail("line2", (0, 0, 0), tc, 0.1, 0.3, 0.05, 0.3),
                mesh("glow", "sphere", (0, 0, 0), (0.16, 0.16, 0.16), tc, emission=1.0)]
    tuowei = [group("tuoweiL", side(-1), pos=(-tx, tyy, -L / 2)), group("tuoweiR", side(1), pos=(tx, tyy, -L / 2))]

    fc = p["fire"]
    fire = dict(loop=True, duration=1, rate=45, lifetime=0.18, startSpeed=5, coneAngle=10, gravity=0,
                startSize=0.35, endSize=0.0, startColor=alpha(fc, 1), endColor="#FF3A0000", maxParticles=24,
                worldSpace=False)
    side_fire = dict(fire, rate=30, lifetime=0.25, startSize=0.28, coneAngle=18)
    fever = [
        particles("EF_huichen3", (0, 0.1, -L / 2 - 0.2), seed * 10 + 1, loop=True, duration=1, rate=40, lifetime=0.5,
                  startSpeed=6, coneAngle=35, gravity=-1.5, startSize=0.5, endSize=1.4, startColor="#F4F1FF80",
                  endColor="#F4F1FF00", maxParticles=40),
        trail("tuoweiL", (-tx, tyy, -L / 2), "#FF5AD2", 0.22, 0.4, 0.0, 0.8),
        trail("tuoweiR", (tx, tyy, -L / 2), "#FF5AD2", 0.22, 0.4, 0.0, 0.8),
        particles("Car_fire", (-W * 0.3, clr + 0.12, -L / 2 - 0.06), seed * 10 + 2, **fire),
        particles("Car_fire2", (W * 0.3, clr + 0.12, -L / 2 - 0.06), seed * 10 + 3, **fire),
        particles("Car_fire3", (-W / 2, clr, -wb), seed * 10 + 4, **side_fire),
        particles("Car_fire4", (W / 2, clr, -wb), seed * 10 + 5, **side_fire),
    ]
    shache = [
        particles("smokeL", (-wx, 0.1, -wb), seed * 10 + 6, loop=True, duration=1, rate=35, lifetime=0.6, startSpeed=2,
                  coneAngle=60, gravity=-0.8, startSize=0.3, endSize=1.2, startColor="#D9DDE3B0",
                  endColor="#D9DDE300", maxParticles=30),
        particles("smokeR", (wx, 0.1, -wb), seed * 10 + 7, loop=True, duration=1, rate=35, lifetime=0.6, startSpeed=2,
                  coneAngle=60, gravity=-0.8, startSize=0.3, endSize=1.2, startColor="#D9DDE3B0",
                  endColor="#D9DDE300", maxParticles=30),
        mesh("brakeGlow", "cube", (0, ty, -L / 2 - 0.04), (W * 0.8, 0.08, 0.03), "#FF1020", emission=1.0),
    ]

    reflect = mesh("carReflect", "cube", (0, top + 0.012, zc + mainL * 0.2), (W * 0.55, 0.02, mainL * 0.35),
                   "#FFFFFF38", emission=0.9)
    shaped = [group("body", body), group("body_Low", bodyLow, active=False), group("cabin", glassParts),
              group("spoiler", spoiler), group("lights", lights), group("trim", trim), group("carDamage", damage),
              reflect]
    dressed = [sticker(p, top, zc, mainL), group("wheel", wheels), group("Car_license_B", plates)]
    groundShade = (0, 0.01, 0), (W * 0.16, 1, L * 0.13), "#000000CC"
    if showroom:
        # On the stand the lower panels take the paint (the stage floor gives the ground shade).
        skirts = [mesh("skirtL", "cube", (-W / 2 - 0.01, clr + 0.09, zc), (0.06, 0.16, mainL * 0.86), paint),
                  mesh("skirtR", "cube", (W / 2 + 0.01, clr + 0.09, zc), (0.06, 0.16, mainL * 0.86), paint),
                  mesh("splitter", "cube", (0, clr + 0.03, L / 2 - 0.12), (W * 0.86, 0.05, 0.3), paint)]
        bc = shaped + [group("Shadow", skirts), textured(mesh("groundShadow", "plane", *groundShade), "Textures/car/reflect")]
        bc += dressed
        return {"name": "Car", "children": [{"name": "carParent", "children": [{"name": "BC_Car", "children": bc}]}]}

    bc = shaped + [
        # Soft pictures, so the paint the dressing puts on the reflection (opaque) still fades out;
        # one white picture for both, so they go to the GPU together.
        textured(mesh("carShadowReflect", "plane", (0, 0.02, 0), (W * 0.13, 1, L * 0.12), alpha(paint, 0.6)),
                 "Textures/car/reflect"),
        textured(mesh("Shadow", "plane", *groundShade), "Textures/car/reflect"),
        music_light(p),
        music_bars(),
    ] + dressed + [
        group("tuowei", tuowei),
        group("Fever", fever, active=False),
        group("EF_shache", shache, active=False),
    ]
    return {
        "name": "Car",
        "children": [{
            "name": "carParent",
            "components": [
                {"type": "BoxCollider", "isTrigger": True, "body": True, "center": [0, 0.75, 0], "size": [1.9, 1.5, 3.9]},
                {"type": "TriggerEvent"},
            ],
            "children": [{
                "name": "BC_Car",
                "components": [
                    {"type": "Animator", "clips": ["Animations/Car/" + s for s in (
                        "yuandixuanzhuan", "Car_hit", "Car_die", "Car_rebirth", "Car_fangun_left",
                        "Car_fangun_right", "Car_zhidaofangun", "Car_end")]},
                    {"type": "TriggerEventRelay"},
                ],
                "children": bc,
            }],
        }],
    }


# The ghost car: one see-through tint over the whole shape, lit a little from within
# so it reads against a dark road; the lamps a touch stronger, so its heading shows, and
# the glass deeper and darker, so its cabin does.
GHOST = "#9FEAFF"
GHOST_GLASS = "#2C7DA8"
GHOST_ALPHA, GHOST_LAMP_ALPHA, GHOST_GLASS_ALPHA = 0.38, 0.7, 0.6
GHOST_PARTS = ("body", "cabin", "spoiler", "lights", "trim", "wheel")
GHOST_STATES = ("yuandixuanzhuan", "Car_fangun_left", "Car_fangun_right", "Car_zhidaofangun")


def ghostly(node, lamp=False):
    """The node and everything under it in the ghost's tint, without pictures or plate texts."""
    lamp = lamp or node["name"] == "lights"
    comps = []
    for c in node.get("components", []):
        if c["type"] == "MeshRenderer" and "material" in c:
            comps.append({"type": "MeshRenderer", "mesh": c["mesh"], "color": alpha(GHOST_GLASS, GHOST_GLASS_ALPHA),
                          "emission": 0.35})
        elif c["type"] == "MeshRenderer":
            comps.append({"type": "MeshRenderer", "mesh": c["mesh"],
                          "color": alpha(GHOST, GHOST_LAMP_ALPHA if lamp else GHOST_ALPHA),
                          "emission": 1.0 if lamp else 0.55})
    out = {k: v for k, v in node.items() if k not in ("components", "children")}
    if comps:
        out["components"] = comps
    if node.get("children"):
        out["children"] = [ghostly(c, lamp) for c in node["children"]]
    return out


def ghost_tree():
    """The ghost template from the base run car: its shape only, with a contact volume and
    the rolls and spin the ghost replays, and no dressing, trails, effects or shadows."""
    run = car_tree(dict(DEFAULT), 0)
    body = run["children"][0]["children"][0]
    parts = [ghostly(c) for c in body["children"] if c["name"] in GHOST_PARTS]
    volume = dict(run["children"][0]["components"][0])
    return {
        "name": "Car",
        "children": [{
            "name": "carParent",
            "components": [volume, {"type": "GhostTriggerEvent"}],
            "children": [{
                "name": "BC_Car",
                "components": [
                    {"type": "Animator", "clips": ["Animations/Car/" + s for s in GHOST_STATES]},
                    {"type": "GhostTriggerEventRelay"},
                ],
                "children": parts,
            }],
        }],
    }


def diff(base, node):
    """The keys of `node` that a copy of `base` would get wrong; children by name, components by type."""
    out = {}
    for k, v in node.items():
        if k == "children":
            bmap = {c["name"]: c for c in base.get("children", [])}
            kids = []
            for c in v:
                b = bmap.get(c["name"])
                if b is None:
                    kids.append(c)
                else:
                    d = diff(b, c)
                    if d:
                        d = dict({"name": c["name"]}, **d)
                        kids.append(d)
            # A base child that this car lacks is switched off.
            names = {c["name"] for c in v}
            for b in base.get("children", []):
                if b["name"] not in names:
                    kids.append({"name": b["name"], "active": False})
            if kids:
                out["children"] = kids
        elif k == "components":
            bmap = {c["type"]: c for c in base.get("components", [])}
            comps = []
            for c in v:
                b = bmap.get(c["type"], {})
                d = {f: x for f, x in c.items() if b.get(f) != x}
                if d:
                    comps.append(dict({"type": c["type"]}, **d))
            if comps:
                out["components"] = comps
        elif k == "name":
            continue
        elif base.get(k) != v:
            out[k] = v
    return out


def write(path, node):
    """Templates one node a line block, with short values kept on one line."""
    def fmt(v, ind):
        flat = json.dumps(v, ensure_ascii=False)
        if len(flat) + ind <= 110 or not isinstance(v, (dict, list)):
            return flat
        pad = " " * (ind + 2)
        if isinstance(v, list):
            return "[\n" + ",\n".join(pad + fmt(x, ind + 2) for x in v) + "\n" + " " * ind + "]"
        items = [pad + json.dumps(k) + ": " + fmt(x, ind + 2) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * ind + "}"
    with open(path, "w") as f:
        f.write(fmt(node, 0) + "\n")


def write_family(folder, base_name, showroom, cars, first):
    """A base template and one short variant per catalogue car under Prefabs/<folder>/."""
    outdir = os.path.join(OUT, "Prefabs", folder)
    os.makedirs(outdir, exist_ok=True)
    base = car_tree(dict(DEFAULT), 0, showroom)
    base["name"] = base_name
    write(os.path.join(outdir, base_name + ".json"), base)
    for row in cars:
        cid = row["id"]
        p = dict(DEFAULT)
        p.update(CARS[cid])
        p["paint"] = first.get(cid, p["paint"])
        d = diff(base, car_tree(p, cid, showroom))
        variant = {"base": "Prefabs/%s/%s" % (folder, base_name), "name": "Car%d" % cid}
        variant.update(d)
        write(os.path.join(outdir, "Car%d.json" % cid), variant)


def main():
    global ASSETS, OUT
    ASSETS = sys.argv[1]
    OUT = sys.argv[2] if len(sys.argv) > 2 else ASSETS  # elsewhere, to compare with what is committed
    first = paints()
    cars = json.load(open(os.path.join(ASSETS, "datas", "car.json")))
    write_family("Car", "CarBase", False, cars, first)
    # The showroom model: the same shapes without the run's colliders, animations and effects.
    write_family("MainCar", "MainCarBase", True, cars, first)
    os.makedirs(os.path.join(OUT, "Prefabs", "CarGhost"), exist_ok=True)
    write(os.path.join(OUT, "Prefabs", "CarGhost", "Car.json"), ghost_tree())
    print("wrote", len(cars), "cars, their showroom models and the ghost car")


if __name__ == "__main__":
    main()
