"""The atlas tool's own parts: PNG files round-trip, packed sprites never touch,
shapes cover the pixels they should, and the same sources give the same atlas."""
import os
import struct
import sys
import unittest
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "atlas"))

import build  # noqa: E402
from canvas import Canvas  # noqa: E402
from packer import pack  # noqa: E402
from png_io import decode_png, encode_png, png_size  # noqa: E402
from shapes import Circle, Polygon, RoundRect  # noqa: E402


class InlinePool:
    def map(self, fn, items):
        return [fn(i) for i in items]


class PngTest(unittest.TestCase):
    def test_round_trip_keeps_every_byte(self):
        w, h = 5, 3
        pixels = bytes((i * 37) % 256 for i in range(w * h * 4))
        data = encode_png(w, h, pixels)
        self.assertEqual(png_size(data), (w, h))
        self.assertEqual(decode_png(data), (w, h, pixels))

    def test_reads_rows_written_with_prediction_filters(self):
        # Other encoders predict rows (Sub, Up, Average, Paeth); the reader must undo each.
        w, h = 3, 4
        rows = [bytes([10, 20, 30, 255] * w), bytes([11, 22, 33, 200] * w), bytes([5, 250, 7, 9] * w),
                bytes([90, 80, 70, 60] * w)]
        raw = b""
        prev = bytes(w * 4)
        for kind, row in zip((1, 2, 3, 4), rows):
            out = bytearray()
            for i, v in enumerate(row):
                left = row[i - 4] if i >= 4 else 0
                up = prev[i]
                corner = prev[i - 4] if i >= 4 else 0
                if kind == 1:
                    pred = left
                elif kind == 2:
                    pred = up
                elif kind == 3:
                    pred = (left + up) // 2
                else:
                    p = left + up - corner
                    pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                    pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                out.append((v - pred) & 0xFF)
            raw += bytes([kind]) + bytes(out)
            prev = row

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
        data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
        self.assertEqual(decode_png(data)[2], b"".join(rows))

    def test_rejects_what_is_not_a_png(self):
        with self.assertRaises(ValueError):
            png_size(b"GIF89a" + bytes(30))
        with self.assertRaises(ValueError):
            encode_png(2, 2, bytes(15))


class PackerTest(unittest.TestCase):
    def test_sprites_keep_their_padding_and_stay_inside(self):
        sizes = [((i * 7) % 60 + 4, (i * 13) % 50 + 4) for i in range(80)]
        width, padding = 256, 3
        places, height = pack(sizes, width, padding)
        boxes = [(x - padding, y - padding, x + w + padding, y + h + padding) for (x, y), (w, h) in zip(places, sizes)]
        for i, (x0, y0, x1, y1) in enumerate(boxes):
            self.assertTrue(x0 >= 0 and y0 >= 0 and x1 <= width and y1 <= height, i)
            for j in range(i):
                a = boxes[j]
                self.assertTrue(x1 <= a[0] or a[2] <= x0 or y1 <= a[1] or a[3] <= y0, (i, j))

    def test_a_sprite_wider_than_the_atlas_is_refused(self):
        with self.assertRaises(ValueError):
            pack([(300, 10)], 256, 2)


class CanvasTest(unittest.TestCase):
    def alpha(self, cv, x, y):
        return cv.px[y * cv.w + x][3]

    def test_fill_covers_inside_and_blends_one_pixel_of_edge(self):
        cv = Canvas(20, 20)
        cv.fill(Circle(10, 10, 6), (1, 0, 0, 1))
        self.assertAlmostEqual(self.alpha(cv, 10, 10), 1.0)
        self.assertEqual(self.alpha(cv, 1, 1), 0.0)
        edge = self.alpha(cv, 15, 9)  # pixel centre 5.5 from the centre: half a pixel inside
        self.assertGreater(edge, 0.0)
        self.assertLess(edge, 1.0)

    def test_polygon_inside_and_outside_signs(self):
        tri = Polygon([(0, 0), (10, 0), (0, 10)])
        self.assertLess(tri.dist(2, 2), 0)
        self.assertGreater(tri.dist(9, 9), 0)
        self.assertAlmostEqual(RoundRect(0, 0, 10, 10).dist(5, -3), 3.0)

    def test_transparent_pixels_take_the_colour_of_their_neighbours(self):
        cv = Canvas(6, 1)
        cv.fill(RoundRect(0, 0, 2, 1), (0.0, 1.0, 0.0, 1.0))
        out = cv.straight_rgba8(bleed=2)
        self.assertEqual(out[3], 255)
        self.assertEqual(tuple(out[8:12]), (0, 255, 0, 0))  # bled, still transparent
        self.assertEqual(out[5 * 4 + 3], 0)


class BuildTest(unittest.TestCase):
    def test_the_same_source_gives_the_same_atlas(self):
        source = {"atlas": "t", "width": 128, "sprites": [
            {"name": "a", "kind": "coin", "size": [32, 32]},
            {"name": "b", "kind": "button", "size": [60, 30], "colour": "#22D3EE"},
            {"name": "c", "kind": "tag", "size": [40, 40], "mark": "flame", "colour": "#F97316"}]}
        first = build.build_atlas(source, {}, InlinePool())
        build._DRAWN.clear()  # draw again rather than reuse
        second = build.build_atlas(source, {}, InlinePool())
        self.assertEqual(first, second)
        names = [s["name"] for s in first[0]["sprites"]]
        self.assertEqual(names, ["a", "b", "c"])
        self.assertTrue(any(first[3][3::4]))  # something was drawn

    def test_borders_reach_the_index_and_must_leave_a_middle(self):
        source = {"atlas": "t", "width": 128, "sprites": [
            {"name": "p", "kind": "panel", "size": [40, 30], "radius": 8, "border": 10},
            {"name": "q", "kind": "panel", "size": [40, 30], "radius": 8, "border": [12, 4, 8, 6]},
            {"name": "r", "kind": "coin", "size": [16, 16]}]}
        index = build.build_atlas(source, {}, InlinePool())[0]
        self.assertEqual([s.get("border") for s in index["sprites"]], [[10, 10, 10, 10], [12, 4, 8, 6], None])
        for bad in (20, [12, 4, 28, 6], [1, 2, 3], [-1, 0, 0, 0]):
            with self.subTest(border=bad):
                source["sprites"][0]["border"] = bad
                with self.assertRaises(ValueError):
                    build.build_atlas(source, {}, InlinePool())

    def test_digits_and_lesson_pictures_draw_the_same_bytes_twice(self):
        sprites = [{"name": "d%d" % i, "kind": "digit", "size": [24, 32], "digit": str(i), "colour": "#FFFFFF"}
                   for i in range(10)]
        sprites.append({"name": "g", "kind": "guide_picture", "size": [112, 60], "lesson": "spin"})
        source = {"atlas": "t", "folder": "Images", "sprites": sprites}
        first = build.build_pictures(source, {}, InlinePool())
        build._DRAWN.clear()  # draw again rather than reuse
        self.assertEqual(first, build.build_pictures(source, {}, InlinePool()))
        drawn = [sum(px[3::4]) for _, _, px in first.values()]
        self.assertTrue(all(drawn))
        # Every numeral has its own strokes: no two digits come out alike.
        self.assertEqual(len({px for _, _, px in first.values()}), len(sprites))

    def test_a_name_used_twice_is_refused(self):
        source = {"atlas": "t", "sprites": [{"name": "a", "kind": "coin", "size": [8, 8]}] * 2}
        with self.assertRaises(ValueError):
            build.build_atlas(source, {}, InlinePool())


if __name__ == "__main__":
    unittest.main()
