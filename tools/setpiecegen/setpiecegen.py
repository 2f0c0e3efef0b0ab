#!/usr/bin/env python3
"""Writes the run's set pieces: the airplane of the laser section and its two
laser models (templates and animation clips), the tube's animation states, the
tunnel camera's leaving state and the space tunnel's two pictures.

    python3 tools/setpiecegen/setpiecegen.py assets [OUT]

Standard library only. Everything is placed in the car's frame: the road runs
along +z, the car stands at the origin, x is to its right.
"""
import json
import math
import os
import struct
import sys
import zlib

# --- helpers ---------------------------------------------------------------


def node(name, pos=None, rot=None, scale=None, components=None, children=None, active=True, tag=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if pos:
        n["pos"] = pos
    if rot:
        n["rot"] = rot
    if scale:
        n["scale"] = scale
    if tag:
        n["tag"] = tag
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def mesh(kind, color, emission=0.0, texture=None):
    c = {"type": "MeshRenderer", "mesh": kind, "color": color}
    if emission:
        c["emission"] = emission
    if texture:
        c["texture"] = texture
    return c


def part(name, kind, pos, scale, color, emission=0.0, rot=None):
    return node(name, pos=pos, rot=rot, scale=scale, components=[mesh(kind, color, emission)])


def track(path, prop, keys, interp=None):
    t = {"path": path, "prop": prop, "keys": keys}
    if interp:
        t["interp"] = interp
    return t


def state(name, length, tracks, loop=False, events=None):
    s = {"name": name, "length": length, "loop": loop, "tracks": tracks}
    if events:
        s["events"] = events
    return s


def write_json(root, rel, data):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(data, indent=1, ensure_ascii=False) + "\n")


def write_png(root, rel, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x / width, y / height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


# --- the airplane ----------------------------------------------------------

HOVER = [0, 9, 36]  # where the airplane holds, ahead of and above the car
HULL = "#3A4150"
TRIM = "#C8CCD8"


def airplane_body():
    """A heavy gunship, nose towards the car (-z), emitters under both wings."""
    parts = [
        part("fuselage", "cube", [0, 0, 0], [1.8, 1.5, 9], HULL, 0.15),
        part("nose", "sphere", [0, -0.1, -4.6], [1.8, 1.4, 2.6], HULL, 0.15),
        part("cockpit", "sphere", [0, 0.65, -3.4], [1.1, 0.7, 2.2], "#5AD8FF", 0.8),
        part("wing", "cube", [0, -0.1, 0.4], [15, 0.3, 2.8], TRIM, 0.1),
        part("wingStripe", "cube", [0, 0.07, -0.6], [14.6, 0.2, 0.25], "#FF3050", 0.9),
        part("tailWing", "cube", [0, 0.3, 4.1], [5.4, 0.2, 1.3], TRIM, 0.1),
        part("fin", "cube", [0, 1.4, 4.1], [0.25, 2.2, 1.7], HULL, 0.15),
        part("lightL", "sphere", [-7.5, -0.1, 0.4], [0.45, 0.45, 0.45], "#FF2030", 1),
        part("lightR", "sphere", [7.5, -0.1, 0.4], [0.45, 0.45, 0.45], "#20FF60", 1),
    ]
    for side, x in (("L", -3.6), ("R", 3.6)):
        parts.append(part("engine" + side, "cylinder", [x, -0.6, 0.8], [1.0, 1.5, 1.0], "#2A2E38", 0.1, [90, 0, 0]))
        parts.append(part("exhaust" + side, "sphere", [x, -0.6, 3.9], [0.9, 0.9, 0.5], "#60C8FF", 1))
        parts.append(part("emitter" + side, "sphere", [x * 1.5, -0.7, -0.6], [0.7, 0.7, 0.7], "#FF3050", 1))
    return parts


def airplane_clip():
    start = [-0.0, 34, -40]
    leave = [0, 44, 190]
    return {
        "states": [
            # Sweeps in over the camera and settles ahead of the car.
            state("Air_Start", 2.0, [
                track("", "position", [[0] + start, [1.2, 0, 14, 20], [2.0] + HOVER], "smooth"),
                track("", "rotation", [[0, 25, 0, 0], [1.2, -8, 0, 0], [2.0, 0, 0, 0]], "smooth"),
            ], events=[{"time": 2.0, "name": "onStartAniEnd"}]),
            # Holds its place with a slow bob and sway.
            state("Air_Idle", 3.0, [
                track("", "position", [[0] + HOVER, [1.5, 0, HOVER[1] + 0.7, HOVER[2]], [3.0] + HOVER], "smooth"),
                track("", "rotation", [[0, 0, 0, 0], [0.75, 0, 0, 4], [2.25, 0, 0, -4], [3.0, 0, 0, 0]],
                      "smooth"),
            ], loop=True),
            # Climbs away ahead of the car; the set piece ends with it.
            state("Air_End", 2.5, [
                track("", "position", [[0] + HOVER, [0.6, 0, HOVER[1] - 1, HOVER[2] + 4], [2.5] + leave], "smooth"),
                track("", "rotation", [[0, 0, 0, 0], [2.5, -30, 0, 0]], "smooth"),
                track("", "scale", [[0, 1, 1, 1], [2.3, 1, 1, 1], [2.5, 0.01, 0.01, 0.01]]),
            ], events=[{"time": 2.5, "name": "onEndAniEnd"}]),
        ]
    }


def airplane_template():
    plane = node("plane", pos=[0, 34, -40], rot=[25, 0, 0], components=[
        {"type": "Animator", "clips": ["Animations/Airplane/Airplane"], "default": "Air_Start"},
        {"type": "AirPlaneEvent"},
    ], children=airplane_body())
    return node("Airplane", components=[{"type": "GameBgScript"}], children=[plane])


# --- the lasers ------------------------------------------------------------
# A laser shot covers one lane of the road (L, M or R): first a thin aim line
# on the road, then the beam itself, which costs a hit point while it touches
# the car. Variant 1 fires once; variant 2 aims longer and fires twice. Half
# the beam (1.05) and half the car (0.95) make the 2.0 the song tool's maps keep
# between the player's line and a hazard's centre, and those maps keep the line
# out of the lane from the cue until the last beam is out: a player who leaves
# the lane when the aim line shows is never hit, even with the car leaning.

LANE = {"L": -2.5, "M": 0.0, "R": 2.5}  # centre of each lane
BEAM_WIDTH = 2.1
AIM_Z = 1.0


def laser_model(model):
    if model == 1:
        beam_parts = [part("core", "cube", [0, 0, 0], [BEAM_WIDTH + 0.1, 0.35, 0.35], "#FF2848", 1)]
        aim_color = "#FF5068"
    else:
        beam_parts = [
            part("upper", "cube", [0, 0.45, 0], [BEAM_WIDTH + 0.1, 0.18, 0.18], "#38E8FF", 1),
            part("lower", "cube", [0, -0.45, 0], [BEAM_WIDTH + 0.1, 0.18, 0.18], "#E838FF", 1),
        ]
        aim_color = "#58F0FF"
    beam = node("beam", pos=[0, 0.9, AIM_Z], active=False, tag="Laser", components=[
        {"type": "BoxCollider", "size": [BEAM_WIDTH, 1.8, 1.2], "isTrigger": True},
    ], children=beam_parts)
    aim = node("aim", pos=[0, 0.04, AIM_Z], active=False, children=[
        part("line", "cube", [0, 0, 0], [BEAM_WIDTH, 0.04, 0.12], aim_color, 1),
    ])
    # From the emitter down to the road, so the shot is seen to come from the airplane.
    ray = node("ray", pos=[0, 5.0, 18], rot=[-15, 0, 0], active=False, children=[
        part("line", "cube", [0, 0, 0], [0.25, 0.25, 36], aim_color, 1),
    ])
    return node("Laster_" + str(model), components=[
        {"type": "Animator", "clips": ["Animations/Laser/Laster_" + str(model)]},
        {"type": "AirPlaneEvent"},
    ], children=[node("shot", children=[aim, beam, ray])])


def laser_clip(model):
    states = []
    for side, x in LANE.items():
        for variant in (1, 2):
            aim_for = 0.6 if variant == 1 else 0.9
            shots = [(aim_for, aim_for + 0.3)] if variant == 1 else [(aim_for, aim_for + 0.2), (aim_for + 0.4, aim_for + 0.6)]
            end = shots[-1][1] + 0.2
            beam_keys = [[0, 0]]
            for on, off in shots:
                beam_keys += [[on, 1], [off, 0]]
            states.append(state("Laster_%s_%d" % (side, variant), end, [
                track("shot", "position", [[0, x, 0, 0]], "step"),
                track("shot/aim", "active", [[0, 1], [shots[-1][1], 0]], "step"),
                track("shot/aim", "scale", [[0, 0.2, 1, 1], [aim_for, 1, 1, 1]]),
                track("shot/beam", "active", beam_keys, "step"),
                track("shot/ray", "active", beam_keys, "step"),
            ], events=[{"time": end, "name": "onLaserAniEnd"}]))
    return {"states": states}


# --- the tube --------------------------------------------------------------
# The tube's rings (ring0 .. ring9 of scene 2) breathe with the song's moods.

TUBE_RINGS = 10


def tube_clip():
    def rings(fn):
        return [track("ring%d" % i, prop, keys, "smooth") for i in range(TUBE_RINGS) for prop, keys in fn(i)]

    calm = rings(lambda i: [("rotation", [[0, 0, 0, 0], [8, 0, 0, 180 if i % 2 else -180]])])
    rise = rings(lambda i: [("scale", [[0, 1, 1, 1], [4, 0.8, 0.8, 1]]),
                            ("rotation", [[0, 0, 0, 0], [4, 0, 0, 90 if i % 2 else -90]])])
    drop = rings(lambda i: [("scale", [[0, 0.8, 0.8, 1], [0.25, 1.15, 1.15, 1], [0.6, 1, 1, 1]]),
                            ("rotation", [[0, 0, 0, 0], [0.6, 0, 0, 45 if i % 2 else -45]])])
    return {"states": [
        state("tube_calm", 8, calm, loop=True),
        state("tube_rise", 4, rise),
        state("tube_drop", 0.6, drop, loop=True),
    ]}


# --- the tunnel camera's leaving state -------------------------------------


def add_airplane_end(root):
    """Brings the tunnel camera back from the airplane's shot ("Airplane_start")."""
    rel = "Animations/Camera/SuiDao.json"
    with open(os.path.join(root, rel), encoding="utf-8") as f:
        clip = json.load(f)
    start = next(s for s in clip["states"] if s["name"] == "Airplane_start")
    pos_end = next(t for t in start["tracks"] if t["prop"] == "position")["keys"][-1][1:]
    rot_end = next(t for t in start["tracks"] if t["prop"] == "rotation")["keys"][-1][1:]
    end = state("Airplane_end", 1.5, [
        track("", "position", [[0] + pos_end, [1.5, 0, 0, 0]], "smooth"),
        track("", "rotation", [[0] + rot_end, [1.5, 0, 0, 0]], "smooth"),
    ])
    clip["states"] = [s for s in clip["states"] if s["name"] != "Airplane_end"] + [end]
    return rel, clip


# --- the space tunnel's pictures -------------------------------------------


def nebula(hue_a, hue_b, seed):
    waves = [(seed * 1.7 + k * 2.3, 2 + k, 3 + 2 * k) for k in range(4)]

    def pixel(u, v):
        n = sum(math.sin(u * fx * math.pi * 2 + ph) * math.cos(v * fy * math.pi * 2 - ph) for ph, fx, fy in waves) / 4
        t = 0.5 + 0.5 * n
        glow = max(0.0, 1 - ((u - 0.5) ** 2 + (v - 0.5) ** 2) * 3.2)
        c = [hue_a[i] * (1 - t) + hue_b[i] * t for i in range(3)]
        return bytes(min(255, int(ch * (0.35 + 0.65 * glow) + 24 * glow)) for ch in c)

    return pixel


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    src = sys.argv[1]
    out = sys.argv[2] if len(sys.argv) > 2 else src
    write_json(out, "Prefabs/JiGuan/Airplane.json", airplane_template())
    write_json(out, "Animations/Airplane/Airplane.json", airplane_clip())
    for model in (1, 2):
        write_json(out, "Prefabs/JiGuan/Laster_%d.json" % model, laser_model(model))
        write_json(out, "Animations/Laser/Laster_%d.json" % model, laser_clip(model))
    write_json(out, "Animations/Tube/Tube.json", tube_clip())
    rel, clip = add_airplane_end(src)
    write_json(out, rel, clip)
    write_png(out, "Textures/Space/Space_A.png", 128, 128, nebula((30, 40, 140), (150, 60, 210), 1))
    write_png(out, "Textures/Space/Space_B.png", 128, 128, nebula((200, 70, 40), (240, 170, 60), 2))
    return 0


if __name__ == "__main__":
    sys.exit(main())
