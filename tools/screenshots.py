#!/usr/bin/env python3
"""Takes the pictures of the program that the README and the software centre show.

Usage: tools/screenshots.py [PROGRAM [OUT_DIR]]
  PROGRAM  the built program (default: build/spinta)
  OUT_DIR  where the PNGs go (default: docs/screenshots)

Runs the program once on a private 1024x768 X server at 96 dpi and walks it
through the title, the simulation at rest, an iron solid on the bottom with the
scale, and the information window. The program needs a sound server for its
music; without one in the environment the script runs itself again under
tools/setup/with-servers.
"""
import os
import sys
import time

sys.dont_write_bytecode = True  # leave no caches in the source tree
TOOLS = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(TOOLS)
sys.path.insert(0, os.path.join(ROOT, "tests"))
sys.path.insert(0, os.path.join(TOOLS, "packaging"))
from harness import Program, Screen, hand_over, wait_for_title  # noqa: E402
import pngfile  # noqa: E402

SHOTS = ("title.png", "simulation.png", "bottom-scale.png", "information.png")
# The scale under the tank, shown once a sunken solid lies on the bottom; its reading is red.
SCALE, RED = (250, 358, 350, 383), (255, 0, 0)


def save(screen, out_dir, name):
    # Written here rather than by ImageMagick, whose PNGs carry time stamps:
    # a retaken picture of the same screen then leaves no diff.
    image = screen.grab()
    pngfile.write(os.path.join(out_dir, name), image.width, image.height, image.data, 3)
    print(f"{name}: {image.width}x{image.height}", file=sys.stderr)


def take(program_path, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    title, simulation, bottom, information = SHOTS
    with Screen(1024, 768, 96) as screen, Program(screen, program_path) as program:
        wait_for_title(program)
        time.sleep(1.5)  # the headline has grown to its full size
        save(screen, out_dir, title)

        hand_over(program, screen)
        # A move over the solid's left columns, outside its grip band, only
        # speeds its first fall up; then the pointer goes out of the picture.
        screen.move(271, 100)
        screen.move(1023, 767)
        time.sleep(2)
        save(screen, out_dir, simulation)

        # Iron, the fifth material, from the list reached backwards from the first control.
        screen.key("shift+Tab")
        screen.key("alt+Down")
        time.sleep(0.2)
        for _ in range(4):
            screen.key("Down")
        screen.key("Return")
        program.wait_for(lambda: screen.grab().count(SCALE, RED) > 20, timeout=20, what="the scale")
        time.sleep(0.5)
        save(screen, out_dir, bottom)

        screen.click(30, 150)  # the label "SPINTA DI ARCHIMEDE "
        program.wait_for(lambda: screen.windows("^Archimede$"), what="the information window")
        screen.move(1023, 767)
        time.sleep(0.5)
        save(screen, out_dir, information)


def main(argv):
    if "PULSE_SERVER" not in os.environ:
        servers = os.path.join(TOOLS, "setup", "with-servers")
        os.execv(servers, [servers, sys.executable, os.path.abspath(__file__)] + argv[1:])
    program_path = os.path.abspath(argv[1]) if len(argv) > 1 else os.path.join(ROOT, "build", "spinta")
    out_dir = argv[2] if len(argv) > 2 else os.path.join(ROOT, "docs", "screenshots")
    take(program_path, out_dir)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
