#!/usr/bin/env python3
"""Turns the puzzle files into the story, keyword and chapter tables and their translations.

Run by itself it only validates: puzzles.py [--complete] [FOLDER]. The format is in docs/authoring.md.
"""

import argparse
import json
import re
import sys
from dataclasses import dataclass, field
from pathlib import Path
from typing import NamedTuple

CHAPTERS = 8
DAY_CHAPTERS = 4
CHAPTER_SIZE = 8
# Chapters open in this order, day and night by turns, and grow harder along it.
PLAY_ORDER = (1, 5, 2, 6, 3, 7, 4, 8)
ANSWERS = {"yes": 0, "no": 1, "unrelated": 2}
FACES = {"smile": "1", "laugh": "2", "surprised": "3", "thinking": "4", "sad": "5"}
LOCALES = ("zh-CN", "en")
CHIP_LIMITS = (7, 20)
HAN = re.compile(r"[\u4e00-\u9fff]")


class PuzzleError(Exception):
    """Faults in the puzzle files, one a line, each with its file and line number."""


class Fault(Exception):
    """A fault on the line being read."""


class Text(NamedTuple):
    """One text in the order of LOCALES."""

    chinese: str
    english: str


@dataclass
class Question:
    line: int
    answer: str
    good: bool
    chip: Text
    statement: Text
    face: str | None = None
    remark: Text | None = None
    opens: str | None = None


@dataclass
class Keyword:
    line: int
    chip: Text
    locked: bool
    questions: list[Question] = field(default_factory=list)


@dataclass
class FinalQuestion:
    line: int
    text: Text
    options: list[Text] = field(default_factory=list)


@dataclass
class Puzzle:
    number: int
    title: Text | None = None
    story: Text | None = None
    truth: Text | None = None
    difficulty: int | None = None
    finals: list[FinalQuestion] = field(default_factory=list)
    keywords: list[Keyword] = field(default_factory=list)

    @property
    def chapter(self):
        return (self.number - 1) // CHAPTER_SIZE + 1

    @property
    def questions(self):
        return [question for keyword in self.keywords for question in keyword.questions]


def parse_text(source):
    halves = [half.strip() for half in source.split("|")]
    if len(halves) != 2 or not all(halves):
        raise Fault(f"expected '中文 | English', found '{source}'")
    if HAN.search(halves[1]):
        raise Fault(f"untranslated text '{halves[1]}'")
    return Text(*halves)


def parse_chip(source):
    chip = parse_text(source)
    for text, limit in zip(chip, CHIP_LIMITS):
        if len(text) > limit:
            raise Fault(f"'{text}' does not fit a chip (at most {limit} characters)")
    return chip


def parse_question(line, answer, source):
    cells = source.split(" / ")
    if len(cells) < 2:
        raise Fault("expected 'keyword / statement'")
    question = Question(line, answer.removesuffix("*"), answer.endswith("*"), parse_chip(cells[0]), parse_text(cells[1]))
    for cell in cells[2:]:
        word, _, rest = cell.strip().partition(" ")
        if word == "opens" and rest and not question.opens:
            question.opens = rest.strip()
        elif word in FACES and not question.face:
            question.face, question.remark = FACES[word], parse_text(rest)
        else:
            raise Fault(f"expected one 'opens' or one face ({', '.join(FACES)}), found '{word}'")
    return question


def parse_line(puzzle, line, source):
    word, _, rest = source.partition(" ")
    rest = rest.strip()
    if word in ("title", "story", "truth", "difficulty") and getattr(puzzle, word):
        raise Fault(f"a second '{word}'")
    if word in ("title", "story", "truth"):
        setattr(puzzle, word, parse_text(rest))
    elif word == "difficulty":
        if rest not in ("1", "2", "3"):
            raise Fault("the difficulty is 1, 2 or 3")
        puzzle.difficulty = int(rest)
    elif word == "final":
        puzzle.finals.append(FinalQuestion(line, parse_text(rest)))
    elif word in ("=", "-"):
        if not puzzle.finals:
            raise Fault("an option before the first 'final'")
        options = puzzle.finals[-1].options
        if (word == "=") == bool(options):
            raise Fault("the right option ('=') comes first, then the wrong ones ('-')")
        options.append(parse_text(rest))
    elif word in ("keyword", "locked"):
        puzzle.keywords.append(Keyword(line, parse_chip(rest), word == "locked"))
    elif word.removesuffix("*") in ANSWERS:
        if not puzzle.keywords:
            raise Fault("a question before the first 'keyword'")
        puzzle.keywords[-1].questions.append(parse_question(line, word, rest))
    else:
        raise Fault(f"unknown word '{word}'")


def count_faults(line, what, count, least, most):
    if not least <= count <= most:
        yield line, f"{count} {what}, expected {least}" + (f" to {most}" if most > least else "")


def repeat_faults(line, texts):
    for column in zip(*texts):
        for text in sorted({text for text in column if column.count(text) > 1}):
            yield line, f"'{text}' appears twice"


def final_faults(final):
    yield from count_faults(final.line, "options", len(final.options), 4, 8)
    yield from repeat_faults(final.line, final.options)
    for right, *wrong in zip(*final.options):
        if wrong and len(right) > 1.1 * max(map(len, wrong)) + 1:
            yield final.line, f"the right option stands out by its length: '{right}'"


def lock_faults(puzzle):
    locks = {keyword.chip.chinese for keyword in puzzle.keywords if keyword.locked}
    if not locks:
        yield 1, "no locked keyword"
    for question in puzzle.questions:
        if question.opens and question.opens not in locks:
            yield question.line, f"no locked keyword '{question.opens}'"
    reached = [keyword for keyword in puzzle.keywords if not keyword.locked]
    for keyword in reached:
        keys = {question.opens for question in keyword.questions}
        reached += [other for other in puzzle.keywords if other.chip.chinese in keys and other not in reached]
    for keyword in puzzle.keywords:
        if keyword not in reached:
            yield keyword.line, f"no question within reach opens '{keyword.chip.chinese}'"


def puzzle_faults(puzzle):
    """Yields (line, message) for everything that keeps a well-formed puzzle from being playable and fair."""
    for name in ("title", "difficulty", "story", "truth"):
        if not getattr(puzzle, name):
            yield 1, f"no '{name}'"
    questions = puzzle.questions
    yield from count_faults(1, "final questions", len(puzzle.finals), 3, 3)
    yield from count_faults(1, "keywords", len(puzzle.keywords), 4, 8)
    yield from count_faults(1, "questions", len(questions), 20, 64)
    yield from count_faults(1, "good questions", sum(question.good for question in questions), 3, 8)
    yield from count_faults(1, "remarks", sum(bool(question.remark) for question in questions), 2, 64)
    for answer in ANSWERS:
        if not any(question.answer == answer for question in questions):
            yield 1, f"no question is answered '{answer}'"
    yield from repeat_faults(1, [keyword.chip for keyword in puzzle.keywords])
    yield from repeat_faults(1, [question.statement for question in questions])
    for keyword in puzzle.keywords:
        yield from count_faults(keyword.line, "questions", len(keyword.questions), 4, 8)
        yield from repeat_faults(keyword.line, [question.chip for question in keyword.questions])
    for final in puzzle.finals:
        yield from final_faults(final)
    yield from lock_faults(puzzle)


def read_puzzle(path):
    if not re.fullmatch(r"\d\d", path.stem) or not 1 <= int(path.stem) <= CHAPTERS * CHAPTER_SIZE:
        raise PuzzleError(f"{path}:1: puzzle files are numbered 01 to {CHAPTERS * CHAPTER_SIZE}")
    puzzle = Puzzle(int(path.stem))
    faults = []
    for line, source in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        source = source.strip()
        if source and not source.startswith("#"):
            try:
                parse_line(puzzle, line, source)
            except Fault as fault:
                faults.append((line, fault))
    faults = faults or list(puzzle_faults(puzzle))
    if faults:
        raise PuzzleError("\n".join(f"{path}:{line}: {message}" for line, message in faults))
    return puzzle


def read_puzzles(folder):
    """Reads every puzzle of the folder in order, and reports the faults of all of them at once."""
    puzzles, errors = [], []
    for path in sorted(Path(folder).glob("*.puzzle")):
        try:
            puzzles.append(read_puzzle(path))
        except PuzzleError as error:
            errors.append(str(error))
    errors += difficulty_faults(puzzles, folder)
    if errors:
        raise PuzzleError("\n".join(errors))
    return puzzles


def difficulty_faults(puzzles, folder):
    """A chapter that is easier, on average, than one opened before it."""
    faults, hardest = [], None
    for chapter in PLAY_ORDER:
        levels = [puzzle.difficulty for puzzle in puzzles if puzzle.chapter == chapter]
        if not levels:
            continue
        mean = sum(levels) / len(levels)
        if hardest and mean < hardest[1]:
            faults.append(f"{folder}: chapter {chapter} is easier than chapter {hardest[0]}, which opens before it")
        if not hardest or mean > hardest[1]:
            hardest = (chapter, mean)
    return faults


def story_texts(puzzle, language):
    return {
        "id": str(puzzle.number),
        "title": puzzle.title[language],
        "story": puzzle.story[language],
        "truth": puzzle.truth[language],
        "questions": [
            {"question": final.text[language], "answers": [option[language] for option in final.options]}
            for final in puzzle.finals
        ],
    }


def story_row(puzzle):
    narrator = 0 if puzzle.chapter <= DAY_CHAPTERS else 1
    return story_texts(puzzle, 0) | {"difficult": puzzle.difficulty, "narrator": narrator}


def question_texts(question, language):
    return {
        "subKey": question.chip[language],
        "answerStatement": question.statement[language],
        "optionDesc": question.remark[language] if question.remark else None,
    }


def keyword_texts(puzzle, language):
    return {
        "id": str(puzzle.number),
        "mainKeywords": [
            {
                "mainKey": keyword.chip[language],
                "subKeys": [question_texts(question, language) for question in keyword.questions],
            }
            for keyword in puzzle.keywords
        ],
    }


def keyword_row(puzzle):
    row = keyword_texts(puzzle, 0)
    for main, keyword in zip(row["mainKeywords"], puzzle.keywords):
        main["depend"] = keyword.chip.chinese if keyword.locked else None
        for sub, question in zip(main["subKeys"], keyword.questions):
            sub.update(
                answerResult=ANSWERS[question.answer], avatarId=question.face, unlock=question.opens, good=question.good
            )
    return row


def chapter_row(chapter, puzzles):
    return {"id": str(chapter), "storyRef": [str(puzzle.number) for puzzle in puzzles if puzzle.chapter == chapter]}


def table(rows):
    return (json.dumps({row["id"]: row for row in rows}, ensure_ascii=False, indent=1) + "\n").encode()


def build_tables(source_dir):
    """Answers {path under the built data folder: bytes}, or raises PuzzleError.

    `source_dir` is the folder of puzzle files, or the data folder that holds it as `Puzzles`.
    """
    nested = Path(source_dir) / "Puzzles"
    puzzles = read_puzzles(nested if nested.is_dir() else source_dir)
    tables = {
        "Config/StoryConfig.json": table(map(story_row, puzzles)),
        "Config/KeywordConfig.json": table(map(keyword_row, puzzles)),
        "Config/ChapterConfig.json": table(chapter_row(chapter, puzzles) for chapter in range(1, CHAPTERS + 1)),
    }
    for language, locale in enumerate(LOCALES):
        for name, texts in (("StoryConfig", story_texts), ("KeywordConfig", keyword_texts)):
            rows = (texts(puzzle, language) for puzzle in puzzles)
            tables[f"Localization/{locale}/Config/{name}L18N.json"] = table(rows)
    return tables


def main():
    parser = argparse.ArgumentParser(description="Validates the puzzle files.")
    parser.add_argument("folder", nargs="?", type=Path, default=Path(__file__).resolve().parents[2] / "data/Puzzles")
    parser.add_argument("--complete", action="store_true", help="also fail when a puzzle is missing")
    arguments = parser.parse_args()
    try:
        numbers = {puzzle.number for puzzle in read_puzzles(arguments.folder)}
    except PuzzleError as error:
        sys.exit(str(error))
    missing = [f"{number:02}" for number in range(1, CHAPTERS * CHAPTER_SIZE + 1) if number not in numbers]
    if arguments.complete and missing:
        sys.exit(f"{arguments.folder}: missing puzzles {', '.join(missing)}")
    print(f"{len(numbers)} puzzles are sound")


if __name__ == "__main__":
    main()
