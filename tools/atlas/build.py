#!/usr/bin/env python3
"""Builds the sprite atlases assets/Atlas/NAME.png + NAME.json from the icon sources in
content/icons/ (and, for song covers and car icons, the rows of assets/datas/).

    python3 tools/atlas/build.py                 every atlas, and its stamp
    python3 tools/atlas/build.py main car1       only those
    python3 tools/atlas/build.py --check         the committed atlases against their stamps (fast)
    python3 tools/atlas/build.py --check-render  draw every atlas again and compare pixels (slow)
    python3 tools/atlas/build.py --restamp       draw again; if the committed files match,
                                                 stamp them as they are (after a change to the
                                                 tool that moves no pixel)
    --root DIR                                   work on another checkout (the tool's tests)

The build writes assets/Atlas/atlases.sha256 (see stamps.py): a hash of each atlas's
inputs and of the files built from them, so --check can tell a stale or hand-edited
atlas from a current one without drawing anything.

A source with "folder" is not packed: each of its sprites becomes a picture of its own,
assets/FOLDER/NAME.png (the game loads those by resource path, "Images/Novice guide1").
"""
import json
import os
import sys
from multiprocessing import Pool

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import recipes_badges  # noqa: E402,F401  (importing a recipe module registers its recipes)
import recipes_car  # noqa: E402,F401
import recipes_cover  # noqa: E402,F401
import recipes_digits  # noqa: E402,F401
import recipes_flags  # noqa: E402,F401
import recipes_garage  # noqa: E402,F401
import recipes_glyphs  # noqa: E402,F401
import recipes_items  # noqa: E402,F401
import recipes_guide  # noqa: E402,F401
import recipes_hud  # noqa: E402,F401
import recipes_main  # noqa: E402,F401
import recipes_panels  # noqa: E402,F401
import recipes_pass  # noqa: E402,F401
import recipes_reward  # noqa: E402,F401
import recipes_settings  # noqa: E402,F401
from canvas import Canvas  # noqa: E402
from packer import pack  # noqa: E402
from png_io import decode_png, write_png  # noqa: E402
from recipes import Entry, draw  # noqa: E402
from sources import load_sources  # noqa: E402
import stamps  # noqa: E402

PADDING = 3
# Pixels may differ by rounding between maths libraries; anything more is a real change.
CHECK_TOLERANCE = 2


# Drawn sprites by their fields, name aside, so art that two atlases share (the lesson
# pictures, included glyphs) is drawn once per build.
_DRAWN = {}


def render_all(sprites, palette, pool):
    shades = json.dumps(palette, sort_keys=True)
    keys = [shades + json.dumps(dict(s, name=""), sort_keys=True) for s in sprites]
    todo = {}
    for k, s in zip(keys, sprites):
        if k not in _DRAWN and k not in todo:
            todo[k] = s
    for k, img in zip(todo, pool.map(render, [(s, palette) for s in todo.values()])):
        _DRAWN[k] = img
    return [_DRAWN[k] for k in keys]


def render(job):
    fields, palette = job
    entry = Entry(fields, palette)
    cv = Canvas(entry.w, entry.h)
    draw(cv, entry)
    return entry.w, entry.h, bytes(cv.straight_rgba8())


def border_of(sprite):
    """A nine-slice border [left, top, right, bottom] that leaves a middle to stretch."""
    border = sprite["border"]
    if isinstance(border, int):
        border = [border] * 4
    w, h = sprite["size"]
    if len(border) != 4 or min(border) < 0 or border[0] + border[2] >= w or border[1] + border[3] >= h:
        raise ValueError("%s: border %s does not fit a %dx%d sprite" % (sprite["name"], border, w, h))
    return list(border)


def build_pictures(source, palette, pool):
    """{file name: (width, height, RGBA8 pixels)} of a source whose sprites stand alone."""
    images = render_all(source["sprites"], palette, pool)
    return {s["name"]: img for s, img in zip(source["sprites"], images)}


def write_pictures(out_dir, built):
    os.makedirs(out_dir, exist_ok=True)
    for name, (w, h, px) in sorted(built.items()):
        write_png(os.path.join(out_dir, name + ".png"), w, h, px)


def pictures_differ(out_dir, built):
    for name, (width, height, pixels) in sorted(built.items()):
        try:
            with open(os.path.join(out_dir, name + ".png"), "rb") as f:
                w, h, old = decode_png(f.read())
        except (OSError, ValueError) as err:
            return "%s: %s" % (name, err)
        if (w, h) != (width, height):
            return "%s is %dx%d, not %dx%d" % (name, w, h, width, height)
        worst = max((abs(a - b) for a, b in zip(old, pixels)), default=0)
        if worst > CHECK_TOLERANCE:
            return "%s: pixels differ by up to %d" % (name, worst)
    return None


def build_atlas(source, palette, pool):
    """(index, width, height, RGBA8 pixels) of one atlas."""
    sprites = source["sprites"]
    names = [s["name"] for s in sprites]
    if len(set(names)) != len(names):
        raise ValueError("%s: a sprite name is used twice" % source["atlas"])
    images = render_all(sprites, palette, pool)
    width = source.get("width", 1024)
    places, used = pack([(w, h) for w, h, _ in images], width, PADDING)
    height = (used + 3) // 4 * 4
    pixels = bytearray(width * height * 4)
    index = []
    for s, (w, h, px), (x, y) in zip(sprites, images, places):
        for row in range(h):
            o = ((y + row) * width + x) * 4
            pixels[o:o + w * 4] = px[row * w * 4:(row + 1) * w * 4]
        item = {"name": s["name"], "x": x, "y": y, "w": w, "h": h}
        if "border" in s:
            item["border"] = border_of(s)
        index.append(item)
    return {"width": width, "height": height, "sprites": index}, width, height, bytes(pixels)


def write_atlas(out_dir, name, built):
    index, width, height, pixels = built
    write_png(os.path.join(out_dir, name + ".png"), width, height, pixels)
    with open(os.path.join(out_dir, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(index, f, indent=1)
        f.write("\n")


def differs(out_dir, name, built):
    """Why the committed atlas is not what its sources give, or None."""
    index, width, height, pixels = built
    try:
        with open(os.path.join(out_dir, name + ".json"), encoding="utf-8") as f:
            if json.load(f) != index:
                return "its index differs"
        with open(os.path.join(out_dir, name + ".png"), "rb") as f:
            w, h, old = decode_png(f.read())
    except (OSError, ValueError) as err:
        return str(err)
    if (w, h) != (width, height):
        return "its image is %dx%d, not %dx%d" % (w, h, width, height)
    worst = max((abs(a - b) for a, b in zip(old, pixels)), default=0)
    return "pixels differ by up to %d" % worst if worst > CHECK_TOLERANCE else None


def _parse(argv):
    """(mode, root or None, wanted atlases) or None when the command line is wrong."""
    modes = {"--check": "check", "--check-render": "render", "--restamp": "restamp"}
    mode, root, wanted = "build", None, set()
    args = list(argv)
    while args:
        a = args.pop(0)
        if a in modes and mode == "build":
            mode = modes[a]
        elif a == "--root" and args:
            root = os.path.abspath(args.pop(0))
        elif a.startswith("-"):
            return None
        else:
            wanted.add(a)
    return mode, root, wanted


def _workers():
    # As many as the cores this process may use, not as many as the machine has.
    try:
        return max(1, len(os.sched_getaffinity(0)))
    except AttributeError:
        return os.cpu_count() or 1


def main(argv):
    parsed = _parse(argv)
    if parsed is None:
        print(__doc__, file=sys.stderr)
        return 2
    mode, root, wanted = parsed
    root = root or os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    palette, sources = load_sources(root)
    unknown = wanted - {s["atlas"] for s in sources}
    if unknown:
        print("unknown atlas: " + ", ".join(sorted(unknown)), file=sys.stderr)
        return 2
    assets = os.path.join(root, "assets")
    if mode == "check":
        found = stamps.problems(assets, sources, palette, wanted)
        for line in found:
            print("out of date, run tools/atlas/build.py: " + line, file=sys.stderr)
        return 1 if found else 0
    out_dir = os.path.join(assets, "Atlas")
    os.makedirs(out_dir, exist_ok=True)
    compare = mode in ("render", "restamp")
    stale = []
    done = []
    with Pool(_workers()) as pool:
        for source in sources:
            name = source["atlas"]
            if wanted and name not in wanted:
                continue
            if "folder" in source:
                pictures = build_pictures(source, palette, pool)
                folder = os.path.join(assets, source["folder"])
                if compare:
                    why = pictures_differ(folder, pictures)
                    if why:
                        stale.append("%s: %s" % (name, why))
                else:
                    write_pictures(folder, pictures)
                    print("%s: %d pictures in %s" % (name, len(pictures), source["folder"]))
            else:
                built = build_atlas(source, palette, pool)
                if compare:
                    why = differs(out_dir, name, built)
                    if why:
                        stale.append("%s: %s" % (name, why))
                else:
                    write_atlas(out_dir, name, built)
                    print("%s: %d sprites, %dx%d" % (name, len(built[0]["sprites"]), built[1], built[2]))
            done.append(source)
    for line in stale:
        print("out of date, run tools/atlas/build.py: " + line, file=sys.stderr)
    if stale or mode == "render":
        return 1 if stale else 0
    _stamp(assets, sources, done, palette)
    return 0


def _stamp(assets, sources, done, palette):
    """Records the stamps of the atlases just built (or just found current); keeps the others'."""
    try:
        recorded = stamps.read(assets)
    except ValueError:
        recorded = {}
    names = {s["atlas"] for s in sources}
    recorded = {k: v for k, v in recorded.items() if k in names}
    tool = stamps.tool_hash()
    for source in done:
        recorded[source["atlas"]] = stamps.stamp_of(assets, source, palette, tool)
    stamps.write(assets, recorded)
    print("stamped %d atlases in assets/%s" % (len(done), stamps.STAMP_FILE))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
