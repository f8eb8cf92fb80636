"""Draws every picture and cursor the program embeds into one folder.

    python3 make_resources.py [folder]

The folder defaults to the project's resources/.  Run it after changing a generator
and commit what it writes; the tests regenerate the files and compare them byte for
byte with the committed ones.
"""

import os
import sys

import floor
import main_icon
import open_hand
import pointing_hand
import portrait

GENERATORS = (pointing_hand, open_hand, main_icon, floor, portrait)
DEFAULT_FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "resources")


def make_all(folder):
    os.makedirs(folder, exist_ok=True)
    written = []
    for generator in GENERATORS:
        path = os.path.join(folder, generator.FILE_NAME)
        with open(path, "wb") as out:
            out.write(generator.build())
        written.append(path)
    return written


def main(argv):
    folder = argv[1] if len(argv) > 1 else DEFAULT_FOLDER
    for path in make_all(folder):
        print(os.path.normpath(path))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
