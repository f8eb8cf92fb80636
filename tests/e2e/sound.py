"""Listens to the test sound server's null sink."""
import array
import math
import os
import subprocess
import tempfile
import time

RATE, CHANNELS = 44100, 2


class Recorder:
    """Records the sink's monitor from start() on; samples() gives what came so far, with times."""

    def __enter__(self):
        # A file, not a pipe: a pipe left unread fills up and stalls the recording.
        self._file = tempfile.TemporaryFile()
        self.started = time.monotonic()
        self._proc = subprocess.Popen(
            ["parec", "-d", os.environ.get("SPINTA_TEST_SINK", "test_sink") + ".monitor", "--raw",
             "--format=s16le", f"--rate={RATE}", f"--channels={CHANNELS}", "--latency-msec=10"],
            stdout=self._file, stderr=subprocess.DEVNULL)
        return self

    def __exit__(self, *exc):
        self.stop()

    def stop(self):
        if hasattr(self, "data"):
            return self.data
        if self._proc.poll() is None:
            self._proc.terminate()
        self._proc.wait()
        self._file.seek(0)
        data = self._file.read()
        self._file.close()
        self.data = array.array("h", data[: len(data) - len(data) % 2])
        return self.data

    def rms(self, since, until):
        """RMS (0..1) of the recording between two times in seconds after start()."""
        frames = self.data[int(since * RATE) * CHANNELS: int(until * RATE) * CHANNELS]
        if not frames:
            return 0.0
        return math.sqrt(sum(s * s for s in frames) / len(frames)) / 32768.0

    def first_sound(self, threshold=50):
        """Seconds from start() to the first sample above the threshold, or None."""
        for i, s in enumerate(self.data):
            if abs(s) > threshold:
                return i / CHANNELS / RATE
        return None
