/*
 * Adds up the stock effect of the movements in one pass over the archive, into a table in memory,
 * and then writes that table article by article. The pass has to succeed before the first write,
 * so a failed read leaves the articles as they were.
 */
#include "common/archives/period_stock.h"

#include "common/archives/warehouse_movements.h"
#include "common/records/counters.h"
#include "platform/vb/scan.h"
#include "platform/vb/text_bounds.h"

namespace amb::archives {

using records::RecArticolo;
using records::RecMovMag;

bool quantitaperiodo(vb::Archive<RecMovMag>& mag, long movements, long articles,
                     const std::string& from, const std::string& to, std::vector<double>& out)
{
    // A negative article count gives an empty table, and the range test below then turns every
    // movement away.
    out.assign(static_cast<size_t>(std::max(articles, 0L)), 0.0);
    RecMovMag m;
    RecArticolo effetto;
    const vb::TextBounds period(from, to);
    return vb::scan(mag, 1, movements, [&](long, vb::RecordBytes<RecMovMag> r) {
        // The date is tested on the stored bytes, before the other fields are decoded.
        if (r.empty() || !period.holds(r.stored<&RecMovMag::data>()))
            return;
        r.into<&RecMovMag::articolo, &RecMovMag::quantita, &RecMovMag::prezzo, &RecMovMag::tipo,
               &RecMovMag::annullato, &RecMovMag::progressivi>(m);
        if (m.annullato == 1 || m.articolo < 1 || m.articolo > articles)
            return;
        // The record is reused, so the reset leaves in it just this movement's effect.
        effetto.disponibile = 0;
        effettoMovimento(effetto, m, 1);
        out[static_cast<size_t>(m.articolo - 1)] += effetto.disponibile;
    });
}

PeriodResult ricalcolaperiodo(vb::Archive<RecArticolo>& art, vb::Archive<RecMovMag>& mag,
                              CountersFile& tot, long articles, const std::string& from,
                              const std::string& to)
{
    PeriodResult result;
    records::RecContatore c;
    if (tot.read(records::CounterSlot::MovimentiMagazzino, c) == vb::ReadStatus::Failed) {
        result.failed = tot.path();
        return result;
    }
    std::vector<double> quantita;
    if (!quantitaperiodo(mag, c.count, articles, from, to, quantita)) {
        result.failed = mag.path();
        return result;
    }
    result.ok = true;
    for (long n = 1; n <= articles; ++n) {
        std::string failed;
        const double q = quantita[static_cast<size_t>(n - 1)];
        if (!changeArticle(
                art, n, [q](RecArticolo& a) { a.giacenzaperiodo = q; }, failed)) {
            result.ok = false;
            // A later failure replaces an earlier one, so the last file that failed is the one
            // named.
            result.failed = failed;
        }
    }
    return result;
}

} // namespace amb::archives
