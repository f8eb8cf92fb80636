"""A private X server for one test, driven with real pointer and key events
(xdotool) and read back with ImageMagick."""
import os
import shutil
import subprocess
import tempfile
import time


class Screen:
    """A private Xvfb of a given size and logical resolution."""

    def __init__(self, width=1024, height=768, dpi=96):
        self.width, self.height, self.dpi = width, height, dpi

    def __enter__(self):
        self._dir = tempfile.mkdtemp(prefix="spinta-x-")
        display_file = os.path.join(self._dir, "display")
        fd = os.open(display_file, os.O_WRONLY | os.O_CREAT, 0o600)
        self._xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(fd), "-screen", "0", f"{self.width}x{self.height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(fd)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            with open(display_file) as f:
                number = f.read().strip()
            if number:
                break
            time.sleep(0.02)
        else:
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        self.env = dict(os.environ, DISPLAY=self.display)
        # The program picks its platform from the display, as on a pupil's desktop.
        self.env.pop("QT_QPA_PLATFORM", None)
        subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {self.dpi}\n", text=True, env=self.env, check=True)
        return self

    def __exit__(self, *exc):
        self._xvfb.terminate()
        self._xvfb.wait()
        shutil.rmtree(self._dir, ignore_errors=True)

    def run(self, *args, check=True, capture=False):
        return subprocess.run(list(args), env=self.env, check=check, text=True,
                              stdout=subprocess.PIPE if capture else None)

    # Pointer and keys.
    def move(self, x, y):
        self.run("xdotool", "mousemove", str(x), str(y))

    def click(self, x, y, button=1):
        self.run("xdotool", "mousemove", str(x), str(y), "click", str(button))

    def key(self, *names):
        self.run("xdotool", "key", *names)

    def type(self, text):
        self.run("xdotool", "type", "--delay", "30", text)

    def windows(self, name=None):
        """Visible top-level windows (ids) of any client, optionally by title."""
        args = ["xdotool", "search", "--onlyvisible"]
        args += ["--name", name] if name else ["--name", ""]
        out = self.run(*args, check=False, capture=True).stdout
        return [w for w in out.split()]

    def window_names(self):
        """Titles of the visible top-level windows, any client's."""
        names = []
        for window in self.windows():
            out = self.run("xdotool", "getwindowname", window, check=False, capture=True).stdout.strip()
            if out:
                names.append(out)
        return names

    # Pixels.
    def grab(self):
        ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env, check=True,
                             stdout=subprocess.PIPE).stdout
        return Image.from_ppm(ppm)

    def save(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True)


class Image:
    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    @staticmethod
    def from_ppm(ppm):
        # P6 <w> <h> <max> then raw RGB.
        fields, pos = [], 0
        while len(fields) < 4:
            while ppm[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not ppm[pos:pos + 1].isspace():
                pos += 1
            fields.append(ppm[start:pos])
        pos += 1
        return Image(int(fields[1]), int(fields[2]), ppm[pos:])

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def count(self, box, color):
        x0, y0, x1, y1 = box
        return sum(1 for y in range(y0, y1) for x in range(x0, x1) if self.pixel(x, y) == color)
