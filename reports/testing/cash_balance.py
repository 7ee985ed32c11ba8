#!/usr/bin/env python3
"""The cash balance of a period, read straight from the journal's bytes.

usage: cash_balance.py <ambrelo.gio> <from> <to>

Entries of 296 bytes: date at 0 (yyyymmdd), kind at 48 (100 a cash movement), side of row 1
at 70 (not 0 a receipt), amount of row 1 at 80 (double), cancelled flag at 294. Prints the
receipts less the payments of the cash movements dated from <from> to <to>, cancelled ones
passed over, Italian style with a leading "-" when the payments are more.
"""
import struct
import sys


def main():
    path, start, end = sys.argv[1:4]
    data = open(path, "rb").read()
    balance = 0.0
    for at in range(0, len(data) - 295, 296):
        rec = data[at:at + 296]
        date = rec[0:8].decode("latin-1")
        kind, = struct.unpack_from("<h", rec, 48)
        side, = struct.unpack_from("<h", rec, 70)
        amount, = struct.unpack_from("<d", rec, 80)
        cancelled, = struct.unpack_from("<h", rec, 294)
        if kind != 100 or cancelled == 1 or not (start <= date <= end):
            continue
        balance += amount if side != 0 else -amount
    text = f"{abs(balance):,.2f}".replace(",", "_").replace(".", ",").replace("_", ".")
    print(("-" if balance < -0.004 else "") + text)


if __name__ == "__main__":
    main()
