#!/usr/bin/env python3
"""The period quantity of each article read straight from a warehouse movements file.

Usage: period_quantities.py ambrelo.mag FROM TO   (dates as yyyymmdd, both included)

Each record is 94 bytes: the date in the first 8, the article's record number as a 16-bit
integer at 70, the quantity as a double at 74, the kind at 90 (0 load, any other unload) and
the cancelled mark at 92. Prints "article|quantity" for every article a counted movement names,
in article order, the quantity with six decimals.
"""
import struct
import sys


def main():
    path, start, end = sys.argv[1], sys.argv[2].encode(), sys.argv[3].encode()
    with open(path, "rb") as f:
        data = f.read()
    totals = {}
    for at in range(0, len(data) - 93, 94):
        record = data[at:at + 94]
        date = record[0:8]
        if date < start or date > end:
            continue
        (article,) = struct.unpack_from("<h", record, 70)
        (quantity,) = struct.unpack_from("<d", record, 74)
        (kind,) = struct.unpack_from("<h", record, 90)
        (cancelled,) = struct.unpack_from("<h", record, 92)
        if cancelled == 1:
            continue
        totals[article] = totals.get(article, 0.0) + (quantity if kind == 0 else -quantity)
    for article in sorted(totals):
        print(f"{article}|{totals[article]:.6f}")


if __name__ == "__main__":
    main()
