"""The car tool: templates and pictures come out byte for byte the same on every run
and match what is committed; the pictures have the shape the game relies on; and each
car's card picture is its model in its paint."""
import collections
import contextlib
import io
import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
ASSETS = os.path.join(ROOT, "assets")
TOOLS = os.path.join(ROOT, "tools", "cargen")
sys.path.insert(0, TOOLS)
sys.path.insert(0, os.path.join(ROOT, "tools", "atlas"))

import portrait  # noqa: E402
import textures  # noqa: E402
from png_io import decode_png  # noqa: E402


def committed(*parts):
    with open(os.path.join(ASSETS, *parts), "rb") as f:
        return f.read()


class TemplatesTest(unittest.TestCase):
    def test_every_template_is_what_the_tool_writes(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, os.path.join(TOOLS, "cargen.py"), ASSETS, out], check=True,
                           stdout=subprocess.DEVNULL)
            for folder in ("Car", "MainCar"):
                names = sorted(os.listdir(os.path.join(out, "Prefabs", folder)))
                self.assertEqual(len(names), 31, folder)  # a base and thirty cars
                for name in names:
                    with open(os.path.join(out, "Prefabs", folder, name), "rb") as f:
                        self.assertEqual(f.read(), committed("Prefabs", folder, name),
                                         "%s/%s is out of date: run tools/cargen/cargen.py assets" % (folder, name))


class PicturesTest(unittest.TestCase):
    def test_pictures_are_the_same_every_time_and_match_the_committed_ones(self):
        cases = [
            (lambda: textures.draw_sticker(2), ("Textures", "sticker", "tiehua2.png")),
            (lambda: textures.draw_wheel(6, textures.WHEEL_LOW), ("Textures", "Wheel_Low", "Wheel_6.png")),
            (lambda: textures.draw_glass(True), ("Textures", "car", "glass_side.png")),
        ]
        for draw, path in cases:
            first = draw()
            self.assertEqual(first, draw(), path)
            self.assertEqual(first, committed(*path), "%s is out of date: run tools/cargen/textures.py assets" % "/".join(path))

    def test_a_sticker_is_a_decal_and_a_wheel_face_is_opaque(self):
        w, h, px = decode_png(textures.draw_sticker(5))
        alphas = px[3::4]
        self.assertEqual((w, h), (textures.STICKER_W, textures.STICKER_H))
        self.assertGreater(sum(1 for a in alphas if a == 0), len(alphas) // 10, "the paint shows round a sticker")
        self.assertGreater(sum(1 for a in alphas if a > 200), len(alphas) // 50, "the sticker itself shows")
        w, h, px = decode_png(textures.draw_wheel(3, textures.WHEEL_LOW))
        self.assertTrue(all(a == 255 for a in px[3::4]), "a wheel face has no holes")
        corner, centre = px[0:3], px[(h // 2 * w + w // 2) * 4:(h // 2 * w + w // 2) * 4 + 3]
        self.assertEqual(tuple(corner), tuple(int(round(c * 255)) for c in textures.TYRE), "tread round the face")
        self.assertNotEqual(tuple(corner), tuple(centre), "the hub differs from the tyre")

    def test_ids_beyond_the_designs_still_draw(self):
        self.assertEqual(textures.draw_wheel(len(textures.WHEELS) + 1, 16), textures.draw_wheel(1, 16))


def card(car_id):
    """(width, height, RGBA8 bytes) of a car's card picture as its committed atlas holds it."""
    atlas = "car%d" % ((car_id - 1) // 12 + 1)
    with open(os.path.join(ASSETS, "Atlas", atlas + ".json"), encoding="utf-8") as f:
        sprite = next(s for s in json.load(f)["sprites"] if s["name"] == str(car_id))
    w, _, px = decode_png(committed("Atlas", atlas + ".png"))
    rows = [px[((sprite["y"] + y) * w + sprite["x"]) * 4:((sprite["y"] + y) * w + sprite["x"] + sprite["w"]) * 4]
            for y in range(sprite["h"])]
    return sprite["w"], sprite["h"], b"".join(rows)


def free_paint(car_id):
    with open(os.path.join(ASSETS, "datas", "paint.json"), encoding="utf-8") as f:
        row = next(p for p in json.load(f) if p["carId"] == car_id and p["unlocktype"].startswith("1&"))
    return row["r"], row["g"], row["b"]


class CardsTest(unittest.TestCase):
    def test_a_card_is_the_car_in_its_free_paint(self):
        # A closed car, the open one, the canopy one and a dark one.
        for car_id in (5, 3, 29, 24):
            w, h, px = card(car_id)
            solid = [tuple(px[i:i + 3]) for i in range(0, len(px), 4) if px[i + 3] == 255]
            self.assertGreater(len(solid), w * h // 5, "car %d: the car fills its card" % car_id)
            # The commonest colour is one face of the body; the light is white, so it is the paint
            # scaled: within rounding of the paint times one brightness (another car's paint is
            # 7 levels or more away for these).
            counts = collections.Counter((r // 4, g // 4, b // 4) for r, g, b in solid)
            face = [c * 4 + 2 for c in counts.most_common(1)[0][0]]
            paint = free_paint(car_id)
            k = sum(a * b for a, b in zip(face, paint)) / sum(b * b for b in paint)
            worst = max(abs(a - k * b) for a, b in zip(face, paint))
            self.assertLess(worst, 4, "car %d: card colour %s is not paint %s lit" % (car_id, face, paint))

    def test_two_cars_in_one_paint_have_different_pictures(self):
        a = portrait.draw(3, "#4FD1FF", 120, 68, 2)
        b = portrait.draw(5, "#4FD1FF", 120, 68, 2)
        covered = sum(1 for p, q in zip(a, b) if p[3] > 0.5 or q[3] > 0.5)
        apart = sum(1 for p, q in zip(a, b) if (p[3] > 0.5) != (q[3] > 0.5))
        self.assertGreater(apart, covered // 8, "the picture follows the model's shape, not only its paint")

    def test_the_car_atlases_are_drawn_from_the_models_as_they_are(self):
        # The atlas stamps cover the atlas tool's code but not the car tool's, so a model
        # changed without drawing the cards again is caught here.
        import build  # noqa: E402  (the atlas tool, on the path above)
        err = io.StringIO()
        with contextlib.redirect_stderr(err), contextlib.redirect_stdout(io.StringIO()):
            code = build.main(["--check-render", "car1", "car2", "car3"])
        self.assertEqual(code, 0, err.getvalue() + "run: python3 tools/atlas/build.py car1 car2 car3")


if __name__ == "__main__":
    unittest.main()
