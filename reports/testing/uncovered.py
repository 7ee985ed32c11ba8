#!/usr/bin/env python3
"""The uncovered amount of the issued (or received) invoices of a period, read from the bytes of
the invoice archive and of its second records: for every invoice not cancelled whose
registration date lies in the period, its instalments less what was collected on them (1 to 4
in the header, 5 and 6 in a second record marked 999), negated for a credit note. Prints the
sum and the number of invoices.

usage: uncovered.py FTE F2E FROM TO   (FROM, TO as yyyymmdd)
"""
import struct
import sys

HEADER = 522
SECOND = 838


def main():
    fte, f2e, start, end = sys.argv[1:5]
    with open(fte, "rb") as f:
        headers = f.read()
    with open(f2e, "rb") as f:
        seconds = f.read()
    total = 0.0
    count = 0
    for n in range(len(headers) // HEADER):
        h = headers[n * HEADER:(n + 1) * HEADER]
        registered = h[14:22].decode("latin-1")
        if struct.unpack_from("<h", h, 520)[0] != 0 or not start <= registered <= end:
            continue
        due = sum(struct.unpack_from("<4d", h, 286))
        paid = sum(struct.unpack_from("<4d", h, 318))
        s = seconds[n * SECOND:(n + 1) * SECOND]
        if len(s) == SECOND and struct.unpack_from("<h", s, 0)[0] == 999:
            due += sum(struct.unpack_from("<2d", s, 130))
            paid += sum(struct.unpack_from("<2d", s, 146))
        sign = -1 if struct.unpack_from("<h", h, 350)[0] == 1 else 1
        total += sign * (due - paid)
        count += 1
    print(f"{total:.2f} {count}")


if __name__ == "__main__":
    main()
