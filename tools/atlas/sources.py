"""Reads the icon sources: content/icons/palette.json (named colours) and one JSON file
per atlas. Song covers and car icons are expanded from the game's tables, so every
song_icon and every car id gets its sprite and a car's icon wears its free paint."""
import glob
import json
import os


def _read(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def _hex(r, g, b):
    return "#%02X%02X%02X" % (int(round(r)), int(round(g)), int(round(b)))


def song_covers(source, datas):
    covers = dict(source["covers"])
    sprites = []
    for row in _read(os.path.join(datas, "songlist_uitest.json")):
        name = row["song_icon"]
        if name not in covers:
            raise KeyError("songicon: no cover source for %s (song %d)" % (name, row["song_id"]))
        sprites.append(dict(covers.pop(name), name=name, kind="cover", size=source["size"]))
    if covers:
        raise KeyError("songicon: covers without a song: " + ", ".join(sorted(covers)))
    return [{"atlas": source["atlas"], "width": source.get("width", 1024), "sprites": sprites}]


def car_icons(source, datas):
    cars = _read(os.path.join(datas, "car.json"))
    paints = _read(os.path.join(datas, "paint.json"))
    styles = source["styles"]
    out = []
    for atlas, (first, last) in sorted(source["atlases"].items()):
        sprites = []
        for car in cars:
            if not first <= car["id"] <= last:
                continue
            own = [p for p in paints if p["carId"] == car["id"]]
            if not own:
                raise KeyError("car %d has no paint" % car["id"])
            style = styles.get(str(car["id"]))
            if style is None:
                raise KeyError("cars: no style for car %d" % car["id"])
            body = _hex(own[0]["r"], own[0]["g"], own[0]["b"])
            second = own[1] if len(own) > 1 else own[0]
            sprites.append(dict(style, name=str(car["id"]), kind="car", size=source["size"],
                                quality=car["quality"], body=body,
                                accent=style.get("accent", _hex(second["r"], second["g"], second["b"]))))
        out.append({"atlas": atlas, "width": source.get("width", 1024), "sprites": sprites})
    return out


def garage_items(source, datas):
    """The shop atlas: its own sprites plus "sticker" + id and "wheel" + id for every row,
    each in the colours of its quality."""
    sprites = list(source["sprites"])
    for table, prefix, kind in (("sticker", "sticker", "sticker_art"), ("wheel", "wheel", "rim_art")):
        designs = dict(source[table + "s"])
        for row in _read(os.path.join(datas, table + ".json")):
            design = designs.pop(str(row["id"]), None)
            if design is None:
                raise KeyError("shop: no design for %s %d" % (table, row["id"]))
            colours = source["quality_colours"][str(row["quality"])]
            # A design may keep colours of its own (a flame stays warm whatever its grade).
            entry = {"colour": colours[0], "colour2": colours[1]}
            entry.update(design)
            entry.update(name=prefix + str(row["id"]), kind=kind, size=source[table + "_size"])
            sprites.append(entry)
        if designs:
            raise KeyError("shop: %s designs without a row: %s" % (table, ", ".join(sorted(designs))))
    return [{"atlas": source["atlas"], "width": source.get("width", 1024), "sprites": sprites,
             "include": source.get("include", {})}]


GENERATORS = {"song_covers": song_covers, "car_icons": car_icons, "garage_items": garage_items}


def load_sources(root):
    """(palette, [atlas source]) with every generated atlas expanded."""
    icons = os.path.join(root, "content", "icons")
    datas = os.path.join(root, "assets", "datas")
    palette = _read(os.path.join(icons, "palette.json"))
    sources = []
    for path in sorted(glob.glob(os.path.join(icons, "*.json"))):
        if os.path.basename(path) == "palette.json":
            continue
        source = _read(path)
        if "generate" in source:
            sources.extend(GENERATORS[source["generate"]](source, datas))
        else:
            sources.append(source)
    by_name = {s["atlas"]: s for s in sources}
    for source in sources:
        # A sprite that two screens' atlases both need is drawn from one entry.
        for other, names in sorted(source.pop("include", {}).items()):
            entries = {e["name"]: e for e in by_name[other]["sprites"]}
            source["sprites"] = source["sprites"] + [entries[n] for n in names]
    return palette, sources
