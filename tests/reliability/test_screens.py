"""The built program on screens of other sizes and logical resolutions: the
layout keeps its pixels, scrolls where the screen is smaller than what it
covers (956 x 598), and shows the small-fonts notice exactly above 100 dpi."""
import time
import unittest

from reliability_support import BINARY, harness

GREY, TEAL, GREEN = (128, 128, 128), (0, 128, 128), (0, 128, 0)
SILVER, WHITE, BLACK = (192, 192, 192), (255, 255, 255), (0, 0, 0)
NOTICE = (138, 98, 341, 254)
EXTENT = (956, 598)
# The five sizes at 96 dpi, and the five resolutions at 1024 x 768.
SCREENS = [(640, 480, 96), (800, 600, 96), (1024, 768, 96), (1920, 1080, 96), (3840, 2160, 96),
           (1024, 768, 100), (1024, 768, 101), (1024, 768, 120), (1024, 768, 144)]


def first(image, y, x_from, colour):
    for x in range(x_from, image.width):
        if image.pixel(x, y) == colour:
            return x
    return None


def grey_rows(image, x):
    """How many rows from the top belong to the top bar at column x: its grey and its frame's black line."""
    y = 0
    while y < image.height and image.pixel(x, y) in (GREY, BLACK):
        y += 1
    return y


class Screens(unittest.TestCase):
    def test_layout_on_every_screen(self):
        for width, height, dpi in SCREENS:
            with self.subTest(f"{width}x{height} at {dpi} dpi"):
                self.check(width, height, dpi)

    def check(self, width, height, dpi):
        with harness.Screen(width, height, dpi) as screen, harness.Program(screen, BINARY) as program:
            harness.hand_over(program, screen)
            time.sleep(0.4)
            image = screen.grab()
            notice_shows = dpi > 100
            self.check_notice(image, notice_shows)
            if notice_shows:
                screen.click(300, 200)
                time.sleep(0.3)
                image = screen.grab()
                self.check_notice(image, False)
            # The top bar is 73 pixels high across the whole width, right of every control in it.
            column = width - 25 if width >= 800 else 620
            self.assertEqual(grey_rows(image, column), 73, f"top bar at x {column}")
            # The tank where the layout puts it: the liquid's left outline at x 240, silver inside it,
            # the white bottom bar beneath.
            self.assertEqual(image.pixel(240, 300), BLACK)
            self.assertEqual(image.pixel(245, 300), SILVER)
            self.assertEqual(image.pixel(300, 390), WHITE)
            scrolls = width < EXTENT[0] or height < EXTENT[1]
            dx = dy = 0
            if scrolls:
                dx, dy = self.check_scrolling(screen, width, height, column)
            else:
                # No scroll bars: the corner is teal, and beyond the hatched floor too.
                self.assertEqual(image.pixel(width - 3, height - 3), TEAL)
                if width > 980:
                    self.assertEqual(image.pixel(970, height - 3), TEAL)
            screen.click(542 + 30 - dx, 364 + 14 - dy)
            status, _, err = program.end()
            self.assertEqual(status, 0, err)

    def check_notice(self, image, shows):
        x, y, w, h = NOTICE
        inside = [(x, y), (x + w - 1, y), (x, y + h - 1), (x + w - 1, y + h - 1)]
        outside = [(x - 1, y), (x, y - 1), (x + w, y + h - 1), (x + w - 1, y + h)]
        if shows:
            for p in inside:
                self.assertEqual(image.pixel(*p), GREEN, f"the notice's corner {p}")
            for p in outside:
                self.assertNotEqual(image.pixel(*p), GREEN, f"just outside the notice {p}")
            self.assertGreater(image.count((x, y, x + w, y + h), GREEN), w * h // 2)
        else:
            self.assertLess(image.count((x, y, x + w, y + h), GREEN), 100)

    def check_scrolling(self, screen, width, height, column):
        image = screen.grab()
        # Scroll bars along the bottom (the window is narrower than 956) and on the right.
        bottom = sum(image.pixel(x, height - 5) not in (TEAL, BLACK) for x in range(0, width - 20))
        self.assertGreater(bottom, (width - 20) * 3 // 4, "no horizontal scroll bar")
        # The wheel scrolls the content up, all of it: the top bar and the tank's white bottom by the same amount.
        screen.move(400, 300)
        for _ in range(3):
            screen.click(400, 300, button=5)
        time.sleep(0.3)
        scrolled = screen.grab()
        bottom_bar = next(y for y in range(scrolled.height) if scrolled.pixel(300, y) == WHITE)
        shift = 384 - bottom_bar
        self.assertGreater(shift, 0, "the wheel did not scroll")
        self.assertEqual(grey_rows(scrolled, column), max(73 - shift, 0))
        self.assertEqual(scrolled.pixel(245, 300 - shift), SILVER)
        # And sideways: the tank moves left, and stays on the screen.
        for _ in range(2):
            screen.click(400, 300, button=7)
        time.sleep(0.3)
        sideways = screen.grab()
        left = first(sideways, 300 - shift, 0, SILVER)
        self.assertIsNotNone(left)
        self.assertTrue(0 < left < 241, f"the content did not scroll sideways ({left})")
        return 241 - left, shift


if __name__ == "__main__":
    unittest.main(verbosity=2)
