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
CATALOGUE = {"Audio/Music/标题昼", "UI/Kit/lamp", "Scripts/Day", "Panels/Lamp"}


class AssetNames(unittest.TestCase):
    def unresolved(self, catalogue):
        with tempfile.TemporaryDirectory() as folder:
            for relative, text in SOURCES.items():
                Path(folder, relative).parent.mkdir(parents=True, exist_ok=True)
                Path(folder, relative).write_text(text, encoding="utf-8")
            return names.unresolved(folder, catalogue)

    def test_reports_each_missing_name_where_it_is_named(self):
        self.assertEqual(
            self.unresolved(CATALOGUE),
            [
                "Scripts/Day.nani:3: no asset 'Music/Day' in the catalogue",
                "Scripts/Day.nani:5: no asset 'Audio/SE/click' in the catalogue",
                "Panels/Lamp.xml:3: no asset 'Stage/BG/9' in the catalogue",
            ],
        )

    def test_holds_the_collection_to_its_pictures_once_they_have_come(self):
        faults = self.unresolved(CATALOGUE | {"Audio/Music/Day", "PortraitMark/mark_default"})
        self.assertIn("Config/InventoryConfig.json: item '101': no asset 'PortraitMark/portrait_default'", " / ".join(faults))
        self.assertNotIn("doc_diary", " / ".join(faults))


if __name__ == "__main__":
    unittest.main()
