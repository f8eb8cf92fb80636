"""The built program against sound servers that fail it: stopped (SIGSTOP) while
the title plays or before the program starts, music files that hold a note past
their end or carry chunks of unknown type, a fresh home that must stay empty,
the program's stream killed and the server restarted under the title (the music
comes back within 2 s), and the title at rest once a short piece has ended. Each row runs against PulseAudio and against PipeWire with its PulseAudio
server, and last the server killed under the title. Then the messages a user
meets when the display is missing or dies."""
import array
import os
import shutil
import socket
import struct
import subprocess
import time
import unittest

from reliability_support import BINARY, MUSIC, Folder, harness
from harness import sound_servers
from harness import (ERROR_BOX, EXIT_BUTTON, SIMULATION, TIME_SCALE, TITLE, TITLE_CLICK, Program, Recorder,
                     wait_for_title)

HEADING = "\n\nDettagli tecnici:\n"
# -60 dB of full scale in 16-bit samples: quieter than this is silence.
WHISPER = 33


def chunk(name, body):
    return name + struct.pack(">I", len(body)) + body


def held_note_file():
    """A church organ holding middle C, never released; the piece ends after two beats (1 s)."""
    track = bytes([0x00, 0xC0, 19, 0x00, 0x90, 60, 110, 0x83, 0x60, 0xFF, 0x2F, 0x00])
    return chunk(b"MThd", struct.pack(">HHH", 0, 1, 480)) + chunk(b"MTrk", track)


def music_with_unknown_chunk():
    """The title music with a chunk that no reader knows between its header and its tracks."""
    with open(MUSIC, "rb") as f:
        music = f.read()
    return music[:14] + chunk(b"XFIH", b"a chunk readers skip") + music[14:]


def last_sound(samples, rate=harness.sound.RATE, channels=harness.sound.CHANNELS):
    """Seconds from the recording's start to its last sample above a whisper, or None."""
    for i in range(len(samples) - 1, -1, -1):
        if abs(samples[i]) > WHISPER:
            return i / channels / rate
    return None


def first_window(screen, names, timeout):
    """The first window title seen that contains one of `names`, and when; (None, None) at the timeout."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for title in screen.window_names():
            for name in names:
                if name in title:
                    return name, time.monotonic()
        time.sleep(0.02)
    return None, None


class SoundFaults(unittest.TestCase):
    def test_fault_matrix(self):
        cannot = sound_servers.missing()
        for server_kind in (sound_servers.PulseAudio, sound_servers.PipeWire):
            if cannot[server_kind.name]:
                print(f"{server_kind.name}: skipped, missing {' '.join(cannot[server_kind.name])}")
                continue
            with server_kind() as server, harness.Screen() as screen, _Environment(server.env):
                for name, row in (("stalled during the title, then a click", self.stalled_during_title),
                                  ("stalled before start", self.stalled_before_start),
                                  ("a note held past the end", self.held_note),
                                  ("a chunk of unknown type", self.unknown_chunk),
                                  ("a fresh home after a whole journey", self.fresh_home),
                                  ("the stream is killed during the title", self.stream_killed),
                                  ("the server restarts during the title", self.server_restarts),
                                  ("at rest after the end", self.rest_after_the_end),
                                  # Last: the server does not come back.
                                  ("the server dies during the title", self.server_dies)):
                    with self.subTest(f"{server.name}: {name}"):
                        started = time.monotonic()
                        measured = row(server, screen)
                        print(f"{server.name}: {name}: {measured} ({time.monotonic() - started:.1f} s in all)")

    def program(self, screen, server, music=True, home=None, cwd=None, binary=BINARY):
        env = dict(server.env)
        if home:
            env["HOME"] = home
        return Program(screen, binary, music=music, cwd=cwd, env=env,
                       unset=["XDG_CONFIG_HOME", "PULSE_COOKIE"] if home else [])

    def leave(self, run, screen, status=0, timeout=10):
        """From the simulation window through "Uscita" to the program's end."""
        screen.click(*EXIT_BUTTON)
        code, out, err = run.end(timeout=timeout * TIME_SCALE)
        self.assertEqual(code, status, err)
        return err

    def stalled_during_title(self, server, screen):
        with self.program(screen, server) as run:
            wait_for_title(run)
            time.sleep(1.0)   # the music is under way
            server.stall()
            try:
                clicked = time.monotonic()
                screen.click(*TITLE_CLICK)
                shown, when = first_window(screen, [SIMULATION], 30)
                self.assertEqual(shown, SIMULATION, "the simulation window never came while the server was stopped")
                handed_over = when - clicked
                leaving = time.monotonic()
                self.leave(run, screen)
                ended = time.monotonic() - leaving
            finally:
                server.resume()
        self.assertLess(handed_over, 1.0 * TIME_SCALE)
        self.assertLess(ended, 3.0 * TIME_SCALE)
        return f"simulation window {handed_over:.2f} s after the click, program ended {ended:.2f} s after Uscita"

    def stalled_before_start(self, server, screen):
        server.stall()
        try:
            with self.program(screen, server) as run:
                shown, when = first_window(screen, [ERROR_BOX, TITLE], 30)
                waited = (when or time.monotonic()) - run.started
                self.assertIsNotNone(shown, "neither the error box nor the title came")
                if shown == ERROR_BOX:
                    time.sleep(0.2)
                    screen.key("Return")
                    status, _, err = run.end(timeout=10 * TIME_SCALE)
                    self.assertEqual(status, 1, err)
                    self.assertEqual(err, "", "printed besides the error box")
                else:
                    screen.click(*TITLE_CLICK)
                    first_window(screen, [SIMULATION], 10)
                    self.leave(run, screen)
        finally:
            server.resume()
        self.assertLess(waited, 5.0 * TIME_SCALE)
        return f"{'error box' if shown == ERROR_BOX else 'title'} after {waited:.2f} s"

    def title_with_music(self, server, screen, music, seconds):
        """Plays the given file on the title for that long, then hands over and
        leaves; returns the recording and its samples."""
        with Folder() as folder:
            # The program looks beside itself first: a copy of it, with this music beside it.
            program = shutil.copy(BINARY, folder)
            with open(os.path.join(folder, harness.MUSIC_FILE), "wb") as f:
                f.write(music)
            with Recorder() as recording, self.program(screen, server, cwd=folder, binary=program) as run:
                wait_for_title(run)
                time.sleep(seconds)
                samples = recording.stop()
                screen.click(*TITLE_CLICK)
                first_window(screen, [SIMULATION], 10)
                self.leave(run, screen)
        return recording, samples

    def held_note(self, server, screen):
        recording, samples = self.title_with_music(server, screen, held_note_file(), 6.0)
        begun = recording.first_sound()
        self.assertIsNotNone(begun, "the note never sounded")
        silent_after = last_sound(samples) - (begun + 1.0)
        self.assertLess(silent_after, 3.0, "the held note went on after the piece's end")
        return f"silent {silent_after:.2f} s after the piece's end"

    def unknown_chunk(self, server, screen):
        recording, _ = self.title_with_music(server, screen, music_with_unknown_chunk(), 2.0)
        begun = recording.first_sound()
        self.assertIsNotNone(begun, "a silent title")
        loudness = recording.rms(begun, begun + 1.0)
        self.assertGreater(loudness, 0.005, "hardly any music")
        return f"music from {begun:.2f} s, RMS {loudness:.3f}"

    def fresh_home(self, server, screen):
        with Folder() as home:
            with self.program(screen, server, home=home) as run:
                wait_for_title(run)
                time.sleep(1.0)
                screen.click(*TITLE_CLICK)
                shown, _ = first_window(screen, [SIMULATION], 10)
                self.assertEqual(shown, SIMULATION)
                time.sleep(0.3)
                self.leave(run, screen)
            left = sorted(os.path.relpath(os.path.join(root, name), home)
                          for root, dirs, files in os.walk(home) for name in dirs + files)
        self.assertEqual(left, [], "written into the home folder")
        return "home still empty"

    def our_stream(self, server):
        """The sink input of the program's stream, as pactl lists it: {"index": ..., "corked": ...}, or None."""
        listing = subprocess.run(["pactl", "list", "sink-inputs"], env=dict(os.environ, **server.env),
                                 capture_output=True, text=True, timeout=10).stdout
        for block in listing.split("Sink Input #")[1:]:
            if 'media.name = "Musica"' in block:
                return {"index": block.split()[0], "corked": "Corked: yes" in block}
        return None

    def music_comes_back(self, run, since):
        """Seconds from `since` to the first sound the sink plays; fails past 2 s."""
        with Recorder(keep=False) as recording:
            recording.arm()
            heard = recording.heard(timeout=5 * TIME_SCALE)
        self.assertTrue(run.alive(), "the program ended")
        self.assertIsNotNone(heard, "the music never came back")
        back = heard - since
        self.assertLess(back, 2.0 * TIME_SCALE, "the music came back too late")
        return back

    def stream_killed(self, server, screen):
        with self.program(screen, server) as run:
            wait_for_title(run)
            time.sleep(1.0)
            stream = self.our_stream(server)
            self.assertIsNotNone(stream, "no stream of the program's on the server")
            _kill_stream(server, stream["index"])
            killed = time.monotonic()
            time.sleep(0.2)   # what was under way when it was killed has gone by
            back = self.music_comes_back(run, killed)
            screen.click(*TITLE_CLICK)
            first_window(screen, [SIMULATION], 10)
            self.leave(run, screen)
        return f"music again {back:.2f} s after the kill"

    def server_restarts(self, server, screen):
        with self.program(screen, server) as run:
            wait_for_title(run)
            time.sleep(1.0)
            server.kill()
            time.sleep(1.0)
            server.restart()
            restarted = time.monotonic()
            server.wake_the_monitor()   # a fresh null sink runs in long blocks at first
            back = self.music_comes_back(run, restarted)
            screen.click(*TITLE_CLICK)
            first_window(screen, [SIMULATION], 10)
            # After the hand-over the music is closed for good: a server that comes back
            # again is not looked for.
            server.kill()
            server.restart()
            time.sleep(1.5)
            clients = subprocess.run(["pactl", "list", "clients"], env=dict(os.environ, **server.env),
                                     capture_output=True, text=True, timeout=10).stdout
            err = self.leave(run, screen)
        self.assertEqual(err, "", "printed when the server went and came back")
        self.assertNotIn('application.name = "Spinta"', clients, "the music was opened again after the hand-over")
        return f"music again {back:.2f} s after the server answered; nothing opened after the hand-over"

    def rest_after_the_end(self, server, screen):
        """A piece of one second: once its last sound is cut (1.5 s later) the stream is corked
        and the title wakes for nothing, as the simulation window at rest."""
        with Folder() as folder:
            program = shutil.copy(BINARY, folder)
            with open(os.path.join(folder, harness.MUSIC_FILE), "wb") as f:
                f.write(held_note_file())
            with self.program(screen, server, cwd=folder, binary=program) as run:
                wait_for_title(run)
                time.sleep(5.0)   # the piece, the cut, and the headline's growth
                stream = self.our_stream(server)
                switches, cpu = _wake_ups(run.process.pid, 2.0)
                screen.click(*TITLE_CLICK)
                first_window(screen, [SIMULATION], 10)
                self.leave(run, screen)
        self.assertTrue(stream is None or stream["corked"], "the stream still runs after the end")
        self.assertLess(cpu, 0.02, "the title still works after the end")
        # The sound's threads do not wake at all. The title's GUI loop still wakes five
        # times a second (a timer of 200 ms, there before the sound rested; the simulation
        # window at rest does not), which is not the sound's to end; an X event or two may
        # add to that (13 seen in 2 s), so the bound is the timer's with room.
        self.assertEqual(switches["others"], 0, "a thread of the sound still wakes after the end")
        self.assertLessEqual(switches["main"], 16, "the title still wakes after the end")
        return (f"stream {'corked' if stream else 'closed'}; in 2 s {switches['main']} wake-ups of the main thread, "
                f"{switches['others']} of the others, {cpu * 1000:.0f} ms of CPU")

    def server_dies(self, server, screen):
        with self.program(screen, server) as run:
            wait_for_title(run)
            time.sleep(1.0)
            server.kill()
            time.sleep(0.5)
            self.assertTrue(run.alive(), "the program ended with its sound server")
            clicked = time.monotonic()
            screen.click(*TITLE_CLICK)
            shown, when = first_window(screen, [SIMULATION], 10)
            self.assertEqual(shown, SIMULATION)
            err = self.leave(run, screen)
        self.assertEqual(err, "", "printed when the server died")
        return f"simulation window {when - clicked:.2f} s after the click"

    # The messages, whatever the sound server.
    def test_messages_in_italian(self):
        cases = [
            ("no display", {}, ["DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"],
             "spinta: impossibile avviare il programma: nessuno schermo grafico disponibile.\n"
             "Avviare Spinta da una sessione grafica (variabile DISPLAY).", "Reinstalling"),
            ("no Wayland display", {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "spinta-none"}, ["DISPLAY"],
             "spinta: impossibile avviare il programma: nessuno schermo grafico disponibile.\n"
             "Avviare Spinta da una sessione grafica Wayland (variabile WAYLAND_DISPLAY).", "wayland"),
        ]
        for name, env, unset, italian, english in cases:
            with self.subTest(name):
                with Program(None, BINARY, env=env, unset=unset) as run:
                    status, _, err = run.end(timeout=15 * TIME_SCALE)
                self.assert_italian_first(err, italian, english)
                self.assertEqual(status, 1)
        with self.subTest("the X server dies"):
            screen = harness.Screen().__enter__()
            try:
                with Program(screen, BINARY) as run:
                    wait_for_title(run)
                    screen.__exit__(None, None, None)   # ends the X server under the title
                    status, _, err = run.end(timeout=15 * TIME_SCALE)
            finally:
                screen.__exit__(None, None, None)
            self.assert_italian_first(
                err, "spinta: la connessione con lo schermo grafico si è interrotta e il programma si chiude.",
                "The X11 connection broke")
            self.assertEqual(status, 1)

    def assert_italian_first(self, err, italian, english):
        """The Italian text comes first; the toolkit's English only under the heading after it;
        in a sanitizer build, no report follows."""
        self.assertNotIn("Sanitizer", err)
        start = err.find(italian)
        self.assertGreaterEqual(start, 0, f"no Italian message in: {err!r}")
        self.assertEqual(err[:start].strip(), "", f"printed before the Italian message: {err!r}")
        heading = err.find(HEADING, start)
        self.assertEqual(heading, start + len(italian), f"no technical heading after the message: {err!r}")
        self.assertIn(english, err[heading:])


def _kill_stream(server, index):
    """Ends a client's stream from the server's side, as a mixer or a crashed client's
    clean-up would: pactl cannot, so PulseAudio's command line and PipeWire's own tool do it."""
    env = dict(os.environ, **server.env)
    if server.name == "PipeWire":
        subprocess.run(["pw-cli", "destroy", index], env=dict(env, PIPEWIRE_RUNTIME_DIR=server.dir), check=True,
                       capture_output=True, timeout=10)
        return
    cli = os.path.join(server.dir, "cli")
    subprocess.run(["pactl", "load-module", "module-cli-protocol-unix", f"socket={cli}"], env=env, check=True,
                   capture_output=True, timeout=10)
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as connection:
        connection.settimeout(10)
        connection.connect(cli)
        connection.sendall(f"kill-sink-input {index}\n".encode())
        connection.shutdown(socket.SHUT_WR)
        while connection.recv(4096):   # the server closes once the command is done
            pass


def _wake_ups(pid, seconds):
    """Wake-ups over a span, of the main thread and of all the others together, and the CPU
    seconds of the process. A wake-up of the main thread is a sleep it ended (a voluntary
    switch); a busy machine's preemptions of it are not the program's doing. Any switch of
    another thread counts, so that one spinning without sleeping is seen (a thread that
    ended meanwhile counts as waking)."""
    def switches_of(task, kinds):
        with open(f"/proc/{pid}/task/{task}/status") as f:
            return sum(int(line.split()[1]) for line in f if line.startswith(kinds))

    def now():
        switches = {}
        for task in os.listdir(f"/proc/{pid}/task"):
            kinds = ("voluntary_ctxt_switches",) if task == str(pid) else \
                ("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")
            switches[task] = switches_of(task, kinds)
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return switches, (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    before, cpu_before = now()
    time.sleep(seconds)
    after, cpu_after = now()
    changed = {task: after.get(task, 0) - before.get(task, 0) for task in set(before) | set(after)}
    main = changed.pop(str(pid), 0)
    others = sum(1 if count < 0 or task not in before else count for task, count in changed.items())
    return {"main": main, "others": others}, cpu_after - cpu_before


class _Environment:
    """This process's environment with a few variables changed, for the recorders it starts."""

    def __init__(self, changes):
        self.changes = changes

    def __enter__(self):
        self.saved = {name: os.environ.get(name) for name in self.changes}
        os.environ.update(self.changes)

    def __exit__(self, *exc):
        for name, value in self.saved.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value


if __name__ == "__main__":
    unittest.main(verbosity=2)
