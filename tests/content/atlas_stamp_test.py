"""The fast atlas check: what the tool built and stamped passes, and every way an atlas
can fall behind its sources or be edited by hand fails it, naming the atlas."""
import contextlib
import io
import json
import os
import shutil
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "atlas")
sys.path.insert(0, TOOL)

import build  # noqa: E402
import stamps  # noqa: E402

PALETTE = {"sky": "#22D3EE"}
PACKED = {"atlas": "t", "width": 128, "sprites": [
    {"name": "a", "kind": "coin", "size": [24, 24]},
    {"name": "b", "kind": "button", "size": [40, 20], "colour": "sky", "border": 6}]}
PICTURES = {"atlas": "pics", "folder": "Images", "sprites": [
    {"name": "one", "kind": "digit", "size": [16, 20], "digit": "1", "colour": "#FFFFFF"}]}


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f)


def flip_last_byte(path):
    with open(path, "r+b") as f:
        f.seek(-1, os.SEEK_END)
        last = f.read(1)[0]
        f.seek(-1, os.SEEK_END)
        f.write(bytes([last ^ 1]))


class StampCheckTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="atlas-stamp-")
        self.addCleanup(shutil.rmtree, self.root)
        self.icons = os.path.join(self.root, "content", "icons")
        self.assets = os.path.join(self.root, "assets")
        write_json(os.path.join(self.icons, "palette.json"), PALETTE)
        write_json(os.path.join(self.icons, "t.json"), PACKED)
        write_json(os.path.join(self.icons, "pics.json"), PICTURES)
        os.makedirs(os.path.join(self.assets, "datas"))
        self.assertEqual(self.run_tool(), (0, ""))

    def run_tool(self, *args):
        err = io.StringIO()
        with contextlib.redirect_stderr(err), contextlib.redirect_stdout(io.StringIO()):
            code = build.main(list(args) + ["--root", self.root])
        return code, err.getvalue()

    def edit_source(self, name, change):
        path = os.path.join(self.icons, name + ".json")
        with open(path, encoding="utf-8") as f:
            source = json.load(f)
        change(source)
        write_json(path, source)

    def test_what_the_tool_built_passes_both_checks(self):
        self.assertEqual(self.run_tool("--check"), (0, ""))
        self.assertEqual(self.run_tool("--check-render"), (0, ""))

    def test_each_kind_of_drift_fails_and_names_its_atlas(self):
        def atlas(name):  # looked up when the case runs: each case has a fresh tree
            return os.path.join(self.assets, "Atlas", name)

        def edit_index(path):
            with open(path, encoding="utf-8") as f:
                index = json.load(f)
            index["sprites"][0]["x"] += 1
            write_json(path, index)

        cases = [
            ("an icon source edited", "t", lambda: self.edit_source(
                "t", lambda s: s["sprites"][1].update(colour="#F97316"))),
            ("a sprite added to a picture source", "pics", lambda: self.edit_source(
                "pics", lambda s: s["sprites"].append(dict(s["sprites"][0], name="two", digit="2")))),
            ("a palette colour changed", "t", lambda: write_json(
                os.path.join(self.icons, "palette.json"), {"sky": "#0000FF"})),
            ("an atlas image edited by hand", "t", lambda: flip_last_byte(atlas("t.png"))),
            ("an atlas index edited by hand", "t", lambda: edit_index(atlas("t.json"))),
            ("a picture edited by hand", "pics", lambda: flip_last_byte(
                os.path.join(self.assets, "Images", "one.png"))),
            ("an atlas image deleted", "t", lambda: os.remove(atlas("t.png"))),
            ("the stamps deleted", "t", lambda: os.remove(os.path.join(self.assets, stamps.STAMP_FILE))),
        ]
        for what, name, change in cases:
            with self.subTest(what):
                self.setUp()
                change()
                code, err = self.run_tool("--check")
                self.assertEqual(code, 1)
                self.assertIn("build.py: %s:" % name, err)

    def test_a_change_to_the_tool_itself_fails_until_rebuilt(self):
        copy = os.path.join(self.root, "tool")
        shutil.copytree(TOOL, copy, ignore=shutil.ignore_patterns("__pycache__"))
        with open(os.path.join(copy, "shapes.py"), "a", encoding="utf-8") as f:
            f.write("\n# a recipe tweak\n")
        original = stamps._TOOL_DIR
        stamps._TOOL_DIR = copy
        self.addCleanup(setattr, stamps, "_TOOL_DIR", original)
        code, err = self.run_tool("--check")
        self.assertEqual(code, 1)
        self.assertIn("t:", err)
        self.assertIn("pics:", err)
        self.assertEqual(self.run_tool(), (0, ""))
        self.assertEqual(self.run_tool("--check"), (0, ""))

    def test_building_one_atlas_stamps_it_and_leaves_the_others_stale(self):
        self.edit_source("t", lambda s: s["sprites"].pop())
        self.edit_source("pics", lambda s: s["sprites"][0].update(digit="7"))
        self.assertEqual(self.run_tool("t"), (0, ""))
        code, err = self.run_tool("--check")
        self.assertEqual(code, 1)
        self.assertNotIn("build.py: t:", err)
        self.assertIn("build.py: pics:", err)
        self.assertEqual(self.run_tool("pics"), (0, ""))
        self.assertEqual(self.run_tool("--check"), (0, ""))

    def test_restamping_records_files_only_when_drawing_again_gives_them(self):
        flip_last_byte(os.path.join(self.assets, "Atlas", "t.json"))  # a byte changed by hand: drawing again disagrees
        code, err = self.run_tool("--restamp")
        self.assertEqual(code, 1)
        self.assertEqual(self.run_tool("--check")[0], 1)
        self.setUp()
        os.remove(os.path.join(self.assets, stamps.STAMP_FILE))
        self.assertEqual(self.run_tool("--restamp"), (0, ""))
        self.assertEqual(self.run_tool("--check"), (0, ""))


if __name__ == "__main__":
    unittest.main()
