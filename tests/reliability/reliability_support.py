"""Helpers of the reliability tests, beside the end-to-end harness: the built
program started under strace or another wrapper, what the trace says it
wrote and whom it talked to, and a folder's fingerprint."""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness  # noqa: E402

BINARY = os.environ.get("SPINTA_BINARY", "")


def _add_option(variable, option):
    os.environ[variable] = ":".join(filter(None, [os.environ.get(variable, ""), option]))


# A sanitizer build reports leaks at exit; the system libraries' own go to a suppression list.
_add_option("LSAN_OPTIONS", "suppressions=" + os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan.supp"))
MUSIC = os.path.join(os.path.dirname(BINARY), "MUSICA.mid")
ERROR_BOX = "Spinta - Errore"
TITLE = "formPresenta"
SIMULATION = "SPINTA DI ARCHIMEDE"

_CALL = re.compile(r"^(\w+)\((.*)\)\s+=\s+(-?\d+|\?)\s*(.*)$")
# Changes to the file system, whatever their arguments.
_CHANGES = {"creat", "mkdir", "mkdirat", "unlink", "unlinkat", "rename", "renameat", "renameat2", "link",
            "linkat", "symlink", "symlinkat", "truncate", "chmod", "fchmodat", "chown", "fchownat", "lchown",
            "utimensat", "mknod", "mknodat", "rmdir"}
_OPENS = {"open", "openat", "openat2"}
_WRITE_FLAGS = re.compile(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND")
# Opened for writing, these leave nothing behind: devices, and the sound
# server's shared memory, which it made itself.
_NOT_FILES = ("/dev/null", "/dev/shm/pulse-shm-", "/dev/snd/", "/dev/tty", "/dev/dri/", "/dev/urandom",
              "/proc/self/")


def strace(log_prefix, *argv):
    """argv under strace, one log per process so that no line is split."""
    return ["strace", "-ff", "-qq", "-e", "trace=%file,%network", "-o", log_prefix, *argv]


class Trace:
    """The system calls a traced run made, from the logs of strace()."""

    def __init__(self, log_prefix):
        self.calls = []   # (pid, name, arguments, result)
        self.errors = []  # (name, arguments, error) of the calls that failed
        for path in sorted(glob.glob(log_prefix + ".*")):
            pid = path.rsplit(".", 1)[1]
            with open(path, errors="replace") as f:
                for line in f:
                    m = _CALL.match(line.strip())
                    if m:
                        self.calls.append((pid, m.group(1), m.group(2), m.group(3)))
                        if m.group(3).startswith("-"):
                            self.errors.append((m.group(1), m.group(2), m.group(4).split(" ")[0]))

    def touched(self, fragment):
        """Whether any call named a path or address containing the fragment."""
        return any(fragment in args for _, _, args, _ in self.calls)

    def failed(self, fragment, error):
        """Whether a call on a path or address containing the fragment failed with that error."""
        return any(fragment in args and e == error for _, args, e in self.errors)

    def writes(self):
        """Successful calls that write to or change a file."""
        found = []
        for pid, name, args, result in self.calls:
            if result.startswith("-"):
                continue
            if name in _CHANGES:
                found.append(f"{pid} {name}({args})")
            elif name in _OPENS and _WRITE_FLAGS.search(args):
                path = re.search(r'"([^"]*)"', args)
                if path and not path.group(1).startswith(_NOT_FILES):
                    found.append(f"{pid} {name}({args})")
        return found

    def programs(self):
        """Programs the run started or tried to start, besides the traced one: each once, by its arguments."""
        tried = []
        for _, name, args, _ in self.calls[1:]:
            if name == "execve":
                argv = re.search(r"\[(.*?)\]", args)
                program = argv.group(1) if argv else args
                if program not in tried:
                    tried.append(program)
        return tried

    def connections(self):
        """(family, address) of every socket opened and every connection tried."""
        found = []
        for _, name, args, result in self.calls:
            if name == "socket":
                found.append((args.split(",")[0], "socket = " + result))
            elif name in ("connect", "bind", "sendto", "sendmsg", "listen"):
                family = re.search(r"sa_family=(\w+)", args)
                if name in ("sendto", "sendmsg") and not family:
                    continue   # on a socket already connected
                path = re.search(r'sun_path=@?"([^"]*)"', args)
                found.append((family.group(1) if family else "?",
                              f"{name} {path.group(1) if path else args} = {result}"))
        return found


def fingerprint(folder):
    """Names, kinds, sizes, modes, times and contents of everything in a folder."""
    state = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            info = os.lstat(path)
            content = b""
            if os.path.isfile(path) and os.access(path, os.R_OK):
                with open(path, "rb") as f:
                    content = f.read()
            state[os.path.relpath(path, folder)] = (info.st_mode, info.st_size, info.st_mtime_ns, content)
    return state


class Launch:
    """The built program started from a folder, with a wrapper command in front
    and changes to the environment; like harness.Program, which runs it bare."""

    def __init__(self, screen_env, folder, wrapper=(), env=None, unset=()):
        self.folder = folder
        self.env = dict(screen_env)
        self.env.update(env or {})
        if "strace" in wrapper:
            # The leak checker of a sanitizer build cannot run under a tracer.
            self.env["ASAN_OPTIONS"] = ":".join(filter(None, [self.env.get("ASAN_OPTIONS", ""), "detect_leaks=0"]))
        for name in unset:
            self.env.pop(name, None)
        self.argv = [*wrapper, BINARY]

    def __enter__(self):
        self.process = subprocess.Popen(self.argv, cwd=self.folder, env=self.env, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True)
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.kill()
        self.process.communicate()

    def end(self, timeout=15.0):
        out, err = self.process.communicate(timeout=timeout)
        return self.process.returncode, out, err


def window_names(screen):
    """Titles of the visible top-level windows, any client's."""
    names = []
    for window in screen.windows():
        out = screen.run("xdotool", "getwindowname", window, check=False, capture=True).stdout.strip()
        if out:
            names.append(out)
    return names


def watch_windows(screen, process, until, timeout=20.0):
    """Every window title seen, in order of appearance, until one contains `until`."""
    seen = []
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for name in window_names(screen):
            if name not in seen:
                seen.append(name)
        if any(until in name for name in seen):
            return seen
        if process.poll() is not None:
            break
        time.sleep(0.05)
    return seen


class Folder:
    """A working folder for one run, readable by any user, removed afterwards."""

    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix="spinta-rel-")
        os.chmod(self.path, 0o755)
        return self.path

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)


def copy_music(folder):
    shutil.copy(MUSIC, os.path.join(folder, "MUSICA.mid"))
