"""A desktop with a real screen reader for one test, as a blind pupil's: a
private Xvfb with openbox, a D-Bus session of its own, speech-dispatcher whose
one voice writes every text it is given to a file, and Debian's Orca in
Italian, started before the program, with its debug log line by line."""
import fcntl
import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest

from harness import TIME_SCALE, Screen

ITALIAN = {"LANG": "it_IT.UTF-8", "LC_ALL": "it_IT.UTF-8", "LANGUAGE": "it"}

# The one output module: the generic one, which hands each text to a shell
# command; this one appends it to a file instead of sounding it.
SPEECHD_CONF = """\
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
DefaultLanguage "it"
LogLevel 1
LogDir "{logs}"
Timeout 0
"""
MODULE_CONF = """\
GenericExecuteSynth "printf '%s\\\\n' \\'$DATA\\' >> {spoken}"
AddVoice "it" "MALE1" "it"
GenericLanguage "it" "it" "utf-8"
"""
# Loaded by Orca from its preferences folder: its log is read while it runs.
CUSTOMIZATIONS = """\
import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
"""

# An utterance, with or without the voice it is spoken in after it.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: ?\[?\{'.*\}\]?)?$", re.MULTILINE)
FLOODS = ("DELUGE", "Pruning event queue due to flood")
# Seconds: about the longest journey with Orca.
OTHER_ORCA_WAIT = 120


def other_orcas():
    """Orca refuses to start while another runs for the same user."""
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True, text=True)
    return found.stdout.split()


class OrcaDesktop:
    """The desktop as a context; `env` is what a program started on it gets."""

    def __enter__(self):
        self._processes = []
        self.folder = tempfile.mkdtemp(prefix="spinta-orca-")
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _path(self, *parts, mode=None):
        path = os.path.join(self.folder, *parts)
        os.makedirs(path, exist_ok=True)
        if mode is not None:
            os.chmod(path, mode)
        return path

    def _spawn(self, args, **kwargs):
        process = subprocess.Popen(args, env=self.env, stdin=subprocess.DEVNULL, **kwargs)
        self._processes.append(process)
        return process

    def _start(self):
        # The suite never runs two Orca tests at once; another suite's run on the
        # same machine may, and its desktop is waited for, as long as one test
        # takes, behind a lock of the user's that ends with the process holding it.
        self._lock = open(os.path.join(tempfile.gettempdir(), f"spinta-orca-{os.getuid()}.lock"), "w")
        deadline = time.monotonic() + OTHER_ORCA_WAIT * TIME_SCALE
        while True:
            try:
                fcntl.flock(self._lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
                break
            except BlockingIOError:
                if time.monotonic() > deadline:
                    raise AssertionError("another test's Orca runs for this user") from None
                time.sleep(1)
        if other_orcas():
            raise AssertionError("another Orca runs for this user, and Orca starts only once per user")
        self.screen = Screen().__enter__()
        self.env = dict(self.screen.env, **ITALIAN,
                        HOME=self._path("home"), XDG_CONFIG_HOME=self._path("config"),
                        XDG_DATA_HOME=self._path("data"), XDG_CACHE_HOME=self._path("cache"),
                        XDG_RUNTIME_DIR=self._path("runtime", mode=0o700))
        for name in ("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY", "NO_AT_BRIDGE", "SPEECHD_ADDRESS"):
            self.env.pop(name, None)
        bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
        bus.stdout.close()
        self._spawn(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._wait(lambda: "window id" in self.screen.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK",
                                                          check=False, capture=True).stdout, "openbox")
        self.spoken_file = os.path.join(self.folder, "spoken.txt")
        open(self.spoken_file, "w").close()
        speechd = self._path("speechd")
        with open(os.path.join(speechd, "speechd.conf"), "w") as f:
            f.write(SPEECHD_CONF.format(logs=self._path("speechd-logs")))
        with open(os.path.join(self._path("speechd", "modules"), "file.conf"), "w") as f:
            f.write(MODULE_CONF.format(spoken=self.spoken_file))
        self._spawn(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", speechd],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        self._wait(lambda: os.path.exists(socket), "speech-dispatcher's socket")
        prefs = self._path("orca")
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as f:
            f.write(CUSTOMIZATIONS)
        self.log_file = os.path.join(self.folder, "orca.log")
        self.orca = self._spawn(["orca", "--user-prefs", prefs, "--debug-file", self.log_file],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Orca says it has started, once it listens.
        self.wait_for_speech(lambda text: True, "Orca's first words", timeout=60)

    def _wait(self, condition, what, timeout=20):
        deadline = time.monotonic() + timeout * TIME_SCALE
        while time.monotonic() < deadline:
            if condition():
                return
            time.sleep(0.05)
        raise AssertionError("timed out waiting for " + what)

    def __exit__(self, *exc):
        for process in reversed(self._processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if hasattr(self, "screen"):
            self.screen.__exit__(None, None, None)
        if os.environ.get("SPINTA_KEEP_ORCA_LOG") and hasattr(self, "log_file"):
            shutil.copy(self.log_file, os.environ["SPINTA_KEEP_ORCA_LOG"])
        shutil.rmtree(self.folder, ignore_errors=True)
        if hasattr(self, "_lock"):
            self._lock.close()

    # What Orca did.
    def log(self):
        try:
            with open(self.log_file, errors="replace") as f:
                return f.read()
        except FileNotFoundError:   # not yet opened
            return ""

    def wait_until_idle(self, quiet=0.5, timeout=10):
        """Until Orca's log stands still for `quiet` seconds (or `timeout` passes).
        A key pressed while Orca is busy can reach the program although Orca
        takes it, seen here just after a window came to the front."""
        deadline = time.monotonic() + timeout * TIME_SCALE
        size, since = -1, time.monotonic()
        while time.monotonic() < deadline:
            now = os.path.getsize(self.log_file) if os.path.exists(self.log_file) else 0
            if now != size:
                size, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return
            time.sleep(0.05)

    def speech(self):
        """Every utterance so far, in order."""
        return SPEECH.findall(self.log())

    def floods(self):
        return [line for line in self.log().splitlines() if any(flood in line for flood in FLOODS)]

    def heard(self):
        """What the voice was given, one text a line."""
        with open(self.spoken_file, errors="replace") as f:
            return f.read()

    def wait_for_heard(self, text, timeout=20):
        """Until the voice has been given `text`, blanks aside, in any utterance
        of Orca's, its reading of a page from the focus on among them, which its
        log gives as no utterance."""
        self._wait(lambda: text in " ".join(self.heard().split()), f"the voice to be given {text!r}", timeout)

    def mark(self):
        """A place in the speech: what comes after it is `since(mark)`."""
        return len(self.speech())

    def since(self, mark):
        return self.speech()[mark:]

    def wait_for_speech(self, matches, what, since=0, timeout=20):
        """The first utterance after `since` for which `matches` holds."""
        found = []

        def heard():
            found[:] = [text for text in self.since(since) if matches(text)]
            return found
        try:
            self._wait(heard, what, timeout)
        except AssertionError:
            raise AssertionError(f"Orca did not say {what}; it said: {self.since(since)}") from None
        return found[0]


class OrcaJourney(unittest.TestCase):
    """A pupil's journey by keys on an Orca desktop of its own."""
    # Apart by more than Orca's double press (half a second), which gives a key
    # another meaning.
    KEY_PAUSE = 0.7

    def setUp(self):
        self.desktop = OrcaDesktop().__enter__()
        self.addCleanup(self.desktop.__exit__, None, None, None)
        self.screen = self.desktop.screen
        self.last_key = 0.0

    def say(self, *keys):
        # Once Orca has done with the last key too, as a pupil listens before the next.
        time.sleep(max(0.0, self.last_key + self.KEY_PAUSE - time.monotonic()))
        self.desktop.wait_until_idle()
        self.screen.key(*keys)
        self.last_key = time.monotonic()

    def hear(self, text, since, timeout=20):
        return self.desktop.wait_for_speech(lambda said: said == text, repr(text), since, timeout)

    def close_information_window(self, window):
        """From the information window's text, Tab to "chiudi" and Enter: Orca
        says the button, then `window`, the window shown again; where that began."""
        mark = self.desktop.mark()
        self.say("Tab")
        self.hear("chiudi pulsante.", mark)
        mark = self.desktop.mark()
        self.say("Return")
        self.hear(window, mark)
        return mark

    def pick(self, downs):
        """In the list that has the focus, opens it and takes the item `downs`
        down from the one it shows; where the speech after the choice begins."""
        self.say("alt+Down")
        time.sleep(0.3 * TIME_SCALE)
        for _ in range(downs):
            self.say("Down")
        mark = self.desktop.mark()
        self.say("Return")
        return mark
