#!/usr/bin/env python3
"""Makes the run-time assets from the sources in data/ and writes the catalogue beside them.

build.py --out FOLDER. Only what changed is made again. Every asset is listed in `catalogue.json`, an object from
asset name (its path without the ending, such as "Panels/YesNoDialog") to the file that holds it.
"""

import argparse
import json
import shutil
import sys
from pathlib import Path

import puzzles

ROOT = Path(__file__).resolve().parents[2]
DATA = ROOT / "data"
# Sources that the game reads as they are.
COPIED = {".xml", ".json", ".txt", ".png", ".jpg", ".ogg", ".ttf", ".otf", ".skel", ".timeline", ".nani"}
# Folders whose files are sources for a step of this build, not assets.
SOURCES = {"Puzzles"}


def write_if_changed(path, data):
    if path.exists() and path.read_bytes() == data:
        return False
    path.parent.mkdir(parents=True, exist_ok=True)
    temporary = path.with_name(path.name + ".tmp")
    temporary.write_bytes(data)
    temporary.replace(path)
    return True


def copy_if_changed(source, target):
    if target.exists() and target.stat().st_mtime_ns >= source.stat().st_mtime_ns:
        return False
    target.parent.mkdir(parents=True, exist_ok=True)
    shutil.copy2(source, target)
    return True


def asset_name(relative):
    return relative.with_suffix("").as_posix()


def build(out):
    made = {}
    for source in sorted(DATA.rglob("*")):
        relative = source.relative_to(DATA)
        if not source.is_file() or relative.parts[0] in SOURCES or source.suffix.lower() not in COPIED:
            continue
        copy_if_changed(source, out / relative)
        made[asset_name(relative)] = relative.as_posix()
    for relative, data in puzzles.build_tables(DATA / "Puzzles").items():
        write_if_changed(out / relative, data)
        made[asset_name(Path(relative))] = relative
    catalogue = json.dumps(dict(sorted(made.items())), ensure_ascii=False, indent=1) + "\n"
    write_if_changed(out / "catalogue.json", catalogue.encode())
    return len(made)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, required=True)
    arguments = parser.parse_args()
    try:
        count = build(arguments.out)
    except puzzles.PuzzleError as error:
        sys.exit(str(error))
    print(f"{count} assets in {arguments.out}")


if __name__ == "__main__":
    main()
