#!/usr/bin/env python3
"""Writes resources/snd128.snd, the application's sound resource that movies written from item
images take as their sound track: a 'snd ' resource of format 1 (one sampled-synthesizer data
format, one bufferCmd with the data-pointer flag) whose standard sound header holds half a second
of a decaying 880 Hz chime, 8-bit offset binary at 22050 Hz, as the Sound Manager lays them out.

Usage: make-snd128.py <output file>
"""
import math
import struct
import sys

RATE = 22050
SAMPLES = RATE // 2


def main(path):
    header_offset = 20
    resource = struct.pack('>HHHIHHHI', 1, 1, 5, 0, 1, 0x8051, 0, header_offset)
    assert len(resource) == header_offset
    # samplePtr, length, sampleRate (16.16), loopStart, loopEnd, encode (standard), baseFrequency
    resource += struct.pack('>IIIIIBB', 0, SAMPLES, RATE << 16, 0, 0, 0, 81)
    resource += bytes(128 + round(100 * math.exp(-6.0 * n / RATE) * math.sin(2 * math.pi * 880 * n / RATE))
                      for n in range(SAMPLES))
    with open(path, 'wb') as out:
        out.write(resource)


if __name__ == '__main__':
    main(sys.argv[1])
