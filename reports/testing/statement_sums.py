#!/usr/bin/env python3
"""The revenue of each statement position over a period, read straight from the invoices' bytes.

usage: statement_sums.py <ambrelo.tot> <ambrelo.fte> <ambrelo.f2e> <from> <to>

The count of issued invoices is the 16-bit number at the start of the counters' record 7 (12
bytes a record). Headers of 522 bytes: main position at 12, registration date at 14
(yyyymmdd), taxable amounts of slots 1 to 8 at 94 and exempt amounts at 222 (doubles), credit
note flag at 350, split positions at 414 and 416 with their amounts at 418 and 426, deleted
flag at 520. Second parts of 838 bytes at the same number: marker 999 at 0, taxable amounts of
slots 9 to 12 at 2, exempt amounts at 66. Prints one line "<position> <amount>" for each
position whose revenue is not 0, in position order, the amount with two decimals.
"""
import struct
import sys


def clamp(position):
    return min(max(position, 1), 100)


def main():
    tot, fte, f2e, start, end = sys.argv[1:6]
    counters = open(tot, "rb").read()
    count, = struct.unpack_from("<h", counters, 6 * 12)
    headers = open(fte, "rb").read()
    seconds = open(f2e, "rb").read()
    totals = {}
    for n in range(count):
        h = headers[n * 522:(n + 1) * 522]
        if len(h) < 522:
            break
        s = seconds[n * 838:(n + 1) * 838].ljust(838, b"\0")
        deleted, = struct.unpack_from("<h", h, 520)
        date = h[14:22].decode("latin-1")
        if deleted != 0 or not (start <= date <= end):
            continue
        sign = -1 if struct.unpack_from("<h", h, 350)[0] != 0 else 1
        amount = sum(struct.unpack_from("<8d", h, 94)) + sum(struct.unpack_from("<8d", h, 222))
        if struct.unpack_from("<h", s, 0)[0] == 999:
            amount += sum(struct.unpack_from("<4d", s, 2)) + sum(struct.unpack_from("<4d", s, 66))
        for pos_at, amount_at in ((414, 418), (416, 426)):
            position, = struct.unpack_from("<h", h, pos_at)
            split, = struct.unpack_from("<d", h, amount_at)
            if position != 0 and split != 0:
                key = clamp(position)
                totals[key] = totals.get(key, 0.0) + sign * split
                amount -= split
        key = clamp(struct.unpack_from("<h", h, 12)[0])
        totals[key] = totals.get(key, 0.0) + sign * amount
    for position in sorted(totals):
        if round(totals[position], 2) != 0:
            print(f"{position} {totals[position]:.2f}")


if __name__ == "__main__":
    main()
