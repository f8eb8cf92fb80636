"""The arm64 package made by tools/arm64-package: for the right processor, with
the right dependencies, and its program, run under qemu-user from the unpacked
package, shows the title and plays the music."""
import glob
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness import HEADLINE, TIME_SCALE, Program, Recorder, Screen, TEAL, wait_for_title  # noqa: E402

ARM64_DIR = os.environ["SPINTA_ARM64_DIR"]
SYSROOT = os.path.join(ARM64_DIR, "sysroot")
RED = (255, 0, 0)
SILENCE = 0.0005


def field(deb, name):
    return subprocess.run(["dpkg-deb", "-f", deb, name], check=True, text=True, stdout=subprocess.PIPE).stdout.strip()


class Arm64Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        debs = glob.glob(os.path.join(ARM64_DIR, "package", "*_arm64.deb"))
        assert len(debs) == 1, debs
        cls.deb = debs[0]
        cls.root = tempfile.mkdtemp(prefix="spinta-arm64-")
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)
        cls.program = os.path.join(cls.root, "usr/bin/spinta")

    def test_the_package_is_for_arm64_and_needs_its_libraries(self):
        self.assertEqual(field(self.deb, "Architecture"), "arm64")
        # Debian 13 renamed the libraries' packages for its 64-bit time_t
        # (libqt6core6t64): the name without that suffix is the library's.
        needs = {d.split()[0].removesuffix("t64") for d in field(self.deb, "Depends").split(", ")}
        self.assertLessEqual({"libc6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libfluidsynth3",
                              "fonts-comic-neue", "fonts-liberation2", "timgm6mb-soundfont"}, needs)
        kind = subprocess.run(["file", "-b", self.program], check=True, text=True, stdout=subprocess.PIPE).stdout
        self.assertIn("ARM aarch64", kind)
        self.assertIn("stripped", kind)
        self.assertNotIn("not stripped", kind)

    def test_under_qemu_it_shows_the_title_and_plays_the_music(self):
        self.assertIn("PULSE_SERVER", os.environ, "run under tests/harness/own_sound_server.py --listen")
        plugins = os.path.join(SYSROOT, "usr/lib/aarch64-linux-gnu/qt6/plugins")
        with Screen() as screen, Recorder() as recording, \
                Program(screen, ["qemu-aarch64", "-L", SYSROOT, self.program], music=False,
                        cwd=os.path.join(self.root, "usr/share/spinta"), env={"QT_PLUGIN_PATH": plugins}) as started:
            wait_for_title(started)
            started.wait_for(lambda: screen.grab().pixel(10, 10) == TEAL, what="the title's first paint")
            # Emulated, and beside other tests, the headline grows slower than on
            # an ARM PC: the test waits for it to be whole, then listens.
            started.wait_for(lambda: screen.grab().count(HEADLINE, RED) > 2000, timeout=20 * TIME_SCALE,
                             what="the headline to grow")
            time.sleep(1.0)
            heard = time.monotonic() - recording.started
            headline = screen.grab().count(HEADLINE, RED)
            recording.stop()
            self.assertEqual(started.process.poll(), None)
        music = recording.rms(heard - 1.0, heard)
        print(f"arm64 program under qemu: headline {headline} red pixels, music RMS {music:.4f}", file=sys.stderr)
        self.assertGreater(headline, 2000)
        self.assertGreater(music, SILENCE * 4)


if __name__ == "__main__":
    unittest.main()
