"""Private sound servers for the tests that stop, starve or listen to one: the
PulseAudio daemon, and PipeWire with its PulseAudio server and session manager
(Debian 12's default on GNOME). Each runs in a runtime folder of its own with a
null sink called test_sink as its default, is reached through PULSE_SERVER, and
is ended with everything it started, whatever way the test ends."""
import ctypes
import os
import shutil
import signal
import subprocess
import tempfile
import time

SINK = "test_sink"
PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


def _ends_with_its_parent():
    # A test killed at its deadline has no chance to end its servers; they end with it.
    _libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM, 0, 0, 0)


class _Server:
    name = "?"

    def __enter__(self):
        self.dir = tempfile.mkdtemp(prefix="spinta-sound-")
        os.chmod(self.dir, 0o700)
        self.socket = os.path.join(self.dir, "pulse", "native")
        self.pulse_server = "unix:" + self.socket
        self._processes = []   # (Popen, whether SIGSTOP stalls the server)
        try:
            self._start()
            self._wait_until_it_answers()
            self._pactl("set-default-sink", SINK)
            # An idle null sink wakes slowly: a silent stream keeps it running.
            self._spawn(["pacat", "--raw", "--latency-msec=10"], stdin=subprocess.DEVNULL, stalls=False,
                        input_zero=True)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        for process, _ in self._processes:
            if process.poll() is None:
                try:
                    process.send_signal(signal.SIGCONT)
                    process.terminate()
                except ProcessLookupError:
                    pass
        for process, _ in self._processes:
            try:
                process.wait(3)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        shutil.rmtree(self.dir, ignore_errors=True)

    @property
    def env(self):
        """What a client needs to find this server and its sink."""
        return {"PULSE_SERVER": self.pulse_server, "SPINTA_TEST_SINK": SINK}

    def wake_the_monitor(self, timeout=10):
        """Returns once the sink runs at a sound card's pace. A null sink that
        nobody plays to sleeps in blocks of two seconds, and the block under way
        when the first stream comes still has to pass: a recording would get
        nothing for that long. Suspending and resuming the sink once the
        keep-awake stream plays starts it afresh at that stream's latency."""
        deadline = time.monotonic() + timeout
        while not self._pactl("list", "short", "sink-inputs").stdout.strip():
            if time.monotonic() > deadline:
                raise RuntimeError(f"{self.name}: the keep-awake stream never came")
            time.sleep(0.02)
        self._pactl("suspend-sink", SINK, "1")
        self._pactl("suspend-sink", SINK, "0")
        while self._sink_latency_us() > 50_000:
            if time.monotonic() > deadline:
                raise RuntimeError(f"{self.name}: the sink still runs in long blocks")
            time.sleep(0.02)

    def _sink_latency_us(self):
        ours = False
        for line in self._pactl("list", "sinks").stdout.splitlines():
            line = line.strip()
            if line.startswith("Name:"):
                ours = line.split(":", 1)[1].strip() == SINK
            elif ours and line.startswith("Latency:"):
                return int(line.split()[1])
        return 10 ** 9

    def stall(self):
        """Stops the server's processes (SIGSTOP): its socket still accepts, nothing answers."""
        for process, stalls in self._processes:
            if stalls:
                process.send_signal(signal.SIGSTOP)

    def kill(self):
        """Ends the server's processes at once (SIGKILL), as a crash would; the server is gone for good."""
        for process, stalls in self._processes:
            if stalls and process.poll() is None:
                process.kill()
                process.wait()

    def restart(self):
        """After kill(): the server again, on the same socket, with its sink the default and kept awake."""
        self._start()
        self._wait_until_it_answers()
        self._pactl("set-default-sink", SINK)
        self._spawn(["pacat", "--raw", "--latency-msec=10"], stdin=subprocess.DEVNULL, stalls=False,
                    input_zero=True)

    def resume(self):
        for process, stalls in self._processes:
            if stalls:
                process.send_signal(signal.SIGCONT)

    def _spawn(self, argv, env=None, stalls=True, stdin=None, input_zero=False):
        log = open(os.path.join(self.dir, os.path.basename(argv[0]) + ".log"), "w")
        zeros = open("/dev/zero", "rb") if input_zero else None
        process = subprocess.Popen(argv, env=dict(self._base_env(), **(env or {})), stdout=log, stderr=log,
                                   stdin=zeros or stdin, preexec_fn=_ends_with_its_parent)
        log.close()
        if zeros:
            zeros.close()
        self._processes.append((process, stalls))
        return process

    def _base_env(self):
        # No bus but its own: on another (or one that libdbus would launch for the X
        # display) it would meet the names of the servers already there.
        env = {name: value for name, value in os.environ.items() if name != "DISPLAY"}
        env.update(DBUS_SESSION_BUS_ADDRESS="disabled:", XDG_RUNTIME_DIR=self.dir, HOME=self.dir, XDG_CONFIG_HOME=os.path.join(self.dir, "config"),
                   XDG_STATE_HOME=os.path.join(self.dir, "state"), PULSE_SERVER=self.pulse_server)
        return env

    def _pactl(self, *args):
        return subprocess.run(["pactl", *args], env=self._base_env(), capture_output=True, text=True, timeout=10)

    def _wait_until_it_answers(self):
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            if self._pactl("list", "short", "sinks").stdout.count(SINK):
                return
            time.sleep(0.05)
        logs = {}
        for name in os.listdir(self.dir):
            if name.endswith(".log"):
                with open(os.path.join(self.dir, name)) as f:
                    logs[name] = f.read()[-2000:]
        raise RuntimeError(f"{self.name} did not start with its sink: {logs}")


class PulseAudio(_Server):
    name = "PulseAudio"

    def _start(self):
        os.makedirs(os.path.join(self.dir, "pulse"), 0o700, exist_ok=True)
        self._spawn(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                     "--enable-memfd=no", "--disallow-exit", "-L", f"module-null-sink sink_name={SINK}",
                     "-L", f"module-native-protocol-unix auth-anonymous=1 socket={self.socket}",
                     "-L", "module-always-sink"])


class PipeWire(_Server):
    """pipewire, its session manager wireplumber (which links the streams and needs
    a session bus) and pipewire-pulse, whose socket the program talks to."""
    name = "PipeWire"

    def _start(self):
        bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
                          stalls=False)
        address_file = os.path.join(self.dir, "dbus-daemon.log")
        deadline = time.monotonic() + 5
        address = ""
        while not address and time.monotonic() < deadline:
            time.sleep(0.02)
            with open(address_file) as f:
                address = f.readline().strip()
        if not address or bus.poll() is not None:
            raise RuntimeError("no session bus for wireplumber")
        self._bus = {"DBUS_SESSION_BUS_ADDRESS": address}
        self._spawn(["pipewire"], env=self._bus)
        deadline = time.monotonic() + 5
        while not os.path.exists(os.path.join(self.dir, "pipewire-0")) and time.monotonic() < deadline:
            time.sleep(0.02)
        self._spawn(["wireplumber"], env=self._bus)
        self._spawn(["pipewire-pulse"], env=self._bus)
        deadline = time.monotonic() + 10
        while self._pactl("info").returncode != 0:
            if time.monotonic() > deadline:
                raise RuntimeError("pipewire-pulse does not answer")
            time.sleep(0.05)
        self._pactl("load-module", "module-null-sink", f"sink_name={SINK}")

    def _base_env(self):
        return dict(super()._base_env(), **getattr(self, "_bus", {}))


def missing():
    """The programs a server of each kind needs that are not installed, by kind."""
    needs = {"PulseAudio": ["pulseaudio", "pactl", "pacat", "parec"],
             "PipeWire": ["pipewire", "pipewire-pulse", "wireplumber", "dbus-daemon", "pactl", "pacat", "parec"]}
    return {kind: [p for p in programs if not shutil.which(p)] for kind, programs in needs.items()}
