#!/usr/bin/env python3
# Reads the received invoices of a company folder apart from the programs (ambrelo.ftr, 522
# bytes: supplier at 0, credit note at 350; ambrelo.f2r, 838 bytes: 999 at 0, withholdings at
# 398, payment dates ddmmyyyy at 462; count in slot 10 of ambrelo.tot) and prints, for every
# supplier with an instalment paid between the two yyyymmdd dates given, "supplier withheld",
# the withheld sum of its instalments paid in the period, signed, with two decimals.
import struct
import sys

folder, dal, al = sys.argv[1], sys.argv[2], sys.argv[3]

tot = open(f"{folder}/ambrelo.tot", "rb").read()
count = struct.unpack_from("<h", tot, 9 * 12)[0]
ftr = open(f"{folder}/ambrelo.ftr", "rb").read()
f2r = open(f"{folder}/ambrelo.f2r", "rb").read()

sums = {}
for n in range(count):
    h = ftr[n * 522:(n + 1) * 522]
    b = f2r[n * 838:(n + 1) * 838]
    if struct.unpack_from("<h", b, 0)[0] != 999:
        continue
    rit = struct.unpack_from("<4d", b, 398)
    if round(sum(rit), 2) == 0:
        continue
    sign = -1 if struct.unpack_from("<h", h, 350)[0] == 1 else 1
    supplier = struct.unpack_from("<h", h, 0)[0]
    paid = [b[462 + 8 * k:470 + 8 * k].decode("cp1252") for k in range(4)]
    keys = [p[4:8] + p[2:4] + p[0:2] for p in paid]
    inside = [k.strip() != "" and dal <= k <= al for k in keys]
    if not any(inside[k] and rit[k] != 0 for k in range(4)):
        continue
    sums[supplier] = sums.get(supplier, 0) + sum(sign * rit[k] for k in range(4) if inside[k])

for supplier in sorted(sums):
    print(f"{supplier} {sums[supplier]:.2f}")
