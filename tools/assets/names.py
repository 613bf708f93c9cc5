"""Finds every asset that the scripts, tables and scenes name, and reports those the catalogue lacks.

The asset build runs it once the catalogue is made, so a misspelt or missing sound or picture fails the build.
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
                    if attribute not in TEXT_ATTRIBUTES and value.startswith(ASSET_FOLDERS):
                        yield f"{source.relative_to(data)}:{line}", value


def collection_names(data):
    table = data / "Config/InventoryConfig.json"
    if not table.exists():
        return
    for id, item in json.loads(table.read_text(encoding="utf-8")).items():
        if item.get("artFile"):
            folder = "PortraitMark/" if item.get("catagroy") in PORTRAIT_OR_MARK else "Preview/EncycloPedia/"
            yield f"Config/InventoryConfig.json: item '{id}'", folder + item["artFile"]


def unresolved(data, catalogue):
    """Answers ['where: name'] for every named asset that `catalogue` (asset names) lacks."""
    data = Path(data)
    named = [*script_names(data), *scene_names(data), *collection_names(data)]
    return [f"{where}: no asset '{name}' in the catalogue" for where, name in named if name not in catalogue]


def check(data, catalogue):
    faults = unresolved(data, catalogue)
    if faults:
        raise UnknownAssetError("\n".join(faults))
