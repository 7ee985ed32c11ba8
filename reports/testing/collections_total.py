#!/usr/bin/env python3
"""The collections of a period read straight from the issued invoices' bytes.

usage: collections_total.py <ambrelo.fte> <ambrelo.f2e> <from> <to>
       collections_total.py --detail [--open] <ambrelo.fte> <ambrelo.f2e> <from> <to>

Headers of 522 bytes: collection dates of instalments 1 to 4 at 62 (8 characters ddmmyyyy
each), VAT lines 1 to 8 (taxable at 94, VAT at 158, exempt at 222, doubles), collected amounts
of instalments 1 to 4 at 318 (doubles), kind at 350 (1 a credit note, signed -1), deleted flag
at 520. Second records of 838 bytes: marker at 0 (999 once laid out), VAT lines 9 to 12 at 2,
34 and 66, collection dates of instalments 5 and 6 at 114, their collected amounts at 146.
An instalment counts when its invoice is not deleted, its collection date lies in <from> ..
<to> (yyyymmdd, both included) and its amount is not 0. Prints the number of instalments and
the total collected, Italian style, separated by "|".

With --detail: the invoices registered (date at 14, yyyymmdd) in <from> .. <to>, not deleted,
each with its amount (instalments 1 to 4 at 286, 5 and 6 at 130 of the second record) and its
collected sum, both signed; with --open only those whose amount exceeds the sum collected.
Prints the number of invoices, the grand total of the amounts and of the collected sums.
"""
import struct
import sys


def shown(v):
    if v == 0:
        return ""
    text = f"{v:,.2f}"
    return text.replace(",", "_").replace(".", ",").replace("_", ".")


def key(ddmmyyyy):
    d = ddmmyyyy.decode("cp1252")
    return d[4:8] + d[2:4] + d[0:2]


def documents(headers, seconds):
    """Each invoice not deleted: its header, its second record when laid out (else None), and
    its sign."""
    for n in range(len(headers) // 522):
        h = headers[n * 522:(n + 1) * 522]
        if struct.unpack_from("<h", h, 520)[0] != 0:
            continue
        sign = -1 if struct.unpack_from("<h", h, 350)[0] == 1 else 1
        s = seconds[n * 838:(n + 1) * 838]
        laid_out = len(s) == 838 and struct.unpack_from("<h", s, 0)[0] == 999
        yield h, s if laid_out else None, sign


def detail(headers, seconds, start, end, uncovered):
    invoices = 0
    amount = 0.0
    collected = 0.0
    for h, s, sign in documents(headers, seconds):
        if not start <= h[14:22].decode("cp1252") <= end:
            continue
        due = sum(struct.unpack_from("<4d", h, 286))
        paid = sum(struct.unpack_from("<4d", h, 318))
        if s is not None:
            due += sum(struct.unpack_from("<2d", s, 130))
            paid += sum(struct.unpack_from("<2d", s, 146))
        if uncovered and not due > paid:
            continue
        invoices += 1
        amount += sign * due
        collected += sign * paid
    print(f"{invoices}|{shown(amount)}|{shown(collected)}")


def register(headers, seconds, start, end):
    rows = 0
    total = 0.0
    for h, s, sign in documents(headers, seconds):
        dates = [h[62 + 8 * k:70 + 8 * k] for k in range(4)]
        paid = list(struct.unpack_from("<4d", h, 318))
        if s is not None:
            dates += [s[114:122], s[122:130]]
            paid += list(struct.unpack_from("<2d", s, 146))
        for d, a in zip(dates, paid):
            if start <= key(d) <= end and sign * a != 0:
                rows += 1
                total += sign * a
    print(f"{rows}|{shown(total)}")


def main():
    args = sys.argv[1:]
    uncovered = False
    if args and args[0] == "--detail":
        uncovered = len(args) > 1 and args[1] == "--open"
        fte, f2e, start, end = args[2 if uncovered else 1:][:4]
    else:
        fte, f2e, start, end = args[0:4]
    with open(fte, "rb") as a, open(f2e, "rb") as b:
        headers, seconds = a.read(), b.read()
    if args and args[0] == "--detail":
        detail(headers, seconds, start, end, uncovered)
    else:
        register(headers, seconds, start, end)


if __name__ == "__main__":
    main()
