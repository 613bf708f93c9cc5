"""The puzzle compiler, tried on the first puzzle and on broken copies of it."""

import json
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools/assets"))
import puzzles

SOURCE = (ROOT / "data/Puzzles/01.puzzle").read_text(encoding="utf-8")


def build(source, name="01", **more):
    """Builds the tables of `source` saved as `name`, and of each further {name: source}."""
    with tempfile.TemporaryDirectory() as folder:
        for stem, text in {name: source, **more}.items():
            Path(folder, f"{stem}.puzzle").write_text(text, encoding="utf-8")
        return {path: json.loads(data) for path, data in puzzles.build_tables(folder).items()}


class PuzzleTables(unittest.TestCase):
    def test_the_number_decides_chapter_and_narrator(self):
        for name, chapter, narrator in (("32", "4", 0), ("33", "5", 1)):
            tables = build(SOURCE, name)
            self.assertEqual(tables["Config/ChapterConfig.json"][chapter]["storyRef"], [name])
            self.assertEqual(tables["Config/StoryConfig.json"][name]["narrator"], narrator)

    def test_keys_fit_their_locks_and_translations_line_up(self):
        tables = build(SOURCE)
        keywords = tables["Config/KeywordConfig.json"]["1"]["mainKeywords"]
        english = tables["Localization/en/Config/KeywordConfigL18N.json"]["1"]["mainKeywords"]
        self.assertEqual([keyword["depend"] for keyword in keywords], [None] * 4 + [keywords[0]["subKeys"][2]["unlock"]])
        for_sale = keywords[0]["subKeys"][1]
        self.assertEqual((for_sale["answerResult"], for_sale["avatarId"], for_sale["good"]), (1, "2", False))
        self.assertEqual((for_sale["subKey"], english[0]["subKeys"][1]["subKey"]), ("出售", "For sale"))

    def test_chapters_grow_harder_in_the_order_they_open(self):
        hard = SOURCE.replace("difficulty 1", "difficulty 2")
        # Chapter 5 opens second, so it may be harder than chapter 1 but not easier.
        self.assertIn("33", build(hard, "01", **{"33": SOURCE.replace("difficulty 1", "difficulty 3")})["Config/StoryConfig.json"])
        with self.assertRaises(puzzles.PuzzleError) as caught:
            build(hard, "01", **{"33": SOURCE})
        self.assertIn("chapter 5 is easier than chapter 1, which opens before it", str(caught.exception))

    def test_faults_are_reported_with_file_and_line(self):
        for old, new, message in (
            (" | The Perfect Window", "", "01.puzzle:1: expected '中文 | English'"),
            ("| For sale", "| 出售", "01.puzzle:24: untranslated"),
            ("| For sale", "| Offered to the customers", "does not fit a chip"),
            ("= 是一直", "- 是一直", "comes first"),
            ("= 是一直", "= 是面包师好多年前买来以后一直", "stands out"),
            ("unrelated ", "no ", "no question is answered 'unrelated'"),
            ("yes* ", "yes ", "2 good questions"),
            ("no 烤炉", "# 烤炉", "3 questions, expected 4 to 8"),
            ("opens 约定", "opens 约会", "no locked keyword '约会'"),
            ("keyword 焦面包", "locked 焦面包", "no question within reach opens '约定'"),
        ):
            with self.subTest(message), self.assertRaises(puzzles.PuzzleError) as caught:
                build(SOURCE.replace(old, new))
            self.assertIn(message, str(caught.exception))


if __name__ == "__main__":
    unittest.main()
