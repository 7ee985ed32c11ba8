// The records are built in buffers of blanks, every field written at its position (counted
// from 1) and cut to its width; the detail writer (scrividettagli with aggiungicampo) keeps the
// counts that records B, E and Z report. Everything is Windows-1252 bytes from the start, so a
// width is a count of bytes and of characters alike.
#include "tax/ambdope/telematic_file.h"

#include "common/printing/number_format.h"
#include "common/report/telematic_record.h"
#include "platform/vb/ascii.h"
#include "platform/vb/codepage.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

namespace ambdope {

namespace {

std::string cp(const std::string& utf8) { return vb::toCp1252(utf8); }

using Record = amb::report::TelematicRecord;

std::string testo(const std::string& box, int w) { return amb::report::campoTesto(box, w); }

std::string zeri(const std::string& box, int w) { return amb::report::campoDestra(box, w, '0'); }

std::string data8(const std::string& box) { return amb::report::campoData8(box); }

// A field's value, built in place: at most the 24 bytes of a slot, which keeps 16 of them
// after the 8 of the code.
struct Valore
{
    char b[24];
    std::size_t n = 0;

    Valore() = default;
    explicit Valore(std::string_view v) : n(std::min(v.size(), sizeof b))
    {
        std::memcpy(b, v.data(), n);
    }
    // `width` blanks.
    static Valore bianchi(std::size_t width)
    {
        Valore v;
        v.n = std::min(width, sizeof v.b);
        std::memset(v.b, ' ', v.n);
        return v;
    }
    operator std::string_view() const { return std::string_view(b, n); }
};

// The fields' forms. Plain ASCII text, as the list's cells nearly always are, is one byte a
// character in the file as in the cell: it is placed by bytes; any other text goes through
// the character routines and the conversion to the file's bytes.

// A text without its outer blanks, right-aligned in 16 (its first 16 when longer).
Valore numero16(std::string_view text)
{
    const std::string_view t = vb::trimView(text);
    if (!vb::isAscii(t))
        return Valore(cp(vb::padLeft(t, 16)));
    Valore v = Valore::bianchi(16);
    const std::size_t k = std::min<std::size_t>(t.size(), 16);
    std::memcpy(v.b + 16 - k, t.data(), k);
    return v;
}

// A text left-aligned in 16, cut to 16.
Valore testo16(const std::string& cell)
{
    if (!vb::isAscii(cell))
        return Valore(cp(vb::left(vb::padRight(cell, 16), 16)));
    Valore v = Valore::bianchi(16);
    std::memcpy(v.b, cell.data(), std::min<std::size_t>(cell.size(), 16));
    return v;
}

// A mark: 15 blanks and the first character of `c`.
Valore segno16(std::string_view c)
{
    if (!vb::isAscii(c))
        return Valore(std::string(15, ' ') + cp(vb::left(c, 1)));
    Valore v = Valore::bianchi(15);
    if (!c.empty())
        v.b[v.n++] = c[0];
    return v;
}

// A dd/mm/yyyy cell as 8 blanks and ddmmyyyy; 16 blanks for an empty cell.
Valore data16(const std::string& cell)
{
    if (cell.empty())
        return Valore::bianchi(16);
    if (!vb::isAscii(cell))
        return Valore(std::string(8, ' ') + vb::left(vb::padRight(data8(cell), 8), 8));
    Valore v = Valore::bianchi(16);
    std::size_t to = 8;
    auto prendi = [&](std::size_t da, std::size_t quanti) {
        for (std::size_t k = da; k < da + quanti && k < cell.size(); ++k)
            v.b[to++] = cell[k];
    };
    prendi(0, 2); // the day
    prendi(3, 2); // the month
    prendi(6, 4); // the year
    return v;
}

// Character `n` (from 1) of the frame cell, a blank past its end.
std::string carattere(const std::string& quadro, int n)
{
    // Within a start of plain ASCII (as frame codes are) character n is byte n.
    const auto k = static_cast<std::size_t>(n);
    if (n >= 1 && k <= quadro.size() && vb::isAscii(std::string_view(quadro.data(), k)))
        return std::string(1, quadro[k - 1]);
    const std::string c = vb::mid(quadro, n, 1);
    return c.empty() ? std::string(" ") : c;
}

// The frame of a row: the first two characters of its cell. Two ASCII bytes (as every frame
// code is) are taken in place; any other text goes through the character routine into `riserva`.
std::string_view quadroDi(const std::string& cella, std::string& riserva)
{
    const std::size_t n = std::min<std::size_t>(cella.size(), 2);
    if (vb::isAscii(std::string_view(cella.data(), n)))
        return std::string_view(cella.data(), n);
    riserva = vb::left(cella, 2);
    return riserva;
}

int dimensioneModulo(std::string_view quadro, bool aggregata)
{
    if (aggregata)
        return quadro == "SA" ? 10 : 3;
    return quadro == "FE" || quadro == "FR" ? 6 : 10;
}

// `v` in three digits, zeros in front, its last three when it has more.
void treCifre(char* to, int v)
{
    if (v < 0) {
        const std::string z = vb::zeroPad(v, 3);
        std::memcpy(to, z.data(), 3);
        return;
    }
    v %= 1000;
    to[0] = static_cast<char>('0' + v / 100);
    to[1] = static_cast<char>('0' + v / 10 % 10);
    to[2] = static_cast<char>('0' + v % 10);
}

// The detail records, each written in place at the end of the file's bytes: blanks, the type
// letter, the record's heading fields, then a 24-byte slot a field.
class Dettagli
{
public:
    Dettagli(const Frontespizio& f, const std::string& produttore, bool aggregata,
             std::string& out)
        : obbligato_(testo(f.Text2[cfObbligato], 16)), produttore_(cp(vb::left(produttore, 16))),
          aggregata_(aggregata), out_(out)
    {
    }

    void modulo(long m) { modulo_ = m; }
    void aggiungicampo(std::string_view quadro, int posizione, int campo, std::string_view valore)
    {
        if (campi_ == 0)
            apri();
        ++campi_;
        // The slot's 24 bytes: the frame, the position and field number in three digits each
        // and the value, cut where the slot ends.
        char* const slot = out_.data() + inizio_ + 89 + 24 * static_cast<std::size_t>(campi_ - 1);
        std::size_t n = 0;
        auto append = [&](std::string_view v) {
            const std::size_t k = std::min(v.size(), std::size_t{24} - n);
            std::memcpy(slot + n, v.data(), k);
            n += k;
        };
        char numeri[6];
        treCifre(numeri, posizione);
        treCifre(numeri + 3, campo);
        append(quadro);
        append(std::string_view(numeri, sizeof numeri));
        append(valore);
        if (campi_ == 75)
            chiudi();
    }
    void chiudi() { campi_ = 0; }

    Conteggi conteggi;

private:
    // A new record of blanks at the end of the bytes, its heading written.
    void apri()
    {
        ++conteggi.dettagli;
        inizio_ = out_.size();
        out_.append(static_cast<std::size_t>(lunghezzaRecord), ' ');
        char* const r = out_.data() + inizio_;
        r[0] = aggregata_ ? 'C' : 'D';
        std::memcpy(r + 1897, "A\r\n", 3);
        std::memcpy(r + 1, obbligato_.data(), std::min<std::size_t>(obbligato_.size(), 16));
        if (modulo_ >= 0) {
            // Eight digits, zeros in front, its last eight when it has more.
            long v = modulo_;
            for (int k = 7; k >= 0; --k, v /= 10)
                r[17 + k] = static_cast<char>('0' + v % 10);
        } else {
            const std::string z = vb::zeroPad(modulo_, 8);
            std::memcpy(r + 17, z.data(), std::min<std::size_t>(z.size(), 8));
        }
        std::memcpy(r + 73, produttore_.data(), std::min<std::size_t>(produttore_.size(), 16));
    }

    std::string obbligato_;
    std::string produttore_;
    bool aggregata_;
    std::string& out_;
    std::size_t inizio_ = 0;
    int campi_ = 0;
    long modulo_ = 0;
};

// A whole amount right-aligned in 16, as numero16 places its decimal text.
Valore importo16(long long v)
{
    char cifre[24];
    std::size_t da = sizeof cifre;
    unsigned long long u =
        v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    do
        cifre[--da] = static_cast<char>('0' + u % 10);
    while ((u /= 10) != 0);
    if (v < 0)
        cifre[--da] = '-';
    Valore r = Valore::bianchi(16);
    const std::size_t n = sizeof cifre - da;
    const std::size_t k = std::min<std::size_t>(n, 16);
    std::memcpy(r.b + 16 - k, cifre + da, k);
    return r;
}


// The fields of one operation row.
void operazione(Dettagli& d, const Elenco& e, int r, std::string_view quadro, int pos,
                bool aggregata)
{
    auto cell = [&](int c) -> const std::string& { return e.cella(r, c); };
    const std::string& qc = cell(aggregata ? colonnaQuadroAggregata : colonnaQuadroAnalitica);
    Valore cf = testo16(cell(2));
    const Valore piva = testo16(cell(3));
    if (!vb::trimView(cell(3)).empty() && quadro != "DF")
        cf = Valore::bianchi(16);
    const bool pivaPositiva = vb::val(cell(3)) > 0;
    auto add = [&](int campo, std::string_view v) { d.aggiungicampo(quadro, pos, campo, v); };
    Conteggi& n = d.conteggi;
    if (aggregata) {
        const long long attivi = euroInteri(cell(5)), ivaAttivi = euroInteri(cell(6));
        const long long passivi = euroInteri(cell(8)), ivaPassivi = euroInteri(cell(9));
        if (quadro == "SA") {
            add(1, cf);
            ++n.sa;
            add(2, numero16(cell(4)));
            add(3, importo16(attivi));
            if (!vb::trimView(cell(16)).empty())
                add(4, segno16(cell(16)));
            return;
        }
        if (vb::val(cell(17)) == 1)
            add(3, segno16("1"));
        else if (pivaPositiva)
            add(1, piva);
        else
            add(2, cf);
        ++n.fa;
        const bool attive = vb::val(cell(4)) > 0;
        const bool passive = vb::val(cell(7)) > 0;
        if (attive)
            add(4, numero16(cell(4)));
        if (passive)
            add(5, numero16(cell(7)));
        if (!vb::trimView(cell(16)).empty())
            add(6, segno16(cell(16)));
        // Each side's amounts are read only when the side has operations.
        if (attive) {
            const std::pair<int, long long> campiAttivi[] = {{7, attivi},
                                                             {8, ivaAttivi},
                                                             {9, euroInteri(cell(14))},
                                                             {10, euroInteri(cell(10))},
                                                             {11, euroInteri(cell(11))}};
            for (const auto& [campo, v] : campiAttivi)
                if (v > 0)
                    add(campo, importo16(v));
        }
        if (passive) {
            const std::pair<int, long long> campiPassivi[] = {{12, passivi},
                                                              {13, ivaPassivi},
                                                              {14, euroInteri(cell(15))},
                                                              {15, euroInteri(cell(12))},
                                                              {16, euroInteri(cell(13))}};
            for (const auto& [campo, v] : campiPassivi)
                if (v > 0)
                    add(campo, importo16(v));
        }
        return;
    }
    const Valore numero = testo16(cell(4));
    const Valore emissione = data16(cell(5));
    const Valore registrazione = data16(cell(6));
    const bool registrata = vb::val(vb::trimView(registrazione)) > 0;
    const long long imponibile = euroInteri(cell(7));
    const long long iva = euroInteri(cell(8));
    const bool oltre = imponibile > 999999;
    const std::string c3 = carattere(qc, 3), c4 = carattere(qc, 4), c5 = carattere(qc, 5),
                      c6 = carattere(qc, 6);
    if (quadro == "FE") {
        if (vb::val(c6) > 0) {
            add(3, segno16(c6));
            ++n.feRiepilogativi;
        } else {
            add(pivaPositiva ? 1 : 2, pivaPositiva ? piva : cf);
            ++n.fe;
        }
        if (vb::val(c4) > 0)
            add(4, segno16(c4));
        if (c3 != " ")
            add(5, segno16(c3));
        if (vb::val(c5) > 0)
            add(6, segno16(c5));
        add(registrata ? 8 : 7, registrata ? registrazione : emissione);
        add(9, numero);
        if (imponibile != 0)
            add(10, importo16(imponibile));
        if (iva != 0)
            add(11, importo16(iva));
        if (oltre)
            add(12, segno16("1"));
    } else if (quadro == "NE") {
        ++n.ne;
        add(pivaPositiva ? 1 : 2, pivaPositiva ? piva : cf);
        add(registrata ? 4 : 3, registrata ? registrazione : emissione);
        add(5, numero);
        if (imponibile != 0)
            add(6, importo16(imponibile));
        if (iva != 0)
            add(7, importo16(iva));
        if (oltre)
            add(8, segno16("1"));
    } else if (quadro == "FR") {
        if (vb::val(c6) > 0) {
            add(2, segno16(c6));
            ++n.frRiepilogativi;
        } else {
            add(1, piva);
            ++n.fr;
        }
        add(3, emissione);
        add(4, registrazione);
        if (vb::val(c4) > 0)
            add(5, segno16(c4));
        if (vb::val(c3) > 0)
            add(6, segno16(c3));
        if (vb::val(c5) > 0)
            add(7, segno16(c5));
        if (imponibile != 0)
            add(8, importo16(imponibile));
        if (iva != 0)
            add(9, importo16(iva));
        if (oltre)
            add(10, segno16("1"));
    } else if (quadro == "NR") {
        ++n.nr;
        add(1, piva);
        add(2, emissione);
        add(3, registrazione);
        if (imponibile != 0)
            add(4, importo16(imponibile));
        if (iva != 0)
            add(5, importo16(iva));
        if (oltre)
            add(6, segno16("1"));
    } else if (quadro == "DF") {
        ++n.df;
        add(1, cf);
        add(2, emissione);
        add(3, importo16(imponibile));
        if (c3 != " ")
            add(4, segno16(c3));
        if (oltre)
            add(5, segno16("1"));
    }
}

std::string recordA(const Frontespizio& f)
{
    Record a('A');
    a.put(16, "NSP00");
    a.put(21, f.mittente == 0 ? "01" : "10");
    a.put(23, testo(f.Text2[cfFornitore], 16));
    a.put(522, "0000");
    a.put(526, "0000");
    return a.bytes();
}

Record recordB(const Frontespizio& f, const std::string& anno, const std::string& produttore,
               bool aggregata)
{
    const auto& t = f.Text2;
    Record b('B');
    b.put(2, testo(t[cfObbligato], 16));
    b.put(18, "00000001");
    b.put(74, cp(vb::left(produttore, 16)), 16);
    static const char* const invio[3] = {"100", "010", "001"};
    b.put(90, invio[f.tipoinvio >= 0 && f.tipoinvio < 3 ? f.tipoinvio : 0]);
    b.put(93, zeri(t[protocolloTelematico], 17));
    b.put(110, zeri(t[protocolloDocumento], 6));
    b.put(116, aggregata ? "10" : "01");
    b.put(118, "000000000001");
    b.put(130, testo(t[3], 11));
    b.put(141, testo(t[5], 6));
    b.put(147, testo(t[7], 12));
    b.put(159, testo(t[8], 12));
    b.put(171, testo(t[6], 50));
    b.put(221, testo(t[9], 24));
    b.put(245, testo(t[10], 20));
    if (!vb::trim(t[cognomeSoggetto]).empty()) {
        b.put(265, f.sessofor == 1 ? "F" : "M");
        b.put(266, data8(f.text[0]), 8);
    } else {
        b.put(266, "00000000");
    }
    b.put(274, testo(t[11], 40));
    b.put(314, testo(t[12], 2));
    b.put(316, testo(t[13], 60));
    b.put(376, testo(anno, 4));
    b.put(382, testo(t[14], 16));
    b.put(398, zeri(t[15], 2));
    b.put(400, vb::val(f.text[1]) == 0 ? std::string("00000000") : data8(f.text[1]), 8);
    b.put(408, vb::val(f.text[2]) == 0 ? std::string("00000000") : data8(f.text[2]), 8);
    b.put(416, testo(t[16], 24));
    b.put(440, testo(t[17], 20));
    if (!vb::trim(t[cognomeDichiarante]).empty()) {
        b.put(460, f.xsessofor == 1 ? "F" : "M");
        b.put(461, data8(f.text[3]), 8);
    } else {
        b.put(461, "00000000");
    }
    b.put(469, testo(t[18], 40));
    b.put(509, testo(t[19], 2));
    b.put(511, testo(t[20], 60));
    b.put(571, testo(t[21], 16));
    b.put(587, zeri(t[22], 5));
    b.put(592, f.mittente == 0 ? "1" : "2");
    b.put(594, vb::val(f.text[4]) > 0 ? data8(f.text[4]) : std::string("00000000"), 8);
    return b;
}

std::string recordE(const Frontespizio& f, const std::string& produttore, const Conteggi& n)
{
    Record e('E');
    e.put(2, testo(f.Text2[cfObbligato], 16));
    e.put(18, "00000001");
    e.put(74, cp(vb::left(produttore, 16)), 16);
    const std::pair<const char*, long> totali[] = {
        {"TA001001", n.fa}, {"TA002001", n.sa}, {"TA004001", n.fe},
        {"TA004002", n.feRiepilogativi}, {"TA005001", n.fr}, {"TA005002", n.frRiepilogativi},
        {"TA006001", n.ne}, {"TA007001", n.nr}, {"TA008001", n.df}};
    int colonna = 90;
    for (const auto& [codice, conta] : totali)
        if (conta > 0) {
            e.put(colonna, std::string(codice) + vb::padLeft(std::to_string(conta), 16));
            colonna += 24;
        }
    return e.bytes();
}

std::string recordZ(const Conteggi& n, bool aggregata)
{
    Record z('Z');
    z.put(16, "000000001");
    z.put(25, vb::zeroPad(aggregata ? n.dettagli : 0, 9));
    z.put(34, vb::zeroPad(aggregata ? 0 : n.dettagli, 9));
    z.put(43, "000000001");
    return z.bytes();
}

} // namespace

long long euroInteri(const std::string& importo)
{
    const std::string_view t = vb::trimView(importo);
    // An empty cell, as many of a row are, is no amount.
    if (t.empty())
        return 0;
    // An amount as the list writes it (digits with a point between thousands, a comma and at
    // most two decimals) read by its digits: the whole euro, or 1 for an amount above 0 up to 1.
    {
        long long intero = 0;
        bool cifre = false, centesimi = false, virgola = false;
        int decimali = 0;
        bool semplice = true;
        for (std::size_t i = 0; semplice && i < t.size(); ++i) {
            const char c = t[i];
            if (c >= '0' && c <= '9') {
                if (virgola) {
                    semplice = ++decimali <= 2;
                    centesimi = centesimi || c != '0';
                } else {
                    // Up to twelve digits of euro, well inside what a double holds exactly.
                    intero = intero * 10 + (c - '0');
                    cifre = true;
                    semplice = intero < 1000000000000LL;
                }
            } else if (c == '.') {
                semplice = !virgola && cifre && i + 1 < t.size() && t[i + 1] >= '0' &&
                           t[i + 1] <= '9';
            } else if (c == ',') {
                semplice = !virgola && cifre;
                virgola = true;
            } else {
                semplice = false;
            }
        }
        if (semplice && cifre)
            return (intero == 0 && centesimi) || (intero == 1 && !centesimi) ? 1 : intero;
    }
    const double v = amb::printing::valnum(importo);
    if (v > 0 && v <= 1)
        return 1;
    return static_cast<long long>(std::floor(v));
}

FileTelematico creafiletelematico(const Frontespizio& f, const std::string& anno,
                                  const std::string& produttore, const Elenco& elenco)
{
    FileTelematico out;
    if (elenco.tagliato) {
        out.rifiuto = "L'elenco delle operazioni non è completo (supera le righe gestibili): "
                      "il file telematico non è stato creato.";
        return out;
    }
    const bool aggregata = elenco.aggregata;
    // The rows of each module in list order, module m at m - 1; a row without a progressive
    // falls in no module.
    std::vector<std::vector<std::pair<int, int>>> moduli; // (row, position)
    for (int r = 1; r < elenco.righeusate(); ++r) {
        std::string riserva;
        const std::string_view quadro = quadroDi(
            elenco.cella(r, aggregata ? colonnaQuadroAggregata : colonnaQuadroAnalitica), riserva);
        const double p = std::floor(vb::val(elenco.cella(r, 0)));
        if (p < 1 || quadro.empty())
            continue;
        const long s = dimensioneModulo(quadro, aggregata);
        const long m = static_cast<long>(std::floor((p - 1) / static_cast<double>(s))) + 1;
        if (m > moduliMassimi) {
            out.rifiuto = "Il quadro " + std::string(quadro) + " ha più operazioni di quante ne contengano " +
                          std::to_string(moduliMassimi) +
                          " moduli del file telematico: il file non è stato creato.";
            return out;
        }
        if (moduli.size() < static_cast<std::size_t>(m))
            moduli.resize(static_cast<std::size_t>(m));
        moduli[static_cast<std::size_t>(m - 1)].emplace_back(r, static_cast<int>(p - s * (m - 1)));
    }
    out.byte = recordA(f);
    Record b = recordB(f, anno, produttore, aggregata);
    const std::size_t inizioB = out.byte.size();
    out.byte += b.bytes();
    Dettagli d(f, produttore, aggregata, out.byte);
    // The modules from the first, up to the first without rows.
    for (long m = 1; m <= static_cast<long>(moduli.size()); ++m) {
        const auto& righe = moduli[static_cast<std::size_t>(m - 1)];
        if (righe.empty())
            break;
        d.modulo(m);
        for (const auto& [r, pos] : righe) {
            std::string riserva;
            const std::string_view quadro = quadroDi(
                elenco.cella(r, aggregata ? colonnaQuadroAggregata : colonnaQuadroAnalitica),
                riserva);
            operazione(d, elenco, r, quadro, pos, aggregata);
        }
        d.chiudi();
    }
    const Conteggi& n = d.conteggi;
    out.byte += recordE(f, produttore, n);
    auto mark = [](bool on) { return on ? "1" : "0"; };
    b.put(118, mark(n.fa > 0));
    b.put(119, mark(n.sa > 0));
    b.put(121, mark(n.fe > 0 || n.feRiepilogativi > 0));
    b.put(122, mark(n.fr > 0 || n.frRiepilogativi > 0));
    b.put(123, mark(n.ne > 0));
    b.put(124, mark(n.nr > 0));
    b.put(125, mark(n.df > 0));
    out.byte.replace(inizioB, static_cast<std::size_t>(lunghezzaRecord), b.bytes());
    out.byte += recordZ(n, aggregata);
    out.conteggi = n;
    return out;
}

} // namespace ambdope
