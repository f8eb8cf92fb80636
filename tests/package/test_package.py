"""The Debian package as a teacher gets it: built with cpack from the project's
build, unpacked into a private root, checked by the validators and lintian, and
its program started the way the desktop menu starts it."""
import os
import re
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness import Program, Recorder, Screen, listen_to_the_title  # noqa: E402

BUILD_DIR = os.environ["SPINTA_BUILD_DIR"]
SOURCE_DIR = os.environ["SPINTA_SOURCE_DIR"]
VERSION = os.environ["SPINTA_VERSION"]
APP_ID = "org.example.spinta"
DESKTOP = f"usr/share/applications/{APP_ID}.desktop"
METAINFO = f"usr/share/metainfo/{APP_ID}.metainfo.xml"
ICON_SIZES = (32, 48, 128, 256)
SILENCE = 0.0005


def run(*args, **kwargs):
    return subprocess.run(list(args), check=True, text=True, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          **kwargs).stdout


def desktop_entry(path):
    """Keys of the [Desktop Entry] group."""
    entry, group = {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                group = line
            elif group == "[Desktop Entry]" and "=" in line and not line.startswith("#"):
                key, value = line.split("=", 1)
                entry[key.strip()] = value.strip()
    return entry


def rgba(path, size=None):
    """Pixels of an image file as ImageMagick decodes it, optionally resampled."""
    args = ["convert", path] + (["-sample", f"{size}x{size}"] if size else []) + ["-depth", "8", "rgba:-"]
    return subprocess.run(args, check=True, stdout=subprocess.PIPE).stdout


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="spinta-package-")
        out = os.path.join(cls.work, "out")
        # Packages into a folder of its own, so a package made by hand in the build is left alone.
        run("cpack", "--config", os.path.join(BUILD_DIR, "CPackConfig.cmake"), "-G", "DEB", "-B", out)
        debs = [f for f in os.listdir(out) if f.endswith(".deb")]
        if len(debs) != 1:
            raise AssertionError(f"cpack made {debs}")
        cls.deb = os.path.join(out, debs[0])
        cls.root = os.path.join(cls.work, "root")
        run("dpkg", "-x", cls.deb, cls.root)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def installed(self, path):
        return os.path.join(self.root, path.lstrip("/"))

    def field(self, name):
        return run("dpkg-deb", "-f", self.deb, name).strip()

    def test_control_names_the_package_and_everything_it_needs(self):
        architecture = run("dpkg", "--print-architecture").strip()
        self.assertEqual(os.path.basename(self.deb), f"spinta_{VERSION}_{architecture}.deb")
        self.assertEqual(self.field("Package"), "spinta")
        self.assertEqual(self.field("Version"), VERSION)
        self.assertEqual(self.field("Section"), "education")
        self.assertEqual(self.field("Homepage"), "https://spinta.example.org")
        depends = [d.split("(")[0].strip() for d in self.field("Depends").split(",")]
        # The run-time files, then libraries only dpkg-shlibdeps can have found.
        for package in ("fonts-comic-neue", "fonts-liberation2", "timgm6mb-soundfont",
                        "libqt6widgets6", "libfluidsynth3", "libc6"):
            self.assertIn(package, depends)
        # Wayland's platform is wanted, not needed: without it the program runs through XWayland.
        self.assertNotIn("qt6-wayland", depends)
        self.assertEqual(self.field("Recommends"), "qt6-wayland")

    def test_program_music_icons_and_documents_are_installed(self):
        program = self.installed("usr/bin/spinta")
        self.assertTrue(os.access(program, os.X_OK))
        self.assertNotIn("not stripped", run("file", program))
        entry = desktop_entry(self.installed(DESKTOP))
        with open(self.installed(entry["Path"] + "/MUSICA.mid"), "rb") as installed, \
                open(os.path.join(SOURCE_DIR, "resources", "MUSICA.mid"), "rb") as source:
            self.assertEqual(installed.read(), source.read())
        for size in ICON_SIZES:
            with open(self.installed(f"usr/share/icons/hicolor/{size}x{size}/apps/{entry['Icon']}.png"), "rb") as f:
                header = f.read(24)
            self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual(struct.unpack(">II", header[16:24]), (size, size))
        for doc in ("usr/share/doc/spinta/copyright", "usr/share/man/man1/spinta.1.gz"):
            self.assertTrue(os.path.getsize(self.installed(doc)) > 0, doc)
        changelog = run("zcat", self.installed("usr/share/doc/spinta/changelog.gz"))
        self.assertTrue(changelog.startswith(f"spinta ({VERSION}) "), changelog.splitlines()[0])

    def test_icons_are_the_program_icon_enlarged_without_smoothing(self):
        icon = rgba(os.path.join(SOURCE_DIR, "resources", "MAINICON.ico"))
        self.assertEqual(len(icon), 32 * 32 * 4)
        for size in ICON_SIZES:
            png = rgba(self.installed(f"usr/share/icons/hicolor/{size}x{size}/apps/spinta.png"))
            self.assertEqual(len(png), size * size * 4, size)
            # Each pixel repeats the icon pixel under its centre: no colour the icon lacks.
            source = [(2 * i + 1) * 32 // (2 * size) for i in range(size)]
            for y in range(size):
                for x in range(size):
                    at, src = (y * size + x) * 4, (source[y] * 32 + source[x]) * 4
                    if png[at:at + 4] != icon[src:src + 4]:
                        self.fail(f"{size}x{size}: pixel ({x}, {y}) is {tuple(png[at:at + 4])}, "
                                  f"the icon's ({source[x]}, {source[y]}) is {tuple(icon[src:src + 4])}")

    def test_menu_entry_and_metainfo_pass_their_validators(self):
        report = run("desktop-file-validate", self.installed(DESKTOP))
        self.assertNotIn("error:", report)
        self.assertNotIn("more than one main category", report)
        run("appstreamcli", "validate", "--no-net", "--pedantic", self.installed(METAINFO))
        entry = desktop_entry(self.installed(DESKTOP))
        self.assertEqual(set(filter(None, entry["Categories"].split(";"))), {"Education", "Physics"})
        self.assertEqual(entry["Path"], "/usr/share/spinta")
        with open(self.installed(METAINFO), encoding="utf-8") as f:
            metainfo = f.read()
        self.assertIn(f'<release version="{VERSION}"', metainfo)
        # The software centre shows the screenshots the project keeps.
        shots = re.findall(r"<image[^>]*>[^<]*/([^/<]+\.png)</image>", metainfo)
        self.assertEqual(len(shots), 4, shots)
        for name in shots:
            self.assertTrue(os.path.isfile(os.path.join(SOURCE_DIR, "docs", "screenshots", name)), name)

    def test_lintian_finds_no_error_and_no_warning(self):
        result = subprocess.run(["lintian", "--display-info", "--pedantic", self.deb], text=True,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        tags = [line for line in result.stdout.splitlines() if re.match(r"^[EWIPX]: ", line)]
        print("lintian:\n" + "\n".join(tags), file=sys.stderr)
        self.assertEqual([t for t in tags if t[0] in "EW"], [])

    def test_started_like_the_menu_entry_it_shows_the_title_and_plays_the_music(self):
        self.assertIn("PULSE_SERVER", os.environ, "run under tests/harness/own_sound_server.py --listen")
        entry = desktop_entry(self.installed(DESKTOP))
        command = [arg for arg in shlex.split(entry["Exec"]) if not re.fullmatch(r"%[a-zA-Z]", arg)]
        # The launcher looks the command up on PATH; here PATH lies inside the unpacked root.
        found = [self.installed(d) + "/" + command[0] for d in os.environ["PATH"].split(":") if d]
        program = next((p for p in found if os.access(p, os.X_OK)), None)
        self.assertIsNotNone(program, f"{command[0]} on no folder of PATH in the package")
        elsewhere = tempfile.mkdtemp(dir=self.work)
        os.chdir(elsewhere)  # nothing may rely on the folder the test runs in
        with Screen() as screen, Recorder() as recording, \
                Program(screen, program, music=False, cwd=self.installed(entry["Path"])) as started:
            headline, music = listen_to_the_title(started, recording)
        print(f"music from the installed program: RMS {music:.4f}", file=sys.stderr)
        self.assertGreater(headline, 2000)
        self.assertGreater(music, SILENCE * 4)


if __name__ == "__main__":
    unittest.main()
