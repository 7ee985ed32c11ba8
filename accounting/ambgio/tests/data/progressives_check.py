"""Reads a company's journal and chart of accounts as stored and prints, for every account,
whether its progressive debit and credit equal the rows of the journal entries in force."""
import struct
import sys

folder = sys.argv[1]
tot = open(folder + "/ambrelo.tot", "rb").read()
entries = struct.unpack_from("<h", tot, 12 * 12)[0]
accounts = struct.unpack_from("<h", tot, 5 * 12)[0]
gio = open(folder + "/ambrelo.gio", "rb").read()
rows = {}
for n in range(entries):
    rec = gio[296 * n : 296 * (n + 1)]
    if struct.unpack_from("<h", rec, 294)[0] == 1:
        continue
    for k in range(10):
        side, code, amount = struct.unpack_from("<h8sd", rec, 70 + 18 * k)
        code = code.decode("cp1252").strip()
        if not code or int(code) <= 0:
            continue
        debit, credit = rows.get(int(code), (0.0, 0.0))
        rows[int(code)] = (debit + amount, credit) if side == 0 else (debit, credit + amount)
con = open(folder + "/ambrelo.con", "rb").read()
for n in range(accounts):
    rec = con[150 * n : 150 * (n + 1)]
    code = int(rec[0:8].decode("cp1252"))
    progdare, progavere = struct.unpack_from("<dd", rec, 58)
    debit, credit = rows.get(code, (0.0, 0.0))
    same = abs(progdare - debit) < 1e-6 and abs(progavere - credit) < 1e-6
    print("%08d %s %.2f %.2f" % (code, "uguali" if same else "diversi", progdare, progavere))
