#!/usr/bin/env python3
"""Lists the labels that overflow their boxes in the output of a tour play, by screenshot.

    vrellin-drive ... tests/plays/tour.play | overflows.py
"""

import json
import sys


def main():
    shot = None
    for line in sys.stdin:
        line = line.strip()
        if line.startswith("{\"canvas\""):
            for item in json.loads(line)["items"]:
                if item.get("overflows"):
                    print(f"{shot}: {item['path']}: {item['text'][:60]!r}")
        elif line and not line.startswith(("{", "[")):
            shot = line


if __name__ == "__main__":
    main()
