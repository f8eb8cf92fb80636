"""Listens to the sound server's null sink and tells when the first sound
after a given moment reached it."""
import os
import subprocess
import threading
import time

RATE = 44100
FRAME = 4  # s16le, two channels


class SinkRecorder:
    """parec on the sink's monitor, read as it arrives; each block read is
    stamped, so a sample's time is its block's stamp less what follows it."""

    def __init__(self, source="test_sink.monitor"):
        self._parec = subprocess.Popen(
            ["parec", "-d", source, "--raw", "--format=s16le", f"--rate={RATE}", "--channels=2",
             "--latency-msec=2"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self._lock = threading.Lock()
        self._armed_at = None
        self._heard_at = None
        self._first_block = threading.Event()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        if not self._first_block.wait(5):
            self.close()
            raise RuntimeError("the sink's monitor gives no data")

    def close(self):
        self._parec.terminate()
        self._parec.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def _read(self):
        fd = self._parec.stdout.fileno()
        pending = b""
        while True:
            block = os.read(fd, 4096)
            stamp = time.monotonic()
            if not block:
                return
            self._first_block.set()
            # Keep whole frames, so a sample never straddles two blocks.
            data = pending + block
            whole = len(data) - len(data) % FRAME
            data, pending = data[:whole], data[whole:]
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
