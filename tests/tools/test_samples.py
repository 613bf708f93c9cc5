"""The local server's sample puzzles: three in each shipped language, each one a puzzle the workshop can play."""

import json
import re
import unittest
from pathlib import Path

SAMPLES = Path(__file__).resolve().parents[2] / "data/Samples"
COLOURS = ("red", "orange", "yellow", "green", "cyan", "blue", "purple")


class Samples(unittest.TestCase):
    def test_three_playable_puzzles_in_each_language(self):
        languages = []
        for path in sorted(SAMPLES.glob("*.json")):
            with self.subTest(path.name):
                puzzle = json.loads(path.read_text(encoding="utf-8"))
                story, keywords = puzzle["storyFlowData"], puzzle["storyKeywordData"]["mainKeywords"]
                languages.append(puzzle["Language"])
                self.assertRegex(puzzle["Key"], r"^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
                self.assertEqual({path.stem, story["id"], puzzle["storyKeywordData"]["id"]}, {puzzle["Key"]})
                self.assertIn(story["difficult"], (1, 2, 3))
                self.assertTrue(story["title"] and story["story"] and story["truth"])
                self.assertEqual(len(story["questions"]), 3)
                for question in story["questions"]:
                    self.assertGreaterEqual(len(question["answers"]), 4)
                    self.assertTrue(question["question"] and all(question["answers"]))
                self.assertTrue(4 <= len(keywords) <= 8)
                locks = {keyword["depend"] for keyword in keywords if keyword["depend"]}
                keys = set()
                for keyword in keywords:
                    self.assertTrue(4 <= len(keyword["subKeys"]) <= 8, keyword["mainKey"])
                    for sub in keyword["subKeys"]:
                        self.assertTrue(sub["subKey"] and sub["answerStatement"], sub)
                        if sub["unlock"]:
                            keys.add(sub["unlock"])
                            # A key inside its own lock could never be reached.
                            self.assertNotEqual(sub["unlock"], keyword["depend"])
                self.assertTrue(locks)
                self.assertEqual(locks, keys)
                self.assertTrue(locks <= set(COLOURS))
                answers = {sub["answerResult"] for keyword in keywords for sub in keyword["subKeys"]}
                self.assertEqual(answers, {0, 1, 2})
                if puzzle["Language"] == "en":
                    self.assertIsNone(re.search(r"[\u4e00-\u9fff]", json.dumps(puzzle, ensure_ascii=False)))
        self.assertEqual(sorted(languages), ["en"] * 3 + ["zh-CN"] * 3)


if __name__ == "__main__":
    unittest.main()
