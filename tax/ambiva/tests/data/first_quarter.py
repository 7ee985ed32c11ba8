#!/usr/bin/env python3
# Works the first-quarter settlement out from the company's archives with decimal arithmetic,
# apart from the program: issued and received invoices (VAT slots 1 to 8 of the header, 9 to 12
# of the second part, credit notes negative, deleted ones left out) registered in the quarter,
# the takings of January to March at the rate of line 1, the deductible share of received
# code 1, and the interest of the quarter. Prints the boxes 2 3 4 5 6 7 8 9 10, one a line.
import struct
import sys
from decimal import Decimal, ROUND_FLOOR

folder, year, rate, deductible, interest = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]
rate, deductible, interest = Decimal(rate), Decimal(deductible), Decimal(interest)
cent = Decimal("0.01")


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


def invoices(ext, slot):
    heads, seconds = records(f"ambrelo.ft{ext}", 522), records(f"ambrelo.f2{ext}", 838)
    for n in range(count(slot)):
        h, h2 = heads[n], seconds[n]
        date = h[14:22].decode("latin-1")
        if struct.unpack_from("<h", h, 520)[0] != 0:
            continue
        if date[0:4] != year or not (1 <= int(date[4:6]) <= 3):
            continue
        sign = -1 if struct.unpack_from("<h", h, 350)[0] != 0 else 1
        vat = [Decimal(repr(v)) for v in struct.unpack_from("<8d", h, 158)]
        vat += [Decimal(repr(v)) for v in struct.unpack_from("<4d", h2, 34)]
        yield sign, vat


sales = sum((sign * sum(vat) for sign, vat in invoices("e", 7)), Decimal(0))
purchases = Decimal(0)
nondeductible = Decimal(0)
for sign, vat in invoices("r", 10):
    purchases += sign * sum(vat)
    share = floor(vat[0] * deductible + Decimal("0.51")) / 100
    nondeductible += sign * (sum(vat) - share)
takings = Decimal(0)
days = records(f"amb{year}.cor", 104)
for r in range((3 - 1) * 31 + 31):
    amount = Decimal(repr(struct.unpack_from("<d", days[r], 0)[0]))
    if amount:
        net = floor(amount / ((rate + 100) / 100) + Decimal("0.005"), cent)
        takings += amount - net
due = sales + takings
credit = purchases - nondeductible
result = due - credit
charge = floor(interest * result / 100 * 100 + Decimal("0.51")) / 100
for value in (sales, takings, due, purchases, nondeductible, credit, result, charge, result + charge):
    print(value.normalize())
