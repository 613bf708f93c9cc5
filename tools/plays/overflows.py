#!/usr/bin/env python3
"""Lists the labels that overflow their boxes, or draw a character no font has, in the trees a play prints.

    vrellin-drive ... tests/plays/tour.play | overflows.py
    vrellin-drive ... tests/plays/whole-game.play | overflows.py tests/plays/whole-game.play

Each tree is named by the line printed before it (the tour echoes its screenshot's name); given the play, by the last
screenshot or comment before its "tree" line instead.
"""

import json
import sys


def tree_names(play):
    """The name of each "tree" line of a play, in order."""
    names, name = [], None
    for line in open(play, encoding="utf-8"):
        line = line.strip()
        if line.startswith("shot "):
            name = line.removeprefix("shot ")
        elif line.startswith("# "):
            name = line.removeprefix("# ")
        elif line == "tree":
            names.append(name)
    return names


def faults(items):
    for item in items:
        if item.get("overflows"):
            yield "overflows", item
        if item.get("missing"):
            yield "missing glyph", item


def main():
    names = iter(tree_names(sys.argv[1])) if sys.argv[1:] else None
    shot = None
    for line in sys.stdin:
        line = line.strip()
        if line.startswith("{\"canvas\""):
            if names is not None:
                shot = next(names, shot)
            for fault, item in faults(json.loads(line)["items"]):
                print(f"{shot}: {fault}: {item['path']}: {item['text'][:60]!r}")
        elif names is None and line and not line.startswith(("{", "[")):
            shot = line


if __name__ == "__main__":
    main()
