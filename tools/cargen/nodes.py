"""Template nodes as the car tools write them: numbers kept to three decimals, one mesh a node."""


def num(x):
    x = round(float(x), 3)
    return int(x) if x == int(x) else x


def r3(v):
    return [num(x) for x in v]


def mesh(name, kind, pos, scale, color, rot=None, emission=None, active=True, children=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["pos"] = r3(pos)
    if rot is not None:
        n["rot"] = r3(rot)
    n["scale"] = r3(scale)
    c = {"type": "MeshRenderer", "mesh": kind, "color": color}
    if emission is not None:
        c["emission"] = emission
    n["components"] = [c]
    if children:
        n["children"] = children
    return n


def group(name, children, pos=None, rot=None, active=True, components=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if pos is not None:
        n["pos"] = r3(pos)
    if rot is not None:
        n["rot"] = r3(rot)
    if components:
        n["components"] = components
    n["children"] = children
    return n


def alpha(h, a):
    return h + "%02X" % int(round(a * 255))


def glazed(name, kind, pos, scale, material, rot=None):
    """A mesh that takes its whole look (tint, picture, glow) from a material."""
    n = mesh(name, kind, pos, scale, None, rot=rot)
    n["components"][0] = {"type": "MeshRenderer", "mesh": kind, "material": material}
    return n
