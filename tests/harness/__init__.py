"""Shared support of the Python tests and benchmarks that run the built
program: private X servers, the one program launcher, the sound sink's
recorder, and what they know of the program's screens."""
from .cursor import drawn_box, pointer_cursor
from .program import MUSIC_FILE, TIME_SCALE, Program, copy_music
from .screen import Image, Screen
from .sound import Recorder
from .spinta import (ERROR_BOX, EXIT_BUTTON, HEADLINE, RED, SIMULATION, TEAL, TITLE, TITLE_CLICK, choose,
                     hand_over, listen_to_the_title, wait_for_title, watch_windows)

__all__ = ["drawn_box", "pointer_cursor", "MUSIC_FILE", "TIME_SCALE", "Program", "copy_music", "Image", "Screen",
           "Recorder", "ERROR_BOX", "EXIT_BUTTON", "HEADLINE", "RED", "SIMULATION", "TEAL", "TITLE",
           "TITLE_CLICK", "choose", "hand_over", "listen_to_the_title", "wait_for_title", "watch_windows"]
