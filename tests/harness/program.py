"""The one way the tests and the benchmarks start a program: in a working
folder of its own, with its music beside it, under a screen's environment."""
import os
import shutil
import subprocess
import tempfile
import time

# Deadlines a person would notice are stretched by this factor where the program
# runs slower than it does for a pupil (the sanitizer build).
TIME_SCALE = float(os.environ.get("SPINTA_TIME_SCALE", "1"))

MUSIC_FILE = "MUSICA.mid"


def copy_music(source, folder):
    """Puts the music file `source` into `folder` under the name the program opens."""
    shutil.copy(source, os.path.join(folder, MUSIC_FILE))


class Program:
    """A command started as a context: killed, if still running, on leaving.

    Without `cwd` it runs in a fresh folder, removed afterwards, that holds the
    music: with music=True the file beside the command's program, with a path that
    file, with False none. A `cwd` given is used as it is. `wrapper` goes in
    front of the command (strace, setpriv); `env` adds to and `unset` takes from
    the environment, which is the screen's (or this process's without one).
    output=False sends what it prints nowhere, for a caller that never reads it."""

    def __init__(self, screen, command, music=True, cwd=None, wrapper=(), env=None, unset=(), output=True):
        self.screen = screen
        self.command = [command] if isinstance(command, str) else list(command)
        self.music, self.cwd, self.output = music, cwd, output
        self.env = dict(screen.env if screen is not None else os.environ)
        self.env.update(env or {})
        if "strace" in wrapper:
            # The leak checker of a sanitizer build cannot run under a tracer.
            self.env["ASAN_OPTIONS"] = ":".join(filter(None, [self.env.get("ASAN_OPTIONS", ""), "detect_leaks=0"]))
        for name in unset:
            self.env.pop(name, None)
        self.argv = [*wrapper, *self.command]

    def __enter__(self):
        self._own_folder = self.cwd is None
        self.dir = tempfile.mkdtemp(prefix="spinta-run-") if self._own_folder else self.cwd
        if self._own_folder and self.music:
            source = self.music if isinstance(self.music, str) else \
                os.path.join(os.path.dirname(self.command[0]), MUSIC_FILE)
            copy_music(source, self.dir)
        stream = subprocess.PIPE if self.output else subprocess.DEVNULL
        self.started = time.monotonic()
        self.process = subprocess.Popen(self.argv, cwd=self.dir, env=self.env, stdout=stream, stderr=stream,
                                        text=True)
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.kill()
        self.process.communicate()
        if self._own_folder:
            shutil.rmtree(self.dir, ignore_errors=True)

    def alive(self):
        return self.process.poll() is None

    def wait_for(self, condition, timeout=10.0, what="condition"):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if not self.alive():
                raise AssertionError(f"program ended (status {self.process.returncode}) while waiting for {what}")
            if condition():
                return
            time.sleep(0.02)
        raise AssertionError(f"timed out waiting for {what}")

    def wait_for_pixel(self, x, y, color, timeout=10.0):
        self.wait_for(lambda: self.screen.grab().pixel(x, y) == color, timeout, f"pixel {color} at ({x}, {y})")

    def end(self, timeout=15.0):
        """Waits for the program to end: (status, stdout, stderr)."""
        out, err = self.process.communicate(timeout=timeout)
        return self.process.returncode, out, err
