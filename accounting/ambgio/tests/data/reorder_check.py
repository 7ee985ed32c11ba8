"""Compares a reordered journal with Python's own stable sort of the journal as it stood
before: the entries in force, by their stored date. Prints "uguale" or the first difference."""
import struct
import sys

before = open(sys.argv[1], "rb").read()
folder = sys.argv[2]
count_before = int(sys.argv[3])
kept = []
for n in range(count_before):
    rec = before[296 * n : 296 * (n + 1)]
    if struct.unpack_from("<h", rec, 294)[0] != 1:
        kept.append(rec)
expected = sorted(kept, key=lambda rec: rec[0:8])
tot = open(folder + "/ambrelo.tot", "rb").read()
count = struct.unpack_from("<h", tot, 12 * 12)[0]
after = open(folder + "/ambrelo.gio", "rb").read()
got = [after[296 * n : 296 * (n + 1)] for n in range(count)]
if got == expected:
    print("uguale")
else:
    print("diverso a %d di %d" % (next((i for i, (a, b) in enumerate(zip(got, expected)) if a != b), min(len(got), len(expected))), count))
