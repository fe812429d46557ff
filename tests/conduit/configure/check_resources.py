#!/usr/bin/python3
"""Reads the languages of Dalvex.dll's resources with pefile: the Japanese action dialog 101 and
string table are Japanese, the English dialog 399 English, the pictures shared by both neutral.
usage: check_resources.py Dalvex.dll   (prints each failed check; exit code 1 if any)"""
import os
import sys

import pefile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from dialog_resources import resources  # noqa: E402

RT_BITMAP, RT_DIALOG, RT_STRING = 2, 5, 6
NEUTRAL, JAPANESE, ENGLISH_US = 0x000, 0x411, 0x409
# String ids 1 and 8004-8009 lie in the blocks of 16 numbered 1 and 501.
WANT = {
    RT_DIALOG: {101: [JAPANESE], 399: [ENGLISH_US]},
    RT_STRING: {1: [JAPANESE], 501: [JAPANESE]},
    RT_BITMAP: {103: [NEUTRAL], 104: [NEUTRAL], 105: [NEUTRAL], 106: [NEUTRAL]},
}
NAMES = {RT_BITMAP: "bitmap", RT_DIALOG: "dialog", RT_STRING: "string block"}


def main(path):
    pe = pefile.PE(path)
    failures = []
    for kind, want in WANT.items():
        found = {}
        for resource_id, language, _ in resources(pe, kind):
            found.setdefault(resource_id, []).append(language)
        if found != want:
            failures.append(f"{NAMES[kind]} languages {found}, want {want}")
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
