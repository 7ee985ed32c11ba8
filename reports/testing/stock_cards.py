#!/usr/bin/env python3
"""The article cards' closing rows and the movements list's totals read straight from a
warehouse movements file.

Usage: stock_cards.py ambrelo.mag FROM TO CARRY   (dates as yyyymmdd, both included)

Each record is 94 bytes: the date in the first 8, the article's record number as a 16-bit
integer at 70, the quantity as a double at 74, the kind at 90 (0 load, any other issue) and the
cancelled mark at 92; cancelled movements count nowhere. Prints, for every article with a
movement from FROM to TO, "article|loads|issues" of the movements from the later of CARRY and
FROM to TO, in article order; then "list|loads|issues", the sums of the period's quantities
each rounded to two decimals as the list shows them. Quantities with two decimals.
"""
import struct
import sys


def main():
    path, start, end, carry = (a.encode() for a in sys.argv[1:5])
    with open(path, "rb") as f:
        data = f.read()
    cards, opened = {}, set()
    shown = [0.0, 0.0]
    for at in range(0, len(data) - 93, 94):
        record = data[at:at + 94]
        date = record[0:8]
        (article,) = struct.unpack_from("<h", record, 70)
        (quantity,) = struct.unpack_from("<d", record, 74)
        (kind,) = struct.unpack_from("<h", record, 90)
        (cancelled,) = struct.unpack_from("<h", record, 92)
        if cancelled == 1 or date > end or date < carry and date < start:
            continue
        side = 0 if kind == 0 else 1
        sums = cards.setdefault(article, [0.0, 0.0])
        sums[side] += quantity
        if date >= start:
            opened.add(article)
            shown[side] += round(quantity, 2)
    for article in sorted(opened):
        print(f"{article}|{cards[article][0]:.2f}|{cards[article][1]:.2f}")
    print(f"list|{shown[0]:.2f}|{shown[1]:.2f}")


if __name__ == "__main__":
    main()
