"""The story scripts: every entry the game plays exists, and every way through them ends where it should."""

import json
import re
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCRIPTS = ROOT / "data/Scripts"

SIDE = ["点击开始", "关卡选单开始", "从章节选择页面返回", "从关卡中返回", "从UGC返回", "点击星星灯", "昼夜变换"]
ENTRIES = {
    "Day": SIDE + ["白天开场问候", "点击派蒙"],
    "Night": SIDE + ["夜晚开场问候"],
    "Memory": ["昼夜变换"],
    "Guide": ["推理笔记引导"],
}
# Commands that hand over to the game and return at once.
HAND_OVER = {"chapter", "loadScene", "playLastActiveZuro"}
# Commands that change progress without saving it, and those that save.
CHANGES = {"set", "setSwitch", "updateSwitch", "switchDayNight", "addSwitchIfNull"}
SAVES = {"gsave", "unlock"}
# The topics and memories that the progress rules open ('1'); the scripts open the other cells themselves.
OPENED_BY_PROGRESS = {
    "day_story": (1, 2, 3, 4, 5, 6, 9),
    "night_story": (0, 1, 2, 3, 4, 5, 6),
    "memory": (1, 2, 3, 5, 6),
    "pymon": (1, 2, 3, 4, 5, 6, 7),
}
# What every way back to the menu does before it stops: the host comes back on whichever side is shown.
MENU = {"hidePrinter", "host by day", "host by night", "TitleStatusUI", "freeLook"}


class Line:
    def __init__(self, text):
        self.text = text.strip()
        self.command = None
        self.value = ""
        self.conditional = False
        if self.text.startswith("@"):
            name, _, rest = self.text[1:].partition(" ")
            self.command, self.value = name, rest
            self.conditional = bool(re.search(r"(^|\s)if:", rest))

    def menu_step(self):
        """The part of the way back to the menu that this line plays, if any."""
        if self.command == "hidePrinter":
            return "hidePrinter"
        if self.command == "showUIParams" and "显示角色" in self.value:
            side = {"DayTitleBackgroundUI": "host by day", "NightTitleBackgroundUI": "host by night"}
            return side.get(self.value.split()[0])
        if self.command == "showUI" and "TitleStatusUI" in self.value:
            return "TitleStatusUI"
        if self.command == "freeLook" and self.value.strip() != "false":
            return "freeLook"
        return None

    def target(self, key):
        found = re.search(rf"(?:^|\s){key}:(\S+)", self.value)
        return found.group(1) if found else None


def load(name):
    lines, labels = [], {}
    for index, text in enumerate((SCRIPTS / f"{name}.nani").read_text(encoding="utf-8").splitlines()):
        line = Line(text)
        if line.text.startswith("#"):
            labels[line.text[1:].strip()] = index
        lines.append(line)
    return lines, labels


SOURCES = {name: load(name) for name in ENTRIES if (SCRIPTS / f"{name}.nani").exists()}


def resolve(script, target):
    name, _, label = target.partition(".")
    return (name or script, label)


def block_end(lines, start):
    """The lines after the @if at `start` where each branch begins, and the line after its @endif."""
    depth, branches = 0, [start + 1]
    for index in range(start + 1, len(lines)):
        command = lines[index].command
        if command == "if":
            depth += 1
        elif command == "endif":
            if depth == 0:
                return branches, index + 1
            depth -= 1
        elif depth == 0 and command in ("elseif", "else"):
            branches.append(index + 1)
    raise AssertionError(f"line {start + 1}: 'if' without 'endif'")


def skip_to_endif(lines, start):
    depth = 0
    for index in range(start, len(lines)):
        if lines[index].command == "if":
            depth += 1
        elif lines[index].command == "endif":
            if depth == 0:
                return index + 1
            depth -= 1
    raise AssertionError(f"line {start + 1}: branch without 'endif'")


def walk(script, label):
    """Every fault on the ways through `script` from `label`: each way must stop, save what it changed, and go
    back to the menu the way every return to the menu does, unless it hands over to the game."""
    faults = set()
    seen = set()
    pending = [(script, SOURCES[script][1][label], False, frozenset(), ())]
    while pending:
        state = pending.pop()
        if state in seen:
            continue
        seen.add(state)
        name, index, dirty, menu, stack = state
        lines, labels = SOURCES[name]
        where = f"{name}:{index + 1}"

        def go(target, dirty=dirty, menu=menu, stack=stack):
            to_script, to_label = resolve(name, target)
            if to_script not in SOURCES or to_label not in SOURCES[to_script][1]:
                faults.add(f"{where}: no label '{target}'")
                return
            pending.append((to_script, SOURCES[to_script][1][to_label], dirty, menu, stack))

        if index >= len(lines):
            faults.add(f"{name}: a way from '{label}' runs off the end of the script")
            continue
        line = lines[index]
        command, following = line.command, (name, index + 1, dirty, menu, stack)
        if command is None or command in ("endif",):
            pending.append(following)
        elif command in ("elseif", "else"):
            pending.append((name, skip_to_endif(lines, index + 1), dirty, menu, stack))
        elif command == "if":
            branches, after = block_end(lines, index)
            has_else = any(lines[b - 1].command == "else" for b in branches[1:])
            for begin in branches:
                pending.append((name, begin, dirty, menu, stack))
            if not has_else:
                pending.append((name, after, dirty, menu, stack))
        elif command == "stop":
            if dirty:
                faults.add(f"{where}: stops with progress changed and not saved")
            last = next((lines[i] for i in range(index - 1, -1, -1) if lines[i].command), None)
            handed_over = last is not None and last.command in HAND_OVER | {"showShop"}
            plain = line.value.strip() != "false"
            missing = ", ".join(sorted(MENU - menu))
            if plain and not handed_over and missing and label != "昼夜变换" and script != "Guide":
                faults.add(f"{where}: back to the menu from '{label}' without {missing}")
        elif command == "return":
            if stack:
                back_name, back_index = stack[-1]
                pending.append((back_name, back_index, dirty, menu, stack[:-1]))
        elif command == "goto":
            go(line.value.split()[0])
            if line.conditional:
                pending.append(following)
        elif command == "gosub":
            go(line.value.split()[0], stack=stack + ((name, index + 1),))
        elif command == "choice":
            end = index
            while end < len(lines) and lines[end].command == "choice":
                target = lines[end].target("goto")
                if target:
                    go(target)
                end += 1
            if lines[end].command != "stop" or lines[end].value.strip() != "false":
                faults.add(f"{where}: a choice is not waited for with '@stop false'")
            pending.append((name, end, dirty, menu, stack))
        else:
            if command in HAND_OVER and lines[index + 1].command != "stop":
                faults.add(f"{where}: '@{command}' is not followed by '@stop'")
            dirty = (dirty or command in CHANGES) and command not in SAVES
            step = line.menu_step()
            menu = menu | {step} if step else menu
            pending.append((name, index + 1, dirty, menu, stack))
    return faults


class StoryScripts(unittest.TestCase):
    def test_every_entry_the_game_plays_exists(self):
        for script, labels in ENTRIES.items():
            with self.subTest(script):
                self.assertIn(script, SOURCES)
                self.assertEqual([label for label in labels if label not in SOURCES[script][1]], [])

    def test_every_way_from_an_entry_stops_saved_at_the_menu(self):
        for script, labels in ENTRIES.items():
            for label in labels:
                with self.subTest(f"{script}.{label}"):
                    self.assertEqual(sorted(walk(script, label)), [])

    def test_the_walk_finds_each_fault_in_a_fixture(self):
        fixture = """# Start
@choice 一 goto:.Seen
@choice 二 goto:.Missing
@choice 三 goto:.Bare
@chapter
# Bare
@gsave
@stop
# Seen
@setSwitch day_story Offset:1 Value:2
@if isDay()
    @hidePrinter
    @showUIParams DayTitleBackgroundUI params:显示角色
    @showUI TitleStatusUI
    @freeLook
    @stop
@endif
@hidePrinter
"""
        lines = [Line(text) for text in fixture.splitlines()]
        labels = {line.text[2:]: index for index, line in enumerate(lines) if line.text.startswith("# ")}
        SOURCES["Fixture"] = (lines, labels)
        try:
            faults = " / ".join(sorted(walk("Fixture", "Start")))
        finally:
            del SOURCES["Fixture"]
        for fault in (
            "Fixture:2: no label '.Missing'",
            "Fixture:2: a choice is not waited for",
            "Fixture:5: '@chapter' is not followed by '@stop'",
            "Fixture:16: stops with progress changed and not saved",
            "Fixture:16: back to the menu from 'Start' without host by night",
            "Fixture:8: back to the menu from 'Start' without TitleStatusUI, freeLook, hidePrinter, host by day, host by night",
            "runs off the end of the script",
        ):
            self.assertIn(fault, faults)

    def test_every_line_a_player_reads_has_its_english(self):
        for script, (lines, _) in SOURCES.items():
            document = ROOT / f"data/Localization/en/Text/Scripts/{script}.json"
            english = {record["key"]: record["value"] for record in json.loads(document.read_text(encoding="utf-8"))["records"]}
            for line in lines:
                if line.command == "choice":
                    text = line.value.split()[0]
                elif line.command is None and line.text and not line.text.startswith(("#", ";")):
                    text = line.text.partition(": ")[2] or line.text
                else:
                    continue
                with self.subTest(f"{script}: {text}"):
                    self.assertTrue(english.get(text))
                    self.assertIsNone(re.search(r"[\u4e00-\u9fff]", english[text]))

    def test_every_opened_topic_is_offered_and_then_marked_seen(self):
        # The ending waits for topics and memories to be seen, so one that is opened and never offered locks it away.
        text = "\n".join(path.read_text(encoding="utf-8") for path in sorted(SCRIPTS.glob("*.nani")))
        opened = {(key, cell) for key, cells in OPENED_BY_PROGRESS.items() for cell in cells}
        opened |= {
            (key, int(cell))
            for key, cell in re.findall(r"@setSwitch (\w+) Offset:(\d+) Value:1\b", text)
            if key in OPENED_BY_PROGRESS
        }
        for key, cell in sorted(opened):
            with self.subTest(f"{key} {cell}"):
                self.assertTrue(re.search(rf"getSwitch\('{key}', {cell}\) [!=]= '[12]'", text), "nothing offers it")
                self.assertTrue(f"@setSwitch {key} Offset:{cell} Value:2" in text, "nothing marks it seen")

    def test_the_ending_closes_the_story(self):
        text = (SCRIPTS / "Night.nani").read_text(encoding="utf-8")
        ending = text[text.index("# 夜晚话题6") :].split("\n# ")[0]
        for step in (
            "@set g_game_cleared = true",
            "@setSwitch day_story Offset:8 Value:2",
            "@setSwitch night_story Offset:7 Value:1",
            '@loadScene Cast loadArg:"fadeout_color:white;no_fadein"',
        ):
            self.assertIn(step, ending)
        self.assertIn("canShowNightEnding()", text)
        day = (SCRIPTS / "Day.nani").read_text(encoding="utf-8")
        self.assertIn("@achievement TRUE_END", day[day.index("# 白天话题9") :].split("\n# ")[0])


if __name__ == "__main__":
    unittest.main()
