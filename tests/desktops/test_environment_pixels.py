"""What the environment of a desktop cannot change: under it_IT.UTF-8, whose
numbers take a decimal comma, and with every scaling variable Qt reads set, the
simulation window shows the same pixels as under the C locale, at its start and
after iron has sunk."""
import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness import TIME_SCALE, TITLE_CLICK, Program, Screen, choose, hand_over  # noqa: E402

BINARY = os.environ["SPINTA_BINARY"]
IRON = 4
# A move over the solid's top, outside its grip band, sets the fast timer.
OVER_THE_SOLID = [(271, 110), (271, 112)]
SCALING = {"QT_SCALE_FACTOR": "2", "QT_SCREEN_SCALE_FACTORS": "1.5", "QT_SCALE_FACTOR_ROUNDING_POLICY": "Ceil",
           "QT_USE_PHYSICAL_DPI": "1", "QT_WIDGETS_HIGHDPI_DOWNSCALE": "1", "QT_ENABLE_HIGHDPI_SCALING": "1"}


def has_locale(name):
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    return name.replace("UTF-8", "utf8") in listed


def still(program, screen):
    """The screen once nothing moves on it for half a second (the timer stops
    when the solid comes to rest)."""
    last = None
    deadline = time.monotonic() + 20 * TIME_SCALE
    while time.monotonic() < deadline:
        image = screen.grab()
        if last is not None and image.data == last.data:
            return image
        last = image
        time.sleep(0.5)
    raise AssertionError("the window never came to rest")


def pictures(env):
    """The simulation window at rest after the start, and after iron has sunk."""
    with Screen() as screen, Program(screen, BINARY, env=env) as program:
        hand_over(program, screen)
        for at in [*OVER_THE_SOLID, TITLE_CLICK]:
            screen.move(*at)
        start = still(program, screen)
        choose(screen, "solid", IRON)
        screen.move(*TITLE_CLICK)
        iron = still(program, screen)
        return start, iron


def differing(a, b):
    return sum(1 for i in range(0, len(a.data), 3) if a.data[i:i + 3] != b.data[i:i + 3])


class EnvironmentPixels(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.reference = pictures({"LANG": "C", "LC_ALL": "C"})

    def test_same_pixels(self):
        cases = [("it_IT.UTF-8", {"LANG": "it_IT.UTF-8", "LC_ALL": "it_IT.UTF-8"}),
                 ("scaling variables", dict(SCALING, LANG="C", LC_ALL="C")),
                 ("scaled down", {"QT_SCALE_FACTOR": "0.5", "LANG": "C", "LC_ALL": "C"})]
        for name, env in cases:
            with self.subTest(name):
                if env["LANG"] != "C" and not has_locale(env["LANG"]):
                    self.skipTest(f"locale {env['LANG']} missing: the setup makes it with localedef")
                for shown, expected, when in zip(pictures(env), self.reference, ("start", "iron")):
                    self.assertEqual(differing(shown, expected), 0, f"{name}, {when}")


if __name__ == "__main__":
    unittest.main(verbosity=2)
