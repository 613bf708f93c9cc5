"""The committed tour plays are what tools/plays/make-tour.py writes from tools/plays/tour.steps."""

import subprocess
import sys
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


class Tour(unittest.TestCase):
    def test_the_plays_match_their_steps(self):
        run = subprocess.run([sys.executable, ROOT / "tools/plays/make-tour.py", "--check"], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)


if __name__ == "__main__":
    unittest.main()
