"""The stamp file assets/Atlas/atlases.sha256: for each atlas, a hash of everything its
drawing depends on (its expanded source, the palette, this tool's code) and a hash of
each file the build wrote for it. Checking the stamps takes a fraction of a second;
drawing every atlas again takes minutes. Together they say what drawing again says:
the committed files are the ones the tool wrote from the sources as they are now.

One line per fact, tab-separated: atlas, "inputs" or a path under assets/, sha256.
"""
import glob
import hashlib
import json
import os

STAMP_FILE = os.path.join("Atlas", "atlases.sha256")
_TOOL_DIR = os.path.dirname(os.path.abspath(__file__))
_HEADER = ("# Written by tools/atlas/build.py; do not edit. For each atlas: a hash of its inputs\n"
           "# (source, palette, the tool's code) and of every file built from them.\n")


def _sha(data):
    return hashlib.sha256(data).hexdigest()


def tool_hash():
    """One hash of every module of the tool: a change to any recipe can change pixels.
    The car pictures are drawn from the car tool's models, so its modules count too."""
    h = hashlib.sha256()
    cargen = os.path.join(_TOOL_DIR, "..", "cargen", "*.py")
    for path in sorted(glob.glob(os.path.join(_TOOL_DIR, "*.py"))) + sorted(glob.glob(cargen)):
        h.update(os.path.basename(path).encode() + b"\0")
        with open(path, "rb") as f:
            h.update(_sha(f.read()).encode() + b"\0")
    return h.hexdigest()


def inputs_hash(source, palette, tool):
    canonical = json.dumps({"source": source, "palette": palette, "tool": tool}, sort_keys=True,
                           ensure_ascii=False, separators=(",", ":"))
    return _sha(canonical.encode("utf-8"))


def output_files(source):
    """Paths under assets/ that the build writes for a source."""
    if "folder" in source:
        return sorted("%s/%s.png" % (source["folder"], s["name"]) for s in source["sprites"])
    return ["Atlas/%s.json" % source["atlas"], "Atlas/%s.png" % source["atlas"]]


def file_hash(assets, rel):
    with open(os.path.join(assets, rel), "rb") as f:
        return _sha(f.read())


def stamp_of(assets, source, palette, tool):
    """{"inputs": hash, path: hash, ...} of a source and its files as they are on disk."""
    stamp = {"inputs": inputs_hash(source, palette, tool)}
    for rel in output_files(source):
        stamp[rel] = file_hash(assets, rel)
    return stamp


def read(assets):
    """{atlas: {what: hash}} from the stamp file; a missing file reads as no stamps."""
    stamps = {}
    try:
        with open(os.path.join(assets, STAMP_FILE), encoding="utf-8") as f:
            lines = f.read().splitlines()
    except FileNotFoundError:
        return stamps
    for number, line in enumerate(lines, 1):
        if not line or line.startswith("#"):
            continue
        parts = line.split("\t")
        if len(parts) != 3:
            raise ValueError("%s line %d: not atlas<TAB>what<TAB>hash" % (STAMP_FILE, number))
        stamps.setdefault(parts[0], {})[parts[1]] = parts[2]
    return stamps


def write(assets, stamps):
    lines = [_HEADER]
    for atlas in sorted(stamps):
        entries = stamps[atlas]
        for what in ["inputs"] + sorted(k for k in entries if k != "inputs"):
            lines.append("%s\t%s\t%s\n" % (atlas, what, entries[what]))
    path = os.path.join(assets, STAMP_FILE)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("".join(lines))


def problems(assets, sources, palette, wanted=None):
    """Why the committed atlases may not be what their sources give: one line per atlas."""
    try:
        stamps = read(assets)
    except (OSError, ValueError) as err:
        return ["stamps: %s" % err]
    tool = tool_hash()
    out = []
    names = set()
    for source in sources:
        name = source["atlas"]
        names.add(name)
        if wanted and name not in wanted:
            continue
        recorded = stamps.get(name)
        if recorded is None:
            out.append("%s: no stamp (never built by the tool)" % name)
            continue
        if recorded.get("inputs") != inputs_hash(source, palette, tool):
            out.append("%s: its source, the palette, a table it reads or the tool changed since it was built"
                       % name)
            continue
        files = output_files(source)
        extra = sorted(set(recorded) - set(files) - {"inputs"})
        if extra:
            out.append("%s: stamped files it no longer has: %s" % (name, ", ".join(extra)))
            continue
        for rel in files:
            if rel not in recorded:
                out.append("%s: %s was never stamped" % (name, rel))
                break
            try:
                actual = file_hash(assets, rel)
            except OSError as err:
                out.append("%s: %s" % (name, err))
                break
            if actual != recorded[rel]:
                out.append("%s: %s is not the file the tool wrote (edited by hand?)" % (name, rel))
                break
    if not wanted:
        for name in sorted(set(stamps) - names):
            out.append("%s: stamped, but no source gives it any more" % name)
    return out
