"""The built program under strace from start through the hand-over, the
information window and "Uscita", with a home folder that holds nothing, as a
new pupil's account has it: it talks to its X server and its sound server and
nobody else, writes no file and starts no other program."""
import os
import re
import time
import unittest

from reliability_support import BINARY, SIMULATION, TITLE, Folder, Trace, copy_music, harness, strace, \
    watch_windows


class OneSession(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = Folder()
        scratch = cls.scratch.__enter__()
        home = os.path.join(scratch, "home")
        os.mkdir(home)
        with Folder() as folder, harness.Screen() as screen:
            copy_music(folder)
            log = os.path.join(scratch, "trace")
            # Libraries write their settings and keys under the home when they find none there.
            with harness.Program(screen, BINARY, cwd=folder, wrapper=strace(log), env={"HOME": home},
                                 unset=["XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                                        "PULSE_COOKIE"]) as run:
                watch_windows(screen, run.process, TITLE)
                time.sleep(1.2)   # the title's animation and music
                screen.click(900, 700)
                watch_windows(screen, run.process, SIMULATION)
                time.sleep(0.5)
                screen.click(10 + 50, 144 + 20)          # "SPINTA DI ARCHIMEDE "
                watch_windows(screen, run.process, "Archimede")
                screen.click(283 + 348 + 30, 224 + 260 + 12)   # "chiudi"
                time.sleep(0.5)
                screen.click(542 + 30, 364 + 14)         # "Uscita"
                cls.status, _, cls.err = run.end()
            cls.display = screen.display
        cls.home_left = os.listdir(home)
        cls.trace = Trace(log)
        cls.sound = os.environ.get("PULSE_SERVER", "").removeprefix("unix:")

    @classmethod
    def tearDownClass(cls):
        cls.scratch.__exit__(None, None, None)

    def test_the_session_ends_normally(self):
        self.assertEqual(self.status, 0, self.err)
        self.assertTrue(self.trace.calls, "strace recorded nothing")

    def test_talks_only_to_its_x_server_and_sound_server(self):
        x_socket = "/tmp/.X11-unix/X" + self.display.lstrip(":")
        others = []
        for family, call in self.trace.connections():
            if family != "AF_UNIX":
                others.append(f"{family} {call}")
            elif call.startswith("connect ") and not re.match(
                    rf"connect ({re.escape(x_socket)}|{re.escape(self.sound)}) = 0$", call):
                others.append(call)
        self.assertEqual(others, [])
        self.assertTrue(any(x_socket in c for _, c in self.trace.connections()), "no X connection seen")
        if self.sound:
            self.assertTrue(any(self.sound in c for _, c in self.trace.connections()), "no sound server connection")

    def test_writes_no_file(self):
        self.assertEqual(self.trace.writes(), [])
        self.assertEqual(self.home_left, [], "the home folder is no longer empty")

    def test_starts_no_other_program(self):
        # Without a session bus, the toolkit's D-Bus library tries to autolaunch one
        # (dbus-launch --autolaunch), which would leave a bus daemon running.
        self.assertEqual(self.trace.programs(), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
