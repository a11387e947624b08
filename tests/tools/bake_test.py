"""Bakes small art folders with the real tool (its path is the argument) and reads the result."""
import itertools
import plistlib
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib
from pathlib import Path

TOOL = sys.argv.pop()


def read_png(path):
    """Rows of (r, g, b, a). The tool writes unfiltered rows."""
    data, at, packed = path.read_bytes(), 8, b""
    width, height = struct.unpack(">II", data[16:24])
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IDAT":
            packed += data[at + 8:at + 8 + length]
        at += length + 12
    raw, stride = zlib.decompress(packed), 4 * width + 1
    assert not any(raw[::stride])
    return [list(struct.iter_unpack("4B", raw[y * stride + 1:(y + 1) * stride])) for y in range(height)]


def numbers(text):
    return [int(number) for number in re.findall(r"\d+", text)]


class BakeTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.write("shared/palette.txt", "red #ff0000 a note\n")

    def write(self, name, text):
        path = self.root / "art" / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(f"<svg>{text}</svg>" if name.endswith(".svg") else text)

    def bake(self, first="one"):
        command = [TOOL, "art", "cache", "sheets", "out", first, "two"]
        return subprocess.run(command, cwd=self.root, capture_output=True, text=True)

    def sheet(self, first="one"):
        """The frames, and the pixels of the page that each is on."""
        self.assertEqual(self.bake(first).stderr, "")
        plist = plistlib.loads((self.root / "out/one.plist").read_bytes())
        pages = [read_png(self.root / "out" / page["textureFileName"]) for page in plist["metadata"]["pages"]]
        for page, entry in zip(pages, plist["metadata"]["pages"]):
            self.assertEqual(numbers(entry["size"]), [len(page[0]), len(page)])
        return plist["frames"], {name: pages[frame["page"]] for name, frame in plist["frames"].items()}

    def test_a_frame_is_trimmed_with_straight_alpha_and_bled_colour(self):
        self.write("one/a.svg", '<g frame="a+.png" size="20 10">'
                                '<rect x="4" y="2" width="6" height="3" fill="$red" opacity=".5"/></g>')
        frames, pages = self.sheet()
        frame, pixels = frames["a+.png"], pages["a+.png"]
        self.assertEqual((frame["sourceSize"], frame["sourceColorRect"], frame["scale"]),
                         ("{40,20}", "{{7,3},{14,8}}", 2))
        self.assertNotIn("opaque", frame)
        x, y, _, _ = numbers(frame["frame"])
        self.assertEqual([pixels[y][x], pixels[y + 1][x + 1]], [(255, 0, 0, 0), (255, 0, 0, 128)])

    def test_packed_tiles_keep_their_pixels_and_repeat_their_edges(self):
        tiles = [(10 + i, 5 + i * 37 % 90, 3 + i * 53 % 60) for i in range(40)]
        each = " ".join(",".join(map(str, tile)) for tile in tiles)
        self.write("one/a.svg", f'<g each="{each}" frame="{{0}}" size="{{1}} {{2}}" scale="1">'
                                '<rect width="{1}" height="{2}" fill="rgb({0},0,0)"/></g>')
        frames, pages = self.sheet()
        for red, width, height in tiles:
            x, y, *size = numbers(frames[str(red)]["frame"])
            self.assertEqual(size, [width, height])
            self.assertEqual(frames[str(red)]["opaque"], 1)
            area = itertools.product(range(y - 1, y + height + 1), range(x - 1, x + width + 1))
            self.assertEqual({pages[str(red)][v][u] for v, u in area}, {(red, 0, 0, 255)})

    def test_a_large_sheet_is_cut_into_pages_of_even_size(self):
        tiles = [(10 + i, 700, 400 + 40 * i) for i in range(6)]
        each = " ".join(",".join(map(str, tile)) for tile in tiles)
        self.write("one/a.svg", f'<g each="{each}" frame="{{0}}" size="{{1}} {{2}}" scale="1">'
                                '<rect width="{1}" height="{2}" fill="rgb({0},0,0)"/></g>')
        frames, pages = self.sheet()
        distinct = {id(page): page for page in pages.values()}.values()
        self.assertEqual(len(distinct), 2)
        for page in distinct:
            self.assertLess(len(page) * len(page[0]), 1_800_000)
        for red, width, height in tiles:
            x, y, *size = numbers(frames[str(red)]["frame"])
            self.assertEqual(pages[str(red)][y + height // 2][x + width // 2], (red, 0, 0, 255))
        (self.root / "art/one/a.svg").unlink()
        for name, red in [("b", 1), ("c", 2)]:
            self.write(f"one/{name}.svg", " ".join(
                f'<g frame="{name}{i}" size="400 400" scale="1"><rect width="400" height="400" fill="rgb({red},{i},0)"/></g>'
                for i in range(4)))
        frames, pages = self.sheet()
        for name in "bc":
            self.assertEqual(len({id(pages[f"{name}{i}"]) for i in range(4)}), 1, "a file's frames share a page")
        self.assertNotEqual(id(pages["b0"]), id(pages["c0"]))
        frames, pages = self.sheet("one:whole")
        self.assertEqual(len({id(page) for page in pages.values()}), 1)
        self.assertEqual(sorted(path.name for path in (self.root / "out").glob("one*")),
                         ["one-1.png", "one.plist"])

    def test_a_turned_gradient_fades_out_at_its_edge(self):
        self.write("loose/a.svg", '<g frame="a.png" size="60 60"><circle r="30" '
                                  'transform="translate(30 30) rotate(45)" fill="radial($red, $red/0)"/></g>')
        self.bake()
        self.assertLess(read_png(self.root / "out/a.png")[30][1][3], 20)

    def test_only_the_sheet_that_a_change_reaches_is_baked_again(self):
        self.write("shared/a.svg", '<rect id="dot" width="1" height="1"/>')
        self.write("one/a.svg", '<g frame="a" size="4 4"><use href="#dot"/></g>')
        self.write("two/b.svg", '<g frame="b" size="4 4"/>')
        self.bake()
        self.assertEqual(self.bake().stdout, "")
        (self.root / "out/one-2.png").write_bytes(b"")  # from an earlier bake that had more pages
        self.write("shared/a.svg", '<rect id="dot" width="2" height="2"/>')
        self.assertEqual(re.findall(r"(\w+):", self.bake().stdout), ["one"])
        (self.root / "art/one/a.svg").unlink()
        self.assertEqual(self.sheet()[0], {})
        self.assertEqual(sorted(path.name for path in (self.root / "out").glob("one*")),
                         ["one-1.png", "one.plist"])

    def test_mistakes_fail_the_build(self):
        self.write("two/b.svg", '<g frame="b" size="4 4"/>')
        for source, message in [
            ('<g frame="b" size="4 4"/>', "is also in"),
            ('<g frame="a" size="4 4" fill="$pink"/>', "no $pink"),
            ('<g frame="a" size="4 4"><use href="#lost"/></g>', "'lost'"),
            ('<g frame="a" size="3 3" scale=".5"/>', "whole pixels"),
            ('<g frame="a" size="4 4">', "a.svg:1"),
            ('<g frame="a" size="2100 1"><rect width="2100" height="1"/></g>', "does not fit"),
        ]:
            with self.subTest(message):
                self.write("one/a.svg", source)
                result = self.bake()
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)


unittest.main()
