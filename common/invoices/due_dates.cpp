/*
 * Turns a payment term into due dates and amounts, keeping no state between calls. The parsed rule
 * and the moves read by spostamenti go to scadenze, which has calcscad work out each date; the
 * same rule goes to rate, which splits the amount. Both take an instalment past the first as
 * existing when its months are above 0, so their results match index by index. rateaccorpate works
 * on the finished texts and folds a longer list into a document's places.
 */
#include "common/invoices/due_dates.h"

#include "common/archives/rows_file.h"
#include "common/printing/number_format.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace amb::invoices {

Spostamenti spostamenti(const archives::CodeTables& tables)
{
    const archives::DueDateShift agosto = tables.augustShift();
    const archives::DueDateShift dicembre = tables.decemberShift();
    Spostamenti s;
    s.giornoAgosto = static_cast<int>(vb::val(agosto.giorno));
    s.giornoDicembre = static_cast<int>(vb::val(dicembre.giorno));
    // A move switched on without a usable day stays off, so calcscad never sets a day of 0.
    s.agosto = agosto.attivo && s.giornoAgosto > 0;
    s.dicembre = dicembre.attivo && s.giornoDicembre > 0;
    return s;
}

archives::PaymentRule regolapagamento(const archives::CodeTables& tables, int modo)
{
    if (modo < 1 || modo > 60)
        return {};
    return archives::CodeTables::parseRule(vb::trim(tables.paymentTerm(modo).regola));
}

std::string calcscad(int day, int month, int year, int mesi, bool fineMese, int giorno,
                     const Spostamenti& s)
{
    auto nextMonth = [&] {
        if (++month > 12) {
            month = 1;
            ++year;
        }
    };
    for (int i = 0; i < mesi; ++i)
        nextMonth();
    if (fineMese) {
        // From 31/01/2015 with one month, a `giorno` of 10 goes on to 10/03/2015, while 0 stops at
        // 28/02/2015.
        if (giorno > 0) {
            day = giorno;
            nextMonth();
        } else {
            day = vb::daysInMonth(year, month);
        }
    }
    // The day is cut only once all months are added, so a short month on the way costs nothing:
    // 31/01/2015 plus two months is 31/03/2015, not the 28th.
    day = std::min(day, vb::daysInMonth(year, month));
    if (s.agosto && month == 8) {
        month = 9;
        day = std::min(s.giornoAgosto, vb::daysInMonth(year, month));
    }
    // This looks at the day after the cut above, so a 31 December reached by the end-of-month rule
    // moves too, while the 30th stays.
    if (s.dicembre && month == 12 && day == 31) {
        month = 1;
        ++year;
        day = std::min(s.giornoDicembre, vb::daysInMonth(year, month));
    }
    return vb::Date::fromDmy(day, month, year).format();
}

std::array<std::optional<std::string>, rateMassime>
scadenze(const vb::Date& documento, const archives::PaymentRule& rule, const Spostamenti& s)
{
    std::array<std::optional<std::string>, rateMassime> out;
    for (int i = 0; i < rateMassime; ++i) {
        const int mesi = rule.mesi[static_cast<size_t>(i)];
        if (i == 0 || mesi > 0)
            out[static_cast<size_t>(i)] = calcscad(documento.day(), documento.month(),
                                                   documento.year(), mesi, rule.fineMese,
                                                   rule.giorni, s);
    }
    return out;
}

std::array<std::optional<double>, rateMassime> rate(const printing::Settings& settings,
                                                    double netto,
                                                    const archives::PaymentRule& rule)
{
    int count = 1;
    for (int i = 1; i < rateMassime; ++i)
        if (rule.mesi[static_cast<size_t>(i)] > 0)
            ++count;
    const double quota = printing::arrotimporto(settings, netto / count);
    std::array<std::optional<double>, rateMassime> out;
    for (int i = 1; i < rateMassime; ++i)
        if (rule.mesi[static_cast<size_t>(i)] > 0)
            out[static_cast<size_t>(i)] = quota;
    // The first instalment absorbs the rounding, so the parts add up to `netto`: with two
    // decimals, 200 over three gives a share of 66.67 and a first instalment of 66.66.
    out[0] = netto - (count - 1) * quota;
    return out;
}

std::array<Rata, postiRate> rateaccorpate(std::span<const Rata> tutte)
{
    constexpr size_t posti = postiRate;
    std::array<Rata, postiRate> rate{};
    for (size_t k = 0; k < std::min(tutte.size(), posti); ++k)
        rate[k] = tutte[k];
    // An amount as its box shows it: typed with the decimal comma, or proposed with the point.
    const auto importo = [](const Rata& r) { return amb::archives::valvirgola(r.importo); };
    const auto conImporto = [&importo](const Rata& r) { return importo(r) > 0; };
    // The size test must come first: with fewer elements than places, begin() + posti would point
    // past the end.
    if (tutte.size() <= posti || std::none_of(tutte.begin() + posti, tutte.end(), conImporto))
        return rate;
    long long centesimi = 0;
    std::string scadenza;
    // Starts at the fourth place itself: 10.50, 0 and 20.25 in places four to six give 3075 cents,
    // "30.75", due on the sixth's date.
    for (size_t k = posti - 1; k < tutte.size(); ++k)
        if (conImporto(tutte[k])) {
            // Rounded, not truncated: 0.29 * 100 falls just below 29 in a double and would lose a
            // cent.
            centesimi += std::llround(importo(tutte[k]) * 100);
            scadenza = tutte[k].scadenza;
        }
    char testo[32];
    std::snprintf(testo, sizeof testo, "%lld.%02lld", centesimi / 100, centesimi % 100);
    rate[posti - 1] = {testo, scadenza};
    return rate;
}

} // namespace amb::invoices
