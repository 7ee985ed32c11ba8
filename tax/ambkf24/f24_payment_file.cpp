/*
 * Turns one F24 form into the fixed-width records of the payment file and writes them to disk.
 * componifilef24 checks the dates and the signs of the amounts, then builds the records in file
 * order, each through a Riga that starts blank and gets its fields by position. For each section
 * it writes the rows that have a key code, then a total record, and carries the balance and the
 * credits on to the payment and trailer records. A refusal leaves a reason and no records.
 * scrivifilef24 only adds the line ends and writes, so the form must have been accepted before it
 * is called.
 */
#include "tax/ambkf24/f24_payment_file.h"

#include "common/printing/number_format.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "tax/ambkf24/f24_boxes.h"
#include "tax/ambkf24/f24_totals.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace ambkf24 {

using amb::records::RecF24;
using amb::records::slotF24;

namespace {

// A record under construction: blanks, fields put at their positions.
class Riga
{
public:
    // Positions count from 1, as in a record layout. The code goes to 2 and 3, so position 1 stays
    // blank, as does any position that no later call fills.
    explicit Riga(const std::string& codice) : s_(lunghezzaRecordF24, ' ') { testo(2, 2, codice); }
    // Text left-aligned, padded with blanks, cut to the width; one Windows-1252 byte a
    // character, as the file is sent.
    Riga& testo(int pos, int width, const std::string& text)
    {
        // Converting comes before cutting because the width counts bytes of the file: an accented
        // letter that takes two bytes in memory takes one here, and cutting first could split it
        // and shift the padding.
        std::string t = vb::toCp1252(text);
        t.resize(static_cast<size_t>(width), ' ');
        // A field never written holds NUL: the bank gets blanks.
        for (char& c : t)
            if (static_cast<unsigned char>(c) < 32)
                c = ' ';
        // Exactly width characters replace width characters, so the record keeps its length. This
        // holds only while pos + width - 1 stays within lunghezzaRecordF24; a field running past
        // the end would lengthen the record.
        s_.replace(static_cast<size_t>(pos - 1), static_cast<size_t>(width), t);
        return *this;
    }
    // A whole number with zeros on the left, its last `width` digits.
    Riga& numero(int pos, int width, long long n)
    {
        // With width 2, the number 3 becomes "00" + "3" = "003", and its last two characters give
        // "03".
        return testo(pos, width, vb::right(std::string(static_cast<size_t>(width), '0') +
                                               std::to_string(n),
                                           width));
    }
    // An amount in whole cents on 15 digits. The file has no room for a sign: the callers
    // refuse a negative row and write a balance as its sign and its absolute value.
    Riga& importo(int pos, long long cents) { return numero(pos, 15, cents); }
    const std::string& str() const { return s_; }

private:
    // Stays lunghezzaRecordF24 bytes long from the constructor on; the trailer and the line ends
    // are added on that basis.
    std::string s_;
};

// Rows count from 1, and so does da inside the slot; without the last two arguments the whole slot
// is read.
std::string pezzo(const RecF24& r, CampoF24 campo, int riga, int da = 1, int larghezza = slotF24)
{
    return pezzoRiga(r, campo, riga, da, larghezza);
}

std::string date8(const vb::Date& d)
{
    return d.ymd();
}

// Leaves out characters 5 and 6, the century: 05032024 gives "0503" + "24" = "050324".
std::string oggi6(const vb::Date& d)
{
    return vb::mid(d.stored(), 1, 4) + vb::mid(d.stored(), 7, 2);
}

// What the section records add to the file, in cents.
struct Totali
{
    // A single section may add a negative balance here; only the sum over all the sections is
    // tested for its sign.
    long long saldo = 0;
    // Total credits of the sections written, needed only by payment record 50-01.
    long long crediti = 0;
};

// The row record of section `q`, row r (from 1), numbered `n`.
std::string rigaSezione(const RecF24& r, int q, int k, int n, const std::string& forma)
{
    // Here k is the row, from 1, and r is the whole form. Section q has the odd subtype for its
    // rows and the next even one for its total, in totaleSezione: section 0 uses "01" and "02",
    // section 5 "11" and "12".
    static const char* const sottotipo[6] = {"01", "03", "05", "07", "09", "11"};
    Riga x("40");
    x.testo(4, 7, forma).testo(11, 2, sottotipo[q]);
    // Neither amount is below zero here, since componifilef24 calls importoNegativo before it
    // makes the first row record. importo relies on that, having no place for a sign.
    const long long deb = debitoRiga(r, q, k);
    const long long cre = creditoRiga(r, q, k);
    switch (q) {
    case 0:
        // The office and act codes belong to the whole section, not to a row, so each row record
        // repeats them.
        x.numero(13, 2, n)
            .testo(15, 4, pezzo(r, &RecF24::erariotributo, k))
            .testo(19, 8, pezzo(r, &RecF24::erariorateazione, k) + pezzo(r, &RecF24::erarioanno, k))
            .importo(27, deb)
            .importo(42, cre)
            .testo(57, 3, r.codiceufficio)
            .testo(60, 11, r.codiceatto);
        break;
    case 1:
        // The period slot is read by position: month at 1, year at 4, month at 8, year at 11, with
        // characters 3 and 10 skipped. "01/202403/2024" gives "012024" at 40 and "032024" at 46.
        x.numero(13, 2, n)
            .testo(15, 4, pezzo(r, &RecF24::inpssede, k))
            .testo(19, 4, pezzo(r, &RecF24::inpscausale, k))
            .testo(23, 17, pezzo(r, &RecF24::inpsmatricola, k))
            .testo(40, 6,
                   pezzo(r, &RecF24::inpsperiodo, k, 1, 2) + pezzo(r, &RecF24::inpsperiodo, k, 4, 4))
            .testo(46, 6,
                   pezzo(r, &RecF24::inpsperiodo, k, 8, 2) +
                       pezzo(r, &RecF24::inpsperiodo, k, 11, 4))
            .importo(52, deb)
            .importo(67, cre);
        break;
    case 2:
        // In this section and the next the body's code comes before the row number, so the number
        // moves to 15 here and to 17 there instead of 13.
        x.testo(13, 2, pezzo(r, &RecF24::regionecodice, k))
            .numero(15, 2, n)
            .testo(17, 4, pezzo(r, &RecF24::regionetributo, k))
            .testo(21, 8,
                   pezzo(r, &RecF24::regionerateazione, k) + pezzo(r, &RecF24::regioneanno, k))
            .importo(29, deb)
            .importo(44, cre);
        break;
    case 3: {
        x.testo(13, 4, pezzo(r, &RecF24::imuente, k))
            .numero(17, 2, n)
            .testo(19, 4, pezzo(r, &RecF24::imutributo, k))
            .testo(23, 8, pezzo(r, &RecF24::imurateazione, k) + pezzo(r, &RecF24::imuanno, k))
            .importo(31, deb)
            .importo(46, cre);
        // The four marks are read as held, not through pezzo, because their place tells which mark
        // it is. Held as " X  " they give "0100"; trimmed first, the X would pass for the first
        // mark.
        const std::string segni = vb::mid(r.imucontrassegni, slotF24 * (k - 1) + 1, 4);
        for (int m = 0; m < 4; ++m)
            x.testo(61 + m, 1, vb::mid(segni, m + 1, 1) == "X" ? "1" : "0");
        // The number of properties follows the marks in the same slot, at characters 5 and 6. It
        // is cut to a whole number and raised to 0 if negative, since numero would put a minus
        // sign among the digits.
        const double immobili = amb::printing::importoDi(pezzo(r, &RecF24::imucontrassegni, k, 5, 2));
        // The deduction and the operation identifier exist once in the form, so every row record
        // of this section carries the same ones.
        x.numero(65, 3, static_cast<long long>(std::max(0.0, std::trunc(immobili))))
            .importo(68, detrazioneImu(r))
            .testo(83, 18, puliscicampo(r.idoperazione));
        break;
    }
    case 4:
        // The one-character causale at 30 comes before the reference at 35, the reverse of the
        // printed order, and 31 to 34 stay blank.
        x.numero(13, 2, n)
            .testo(15, 5, pezzo(r, &RecF24::inailsede, k))
            .testo(20, 8, pezzo(r, &RecF24::inailditta, k))
            .testo(28, 2, pezzo(r, &RecF24::inailcc, k))
            .testo(30, 1, pezzo(r, &RecF24::inailcausale, k))
            .testo(35, 6, pezzo(r, &RecF24::inailriferimento, k))
            .importo(41, deb)
            .importo(56, cre);
        break;
    default:
        // The body's code is one field for the section rather than a slot for each row. It is
        // therefore cleaned directly and repeated on both rows.
        x.numero(13, 2, n)
            .testo(15, 4, puliscicampo(r.entecodice))
            .testo(19, 5, pezzo(r, &RecF24::entesede, k))
            .testo(24, 4, pezzo(r, &RecF24::entecausale, k))
            .testo(28, 9, pezzo(r, &RecF24::enteposizione, k))
            .testo(37, 6,
                   pezzo(r, &RecF24::enteperiodo, k, 1, 2) + pezzo(r, &RecF24::enteperiodo, k, 4, 4))
            .testo(43, 6,
                   pezzo(r, &RecF24::enteperiodo, k, 8, 2) +
                       pezzo(r, &RecF24::enteperiodo, k, 11, 4))
            .importo(49, deb)
            .importo(64, cre);
        break;
    }
    return x.str();
}

std::string totaleSezione(const RecF24& r, int q, const TotaliSezione& t, const std::string& forma)
{
    static const char* const sottotipo[6] = {"02", "04", "06", "08", "10", "12"};
    // Where the debit total starts in each section. In section 5 the body's code takes 13 to 16,
    // so the amounts begin at 17.
    static const int inizio[6] = {13, 13, 15, 17, 13, 17};
    Riga x("40");
    x.testo(4, 7, forma).testo(11, 2, sottotipo[q]);
    if (q == 5)
        x.testo(13, 4, puliscicampo(r.entecodice));
    const long long saldo = t.saldo();
    const int p = inizio[q];
    // From p come the debit, the credit, the sign and the balance. For section 0 that is 13, 28,
    // 43 and 44. A balance of -5000 cents is written as "N" and 000000000005000; zero counts as
    // positive, "P".
    x.importo(p, t.debito)
        .importo(p + 15, t.credito)
        .testo(p + 30, 1, saldo < 0 ? "N" : "P")
        .importo(p + 31, saldo < 0 ? -saldo : saldo);
    return x.str();
}

// Empty text counts as not numeric, so a text that passes can go to std::stoi without throwing for
// lack of digits.
bool soloCifre(const std::string& s)
{
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return !s.empty();
}

} // namespace

vb::Date datanascitaDi(const std::string& typed)
{
    const std::string t = vb::trim(typed);
    // Two accepted forms are eight characters long, ddmmyyyy and dd/mm/yy. The digit test here
    // settles the first, and the slashes tested further down settle the second.
    if (t.size() == 8 && soloCifre(t))
        return vb::Date::parseStored(t);
    if (t.size() == 10 && t[2] == '/' && t[5] == '/')
        return soloCifre(t.substr(0, 2) + t.substr(3, 2) + t.substr(6)) ? vb::Date::parse(t)
                                                                         : vb::Date{};
    if (t.size() == 8 && t[2] == '/' && t[5] == '/') {
        const std::string yy = t.substr(6);
        if (!soloCifre(t.substr(0, 2) + t.substr(3, 2) + yy))
            return {};
        // A two-digit year is of this century unless that puts the birth in the future.
        int year = 2000 + std::stoi(yy);
        // With today in 2024, 31/12/68 is first read as 2068, which is in the future, and so
        // becomes 1968, while 05/03/10 stays 2010. A birth in 1910 therefore has to be typed with
        // four digits.
        const vb::Date d =
            vb::Date::fromDmy(std::stoi(t.substr(0, 2)), std::stoi(t.substr(3, 2)), year);
        if (!d.isValid())
            return {};
        if (d > vb::Date::systemToday())
            return vb::Date::fromDmy(d.day(), d.month(), year - 100);
        return d;
    }
    return {};
}

// The caller gets either the complete file or only a reason. The two date checks return before any
// record is made, and every later refusal goes through rifiuta, which empties the list.
FileF24 componifilef24(const DatiFileF24& dati)
{
    FileF24 out;
    const RecF24& r = dati.record;
    const amb::archives::Bank& b = dati.banca;
    // The same form number links records 10, 20, 40 and 50; the file holds one form only.
    const std::string forma = "0000001";

    const std::string nascitaTesto = puliscicampo(r.datanascita);
    const vb::Date nascita = datanascitaDi(nascitaTesto);
    // A birth date left empty is accepted and gives blanks at 99 in record 10; only text that was
    // typed and is not a date stops the form.
    if (!nascitaTesto.empty() && !nascita.isValid()) {
        out.rifiuto = "la data di nascita del contribuente (" + nascitaTesto +
                      ") non è una data valida";
        return out;
    }
    // No exception for an empty field here: records 20 and 50-01 both need this date.
    const vb::Date versamento = vb::Date::parse(puliscicampo(r.datavers));
    if (!versamento.isValid()) {
        out.rifiuto = "la data del versamento non è una data valida";
        return out;
    }

    std::vector<std::string>& rec = out.records;
    // The trailer EF repeats sia, abi, the creation date and the company at these same positions,
    // so a change here belongs there too.
    rec.push_back(Riga("F4")
                      .testo(4, 5, b.sia)
                      .testo(9, 5, b.abi)
                      .testo(14, 6, oggi6(dati.oggi))
                      .testo(20, 20, dati.azienda)
                      .testo(105, 2, "2$")
                      .testo(107, 5, b.sia)
                      .testo(114, 1, "E")
                      .str());
    rec.push_back(Riga("10")
                      .testo(4, 7, forma)
                      .testo(11, 16, r.codicefiscale)
                      .testo(27, 24, r.cognome)
                      .testo(51, 20, r.nome)
                      .testo(71, 1, r.sesso)
                      .testo(72, 25, r.comunenascita)
                      .testo(97, 2, r.provnascita)
                      .testo(99, 8, nascita.isValid() ? date8(nascita) : std::string())
                      .testo(107, 7, forma)
                      .str());
    const std::string marca = vb::trim(r.annodiverso);
    rec.push_back(Riga("20")
                      .testo(4, 7, forma)
                      .testo(11, 25, r.comune)
                      .testo(36, 2, r.prov)
                      .testo(38, 35, r.indirizzo)
                      .testo(73, 8, date8(versamento))
                      .testo(81, 1, marca == "X" || marca == "x" ? "1" : "0")
                      .testo(82, 16, r.codicefiscalecoobbligato)
                      .testo(98, 2, r.codiceidentificativo)
                      .str());

    // Takes out by reference and returns a copy of it, so the records already added are dropped
    // before the caller sees the result.
    auto rifiuta = [&out](std::string why) {
        out.records.clear();
        out.rifiuto = std::move(why);
        return out;
    };
    // The file's amounts have no sign: a negative one would be sent as positive.
    if (std::string negativo = importoNegativo(r); !negativo.empty())
        return rifiuta(std::move(negativo));
    Totali tot;
    // q is also the case in rigaSezione and the index of the subtype and start tables, so the
    // order of sezioniF24 cannot change alone.
    for (int q = 0; q < static_cast<int>(sezioniF24.size()); ++q) {
        const SezioneF24& s = sezioniF24[static_cast<size_t>(q)];
        // Numbers the rows written, not the rows of the form: with rows 1 and 3 filled, the
        // records carry 1 and 2.
        int n = 0;
        for (int k = 1; k <= s.righe; ++k) {
            if (pezzo(r, s.chiaveCampo, k).empty()) {
                // The screen and the print count these amounts: the file must not drop them.
                if (debitoRiga(r, q, k) != 0 || creditoRiga(r, q, k) != 0)
                    return rifiuta("la riga " + std::to_string(k) + " della sezione " + s.nome +
                                   " ha degli importi ma non il " + s.chiave);
                continue;
            }
            rec.push_back(rigaSezione(r, q, k, ++n, forma));
        }
        if (n > 0) {
            // Every row left out has no amount, so these are the sums of the rows written.
            const TotaliSezione t = totaliSezione(r, q);
            rec.push_back(totaleSezione(r, q, t, forma));
            tot.saldo += t.saldo();
            tot.crediti += t.credito;
        }
    }
    // Tested only after the last section, because a credit in one may be covered by another: -5000
    // and 8000 leave 3000, which is accepted. Exactly zero passes too.
    if (tot.saldo < 0)
        return rifiuta("il saldo finale è negativo");

    const bool saldoZero = tot.saldo == 0;
    rec.push_back(Riga("50")
                      .testo(4, 7, forma)
                      .testo(11, 2, "01")
                      .testo(13, 5, b.abi)
                      .testo(18, 5, b.cab)
                      .testo(23, 12, b.numeroConto)
                      .testo(35, 1, b.cin)
                      .importo(36, tot.saldo)
                      .testo(51, 1, vb::trim(r.codicefiscalecoobbligato).empty() ? "0" : "1")
                      .testo(54, 16, dati.cfcreditore)
                      .testo(70, 1, saldoZero ? "1" : "2")
                      .testo(71, 8, date8(versamento))
                      .importo(79, tot.crediti)
                      .testo(96, 1, "3")
                      .str());
    rec.push_back(Riga("50")
                      .testo(4, 7, forma)
                      .testo(11, 2, "02")
                      .testo(13, 16, dati.cfcreditore)
                      .testo(33, 5, b.abi)
                      .testo(38, 5, b.cab)
                      .testo(63, 1, "1")
                      .str());
    // The trailer counts itself. One section with one row gives F4, 10, 20, two 40 and two 50,
    // seven records, so 8 is written.
    const long long count = static_cast<long long>(rec.size()) + 1;
    rec.push_back(Riga("EF")
                      .testo(4, 5, b.sia)
                      .testo(9, 5, b.abi)
                      .testo(14, 6, oggi6(dati.oggi))
                      .testo(20, 20, dati.azienda)
                      .numero(46, 7, 1)
                      .importo(53, tot.saldo)
                      .testo(68, 15, "000000000000000")
                      .numero(83, 7, count)
                      .testo(114, 1, "E")
                      .str());
    return out;
}

// A refused form has no records and would give an empty file, so look at rifiuto first.
bool scrivifilef24(vb::Err& err, const std::string& path, const FileF24& file)
{
    std::string bytes;
    for (const std::string& r : file.records)
        bytes += r + "\r\n";
    return vb::writeFile(err, path, bytes);
}

} // namespace ambkf24
