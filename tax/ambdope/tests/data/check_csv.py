#!/usr/bin/env python3
"""Reads a CSV export of the communication with Python's csv module and checks it against the
values given as JSON (a list of rows, each a list of cell texts): the same rows, the same
values, every line ended by CR LF, Windows-1252 text."""
import csv
import io
import json
import sys

raw = open(sys.argv[1], 'rb').read()
if raw and not raw.endswith(b'\r\n'):
    sys.exit('the last line has no CR LF')
if raw.replace(b'\r\n', b'').find(b'\n') >= 0:
    sys.exit('a line ends without CR')
rows = list(csv.reader(io.StringIO(raw.decode('cp1252'), newline='')))
expected = json.loads(open(sys.argv[2], encoding='utf-8').read())
if rows != expected:
    sys.exit('read %r\nexpected %r' % (rows, expected))
