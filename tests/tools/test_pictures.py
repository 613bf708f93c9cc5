"""The picture step of the asset build, run as the build runs it, on a few small pictures."""

import struct
import unittest
import zlib

from asset_build import AssetBuildCase

KIT = """<svg xmlns="http://www.w3.org/2000/svg"><defs>
<g id="sun"><circle cx="8" cy="8" r="8" fill="url(#warm)"/></g>
<linearGradient id="warm"><stop stop-color="#F2B24C"/></linearGradient>
<rect id="unused" width="1" height="1"/>
</defs></svg>"""
ICON = '<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><use href="#sun"/></svg>'
BACKGROUND = """<svg xmlns="http://www.w3.org/2000/svg" width="1280" height="720"><defs></defs>
<rect width="1280" height="720" fill="#141A33"/></svg>"""


def png_size(path):
    return struct.unpack(">II", path.read_bytes()[16:24])


def png_pixel(path, x, y):
    """Answers the RGBA of one pixel of an 8-bit RGBA PNG."""
    data, at, packed = path.read_bytes(), 8, b""
    width, _ = png_size(path)
    while at < len(data):
        (length,) = struct.unpack(">I", data[at : at + 4])
        if data[at + 4 : at + 8] == b"IDAT":
            packed += data[at + 8 : at + 8 + length]
        at += 12 + length
    raw, stride, previous = zlib.decompress(packed), width * 4, bytearray(width * 4)
    for row in range(y + 1):
        line = raw[row * (stride + 1) : (row + 1) * (stride + 1)]
        kind, current = line[0], bytearray(line[1:])
        for i in range(stride):
            left = current[i - 4] if i >= 4 else 0
            up, corner = previous[i], previous[i - 4] if i >= 4 else 0
            guess = left + up - corner
            paeth = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))[2]
            current[i] = (current[i] + (0, left, up, (left + up) // 2, paeth)[kind]) & 0xFF
        previous = current
    return tuple(previous[x * 4 : x * 4 + 4])


def jpg_size(path):
    data = path.read_bytes()
    at = 2
    while data[at + 1] not in (0xC0, 0xC2):
        at += 2 + int.from_bytes(data[at + 2 : at + 4], "big")
    return int.from_bytes(data[at + 7 : at + 9], "big"), int.from_bytes(data[at + 5 : at + 7], "big")


class PictureStep(AssetBuildCase):
    SOURCES = {
        "Kit/parts.svg": KIT,
        "Icons/sun.svg": ICON,
        "Stage/BG/9.jpg.svg": BACKGROUND,
        "Samples/cafe/bg.jpg.svg": BACKGROUND,
        "Samples/cafe/truth.jpg.svg": BACKGROUND,
    }
    BUILT = "*.*g"

    def test_pictures_are_drawn_at_their_size_and_catalogued_without_endings(self):
        catalogue = self.built()
        self.assertEqual(
            {name: file for name, file in catalogue.items() if file.endswith("g")},
            {
                "Icons/sun": "Icons/sun.png",
                "Stage/BG/9": "Stage/BG/9.jpg",
                "Stage/Preview/9": "Stage/Preview/9.jpg",
                # A sample puzzle's folder is laid out as a player's: its background gives its preview, its truth none.
                "Samples/cafe/bg": "Samples/cafe/bg.jpg",
                "Samples/cafe/preview": "Samples/cafe/preview.jpg",
                "Samples/cafe/truth": "Samples/cafe/truth.jpg",
            },
        )
        self.assertFalse(any(name.startswith("Kit") for name in catalogue))
        self.assertEqual(png_size(self.out / "Icons/sun.png"), (16, 16))
        self.assertEqual(jpg_size(self.out / "Stage/BG/9.jpg"), (1280, 720))
        self.assertEqual(jpg_size(self.out / "Stage/Preview/9.jpg"), (640, 360))
        self.assertEqual(jpg_size(self.out / "Samples/cafe/preview.jpg"), (640, 360))
        # The kit's part and the gradient it refers to were drawn, around a transparent corner.
        self.assertEqual(png_pixel(self.out / "Icons/sun.png", 8, 8), (0xF2, 0xB2, 0x4C, 255))
        self.assertEqual(png_pixel(self.out / "Icons/sun.png", 0, 0)[3], 0)

    def test_only_what_changed_is_drawn_again(self):
        self.built()
        before = self.times()
        self.built()
        self.assertEqual(self.times(), before)
        kit = self.data / "Kit/parts.svg"
        kit.write_text(kit.read_text().replace("#F2B24C", "#66E1F3"))
        self.built()
        after = self.times()
        changed = {name for name in after if after[name] != before[name]}
        self.assertEqual(changed, {"sun.png"})

    def test_faults_name_the_picture(self):
        self.assert_each_fails(
            ("Icons/broken.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect", "Icons/broken.svg: rsvg-convert failed"),
            ("Icons/moon.svg", ICON.replace("#sun", "#moon"), "Icons/moon.svg: no part '#moon'"),
            ("Icons/shadow.svg", ICON.replace("<use", "<filter><feDropShadow/></filter><use"), "feDropShadow"),
        )
        # The good pictures of a failed build are kept and not drawn again.
        before = self.times()
        self.built()
        self.assertEqual(self.times(), before)


if __name__ == "__main__":
    unittest.main()
