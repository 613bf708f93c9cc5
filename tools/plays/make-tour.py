#!/usr/bin/env python3
"""Writes the screenshot tour plays from tools/plays/tour.steps: one play in Chinese, one in English.

The steps are written in Chinese. Each "look NAME" line becomes a screenshot at 16:9, 20:9 and 4:3, each followed by
the play's tree of labels, whose overflowing texts tools/plays/overflows.py lists; in the English
play every quoted text becomes its English, found in the game's own translations (the document "UI", the scripts,
the collection and the puzzles). A text without a translation stops the tool.

    make-tour.py [--check]    writes tests/plays/tour.play and tour-english.play, or fails when they differ
"""

import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools/assets"))
sys.path.insert(0, str(ROOT / "tools/plays"))
import english as translations  # noqa: E402
import puzzles  # noqa: E402

STEPS = ROOT / "tools/plays/tour.steps"
PLAYS = {"zh": ROOT / "tests/plays/tour.play", "en": ROOT / "tests/plays/tour-english.play"}
SHAPES = (("16x9", "1280x720"), ("20x9", "1600x720"), ("4x3", "960x720"))
QUOTED = re.compile(r'"((?:[^"\\]|\\.)*)"')


def english_of():
    """Chinese text to English, from every translation the game ships."""
    data = ROOT / "data"
    english = translations.english_of_texts()
    # The tour plays the first puzzles: where two puzzles share a Chinese text, the earlier one's English holds.
    for puzzle in sorted(puzzles.read_puzzles(data / "Puzzles"), key=lambda puzzle: puzzle.number):
        texts = [puzzle.title, puzzle.story, puzzle.truth]
        for final in puzzle.finals:
            texts += [final.text, *final.options]
        for keyword in puzzle.keywords:
            texts.append(keyword.chip)
            for question in keyword.questions:
                texts += [question.chip, question.statement]
        for text in texts:
            if text:
                english.setdefault(text.chinese, text.english)
        # A story card is its place and its title.
        english[f"{puzzle.number}.{puzzle.title.chinese}"] = f"{puzzle.number}.{puzzle.title.english}"
    # Players' puzzles read the same in every language.
    for sample in (data / "Samples").glob("*.json"):
        title = json.loads(sample.read_text(encoding="utf-8"))["storyFlowData"]["title"]
        english.setdefault(title, title)
    return english


def play(language, english):
    lines = [f"# Written by tools/plays/make-tour.py from tools/plays/tour.steps; the screens in {'English' if language == 'en' else 'Chinese'}."]
    for number, line in enumerate(STEPS.read_text(encoding="utf-8").splitlines(), 1):
        if line.startswith("look "):
            name = line.removeprefix("look ").strip()
            for shape, size in SHAPES:
                shot = f"{language}-{shape}-{name}"
                # The tree after each picture tells which labels overflow.
                lines += [f"window {size}", "wait 0.2", f"shot tour/{shot}.png", f"console echo {shot}", "tree"]
            lines.append(f"window {SHAPES[0][1]}")
            continue
        if language == "en" and not line.startswith(("#", "console ")):
            def translate(match):
                text = match.group(1)
                if text not in english:
                    raise SystemExit(f"tour.steps:{number}: no English for \"{text}\"")
                return '"' + english[text].replace("\\", "\\\\").replace('"', '\\"') + '"'
            line = QUOTED.sub(translate, line)
        lines.append(line)
    return "\n".join(lines) + "\n"


def main():
    english = english_of()
    stale = []
    for language, path in PLAYS.items():
        text = play(language, english)
        if "--check" in sys.argv:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(path.name)
        else:
            path.write_text(text, encoding="utf-8")
    if stale:
        raise SystemExit(f"{', '.join(stale)} differ from tour.steps: run tools/plays/make-tour.py")


if __name__ == "__main__":
    main()
