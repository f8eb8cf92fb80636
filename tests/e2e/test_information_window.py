"""The information window of the built program over the running simulation."""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness import EXIT_BUTTON, TIME_SCALE, Program, Screen, choose, hand_over  # noqa: E402
from test_simulation_window import solid_top  # noqa: E402

BINARY = os.environ["SPINTA_BINARY"]
TEAL = (0, 128, 128)


class InformationWindow(unittest.TestCase):
    def test_opens_centred_over_the_running_simulation_and_keeps_its_text(self):
        with Screen() as screen, Program(screen, BINARY) as program:
            hand_over(program, screen)
            time.sleep(0.2)
            # Iron falls for a few seconds at the fast rate: pick it, then open the window.
            choose(screen, "solid", 4)
            time.sleep(0.2)
            screen.click(30, 150)
            program.wait_for(lambda: screen.windows("^Archimede$"), what="the information window")
            time.sleep(0.2)
            before = screen.grab()
            left, top = 283, 224
            # The portrait at the window's top-left part, the black text box beside it.
            self.assertGreater(before.count((left + 180, top + 24, left + 437, top + 249), (0, 0, 0)), 40000)
            self.assertGreater(len({before.pixel(left + 12 + x, top + 24 + y) for x in range(0, 150, 5)
                                    for y in range(0, 228, 5)}), 4)
            first = solid_top(before)
            # The typed word pushes the first line right: more ink on it than "ARCHIMEDE" alone had.
            ink = lambda image: 57825 - image.count((left + 180, top + 24, left + 437, top + 40), (0, 0, 0))
            # The exit button is out of reach while the window is open. The words
            # typed after the click show once the click has been handled too.
            screen.click(*EXIT_BUTTON)
            screen.click(left + 180 + 30, top + 24 + 5)
            screen.key("ctrl+Home")
            screen.type("Ciao ")
            program.wait_for(lambda: ink(screen.grab()) > ink(before), timeout=5 * TIME_SCALE,
                             what="the typed words in the text box")
            self.assertTrue(program.alive())
            later = solid_top(screen.grab())
            self.assertGreater(later, first)   # the animation goes on underneath
            # Close with "chiudi", open again: the text is still there.
            screen.click(left + 348 + 30, top + 260 + 12)
            program.wait_for(lambda: not screen.windows("^Archimede$"), what="the window to close")
            screen.click(30, 150)
            program.wait_for(lambda: screen.windows("^Archimede$"), what="the window again")
            time.sleep(0.2)
            again = screen.grab()
            self.assertGreater(ink(again), ink(before))
            screen.save(os.path.join(os.environ.get("SPINTA_ARTIFACTS", "/tmp"), "information-window.png"))
            # Escape does not close it: a letter typed after it reaches the text box
            # of the window, still open.
            screen.click(left + 180 + 30, top + 24 + 5)
            screen.key("Escape")
            screen.type("W")
            program.wait_for(lambda: ink(screen.grab()) != ink(again), timeout=5 * TIME_SCALE,
                             what="the letter typed after Escape")
            self.assertTrue(screen.windows("^Archimede$"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
