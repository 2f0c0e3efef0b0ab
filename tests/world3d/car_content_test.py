"""The car tool: templates and pictures come out byte for byte the same on every run
and match what is committed; the pictures have the shape the game relies on."""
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


if __name__ == "__main__":
    unittest.main()
