"""Listens to the test sound server's null sink."""
import array
import math
import os
import subprocess
import threading
import time

RATE, CHANNELS = 44100, 2
FRAME = 2 * CHANNELS  # s16le


class Recorder:
    """parec on the sink's monitor from entering on. A thread reads it as it
    comes, so the pipe never fills and stalls the recording, and stamps each
    block: a sample's moment is its block's stamp less what follows it.

    keep=True keeps every sample for stop(), rms() and first_sound(), with the
    first at `started`; arm() and heard() tell when the first sound after a
    moment arrived, and need nothing kept, for a long run."""

    def __init__(self, keep=True, latency_ms=10):
        self.keep, self.latency_ms = keep, latency_ms
        self.source = os.environ.get("SPINTA_TEST_SINK", "test_sink") + ".monitor"

    def __enter__(self):
        self._lock = threading.Lock()
        self._kept = bytearray()
        self._armed_at = self._heard_at = None
        self._first_block = threading.Event()
        self.started = time.monotonic()
        self._parec = subprocess.Popen(
            ["parec", "-d", self.source, "--raw", "--format=s16le", f"--rate={RATE}", f"--channels={CHANNELS}",
             f"--latency-msec={self.latency_ms}"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        if not self._first_block.wait(5):
            self.stop()
            raise RuntimeError(f"the sink's monitor {self.source} gives no data")
        return self

    def __exit__(self, *exc):
        self.stop()

    def stop(self):
        """Ends the recording; the samples kept, as signed 16-bit numbers, channels interleaved."""
        if hasattr(self, "data"):
            return self.data
        if self._parec.poll() is None:
            self._parec.terminate()
        self._parec.wait()
        self._reader.join()
        self._parec.stdout.close()
        self.data = array.array("h", bytes(self._kept))
        return self.data

    def _read(self):
        fd = self._parec.stdout.fileno()
        pending = b""
        while True:
            block = os.read(fd, 4096)
            stamp = time.monotonic()
            if not block:
                return
            self._first_block.set()
            # Whole frames only, so that a sample never straddles two blocks.
            data = pending + block
            whole = len(data) - len(data) % FRAME
            data, pending = data[:whole], data[whole:]
            if self.keep:
                self._kept += data
            with self._lock:
                if self._armed_at is None or self._heard_at is not None:
                    continue
                start = self._first_sound(data)
                if start is None:
                    continue
                heard = stamp - (len(data) - start) / (RATE * FRAME)
                if heard >= self._armed_at:
                    self._heard_at = heard

    @staticmethod
    def _first_sound(data):
        stripped = data.lstrip(b"\0")
        if not stripped:
            return None
        first = len(data) - len(stripped)
        return first - first % FRAME

    def arm(self):
        """From now on, wait for sound; returns the moment armed."""
        with self._lock:
            self._armed_at = time.monotonic()
            self._heard_at = None
            return self._armed_at

    def heard(self, timeout):
        """The monotonic time of the first non-zero sample after arm(), or None."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            with self._lock:
                if self._heard_at is not None:
                    return self._heard_at
            time.sleep(0.005)
        return None

    def rms(self, since, until):
        """RMS (0..1) of the recording between two times in seconds after `started`."""
        frames = self.data[int(since * RATE) * CHANNELS: int(until * RATE) * CHANNELS]
        if not frames:
            return 0.0
        return math.sqrt(sum(s * s for s in frames) / len(frames)) / 32768.0

    def first_sound(self, threshold=50):
        """Seconds from `started` to the first sample above the threshold, or None."""
        for i, s in enumerate(self.data):
            if abs(s) > threshold:
                return i / CHANNELS / RATE
        return None
