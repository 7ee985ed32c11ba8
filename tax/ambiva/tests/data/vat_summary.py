#!/usr/bin/env python3
# Works the VAT summary by code out from the company's archives with decimal arithmetic, apart
# from the program: issued and received invoices registered from START to END (yyyymmdd, both
# counted; credit notes negative, deleted ones left out; slots 9 to 12 only from a second part
# marked 999), the takings of the start year's months from START's to END's when TAKINGS is 1,
# split at the rates given, and the deductible share per invoice and code at the percentages
# given. Prints "row column amount" for every amount cell of the grid that is not 0, the amounts
# at two decimals.
import struct
import sys
from decimal import Decimal, ROUND_FLOOR

folder, start, end, takings = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4] == "1"
rates = [Decimal(x) for x in sys.argv[5].split(",")]
deductible = [Decimal(x) for x in sys.argv[6].split(",")]
cent = Decimal("0.01")


def code(values, k):
    return values[k - 1] if k <= len(values) else Decimal(0)


def floor(x, unit=Decimal(1)):
    return (x / unit).to_integral_value(rounding=ROUND_FLOOR) * unit


def records(name, length):
    try:
        data = open(f"{folder}/{name}", "rb").read()
    except FileNotFoundError:
        return []
    return [data[i:i + length] for i in range(0, len(data) - length + 1, length)]


def count(slot):
    tot = open(f"{folder}/ambrelo.tot", "rb").read()
    return struct.unpack_from("<h", tot, (slot - 1) * 12)[0]


def doubles(record, at, n):
    return [Decimal(repr(v)) for v in struct.unpack_from(f"<{n}d", record, at)]


def invoices(ext, slot):
    heads, seconds = records(f"ambrelo.ft{ext}", 522), records(f"ambrelo.f2{ext}", 838)
    for n in range(count(slot)):
        h, h2 = heads[n], seconds[n]
        if struct.unpack_from("<h", h, 520)[0] != 0:
            continue
        date = h[14:22].decode("latin-1")
        if date < start or date > end:
            continue
        sign = -1 if struct.unpack_from("<h", h, 350)[0] != 0 else 1
        marked = struct.unpack_from("<h", h2, 0)[0] == 999
        rest = lambda at: doubles(h2, at, 4) if marked else [Decimal(0)] * 4
        yield (sign, doubles(h, 94, 8) + rest(2), doubles(h, 158, 8) + rest(34),
               doubles(h, 222, 8) + rest(66))


t = {(k, c): Decimal(0) for k in range(1, 13) for c in range(7)}
for sign, taxable, vat, exempt in invoices("e", 7):
    for k in range(1, 13):
        t[k, 0] += sign * taxable[k - 1]
        t[k, 1] += sign * vat[k - 1]
        t[k, 2] += sign * exempt[k - 1]
if takings:
    year = start[0:4]
    cor, crr = records(f"amb{year}.cor", 104), records(f"amb{year}.crr", 104)
    for m in range(int(start[4:6]), int(end[4:6]) + 1):
        for d in range(1, 32):
            r = (m - 1) * 31 + d - 1
            for k in range(1, 9):
                if r < len(cor):
                    amount = doubles(cor[r], 8 * (k - 1), 1)[0]
                    if amount:
                        net = floor(amount / ((code(rates, k) + 100) / 100) + Decimal("0.005"), cent)
                        t[k, 0] += net
                        t[k, 1] += amount - net
                if r < len(crr):
                    t[k, 2] += doubles(crr[r], 8 * (k - 1), 1)[0]
for sign, taxable, vat, exempt in invoices("r", 10):
    for k in range(1, 13):
        t[k, 3] += sign * taxable[k - 1]
        t[k, 4] += sign * vat[k - 1]
        t[k, 6] += sign * floor(vat[k - 1] * code(deductible, k) + Decimal("0.51")) / 100
        t[k, 5] += sign * exempt[k - 1]

cells = {}
total = lambda c: sum(t[k, c] for k in range(1, 13))
for k in range(1, 13):
    cells[k, 2], cells[k, 3], cells[k, 7] = t[k, 0], t[k, 1], t[k, 2]
    cells[k + 14, 2], cells[k + 14, 3], cells[k + 14, 4] = t[k, 3], t[k, 4], t[k, 6]
    cells[k + 14, 5], cells[k + 14, 7] = t[k, 4] - t[k, 6], t[k, 5]
cells[13, 2], cells[13, 3], cells[13, 7] = total(0), total(1), total(2)
cells[27, 2], cells[27, 3], cells[27, 4] = total(3), total(4), total(6)
cells[27, 5], cells[27, 7] = total(4) - total(6), total(5)
for row, value in zip(range(29, 34), (total(1), total(4), total(6), total(4) - total(6),
                                      total(1) - total(6))):
    cells[row, 2] = value
for (row, column), value in sorted(cells.items()):
    value = value.quantize(cent)
    if value:
        print(row, column, value)
