"""The title screen of the built program: music, growing headline, hand-over."""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness import TIME_SCALE, Program, Recorder, Screen, TEAL, wait_for_title  # noqa: E402

BINARY = os.environ["SPINTA_BINARY"]
RED, BLACK, GREY = (255, 0, 0), (0, 0, 0), (128, 128, 128)
SILENCE = 0.0005
KEY_BUTTON = (562, 2)


def simulation_up(screen):
    return bool(screen.windows("SPINTA DI ARCHIMEDE"))


class Title(unittest.TestCase):
    def test_music_plays_the_texts_show_and_a_click_silences_and_hands_over(self):
        with Screen() as screen, Recorder() as recording, Program(screen, BINARY) as program:
            wait_for_title(program)
            program.wait_for(lambda: screen.grab().pixel(10, 10) == TEAL, what="the title's first paint")
            painted = time.monotonic() - program.started
            time.sleep(1.2)
            image = screen.grab()
            self.assertGreater(image.count((70, 100, 1000, 175), RED), 2000)     # headline at 50 points
            self.assertGreater(image.count((180, 250, 1000, 280), RED), 150)     # the line beneath
            self.assertGreater(image.count((450, 350, 1000, 430), BLACK), 150)   # four lines of credits
            clicked = time.monotonic() - recording.started
            screen.click(900, 700)
            within = 0.5 * TIME_SCALE
            program.wait_for(lambda: simulation_up(screen), timeout=within, what="the simulation window")
            time.sleep(within + 0.3)
            recording.stop()
            self.assertGreater(recording.rms(clicked - 1.0, clicked), SILENCE * 4)
            self.assertLess(recording.rms(clicked + within, clicked + within + 0.3), SILENCE)
            self.assertEqual(screen.windows("formPresenta"), [])
            print(f"title's first paint {painted * 1000:.0f} ms after start", file=sys.stderr)

    def test_enter_does_nothing_a_typed_x_hands_over(self):
        with Screen() as screen, Program(screen, BINARY) as program:
            wait_for_title(program)
            program.wait_for(lambda: screen.grab().pixel(10, 10) == TEAL, what="the title's first paint")
            time.sleep(0.3)
            for key in ("Return", "Tab", "Up", "F5", "shift"):
                screen.key(key)
            screen.click(500, 500, button=3)
            # Nothing on the title shows that a key was taken and ignored: give a
            # wrong reaction the time a slowed program would need to show.
            time.sleep(0.5 * TIME_SCALE)
            self.assertFalse(simulation_up(screen))
            self.assertTrue(screen.windows("formPresenta"))
            screen.type("x")
            program.wait_for(lambda: simulation_up(screen), timeout=2, what="the simulation window")

    def test_a_click_on_the_key_button_or_with_another_button_stays(self):
        # The key button is one pixel: a left click on it is the button's, which
        # takes only typed keys, not the window's. Right and middle clicks do
        # nothing anywhere.
        with Screen() as screen, Program(screen, BINARY) as program:
            wait_for_title(program)
            program.wait_for(lambda: screen.grab().pixel(10, 10) == TEAL, what="the title's first paint")
            for (x, y), button in ((KEY_BUTTON, 1), (KEY_BUTTON, 3), ((500, 500), 3), ((500, 500), 2)):
                screen.click(x, y, button=button)
                time.sleep(0.5 * TIME_SCALE)
                self.assertFalse(simulation_up(screen), f"handed over on button {button} at {x}, {y}")
            screen.click(500, 500)
            program.wait_for(lambda: simulation_up(screen), timeout=2, what="the simulation window")

    def test_escape_during_the_growth_stops_it(self):
        with Screen() as screen, Program(screen, BINARY) as program:
            wait_for_title(program)
            screen.key("Escape")
            program.wait_for(lambda: simulation_up(screen), timeout=2, what="the simulation window")
            # The end of the program comes from the simulation window, never back to the title.
            screen.click(542 + 30, 364 + 14)
            status, _, err = program.end()
            self.assertEqual(status, 0, err)


if __name__ == "__main__":
    unittest.main(verbosity=2)
