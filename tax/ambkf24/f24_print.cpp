/*
 * Lays an F24 form out as positioned text records and writes them to a print file. recordStampaF24
 * goes down the page from the header to the payment date; whole fields, row slots and amounts each
 * have a helper, and all of them end in testo, which makes the record. Row amounts, section totals
 * and the final balance come from the shared totals functions in cents, the same ones the payment
 * file uses for its rows and totals. stampaf24 sends the finished list to the file and closes the
 * page.
 */
#include "tax/ambkf24/f24_print.h"

#include "platform/vb/strings.h"
#include "tax/ambkf24/f24_boxes.h"
#include "tax/ambkf24/f24_totals.h"

#include <cstdio>

namespace ambkf24 {

using amb::records::RecF24;
using amb::records::slotF24;
using amb::report::RecStampa;

namespace {

using Out = std::vector<RecStampa>;
using Campo = CampoF24;

// A whole field is printed at its full width; a character below 32 (NUL where the field was
// never written) is printed as a blank, as the print description file holds text lines.
void testo(Out& out, double x, double y, std::string text)
{
    // The text is taken by value, so the blanks go into this copy and the form's record stays as
    // it was.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32)
            c = ' ';
    out.push_back(amb::report::textRecord(x, y, 0, 9, 0, text, "arial", 0, 0));
}

// One record a character, `step` millimetres apart.
void perCarattere(Out& out, double x, double y, const std::string& text, int step)
{
    // Blanks inside the text are sent as well, so each character keeps its own cell: with x 42 and
    // step 5 the third character lands at 52.
    for (long k = 1; k <= vb::len(text); ++k)
        testo(out, x + step * (k - 1), y, vb::mid(text, k, 1));
}

std::string pezzo(const RecF24& r, Campo campo, int riga, int da = 1, int larghezza = slotF24)
{
    return pezzoRiga(r, campo, riga, da, larghezza);
}

// A cleaned row text at (x, y) when it is not empty.
void testoRiga(Out& out, double x, double y, const std::string& text)
{
    if (!text.empty())
        testo(out, x, y, text);
}

// The debit and credit of row `riga` of section `sezione` at their columns.
void importiRiga(Out& out, const RecF24& r, int sezione, int riga, int y)
{
    // 141 and 171 are the right edges of the columns, since importoStampa writes leftwards from x.
    importoStampa(out, debitoRiga(r, sezione, riga), 141, y);
    importoStampa(out, creditoRiga(r, sezione, riga), 171, y);
}

// The total line of section `sezione`: the sums of its rows as printed, and its balance.
void totali(Out& out, const RecF24& r, int sezione, int y)
{
    // totaliSezione also feeds the total records of the payment file, so paper and file show the
    // same sums. A balance of zero leaves its place empty.
    const TotaliSezione t = totaliSezione(r, sezione);
    importoStampa(out, t.debito, 141, y);
    importoStampa(out, t.credito, 171, y);
    importoStampa(out, t.saldo(), 202, y);
}

// A period slot: month from, year from, month to, year to at 79, 84, 97, 102.
void periodo(Out& out, const RecF24& r, Campo campo, int riga, int y)
{
    // Characters 3 and 10 of the slot are passed over. Each piece is tested on its own, so a
    // period with only its first half filled prints only that half.
    testoRiga(out, 79, y, pezzo(r, campo, riga, 1, 2));
    testoRiga(out, 84, y, pezzo(r, campo, riga, 4, 4));
    testoRiga(out, 97, y, pezzo(r, campo, riga, 8, 2));
    testoRiga(out, 102, y, pezzo(r, campo, riga, 11, 4));
}

} // namespace

// Writes the amount one digit at a time from the right, so that every digit falls in its cell
// whatever the length. With x 141, 123456 cents becomes "1234,56": 6 goes to 139, 5 to 137, the
// comma only moves the offset by 1, then 4 goes to 134, 3 to 132, 2 to 130 and 1 to 128.
void importoStampa(Out& out, long long cents, int x, int y)
{
    // An amount of zero prints nothing, so unused rows stay blank instead of showing 0,00.
    if (cents == 0)
        return;
    // Two decimals, no thousands separators, the decimal comma.
    const unsigned long long a = cents < 0 ? 0ULL - static_cast<unsigned long long>(cents)
                                           : static_cast<unsigned long long>(cents);
    char buf[64];
    // The absolute value is taken in unsigned arithmetic because negating the lowest long long
    // would overflow. Two fixed decimals turn 5 cents into "0,05".
    std::snprintf(buf, sizeof buf, "%s%llu,%02llu", cents < 0 ? "-" : "", a / 100, a % 100);
    const std::string formatted = buf;
    int offset = 0;
    for (long k = static_cast<long>(formatted.size()) - 1; k >= 0; --k) {
        const char c = formatted[static_cast<size_t>(k)];
        if (c == ',') {
            offset += 1;
            continue;
        }
        offset += 2;
        testo(out, x - offset, y, std::string(1, c));
    }
}

// Each section block sets its rows 4 apart below its own base: in the first, 81 + 4 * k runs from
// 85 to 105. The section number given to importiRiga and totali must match the fields read beside
// it, or the amounts of another section would appear on these rows.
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

    {
        for (int k = 1; k <= 6; ++k) {
            const int y = 81 + 4 * k;
            testoRiga(out, 60, y, pezzo(r, &RecF24::erariotributo, k));
            testoRiga(out, 81, y, pezzo(r, &RecF24::erariorateazione, k));
            testoRiga(out, 99, y, pezzo(r, &RecF24::erarioanno, k));
            importiRiga(out, r, 0, k, y);
        }
        perCarattere(out, 8, 110, r.codiceufficio, 5);
        perCarattere(out, 29, 110, r.codiceatto, 5);
        totali(out, r, 0, 110);
    }
    {
        for (int k = 1; k <= 4; ++k) {
            const int y = 119 + 4 * k;
            testoRiga(out, 9, y, pezzo(r, &RecF24::inpssede, k));
            testoRiga(out, 21, y, pezzo(r, &RecF24::inpscausale, k));
            testoRiga(out, 34, y, pezzo(r, &RecF24::inpsmatricola, k));
            periodo(out, r, &RecF24::inpsperiodo, k, y);
            importiRiga(out, r, 1, k, y);
        }
        totali(out, r, 1, 140);
    }
    {
        for (int k = 1; k <= 4; ++k) {
            const int y = 149 + 4 * k;
            // The code is spread out one character every 4, so it goes through perCarattere; the
            // test for empty does here what testoRiga does for the other fields.
            const std::string codice = pezzo(r, &RecF24::regionecodice, k);
            if (!codice.empty())
                perCarattere(out, 9, y, codice, 4);
            testoRiga(out, 60, y, pezzo(r, &RecF24::regionetributo, k));
            testoRiga(out, 81, y, pezzo(r, &RecF24::regionerateazione, k));
            testoRiga(out, 99, y, pezzo(r, &RecF24::regioneanno, k));
            importiRiga(out, r, 2, k, y);
        }
        totali(out, r, 2, 170);
    }
    testoRiga(out, 106, 174, puliscicampo(r.idoperazione));
    {
        for (int k = 1; k <= 4; ++k) {
            const int y = 178 + 4 * k;
            const std::string ente = pezzo(r, &RecF24::imuente, k);
            if (!ente.empty())
                perCarattere(out, 8, y, ente, 4);
            // Reading one mark at a time keeps the columns 27, 32, 37 and 42 fixed: a missing mark
            // prints nothing and does not pull the next one to the left.
            for (int m = 0; m < 4; ++m)
                testoRiga(out, 27 + 5 * m, y, pezzo(r, &RecF24::imucontrassegni, k, m + 1, 1));
            testoRiga(out, 47, y, pezzo(r, &RecF24::imucontrassegni, k, 5, 2));
            testoRiga(out, 60, y, pezzo(r, &RecF24::imutributo, k));
            testoRiga(out, 81, y, pezzo(r, &RecF24::imurateazione, k));
            testoRiga(out, 99, y, pezzo(r, &RecF24::imuanno, k));
            importiRiga(out, r, 3, k, y);
        }
        importoStampa(out, detrazioneImu(r), 53, 200);
        totali(out, r, 3, 200);
    }
    {
        for (int k = 1; k <= 3; ++k) {
            const int y = 208 + 4 * k;
            testoRiga(out, 36, y, pezzo(r, &RecF24::inailsede, k));
            testoRiga(out, 51, y, pezzo(r, &RecF24::inailditta, k));
            testoRiga(out, 73, y, pezzo(r, &RecF24::inailcc, k));
            testoRiga(out, 87, y, pezzo(r, &RecF24::inailriferimento, k));
            testoRiga(out, 101, y, pezzo(r, &RecF24::inailcausale, k));
            importiRiga(out, r, 4, k, y);
        }
        totali(out, r, 4, 225);
    }
    {
        // One code serves the whole section, so it is printed once, at 233, which is the line of
        // the first row (229 + 4).
        const std::string ente = puliscicampo(r.entecodice);
        if (!ente.empty())
            perCarattere(out, 8, 233, ente, 4);
        for (int k = 1; k <= 2; ++k) {
            const int y = 229 + 4 * k;
            testoRiga(out, 25, y, pezzo(r, &RecF24::entesede, k));
            testoRiga(out, 39, y, pezzo(r, &RecF24::entecausale, k));
            testoRiga(out, 52, y, pezzo(r, &RecF24::enteposizione, k));
            periodo(out, r, &RecF24::enteperiodo, k, y);
            importiRiga(out, r, 5, k, y);
        }
        totali(out, r, 5, 242);
    }
    // A negative balance is printed with its minus sign; refusing it is left to the payment file.
    importoStampa(out, saldoFinale(r), 202, 250);
    const std::string d = r.datavers;
    // Drops the separators so that the digits fill eight cells: "16/06/2024" becomes 16062024,
    // printed from 11 to 46.
    perCarattere(out, 11, 275, vb::mid(d, 1, 2) + vb::mid(d, 4, 2) + vb::mid(d, 7, 4), 5);
    return out;
}

// The page has to be ended after the last record and before the close, and the result of the close
// is what the caller gets.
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
