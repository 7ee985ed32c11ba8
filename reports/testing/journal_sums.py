#!/usr/bin/env python3
"""Sums of the journal rows per account, read straight from the journal's bytes.

usage: journal_sums.py <ambrelo.gio> <from> <period from> <to> [closing]

Entries of 296 bytes: date at 0 (yyyymmdd), kind at 48 (1 closing), ten rows from 70 of 18
bytes (side int16, account 8 characters, amount double), cancelled flag at 294. Cancelled
entries, and closing entries when "closing" is given, are passed over. Each row is rounded to
the cent as the suite rounds amounts. Prints, for every account with a row dated from
<period from> to <to>, its code and its debit and credit from <from> to <to>, Italian style,
an empty field for 0, separated by "|".
"""
import math
import struct
import sys


def rounded(v):
    return math.floor(v * 100 + 0.51) / 100


def shown(v):
    if v == 0:
        return ""
    text = f"{v:,.2f}"
    return text.replace(",", "_").replace(".", ",").replace("_", ".")


def main():
    path, start, period_start, end = sys.argv[1:5]
    skip_closing = len(sys.argv) > 5 and sys.argv[5] == "closing"
    with open(path, "rb") as f:
        data = f.read()
    sums = {}
    in_period = set()
    for at in range(0, len(data) - 295, 296):
        entry = data[at:at + 296]
        date = entry[0:8].decode("cp1252")
        (kind,) = struct.unpack_from("<h", entry, 48)
        (cancelled,) = struct.unpack_from("<h", entry, 294)
        if cancelled == 1 or (skip_closing and kind == 1):
            continue
        if date < start or date > end:
            continue
        for k in range(10):
            side, code, amount = struct.unpack_from("<h8sd", entry, 70 + 18 * k)
            code = code.decode("cp1252").strip()
            if amount == 0 or not code:
                continue
            d, a = sums.get(code, (0.0, 0.0))
            if side == 0:
                d += rounded(amount)
            else:
                a += rounded(amount)
            sums[code] = (d, a)
            if date >= period_start:
                in_period.add(code)
    for code in sorted(in_period):
        d, a = sums[code]
        print(f"{code}|{shown(d)}|{shown(a)}")


if __name__ == "__main__":
    main()
