#!/usr/bin/env python3
"""Outside computation of the eighteen amounts of the annual VAT communication.

Usage: check_figures.py <company folder> <year> <tables.json>
tables.json: {"aliquote": {code: rate}, "detraibilita": {code: percent},
              "classi": {"0": {code: class}, "1": {...}}, "strumentali": {"0": [codes], "1": [...]}}
Reads ambrelo.tot, .fte, .f2e, .ftr, .f2r and amb<year>.cor, .crr of the folder by their byte
layout and prints the eighteen boxes, one a line, computed in decimal arithmetic: taxable
amounts to the totals, exemption amounts by their class (1 exempt, 2 non-taxable), capital goods
by a flag of 1, the VAT of immediate invoices, the VAT shares of deferred invoices by the year of
their period, the non-deductible part of received VAT per code with the deductible part rounded
to the cent (of a deferred purchase's shares of each quarter its part in proportion, rounded to the
cent), takings split at the code's rate; deleted documents nowhere, credit notes negative;
each box rounded as Int(x + 0.51).
"""
import json
import os
import struct
import sys
from decimal import Decimal, ROUND_FLOOR

folder, year, tables = sys.argv[1], int(sys.argv[2]), json.load(open(sys.argv[3]))
D = Decimal


def dbl(b, off):
    return D(repr(struct.unpack_from("<d", b, off)[0]))


def i16(b, off):
    return struct.unpack_from("<h", b, off)[0]


def read(name):
    path = os.path.join(folder, name)
    return open(path, "rb").read() if os.path.exists(path) else b""


def record(data, n, size):
    b = data[(n - 1) * size:n * size]
    return b + b"\0" * (size - len(b))


def count(slot):
    tot = read("ambrelo.tot")
    return i16(record(tot, slot, 12), 0) if tot else 0


def num(text):
    text = text.strip()
    digits = ""
    for ch in text:
        if ch.isdigit() or (ch in "-." and not digits):
            digits += ch
        else:
            break
    try:
        return D(digits)
    except Exception:
        return D(0)


def cents(x):
    return (x).quantize(D("0.01"), rounding=ROUND_FLOOR)


def r(x):
    return int((x + D("0.51")).to_integral_value(rounding=ROUND_FLOOR))


def side(ext2, ext, slot, lato, tot):
    heads, seconds = read("ambrelo." + ext), read("ambrelo." + ext2)
    classes = {int(k): v for k, v in tables["classi"][str(lato)].items()}
    capital = set(tables["strumentali"][str(lato)])
    detr = {int(k): D(str(v)) for k, v in tables["detraibilita"].items()}
    for n in range(1, count(slot) + 1):
        h, h2 = record(heads, n, 522), record(seconds, n, 838)
        if i16(h, 520) != 0:
            continue
        s = -1 if i16(h, 350) == 1 else 1
        init = i16(h2, 0) == 999
        taxable = [dbl(h, 94 + 8 * k) for k in range(8)] + \
                  [dbl(h2, 2 + 8 * k) if init else D(0) for k in range(4)]
        vat = [dbl(h, 158 + 8 * k) for k in range(8)] + \
              [dbl(h2, 34 + 8 * k) if init else D(0) for k in range(4)]
        exempt = [dbl(h, 222 + 8 * k) for k in range(8)] + \
                 [dbl(h2, 66 + 8 * k) if init else D(0) for k in range(4)]
        deferred = num(h[459:460].decode("cp1252")) != 0
        nondeductible = D(0)
        if lato == 1:
            for k in range(12):
                p = detr.get(k + 1, D(0))
                nondeductible += vat[k] - cents(vat[k] * p / 100 + D("0.0051"))
        if deferred and init:
            quarters = [D(0)] * 4
            for j in range(8):
                period = h2[290 + 6 * j:290 + 6 * j + 6].decode("cp1252")
                if num(period[2:6]) == year and 1 <= num(period[0:2]) <= 12:
                    quarters[int(num(period[0:2]) - 1) // 3] += dbl(h2, 226 + 8 * j)
            tot["V"] += s * sum(quarters)
            # A purchase's quarter carries the non-deductible part in proportion, to the cent.
            if lato == 1 and nondeductible > 0:
                whole = sum(vat)
                for share in quarters:
                    tot["D"] += s * (nondeductible if whole == share else
                                     cents(nondeductible / whole * share + D("0.0051")))
        if num(h[14:18].decode("cp1252")) != year:
            continue
        for k in range(12):
            tot["T"] += s * taxable[k]
            if k + 1 in capital:
                tot["S"] += s * taxable[k]
            c = classes.get(k + 1, 0)
            if c == 1:
                tot["E"] += s * exempt[k]
            elif c == 2:
                tot["N"] += s * exempt[k]
        if deferred:
            continue
        tot["V"] += s * sum(vat)
        tot["D"] += s * nondeductible


def main():
    active = dict(T=D(0), N=D(0), E=D(0), S=D(0), V=D(0), D=D(0))
    passive = dict(active)
    side("f2e", "fte", 7, 0, active)
    cor, crr = read("amb%d.cor" % year), read("amb%d.crr" % year)
    rates = {int(k): D(str(v)) for k, v in tables["aliquote"].items()}
    classes = {int(k): v for k, v in tables["classi"]["0"].items()}
    for n in range(1, 373):
        g, e = record(cor, n, 104), record(crr, n, 104)
        for k in range(8):
            gross = dbl(g, 8 * k)
            if gross != 0:
                net = cents(gross / ((100 + rates.get(k + 1, D(0))) / 100) + D("0.005"))
                active["V"] += gross - net
                active["T"] += net
            c = classes.get(k + 1, 0)
            if c == 1:
                active["E"] += dbl(e, 8 * k)
            elif c == 2:
                active["N"] += dbl(e, 8 * k)
    side("f2r", "ftr", 10, 1, passive)
    due, deducted = r(active["V"]), r(passive["V"] - passive["D"])
    boxes = [r(active["T"] + active["N"] + active["E"]), r(active["N"]), r(active["E"]), "",
             r(active["S"]), r(passive["T"] + passive["N"] + passive["E"]), r(passive["N"]),
             r(passive["E"]), "", r(passive["S"]), "", "", "", "", due, deducted,
             due - deducted if due > deducted else "", deducted - due if deducted > due else ""]
    for b in boxes:
        print(b)


main()
