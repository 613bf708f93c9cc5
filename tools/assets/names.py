"""Finds every asset that the scripts, tables, scenes and code name, and reports those the catalogue lacks.

The asset build runs it once the catalogue is made, so a misspelt or missing sound or picture fails the build. Besides
the names written out, each puzzle, chapter, memory and sample puzzle calls for pictures of its own by the game's rules.
"""

import json
import re
from pathlib import Path

# Script commands whose first value is the catalogue name of a sound.
SOUND_COMMANDS = {"bgm", "stopBgm", "crossfadeBgm", "pauseBgm", "resumeBgm", "sound", "voice"}
# A value in a scene or panel that starts with one of these folders names an asset.
ASSET_FOLDERS = ("Audio/", "Stage/", "UI/", "Misc/")
# Where the collection looks for an item's picture: portraits and marks apart, every other kind in the preview folder.
PORTRAIT_OR_MARK = {5, 6}
# A whole asset name quoted in code. A prefix that the code completes (ending in "/", or followed by "+") and a format
# with placeholders are left alone.
CODE_NAME = re.compile(r'"((?:Audio|Stage|UI|Misc|PortraitMark|Preview)/[^"\s{}%]*[^"/\s{}%])"(?!\s*\+)')
# Sounds that code plays by their short name, and the folder the game puts in front of it.
CODE_SOUND = re.compile(r'\b(PlaySE|PlayVoice|PlayBGM)\("([^"]+)"')
SOUND_FOLDERS = {"PlaySE": "Audio/SE/", "PlayVoice": "Audio/Voice/", "PlayBGM": "Audio/Music/"}
STORIES_A_CHAPTER = 8
MEMORY = re.compile(r"@spawn\s+MemoryUI\s+params:(\S+)")
ATTRIBUTE = re.compile(r'\b(\w+)="([^"]*)"')
# Attributes that hold what the player reads, never an asset.
TEXT_ATTRIBUTES = {"text", "title", "desc", "name"}


class UnknownAssetError(Exception):
    """Names the catalogue lacks, one a line, each with the file and line that names it."""


def script_names(data):
    for script in sorted((data / "Scripts").glob("*.nani")):
        for line, text in enumerate(script.read_text(encoding="utf-8").splitlines(), 1):
            words = text.strip().split()
            if words and words[0].startswith("@") and words[0][1:] in SOUND_COMMANDS and len(words) > 1:
                if ":" not in words[1]:
                    yield f"{script.relative_to(data)}:{line}", words[1]


def scene_names(data):
    for folder in ("Scenes", "Panels", "Templates"):
        for source in sorted((data / folder).rglob("*.xml")):
            for line, text in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
                for attribute, value in ATTRIBUTE.findall(text):
                    # A list field holds its items with ";" between them.
                    for item in (part.strip() for part in value.split(";")):
                        if attribute not in TEXT_ATTRIBUTES and item.startswith(ASSET_FOLDERS):
                            yield f"{source.relative_to(data)}:{line}", item


def collection_names(data):
    table = data / "Config/InventoryConfig.json"
    if not table.exists():
        return
    for id, item in json.loads(table.read_text(encoding="utf-8")).items():
        if item.get("artFile"):
            folder = "PortraitMark/" if item.get("catagroy") in PORTRAIT_OR_MARK else "Preview/EncycloPedia/"
            yield f"Config/InventoryConfig.json: item '{id}'", folder + item["artFile"]


def code_names(code):
    """The names in the game's code, the folder `code` (src/ beside data/), when there is one."""
    for source in sorted([*code.rglob("*.cpp"), *code.rglob("*.h")]) if code.is_dir() else []:
        for line, text in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
            where = f"{source.relative_to(code.parent)}:{line}"
            for name in CODE_NAME.findall(text):
                yield where, name
            for call, name in CODE_SOUND.findall(text):
                yield where, SOUND_FOLDERS[call] + name


def story_names(data):
    """The pictures that each puzzle, its chapter, each memory and each sample puzzle call for."""
    chapters = set()
    for puzzle in sorted((data / "Puzzles").glob("*.puzzle")):
        if not puzzle.stem.isdigit():
            continue
        number = int(puzzle.stem)
        where = f"Puzzles/{puzzle.name}"
        yield from ((where, f"Stage/{kind}/{number}") for kind in ("BG", "Preview"))
        yield where, f"Stage/Truth/{number:02d}_truth"
        chapters.add((number - 1) // STORIES_A_CHAPTER + 1)
    for chapter in sorted(chapters):
        yield f"chapter {chapter}", f"UI/Chapters/{chapter}"
    for script in sorted((data / "Scripts").glob("*.nani")):
        for line, text in enumerate(script.read_text(encoding="utf-8").splitlines(), 1):
            for memory in MEMORY.findall(text):
                yield f"{script.relative_to(data)}:{line}", f"Stage/Memory/{memory}"
    for sample in sorted((data / "Samples").glob("*.json")):
        # A sample is laid out as a player's puzzle folder: its story picture, the thumbnail of it, and its truth.
        for picture in ("bg", "preview", "truth"):
            yield f"Samples/{sample.name}", f"Samples/{sample.stem}/{picture}"


def unresolved(data, catalogue):
    """Answers ['where: name'] for every named asset that `catalogue` (asset names) lacks."""
    data = Path(data)
    named = [*script_names(data), *scene_names(data), *collection_names(data), *story_names(data)]
    named += code_names(data.parent / "src")
    return [f"{where}: no asset '{name}' in the catalogue" for where, name in named if name not in catalogue]


def check(data, catalogue):
    faults = unresolved(data, catalogue)
    if faults:
        raise UnknownAssetError("\n".join(faults))
