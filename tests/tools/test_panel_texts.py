"""Every text that a panel, template or scene writes in Chinese is a record of the document "UI" in both shipped
locales, so that it shows in the player's language."""

import json
import re
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

DATA = Path(__file__).resolve().parents[2] / "data"
FOLDERS = ("Panels", "Templates", "Spawn", "Scenes")
MARKS = re.compile(r"<sprite=\d+>|<color=[^>]*>|</color>|<link=[^>]*>|</link>|<br>|\{\d+[^}]*\}")


def template_texts():
    for folder in FOLDERS:
        for path in sorted((DATA / folder).rglob("*.xml")):
            if "Fixtures" in path.parts:
                continue
            for element in ElementTree.parse(path).iter():
                for name, value in element.attrib.items():
                    if (name == "text" or name.endswith(".text")) and re.search(r"[\u4e00-\u9fff]", value):
                        yield path.relative_to(DATA), value


def records(path):
    document = json.loads((DATA / path).read_text(encoding="utf-8"))
    return {record["key"]: record["value"] for record in document["records"]}


class PanelTexts(unittest.TestCase):
    def test_every_template_text_has_its_english_with_the_same_marks(self):
        source, english = records("Text/UI.json"), records("Localization/en/Text/UI.json")
        texts = list(template_texts())
        self.assertGreater(len(texts), 50)
        for path, text in texts:
            # "@key" names its record where the text alone is the key of another record, such as a format.
            key = text.removeprefix("@")
            with self.subTest(f"{path}: {text[:30]}"):
                self.assertTrue(key in source, "no record")
                shown = source[key] if text.startswith("@") else text
                self.assertEqual(sorted(MARKS.findall(source[key])), sorted(MARKS.findall(shown)))
                self.assertTrue(english.get(key))
                self.assertIsNone(re.search(r"[\u4e00-\u9fff]", english[key]), "Chinese left in the English")
                self.assertEqual(sorted(MARKS.findall(english[key])), sorted(MARKS.findall(shown)))

if __name__ == "__main__":
    unittest.main()
