"""The built program started under Xvfb with one thing wrong at a time. Each
fault ends start-up with the Italian error box as the only window ever shown,
exit status 1 once the box is dismissed with Return, and nothing written;
without a display it says why on stderr; without its typefaces it still
starts and draws its texts with whatever face the system has."""
import os
import random
import shutil
import subprocess
import tempfile
import time
import unittest

from reliability_support import (BINARY, ERROR_BOX, MUSIC, SIMULATION, TITLE, Folder, Trace, copy_music,
                                 fingerprint, harness, strace, watch_windows)

SOUNDFONTS = "/usr/share/sounds/sf2"
ONLY_FACE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
NOBODY = 65534
YELLOW, TEAL, GREY = (255, 255, 0), (0, 128, 128), (128, 128, 128)


def music_bytes():
    with open(MUSIC, "rb") as f:
        return f.read()


def write_music(content):
    def prepare(folder, scratch):
        with open(os.path.join(folder, "MUSICA.mid"), "wb") as f:
            f.write(content())
        return {}
    return prepare


def no_music(folder, scratch):
    return {}


def music_folder(folder, scratch):
    os.mkdir(os.path.join(folder, "MUSICA.mid"))
    return {}


def unreadable_music(folder, scratch):
    # Root reads any file whatever its mode: the program runs as nobody, with a
    # runtime folder of its own as a desktop session gives it.
    copy_music(folder)
    os.chmod(os.path.join(folder, "MUSICA.mid"), 0)
    runtime = os.path.join(scratch, "runtime")
    os.mkdir(runtime, 0o700)
    os.chown(runtime, NOBODY, NOBODY)
    return {"inner": ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups", "--"],
            "env": {"XDG_RUNTIME_DIR": runtime, "HOME": scratch}}


def no_soundfont(folder, scratch):
    copy_music(folder)
    # An empty file system over the soundfonts, seen by this program alone.
    return {"outer": ["unshare", "--mount", "sh", "-c", f'mount -t tmpfs none {SOUNDFONTS} && exec "$@"', "sh"]}


def no_sound_server(folder, scratch):
    copy_music(folder)
    return {"env": {"PULSE_SERVER": "unix:" + os.path.join(scratch, "no-server-here")}}


def no_display(folder, scratch):
    copy_music(folder)
    return {"unset": ["DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"]}


def no_typefaces(folder, scratch):
    # One face, DejaVu Sans, and no rule that maps Comic Sans MS or Times New
    # Roman to anything: every text falls back to it, whichever face fontconfig
    # would have picked among several (Debian 12 and 13 pick different ones).
    copy_music(folder)
    faces = os.path.join(scratch, "faces")
    os.mkdir(faces)
    os.symlink(ONLY_FACE, os.path.join(faces, os.path.basename(ONLY_FACE)))
    config = os.path.join(scratch, "fonts.conf")
    with open(config, "w") as f:
        f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n'
                f"<fontconfig><dir>{faces}</dir></fontconfig>\n")
    return {"env": {"FONTCONFIG_FILE": config}}


def skip_unreadable():
    if os.geteuid() != 0:
        return "needs root to run the program as another user"
    if not shutil.which("setpriv"):
        return "setpriv (util-linux) is missing: cannot run the program as an unprivileged user"
    if not os.access(BINARY, os.X_OK) or (os.stat(BINARY).st_mode & 0o001) == 0:
        return "the built program is not executable by other users"
    return None


def skip_no_soundfont():
    if os.geteuid() != 0 or subprocess.run(["unshare", "--mount", "true"], capture_output=True).returncode:
        return "cannot make a private mount namespace here (needs root)"
    return None


def skip_no_sound_server():
    # With a sound card ALSA would play the music, and start-up would go on.
    if os.path.exists("/dev/snd"):
        return "this machine has a sound card: ALSA plays without a sound server"
    return None


def garbage():
    rng = random.Random(8)
    return bytes(rng.randrange(256) for _ in range(4096))


def stopped_at_the_music(trace):
    """Start-up stopped on the file: the sound server was not reached. (The
    soundfont loads beside the toolkit's start-up, before the music file is
    looked for, so it may have been read.)"""
    return not trace.touched("pulse/native")


def refused_to_read(trace):
    return trace.failed("MUSICA.mid", "EACCES") and stopped_at_the_music(trace)


def found_no_soundfont(trace):
    return trace.failed(SOUNDFONTS + "/default-GM.sf2", "ENOENT") and not trace.touched("pulse/native")


def found_no_server(trace):
    return trace.failed("no-server-here", "ENOENT")


# name, how to prepare the folder and the run, what must happen, what the trace
# shows of where start-up stopped, why a row cannot run here.
ROWS = [
    ("music missing", no_music, "error box", stopped_at_the_music, None),
    ("music empty", write_music(lambda: b""), "error box", stopped_at_the_music, None),
    ("music truncated", write_music(lambda: music_bytes()[: len(music_bytes()) // 2]), "error box",
     stopped_at_the_music, None),
    ("music garbage", write_music(garbage), "error box", stopped_at_the_music, None),
    ("music is a folder", music_folder, "error box", stopped_at_the_music, None),
    ("music unreadable", unreadable_music, "error box", refused_to_read, skip_unreadable),
    ("soundfont missing", no_soundfont, "error box", found_no_soundfont, skip_no_soundfont),
    ("no sound server", no_sound_server, "error box", found_no_server, skip_no_sound_server),
    ("no X display", no_display, "message on stderr", stopped_at_the_music, None),
    ("typefaces missing", no_typefaces, "starts", None, None),
]


class StartUpFaults(unittest.TestCase):
    def test_fault_matrix(self):
        for name, prepare, outcome, stop, cannot in ROWS:
            with self.subTest(name):
                reason = cannot() if cannot else None
                if reason:
                    print(f"row '{name}' skipped: {reason}")
                    continue
                started = time.monotonic()
                self.run_row(name, prepare, outcome, stop)
                print(f"row '{name}': {outcome}, {time.monotonic() - started:.1f} s")

    def run_row(self, name, prepare, outcome, stop):
        with Folder() as folder, Folder() as scratch, harness.Screen() as screen:
            setup = prepare(folder, scratch)
            before = fingerprint(folder)
            log = os.path.join(scratch, "trace")
            wrapper = [*setup.get("outer", []), *strace(log), *setup.get("inner", [])]
            # A copy with no music beside it, where the program would find the file too.
            program = shutil.copy(BINARY, scratch)
            with harness.Program(screen, program, cwd=folder, wrapper=wrapper, env=setup.get("env"),
                                 unset=setup.get("unset", [])) as run:
                if outcome == "error box":
                    seen = watch_windows(screen, run.process, ERROR_BOX)
                    self.assertEqual(seen, [ERROR_BOX], f"{name}: windows shown, in order")
                    time.sleep(0.2)
                    screen.key("Return")
                    status, out, err = run.end()
                    self.assertEqual(status, 1, f"{name}: {err}")
                elif outcome == "message on stderr":
                    status, out, err = run.end()
                    self.assertEqual(status, 1, f"{name}: status {status}, stderr {err!r}")
                    self.assertIn("nessuno schermo grafico", err)
                    self.assertIn("DISPLAY", err)
                else:
                    self.starts_and_draws_text(name, screen, run)
            self.assertEqual(fingerprint(folder), before, f"{name}: the working folder changed")
            trace = Trace(log)
            self.assertEqual(trace.writes(), [], f"{name}: files written")
            if stop:
                self.assertTrue(stop(trace), f"{name}: start-up did not stop where it should ({stop.__doc__ or stop.__name__})")

    def starts_and_draws_text(self, name, screen, run):
        matched = subprocess.run(["fc-match", "Comic Sans MS"], env=run.env, capture_output=True, text=True).stdout
        self.assertIn("DejaVuSans.ttf", matched, "the reduced font set has another face than the one given")
        seen = watch_windows(screen, run.process, TITLE)
        self.assertIn(TITLE, seen, f"{name}: the title did not show")
        time.sleep(1.5)   # the headline grows for a second
        title = screen.grab()
        red = title.count((60, 60, 700, 160), (255, 0, 0))
        screen.click(900, 700)
        seen = watch_windows(screen, run.process, SIMULATION)
        self.assertTrue(any(SIMULATION in s for s in seen), f"{name}: no simulation window: {seen}")
        time.sleep(0.5)
        image = screen.grab()
        # "FORZA PESO :" in yellow on teal, and the top bar's first caption on
        # grey: whatever is not grey in its box, for a face's smoothing leaves
        # few pixels of the text's own black.
        yellow = image.count((14, 258, 140, 282), YELLOW)
        caption = (6, 14, 110, 37)
        ink = (caption[2] - caption[0]) * (caption[3] - caption[1]) - image.count(caption, GREY)
        screen.click(542 + 30, 364 + 14)
        status, out, err = run.end()
        self.assertEqual(status, 0, err)
        self.assertGreater(red, 50, "the title's headline drew nothing")
        self.assertGreater(yellow, 30, "the weight caption drew nothing")
        self.assertGreater(ink, 30, "the top bar's captions drew nothing")


if __name__ == "__main__":
    unittest.main(verbosity=2)
