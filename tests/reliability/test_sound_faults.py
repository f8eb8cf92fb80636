"""The built program against sound servers that fail it: stopped (SIGSTOP) while
the title plays or before the program starts, music files that hold a note past
their end or carry chunks of unknown type, and a fresh home that must stay
empty. Each row runs against PulseAudio and against PipeWire with its PulseAudio
server, and last the server killed under the title. Then the messages a user
meets when the display is missing or dies."""
import array
import os
import shutil
import struct
import time
import unittest

from reliability_support import BINARY, MUSIC, Folder, harness
from harness import sound_servers
from harness import (ERROR_BOX, EXIT_BUTTON, SIMULATION, TIME_SCALE, TITLE, TITLE_CLICK, Program, Recorder,
                     wait_for_title)

HEADING = "\n\nDettagli tecnici:\n"
# -60 dB of full scale in 16-bit samples: quieter than this is silence.
WHISPER = 33


def chunk(name, body):
    return name + struct.pack(">I", len(body)) + body


def held_note_file():
    """A church organ holding middle C, never released; the piece ends after two beats (1 s)."""
    track = bytes([0x00, 0xC0, 19, 0x00, 0x90, 60, 110, 0x83, 0x60, 0xFF, 0x2F, 0x00])
    return chunk(b"MThd", struct.pack(">HHH", 0, 1, 480)) + chunk(b"MTrk", track)


def music_with_unknown_chunk():
    """The title music with a chunk that no reader knows between its header and its tracks."""
    with open(MUSIC, "rb") as f:
        music = f.read()
    return music[:14] + chunk(b"XFIH", b"a chunk readers skip") + music[14:]


def last_sound(samples, rate=harness.sound.RATE, channels=harness.sound.CHANNELS):
    """Seconds from the recording's start to its last sample above a whisper, or None."""
    for i in range(len(samples) - 1, -1, -1):
        if abs(samples[i]) > WHISPER:
            return i / channels / rate
    return None


def first_window(screen, names, timeout):
    """The first window title seen that contains one of `names`, and when; (None, None) at the timeout."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for title in screen.window_names():
            for name in names:
                if name in title:
                    return name, time.monotonic()
        time.sleep(0.02)
    return None, None


class SoundFaults(unittest.TestCase):
    def test_fault_matrix(self):
        cannot = sound_servers.missing()
        for server_kind in (sound_servers.PulseAudio, sound_servers.PipeWire):
            if cannot[server_kind.name]:
                print(f"{server_kind.name}: skipped, missing {' '.join(cannot[server_kind.name])}")
                continue
            with server_kind() as server, harness.Screen() as screen, _Environment(server.env):
                for name, row in (("stalled during the title, then a click", self.stalled_during_title),
                                  ("stalled before start", self.stalled_before_start),
                                  ("a note held past the end", self.held_note),
                                  ("a chunk of unknown type", self.unknown_chunk),
                                  ("a fresh home after a whole journey", self.fresh_home),
                                  # Last: the server does not come back.
                                  ("the server dies during the title", self.server_dies)):
                    with self.subTest(f"{server.name}: {name}"):
                        started = time.monotonic()
                        measured = row(server, screen)
                        print(f"{server.name}: {name}: {measured} ({time.monotonic() - started:.1f} s in all)")

    def program(self, screen, server, music=True, home=None, cwd=None, binary=BINARY):
        env = dict(server.env)
        if home:
            env["HOME"] = home
        return Program(screen, binary, music=music, cwd=cwd, env=env,
                       unset=["XDG_CONFIG_HOME", "PULSE_COOKIE"] if home else [])

    def leave(self, run, screen, status=0, timeout=10):
        """From the simulation window through "Uscita" to the program's end."""
        screen.click(*EXIT_BUTTON)
        code, out, err = run.end(timeout=timeout * TIME_SCALE)
        self.assertEqual(code, status, err)
        return err

    def stalled_during_title(self, server, screen):
        with self.program(screen, server) as run:
            wait_for_title(run)
            time.sleep(1.0)   # the music is under way
            server.stall()
            try:
                clicked = time.monotonic()
                screen.click(*TITLE_CLICK)
                shown, when = first_window(screen, [SIMULATION], 30)
                self.assertEqual(shown, SIMULATION, "the simulation window never came while the server was stopped")
                handed_over = when - clicked
                leaving = time.monotonic()
                self.leave(run, screen)
                ended = time.monotonic() - leaving
            finally:
                server.resume()
        self.assertLess(handed_over, 1.0 * TIME_SCALE)
        self.assertLess(ended, 3.0 * TIME_SCALE)
        return f"simulation window {handed_over:.2f} s after the click, program ended {ended:.2f} s after Uscita"

    def stalled_before_start(self, server, screen):
        server.stall()
        try:
            with self.program(screen, server) as run:
                shown, when = first_window(screen, [ERROR_BOX, TITLE], 30)
                waited = (when or time.monotonic()) - run.started
                self.assertIsNotNone(shown, "neither the error box nor the title came")
                if shown == ERROR_BOX:
                    time.sleep(0.2)
                    screen.key("Return")
                    status, _, err = run.end(timeout=10 * TIME_SCALE)
                    self.assertEqual(status, 1, err)
                    self.assertEqual(err, "", "printed besides the error box")
                else:
                    screen.click(*TITLE_CLICK)
                    first_window(screen, [SIMULATION], 10)
                    self.leave(run, screen)
        finally:
            server.resume()
        self.assertLess(waited, 5.0 * TIME_SCALE)
        return f"{'error box' if shown == ERROR_BOX else 'title'} after {waited:.2f} s"

    def title_with_music(self, server, screen, music, seconds):
        """Plays the given file on the title for that long, then hands over and
        leaves; returns the recording and its samples."""
        with Folder() as folder:
            # The program looks beside itself first: a copy of it, with this music beside it.
            program = shutil.copy(BINARY, folder)
            with open(os.path.join(folder, harness.MUSIC_FILE), "wb") as f:
                f.write(music)
            with Recorder() as recording, self.program(screen, server, cwd=folder, binary=program) as run:
                wait_for_title(run)
                time.sleep(seconds)
                samples = recording.stop()
                screen.click(*TITLE_CLICK)
                first_window(screen, [SIMULATION], 10)
                self.leave(run, screen)
        return recording, samples

    def held_note(self, server, screen):
        recording, samples = self.title_with_music(server, screen, held_note_file(), 6.0)
        begun = recording.first_sound()
        self.assertIsNotNone(begun, "the note never sounded")
        silent_after = last_sound(samples) - (begun + 1.0)
        self.assertLess(silent_after, 3.0, "the held note went on after the piece's end")
        return f"silent {silent_after:.2f} s after the piece's end"

    def unknown_chunk(self, server, screen):
        recording, _ = self.title_with_music(server, screen, music_with_unknown_chunk(), 2.0)
        begun = recording.first_sound()
        self.assertIsNotNone(begun, "a silent title")
        loudness = recording.rms(begun, begun + 1.0)
        self.assertGreater(loudness, 0.005, "hardly any music")
        return f"music from {begun:.2f} s, RMS {loudness:.3f}"

    def fresh_home(self, server, screen):
        with Folder() as home:
            with self.program(screen, server, home=home) as run:
                wait_for_title(run)
                time.sleep(1.0)
                screen.click(*TITLE_CLICK)
                shown, _ = first_window(screen, [SIMULATION], 10)
                self.assertEqual(shown, SIMULATION)
                time.sleep(0.3)
                self.leave(run, screen)
            left = sorted(os.path.relpath(os.path.join(root, name), home)
                          for root, dirs, files in os.walk(home) for name in dirs + files)
        self.assertEqual(left, [], "written into the home folder")
        return "home still empty"

    def server_dies(self, server, screen):
        with self.program(screen, server) as run:
            wait_for_title(run)
            time.sleep(1.0)
            server.kill()
            time.sleep(0.5)
            self.assertTrue(run.alive(), "the program ended with its sound server")
            clicked = time.monotonic()
            screen.click(*TITLE_CLICK)
            shown, when = first_window(screen, [SIMULATION], 10)
            self.assertEqual(shown, SIMULATION)
            err = self.leave(run, screen)
        self.assertEqual(err, "", "printed when the server died")
        return f"simulation window {when - clicked:.2f} s after the click"

    # The messages, whatever the sound server.
    def test_messages_in_italian(self):
        cases = [
            ("no display", {}, ["DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"],
             "spinta: impossibile avviare il programma: nessuno schermo grafico disponibile.\n"
             "Avviare Spinta da una sessione grafica (variabile DISPLAY).", "Reinstalling"),
            ("no Wayland display", {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "spinta-none"}, ["DISPLAY"],
             "spinta: impossibile avviare il programma: nessuno schermo grafico disponibile.\n"
             "Avviare Spinta da una sessione grafica Wayland (variabile WAYLAND_DISPLAY).", "wayland"),
        ]
        for name, env, unset, italian, english in cases:
            with self.subTest(name):
                with Program(None, BINARY, env=env, unset=unset) as run:
                    status, _, err = run.end(timeout=15 * TIME_SCALE)
                self.assert_italian_first(err, italian, english)
                self.assertEqual(status, 1)
        with self.subTest("the X server dies"):
            screen = harness.Screen().__enter__()
            try:
                with Program(screen, BINARY) as run:
                    wait_for_title(run)
                    screen.__exit__(None, None, None)   # ends the X server under the title
                    status, _, err = run.end(timeout=15 * TIME_SCALE)
            finally:
                screen.__exit__(None, None, None)
            self.assert_italian_first(
                err, "spinta: la connessione con lo schermo grafico si è interrotta e il programma si chiude.",
                "The X11 connection broke")
            self.assertEqual(status, 1)

    def assert_italian_first(self, err, italian, english):
        """The Italian text comes first; the toolkit's English only under the heading after it."""
        start = err.find(italian)
        self.assertGreaterEqual(start, 0, f"no Italian message in: {err!r}")
        self.assertEqual(err[:start].strip(), "", f"printed before the Italian message: {err!r}")
        heading = err.find(HEADING, start)
        self.assertEqual(heading, start + len(italian), f"no technical heading after the message: {err!r}")
        self.assertIn(english, err[heading:])


class _Environment:
    """This process's environment with a few variables changed, for the recorders it starts."""

    def __init__(self, changes):
        self.changes = changes

    def __enter__(self):
        self.saved = {name: os.environ.get(name) for name in self.changes}
        os.environ.update(self.changes)

    def __exit__(self, *exc):
        for name, value in self.saved.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value


if __name__ == "__main__":
    unittest.main(verbosity=2)
