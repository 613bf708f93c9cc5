#!/usr/bin/env python3
"""Writes the plays that take a new game through every puzzle by taps, from the puzzle files: one in Chinese, one in
English.

Each puzzle is played as a player who knows the answers would: from the attic through the host's menu to the story,
the questions that open its locked keywords, the three final questions, the truth, and on to the chapter's next story.
Chapters come in the order the game opens them, the day-night button between them; after each chapter the host is
asked about every topic the clears have brought up, and every memory they opened is watched. Once every chapter is
cleared, the night host's tin box is read in the collection, she tells the last soup, the credits roll, and the
morning after gives the true ending.

The English play takes every text from the game's own translations (the document "UI", the scripts, the collection
and the puzzles); a text without one stops the tool.

    make-whole-game.py [--check]    writes tests/plays/whole-game.play and whole-game-english.play, or fails when
                                    they differ
"""

import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools/assets"))
sys.path.insert(0, str(ROOT / "tools/plays"))
import english  # noqa: E402
import puzzles  # noqa: E402

PLAY = ROOT / "tests/plays/whole-game.play"
ENGLISH_PLAY = ROOT / "tests/plays/whole-game-english.play"
ZH, EN = 0, 1
# The chapters' managed-text keys, by chapter.
CHAPTER_KEYS = {1: "昼之章其壹", 2: "昼之章其贰", 3: "昼之章其叁", 4: "昼之章其肆",
                5: "夜之章其壹", 6: "夜之章其贰", 7: "夜之章其叁", 8: "夜之章其肆"}
# The stamina of a new game, the judgement's price, the clear's refund and the truth page's advertisement.
START_STAMINA, QUESTION_COST, CLEAR_REFUND, AD_STAMINA = 25, 3, 3, 17
# The chapters in the order the game opens them.
PLAYED_CHAPTERS = puzzles.PLAY_ORDER
# The night host's tin box in the collection, and the token its notes cost when it is stamina.
TIN_BOX, STAMINA_TOKEN = "小夜的铁盒", 0
# The mark that the morning after leaves in the collection.
TWO_BOWLS = 203
TAG = re.compile(r"<[^>]*>")


class Language:
    """The texts a play looks for, in one language: the puzzles' own, and the game's others by their Chinese."""

    def __init__(self, index):
        self.index = index
        source_ui = english.records(english.DATA / "Text/UI.json")
        self.english = english.english_of_texts() if index == EN else {}
        self.chapters = {chapter: source_ui[key] for chapter, key in CHAPTER_KEYS.items()}
        self.unlocked_format = TAG.sub("", self.ui_record("解锁关键词", source_ui))

    def ui_record(self, key, source_ui):
        return self.text(source_ui[key]) if self.index == EN else source_ui[key]

    def text(self, chinese):
        """The game's text in this language, given in Chinese."""
        if self.index == ZH:
            return chinese
        if chinese not in self.english:
            raise SystemExit(f"no English for \"{chinese}\"")
        return self.english[chinese]

    def quoted(self, chinese):
        return quoted(self.text(chinese))

    def of(self, text):
        """A puzzle's text."""
        return text[self.index]

    def chapter(self, chapter):
        return self.text(self.chapters[chapter])

    def card(self, place, puzzle):
        return quoted(f"{place}.{self.of(puzzle.title)}")


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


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


def puzzle_steps(say, puzzle, stamina, last, guide, pictures):
    """From the puzzle's story page through its truth page, with the stamina it pays for and wins. The truth page
    goes on to the chapter's next story over the puzzle, or after a chapter's last back to the attic. With `guide`,
    the first keyword opened brings the paper moth's guide to the reasoning note; with `pictures`, each page is
    photographed on the way."""

    def picture(page):
        return [f"shot plays/whole-game-{puzzle.number}-{page}.png"] if pictures else []

    steps = [f"# {puzzle.number}. {puzzle.title[ZH]}", f"until {quoted(say.of(puzzle.story))}",
             f"until {say.quoted('还原真相')}", "wait 1", "tree"] + picture("story")
    openers = lock_openers(puzzle)
    keywords = {keyword.chip[ZH]: keyword for keyword in puzzle.keywords}
    if openers:
        steps += [f"tap {say.quoted('提问')}", f"until {say.quoted('请选择要提问的关键词：')}", "wait 1", "tree"]
        steps += picture("keywords")
        for keyword, question in openers:
            opened = say.of(keywords[question.opens].chip)
            steps += [f"tap {quoted(say.of(keyword.chip))}", f"tap {quoted(say.of(question.chip))}",
                      "tap KeywordYesNO/KeywordYes", "until KeywordResultClickArea",
                      f"until {quoted(say.unlocked_format.format(opened))}", "tree", *picture("answer"),
                      "tap KeywordResultClickArea",
                      "wait 0.5", f"tap {say.quoted('返回')}", f"until {quoted(opened)}"]
            if guide:
                steps += read_through(say, script_lines("Guide", "推理笔记引导"))
                guide = False
            # The main list takes taps again once the opened keyword has typed itself in.
            steps += ["wait 2.5"]
        steps += [f"tap {say.quoted('回到故事')}"]
    steps += [f"tap {say.quoted('还原真相')}", f"until {quoted(say.of(puzzle.finals[0].text))}", "wait 1", "tree"]
    steps += picture("finals")
    steps += [f"tap {quoted(say.of(final.options[0]))}" for final in puzzle.finals]
    steps += ["tap QuestionYesNO/QuestionYes", "until SyncButton/Tap", "tap SyncButton/Tap",
              f"until {quoted(say.of(puzzle.truth)[:20])}",
              "until FinalNavigate/FinalTitle" if last else "until FinalNavigate/FinalContinue", "tree",
              *picture("truth")]
    stamina.pay(len(openers) + QUESTION_COST - CLEAR_REFUND)
    if stamina.low():
        steps += stamina.watch_ad()
    if last:
        steps += ["tap FinalNavigate/FinalTitle", "gone FinalNavigate/FinalTitle"]
    else:
        steps += ["tap FinalNavigate/FinalContinue", f"until {say.quoted('要继续挑战哪一篇故事呢？')}", "wait 2.5"]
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


def choose(say, choice):
    """Picks one of the host's choices once the list has settled: new choices move the others as they come in."""
    return [f"advance {say.quoted(choice)}", "wait 1", f"tap {say.quoted(choice)}"]


class Side:
    """What the attic shows by day and by night."""

    def __init__(self, day):
        self.day = day
        self.script = "Day" if day else "Night"
        self.topic_label = "白天话题" if day else "夜晚话题"
        self.soup = "来碗汤吧" if day else "来碗汤"
        self.welcome_back = "回来啦！怎么样，真相是不是出乎意料？" if day else "喝完了。这一碗的真相，不太好受吧。"


DAY, NIGHT = Side(True), Side(False)


def story_entry(say, side, chapter, place, puzzle):
    """From the attic, through the host's menu and the chapter cards, to a story."""
    name = say.chapter(chapter)
    return [f"tap {say.quoted('主持人')}"] + choose(say, side.soup) + [
        f"advance {quoted(name)}", "wait 2.5", f"tap {quoted(name)}", f"until {say.quoted('挑一篇你喜欢的故事吧。')}",
        "wait 2.5", f"tap {say.card(place, puzzle)}"]


def back_in_attic(say, side, rating_prompt):
    """The host's words on the way back from a truth, up to the attic's menu."""
    if rating_prompt:
        return [f"until {say.quoted('喝了好几碗了！要是觉得好喝，给阁楼留句话吧？')}"] + choose(say, "下次吧") + [
            f"advance {say.quoted('主持人')}"]
    return [f"until {say.quoted(side.welcome_back)}", f"advance {say.quoted('主持人')}"]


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


def read_through(say, lines):
    """Taps the dialogue box once each line has typed itself in."""
    steps = []
    for line in lines:
        steps += [f"until {say.quoted(line)}", "wait 2", "tap MainDialogue/Box"]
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
        self.cleared = {chapter: 0 for chapter in CHAPTER_KEYS}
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

    def talk(self, say, side):
        """Every topic the host has for now, then every memory not yet seen."""
        steps = []
        topics = self.DAY_TOPICS if side.day else self.NIGHT_TOPICS
        for cell in self.topics_open(side):
            choice = topics[cell]
            steps += [f"# Topic: {choice}", f"tap {say.quoted('主持人')}"] + choose(say, choice)
            steps += read_through(say, script_lines(side.script, f"{side.topic_label}{cell}"))
            steps += [f"advance {say.quoted('主持人')}"]
            self.heard.add((side.script, cell))
            if (side.script, cell) in self.TOPIC_MEMORIES:
                self.memories_open.add(self.TOPIC_MEMORIES[(side.script, cell)])
        for cell in self.memories_to_see():
            choice = f"回忆：{self.MEMORIES[cell]}"
            # The memory plays by itself; the first is photographed on its way.
            watch = ["wait 3", "shot plays/whole-game-memory.png", "wait 7"] if not self.memories_seen else ["wait 10"]
            steps += [f"# {choice}", f"tap {say.quoted('主持人')}"] + choose(say, choice) + watch + [
                f"advance {say.quoted('主持人')}"]
            self.memories_seen.add(cell)
        return steps


def switch_side(say, to, first_night):
    """The day-night button in the attic, and the new host's words: the night's host greets only once."""
    steps = [f"# To the {'day' if to.day else 'night'}", f"tap {say.quoted('昼夜变换')}"]
    if to.day:
        return steps + ["wait 6", f"advance {say.quoted('主持人')}"]
    steps += read_through(say, ["要等天黑吗？……好，替我向小夜问声好。"])
    if first_night:
        steps += read_through(say, script_lines("Night", "初见"))
    else:
        steps += ["wait 6"]
    return steps + [f"advance {say.quoted('主持人')}"]


def read_the_tin_box(say, stamina):
    """The night host's tin box in the collection: her topics have brought up its notes, and reading them lets her
    tell the last soup. Each note is paid for in stamina or a piece."""
    items = json.loads((ROOT / "data/Config/InventoryConfig.json").read_text(encoding="utf-8"))
    box = next(row for row in items.values() if row["title"] == TIN_BOX)
    steps = [f"# {TIN_BOX}", "tap Menu/Collection", "until EncyclopediaUI/Close", "wait 1.5", f"tap {say.quoted(TIN_BOX)}"]
    for detail in box["details"]:
        if detail["token"] == STAMINA_TOKEN:
            stamina.pay(detail["tokenCount"])
        # The paragraph just paid for glows for two seconds, and the page takes no tap meanwhile.
        steps += ["until EncyclopediaUI/Right/Submit", "tap EncyclopediaUI/Right/Submit",
                  f"until {say.quoted(detail['desc'])}", "wait 2.5"]
    if stamina.value < 0:
        raise SystemExit(f"{TIN_BOX}: stamina runs out before its last note")
    return steps + ["shot plays/whole-game-tin-box.png", "tap EncyclopediaUI/Close", "gone EncyclopediaUI/Close"]


def the_ending(say):
    """The night host's last soup, then the credits, whose closing tap starts the title afresh."""
    steps = ["# The last soup", f"tap {say.quoted('主持人')}"] + choose(say, "最后一碗汤")
    steps += read_through(say, script_lines("Night", "夜晚话题6"))
    steps += ["# The credits", f"until {say.quoted('夜与昼')}", "wait 2", "shot plays/whole-game-credits.png",
              f"until {say.quoted('谢谢你陪她们说完了这些话。')}", f"until {say.quoted('点击继续')}", "tap Canvas/End"]
    # The first start since the second chapter opened asks about quick start once; without it the host still greets.
    steps += [f"until {say.quoted('点击开始')}", "wait 2", f"tap {say.quoted('点击开始')}", "until YesNoDialog/Frame/No",
              "wait 1", "shot plays/whole-game-quick-start.png", "tap YesNoDialog/Frame/No"]
    return steps + read_through(say, script_lines("Night", "点击开始")) + [f"until {say.quoted('主持人')}"]


def the_morning_after(say):
    """Back to the day, where both hosts greet the morning: the true ending."""
    steps = ["# The morning after", f"tap {say.quoted('昼夜变换')}"]
    steps += read_through(say, ["要天亮了？……去吧。她在等人喝汤。", "天亮了！……窗口那盏星星灯还温着。"])
    steps += [f"until {say.quoted('主持人')}", f"tap {say.quoted('主持人')}"] + choose(say, "日出之后")
    lines = script_lines("Day", "白天话题9")
    steps += read_through(say, lines[:-1]) + [f"until {say.quoted(lines[-1])}", "wait 2",
                                               "shot plays/whole-game-true-end.png", "tap MainDialogue/Box"]
    # The morning leaves a keepsake in the collection, which the platform's achievement cannot show: the two bowls.
    steps += [f"until {say.quoted('主持人')}", "tap Menu/Collection", "until EncyclopediaUI/Close", "wait 1.5",
              "tap EncyclopediaUI/Left/Pages/Collection", "wait 1.5", f"tap EncyclopediaUI/Left/List/Viewport/Items/{TWO_BOWLS}",
              "until EncyclopediaUI/Right/Submit", "tap EncyclopediaUI/Right/Submit", f"until {say.quoted('两只碗')}",
              "wait 2.5", "shot plays/whole-game-keepsake.png", "tap EncyclopediaUI/Close", "gone EncyclopediaUI/Close"]
    return steps


def whole_game(language=ZH):
    """The play's text in one language."""
    say = Language(language)
    all_puzzles = read_puzzles()
    lines = ["# Generated by tools/plays/make-whole-game.py from the puzzle files: edit the script, not this play.",
             "# A new game through every puzzle by taps, in the order the chapters open, with every topic the",
             "# hosts bring up, every memory on the way, the ending, the credits and the morning after."]
    lines += ["include title-to-story.steps"] if language == ZH else title_to_story_in_english(say)
    progress = Progress()
    stamina = Stamina()
    side = DAY
    first = True
    for chapter in PLAYED_CHAPTERS:
        chapter_side = DAY if chapter <= puzzles.DAY_CHAPTERS else NIGHT
        if chapter_side is not side:
            lines += [""] + switch_side(say, chapter_side, first_night=chapter == PLAYED_CHAPTERS[1])
            side = chapter_side
        stories = [puzzle for puzzle in all_puzzles if puzzle.chapter == chapter]
        lines += ["", f"# {say.chapters[chapter]}"]
        for place, puzzle in enumerate(stories, 1):
            lines.append("")
            # The first story of a chapter is picked from the attic; the others from the page the truth leads to.
            if place == 1 and not first:
                lines += story_entry(say, side, chapter, place, puzzle)
            elif place > 1:
                lines += [f"tap {say.card(place, puzzle)}"]
            last = place == len(stories)
            lines += puzzle_steps(say, puzzle, stamina, last, guide=first, pictures=place == 1)
            first = False
            progress.cleared[chapter] += 1
            if last:
                lines += back_in_attic(say, side, chapter == 1)
        lines += [""] + progress.talk(say, side) + [f"shot plays/whole-game-chapter{chapter}.png"]
    lines += [""] + read_the_tin_box(say, stamina) + [""] + the_ending(say) + [""] + the_morning_after(say)
    # Each picture comes with the tree of its labels, whose overflows and missing glyphs overflows.py lists.
    text = "\n".join(line + "\ntree" if line.startswith("shot ") else line for line in lines) + "\n"
    if language == EN:
        text = text.replace("plays/whole-game-", "plays/whole-game-english-")
    return text


def title_to_story_in_english(say):
    """The shared steps from the title to the first story, with their texts in English."""
    steps = []
    for line in (ROOT / "tests/plays/title-to-story.steps").read_text(encoding="utf-8").splitlines():
        if line.startswith("shot plays/"):
            line = line.replace("shot plays/", "shot plays/whole-game-")
        if line.startswith("tap \"1."):
            line = f"tap {say.card(1, read_puzzles()[0])}"
        elif line.startswith("until \"面包店"):
            line = f"until {quoted(say.of(read_puzzles()[0].story))}"
        else:
            line = re.sub(r'"([^"]*)"', lambda match: say.quoted(match.group(1)), line)
        steps.append(line)
    return steps


def main():
    stale = []
    for language, path in ((ZH, PLAY), (EN, ENGLISH_PLAY)):
        text = whole_game(language)
        if sys.argv[1:] == ["--check"]:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(path.name)
        else:
            path.write_text(text, encoding="utf-8")
    if stale:
        raise SystemExit(f"{', '.join(stale)} differ from what {Path(__file__).name} writes: run it again")


if __name__ == "__main__":
    main()
