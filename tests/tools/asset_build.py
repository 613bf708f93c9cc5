"""A fixture for tests of the asset build: a scratch data folder, built as the real build runs it."""

import json
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BUILD = ROOT / "tools/assets/build.py"


class AssetBuildCase(unittest.TestCase):
    """Writes `SOURCES` ({path under data/: text}) into a scratch data folder before each test."""

    SOURCES: dict[str, str] = {}
    # The built files whose stamps tell what was made again.
    BUILT = "*"

    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.data, self.out = Path(folder.name, "data"), Path(folder.name, "out")
        for relative, text in self.SOURCES.items():
            (self.data / relative).parent.mkdir(parents=True, exist_ok=True)
            (self.data / relative).write_text(text)

    def build(self):
        return subprocess.run(
            [sys.executable, BUILD, "--data", self.data, "--out", self.out], capture_output=True, text=True
        )

    def built(self):
        result = self.build()
        self.assertEqual(result.returncode, 0, result.stderr)
        return json.loads((self.out / "catalogue.json").read_text())

    def assert_each_fails(self, *cases):
        """Builds once with each bad source (relative path, text, expected message) in place, then takes it away."""
        for relative, text, message in cases:
            with self.subTest(relative):
                (self.data / relative).write_text(text)
                result = self.build()
                (self.data / relative).unlink()
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr)

    def times(self):
        return {path.name: path.stat().st_mtime_ns for path in self.out.rglob(self.BUILT)}
