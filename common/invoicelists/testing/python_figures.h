#pragma once
// The figures of the invoice list and of the schedule worked out again by python3 from the
// archives' bytes, as a reader outside the suite lays the records out:
//
//     const auto f = ambtest::pythonInvoiceFigures(folder, "20240101", "20241231");
//     EXPECT_EQ(f.totaleFatture, "1098.00");
//
// The list total: the not deleted documents registered in the period, the twelve VAT lines
// each, a credit note (kind 1) negative. The uncovered total: of the not deleted and not
// settled documents, each instalment 1 to 6 due in the period (its date "ddmmyyyy" as
// "yyyymmdd") less what was collected on it, where that is above 0, with the credit note's
// sign. Both to the cent, with a point.
//
// The turnover rows: per customer (not deleted, within the count) the taxable, VAT, exempt
// amounts and their sum of the not deleted documents registered in the period, a credit note
// subtracted; a customer whose sums are all 0 at the cent is not listed. One line
// "name|taxable|VAT|exempt|total" each, to the cent with a point, in order of the line.

#include "platform/testing/outside_tools.h"

#include <string>
#include <vector>

namespace ambtest {

struct InvoiceFigures
{
    std::string totaleFatture;
    std::string totaleScoperto;
};

inline InvoiceFigures pythonInvoiceFigures(const std::string& folder, const std::string& dadata,
                                           const std::string& adata)
{
    const std::string script =
        "import struct, sys, os\n"
        "folder, dal, al = sys.argv[1:4]\n"
        "tot = open(os.path.join(folder, 'ambrelo.tot'), 'rb').read()\n"
        "count = struct.unpack_from('<h', tot, 6 * 12)[0] if len(tot) >= 84 else 0\n"
        "fte = open(os.path.join(folder, 'ambrelo.fte'), 'rb').read()\n"
        "p = os.path.join(folder, 'ambrelo.f2e')\n"
        "f2e = open(p, 'rb').read() if os.path.exists(p) else b''\n"
        "lista = 0.0; scoperto = 0.0\n"
        "for n in range(count):\n"
        "    h = fte[n * 522:(n + 1) * 522].ljust(522, b'\\0')\n"
        "    s = f2e[n * 838:(n + 1) * 838].ljust(838, b'\\0')\n"
        "    d = lambda o: struct.unpack_from('<d', h, o)[0]\n"
        "    e = lambda o: struct.unpack_from('<d', s, o)[0]\n"
        "    nuovo = struct.unpack_from('<h', s, 0)[0] == 999\n"
        "    segno = -1 if struct.unpack_from('<h', h, 350)[0] == 1 else 1\n"
        "    if struct.unpack_from('<h', h, 520)[0] != 0: continue\n"
        "    reg = h[14:22].decode('latin-1')\n"
        "    if dal <= reg <= al:\n"
        "        t = sum(d(94 + 8 * k) + d(158 + 8 * k) + d(222 + 8 * k) for k in range(8))\n"
        "        if nuovo: t += sum(e(2 + 8 * k) + e(34 + 8 * k) + e(66 + 8 * k) for k in "
        "range(4))\n"
        "        lista += segno * t\n"
        "    rate = [(h[30 + 8 * k:38 + 8 * k], d(286 + 8 * k), d(318 + 8 * k)) for k in "
        "range(4)]\n"
        "    if nuovo: rate += [(s[98 + 8 * k:106 + 8 * k], e(130 + 8 * k), e(146 + 8 * k)) for k "
        "in range(2)]\n"
        "    if sum(r[2] for r in rate) >= sum(r[1] for r in rate): continue\n"
        "    for data, importo, pagato in rate:\n"
        "        t = data.decode('latin-1').ljust(8)\n"
        "        chiave = t[4:8] + t[2:4] + t[0:2]\n"
        "        if importo > pagato and dal <= chiave <= al: scoperto += segno * (importo - "
        "pagato)\n"
        "print('%.2f %.2f' % (lista, scoperto))\n";
    const auto out = runCommand(std::string(systemPython) + " -c \"" + script + "\" '" + folder +
                                "' " + dadata + " " + adata);
    if (out.lines.size() != 1)
        return {"python3 did not answer", ""};
    const std::string& line = out.lines[0];
    const size_t blank = line.find(' ');
    return {line.substr(0, blank), blank == std::string::npos ? "" : line.substr(blank + 1)};
}

inline std::vector<std::string>
pythonTurnoverRows(const std::string& folder, const std::string& dadata, const std::string& adata)
{
    const std::string script =
        "import struct, sys, os\n"
        "folder, dal, al = sys.argv[1:4]\n"
        "tot = open(os.path.join(folder, 'ambrelo.tot'), 'rb').read()\n"
        "conta = lambda slot: struct.unpack_from('<h', tot, (slot - 1) * 12)[0] if len(tot) >= "
        "slot * 12 else 0\n"
        "clienti, documenti = conta(1), conta(7)\n"
        "fte = open(os.path.join(folder, 'ambrelo.fte'), 'rb').read()\n"
        "p = os.path.join(folder, 'ambrelo.f2e')\n"
        "f2e = open(p, 'rb').read() if os.path.exists(p) else b''\n"
        "cli = open(os.path.join(folder, 'ambrelo.cli'), 'rb').read()\n"
        "somme = {}\n"
        "for n in range(documenti):\n"
        "    h = fte[n * 522:(n + 1) * 522].ljust(522, b'\\0')\n"
        "    s = f2e[n * 838:(n + 1) * 838].ljust(838, b'\\0')\n"
        "    if struct.unpack_from('<h', h, 520)[0] != 0: continue\n"
        "    if not (dal <= h[14:22].decode('latin-1') <= al): continue\n"
        "    parte = struct.unpack_from('<h', h, 0)[0]\n"
        "    if parte < 1 or parte > clienti: continue\n"
        "    segno = -1 if struct.unpack_from('<h', h, 350)[0] == 1 else 1\n"
        "    v = [sum(struct.unpack_from('<d', h, o + 8 * k)[0] for k in range(8)) for o in "
        "(94, 158, 222)]\n"
        "    if struct.unpack_from('<h', s, 0)[0] == 999:\n"
        "        v = [v[i] + sum(struct.unpack_from('<d', s, o + 8 * k)[0] for k in range(4)) "
        "for i, o in enumerate((2, 34, 66))]\n"
        "    t = somme.setdefault(parte, [0.0, 0.0, 0.0])\n"
        "    for i in range(3): t[i] += segno * v[i]\n"
        "righe = []\n"
        "for parte, t in somme.items():\n"
        "    c = cli[(parte - 1) * 752:parte * 752].ljust(752, b'\\0')\n"
        "    if struct.unpack_from('<h', c, 750)[0] != 0: continue\n"
        "    if all(round(x, 2) == 0 for x in t): continue\n"
        "    nome = c[0:40].decode('latin-1').strip()\n"
        "    righe.append('%s|%.2f|%.2f|%.2f|%.2f' % (nome, t[0], t[1], t[2], sum(t)))\n"
        "for r in sorted(righe): print(r)\n";
    return runCommand(std::string(systemPython) + " -c \"" + script + "\" '" + folder + "' " +
                      dadata + " " + adata)
        .lines;
}

} // namespace ambtest
