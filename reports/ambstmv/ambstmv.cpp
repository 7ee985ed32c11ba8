/*
 * Lists what each article sold in a period by summing the warehouse movements into a work file,
 * one record per article number, and then reading the articles back through the window's filters.
 * elaboravenduto drives the stages in order: reset the sums, scan the movements, list the
 * articles. A failed stage skips the later ones, but the work file is released on each path, and
 * at most one failed file is reported at the end.
 */
#include "reports/ambstmv/ambstmv.h"

#include "common/archives/warehouse_movements.h"
#include "common/reportprogram/article_variants.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/scan.h"
#include "reports/ambstmv/program.h"

namespace ambstmv {

using amb::records::RecAnalisi;
using amb::records::RecArticolo;
using amb::records::RecMovMag;

// Dates are compared as text, which is chronological for fixed-width "yyyymmdd" keys: "20241231"
// comes before "20250101". When `from` is later than `to`, no date can pass.
bool venditaDelPeriodo(const RecMovMag& m, const std::string& from, const std::string& to)
{
    // Each type but Carico passes, while `progressivi` must be exactly 1: both 0 and 99 are
    // refused.
    return m.data >= from && m.data <= to &&
           m.tipo != static_cast<int16_t>(amb::records::TipoMovimento::Carico) &&
           m.progressivi == 1 && m.annullato == 0;
}

// The sold goods show the columns of the sales statistics.
Ambstmv::Ambstmv(Program& program)
    : SoldGoodsWindow(program, amb::reportprogram::variante(
                                   amb::reportprogram::ProgrammaArticoli::StatisticaVendite)
                                   .colonne)
{
    text1.KeyPress = [this](int i, int& key) { amb::report::periodKeyPress(text1, i, key); };
    amb::report::collegaControllodata(text1);
}

std::span<forms::DatePicker* const> Ambstmv::date()
{
    // The span returned views this member array; over a local array it would dangle as soon as the
    // call ended.
    date_ = {&text1[0], &text1[1]};
    return date_;
}

void Ambstmv::elaboravenduto()
{
    comincia();
    const std::string from = amb::report::periodKey(text1[0]);
    const std::string to = amb::report::periodKey(text1[1]);
    auto& files = program_.files();
    // Both counts fall to 0 when the counters cannot be read, which leaves the record ranges below
    // empty.
    const bool contati = program_.leggicontatori();
    const long articoli = contati ? program_.contatori[0] : 0;
    const long movimenti = contati ? program_.contatori[1] : 0;
    std::string failed;
    // The sums of every article of the archive, in the work file, then the articles read back.
    if (!files.tmp.azzera(articoli)) {
        failed = files.tmp.path();
    } else {
        RecMovMag m;
        // Kept outside the callback, so that after the scan a work file that failed can be told
        // from a movement file that could not be read.
        bool sommati = true;
        const bool letti =
            vb::scan(files.mag, 1, movimenti, [&](long, vb::RecordBytes<RecMovMag> r) {
                if (r.empty())
                    return true;
                // `m` is reused from record to record and only these seven fields are filled, so a
                // condition on another field needs that field added here.
                r.into<&RecMovMag::data, &RecMovMag::progressivi, &RecMovMag::articolo,
                       &RecMovMag::quantita, &RecMovMag::prezzo, &RecMovMag::tipo,
                       &RecMovMag::annullato>(m);
                if (!venditaDelPeriodo(m, from, to))
                    return true;
                // The article number is the record number in the work file. Without the period
                // test above, other movements would enter the sums.
                sommati = files.tmp.aggiungi(m.articolo, [&m](RecAnalisi& a) {
                    // A credit note lowers both sums: 3 pieces at 10 and then -1 at 10 leave 2
                    // pieces worth 20.
                    a.quantita += m.quantita;
                    a.valore += amb::archives::importoVendita(m.quantita, m.prezzo);
                });
                return sommati;
            });
        if (!letti)
            failed = files.mag.path();
        else if (!sommati)
            failed = files.tmp.path();
        else {
            bool illeggibile = false;
            const bool elencati = amb::reportprogram::elencaArticoli(
                files, articoli, filtro(),
                [&](long n, const RecArticolo& a) {
                    RecAnalisi s;
                    // A sum that cannot be read is not listed, nor taken for another's.
                    if (files.tmp.leggi(n, s) == vb::ReadStatus::Failed) {
                        // Returning true goes on to the next article, so one unreadable sum does
                        // not cut the list short; the flag has it reported afterwards.
                        illeggibile = true;
                        return true;
                    }
                    return riga(n, a, s.quantita, s.valore);
                },
                failed);
            // When the listing itself fails, the path already in `failed` is kept.
            if (elencati && illeggibile)
                failed = files.tmp.path();
        }
    }
    // Reached on success and failure alike, and before the message, so the work file is not held
    // locked while the message is on screen.
    files.tmp.termina();
    chiudi();
    if (!failed.empty())
        forms::showFileError(app(), program_.err(), failed);
}

} // namespace ambstmv
