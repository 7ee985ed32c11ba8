#!/usr/bin/env python3
"""The warehouse journal's closing loads and unloads read straight from a movements file.

Usage: journal_totals.py ambrelo.mag CARRY FROM TO   (dates as yyyymmdd)

Each record is 94 bytes: the date in the first 8, the quantity as a double at 74, the kind at
90 (0 load, any other unload) and the cancelled mark at 92. A movement not cancelled dated from
CARRY to the day before FROM is carried, its quantity cut to cents (towards minus infinity); one
dated FROM to TO is listed, its quantity rounded to cents (halves away from zero). Prints
"loads|unloads" of the carried and listed together, with two decimals.
"""
import math
import struct
import sys
from decimal import ROUND_HALF_UP, Decimal


def main():
    path = sys.argv[1]
    carry, start, end = (a.encode() for a in sys.argv[2:5])
    with open(path, "rb") as f:
        data = f.read()
    loads = Decimal(0)
    unloads = Decimal(0)
    for at in range(0, len(data) - 93, 94):
        record = data[at:at + 94]
        date = record[0:8]
        (quantity,) = struct.unpack_from("<d", record, 74)
        (kind,) = struct.unpack_from("<h", record, 90)
        (cancelled,) = struct.unpack_from("<h", record, 92)
        if cancelled == 1 or date > end or date < carry:
            continue
        if date < start:
            cents = Decimal(math.floor(quantity * 100)) / 100
        else:
            cents = Decimal(repr(quantity)).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)
        if kind == 0:
            loads += cents
        else:
            unloads += cents
    print(f"{loads:.2f}|{unloads:.2f}")


if __name__ == "__main__":
    main()
