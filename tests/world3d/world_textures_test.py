"""The world's pictures: the tool writes what is committed, and the road picture keeps
its painted lines where the maps put the lanes (the car's lanes at x = -2.5, 0 and 2.5 of
a 10-wide road stay clear, the dividers between them are painted)."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
ASSETS = os.path.join(ROOT, "assets")
TOOL = os.path.join(ROOT, "tools", "setpiecegen", "worldtextures.py")
sys.path.insert(0, os.path.dirname(TOOL))

import worldtextures  # noqa: E402

NAMES = ["road", "road_marks", "rock", "aurora", "windows_1", "windows_5", "windows_6"]


def read(folder, name):
    with open(os.path.join(folder, "Textures", "world", name + ".png"), "rb") as f:
        return f.read()


class WorldTexturesTest(unittest.TestCase):
    def test_the_tool_writes_what_is_committed(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, TOOL, ASSETS, out], check=True)
            for name in NAMES:
                self.assertEqual(read(out, name), read(ASSETS, name),
                                 "Textures/world/%s is out of date: run tools/setpiecegen/worldtextures.py assets" % name)

    def test_the_lanes_are_clear_and_the_lines_between_them_painted(self):
        # The committed picture is what these pixels make (the test above); read them here.
        w, h = worldtextures.ROAD_W, worldtextures.ROAD_H

        def column_paint(x_units):
            px = int((x_units + 5) / 10 * w)
            return max(worldtextures.road_marks_pixel(px, py)[0] for py in range(h))

        for lane in (-2.5, 0.0, 2.5):
            self.assertEqual(column_paint(lane), 0, "lane at x = %s" % lane)
        for line in (-3.75, -1.25, 1.25, 3.75):
            self.assertGreater(column_paint(line), 60, "line at x = %s" % line)


if __name__ == "__main__":
    unittest.main()
