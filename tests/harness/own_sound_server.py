#!/usr/bin/env python3
"""Runs one test with a sound server of its own, so that tests run side by
side: a private PulseAudio whose default sink is a null sink named test_sink,
reached through PULSE_SERVER, with a runtime folder of its own, and ended with
everything it started when the test ends, whatever way it ends.

    own_sound_server.py [--listen] [--pipewire] COMMAND [ARGUMENT...]

With --listen the test records the sink: the monitor is woken first (a fresh
null sink's first recordings come late), which costs a second or so, so only
the tests that listen ask for it. With --pipewire the server is PipeWire with
its PulseAudio server instead, for a test that runs on both. GoogleTest's
listing of a program's tests (--gtest_list_tests) needs no server and gets
none: ctest's discovery of the tests runs through this launcher too."""
import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness.sound_servers import PipeWire, PulseAudio  # noqa: E402


def main(argv):
    options = {"--listen", "--pipewire"}
    given = set()
    while argv and argv[0] in options:
        given.add(argv.pop(0))
    listen, command = "--listen" in given, argv
    if not command:
        print(__doc__, file=sys.stderr)
        return 2
    if "--gtest_list_tests" in command:
        os.execvp(command[0], command)
    with (PipeWire if "--pipewire" in given else PulseAudio)() as server:
        if listen:
            server.wake_the_monitor()
        env = dict(os.environ, **server.env, XDG_RUNTIME_DIR=server.dir)
        test = subprocess.Popen(command, env=env)
        # ctest ends a test past its deadline with a signal: the test goes first, then the server.
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(sig, lambda number, frame: test.send_signal(number))
        status = test.wait()
    return 128 - status if status < 0 else status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
