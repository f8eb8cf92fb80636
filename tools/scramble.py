#!/usr/bin/env python3
"""Prints the stored (scrambled) form of texts as C++ string literals.

The program keeps some of its texts scrambled and unscrambles them when it
draws them; this makes the stored form from the wording. Usage:
    tools/scramble.py "first text" "second text" ...
"""
import sys

OFFSETS = (-2, +3, -5, +7)  # by position, counting from 1, modulo 4


def scramble(plain: bytes) -> bytes:
    shifted = bytes((c - OFFSETS[(i + 1) % 4]) % 256 for i, c in enumerate(plain))
    return shifted[::-1]


def literal(data: bytes) -> str:
    return '"' + "".join(f"\\x{c:02x}" for c in data) + '"'


if __name__ == "__main__":
    for text in sys.argv[1:]:
        print(f"{literal(scramble(text.encode('cp1252')))}  // {len(text)} characters")
