"""Reads a company's journal and chart of accounts as stored, apart from the suite.

year_end_check.py FOLDER chiusura YYYYMMDD CLOSING: for every balance-sheet account (group up
to 50) but the closing account, its balance of the rows in force dated up to the date, printed
as "CODE zero" or "CODE saldo AMOUNT".

year_end_check.py FOLDER apertura: for every balance-sheet account with a closing balance
(rounded to the cent) other than 0, "CODE uguale" when its previous-year debit (a debit
balance) or credit (a credit balance) equals that balance, else "CODE diverso"."""
import struct
import sys

folder, mode = sys.argv[1], sys.argv[2]
tot = open(folder + "/ambrelo.tot", "rb").read()
entries = struct.unpack_from("<h", tot, 12 * 12)[0]
accounts = struct.unpack_from("<h", tot, 5 * 12)[0]
con = open(folder + "/ambrelo.con", "rb").read()
chart = [con[150 * n : 150 * (n + 1)] for n in range(accounts)]


def group(code):
    digits = code[0:2].strip()
    return int(digits) if digits.isdigit() else 0


if mode == "chiusura":
    date, closing = sys.argv[3].encode(), int(sys.argv[4])
    gio = open(folder + "/ambrelo.gio", "rb").read()
    balance = {}
    for n in range(entries):
        rec = gio[296 * n : 296 * (n + 1)]
        if struct.unpack_from("<h", rec, 294)[0] == 1 or rec[0:8] > date:
            continue
        for k in range(10):
            side, code, amount = struct.unpack_from("<h8sd", rec, 70 + 18 * k)
            code = code.decode("cp1252").strip()
            if code and int(code) > 0:
                change = amount if side == 0 else -amount
                balance[int(code)] = balance.get(int(code), 0.0) + change
    for rec in chart:
        code = rec[0:10].decode("cp1252")
        if group(code) > 50 or int(code) == closing:
            continue
        b = balance.get(int(code), 0.0)
        print("%08d zero" % int(code) if abs(b) < 1e-6 else "%08d saldo %.2f" % (int(code), b))
else:
    for rec in chart:
        code = rec[0:10].decode("cp1252")
        closing = struct.unpack_from("<d", rec, 50)[0]
        dareprec, avereprec = struct.unpack_from("<dd", rec, 74)
        x = round(closing, 2)
        if group(code) > 50 or x == 0:
            continue
        same = abs((dareprec if x > 0 else avereprec) - abs(x)) < 1e-6
        print("%08d %s" % (int(code), "uguale" if same else "diverso"))
