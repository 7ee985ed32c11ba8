#!/usr/bin/env python3
# Reads the journal ambrelo.gio (entries 1 .. count of counters slot 13, 296 bytes each, ten
# rows of sign, account and amount from offset 70) and the chart ambrelo.con (accounts 1 ..
# count of slot 6, 150 bytes, code at 0, progressive debit at 58 and credit at 66) of a company
# folder, apart from the programs, and prints one line per account whose progressives differ
# from the sums of its rows: "code debit-rows debit credit-rows credit". Prints "ok" when none
# differs.
import struct
import sys

folder = sys.argv[1]


def count(slot):
    tot = open(f"{folder}/ambrelo.tot", "rb").read()
    return struct.unpack_from("<h", tot, (slot - 1) * 12)[0]


def records(name, length, n):
    data = open(f"{folder}/{name}", "rb").read()
    return [data[i * length:(i + 1) * length] for i in range(n)]


sums = {}
for entry in records("ambrelo.gio", 296, count(13)):
    for r in range(10):
        sign, code, amount = struct.unpack_from("<h8sd", entry, 70 + 18 * r)
        code = code.decode("cp1252").strip()
        if not code:
            continue
        debit, credit = sums.get(code, (0.0, 0.0))
        sums[code] = (debit + amount, credit) if sign == 0 else (debit, credit + amount)

faults = []
for account in records("ambrelo.con", 150, count(6)):
    code = account[0:10].decode("cp1252").strip()
    debit, credit = struct.unpack_from("<dd", account, 58)
    rows = sums.get(code, (0.0, 0.0))
    if abs(rows[0] - debit) > 1e-6 or abs(rows[1] - credit) > 1e-6:
        faults.append(f"{code} {rows[0]} {debit} {rows[1]} {credit}")
print("\n".join(faults) if faults else "ok")
