#!/usr/bin/env python3
"""Counts how often one dictionary word directly follows another, line by line.

Usage: word_pairs.py <dict.txt> <text file>. The words of the dictionary are the first fields of
its lines. Each line of the text keeps only ASCII letters, spaces and apostrophes (a tab goes too),
splits at spaces, and each piece is the dictionary word of its own text or else of its lower case;
a piece that is neither breaks the chain. Prints " %10d %32s %32s" per pair, ordered by the texts.
"""
import collections
import sys

words = set()
for line in open(sys.argv[1], encoding='latin-1'):
    fields = line.split()
    if fields:
        words.add(fields[0])

counts = collections.Counter()
for line in open(sys.argv[2], encoding='latin-1'):
    kept = ''.join(c for c in line if c.isascii() and (c.isalpha() or c in " '"))
    previous = None
    for piece in kept.split(' '):
        if not piece:
            continue
        word = piece if piece in words else piece.lower() if piece.lower() in words else None
        if word and previous:
            counts[(previous, word)] += 1
        previous = word

for (first, second), n in sorted(counts.items(), key=lambda kv: (kv[0][0].encode(), kv[0][1].encode())):
    print(' %10d %32s %32s' % (n, first, second))
