#!/usr/bin/env python3
# Works a sales register's closing figures out from the company's archives with decimal
# arithmetic, apart from the program: the issued invoices (lines 1 to 8 of the header, 9 to 12
# of the second part, credit notes negative, deleted ones left out) registered from the
# carry-forward date to the period's end. Prints "A riportare|total|taxable|VAT", the taxable
# column holding the exempt amounts as well, then "Riepilogo|k|taxable|VAT" for each line k with
# amounts in the period, in the printout's number format.
import struct
import sys
from decimal import Decimal

folder, start, end, carry = sys.argv[1:5]


def records(name, length):
    data = open(f"{folder}/{name}", "rb").read()
    return [data[i:i + length] for i in range(0, len(data) - length + 1, length)]


def shown(x):
    whole, cents = f"{abs(x):.2f}".split(".")
    groups = []
    while len(whole) > 3:
        groups.insert(0, whole[-3:])
        whole = whole[:-3]
    groups.insert(0, whole)
    return ("-" if x < 0 else "") + ".".join(groups) + "," + cents


count = struct.unpack_from("<h", open(f"{folder}/ambrelo.tot", "rb").read(), (7 - 1) * 12)[0]
heads, seconds = records("ambrelo.fte", 522), records("ambrelo.f2e", 838)
total = taxable = vat = Decimal(0)
lines = {}
for n in range(count):
    h, h2 = heads[n], seconds[n]
    if struct.unpack_from("<h", h, 520)[0] != 0:
        continue
    date = h[14:22].decode("latin-1")
    if not (carry <= date <= end):
        continue
    sign = -1 if struct.unpack_from("<h", h, 350)[0] != 0 else 1
    def amounts(first, second):
        return [Decimal(repr(v)) for v in struct.unpack_from("<8d", h, first)] + \
               [Decimal(repr(v)) for v in struct.unpack_from("<4d", h2, second)]
    imp, iva, es = amounts(94, 2), amounts(158, 34), amounts(222, 66)
    total += sign * (sum(imp) + sum(iva) + sum(es))
    taxable += sign * (sum(imp) + sum(es))
    vat += sign * sum(iva)
    if date >= start:
        for k in range(12):
            if imp[k] or iva[k]:
                t = lines.setdefault(k + 1, [Decimal(0), Decimal(0)])
                t[0] += sign * imp[k]
                t[1] += sign * iva[k]
print(f"A riportare|{shown(total)}|{shown(taxable)}|{shown(vat)}")
for k in sorted(lines):
    print(f"Riepilogo|{k}|{shown(lines[k][0])}|{shown(lines[k][1])}")
