"""What the tests know of the program's screens: window titles, colours, the
places they click, and the gestures that reach a window."""
import time

TITLE = "formPresenta"
SIMULATION = "SPINTA DI ARCHIMEDE"
ERROR_BOX = "Spinta - Errore"
TEAL = (0, 128, 128)
RED = (255, 0, 0)
# Where the title's headline stands once it has grown.
HEADLINE = (70, 100, 1000, 175)
# Anywhere on the title away from its texts ends it.
TITLE_CLICK = (900, 700)
# The middle of "Uscita" on the simulation window.
EXIT_BUTTON = (542 + 30, 364 + 14)


def wait_for_title(program):
    program.wait_for(lambda: program.screen.windows(TITLE), what="the title window")


def hand_over(program, screen):
    """Clicks the title away and waits for the simulation window."""
    wait_for_title(program)
    screen.click(*TITLE_CLICK)
    program.wait_for(lambda: screen.windows(SIMULATION), what="the simulation window")


def listen_to_the_title(program, recording, seconds=1.5):
    """Waits for the title's first paint and lets it play: the red pixels of the
    headline and the music's RMS over the last second. Ends the recording; the
    program must still be running."""
    wait_for_title(program)
    program.wait_for(lambda: program.screen.grab().pixel(10, 10) == TEAL, what="the title's first paint")
    time.sleep(seconds)
    heard = time.monotonic() - recording.started
    headline = program.screen.grab().count(HEADLINE, RED)
    recording.stop()
    if program.process.poll() is not None:
        raise AssertionError(f"the program ended on the title (status {program.process.returncode})")
    return headline, recording.rms(heard - 1.0, heard)


def watch_windows(screen, process, until, timeout=20.0):
    """Every window title seen, in order of appearance, until one contains `until`."""
    seen = []
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for name in screen.window_names():
            if name not in seen:
                seen.append(name)
        if any(until in name for name in seen):
            return seen
        if process.poll() is not None:
            break
        time.sleep(0.05)
    return seen


def choose(screen, which, index):
    """Picks item `index` of a list that has no item chosen yet, with the keyboard, from the focus on the
    filled-volume bar (where every choice leaves it): "solid" is the list before it,
    "liquid" the one after."""
    screen.key("shift+Tab" if which == "solid" else "Tab")
    screen.key("alt+Down")
    time.sleep(0.2)
    for _ in range(index):   # the open list starts on its first item
        screen.key("Down")
    screen.key("Return")
