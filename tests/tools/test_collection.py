"""The collection: the items the game names, one growth effect for each target on an item a player can get, and
every text in both shipped locales."""

import json
import re
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
DATA = ROOT / "data"
LOCALES = ("zh-CN", "en")
# Revealed or granted by a new game, before any script runs.
NEW_GAME = {"1", "39", "110", "100", "101", "201", "202"}


def read(path):
    return json.loads((DATA / path).read_text(encoding="utf-8"))


ITEMS = read("Config/InventoryConfig.json")
# The texts of code, by key, in the source locale.
UI_STRINGS = dict(
    (key, "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', text)))
    for key, text in re.findall(
        r'X\((\w+),\s*((?:"(?:[^"\\]|\\.)*"[\s\\]*)+)\)', (ROOT / "src/state/UIStrings.h").read_text(encoding="utf-8")
    )
)
MEMORIES = ["如梦方醒", "时雨", "格格不入", "恨意", "无名之火", "威胁", "白·月·光", "欲求", "已删除"]
EFFECTS = read("Config/InventoryLevelEffectConfig.json")


def effect_ids(item):
    found = re.search(r"(?:^|;)effect:([^;]*)", item.get("extArg", ""))
    return [effect for effect in found.group(1).split(",") if effect] if found else []


def script_unlocks():
    """(item, detail count or None for all) for every @unlock of the scripts."""
    unlocks = []
    for script in (DATA / "Scripts").glob("*.nani"):
        for line in script.read_text(encoding="utf-8").splitlines():
            command = line.strip().split()
            if command[:1] == ["@unlock"]:
                for target in command[1].split(","):
                    item, _, count = target.partition("_")
                    unlocks.append((item, int(count) if count else None))
    return unlocks


class Collection(unittest.TestCase):
    def test_the_items_the_game_names_are_there(self):
        for id in ("1", "3", "39", "100", "101", "110", "201", "202"):
            self.assertIn(id, ITEMS)
        self.assertEqual((ITEMS["101"]["catagroy"], ITEMS["201"]["catagroy"]), (5, 6))
        for id in ("101", "201"):
            self.assertIn("default", ITEMS[id]["extArg"].split(";"))
        for id, item in ITEMS.items():
            self.assertEqual(item["id"], id)
            self.assertNotIn("_", id)
            self.assertTrue(all(detail["token"] in (0, 1) for detail in item["details"]), id)

    def test_each_target_has_one_effect_on_an_item_a_player_can_get(self):
        self.assertEqual(sorted(effect["target"] for effect in EFFECTS.values()), list(range(13)))
        self.assertEqual((EFFECTS["DAILY_FIRST_AD_BONUS_NIGHT"]["category"], EFFECTS["DAILY_FIRST_AD_BONUS_NIGHT"]["target"]), (0, 6))
        self.assertEqual(EFFECTS["PIECE_EXCHANGE_UNLOCK"]["target"], 7)
        for effect in EFFECTS.values():
            self.assertEqual(effect["category"], 0 if effect["target"] < 7 else 1, effect["id"])
        reachable = NEW_GAME | {item for item, count in script_unlocks() if count != 0}
        carried = {}
        for id, item in ITEMS.items():
            for effect in effect_ids(item):
                self.assertIn(effect, EFFECTS, id)
                carried[effect] = id
        self.assertEqual(sorted(carried), sorted(EFFECTS))
        for effect, id in carried.items():
            self.assertIn(id, reachable, f"{effect} sits on '{id}', which nothing reveals")

    def test_the_item_that_opens_the_ending_is_found_before_it(self):
        carrier = next(id for id, item in ITEMS.items() if "DAILY_FIRST_AD_BONUS_NIGHT" in effect_ids(item))
        night = (DATA / "Scripts/Night.nani").read_text(encoding="utf-8")
        start = night.index("# 夜晚话题6")
        before_ending = night[:start] + night[night.index("\n# ", start + 1) :]
        self.assertRegex(before_ending, rf"@unlock (\S+,)?{carrier}(_[1-9]\d*)?(,|\s)")

    def test_script_unlocks_name_real_details(self):
        for item, count in script_unlocks():
            with self.subTest(item):
                self.assertIn(item, ITEMS)
                self.assertLessEqual(count or 0, len(ITEMS[item]["details"]))

    def test_every_text_is_translated_in_both_locales(self):
        for locale in LOCALES:
            items = read(f"Localization/{locale}/Config/InventoryConfigL18N.json")
            effects = read(f"Localization/{locale}/Config/InventoryLevelEffectConfigL18N.json")
            with self.subTest(locale):
                self.assertEqual(list(items), list(ITEMS))
                self.assertEqual(list(effects), list(EFFECTS))
                for id, entry in items.items():
                    self.assertTrue(entry["title"])
                    self.assertEqual(len(entry["details"]), len(ITEMS[id]["details"]), id)
                    self.assertTrue(all(entry["details"]), id)
                for entry in effects.values():
                    self.assertTrue(entry["title"] and entry["desc"])
        english = json.dumps(read("Localization/en/Config/InventoryConfigL18N.json"), ensure_ascii=False)
        self.assertIsNone(re.search(r"[\u4e00-\u9fff]", english), "Chinese left in the English collection")

    def test_the_ui_document_is_complete_in_both_locales(self):
        self.assertGreater(len(UI_STRINGS), 200)
        marks = lambda text: sorted(re.findall(r"\{\d+[^}]*\}|<sprite=\d+>", text))
        for path in ("Text/UI.json", "Localization/en/Text/UI.json"):
            with self.subTest(path):
                records = {record["key"]: record["value"] for record in read(path)["records"]}
                for key in [*UI_STRINGS, *MEMORIES, "小昼", "小夜", "纸蛾"]:
                    self.assertTrue(records.get(key), key)
                for key, source in UI_STRINGS.items():
                    self.assertEqual(marks(records[key]), marks(source), key)
        source = {record["key"]: record["value"] for record in read("Text/UI.json")["records"]}
        self.assertEqual({key: source[key] for key in UI_STRINGS}, UI_STRINGS)


if __name__ == "__main__":
    unittest.main()
