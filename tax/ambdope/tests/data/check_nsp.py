#!/usr/bin/env python3
"""An outside reader of the communication's telematic file: every record of 1900 characters
ending "A" CR LF; A, B, the detail records (all C or all D), E, Z in this order; "NSP00" at 16 to
20 of A; each field slot of a detail record empty or an 8-character code FFpppnnn (a frame of
its form, position and field number) with the slots packed from the first; the frame marks of
B, the totals of E and the counts of Z against the operations the detail records hold.
Arguments: the file; optionally the expected operations per frame as FE=7,DF=3."""
import sys

data = open(sys.argv[1], 'rb').read()
if len(data) % 1900:
    sys.exit('length %d is no multiple of 1900' % len(data))
recs = [data[i:i + 1900] for i in range(0, len(data), 1900)]
for n, r in enumerate(recs, 1):
    if r[1897:] != b'A\r\n':
        sys.exit('record %d does not end with A CR LF' % n)
kinds = bytes(r[0] for r in recs).decode()
if len(kinds) < 4 or kinds[:2] != 'AB' or kinds[-2:] != 'EZ':
    sys.exit('records in the order %s' % kinds)
details = kinds[2:-2]
if details and set(details) not in ({'C'}, {'D'}):
    sys.exit('detail records %s' % details)
if recs[0][15:20] != b'NSP00':
    sys.exit('no NSP00 in record A')
frames = {'C': ('FA', 'SA'), 'D': ('FE', 'NE', 'FR', 'NR', 'DF')}
ops = {}
for r in recs[2:-2]:
    kind = chr(r[0])
    ended = False
    for s in range(75):
        slot = r[89 + 24 * s:113 + 24 * s]
        if slot == b' ' * 24:
            ended = True
            continue
        if ended:
            sys.exit('a field after an empty slot')
        code = slot[:8].decode()
        if code[:2] not in frames[kind] or not code[2:].isdigit():
            sys.exit('field code %r' % code)
        module = int(r[17:25])
        key = (code[:2], module, int(code[2:5]))
        field = int(code[5:8])
        first = {'FE': (1, 2, 3), 'FR': (1, 2), 'NE': (1, 2), 'NR': (1,), 'DF': (1,),
                 'FA': (1, 2, 3), 'SA': (1,)}[code[:2]]
        if field in first:
            ops.setdefault(code[:2], set()).add(key)
counts = {f: len(v) for f, v in ops.items()}
marks = recs[1][117:129].decode()
order = ['FA', 'SA', 'BL', 'FE', 'FR', 'NE', 'NR', 'DF', 'FN', 'SE', 'TU']
for i, f in enumerate(order):
    want = '1' if counts.get(f, 0) > 0 else '0'
    if marks[i] != want:
        sys.exit('mark of %s is %s' % (f, marks[i]))
if marks[11] != '1':
    sys.exit('no TA mark')
totals = {}
e = recs[-2]
for s in range(75):
    slot = e[89 + 24 * s:113 + 24 * s].decode()
    if slot.strip():
        totals[slot[:8]] = int(slot[8:])
keys = {'FA': ['TA001001'], 'SA': ['TA002001'], 'FE': ['TA004001', 'TA004002'],
        'FR': ['TA005001', 'TA005002'], 'NE': ['TA006001'], 'NR': ['TA007001'],
        'DF': ['TA008001']}
for f, k in keys.items():
    if sum(totals.get(x, 0) for x in k) != counts.get(f, 0):
        sys.exit('totals of %s: %r against %d' % (f, totals, counts.get(f, 0)))
z = recs[-1].decode('cp1252')
if z[15:24] != '000000001' or z[42:51] != '000000001':
    sys.exit('B or E count in Z')
c = details.count('C')
d = details.count('D')
if int(z[24:33]) != c or int(z[33:42]) != d:
    sys.exit('C and D counts in Z')
if len(sys.argv) > 2:
    want = dict(p.split('=') for p in sys.argv[2].split(',') if p)
    got = {f: str(n) for f, n in counts.items()}
    if want != got:
        sys.exit('operations %r, expected %r' % (got, want))
