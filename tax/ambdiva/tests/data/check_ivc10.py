#!/usr/bin/env python3
"""Outside reader of an annual VAT communication file (supply IVC10).

Checks the records: exactly three of 1900 characters, each ending "A" CR LF, a header A with
the supply code and the sender's type, a record B with the tax year and eighteen amounts
right-aligned on 11 characters with blanks, a trailer Z counting one B record. Prints the
amounts of record B, one a line, and exits 1 at the first fault.
"""
import re
import sys


def fault(text):
    print("errore: " + text)
    sys.exit(1)


def main():
    data = open(sys.argv[1], "rb").read()
    if len(data) != 3 * 1900:
        fault("lunghezza %d invece di 5700" % len(data))
    text = data.decode("cp1252")
    records = [text[i * 1900:(i + 1) * 1900] for i in range(3)]
    for n, r in enumerate(records, 1):
        if r[1897:] != "A\r\n":
            fault("record %d non termina con A CR LF" % n)
        if "\r" in r[:1897] or "\n" in r[:1897]:
            fault("record %d contiene un a capo" % n)
    a, b, z = records
    if a[0] != "A" or b[0] != "B" or z[0] != "Z":
        fault("tipi di record %r %r %r" % (a[0], b[0], z[0]))
    if a[15:20] != "IVC10":
        fault("codice fornitura %r" % a[15:20])
    if a[20:22] not in ("01", "10"):
        fault("tipo fornitore %r" % a[20:22])
    if a[521:529] != "00000000":
        fault("zeri del record A")
    if z[15:24] != "000000001":
        fault("numero dei record B %r" % z[15:24])
    if not re.fullmatch(r"\d{4}", b[194:198]):
        fault("anno d'imposta %r" % b[194:198])
    for field in (b[89], b[215], b[216], b[217], b[445], b[467], b[468], b[477]):
        if field not in "01":
            fault("casella %r" % field)
    for i in range(18):
        value = b[247 + 11 * i:258 + 11 * i]
        if value.strip() and not re.fullmatch(r" *-?\d+", value):
            fault("importo %d %r" % (i + 1, value))
        print(value.strip())


main()
