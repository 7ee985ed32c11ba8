#!/usr/bin/env python3
"""An outside reader of a document archive (ambrelo.fte, .ftr, .ric: records of 522 bytes) after
a run of verification marks: the marked file holds the same number of whole records as the
original, and each record differs from its original only at the mark bytes 452 to 462 (offsets
from 0), each of which, where it changed, holds a digit. Arguments: the original file, the marked
file. Prints the number of records changed."""
import sys

LENGTH = 522
MARKS = range(452, 463)

before = open(sys.argv[1], 'rb').read()
after = open(sys.argv[2], 'rb').read()
if len(before) % LENGTH or len(after) != len(before):
    sys.exit('lengths %d and %d' % (len(before), len(after)))
changed = 0
for n in range(len(before) // LENGTH):
    a = before[n * LENGTH:(n + 1) * LENGTH]
    b = after[n * LENGTH:(n + 1) * LENGTH]
    if a == b:
        continue
    changed += 1
    for i in range(LENGTH):
        if a[i] == b[i]:
            continue
        if i not in MARKS:
            sys.exit('record %d changed at offset %d' % (n + 1, i))
        if not chr(b[i]).isdigit():
            sys.exit('record %d holds %r at offset %d' % (n + 1, chr(b[i]), i))
print(changed)
