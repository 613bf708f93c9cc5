#!/usr/bin/env python3
"""Writes the play that takes a new game through every puzzle by taps, from the puzzle files.

Each puzzle is played as a player who knows the answers would: from the attic through the host's menu to the story,
the questions that open its locked keywords, the three final questions, the truth, and back to the attic. Chapters
come in the order the game opens them, the day-night button between them; after each chapter the host is asked about
every topic the clears have brought up, and every memory they opened is watched.

    make-whole-game.py [--check]    writes tests/plays/whole-game.play, or fails when it differs
"""

import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools/assets"))
import puzzles  # noqa: E402

PLAY = ROOT / "tests/plays/whole-game.play"
CHAPTER_NAMES = {1: "昼之章·其壹", 2: "昼之章·其贰", 3: "昼之章·其叁", 4: "昼之章·其肆",
                 5: "夜之章·其壹", 6: "夜之章·其贰", 7: "夜之章·其叁", 8: "夜之章·其肆"}
ZH = 0
# The stamina of a new game, the judgement's price, the clear's refund and the truth page's advertisement.
START_STAMINA, QUESTION_COST, CLEAR_REFUND, AD_STAMINA = 25, 3, 3, 17
# The chapters in the order the game opens them.
PLAYED_CHAPTERS = (1, 5, 2)


def quoted(text):
    return f'"{text}"'


def lock_openers(puzzle):
    """The questions that open the puzzle's locked keywords, each asked once its own keyword is open."""
    open_keywords = {keyword.chip[ZH] for keyword in puzzle.keywords if not keyword.locked}
    waiting = [(keyword, question) for keyword in puzzle.keywords for question in keyword.questions if question.opens]
    ordered = []
    while waiting:
        ready = [pair for pair in waiting if pair[0].chip[ZH] in open_keywords]
        if not ready:
            raise SystemExit(f"puzzle {puzzle.number}: a lock that no open keyword leads to")
        for pair in ready:
            waiting.remove(pair)
            ordered.append(pair)
            open_keywords.add(pair[1].opens)
    return ordered


def puzzle_steps(puzzle, stamina, last, guide):
    """From the puzzle's story page through its truth page, with the stamina it pays for and wins. The truth page
    goes on to the chapter's next story over the puzzle, or after a chapter's last back to the attic. With `guide`,
    the first keyword opened brings the paper moth's guide to the reasoning note."""
    steps = [f"# {puzzle.number}. {puzzle.title[ZH]}", f"until {quoted(puzzle.story[ZH])}", 'until "还原真相"']
    openers = lock_openers(puzzle)
    if openers:
        steps += ['tap "提问"', 'until "请选择要提问的关键词："']
        for keyword, question in openers:
            steps += [f"tap {quoted(keyword.chip[ZH])}", f"tap {quoted(question.chip[ZH])}",
                      "tap KeywordYesNO/KeywordYes", "until KeywordResultClickArea",
                      f'until "解锁 “{question.opens}”"', "tap KeywordResultClickArea",
                      "wait 0.5", 'tap "返回"', f"until {quoted(question.opens)}"]
            if guide:
                steps += read_through(script_lines("Guide", "推理笔记引导"))
                guide = False
            # The main list takes taps again once the opened keyword has typed itself in.
            steps += ["wait 2.5"]
        steps += ['tap "回到故事"']
    steps += ['tap "还原真相"', f"until {quoted(puzzle.finals[0].text[ZH])}"]
    steps += [f"tap {quoted(final.options[0][ZH])}" for final in puzzle.finals]
    steps += ["tap QuestionYesNO/QuestionYes", "until SyncButton/Tap", "tap SyncButton/Tap",
              f"until {quoted(puzzle.truth[ZH][:20])}", "until FinalNavigate/FinalTitle" if last else "until FinalNavigate/FinalContinue"]
    stamina.pay(len(openers) + QUESTION_COST - CLEAR_REFUND)
    if stamina.low():
        steps += stamina.watch_ad()
    if last:
        steps += ["tap FinalNavigate/FinalTitle", "gone FinalNavigate/FinalTitle"]
    else:
        steps += ["tap FinalNavigate/FinalContinue", 'until "要继续挑战哪一篇故事呢？"', "wait 2.5"]
    return steps


class Stamina:
    """The player's stamina by the game's rules: one a question, three a judgement, three back for a clear."""

    def __init__(self):
        self.value = START_STAMINA

    def pay(self, amount):
        self.value -= amount

    def low(self):
        # Enough for the next puzzle's questions and judgement, with one to spare.
        return self.value < QUESTION_COST + 2

    def watch_ad(self):
        """The truth page's offer after a first clear: an advertisement for stamina, which pays at once."""
        self.value += AD_STAMINA
        return ["# Stamina runs low: the advertisement after the clear tops it up.", "tap FinalNavigate/FinalAdReward",
                "gone FinalNavigate/FinalAdReward"]


def choose(choice):
    """Picks one of the host's choices once the list has settled: new choices move the others as they come in."""
    return [f"advance {quoted(choice)}", "wait 1", f"tap {quoted(choice)}"]


class Side:
    """What the attic shows by day and by night."""

    def __init__(self, day):
        self.day = day
        self.script = "Day" if day else "Night"
        self.topic_label = "白天话题" if day else "夜晚话题"
        self.soup = "来碗汤吧" if day else "来碗汤"
        self.welcome_back = "回来啦！怎么样，真相是不是出乎意料？" if day else "喝完了。这一碗的真相，不太好受吧。"


DAY, NIGHT = Side(True), Side(False)


def story_entry(side, chapter, place, puzzle):
    """From the attic, through the host's menu and the chapter cards, to a story."""
    name = CHAPTER_NAMES[chapter]
    return ['tap "主持人"'] + choose(side.soup) + [f"advance {quoted(name)}",
            "wait 2.5", f"tap {quoted(name)}", 'until "挑一篇你喜欢的故事吧。"', "wait 2.5",
            f"tap {quoted(f'{place}.{puzzle.title[ZH]}')}"]


def back_in_attic(side, rating_prompt):
    """The host's words on the way back from a truth, up to the attic's menu."""
    if rating_prompt:
        return ['until "喝了好几碗了！要是觉得好喝，给阁楼留句话吧？"'] + choose("下次吧") + ['advance "主持人"']
    return [f"until {quoted(side.welcome_back)}", 'advance "主持人"']


def read_puzzles():
    return puzzles.read_puzzles(ROOT / "data/Puzzles")


def script_lines(script, label):
    """The spoken lines of a label of a story script, in order, as the dialogue box shows them."""
    lines, inside = [], False
    for source in (ROOT / "data/Scripts" / f"{script}.nani").read_text(encoding="utf-8").splitlines():
        if source.startswith("# "):
            inside = source[2:].strip() == label
        elif inside and source and not source.startswith(("@", ";", " ")):
            lines.append(source.partition(": ")[2])
    return lines


def read_through(lines):
    """Taps the dialogue box once each line has typed itself in."""
    steps = []
    for line in lines:
        steps += [f"until {quoted(line)}", "wait 2", "tap MainDialogue/Box"]
    return steps


class Progress:
    """What the clears have opened so far, by the game's rules: chapters, the hosts' topics and the memories."""

    DAY_TOPICS = {1: "小昼，你一直一个人吗？", 2: "晚上的主持人是谁？", 3: "窗边那只碗", 4: "纸蛾带来的字条",
                  5: "奶奶的汤谱", 6: "那场雨"}
    NIGHT_TOPICS = {1: "你为什么只在夜里？", 2: "那些星星灯", 3: "铁盒里的字条", 4: "你恨她吗？", 5: "你想要的是什么？"}
    MEMORIES = {0: "如梦方醒", 1: "时雨", 2: "格格不入", 3: "恨意", 4: "无名之火", 5: "威胁", 6: "白·月·光", 7: "欲求"}
    # A topic that opens a memory.
    TOPIC_MEMORIES = {("Day", 1): 0, ("Night", 4): 4, ("Night", 5): 7}

    def __init__(self):
        self.cleared = {chapter: 0 for chapter in CHAPTER_NAMES}
        self.heard = set()
        self.memories_open = set()
        self.memories_seen = set()

    def topics_open(self, side):
        c = self.cleared
        if side.day:
            rules = {1: c[1] >= 1, 2: c[1] >= 8, 3: c[2] >= 1, 4: c[2] >= 4, 5: c[3] >= 1, 6: c[4] >= 4}
        else:
            rules = {1: c[5] >= 1, 2: c[5] >= 4, 3: c[6] >= 1, 4: c[7] >= 1, 5: c[7] >= 4}
        return [cell for cell, met in rules.items() if met and (side.script, cell) not in self.heard]

    def memories_to_see(self):
        c = self.cleared
        rules = {6: c[1] >= 6, 5: c[5] >= 6, 1: c[3] >= 6, 2: c[6] >= 6, 3: c[3] >= 6}
        self.memories_open |= {cell for cell, met in rules.items() if met}
        return sorted(self.memories_open - self.memories_seen)

    def talk(self, side):
        """Every topic the host has for now, then every memory not yet seen."""
        steps = []
        topics = self.DAY_TOPICS if side.day else self.NIGHT_TOPICS
        for cell in self.topics_open(side):
            choice = topics[cell]
            steps += [f"# Topic: {choice}", 'tap "主持人"'] + choose(choice)
            steps += read_through(script_lines(side.script, f"{side.topic_label}{cell}"))
            steps += ['advance "主持人"']
            self.heard.add((side.script, cell))
            if (side.script, cell) in self.TOPIC_MEMORIES:
                self.memories_open.add(self.TOPIC_MEMORIES[(side.script, cell)])
        for cell in self.memories_to_see():
            choice = f"回忆：{self.MEMORIES[cell]}"
            steps += [f"# {choice}", 'tap "主持人"'] + choose(choice) + ["wait 10", 'advance "主持人"']
            self.memories_seen.add(cell)
        return steps


def switch_side(to, first_night):
    """The day-night button in the attic, and the new host's words: the night's host greets only once."""
    steps = [f"# To the {'day' if to.day else 'night'}", 'tap "昼夜变换"']
    if to.day:
        return steps + ["wait 6", 'advance "主持人"']
    steps += read_through(["要等天黑吗？……好，替我向小夜问声好。"])
    if first_night:
        steps += read_through(script_lines("Night", "初见"))
    else:
        steps += ["wait 6"]
    return steps + ['advance "主持人"']


def whole_game():
    """The play's text."""
    all_puzzles = read_puzzles()
    lines = ["# Generated by tools/plays/make-whole-game.py from the puzzle files: edit the script, not this play.",
             "# A new game through every puzzle by taps, in the order the chapters open, with every topic the",
             "# hosts bring up and every memory on the way.",
             "include title-to-story.steps"]
    progress = Progress()
    stamina = Stamina()
    side = DAY
    first = True
    for chapter in PLAYED_CHAPTERS:
        chapter_side = DAY if chapter <= puzzles.DAY_CHAPTERS else NIGHT
        if chapter_side is not side:
            lines += [""] + switch_side(chapter_side, first_night=chapter == PLAYED_CHAPTERS[1])
            side = chapter_side
        stories = [puzzle for puzzle in all_puzzles if puzzle.chapter == chapter]
        lines += ["", f"# {CHAPTER_NAMES[chapter]}"]
        for place, puzzle in enumerate(stories, 1):
            lines.append("")
            # The first story of a chapter is picked from the attic; the others from the page the truth leads to.
            if place == 1 and not first:
                lines += story_entry(side, chapter, place, puzzle)
            elif place > 1:
                lines += [f"tap {quoted(f'{place}.{puzzle.title[ZH]}')}"]
            last = place == len(stories)
            lines += puzzle_steps(puzzle, stamina, last, guide=first)
            first = False
            progress.cleared[chapter] += 1
            if last:
                lines += back_in_attic(side, chapter == 1)
        lines += [""] + progress.talk(side) + [f"shot plays/whole-game-chapter{chapter}.png"]
    return "\n".join(lines) + "\n"


def main():
    text = whole_game()
    if sys.argv[1:] == ["--check"]:
        if PLAY.read_text(encoding="utf-8") != text:
            raise SystemExit(f"{PLAY.relative_to(ROOT)} is not what {Path(__file__).name} writes: run it again")
        return
    PLAY.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
