"""The check of asset names, tried on a small data folder."""

import json
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools/assets"))
import names

SOURCES = {
    "Scripts/Day.nani": "# 点击开始\n@bgm Audio/Music/标题昼 fade:1\n@bgm Music/Day fade:1\n@stopBgm fade:1\n@sound Audio/SE/click\n",
    "Panels/Lamp.xml": '<Node name="Lamp">\n  <Image sprite="UI/Kit/lamp" color="#fff"/>\n  <Image sprite="Stage/BG/9"/>\n  <Text text="UI/ in a text names nothing"/>\n</Node>\n',
    "Config/InventoryConfig.json": json.dumps(
        {"1": {"catagroy": 0, "artFile": "doc_diary"}, "101": {"catagroy": 5, "artFile": "portrait_default"}}
    ),
    # Puzzle 10, of chapter 2, calls for its story picture, its thumbnail, its truth picture and its chapter's card.
    "Puzzles/10.puzzle": "title 十 | Ten\n",
    "Scripts/Memory.nani": "# 回忆0\n@spawn MemoryUI params:时雨\n",
    "Samples/cafe.json": "{}",
    # Code beside the data folder: a whole name, a prefix it completes, and a sound played by its short name.
    "../src/scenes/Lamp.cpp": 'Load("UI/Kit/lamp"); Load("Stage/BG/" + id); Load("Misc/logo_" + locale);\n'
    'PlaySE("click_cute"); Load(fmt::format("Stage/Truth/{:02}_truth", n));\nLoad("Misc/moon");',
}
CATALOGUE = {
    "Audio/Music/标题昼",
    "UI/Kit/lamp",
    "Preview/EncycloPedia/doc_diary",
    "Stage/BG/10",
    "Stage/Preview/10",
    "UI/Chapters/2",
    "Samples/cafe/bg",
    "Samples/cafe/preview",
}


class AssetNames(unittest.TestCase):
    def test_reports_each_missing_name_where_it_is_named(self):
        with tempfile.TemporaryDirectory() as folder:
            data = Path(folder, "data")
            for relative, text in SOURCES.items():
                (data / relative).parent.mkdir(parents=True, exist_ok=True)
                (data / relative).write_text(text, encoding="utf-8")
            faults = names.unresolved(data, CATALOGUE)
        self.assertEqual(
            faults,
            [
                "Scripts/Day.nani:3: no asset 'Music/Day' in the catalogue",
                "Scripts/Day.nani:5: no asset 'Audio/SE/click' in the catalogue",
                "Panels/Lamp.xml:3: no asset 'Stage/BG/9' in the catalogue",
                "Config/InventoryConfig.json: item '101': no asset 'PortraitMark/portrait_default' in the catalogue",
                "Puzzles/10.puzzle: no asset 'Stage/Truth/10_truth' in the catalogue",
                "Scripts/Memory.nani:2: no asset 'Stage/Memory/时雨' in the catalogue",
                "Samples/cafe.json: no asset 'Samples/cafe/truth' in the catalogue",
                "src/scenes/Lamp.cpp:2: no asset 'Audio/SE/click_cute' in the catalogue",
                "src/scenes/Lamp.cpp:3: no asset 'Misc/moon' in the catalogue",
            ],
        )


if __name__ == "__main__":
    unittest.main()
