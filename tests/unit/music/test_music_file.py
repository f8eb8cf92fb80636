#!/usr/bin/env python3
"""The committed title music against its generator, and read back as a MIDI file.

Usage: test_music_file.py GENERATOR COMMITTED_FILE
"""

import struct
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

GENERATOR = COMMITTED = None


def read_length(data, pos):
    value = 0
    for _ in range(4):
        byte = data[pos]
        pos += 1
        value = value << 7 | (byte & 0x7F)
        if not byte & 0x80:
            return value, pos
    raise ValueError("variable-length number longer than four bytes")


def parse(data):
    """(format, division, tracks); each track a list of (tick, status, payload)."""
    if data[:4] != b"MThd":
        raise ValueError("no MThd header")
    length, fmt, count, division = struct.unpack(">IHHH", data[4:14])
    if length != 6:
        raise ValueError("header length %d" % length)
    pos, tracks = 14, []
    while len(tracks) < count:
        ident, size = data[pos:pos + 4], struct.unpack(">I", data[pos + 4:pos + 8])[0]
        pos += 8
        body = data[pos:pos + size]
        if len(body) != size:
            raise ValueError("track %d cut short" % (len(tracks) + 1))
        pos += size
        if ident == b"MTrk":
            tracks.append(parse_track(body))
    return fmt, division, tracks


def parse_track(body):
    events, pos, tick, running = [], 0, 0, None
    while pos < len(body):
        delta, pos = read_length(body, pos)
        tick += delta
        status = body[pos]
        if status & 0x80:
            pos += 1
        elif running is None:
            raise ValueError("data byte without status at %d" % pos)
        else:
            status = running
        if status == 0xFF:
            kind = body[pos]
            size, pos = read_length(body, pos + 1)
            events.append((tick, status, bytes([kind]) + body[pos:pos + size]))
            pos += size
            running = None
        elif status in (0xF0, 0xF7):
            size, pos = read_length(body, pos)
            events.append((tick, status, body[pos:pos + size]))
            pos += size
            running = None
        else:
            size = 1 if status & 0xF0 in (0xC0, 0xD0) else 2
            payload = body[pos:pos + size]
            if len(payload) != size or any(b & 0x80 for b in payload):
                raise ValueError("broken channel message at %d" % pos)
            events.append((tick, status, payload))
            pos += size
            running = status
    return events


def seconds(tracks, division):
    """Length of the piece: the latest end-of-track, through the tempo map."""
    tempos = sorted((tick, int.from_bytes(p[1:], "big")) for track in tracks
                    for tick, status, p in track if status == 0xFF and p[0] == 0x51)
    end = max(track[-1][0] for track in tracks)
    total, tick_now, tempo = 0.0, 0, 500000
    for tick, new_tempo in tempos + [(end, None)]:
        total += (tick - tick_now) * tempo / division / 1e6
        tick_now, tempo = tick, new_tempo
    return total


class CommittedMusic(unittest.TestCase):
    def setUp(self):
        self.data = Path(COMMITTED).read_bytes()

    def test_is_what_the_generator_writes(self):
        with tempfile.TemporaryDirectory() as folder:
            fresh = Path(folder) / "MUSICA.mid"
            subprocess.run([sys.executable, GENERATOR, str(fresh)], check=True)
            self.assertEqual(fresh.read_bytes(), self.data,
                             "resources/MUSICA.mid is stale: run tools/music/make_music.py")

    def test_is_a_format_1_file_with_a_tempo(self):
        fmt, division, tracks = parse(self.data)
        self.assertEqual(fmt, 1)
        self.assertGreater(division, 0)
        self.assertLess(division, 0x8000, "SMPTE time")
        self.assertGreaterEqual(len(tracks), 2)
        tempos = [e for e in tracks[0] if e[1] == 0xFF and e[2][0] == 0x51]
        self.assertTrue(tempos and tempos[0][0] == 0, "no tempo at the start")

    def test_every_track_ends_with_end_of_track(self):
        _, _, tracks = parse(self.data)
        for number, track in enumerate(tracks, 1):
            self.assertEqual(track[-1][1:], (0xFF, b"\x2f"), "track %d" % number)
            self.assertEqual(sum(1 for e in track if e[1] == 0xFF and e[2][0] == 0x2F), 1)

    def test_lasts_30_to_90_seconds(self):
        _, division, tracks = parse(self.data)
        self.assertGreaterEqual(seconds(tracks, division), 30)
        self.assertLessEqual(seconds(tracks, division), 90)

    def test_two_to_four_instruments_each_chosen_before_it_plays(self):
        _, _, tracks = parse(self.data)
        programs, first_program, first_note = {}, {}, {}
        for track in tracks:
            for tick, status, payload in track:
                channel = status & 0x0F
                if status & 0xF0 == 0xC0:
                    programs[channel] = payload[0]
                    first_program.setdefault(channel, tick)
                elif status & 0xF0 == 0x90 and payload[1] > 0:
                    first_note.setdefault(channel, tick)
        self.assertIn(len(set(programs.values())), (2, 3, 4))
        self.assertIn(len(first_note), (2, 3, 4))
        self.assertNotIn(9, first_note, "the percussion channel is no instrument")
        for channel, tick in first_note.items():
            self.assertIn(channel, first_program)
            self.assertLessEqual(first_program[channel], tick)

    def test_every_note_is_released(self):
        _, _, tracks = parse(self.data)
        for number, track in enumerate(tracks, 1):
            sounding = {}
            for _, status, payload in track:
                key = (status & 0x0F, payload[0]) if status < 0xF0 else None
                if status & 0xF0 == 0x90 and payload[1] > 0:
                    self.assertNotIn(key, sounding, "note struck twice in track %d" % number)
                    sounding[key] = True
                elif status & 0xF0 == 0x80 or (status & 0xF0 == 0x90 and payload[1] == 0):
                    self.assertIn(key, sounding, "note released twice in track %d" % number)
                    del sounding[key]
            self.assertEqual(sounding, {}, "notes left sounding in track %d" % number)


if __name__ == "__main__":
    GENERATOR, COMMITTED = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
