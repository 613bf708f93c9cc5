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
    def test_committed_play_is_what_the_puzzles_give(self):
        self.assertEqual(make_whole_game.PLAY.read_text(encoding="utf-8"), make_whole_game.whole_game(),
                         "tests/plays/whole-game.play is stale: run tools/plays/make-whole-game.py")

    def test_every_right_answer_and_lock_opener_is_played(self):
        play = make_whole_game.PLAY.read_text(encoding="utf-8")
        for puzzle in make_whole_game.read_puzzles():
            if puzzle.chapter not in make_whole_game.PLAYED_CHAPTERS:
                continue
            for final in puzzle.finals:
                self.assertIn(f'tap "{final.options[0][0]}"', play, f"puzzle {puzzle.number}")
            for _, question in make_whole_game.lock_openers(puzzle):
                self.assertIn(f'tap "{question.chip[0]}"', play, f"puzzle {puzzle.number}")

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
