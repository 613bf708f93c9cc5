#!/usr/bin/env python3
"""Makes the run-time assets from the sources in data/ and writes the catalogue beside them.

build.py --out FOLDER [--jobs N]. Only what changed is made again. Every asset is listed in `catalogue.json`, an object
from asset name (its path without the ending, such as "Panels/YesNoDialog") to the file that holds it.
"""

import argparse
import json
import os
import shutil
import sys
from pathlib import Path

try:
    import PIL  # noqa: F401
except ImportError:
    # Debian's Pillow (python3-pil) belongs to Debian's interpreter, which a python3 found first on the path may not be.
    DEBIAN_PYTHON = "/usr/bin/python3"
    if sys.executable != DEBIAN_PYTHON and os.access(DEBIAN_PYTHON, os.X_OK):
        os.execv(DEBIAN_PYTHON, [DEBIAN_PYTHON, *sys.argv])
    sys.exit("build.py needs Pillow: install python3-pil")

import names
import pictures
import puzzles
import sounds

ROOT = Path(__file__).resolve().parents[2]
DATA = ROOT / "data"
# Sources that the game reads as they are.
COPIED = {".xml", ".json", ".txt", ".png", ".jpg", ".ogg", ".ttf", ".otf", ".skel", ".timeline", ".nani"}
# Folders whose files are sources for a step of this build, not assets.
SOURCES = {"Puzzles", pictures.KIT}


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


def build(out, data=DATA, jobs=3):
    made = {}
    for source in sorted(data.rglob("*")):
        relative = source.relative_to(data)
        if not source.is_file() or relative.parts[0] in SOURCES or source.suffix.lower() not in COPIED:
            continue
        copy_if_changed(source, out / relative)
        made[asset_name(relative)] = relative.as_posix()
    for relative, table in puzzles.build_tables(data / "Puzzles").items():
        write_if_changed(out / relative, table)
        made[asset_name(Path(relative))] = relative
    drawn, _ = pictures.build_pictures(data, out, jobs)
    for name, file in drawn.items():
        if name in made:
            raise pictures.PictureError(f"'{name}' is both a picture source and the file {made[name]}")
        made[name] = file
    played, _ = sounds.build_sounds(data, out, jobs)
    for name, file in played.items():
        if name in made:
            raise sounds.SoundError(f"'{name}' is both a sound source and the file {made[name]}")
        made[name] = file
    names.check(data, made)
    catalogue = json.dumps(dict(sorted(made.items())), ensure_ascii=False, indent=1) + "\n"
    write_if_changed(out / "catalogue.json", catalogue.encode())
    return len(made)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, required=True)
    parser.add_argument("--data", type=Path, default=DATA, help="the folder of sources (data/ of the project)")
    parser.add_argument("--jobs", type=int, default=3, help="pictures drawn and sounds made at once")
    arguments = parser.parse_args()
    try:
        count = build(arguments.out, arguments.data, arguments.jobs)
    except (puzzles.PuzzleError, pictures.PictureError, sounds.SoundError, names.UnknownAssetError) as error:
        sys.exit(str(error))
    print(f"{count} assets in {arguments.out}")


if __name__ == "__main__":
    main()
