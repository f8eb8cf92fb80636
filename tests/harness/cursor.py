"""The pointer's cursor as the X server shows it, read through XFixes."""
import ctypes


class _CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


def pointer_cursor(display):
    """The cursor the X server shows now: (width, height, hot spot, name, ARGB pixels)."""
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
