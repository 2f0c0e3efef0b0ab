"""The registry of sprite recipes: a recipe draws one sprite kind from its source entry."""
from paint import colour

RECIPES = {}


def recipe(kind):
    def register(fn):
        if kind in RECIPES:
            raise ValueError("recipe %s registered twice" % kind)
        RECIPES[kind] = fn
        return fn
    return register


class Entry:
    """One source entry: its size, its fields, and colours resolved through the palette."""

    def __init__(self, fields, palette):
        self.fields = fields
        self.palette = palette
        self.name = fields["name"]
        self.kind = fields["kind"]
        self.w, self.h = fields["size"]
        self.s = float(min(self.w, self.h))

    def get(self, key, default=None):
        return self.fields.get(key, default)

    def colour(self, key, default=None):
        value = self.fields.get(key, default)
        return self.resolve(value)

    def resolve(self, value):
        """A palette name or '#RRGGBB[AA]' as an RGBA tuple; None stays None."""
        if value is None:
            return None
        if isinstance(value, str) and not value.startswith("#"):
            if value not in self.palette:
                raise KeyError("%s: unknown palette colour %s" % (self.name, value))
            value = self.palette[value]
        return colour(value)

    # Points in fractions of the sprite: u across, v down.
    def x(self, u):
        return u * self.w

    def y(self, v):
        return v * self.h

    def pt(self, u, v):
        return (u * self.w, v * self.h)


class Square:
    """Unit coordinates over the largest centred square of the sprite."""

    def __init__(self, e):
        self.s = e.s
        self.ox, self.oy = (e.w - e.s) / 2.0, (e.h - e.s) / 2.0

    def p(self, u, v):
        return (self.ox + u * self.s, self.oy + v * self.s)

    def pts(self, uvs):
        return [self.p(u, v) for u, v in uvs]

    def __call__(self, k):
        return k * self.s


def draw(canvas, entry):
    if entry.kind not in RECIPES:
        raise KeyError("%s: no recipe for kind %s" % (entry.name, entry.kind))
    RECIPES[entry.kind](canvas, entry)
