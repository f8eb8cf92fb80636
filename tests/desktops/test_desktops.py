"""One pupil's journey on each classroom desktop: the title, the hand-over, Up
on the filled-volume bar, a click on the bare background and Up, then four
times the information window, a key typed into its text, a click on the
simulation window while it is open, "chiudi" and Up again; and "Uscita".
On each: both windows cover the screen, panel included, also while
"Archimede" is open; "Archimede" has its outer frame and place where the
platform lets a client place it, the same at every opening, takes the
keyboard and stays on top of its owner; the focus comes back to the bar;
nothing reaches stderr. Some rows walk it with every core of the machine busy.
Apart from the journey, "chiudi" is looked for and clicked at 120 and 144 dpi."""
import contextlib
import functools
import os
import re
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sessions  # noqa: E402
from harness import EXIT_BUTTON, TEAL, TIME_SCALE, TITLE, SIMULATION, Program  # noqa: E402

BINARY = os.environ["SPINTA_BINARY"]
GREY, BLACK = (128, 128, 128), (0, 0, 0)
BLACK_RGB = bytes(BLACK)
INFO = "Archimede"
LABEL5 = (30, 150)
# The filled-volume bar's readout of the empty part, beside the bar.
CAVITY_READOUT = (240, 44, 270, 69)
# Where the information window's controls lie inside it, and the least inside
# that leaves them their margins.
MEMO = (180, 24, 437, 249)
CHIUDI = (348 + 34, 260 + 12)
OUTER, LEAST_INSIDE = (458, 320), (450, 292)
# Away from every control of the simulation window and from the information window.
BARE_BACKGROUND = (900, 600)
OPENINGS = 4
# Where the first line of the text ("ARCHIMEDE") stands in the text box, past
# the caret's place at its start: a key typed there moves it.
FIRST_LINE = (40, 2, 200, 20)


def region(image, box):
    x0, y0, x1, y1 = box
    return [image.pixel(x, y) for y in range(y0, y1) for x in range(x0, x1)]


def black_box(image):
    """(left, top) of the information window's black text box, 257 pixels wide
    with no black beside it: the topmost row that has such a run."""
    width = MEMO[2] - MEMO[0]
    run = BLACK_RGB * width
    stride = image.width * 3
    for y in range(image.height):
        row = image.data[y * stride:(y + 1) * stride]
        at = row.find(run)
        while at != -1:
            if at % 3 == 0 and row[at - 3:at] != BLACK_RGB and row[at + 3 * width:at + 3 * width + 3] != BLACK_RGB:
                return (at // 3, y)
            at = row.find(run, at + 1)
    return None


class Journey:
    def __init__(self, test, desktop):
        self.test, self.desktop = test, desktop
        self.screen = desktop.screen

    def point(self, x, y, click=True):
        # weston's X11 backend follows the pointer's motion: come in from the corner.
        for at in [(0, 0), (x + 1, y + 1), (x, y)]:
            self.screen.move(*at)
            time.sleep(0.1)
        if click:
            self.screen.run("xdotool", "click", "1")

    def covers_screen(self, title, colour_at):
        """The window fills the screen, the panel's place included."""
        d = self.desktop
        if d.xdisplay:
            window = d.x_window(title)
            self.test.assertIsNotNone(window, title)
            self.test.assertEqual(d.outer_rect(window), (0, 0, d.width, d.height), title)
        image = self.screen.grab()
        for (x, y), colour in colour_at:
            self.test.assertEqual(image.pixel(x, y), colour, (title, x, y))

    def wait(self, condition, what, timeout=10):
        self.program.wait_for(condition, timeout * TIME_SCALE, what)

    def info_open(self):
        return black_box(self.screen.grab()) is not None

    def up_moves_the_bar(self):
        before = region(self.screen.grab(), CAVITY_READOUT)
        self.screen.key("Up")
        self.wait(lambda: region(self.screen.grab(), CAVITY_READOUT) != before, "Up to move the bar")

    def pointer_shows_over_the_exit_button(self):
        """The compositor draws the program's own hand over "Uscita", not the
        arrow it draws over the background: the pixels the pointer changes in
        its cell differ in shape."""
        def cell(at):
            return (at[0], at[1], at[0] + 32, at[1] + 32)

        def drawn(at):
            self.point(*at, click=False)
            time.sleep(0.3)
            shown = region(self.screen.grab(), cell(at))
            return {i for i, (p, q) in enumerate(zip(shown, region(without, cell(at)))) if p != q}

        self.screen.move(0, 0)
        time.sleep(0.3)
        without = self.screen.grab()
        arrow, hand = drawn(BARE_BACKGROUND), drawn(EXIT_BUTTON)
        self.test.assertTrue(hand, "no pointer over Uscita")
        self.test.assertNotEqual(hand, arrow, "the arrow over Uscita, not the hand")

    def check_info_frame(self, measured, box):
        """Outer frame and place, the same at every opening, where the desktop
        lets a client place its windows; elsewhere the place is recorded."""
        d = self.desktop
        if d.xdisplay:
            window = d.x_window(INFO)
            self.test.assertIsNotNone(window)
            x, y, w, h = d.outer_rect(window)
            inside = d.client_rect(window)
            self.test.assertEqual((box[0] - MEMO[0], box[1] - MEMO[1]), inside[:2], "the text box inside")
            measured.append((x, y, w, h))
            if d.places:
                frame_w, frame_h = w - inside[2], h - inside[3]
                expected = (max(OUTER[0], LEAST_INSIDE[0] + frame_w), max(OUTER[1], LEAST_INSIDE[1] + frame_h))
                centred = ((d.width - OUTER[0]) // 2, (d.height - OUTER[1]) // 2)
                self.test.assertEqual((w, h), expected, f"outer size, frame {frame_w} x {frame_h}")
                self.test.assertEqual((x, y), centred, "outer place")
        else:
            measured.append(box)
        if d.places:
            self.test.assertEqual(measured[-1], measured[0], "the same place at every opening")

    def keeps_full_screen(self):
        """While "Archimede" is open the simulation window is still in the
        full-screen state over the whole screen, and no panel is above it."""
        d = self.desktop
        if not d.xdisplay:
            return
        window = d.x_window(SIMULATION)
        self.test.assertIsNotNone(window, SIMULATION)
        self.test.assertEqual(d.outer_rect(window), (0, 0, d.width, d.height), "the simulation window's place")
        if d.wm:
            self.test.assertIn("_NET_WM_STATE_FULLSCREEN", d.window_state(window), "the full-screen state")
        stacking = d.stacking()
        mine = stacking.index(d.top_level(window))
        above = [dock for dock in d.docks() if stacking.index(dock) < mine]
        self.test.assertEqual(above, [], "a panel above the simulation window")

    def keys_reach_the_text(self, box, first):
        """Keys typed with "Archimede" open land in it: at the first opening in
        its text box, which has the focus; later the focus is still where it
        was left, on "chiudi", and Shift+Tab takes it back to the text box."""
        line = (box[0] + FIRST_LINE[0], box[1] + FIRST_LINE[1], box[0] + FIRST_LINE[2], box[1] + FIRST_LINE[3])
        before = region(self.screen.grab(), line)
        if not self.desktop.xdisplay:
            # A compositor hands the keyboard over a moment after the window
            # shows (mutter, with other tests beside it, after more than a
            # second), and keys before that are lost.
            time.sleep(1.5 * TIME_SCALE)
        if not first:
            self.screen.key("shift+Tab")
        # A key that came before the compositor's hand-over is lost, not queued,
        # and a compositor may hand the keyboard back to either control: the
        # letter is typed again after a Tab (the window's two controls take
        # turns), until one reaches the text box.
        typed = lambda: region(self.screen.grab(), line) != before
        for attempt in range(3):
            if attempt:
                self.screen.key("Tab")
            self.screen.key("x")
            try:
                self.wait(typed, "the typed key in the text box", timeout=1)
                break
            except AssertionError:
                if attempt == 2:
                    raise
        # Taken back, so that every opening finds the same text, and the focus
        # on to "chiudi", where a click leaves it anyway (and weston's keyboard
        # on the screen, which a text box with the focus calls up, goes away).
        self.screen.key("BackSpace")
        self.wait(lambda: region(self.screen.grab(), line) == before, "the key taken back", timeout=3)
        self.screen.key("Tab")

    def run(self):
        d = self.desktop
        measured = []
        with Program(None, BINARY, env=d.program_env) as self.program:
            self.program.screen = self.screen
            self.wait(lambda: self.screen.grab().pixel(d.width // 2, 5) == TEAL
                      and self.screen.grab().pixel(d.width // 2, d.height - 5) == TEAL, "the title")
            time.sleep(0.3)
            self.covers_screen(TITLE, [((d.width // 2, 1), TEAL), ((d.width - 2, d.height - 2), TEAL),
                                       ((1, d.height // 2), TEAL)])
            self.point(900, 700)
            self.wait(lambda: self.screen.grab().pixel(d.width - 25, 30) == GREY, "the simulation window")
            time.sleep(0.3)
            self.covers_screen(SIMULATION, [((d.width - 25, 1), GREY), ((d.width - 25, 30), GREY),
                                            ((d.width - 2, d.height - 2), TEAL)])
            self.up_moves_the_bar()
            # A click on the bare background takes no focus.
            self.point(*BARE_BACKGROUND)
            self.up_moves_the_bar()
            if d.draws_pointer:
                self.pointer_shows_over_the_exit_button()
            for opening in range(OPENINGS):
                self.point(*LABEL5)
                self.wait(self.info_open, "the information window")
                # The window manager may announce its frame late, and the window
                # fits itself to it then: look until it holds, for a while.
                deadline = time.monotonic() + 3.0 * TIME_SCALE
                while True:
                    time.sleep(0.2)
                    box = black_box(self.screen.grab())
                    attempt = list(measured)
                    try:
                        self.check_info_frame(attempt, box)
                        break
                    except AssertionError:
                        if time.monotonic() > deadline:
                            raise
                measured[:] = attempt
                self.keeps_full_screen()
                self.keys_reach_the_text(box, first=opening == 0)
                # A click on the simulation window leaves the information window on
                # top. Nothing shows that the click was handled, so watch for the
                # time a slowed window manager and program would need to bury it.
                self.point(*BARE_BACKGROUND)
                watch_until = time.monotonic() + 0.5 * TIME_SCALE
                while time.monotonic() < watch_until:
                    self.test.assertEqual(black_box(self.screen.grab()), box, "still on top after the click")
                    time.sleep(0.05)
                # The click may move the focus between the two windows, which
                # some window managers answer by restacking the panels.
                self.keeps_full_screen()
                left, top = box[0] - MEMO[0], box[1] - MEMO[1]
                self.point(left + CHIUDI[0], top + CHIUDI[1])
                self.wait(lambda: not self.info_open(), "the window to close")
                time.sleep(0.2)
                if not d.returns_keyboard:
                    # The compositor hands the keyboard to no window when a dialog
                    # closes; a click on the bare background gives it back, and
                    # the focus inside is still the bar's.
                    self.point(*BARE_BACKGROUND)
                self.up_moves_the_bar()
            self.point(*EXIT_BUTTON)
            status, out, err = self.program.end()
        self.test.assertEqual(status, 0)
        self.test.assertEqual(err, "", d.name)
        return measured


def chiudi_box(image, inside):
    """Where "chiudi" shows in the information window's inside (x, y, width,
    height on the screen): every pixel that is not the window's teal below the
    black text box and right of the portrait's column. None if nothing shows."""
    x0, y0, w, h = inside
    memo_rows = [y for y in range(y0, y0 + h)
                 if BLACK_RGB * 200 in image.data[(y * image.width + x0) * 3:(y * image.width + x0 + w) * 3]]
    if not memo_rows:
        return None
    found = [(x, y) for y in range(memo_rows[-1] + 1, y0 + h) for x in range(x0 + w * 2 // 5, x0 + w)
             if image.pixel(x, y) != TEAL]
    if not found:
        return None
    left, top = min(x for x, _ in found), min(y for _, y in found)
    return (left, top, max(x for x, _ in found) - left + 1, max(y for _, y in found) - top + 1)


def known_fault(failure):
    """A row that meets a fault not yet mended: it passes only while it fails
    with that assertion, which it prints, and fails once the fault is gone (so
    that the mark goes) or when it fails otherwise."""
    def mark(test):
        @functools.wraps(test)
        def run(self):
            try:
                test(self)
            except AssertionError as fault:
                if failure not in str(fault):
                    raise
                print(f"known fault, not yet mended: {fault}", file=sys.stderr)
                return
            self.fail(f"the known fault ({failure}) did not show: mended? then take the mark away")
        return run
    return mark


class Desktops(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        sessions.become_subreaper()

    def journey(self, kind, loaded=False):
        started = time.monotonic()
        load = None
        if loaded:
            # A worker on every core, for no longer than the journey may take.
            load = subprocess.Popen(["stress-ng", "--cpu", "0", "--timeout", "240s", "--quiet"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            with kind() as desktop:
                measured = Journey(self, desktop).run()
        finally:
            if load:
                load.terminate()
                load.wait()
        print(f"{desktop.name}{' under load' if loaded else ''}: {time.monotonic() - started:.1f} s, "
              f"information window {measured}", file=sys.stderr)

    @contextlib.contextmanager
    def information_window_asked(self, d):
        """The program on the desktop, handed over to the simulation window,
        and the label that opens the information window clicked."""
        with Program(None, BINARY, env=d.program_env) as program:
            program.screen = d.screen
            journey = Journey(self, d)
            journey.program = program
            journey.wait(lambda: d.x_window(TITLE), "the title")
            time.sleep(0.3)
            journey.point(900, 700)
            journey.wait(lambda: d.x_window(SIMULATION), "the simulation window")
            time.sleep(0.3)
            journey.point(*LABEL5)
            yield journey

    def title_bar_click(self, kind):
        """A click on the information window's title bar, where the window
        manager handles it, leaves the panels below the simulation window, and
        "chiudi" still closes the window."""
        with kind() as d, self.information_window_asked(d) as journey:
            journey.wait(journey.info_open, "the information window")
            time.sleep(0.5)
            x, y, _, _ = d.client_rect(d.x_window(INFO))
            outer_top = d.outer_rect(d.x_window(INFO))[1]
            journey.point(x + 100, (outer_top + y) // 2)
            time.sleep(0.5 * TIME_SCALE)
            journey.keeps_full_screen()
            journey.point(x + CHIUDI[0], y + CHIUDI[1])
            journey.wait(lambda: not journey.info_open(), "chiudi to close the window")

    def chiudi_above_100_dpi(self, kind):
        """At 120 and 144 dpi the whole of "chiudi" shows inside the window,
        with a margin, and a click on it closes the window."""
        for dpi in (120, 144):
            with kind(dpi=dpi) as d, self.information_window_asked(d) as journey:
                journey.wait(lambda: d.x_window(INFO), "the information window")
                deadline = time.monotonic() + 3.0 * TIME_SCALE
                while True:
                    time.sleep(0.3)
                    inside = d.client_rect(d.x_window(INFO))
                    button = chiudi_box(d.screen.grab(), inside)
                    right, bottom = inside[0] + inside[2], inside[1] + inside[3]
                    if button and button[0] + button[2] < right - 2 and button[1] + button[3] < bottom - 2:
                        break
                    if time.monotonic() > deadline:
                        self.fail(f"at {dpi} dpi on {d.name} chiudi shows at {button}, inside {inside}")
                self.assertGreaterEqual(button[2:], (69, 25), f"chiudi at {dpi} dpi")
                journey.point(button[0] + button[2] // 2, button[1] + button[3] // 2)
                journey.wait(lambda: not d.x_window(INFO), f"chiudi to close the window at {dpi} dpi")
                print(f"{d.name} at {dpi} dpi: inside {inside}, chiudi {button}", file=sys.stderr)

    def test_no_window_manager(self):
        self.journey(sessions.Desktop)

    def test_xfwm4_with_panel_at_the_top(self):
        self.journey(sessions.Xfwm4)

    def test_metacity_with_panel_at_the_bottom(self):
        self.journey(sessions.Metacity)

    def test_openbox(self):
        self.journey(sessions.Openbox)

    def test_weston_through_xwayland(self):
        self.journey(sessions.Weston)

    def test_weston_natively(self):
        self.journey(sessions.WestonNative)

    def test_mutter_natively(self):
        self.journey(sessions.MutterWayland)

    def test_kwin_x11_with_panel(self):
        self.journey(sessions.KWinX11)

    def test_i3_with_i3bar(self):
        self.journey(sessions.I3)

    def test_icewm(self):
        self.journey(sessions.IceWM)

    def test_xfce4_session_with_two_panels(self):
        self.journey(sessions.XfceSession)

    def test_marco_with_mate_panel(self):
        self.journey(sessions.MarcoMate)

    def test_sway_natively(self):
        self.journey(sessions.Sway)

    # Busy machines, on desktops where a client places its windows.
    def test_openbox_under_load(self):
        self.journey(sessions.Openbox, loaded=True)

    def test_kwin_x11_under_load(self):
        self.journey(sessions.KWinX11, loaded=True)

    def test_marco_under_load(self):
        self.journey(sessions.MarcoMate, loaded=True)

    def test_no_window_manager_under_load(self):
        self.journey(sessions.Desktop, loaded=True)

    # i3 is left to activate the information window itself, and asking it a
    # moment too soon would take the simulation window out of full screen.
    def test_i3_under_load(self):
        self.journey(sessions.I3, loaded=True)

    # Not yet set: sway reports "spinta", the program's name.
    def test_application_id_on_sway(self):
        """On Wayland the windows carry the installed desktop file's name
        (without .desktop) as their application id, the package's id."""
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging",
                               "Packaging.cmake")) as f:
            app_id = re.search(r"set\(SPINTA_APP_ID (\S+)\)", f.read()).group(1)
        with sessions.Sway() as d, Program(None, BINARY, env=d.program_env) as program:
            program.wait_for(lambda: TITLE in d.app_ids(), 10 * TIME_SCALE, "the title on sway")
            self.assertEqual(d.app_ids()[TITLE], app_id)

    # A click on the title bar, which the window manager handles itself: on
    # the two where the simulation window keeps the focus. icewm takes the
    # simulation window out of its full-screen layer at that click, the focus
    # staying where it was, and the program has to put it back.
    def test_title_bar_click_on_xfwm4(self):
        self.title_bar_click(sessions.Xfwm4)

    def test_title_bar_click_on_icewm(self):
        self.title_bar_click(sessions.IceWM)

    # "chiudi" at higher resolutions, where the resolution is the X server's.
    def test_chiudi_above_100_dpi_without_window_manager(self):
        self.chiudi_above_100_dpi(sessions.Desktop)

    def test_chiudi_above_100_dpi_on_xfwm4(self):
        self.chiudi_above_100_dpi(sessions.Xfwm4)

    def test_chiudi_above_100_dpi_on_metacity(self):
        self.chiudi_above_100_dpi(sessions.Metacity)

    def test_chiudi_above_100_dpi_on_openbox(self):
        self.chiudi_above_100_dpi(sessions.Openbox)

    def test_chiudi_above_100_dpi_on_kwin_x11(self):
        self.chiudi_above_100_dpi(sessions.KWinX11)

    def test_chiudi_above_100_dpi_on_i3(self):
        self.chiudi_above_100_dpi(sessions.I3)

    def test_chiudi_above_100_dpi_on_icewm(self):
        self.chiudi_above_100_dpi(sessions.IceWM)

    def test_chiudi_above_100_dpi_on_marco(self):
        self.chiudi_above_100_dpi(sessions.MarcoMate)


if __name__ == "__main__":
    unittest.main(verbosity=2)
