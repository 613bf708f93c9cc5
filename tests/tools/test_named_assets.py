"""Every picture and sound that the game names is in the built catalogue: the names written in scenes, panels,
templates and code, the pictures that each row of a table calls for, and the sounds the game plays by name."""

import json
import os
import re
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
DATA = ROOT / "data"
BUILT = os.environ.get("VRELLIN_DATA")
# A quoted asset name in a layout file or in code; a name that ends in "/" is a prefix that code completes.
NAMED = re.compile(r'"((?:Stage|UI|Misc|Audio|PortraitMark|Preview|Samples)/[^"\s]*[^"/\s])"')
PORTRAIT, MARK = 5, 6

EFFECTS = """click1 click2 click4 click_cute click_cancel di0 di1 di2 di3 di4 waterdrop1 good good2 inspiration aftercorrect
afterwrong bp2 光标选择1 点击气泡 错误1 success3 success4 suspect suspect2 paper2 openbook1 openbook2 deletepaper wipeout
pressstart 揭示 reward1 reward2 reward3 reward4""".split()
VOICES = """yes no unrelated correct wrong youranswer title sel start story continue1 continue2""".split()
MUSIC = "谜昼 谜夜 经典谜1 经典谜2 工坊 标题昼 标题夜 回忆 片尾".split()


def read(path):
    return json.loads((DATA / path).read_text(encoding="utf-8"))


def written_names():
    """{name: where it is written} for every whole asset name in the layouts and the code."""
    found = {}
    sources = [*DATA.glob("Scenes/**/*.xml"), *DATA.glob("Panels/**/*.xml"), *DATA.glob("Templates/**/*.xml")]
    sources += [*(ROOT / "src").rglob("*.cpp"), *(ROOT / "src").rglob("*.h")]
    for source in sources:
        for name in NAMED.findall(source.read_text(encoding="utf-8")):
            found.setdefault(name, source.relative_to(ROOT).as_posix())
    return found


def table_names():
    """{name: the row that calls for it} for the pictures that the tables, scripts and samples imply."""
    found = {}
    for id, item in read("Config/InventoryConfig.json").items():
        folder = "PortraitMark" if item["catagroy"] in (PORTRAIT, MARK) else "Preview/EncycloPedia"
        found[f"{folder}/{item['artFile']}"] = f"item {id}"
    for puzzle in sorted((DATA / "Puzzles").glob("*.puzzle")):
        number = int(puzzle.stem)
        for name in (f"Stage/BG/{number}", f"Stage/Preview/{number}", f"Stage/Truth/{number:02d}_truth"):
            found[name] = f"puzzle {puzzle.name}"
    for chapter in range(1, 9):
        found[f"UI/Chapters/{chapter}"] = f"chapter {chapter}"
    memories = re.findall(r"@spawn MemoryUI params:(\S+)", (DATA / "Scripts/Memory.nani").read_text(encoding="utf-8"))
    for memory in memories:
        found[f"Stage/Memory/{memory}"] = f"memory {memory}"
    for sample in DATA.glob("Samples/*.json"):
        for picture in ("bg", "preview", "truth"):
            found[f"Samples/{sample.stem}/{picture}"] = f"sample {sample.name}"
    return found, memories


def played_names():
    names = [f"Audio/SE/{effect}" for effect in EFFECTS] + [f"Audio/Music/{tune}" for tune in MUSIC]
    names += [f"Audio/Voice/Sys/{side}_{voice}" for side in ("day", "night") for voice in VOICES]
    return {name: "a sound the game plays" for name in names}


@unittest.skipUnless(BUILT, "needs the built assets: VRELLIN_DATA names their folder")
class NamedAssets(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.catalogue = json.loads(Path(BUILT, "catalogue.json").read_text(encoding="utf-8"))

    def assertCatalogued(self, names):
        missing = {name: where for name, where in names.items() if name not in self.catalogue}
        self.assertEqual(missing, {}, "named but not in the catalogue")

    def test_the_names_written_in_layouts_and_code_are_catalogued(self):
        names = written_names()
        # The scan must see the layouts' pictures: one of them, at least, is a kit piece every panel uses.
        self.assertIn("UI/Kit/panel_day", names)
        self.assertCatalogued(names)

    def test_every_row_puzzle_chapter_memory_and_sample_has_its_pictures(self):
        names, memories = table_names()
        self.assertEqual(len(memories), 8)
        self.assertEqual(sum(where.startswith("puzzle") for where in names.values()), 64 * 3)
        self.assertCatalogued(names)

    def test_every_sound_the_game_plays_is_catalogued(self):
        self.assertCatalogued(played_names())


if __name__ == "__main__":
    unittest.main()
