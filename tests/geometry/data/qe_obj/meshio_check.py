#!/usr/bin/env python3
"""Reads an OBJ file with meshio and prints "V E F" when the faces form a closed surface of genus 0:
every edge lies in exactly two faces, once each way, and V - E + F = 2. Otherwise prints the fault
and exits 1."""
import collections
import sys

import meshio

mesh = meshio.read(sys.argv[1], file_format="obj")
faces = [list(map(int, f)) for block in mesh.cells for f in block.data]
directed = collections.Counter()
for f in faces:
    for a, b in zip(f, f[1:] + f[:1]):
        directed[(a, b)] += 1
undirected = collections.Counter()
for (a, b), n in directed.items():
    if n != 1:
        sys.exit(f"edge {a}-{b} runs the same way in {n} faces")
    undirected[frozenset((a, b))] += 1
for edge, n in undirected.items():
    if n != 2:
        sys.exit(f"edge {sorted(edge)} lies in {n} faces")
v, e, f = len(mesh.points), len(undirected), len(faces)
if v - e + f != 2:
    sys.exit(f"V - E + F = {v - e + f}")
print(v, e, f)
