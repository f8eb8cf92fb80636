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
    # Whether the window manager, or a session it belongs to, brings a panel of
    # its own (icewm's taskbar, i3bar): waited for as `panel` is.
    has_panel = False
    places = True
    returns_keyboard = True
    # Whether the screen's pixels show the pointer (a compositor draws it into them).
    draws_pointer = False

    def __init__(self, width=1024, height=768, dpi=96):
        self.width, self.height, self.dpi = width, height, dpi
        self._processes = []

    def __enter__(self):
        self.screen = Screen(self.width, self.height, self.dpi).__enter__()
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
            self._start_panel()
        if self.panel or self.has_panel:
            # A panel is there once its window is mapped and the work area has
            # shrunk for it, where the window manager keeps one (i3 does not).
            def ready():
                area = self.xprop_root("_NET_WORKAREA")
                return self.docks() and ("=" not in area or f"0, 0, {self.width}, {self.height}" not in area)
            wait_until(ready, 15, f"the panel of {self.name}")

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

    def x(self, *argv):
        """What an X client prints, run on the display of the program's windows."""
        env = dict(self.env, DISPLAY=self.xdisplay)
        return subprocess.run(list(argv), env=env, capture_output=True, text=True).stdout

    def tree(self):
        """Every window below the root as (id, name, the root's child that
        holds it), the root's children topmost first."""
        found, levels = [], []
        for line in self.x("xwininfo", "-root", "-tree").splitlines():
            entry = re.match(r"^(\s+)(0x[0-9a-f]+) (.*)", line)
            if not entry:
                continue
            depth = len(entry.group(1))
            levels = [level for level in levels if level[0] < depth] + [(depth, int(entry.group(2), 16))]
            found.append((int(entry.group(2), 16), entry.group(3), levels[0][1]))
        return found

    def stacking(self):
        """The root's children (ids as numbers), topmost first."""
        return [window for window, _, top in self.tree() if window == top]

    def top_level(self, window):
        """The root's child that holds the window: its frame, or itself."""
        return next(top for found, _, top in self.tree() if found == int(window, 0))

    def docks(self):
        """The root's children that hold a mapped panel, topmost first: a
        window of the dock type, or one that keeps a strut of the screen for
        itself (icewm's taskbar is of no type)."""
        found = []
        for window, name, top in self.tree():
            if top in found or name.startswith("(has no name)"):
                continue
            kind = self.x("xprop", "-id", str(window), "_NET_WM_WINDOW_TYPE", "_NET_WM_STRUT")
            if ("_NET_WM_WINDOW_TYPE_DOCK" in kind or "_NET_WM_STRUT(CARDINAL)" in kind) \
                    and "IsViewable" in self.x("xwininfo", "-id", str(window)):
                found.append(top)
        return found

    def window_state(self, window):
        return self.x("xprop", "-id", window, "_NET_WM_STATE")

    def outer_rect(self, window):
        """(x, y, width, height) of the window with its frame: its inside and
        the frame extents its window manager announces."""
        env = dict(self.env, DISPLAY=self.xdisplay)
        x, y, w, h = self.client_rect(window)
        extents = subprocess.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], env=env, capture_output=True,
                                 text=True).stdout
        found = re.search(r"=\s*(\d+), (\d+), (\d+), (\d+)", extents)
        if not found:
            # i3 announces no extents: its frame is the root's child that holds the window.
            return self.client_rect(str(self.top_level(window)))
        left, right, top, bottom = map(int, found.groups())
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


class KWinX11(Desktop):
    name = "kwin_x11 with lxqt-panel at the bottom"
    wm = ("kwin_x11", "--replace")
    panel = ("lxqt-panel",)

    def _start(self):
        # lxqt-panel finds its default layout among the configuration folders.
        self.env["XDG_CONFIG_DIRS"] = "/etc/xdg:/usr/share"
        super()._start()


class I3(Desktop):
    """i3 with the configuration a new user is offered (/etc/i3/config), whose
    i3bar stands at the bottom."""
    name = "i3 with i3bar"
    wm = ("i3", "-c", "/etc/i3/config")
    has_panel = True


class IceWM(Desktop):
    name = "icewm with its taskbar"
    wm = ("icewm",)
    has_panel = True


class XfceSession(Desktop):
    """The whole Xfce session with the panels of a new user: a bar at the top
    and a dock at the bottom that hides when a window covers it."""
    name = "xfce4-session with its two panels"
    wm = ("xfce4-session",)
    has_panel = True

    def _start(self):
        folder = os.path.join(self.env["XDG_CONFIG_HOME"], "xfce4", "xfconf", "xfce-perchannel-xml")
        os.makedirs(folder, exist_ok=True)
        # The default panels, as the panel's first start would offer them.
        shutil.copy("/etc/xdg/xfce4/panel/default.xml", os.path.join(folder, "xfce4-panel.xml"))
        super()._start()


class MarcoMate(Desktop):
    name = "marco with mate-panel"
    wm = ("marco", "--sm-disable", "--replace")
    panel = ("mate-panel",)


class Sway(Desktop):
    """sway nested on the Xvfb (its X11 backend) with swaybar at the bottom,
    the program natively on it. sway refuses to run as root, so it runs as
    nobody in a runtime folder of nobody's; root reaches its socket all the same."""
    name = "sway, natively on Wayland"
    places = False

    def _start(self):
        import pwd
        nobody = pwd.getpwnam("nobody")
        os.chmod(self._dir, 0o755)
        runtime = os.path.join(self._dir, "sway-run")
        os.mkdir(runtime, 0o700)
        os.chown(runtime, nobody.pw_uid, nobody.pw_gid)
        config = os.path.join(self._dir, "sway.config")
        with open(config, "w") as f:
            f.write("bar {\n    position bottom\n}\n")
        os.chmod(config, 0o644)
        self.screen.run("xhost", "+si:localuser:nobody", capture=True)
        env = dict(self.env, HOME=runtime, XDG_RUNTIME_DIR=runtime, WLR_BACKENDS="x11", WLR_RENDERER="pixman",
                   WLR_LIBINPUT_NO_DEVICES="1")
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        self.spawn("setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}", "--clear-groups",
                   "sway", "-c", config, env=env, log=os.path.join(self._dir, "sway.log"))
        socket = os.path.join(runtime, "wayland-1")
        wait_until(lambda: os.path.exists(socket), 15, "sway")
        self._runtime = runtime
        time.sleep(1.0)
        self.xdisplay = None
        self.program_env = dict(self.env, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=socket)
        self.program_env.pop("DISPLAY", None)

    def app_ids(self):
        """The application id of each window sway shows, by title."""
        import glob
        import json
        socket = glob.glob(os.path.join(self._runtime, "sway-ipc.*"))[0]
        tree = json.loads(subprocess.run(["swaymsg", "-s", socket, "-t", "get_tree"], capture_output=True,
                                         text=True).stdout)
        found, nodes = {}, [tree]
        while nodes:
            node = nodes.pop()
            if node.get("app_id") is not None:
                found[node.get("name")] = node["app_id"]
            nodes += node.get("nodes", []) + node.get("floating_nodes", [])
        return found
