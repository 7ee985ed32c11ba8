#include "tax/ambkf24/f24_print.h"

#include "common/printing/number_format.h"
#include "platform/vb/strings.h"
#include "tax/ambkf24/f24_boxes.h"

#include <cmath>
#include <cstdio>

namespace ambkf24 {

using amb::records::RecF24;
using amb::records::slotF24;
using amb::report::RecStampa;

namespace {

using Out = std::vector<RecStampa>;
using Campo = std::string RecF24::*;

// A whole field is printed at its full width; a character below 32 (NUL where the field was
// never written) is printed as a blank, as the print description file holds text lines.
void testo(Out& out, double x, double y, std::string text)
{
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32)
            c = ' ';
    out.push_back(amb::report::textRecord(x, y, 0, 9, 0, text, "arial", 0, 0));
}

// One record a character, `step` millimetres apart.
void perCarattere(Out& out, double x, double y, const std::string& text, int step)
{
    for (long k = 1; k <= vb::len(text); ++k)
        testo(out, x + step * (k - 1), y, vb::mid(text, k, 1));
}

// Piece `da`, `larghezza` of row r (from 1) of a column field, cleaned.
std::string pezzo(const RecF24& r, Campo campo, int riga, int da = 1, int larghezza = slotF24)
{
    return puliscicampo(vb::mid(r.*campo, slotF24 * (riga - 1) + da, larghezza));
}

// A cleaned row text at (x, y) when it is not empty.
void testoRiga(Out& out, double x, double y, const std::string& text)
{
    if (!text.empty())
        testo(out, x, y, text);
}

// The sums of a section while its rows are written.
struct Somme
{
    double debito = 0;
    double credito = 0;
};

void importoRiga(Out& out, const std::string& text, int x, int y, double& somma)
{
    if (text.empty())
        return;
    const double v = amb::printing::importoDi(text);
    somma += v;
    importoStampa(out, v, x, y);
}

// The total line of a section; its balance goes to the final one.
void totali(Out& out, const Somme& s, int y, double& finale)
{
    importoStampa(out, s.debito, 141, y);
    importoStampa(out, s.credito, 171, y);
    const double saldo = s.debito - s.credito;
    importoStampa(out, saldo, 202, y);
    finale += saldo;
}

// A period slot: month from, year from, month to, year to at 79, 84, 97, 102.
void periodo(Out& out, const RecF24& r, Campo campo, int riga, int y)
{
    testoRiga(out, 79, y, pezzo(r, campo, riga, 1, 2));
    testoRiga(out, 84, y, pezzo(r, campo, riga, 4, 4));
    testoRiga(out, 97, y, pezzo(r, campo, riga, 8, 2));
    testoRiga(out, 102, y, pezzo(r, campo, riga, 11, 4));
}

} // namespace

void importoStampa(Out& out, double value, int x, int y)
{
    if (value == 0)
        return;
    // Two decimals, no thousands separators, the decimal comma.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", std::round(value * 100) / 100);
    const std::string formatted = buf;
    int offset = 0;
    for (long k = static_cast<long>(formatted.size()) - 1; k >= 0; --k) {
        const char c = formatted[static_cast<size_t>(k)];
        if (c == '.' || c == ',') {
            offset += 1;
            continue;
        }
        offset += 2;
        testo(out, x - offset, y, std::string(1, c));
    }
}

std::vector<RecStampa> recordStampaF24(const RecF24& r)
{
    Out out;
    // Header and contributor: whole fields as held.
    testo(out, 120, 15, r.banca);
    testo(out, 120, 25, r.agenzia);
    testo(out, 185, 25, r.provagenzia);
    perCarattere(out, 42, 39, r.codicefiscale, 5);
    testo(out, 196, 39, r.annodiverso);
    testo(out, 42, 47, r.cognome);
    testo(out, 149, 47, r.nome);
    perCarattere(out, 42, 56, r.datanascita, 5);
    testo(out, 87, 56, r.sesso);
    testo(out, 97, 56, r.comunenascita);
    perCarattere(out, 191, 56, r.provnascita, 5);
    testo(out, 42, 64, r.comune);
    perCarattere(out, 117, 64, r.prov, 5);
    testo(out, 130, 64, r.indirizzo);
    perCarattere(out, 67, 72, r.codicefiscalecoobbligato, 5);
    perCarattere(out, 190, 72, r.codiceidentificativo, 5);

    double finale = 0;
    {
        Somme s;
        for (int k = 1; k <= 6; ++k) {
            const int y = 81 + 4 * k;
            testoRiga(out, 60, y, pezzo(r, &RecF24::erariotributo, k));
            testoRiga(out, 81, y, pezzo(r, &RecF24::erariorateazione, k));
            testoRiga(out, 99, y, pezzo(r, &RecF24::erarioanno, k));
            importoRiga(out, pezzo(r, &RecF24::erariodebito, k), 141, y, s.debito);
            importoRiga(out, pezzo(r, &RecF24::erariocredito, k), 171, y, s.credito);
        }
        perCarattere(out, 8, 110, r.codiceufficio, 5);
        perCarattere(out, 29, 110, r.codiceatto, 5);
        totali(out, s, 110, finale);
    }
    {
        Somme s;
        for (int k = 1; k <= 4; ++k) {
            const int y = 119 + 4 * k;
            testoRiga(out, 9, y, pezzo(r, &RecF24::inpssede, k));
            testoRiga(out, 21, y, pezzo(r, &RecF24::inpscausale, k));
            testoRiga(out, 34, y, pezzo(r, &RecF24::inpsmatricola, k));
            periodo(out, r, &RecF24::inpsperiodo, k, y);
            importoRiga(out, pezzo(r, &RecF24::inpsdebito, k), 141, y, s.debito);
            importoRiga(out, pezzo(r, &RecF24::inpscredito, k), 171, y, s.credito);
        }
        totali(out, s, 140, finale);
    }
    {
        Somme s;
        for (int k = 1; k <= 4; ++k) {
            const int y = 149 + 4 * k;
            const std::string codice = pezzo(r, &RecF24::regionecodice, k);
            if (!codice.empty())
                perCarattere(out, 9, y, codice, 4);
            testoRiga(out, 60, y, pezzo(r, &RecF24::regionetributo, k));
            testoRiga(out, 81, y, pezzo(r, &RecF24::regionerateazione, k));
            testoRiga(out, 99, y, pezzo(r, &RecF24::regioneanno, k));
            importoRiga(out, pezzo(r, &RecF24::regionedebito, k), 141, y, s.debito);
            importoRiga(out, pezzo(r, &RecF24::regionecredito, k), 171, y, s.credito);
        }
        totali(out, s, 170, finale);
    }
    testoRiga(out, 106, 174, puliscicampo(r.idoperazione));
    {
        Somme s;
        for (int k = 1; k <= 4; ++k) {
            const int y = 178 + 4 * k;
            const std::string ente = pezzo(r, &RecF24::imuente, k);
            if (!ente.empty())
                perCarattere(out, 8, y, ente, 4);
            for (int m = 0; m < 4; ++m)
                testoRiga(out, 27 + 5 * m, y, pezzo(r, &RecF24::imucontrassegni, k, m + 1, 1));
            testoRiga(out, 47, y, pezzo(r, &RecF24::imucontrassegni, k, 5, 2));
            testoRiga(out, 60, y, pezzo(r, &RecF24::imutributo, k));
            testoRiga(out, 81, y, pezzo(r, &RecF24::imurateazione, k));
            testoRiga(out, 99, y, pezzo(r, &RecF24::imuanno, k));
            importoRiga(out, pezzo(r, &RecF24::imudebito, k), 141, y, s.debito);
            importoRiga(out, pezzo(r, &RecF24::imucredito, k), 171, y, s.credito);
        }
        const std::string detrazione = puliscicampo(r.imudetrazione);
        importoStampa(out, amb::printing::importoDi(detrazione), 53, 200);
        totali(out, s, 200, finale);
    }
    {
        Somme s;
        for (int k = 1; k <= 3; ++k) {
            const int y = 208 + 4 * k;
            testoRiga(out, 36, y, pezzo(r, &RecF24::inailsede, k));
            testoRiga(out, 51, y, pezzo(r, &RecF24::inailditta, k));
            testoRiga(out, 73, y, pezzo(r, &RecF24::inailcc, k));
            testoRiga(out, 87, y, pezzo(r, &RecF24::inailriferimento, k));
            testoRiga(out, 101, y, pezzo(r, &RecF24::inailcausale, k));
            importoRiga(out, pezzo(r, &RecF24::inaildebito, k), 141, y, s.debito);
            importoRiga(out, pezzo(r, &RecF24::inailcredito, k), 171, y, s.credito);
        }
        totali(out, s, 225, finale);
    }
    {
        const std::string ente = puliscicampo(r.entecodice);
        if (!ente.empty())
            perCarattere(out, 8, 233, ente, 4);
        Somme s;
        for (int k = 1; k <= 2; ++k) {
            const int y = 229 + 4 * k;
            testoRiga(out, 25, y, pezzo(r, &RecF24::entesede, k));
            testoRiga(out, 39, y, pezzo(r, &RecF24::entecausale, k));
            testoRiga(out, 52, y, pezzo(r, &RecF24::enteposizione, k));
            periodo(out, r, &RecF24::enteperiodo, k, y);
            importoRiga(out, pezzo(r, &RecF24::entedebito, k), 141, y, s.debito);
            importoRiga(out, pezzo(r, &RecF24::entecredito, k), 171, y, s.credito);
        }
        totali(out, s, 242, finale);
    }
    importoStampa(out, finale, 202, 250);
    const std::string d = r.datavers;
    perCarattere(out, 11, 275, vb::mid(d, 1, 2) + vb::mid(d, 4, 2) + vb::mid(d, 7, 4), 5);
    return out;
}

bool stampaf24(vb::Err& err, const std::string& path, const RecF24& record)
{
    amb::report::PrintFile rto(err);
    if (!rto.open(path, 1))
        return false;
    for (const RecStampa& rec : recordStampaF24(record))
        rto.write(rec);
    rto.pageEnd();
    return rto.close();
}

} // namespace ambkf24
