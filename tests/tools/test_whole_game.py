"""The whole-game play, against the puzzle files it is written from."""

import importlib.util
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "tools/plays/make-whole-game.py"
spec = importlib.util.spec_from_file_location("make_whole_game", SCRIPT)
make_whole_game = importlib.util.module_from_spec(spec)
spec.loader.exec_module(make_whole_game)


class WholeGamePlay(unittest.TestCase):
    def test_committed_plays_are_what_the_puzzles_give(self):
        for language, play in ((make_whole_game.ZH, make_whole_game.PLAY), (make_whole_game.EN, make_whole_game.ENGLISH_PLAY)):
            self.assertEqual(play.read_text(encoding="utf-8"), make_whole_game.whole_game(language),
                             f"tests/plays/{play.name} is stale: run tools/plays/make-whole-game.py")

    def test_every_right_answer_and_lock_opener_is_played_in_both_languages(self):
        for language, play in ((make_whole_game.ZH, make_whole_game.PLAY), (make_whole_game.EN, make_whole_game.ENGLISH_PLAY)):
            text = play.read_text(encoding="utf-8")
            for puzzle in make_whole_game.read_puzzles():
                for final in puzzle.finals:
                    self.assertIn(f"tap {make_whole_game.quoted(final.options[0][language])}", text, puzzle.number)
                for _, question in make_whole_game.lock_openers(puzzle):
                    self.assertIn(f"tap {make_whole_game.quoted(question.chip[language])}", text, puzzle.number)

    def test_a_lock_no_open_keyword_leads_to_is_refused(self):
        puzzle = make_whole_game.read_puzzles()[0]
        for keyword in puzzle.keywords:
            for question in keyword.questions:
                question.opens = None
        puzzle.keywords[0].questions[0].opens = puzzle.keywords[0].chip[0]
        puzzle.keywords[0].locked = True
        with self.assertRaises(SystemExit):
            make_whole_game.lock_openers(puzzle)


if __name__ == "__main__":
    unittest.main()
