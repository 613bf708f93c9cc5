"""The sound step of the asset build, run as the build runs it, on a short tune and two small recipes."""

import sys
import unittest

from asset_build import ROOT, AssetBuildCase

sys.path.insert(0, str(ROOT / "tools/assets"))

import sounds  # noqa: E402

# Two bars of 4/4 at 120 a minute: a loop of four seconds, with a ringing last note.
TUNE = """X:1
T:Test
M:4/4
L:1/4
Q:1/4=120
K:C
%%MIDI program 10
C E G c | e d c2 |]
"""
CLICK = "synth 0.08 pluck C5 fade 0 0.08 0.06\nat 0.02 synth 0.03 sine 1200 vol 0.3\n"
RISE = "synth 0.3 sine 300-450 fade 0.02 0.3 0.1\n"


class SoundStep(AssetBuildCase):
    SOURCES = {"Audio/Music/谜.abc": TUNE, "Audio/SE/tap.sfx": CLICK, "Audio/Voice/Sys/yes.sfx": RISE}
    BUILT = "*.ogg"

    def test_sounds_are_catalogued_by_name_at_one_loudness_and_a_tune_loops_at_its_length(self):
        catalogue = self.built()
        self.assertEqual(
            {name: file for name, file in catalogue.items() if name.startswith("Audio/")},
            {"Audio/Music/谜": "Audio/Music/谜.ogg", "Audio/SE/tap": "Audio/SE/tap.ogg",
             "Audio/Voice/Sys/yes": "Audio/Voice/Sys/yes.ogg"},
        )
        measured = {name: sounds.stats(self.out / file) for name, file in catalogue.items() if name.startswith("Audio/")}
        for name, figures in measured.items():
            with self.subTest(name):
                self.assertAlmostEqual(figures["rms"], sounds.LOUDNESS, delta=1.0)
                self.assertLess(figures["peak"], -0.5)
        # The reverb tail is folded onto the start, not left after the end.
        self.assertAlmostEqual(measured["Audio/Music/谜"]["length"], 4.0, delta=0.01)
        self.assertAlmostEqual(measured["Audio/Voice/Sys/yes"]["length"], 0.3, delta=0.01)

    def test_only_what_changed_is_made_again(self):
        self.built()
        before = self.times()
        self.built()
        self.assertEqual(self.times(), before)
        (self.data / "Audio/SE/tap.sfx").write_text(CLICK.replace("C5", "E5"))
        self.built()
        after = self.times()
        self.assertEqual({name for name in after if after[name] != before[name]}, {"tap.ogg"})

    def test_faults_name_the_source_and_keep_the_good_sounds(self):
        self.built()
        before = self.times()
        self.assert_each_fails(
            ("Audio/SE/bad.sfx", "synth 0.1 sine 440\nsynth 0.1 nonsense 440\n", "Audio/SE/bad.sfx:2: sox failed"),
            ("Audio/SE/quiet.sfx", "synth 0.1 sine 440 vol 0\n", "Audio/SE/quiet.sfx: the sound is silent"),
            ("Audio/SE/empty.sfx", "# nothing yet\n", "Audio/SE/empty.sfx: no layer"),
            ("Audio/Music/broken.abc", "no tune here\n", "Audio/Music/broken.abc: abc2midi wrote no tune"),
        )
        self.assertEqual(self.times(), before)


if __name__ == "__main__":
    unittest.main()
