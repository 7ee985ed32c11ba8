#!/usr/bin/env python3
"""An outside reader of the goods-granted telematic file: every record of 1900 characters ending
"A" CR LF; A, B, the modules C, Z in this order; "BIG00" at 16 to 20 of A; "00000001" at 18 to
25 of B; the modules numbered 1, 2, ... at 18 to 25; the pairs of each module from position 91,
each an 8-character code BGnnnnnn and a 16-character value, packed from the first, at most 27;
"000000001" at 16 to 24 of Z and the module total at 25 to 33.
Arguments: the file, the expected module count, optionally a code every module must carry."""
import re
import sys

data = open(sys.argv[1], 'rb').read()
expected = int(sys.argv[2])
needed = sys.argv[3] if len(sys.argv) > 3 else None
if len(data) % 1900:
    sys.exit('length %d is no multiple of 1900' % len(data))
recs = [data[i:i + 1900] for i in range(0, len(data), 1900)]
for n, r in enumerate(recs, 1):
    if r[1897:] != b'A\r\n':
        sys.exit('record %d does not end with A CR LF' % n)
kinds = bytes(r[0] for r in recs).decode()
if not re.fullmatch(r'ABC*Z', kinds):
    sys.exit('records in the order %s' % kinds)
if recs[0][15:20] != b'BIG00':
    sys.exit('no BIG00 in record A')
if recs[1][17:25] != b'00000001':
    sys.exit('record B is not module 1')
modules = recs[2:-1]
if len(modules) != expected:
    sys.exit('%d modules, %d expected' % (len(modules), expected))
for m, r in enumerate(modules, 1):
    if int(r[17:25]) != m:
        sys.exit('module %d numbered %r' % (m, r[17:25]))
    if r[1:17] != recs[1][1:17]:
        sys.exit('module %d names another obliged subject' % m)
    codes = []
    ended = False
    for s in range(67):
        pair = r[90 + 24 * s:114 + 24 * s]
        if pair == b' ' * 24:
            ended = True
            continue
        if ended:
            sys.exit('module %d: a pair after an empty place' % m)
        code = pair[:8].decode()
        if not re.fullmatch(r'BG0\d{5}', code):
            sys.exit('module %d: code %r' % (m, code))
        codes.append(code)
    if len(codes) > 27:
        sys.exit('module %d: %d pairs' % (m, len(codes)))
    if codes[:3] != ['BG001001', 'BG001002', 'BG001003']:
        sys.exit('module %d begins %r' % (m, codes[:3]))
    if needed and needed not in codes:
        sys.exit('module %d lacks %s' % (m, needed))
z = recs[-1]
if z[15:24] != b'000000001':
    sys.exit('Z does not count one B record')
if int(z[24:33]) != expected:
    sys.exit('Z counts %r modules' % z[24:33])
print('ok')
