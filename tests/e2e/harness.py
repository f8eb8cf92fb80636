"""Runs the built program under a private X server and drives it with real
pointer and key events (xdotool); reads the screen back with ImageMagick."""
import os
import shutil
import subprocess
import tempfile
import time

# Deadlines a person would notice are stretched by this factor where the program
# runs slower than it does for a pupil (the sanitizer build).
TIME_SCALE = float(os.environ.get("SPINTA_TIME_SCALE", "1"))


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


class Program:
    """The built program started in a folder that holds its music."""

    def __init__(self, screen, binary, music=True, cwd=None):
        self.screen, self.binary = screen, binary
        self.music, self.cwd = music, cwd

    def __enter__(self):
        self._dir = self.cwd or tempfile.mkdtemp(prefix="spinta-run-")
        if self.music and self.cwd is None:
            shutil.copy(os.path.join(os.path.dirname(self.binary), "MUSICA.mid"), self._dir)
        self.started = time.monotonic()
        self.process = subprocess.Popen([self.binary], cwd=self._dir, env=self.screen.env,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.kill()
        self.process.communicate()
        if self.cwd is None:
            shutil.rmtree(self._dir, ignore_errors=True)

    def wait_for(self, condition, timeout=10.0, what="condition"):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise AssertionError(f"program ended (status {self.process.returncode}) while waiting for {what}")
            if condition():
                return
            time.sleep(0.02)
        raise AssertionError(f"timed out waiting for {what}")

    def wait_for_pixel(self, x, y, color, timeout=10.0):
        self.wait_for(lambda: self.screen.grab().pixel(x, y) == color, timeout, f"pixel {color} at ({x}, {y})")

    def end(self, timeout=10.0):
        self.process.wait(timeout)
        out, err = self.process.communicate()
        return self.process.returncode, out, err


TEAL = (0, 128, 128)
# What the title shows until the hand-over: the teal screen and the red headline.
def wait_for_title(program):
    program.wait_for(lambda: program.screen.windows("formPresenta"), what="the title window")


def hand_over(program, screen):
    """Clicks the title away and waits for the simulation window."""
    wait_for_title(program)
    screen.click(900, 700)
    program.wait_for(lambda: screen.windows("SPINTA DI ARCHIMEDE"), what="the simulation window")


class _CursorImage(__import__("ctypes").Structure):
    import ctypes as _c
    _fields_ = [("x", _c.c_short), ("y", _c.c_short), ("width", _c.c_ushort), ("height", _c.c_ushort),
                ("xhot", _c.c_ushort), ("yhot", _c.c_ushort), ("cursor_serial", _c.c_ulong),
                ("pixels", _c.POINTER(_c.c_ulong)), ("atom", _c.c_ulong), ("name", _c.c_char_p)]


def pointer_cursor(display):
    """The cursor the X server shows now: (width, height, hot spot, name, ARGB pixels)."""
    import ctypes
    x11 = ctypes.CDLL("libX11.so.6")
    xfixes = ctypes.CDLL("libXfixes.so.3")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    dpy = x11.XOpenDisplay(display.encode())
    if not dpy:
        raise RuntimeError("cannot open " + display)
    try:
        image = xfixes.XFixesGetCursorImage(dpy)
        c = image.contents
        pixels = [c.pixels[i] & 0xFFFFFFFF for i in range(c.width * c.height)]
        result = (c.width, c.height, (c.xhot, c.yhot), (c.name or b"").decode(), pixels)
        x11.XFree(image)
        return result
    finally:
        x11.XCloseDisplay(dpy)


def drawn_box(cursor):
    """Bounding box (columns, rows) of the cursor's opaque pixels."""
    width, height, _, _, pixels = cursor
    xs = [i % width for i, p in enumerate(pixels) if p >> 24]
    ys = [i // width for i, p in enumerate(pixels) if p >> 24]
    return (min(xs), max(xs), min(ys), max(ys)) if xs else None


def choose(screen, which, index):
    """Picks item `index` of a list that has no item chosen yet, with the keyboard, from the focus on the
    filled-volume bar (where every choice leaves it): "solid" is the list before it,
    "liquid" the one after."""
    screen.key("shift+Tab" if which == "solid" else "Tab")
    screen.key("alt+Down")
    time.sleep(0.2)
    for _ in range(index):   # the open list starts on its first item
        screen.key("Down")
    screen.key("Return")
