"""Reads pixels straight from the X server and sends pointer events through
XTest, both through libX11 in-process: a probe that starts no program can
poll every millisecond, and an event it sends is stamped to the microsecond."""
import ctypes
import os
import time

_ALL_PLANES = ctypes.c_ulong(~0 & 0xFFFFFFFFFFFFFFFF)
_Z_PIXMAP = 2


class _XImageHead(ctypes.Structure):
    # The leading fields of Xlib's XImage, enough to read a ZPixmap's bytes.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


class XProbe:
    """One connection to the display named by DISPLAY (or given)."""

    def __init__(self, display=None):
        self._x11 = x11 = ctypes.CDLL("libX11.so.6")
        self._xtst = xtst = ctypes.CDLL("libXtst.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XGetImage.restype = ctypes.POINTER(_XImageHead)
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XDestroyImage.argtypes = [ctypes.c_void_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                              ctypes.c_ulong]
        name = display or os.environ["DISPLAY"]
        self._dpy = x11.XOpenDisplay(name.encode())
        if not self._dpy:
            raise RuntimeError("cannot open display " + name)
        self._root = x11.XDefaultRootWindow(self._dpy)

    def close(self):
        if self._dpy:
            self._x11.XCloseDisplay(self._dpy)
            self._dpy = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def column(self, x, y, height):
        """The (r, g, b) of a column of pixels of the screen, top to bottom."""
        image = self._x11.XGetImage(self._dpy, self._root, x, y, 1, height, _ALL_PLANES, _Z_PIXMAP)
        if not image:
            raise RuntimeError("XGetImage failed")
        try:
            head = image.contents
            if head.bits_per_pixel != 32:
                raise RuntimeError(f"unexpected {head.bits_per_pixel} bits per pixel")
            raw = ctypes.string_at(head.data, head.bytes_per_line * height)
            line = head.bytes_per_line
            # A 24-bit TrueColor screen holds each pixel as B, G, R, pad.
            return [(raw[i * line + 2], raw[i * line + 1], raw[i * line]) for i in range(height)]
        finally:
            self._x11.XDestroyImage(image)

    def pixel(self, x, y):
        return self.column(x, y, 1)[0]

    def wait_for(self, condition, timeout, alive=None, period=0.001):
        """Polls condition(self) and returns the monotonic time it first held."""
        deadline = time.monotonic() + timeout
        while True:
            if condition(self):
                return time.monotonic()
            if time.monotonic() > deadline:
                raise TimeoutError("the screen did not show what was awaited")
            if alive is not None and not alive():
                raise RuntimeError("the program ended while the screen was awaited")
            time.sleep(period)

    def wait_for_pixel(self, x, y, colour, timeout, alive=None):
        return self.wait_for(lambda probe: probe.pixel(x, y) == colour, timeout, alive)

    def move(self, x, y):
        self._xtst.XTestFakeMotionEvent(self._dpy, -1, x, y, 0)
        self._x11.XSync(self._dpy, 0)

    def click(self, x, y):
        """Moves, presses and releases the left button; returns when the release was sent."""
        self.move(x, y)
        self._xtst.XTestFakeButtonEvent(self._dpy, 1, 1, 0)
        self._x11.XSync(self._dpy, 0)
        self._xtst.XTestFakeButtonEvent(self._dpy, 1, 0, 0)
        sent = time.monotonic()
        self._x11.XSync(self._dpy, 0)
        return sent
