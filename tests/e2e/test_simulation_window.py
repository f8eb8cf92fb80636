"""The built program's simulation window under a real X server, with real
pointer and key events."""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness import Program, Screen, TEAL, choose, drawn_box, hand_over, pointer_cursor  # noqa: E402

BINARY = os.environ["SPINTA_BINARY"]
PANEL = (240, 42)
PINK, DARK, WHITE, BLACK = (255, 127, 127), (63, 63, 63), (255, 255, 255), (0, 0, 0)
SILVER, GREY, AQUA = (192, 192, 192), (128, 128, 128), (0, 255, 255)


def solid_top(image):
    """The solid's top in the tank panel, read off its inverted band."""
    x = PANEL[0] + 30 + 6
    for y in range(74, PANEL[1] + 341):
        if image.pixel(x, y) in (PINK, DARK, WHITE):
            return y - PANEL[1]
    return None


def rightmost_ink(image, x0, x1, y0, y1, background):
    xs = [x for y in range(y0, y1) for x in range(x0, x1) if image.pixel(x, y) != background]
    return max(xs) if xs else None


def rows_with_ink(image, box, background):
    x0, y0, x1, y1 = box
    return [y for y in range(y0, y1) if any(image.pixel(x, y) != background for x in range(x0, x1))]


def settle(program, screen):
    """Speeds the start-up fall up (a move outside the grip band) and waits for rest."""
    screen.move(PANEL[0] + 30 + 1, 110)
    screen.move(PANEL[0] + 30 + 1, 112)
    screen.move(900, 700)
    program.wait_for(lambda: solid_top(screen.grab()) == 78, timeout=15, what="the solid at rest at 78")
    time.sleep(0.2)


class StartPicture(unittest.TestCase):
    def test_window_shows_the_tank_and_readouts_at_their_pixels(self):
        with Screen() as screen, Program(screen, BINARY) as program:
            hand_over(program, screen)
            settle(program, screen)
            image = screen.grab()
            self.assertEqual(image.pixel(275, 150), PINK)            # band over teal
            self.assertEqual(image.pixel(275, 190), DARK)            # band over the liquid
            self.assertEqual(image.pixel(245, 250), SILVER)          # the liquid
            self.assertEqual(image.pixel(245, PANEL[1] + 134), BLACK)  # its surface line
            self.assertEqual(image.pixel(245, PANEL[1] + 133), TEAL)
            walls = [sum(image.pixel(x, y) == WHITE for y in range(124, 383)) for x in (238, 358)]
            for count in walls:
                self.assertTrue(60 < count < 259, walls)
            self.assertEqual(image.pixel(300, 390), WHITE)           # the bottom bar
            self.assertEqual(image.pixel(700, 30), GREY)             # the top bar
            # Right-aligned readouts keep their right edges.
            self.assertIn(rightmost_ink(image, 113, 160, 48, 66, GREY), range(140, 148))
            self.assertIn(rightmost_ink(image, 150, 215, 260, 278, TEAL), range(195, 203))
            # The static captions narrower than their text break onto two lines.
            for box in [(408, 290, 525, 341), (10, 144, 121, 185), (372, 174, 517, 225), (410, 234, 521, 281)]:
                ink = rows_with_ink(image, box, TEAL)
                self.assertTrue(ink and ink[-1] - ink[0] > 20, (box, ink))
            # The line laid out below the panel's lower edge never shows.
            row = [image.pixel(x, PANEL[1] + 432) for x in range(238, 445)]
            longest, run = 0, 0
            for p in row:
                run = run + 1 if p == BLACK else 0
                longest = max(longest, run)
            self.assertLess(longest, 20)
            self.assertEqual(program.process.poll(), None)

    def test_exit_button_ends_with_status_zero(self):
        with Screen() as screen, Program(screen, BINARY) as program:
            hand_over(program, screen)
            screen.click(542 + 30, 364 + 14)
            status, _, err = program.end()
            self.assertEqual(status, 0, err)
            self.assertEqual(screen.windows("formPresenta"), [])


class HintsAndCursors(unittest.TestCase):
    def hint_box(self, screen, x, y):
        screen.move(x, y)
        time.sleep(0.4)
        image = screen.grab()
        rows = [yy for yy in range(y + 5, min(y + 160, image.height))
                if sum(image.pixel(xx, yy) == AQUA for xx in range(x, min(x + 300, image.width))) > 40]
        return (rows[0], rows[-1]) if rows else None

    def test_three_hints_on_aqua(self):
        with Screen() as screen, Program(screen, BINARY) as program:
            hand_over(program, screen)
            screen.move(900, 700)
            label5 = self.hint_box(screen, 20, 150)
            self.assertIsNotNone(label5)
            screen.move(900, 700)
            credits = self.hint_box(screen, 20, 80)
            self.assertIsNotNone(credits)
            screen.move(900, 700)
            # Four lines stand well taller than one.
            self.assertGreater(credits[1] - credits[0], 3 * (label5[1] - label5[0]))
            screen.move(700, 200)
            self.assertIsNone(self.hint_box(screen, 700, 200))

    def test_pointing_hand_over_the_controls_and_the_arrow_elsewhere(self):
        with Screen() as screen, Program(screen, BINARY) as program:
            hand_over(program, screen)
            time.sleep(0.2)
            arrow = None
            screen.move(800, 300)
            time.sleep(0.2)
            arrow = pointer_cursor(screen.display)
            for x, y in [(279, 50), (200, 25), (500, 25), (575, 378), (30, 150)]:
                screen.move(x, y)
                time.sleep(0.2)
                cursor = pointer_cursor(screen.display)
                self.assertEqual(cursor[2], (0, 0), (x, y))
                self.assertEqual((cursor[0], cursor[1]), (32, 32), (x, y))
                box = drawn_box(cursor)
                self.assertTrue(box[1] <= 22 and box[3] <= 28, box)
                self.assertNotEqual(cursor[4], arrow[4])


class Driving(unittest.TestCase):
    def test_push_down_over_the_grip_band(self):
        with Screen() as screen, Program(screen, BINARY) as program:
            hand_over(program, screen)
            settle(program, screen)
            x = PANEL[0] + 30 + 25
            y = PANEL[1] + 78 + 10
            screen.move(x, y)
            # Once the pointer stops the solid floats back up; on a loaded machine
            # a single look after the push can come too late, so look during it.
            deeper = 78
            for step in range(1, 40):
                screen.move(x, y + step)
                time.sleep(0.03)
                if step % 8 == 0:
                    deeper = max(deeper, solid_top(screen.grab()))
            deeper = max(deeper, solid_top(screen.grab()))
            self.assertGreater(deeper, 78)
            cursor = pointer_cursor(screen.display)
            self.assertEqual(cursor[2], (0, 0))
            self.assertTrue(drawn_box(cursor)[1] <= 18)

    def test_iron_by_keyboard_sinks_and_a_liquid_lifts_it_back(self):
        with Screen() as screen, Program(screen, BINARY) as program:
            hand_over(program, screen)
            time.sleep(0.3)
            choose(screen, "solid", 4)   # iron
            program.wait_for(lambda: solid_top(screen.grab()) == 232, timeout=15, what="the solid on the bottom")
            time.sleep(0.1)
            image = screen.grab()
            scale = image.count((PANEL[0] + 10, PANEL[1] + 316, PANEL[0] + 109, PANEL[1] + 341), (255, 0, 0))
            self.assertGreater(scale, 30)
            # A liquid choice: the focus went back to the bar, the list of liquids is next.
            choose(screen, "liquid", 0)
            time.sleep(0.05)
            first = solid_top(screen.grab())
            self.assertLess(first, 120)
            time.sleep(0.3)
            self.assertGreater(solid_top(screen.grab()), first)


class Pictures(unittest.TestCase):
    def test_floor_ends_at_956_598_and_the_windows_carry_the_icon(self):
        with Screen(1920, 1080) as screen, Program(screen, BINARY) as program:
            program.wait_for(lambda: screen.windows("formPresenta"), what="the title window")
            self.assertTrue(self.icon_of(screen, "formPresenta"))
            hand_over(program, screen)
            time.sleep(0.3)
            image = screen.grab()
            hatch = [image.pixel(x, y) for y in range(400, 598) for x in range(0, 956)]
            self.assertEqual(set(hatch), {TEAL, BLACK})
            self.assertGreater(hatch.count(BLACK), 956 * 198 // 20)
            self.assertTrue(any(image.pixel(x, 597) == BLACK for x in range(0, 956)))
            self.assertTrue(any(image.pixel(955, y) == BLACK for y in range(396, 598)))
            self.assertEqual(image.count((956, 396, 1920, 1080), TEAL), (1920 - 956) * (1080 - 396))
            self.assertEqual(image.count((0, 598, 956, 1080), TEAL), 956 * (1080 - 598))
            self.assertTrue(self.icon_of(screen, "SPINTA DI ARCHIMEDE"))

    @staticmethod
    def icon_of(screen, title):
        """The window's icon as the window manager would read it: width, height, then pixels."""
        window = screen.windows(title)[0]
        out = screen.run("xprop", "-id", window, "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON",
                         check=False, capture=True).stdout
        if "=" not in out:
            return False
        values = [int(v) for v in out.split("=", 1)[1].replace(",", " ").split()]
        # The property lists each size as width, height, then ARGB pixels row by row.
        while len(values) >= 2:
            width, height = values[:2]
            pixels = values[2:2 + width * height]
            if (width, height) == (32, 32):
                # Purple ground, the arrow's yellow tip at the top of column 16, the grey tank.
                return pixels[0] == 0xFF800080 and pixels[16] == 0xFFFFFF00 and pixels[10 * 32 + 6] == 0xFF808080
            values = values[2 + width * height:]
        return False


if __name__ == "__main__":
    unittest.main(verbosity=2)
