#!/usr/bin/env python3
"""Writes the title music, MUSICA.mid: the "Ode to Joy" theme from Beethoven's Ninth
Symphony (1824), set in D major for flute, clarinet and piano.

The theme is played twice after a two-bar piano introduction: first the flute alone over
the piano, then with the clarinet a third below; a held D major chord ends it. About
seventy seconds at 120 beats a minute.

The output is a standard MIDI file, format 1: a tempo track and one track per
instrument. Everything is computed in whole ticks from the lists below, so the same
script always writes the same bytes.

Usage: make_music.py [OUTPUT]   (default: resources/MUSICA.mid beside tools/)
"""

import struct
import sys
from pathlib import Path

TICKS_PER_BEAT = 480
BEATS_PER_MINUTE = 120
BEATS_PER_BAR = 4

# General MIDI programs, counted from 0.
FLUTE, CLARINET, PIANO = 73, 71, 0

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    """'F#5' -> 78 (C4 is 60)."""
    semitone = NOTE_NAMES[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semitone, rest = semitone + 1, rest[1:]
    return 12 * (int(rest) + 1) + semitone


# The theme, one bar a line: note and length in beats.
THEME = [
    [("F#5", 1), ("F#5", 1), ("G5", 1), ("A5", 1)],
    [("A5", 1), ("G5", 1), ("F#5", 1), ("E5", 1)],
    [("D5", 1), ("D5", 1), ("E5", 1), ("F#5", 1)],
    [("F#5", 1.5), ("E5", 0.5), ("E5", 2)],
    [("F#5", 1), ("F#5", 1), ("G5", 1), ("A5", 1)],
    [("A5", 1), ("G5", 1), ("F#5", 1), ("E5", 1)],
    [("D5", 1), ("D5", 1), ("E5", 1), ("F#5", 1)],
    [("E5", 1.5), ("D5", 0.5), ("D5", 2)],
    [("E5", 1), ("E5", 1), ("F#5", 1), ("D5", 1)],
    [("E5", 1), ("F#5", 0.5), ("G5", 0.5), ("F#5", 1), ("D5", 1)],
    [("E5", 1), ("F#5", 0.5), ("G5", 0.5), ("F#5", 1), ("E5", 1)],
    [("D5", 1), ("E5", 1), ("A4", 2)],
    [("F#5", 1), ("F#5", 1), ("G5", 1), ("A5", 1)],
    [("A5", 1), ("G5", 1), ("F#5", 1), ("E5", 1)],
    [("D5", 1), ("D5", 1), ("E5", 1), ("F#5", 1)],
    [("E5", 1.5), ("D5", 0.5), ("D5", 2)],
]

# The harmony under each bar of the theme: chord and length in beats.
THEME_CHORDS = [
    [("D", 4)], [("A", 4)], [("D", 4)], [("A", 4)],
    [("D", 4)], [("A", 4)], [("D", 4)], [("A", 2), ("D", 2)],
    [("A", 2), ("D", 2)], [("A7", 2), ("D", 2)], [("A7", 4)], [("Bm", 1), ("E7", 1), ("A", 2)],
    [("D", 4)], [("A", 4)], [("D", 4)], [("A", 2), ("D", 2)],
]
INTRO_CHORDS = [[("D", 4)], [("A7", 4)]]

# Piano voicing of each chord: bass root, bass fifth, and the three upper notes.
CHORDS = {
    "D": ("D3", "A2", ("D4", "F#4", "A4")),
    "A": ("A2", "E3", ("C#4", "E4", "A4")),
    "A7": ("A2", "E3", ("C#4", "E4", "G4")),
    "Bm": ("B2", "F#3", ("D4", "F#4", "B4")),
    "E7": ("E3", "B2", ("D4", "E4", "G#4")),
}

D_MAJOR = [pitch(n) for n in ("D4", "E4", "F#4", "G4", "A4", "B4", "C#5")]


def third_below(note):
    """The note two steps down the D major scale."""
    octave, step = divmod(note - D_MAJOR[0], 12)
    degree = [p - D_MAJOR[0] for p in D_MAJOR].index(step)
    octave, degree = octave + (degree - 2) // 7, (degree - 2) % 7
    return D_MAJOR[degree] + 12 * octave


def ticks(beats):
    return round(beats * TICKS_PER_BEAT)


class Part:
    """The notes of one instrument as (start tick, length in ticks, key, velocity)."""

    def __init__(self):
        self.notes = []

    def add(self, start, length, key, velocity):
        self.notes.append((start, length, key, velocity))


def melody(part, bars, start_bar, velocity, transform=lambda key: key):
    tick = start_bar * ticks(BEATS_PER_BAR)
    for bar in bars:
        for name, beats in bar:
            # A little air after each note, so that repeated notes are heard as two.
            part.add(tick, ticks(beats) - ticks(0.08), transform(pitch(name)), velocity)
            tick += ticks(beats)


def accompaniment(part, bars, start_bar, loudness):
    """Bass on beats 1 and 3, chord on beats 2 and 4: root on a chord's first bass beat."""
    tick = start_bar * ticks(BEATS_PER_BAR)
    for bar in bars:
        beat_chords = [name for name, beats in bar for _ in range(beats)]
        for beat, name in enumerate(beat_chords):
            root, fifth, upper = CHORDS[name]
            start = tick + ticks(beat)
            if beat % 2 == 0:
                new_chord = beat == 0 or beat_chords[beat - 1] != name
                part.add(start, ticks(0.9), pitch(root if new_chord else fifth), loudness + 14)
            else:
                for name_of_note in upper:
                    part.add(start, ticks(0.6), pitch(name_of_note), loudness)
        tick += ticks(BEATS_PER_BAR)


def arrangement():
    flute, clarinet, piano = Part(), Part(), Part()
    intro = len(INTRO_CHORDS)
    second = intro + len(THEME)
    ending = second + len(THEME)

    accompaniment(piano, INTRO_CHORDS, 0, 72)
    melody(flute, THEME, intro, 96)
    accompaniment(piano, THEME_CHORDS, intro, 64)
    melody(flute, THEME, second, 104)
    melody(clarinet, THEME, second, 80, third_below)
    accompaniment(piano, THEME_CHORDS, second, 70)

    end_tick = ending * ticks(BEATS_PER_BAR)
    held = ticks(BEATS_PER_BAR)
    flute.add(end_tick, held, pitch("D5"), 96)
    clarinet.add(end_tick, held, pitch("A4"), 76)
    for name in ("D2", "D3", "D4", "F#4", "A4"):
        piano.add(end_tick, held, pitch(name), 76)
    # Half a bar for the last chord to fade before the end of the piece.
    last_tick = end_tick + held + ticks(BEATS_PER_BAR / 2)
    return [
        ("Flauto", 0, FLUTE, 92, 52, flute),
        ("Clarinetto", 1, CLARINET, 96, 76, clarinet),
        ("Pianoforte", 2, PIANO, 124, 64, piano),
    ], last_tick


def variable_length(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def meta(kind, data):
    return bytes([0xFF, kind]) + variable_length(len(data)) + data


def chunk(events, last_tick):
    """events: (tick, order, bytes); sorted, timed and closed with end-of-track."""
    body = b""
    now = 0
    for tick, _, data in sorted(events, key=lambda e: (e[0], e[1])):
        body += variable_length(tick - now) + data
        now = tick
    body += variable_length(last_tick - now) + meta(0x2F, b"")
    return b"MTrk" + struct.pack(">I", len(body)) + body


def tempo_track(last_tick):
    microseconds_per_beat = 60_000_000 // BEATS_PER_MINUTE
    events = [
        (0, 0, meta(0x03, "Inno alla gioia".encode("ascii"))),
        (0, 1, meta(0x02, "L. van Beethoven, Sinfonia n. 9 (1824): tema".encode("ascii"))),
        (0, 2, meta(0x58, bytes([BEATS_PER_BAR, 2, 24, 8]))),
        (0, 3, meta(0x59, bytes([2, 0]))),  # two sharps, major
        (0, 4, meta(0x51, microseconds_per_beat.to_bytes(3, "big"))),
    ]
    return chunk(events, last_tick)


def instrument_track(name, channel, program, volume, pan, part, last_tick):
    events = [
        (0, 0, meta(0x03, name.encode("ascii"))),
        (0, 1, bytes([0xC0 | channel, program])),
        (0, 2, bytes([0xB0 | channel, 7, volume])),
        (0, 3, bytes([0xB0 | channel, 10, pan])),
        (0, 4, bytes([0xB0 | channel, 91, 40])),  # a touch of reverb
    ]
    for start, length, key, velocity in part.notes:
        # At the same tick a note ends before the next begins.
        events.append((start + length, 10, bytes([0x80 | channel, key, 64])))
        events.append((start, 11, bytes([0x90 | channel, key, velocity])))
    return chunk(events, last_tick)


def midi_file():
    parts, last_tick = arrangement()
    tracks = [tempo_track(last_tick)]
    tracks += [instrument_track(*part, last_tick) for part in parts]
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS_PER_BEAT)
    return header + b"".join(tracks)


def main(argv):
    default = Path(__file__).resolve().parents[2] / "resources" / "MUSICA.mid"
    output = Path(argv[1]) if len(argv) > 1 else default
    output.write_bytes(midi_file())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
