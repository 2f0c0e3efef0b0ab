"""Side-view car icons. The silhouette follows the car's quality (compact hatch, coupe,
sports car, hypercar); the paint is the car's free paint and the rest is its style entry."""
import math

from paint import Linear, shade, vertical
from recipes import recipe
from shapes import Circle, Ellipse, Offset, Polygon, RoundRect, Segment, star_points

WHITE = (1.0, 1.0, 1.0, 1.0)
TYRE = (0.08, 0.06, 0.12, 1.0)

# Body outline, greenhouse (windows) and wheel placement per quality, in fractions of the sprite.
BODIES = {
    1: {"body": [(0.07, 0.76), (0.06, 0.5), (0.2, 0.27), (0.55, 0.25), (0.7, 0.45), (0.9, 0.5), (0.93, 0.7),
                 (0.9, 0.78)],
        "glass": [(0.14, 0.47), (0.24, 0.31), (0.53, 0.3), (0.65, 0.46)], "pillar": 0.4,
        "wheels": (0.25, 0.75), "r": 0.115},
    2: {"body": [(0.05, 0.76), (0.05, 0.52), (0.2, 0.46), (0.33, 0.3), (0.58, 0.29), (0.72, 0.46), (0.94, 0.52),
                 (0.96, 0.7), (0.93, 0.78)],
        "glass": [(0.22, 0.47), (0.35, 0.34), (0.57, 0.33), (0.67, 0.47)], "pillar": 0.47,
        "wheels": (0.22, 0.77), "r": 0.11},
    3: {"body": [(0.04, 0.75), (0.04, 0.52), (0.24, 0.46), (0.38, 0.33), (0.58, 0.33), (0.74, 0.49), (0.96, 0.56),
                 (0.97, 0.7), (0.94, 0.78)],
        "glass": [(0.3, 0.48), (0.4, 0.37), (0.57, 0.37), (0.68, 0.49)], "pillar": 0.5,
        "wheels": (0.21, 0.78), "r": 0.108, "spoiler": [(0.03, 0.46), (0.12, 0.44), (0.12, 0.49), (0.05, 0.52)]},
    4: {"body": [(0.03, 0.74), (0.04, 0.5), (0.3, 0.45), (0.43, 0.35), (0.6, 0.35), (0.8, 0.53), (0.98, 0.61),
                 (0.98, 0.71), (0.95, 0.78)],
        "glass": [(0.36, 0.49), (0.45, 0.38), (0.59, 0.38), (0.72, 0.51)], "pillar": None,
        "wheels": (0.2, 0.79), "r": 0.105, "wing": True},
}


class Frame:
    """Fractions of the sprite to pixels, with the roof raised or lowered by `roof`."""

    def __init__(self, e, roof):
        self.w, self.h, self.roof = e.w, e.h, roof

    def p(self, u, v):
        lift = self.roof * max(0.0, 0.5 - v) * 2.0
        return (u * self.w, (v - lift) * self.h)

    def pts(self, uvs):
        return [self.p(u, v) for u, v in uvs]


@recipe("car")
def car(cv, e):
    plan = BODIES[e.get("quality")]
    f = Frame(e, e.get("roof", 0.0))
    paint, accent = e.resolve(e.get("body")), e.resolve(e.get("accent"))
    r = plan["r"] * e.w
    rear_u, front_u = plan["wheels"]
    wheel_y = 0.73 * e.h
    centres = [(rear_u * e.w, wheel_y), (front_u * e.w, wheel_y)]
    bottom = e.h * 0.8
    body = Offset(Polygon(f.pts(plan["body"])), e.h * 0.025)
    arches = Circle(centres[0][0], wheel_y, r * 1.16) | Circle(centres[1][0], wheel_y, r * 1.16)
    shell = body - arches
    if e.get("quality") == 4:
        cv.glow(Ellipse(e.w * 0.5, bottom + e.h * 0.05, e.w * 0.38, e.h * 0.025), e.h * 0.12, accent, 0.7)
    cv.fill(Ellipse(e.w * 0.5, bottom + e.h * 0.08, e.w * 0.44, e.h * 0.05), (0.02, 0.0, 0.06, 1.0), 0.45)
    _accessories(cv, e, f, plan, paint, accent)
    cv.glow(shell, e.h * 0.05, paint, 0.25, inside=False)
    cv.fill(shell, vertical(f.p(0, 0.28)[1], bottom, shade(paint, 0.35), shade(paint, -0.4)))
    _livery(cv, e, f, shell, paint, accent)
    cv.inner_shade(shell, e.h * 0.1, shade(paint, -0.7), 0.45)
    gloss = Polygon(f.pts([(0.12, 0.5), (0.88, 0.53), (0.88, 0.56), (0.12, 0.54)]))
    cv.fill(gloss, WHITE, 0.35, clip=shell)
    cv.stroke(shell, e.h * 0.016, shade(paint, -0.65), 0.9)
    _glass(cv, e, f, plan, paint)
    _lights(cv, e, f, plan, accent)
    for cx, cy in centres:
        _wheel(cv, e, cx, cy, r, accent)


def _accessories(cv, e, f, plan, paint, accent):
    if "spoiler" in plan:
        cv.fill(Offset(Polygon(f.pts(plan["spoiler"])), e.h * 0.01), shade(paint, -0.45))
    if plan.get("wing"):
        for u in (0.08, 0.16):
            a, b = f.p(u, 0.47), f.p(u - 0.01, 0.36)
            cv.fill(Segment(a[0], a[1], b[0], b[1], e.h * 0.025), shade(paint, -0.6))
        blade = Offset(Polygon(f.pts([(0.0, 0.34), (0.22, 0.32), (0.22, 0.36), (0.02, 0.39)])), e.h * 0.012)
        cv.glow(blade, e.h * 0.04, accent, 0.35, inside=False)
        cv.fill(blade, Linear(0, 0, 0.22 * e.w, 0, [shade(accent, -0.2), accent]))


def _livery(cv, e, f, shell, paint, accent):
    style = e.get("stripe", "none")
    if style == "stripe":
        band = Polygon(f.pts([(0.0, 0.56), (1.0, 0.6), (1.0, 0.64), (0.0, 0.61)]))
        cv.fill(band, accent, clip=shell)
    elif style == "twin":
        for dv in (0.0, 0.06):
            band = Polygon(f.pts([(0.0, 0.55 + dv), (1.0, 0.58 + dv), (1.0, 0.6 + dv), (0.0, 0.57 + dv)]))
            cv.fill(band, accent, clip=shell)
    elif style == "split":
        lower = Polygon(f.pts([(0.0, 0.62), (1.0, 0.64), (1.0, 1.0), (0.0, 1.0)]))
        cv.fill(lower, vertical(f.p(0, 0.62)[1], e.h * 0.8, accent, shade(accent, -0.4)), clip=shell)
    elif style == "roundel":
        x, y = f.p(0.46, 0.6)
        cv.fill(Circle(x, y, e.h * 0.1), WHITE, clip=shell)
        # The star takes the accent unless that is as pale as the disc it sits on.
        star = accent if sum(accent[:3]) < 2.4 else shade(paint, -0.2)
        cv.fill(Polygon(star_points(x, y, e.h * 0.07, e.h * 0.03)), star, clip=shell)
    elif style == "bolt":
        zig = Polygon(f.pts([(0.1, 0.58), (0.45, 0.55), (0.52, 0.6), (0.9, 0.56), (0.9, 0.6), (0.5, 0.65),
                             (0.43, 0.6), (0.1, 0.63)]))
        cv.fill(zig, accent, clip=shell)
    door = f.p(0.47 if e.get("quality") < 4 else 0.56, 0.5)
    end = f.p(0.47 if e.get("quality") < 4 else 0.54, 0.72)
    cv.fill(Segment(door[0], door[1], end[0], end[1], 1.2), shade(paint, -0.6), 0.6, clip=shell)


def _glass(cv, e, f, plan, paint):
    glass = Offset(Polygon(f.pts(plan["glass"])), e.h * 0.012)
    top, bottom = glass.bbox[1], glass.bbox[3]
    cv.fill(glass, vertical(top, bottom, (0.55, 0.85, 1.0, 1.0), (0.12, 0.1, 0.3, 1.0)))
    streak = Polygon([(glass.bbox[0] + e.w * 0.05, bottom), (glass.bbox[0] + e.w * 0.1, top),
                      (glass.bbox[0] + e.w * 0.14, top), (glass.bbox[0] + e.w * 0.09, bottom)])
    cv.fill(streak, WHITE, 0.35, clip=glass)
    if plan.get("pillar"):
        x = plan["pillar"] * e.w
        cv.fill(RoundRect(x - e.w * 0.012, top - 2, x + e.w * 0.012, bottom + 2), shade(paint, -0.3), clip=glass)


def _lights(cv, e, f, plan, accent):
    front = plan["body"][-3]
    fx, fy = f.p(front[0] - 0.035, front[1] + 0.04)
    lamp = RoundRect(fx - e.w * 0.03, fy - e.h * 0.025, fx + e.w * 0.015, fy + e.h * 0.02, r=e.h * 0.015)
    cv.glow(lamp, e.h * 0.08, (1.0, 0.95, 0.7, 1.0), 0.6)
    cv.fill(lamp, (1.0, 0.98, 0.85, 1.0))
    rear = plan["body"][1]
    rx, ry = f.p(rear[0] + 0.005, rear[1] + 0.05)
    tail = RoundRect(rx - e.w * 0.01, ry - e.h * 0.03, rx + e.w * 0.02, ry + e.h * 0.03, r=e.h * 0.012)
    cv.glow(tail, e.h * 0.06, (1.0, 0.2, 0.35, 1.0), 0.6)
    cv.fill(tail, (1.0, 0.3, 0.4, 1.0))


def _wheel(cv, e, cx, cy, r, accent):
    rim_colour = accent if e.get("rim_colour") == "accent" else (0.82, 0.84, 0.9, 1.0)
    cv.fill(Circle(cx, cy, r), TYRE)
    cv.stroke(Circle(cx, cy, r * 0.92), r * 0.06, (0.25, 0.22, 0.32, 1.0))
    rim = Circle(cx, cy, r * 0.62)
    cv.fill(rim, vertical(cy - r, cy + r, shade(rim_colour, 0.4), shade(rim_colour, -0.45)))
    style = e.get("rim", "spokes")
    dark = (0.16, 0.14, 0.24, 1.0)
    if style == "spokes":
        for i in range(5):
            a = math.radians(90 + 72 * i)
            hole = Circle(cx + math.cos(a) * r * 0.38, cy - math.sin(a) * r * 0.38, r * 0.14)
            cv.fill(hole, dark)
    elif style == "star":
        cv.fill(rim - Offset(Polygon(star_points(cx, cy, r * 0.56, r * 0.22, 5)), r * 0.02), dark, 0.8)
    elif style == "turbine":
        for i in range(10):
            a = math.radians(36 * i)
            b = math.radians(36 * i + 28)
            cv.fill(Segment(cx + math.cos(a) * r * 0.2, cy + math.sin(a) * r * 0.2,
                            cx + math.cos(b) * r * 0.55, cy + math.sin(b) * r * 0.55, r * 0.07), dark)
    else:  # "disc": a plain dish with a ring
        cv.stroke(Circle(cx, cy, r * 0.45), r * 0.05, dark, 0.7)
    if e.get("quality") >= 3:
        cv.stroke(rim, r * 0.06, accent, 0.9)
    cv.fill(Circle(cx, cy, r * 0.14), vertical(cy - r * 0.14, cy + r * 0.14, WHITE, shade(rim_colour, -0.3)))
