"""One pupil's journey on each classroom desktop: the title, the hand-over, Up
on the filled-volume bar, a click on the bare background and Up, the
information window, a click on the simulation window while it is open,
"chiudi", Up again, the window once more, and "Uscita".
On each: both windows cover the screen, panel included; "Archimede" has its
outer frame and place where the platform lets a client place it, and stays on
top of its owner; the focus comes back to the bar; nothing reaches stderr."""
import os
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
            for opening in range(2):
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
                # A click on the simulation window leaves the information window on
                # top. Nothing shows that the click was handled, so watch for the
                # time a slowed window manager and program would need to bury it.
                self.point(*BARE_BACKGROUND)
                watch_until = time.monotonic() + 0.5 * TIME_SCALE
                while time.monotonic() < watch_until:
                    self.test.assertEqual(black_box(self.screen.grab()), box, "still on top after the click")
                    time.sleep(0.05)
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


class Desktops(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        sessions.become_subreaper()

    def journey(self, kind):
        started = time.monotonic()
        with kind() as desktop:
            measured = Journey(self, desktop).run()
        print(f"{desktop.name}: {time.monotonic() - started:.1f} s, information window {measured}",
              file=sys.stderr)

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


if __name__ == "__main__":
    unittest.main(verbosity=2)
