"""Started from a terminal anywhere, the program finds its music beside the
executable first, then in the installed data folder (../share/spinta from the
executable's folder), then in the working folder; found nowhere, the error box
names the places. A broken file in an earlier place is not passed over; a file
that another user could have put there (in a folder others can write, or owned
by another user) is."""
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness import ERROR_BOX, MUSIC_FILE, TIME_SCALE, TITLE, Program, Screen, watch_windows  # noqa: E402

BINARY = os.environ["SPINTA_BINARY"]
MUSIC = os.path.join(os.path.dirname(BINARY), MUSIC_FILE)
NOBODY = 65534


class MusicPlaces(unittest.TestCase):
    def setUp(self):
        # An installed layout of its own: <prefix>/bin/spinta, <prefix>/share/spinta.
        self.prefix = tempfile.mkdtemp(prefix="spinta-prefix-")
        self.places = {"bin": os.path.join(self.prefix, "bin"), "data": os.path.join(self.prefix, "share", "spinta"),
                       "work": os.path.join(self.prefix, "home")}
        for folder in self.places.values():
            os.makedirs(folder)
        self.program = shutil.copy(BINARY, self.places["bin"])

    def tearDown(self):
        shutil.rmtree(self.prefix, ignore_errors=True)

    def put(self, where, good):
        path = os.path.join(self.places[where], MUSIC_FILE)
        if good:
            shutil.copy(MUSIC, path)
        else:
            open(path, "wb").close()

    def test_the_first_place_that_has_the_file_is_used(self):
        rows = [
            ("working folder only", {"work": True}, TITLE),
            ("data folder only", {"data": True}, TITLE),
            ("beside the program only", {"bin": True}, TITLE),
            ("nowhere", {}, ERROR_BOX),
            ("an empty file beside the program comes first", {"bin": False, "data": True}, ERROR_BOX),
            ("an empty file in the data folder comes before the working folder's", {"data": False, "work": True},
             ERROR_BOX),
            ("a working folder that others can write is passed over", {"work": True}, ERROR_BOX, 0o777, None),
            ("a file of another user is passed over", {"work": True}, ERROR_BOX, None, NOBODY),
        ]
        for name, files, shown, *unsafe in rows:
            mode, owner = unsafe or (None, None)
            if owner is not None and os.geteuid() != 0:
                continue   # only root can give a file to another user
            with self.subTest(name):
                for folder in self.places.values():
                    path = os.path.join(folder, MUSIC_FILE)
                    if os.path.exists(path):
                        os.remove(path)
                for where, good in files.items():
                    self.put(where, good)
                os.chmod(self.places["work"], mode or 0o755)
                if owner is not None:
                    os.chown(os.path.join(self.places["work"], MUSIC_FILE), owner, owner)
                with Screen() as screen, Program(screen, self.program, cwd=self.places["work"]) as run:
                    seen = watch_windows(screen, run.process, shown, timeout=10 * TIME_SCALE)
                    self.assertEqual(seen[:1], [shown], name)
                    run.process.kill()


if __name__ == "__main__":
    unittest.main(verbosity=2)
