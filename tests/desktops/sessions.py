"""Classroom desktops inside a private Xvfb: a window manager with its panel, or
weston nested on the Xvfb (its X11 backend takes the Xvfb's real pointer and
keys), with the program either on weston's XWayland or natively on Wayland.

Every session gets its own home, configuration and runtime folders and its own
session bus; whatever it starts is ended by process id when it closes."""
import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness import Screen  # noqa: E402

PR_SET_CHILD_SUBREAPER = 36


def become_subreaper():
    """Services a session starts through D-Bus (xfconfd) leave their parent; as
    a subreaper this process gets them back and can end them."""
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)


def reap_orphans():
    """Ends the children that came back to this process, and collects them."""
    me = str(os.getpid())
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                parent = f.read().rsplit(")", 1)[1].split()[1]
        except OSError:
            continue
        if parent == me:
            try:
                os.kill(int(entry), signal.SIGTERM)
            except ProcessLookupError:
                pass
    deadline = time.monotonic() + 2
    while time.monotonic() < deadline:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            time.sleep(0.02)


def wait_until(condition, timeout, what):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.05)
    raise AssertionError(f"timed out waiting for {what}")


XFCE_PANEL_CONFIG = """<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="26"/>
      <property name="plugin-ids" type="array"><value type="int" value="1"/></property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="separator"/>
  </property>
</channel>
"""


class Desktop:
    """One desktop of the table. `program_env` is what the program needs to
    reach it; `xdisplay` the X display its windows are on (None natively on
    Wayland); `places` whether a client may place its windows;
    `returns_keyboard` whether the keyboard goes back to a dialog's owner when
    the dialog closes; `draws_pointer` whether the screen's pixels show it."""
    name = "no window manager"
    wm = None
    panel = None
    places = True
    returns_keyboard = True
    # Whether the screen's pixels show the pointer (a compositor draws it into them).
    draws_pointer = False

    def __init__(self, width=1024, height=768):
        self.width, self.height = width, height
        self._processes = []

    def __enter__(self):
        self.screen = Screen(self.width, self.height).__enter__()
        self._dir = tempfile.mkdtemp(prefix="spinta-desk-")
        runtime = os.path.join(self._dir, "run")
        os.mkdir(runtime, 0o700)
        self.env = dict(self.screen.env, HOME=self._dir, XDG_CONFIG_HOME=os.path.join(self._dir, "config"),
                        XDG_RUNTIME_DIR=runtime, XDG_CACHE_HOME=os.path.join(self._dir, "cache"))
        self.env.pop("WAYLAND_DISPLAY", None)
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        for process in reversed(self._processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(3)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        reap_orphans()
        self.screen.__exit__(*exc)
        shutil.rmtree(self._dir, ignore_errors=True)

    def spawn(self, *argv, env=None, log=None):
        out = open(log, "w") if log else subprocess.DEVNULL
        process = subprocess.Popen(list(argv), env=env or self.env, stdout=out, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL)
        if log:
            out.close()   # the child writes through its own copy
        self._processes.append(process)
        return process

    def xprop_root(self, atom, display=None):
        env = dict(self.env, DISPLAY=display or self.screen.display)
        return subprocess.run(["xprop", "-root", atom], env=env, capture_output=True, text=True).stdout

    def _session_bus(self):
        read, write = os.pipe()
        process = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                    f"--print-address={write}"], env=self.env, pass_fds=(write,),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        self._processes.append(process)
        with os.fdopen(read) as f:
            self.env["DBUS_SESSION_BUS_ADDRESS"] = f.readline().strip()

    def _start(self):
        self.xdisplay = self.screen.display
        self.program_env = dict(self.env, QT_QPA_PLATFORM="xcb")
        if not self.wm:
            return
        self._session_bus()
        self.spawn(*self.wm, log=os.path.join(self._dir, "wm.log"))
        wait_until(lambda: "window id #" in self.xprop_root("_NET_SUPPORTING_WM_CHECK"), 10, self.name)
        if self.panel:
            start_area = self.xprop_root("_NET_WORKAREA")
            self._start_panel()
            wait_until(lambda: self.xprop_root("_NET_WORKAREA") not in ("", start_area)
                       and f"0, 0, {self.width}, {self.height}" not in self.xprop_root("_NET_WORKAREA"),
                       15, f"the panel of {self.name}")

    def _start_panel(self):
        self.spawn(*self.panel)

    # Where the program's windows are, on an X display.
    def x_window(self, title):
        """The id of the visible X window of that exact title, or None."""
        env = dict(self.env, DISPLAY=self.xdisplay)
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^ *{title}$"], env=env,
                             capture_output=True, text=True).stdout.split()
        return out[0] if out else None

    def client_rect(self, window):
        """(x, y, width, height) of the window's inside, on the root."""
        env = dict(self.env, DISPLAY=self.xdisplay)
        info = subprocess.run(["xwininfo", "-id", window], env=env, capture_output=True, text=True).stdout
        field = lambda name: int(re.search(rf"{name}:\s+(-?\d+)", info).group(1))
        return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"))

    def outer_rect(self, window):
        """(x, y, width, height) of the window with its frame: its inside and
        the frame extents its window manager announces."""
        env = dict(self.env, DISPLAY=self.xdisplay)
        x, y, w, h = self.client_rect(window)
        extents = subprocess.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], env=env, capture_output=True,
                                 text=True).stdout
        found = re.search(r"=\s*(\d+), (\d+), (\d+), (\d+)", extents)
        left, right, top, bottom = map(int, found.groups()) if found else (0, 0, 0, 0)
        return (x - left, y - top, w + left + right, h + top + bottom)


class Xfwm4(Desktop):
    name = "xfwm4 with xfce4-panel at the top"
    wm = ("xfwm4", "--replace", "--compositor=off")
    panel = ("xfce4-panel", "--disable-wm-check")
    def _start_panel(self):
        folder = os.path.join(self.env["XDG_CONFIG_HOME"], "xfce4", "xfconf", "xfce-perchannel-xml")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "xfce4-panel.xml"), "w") as f:
            f.write(XFCE_PANEL_CONFIG)
        super()._start_panel()


class Metacity(Desktop):
    name = "metacity with tint2 at the bottom"
    wm = ("metacity", "--sm-disable", "--replace")
    panel = ("tint2",)


class Openbox(Desktop):
    name = "openbox"
    wm = ("openbox", "--sm-disable")


class Weston(Desktop):
    """weston's desktop shell with its panel at the top, on the Xvfb; the
    program on its XWayland, or natively with `native`."""
    native = False
    # weston places a dialog that has an owner itself, through XWayland too.
    places = False
    returns_keyboard = False
    draws_pointer = True

    @property
    def name(self):
        return "weston, natively on Wayland" if self.native else "weston through XWayland"

    def _start(self):
        self._session_bus()
        socket = "spinta-weston"
        log = os.path.join(self._dir, "weston.log")
        self.spawn("weston", "--backend=x11-backend.so", "--use-pixman", f"--width={self.width}",
                   f"--height={self.height}", f"--socket={socket}", "--idle-time=0", "--xwayland", "--no-config",
                   f"--log={log}")
        def logged():
            if not os.path.exists(log):
                return ""
            with open(log) as f:
                return f.read()
        listening = lambda: re.search(r"xserver listening on display (:\d+)", logged())
        wait_until(listening, 15, "weston's XWayland")
        # The panel is drawn once the shell's client runs.
        wait_until(lambda: "weston-desktop-shell" in logged(), 10, "weston's shell")
        time.sleep(0.5)
        self.env["WAYLAND_DISPLAY"] = socket
        if self.native:
            self.xdisplay = None
            self.program_env = dict(self.env, QT_QPA_PLATFORM="wayland")
            self.program_env.pop("DISPLAY", None)
        else:
            self.xdisplay = listening().group(1)
            self.program_env = dict(self.env, QT_QPA_PLATFORM="xcb", DISPLAY=self.xdisplay)
            self.program_env.pop("WAYLAND_DISPLAY", None)


class WestonNative(Weston):
    native = True


class MutterWayland(Desktop):
    """GNOME's compositor as a Wayland server nested on the Xvfb, the program
    natively on it."""
    name = "mutter, natively on Wayland"
    places = False
    returns_keyboard = True

    def _start(self):
        self._session_bus()
        socket = "spinta-mutter"
        env = dict(self.env, MUTTER_DEBUG_DUMMY_MODE_SPECS=f"{self.width}x{self.height}")
        self.spawn("mutter", "--wayland", "--nested", "--no-x11", f"--wayland-display={socket}", env=env,
                   log=os.path.join(self._dir, "mutter.log"))
        wait_until(lambda: os.path.exists(os.path.join(self.env["XDG_RUNTIME_DIR"], socket)), 15, "mutter")
        time.sleep(1.0)
        self.xdisplay = None
        self.program_env = dict(self.env, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=socket)
        self.program_env.pop("DISPLAY", None)
