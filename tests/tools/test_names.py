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
}
CATALOGUE = {"Audio/Music/标题昼", "UI/Kit/lamp", "Preview/EncycloPedia/doc_diary"}


class AssetNames(unittest.TestCase):
    def test_reports_each_missing_name_where_it_is_named(self):
        with tempfile.TemporaryDirectory() as folder:
            for relative, text in SOURCES.items():
                Path(folder, relative).parent.mkdir(parents=True, exist_ok=True)
                Path(folder, relative).write_text(text, encoding="utf-8")
            faults = names.unresolved(folder, CATALOGUE)
        self.assertEqual(
            faults,
            [
                "Scripts/Day.nani:3: no asset 'Music/Day' in the catalogue",
                "Scripts/Day.nani:5: no asset 'Audio/SE/click' in the catalogue",
                "Panels/Lamp.xml:3: no asset 'Stage/BG/9' in the catalogue",
                "Config/InventoryConfig.json: item '101': no asset 'PortraitMark/portrait_default' in the catalogue",
            ],
        )


if __name__ == "__main__":
    unittest.main()
