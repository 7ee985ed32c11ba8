#!/usr/bin/env python3
"""Reads an interbank F24 payment file on its own and checks its frame: every record 120
characters and CR LF, the records in their order, the trailer's count of records, and the
final balance of record 50-01 equal to the debits less the credits of the row records.
Prints OK, or the first fault found, and exits 1 on a fault."""
import re
import sys

# Debit and credit positions (1-based, inclusive) of each row subtype of record 40.
ROWS = {"01": (27, 42), "03": (52, 67), "05": (29, 44), "07": (31, 46), "09": (41, 56),
        "11": (49, 64)}


def field(rec, start, width):
    return rec[start - 1:start - 1 + width]


def main(path):
    data = open(path, "rb").read()
    if not data.endswith(b"\r\n"):
        return "the file does not end with CR LF"
    lines = data[:-2].split(b"\r\n")
    for n, line in enumerate(lines, 1):
        if len(line) != 120:
            return "record %d has %d characters" % (n, len(line))
    recs = [l.decode("cp1252") for l in lines]
    kinds = "".join(
        "[%s%s]" % (r[1:3], r[10:12] if r[1:3] in ("40", "50") else "") for r in recs)
    order = r"^\[F4\]\[10\]\[20\](\[40(\d\d)\])*\[5001\]\[5002\]\[EF\]$"
    if not re.match(order, kinds):
        return "records out of order: " + kinds
    ef = recs[-1]
    if int(field(ef, 83, 7)) != len(recs):
        return "EF counts %s records, the file has %d" % (field(ef, 83, 7), len(recs))
    total = 0
    for r in recs:
        if r[1:3] == "40" and r[10:12] in ROWS:
            d, c = ROWS[r[10:12]]
            total += int(field(r, d, 15)) - int(field(r, c, 15))
    p = [r for r in recs if r[1:3] == "50" and r[10:12] == "01"][0]
    if int(field(p, 36, 15)) != total or int(field(ef, 53, 15)) != abs(total):
        return "final balance %s, the rows give %d" % (field(p, 36, 15), total)
    return None


if __name__ == "__main__":
    fault = main(sys.argv[1])
    print(fault or "OK")
    sys.exit(1 if fault else 0)
