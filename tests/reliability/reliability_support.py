"""Helpers of the reliability tests, beside the shared harness: the built
program started under strace or another wrapper, what the trace says it
wrote and whom it talked to, and a folder's fingerprint."""
import glob
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import harness  # noqa: E402
from harness import ERROR_BOX, SIMULATION, TITLE, watch_windows  # noqa: E402,F401

BINARY = os.environ.get("SPINTA_BINARY", "")


def _add_option(variable, option):
    os.environ[variable] = ":".join(filter(None, [os.environ.get(variable, ""), option]))


# A sanitizer build reports leaks at exit; the system libraries' own go to a suppression list.
_add_option("LSAN_OPTIONS", "suppressions=" + os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan.supp"))
MUSIC = os.path.join(os.path.dirname(BINARY), harness.MUSIC_FILE)

_CALL = re.compile(r"^(\w+)\((.*)\)\s+=\s+(-?\d+|\?)\s*(.*)$")
# Changes to the file system, whatever their arguments.
_CHANGES = {"creat", "mkdir", "mkdirat", "unlink", "unlinkat", "rename", "renameat", "renameat2", "link",
            "linkat", "symlink", "symlinkat", "truncate", "chmod", "fchmodat", "chown", "fchownat", "lchown",
            "utimensat", "mknod", "mknodat", "rmdir"}
_OPENS = {"open", "openat", "openat2"}
_WRITE_FLAGS = re.compile(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND")
# Opened for writing, these leave nothing behind: devices, and the sound
# server's shared memory, which it made itself.
_NOT_FILES = ("/dev/null", "/dev/zero", "/dev/shm/pulse-shm-", "/dev/snd/", "/dev/tty", "/dev/dri/", "/dev/urandom",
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


class Folder:
    """A working folder for one run, readable by any user, removed afterwards."""

    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix="spinta-rel-")
        os.chmod(self.path, 0o755)
        return self.path

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)


def copy_music(folder):
    harness.copy_music(MUSIC, folder)
