/*
 * Applies up to six new payments of one invoice to its two records in memory and builds the
 * cash-book entry that goes with them. A Variant supplies what differs between issued and received
 * invoices, so the same code serves both sides. The texts become a CollectionEntry,
 * firstInvalidRow checks it, storeCollection changes the records, and the total and last date it
 * returns feed cashBookEntry. storeCollection does not test the dates again, so the check has to
 * come first. It adds to the amounts already paid: applying one entry twice to the same records
 * counts it twice.
 */
#include "common/payments/collection.h"

#include "common/payments/entry.h"

#include "common/printing/number_format.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace amb::payments {

using records::CounterSlot;
using records::RecFattura;
using records::RecFattura2;
using records::RecMovimento;
using records::Segno;

namespace {

// The values are matched to the members of Variant by position. Most are plain texts, so two of
// them swapped would still compile; keep the order of the struct.
const Variant collections{
    Side::Collections,
    "ambrelo.fte",
    "ambrelo.f2e",
    CounterSlot::FattureEmesse,
    "5101",
    {Segno::Avere, Segno::Dare, Segno::Avere},
    "Incasso fattura ",
    "Pagamento n.credito",
    "Incasso fattura emessa",
    "Pagamento nota di credito emessa",
    "Estremi delle scadenze e situazione degli incassi precedenti",
    "Incassi precedenti",
    "' incasso",
    "Nuovi incassi",
    "' rata: data incasso",
    "' rata è stata integralmente incassata? ",
    "Tutta la fattura è stata integralmente incassata? ",
    "Incasso tramite",
};

// The sides are the reverse of those for collections: paying a supplier debits the item and
// credits the means.
const Variant payments{
    Side::Payments,
    "ambrelo.ftr",
    "ambrelo.f2r",
    CounterSlot::FattureRicevute,
    "5201",
    {Segno::Dare, Segno::Avere, Segno::Dare},
    "Pagamento fattura",
    "Incasso n.credito ricevuta",
    "Pagamento fattura ricevuta",
    "Incasso nota di credito ricevuta",
    "Estremi delle scadenze e situazione dei pagamenti precedenti",
    "Pagamenti precedenti",
    "' pagamento",
    "Nuovi pagamenti",
    "' rata: data pagamento",
    "' rata è stata integralmente pagata?",
    "Tutta la fattura è stata integralmente pagata?",
    "Pagamento tramite",
};

std::string fourDigits(long n)
{
    return vb::zeroPad(n, 4);
}

// The date of a row as the window holds it. A date the date test accepts in a shorter form
// ("1/3/2024") is taken as dd/mm/yyyy, so that its characters give day, month and year; any
// other text is taken as typed.
std::string rowDate(const std::string& text)
{
    vb::Date d = vb::Date::parse(text);
    return d.isValid() ? d.format() : text;
}

Segno opposite(Segno s)
{
    return s == Segno::Dare ? Segno::Avere : Segno::Dare;
}

} // namespace

const Variant& variant(Side side)
{
    // The reference is to a constant of this file that lasts as long as the program, so callers
    // may keep it.
    return side == Side::Payments ? payments : collections;
}

std::string meansAccount(int choice)
{
    // Bank 2 gives "25010002"; 0 and 31 both give "25019999".
    return "2501" + (choice < 1 || choice > 30 ? std::string("9999") : fourDigits(choice));
}

std::string itemAccount(const Variant& v, int item)
{
    // With prefix "5101", item 0 gives "51010001" and item 12345 gives "51012345".
    return v.itemPrefix + fourDigits(item < 1 ? 1 : item % 10000);
}

int dataerrata(const std::string& text)
{
    return vb::Date::parse(vb::trim(text)).isValid() ? 0 : 1;
}

int dataerrata10(const std::string& text)
{
    const std::string t = vb::trim(text);
    // "1/3/2024" is a date but has eight characters, so it passes dataerrata and fails here.
    return vb::len(t) == 10 && dataerrata(t) == 0 ? 0 : 1;
}

CollectionEntry CollectionEntry::fromTexts(const std::array<std::string, instalments>& dates,
                                           const std::array<std::string, instalments>& amounts)
{
    CollectionEntry e;
    e.dates = dates;
    // An amount typed with a decimal comma ("1.000,00", "120,5") reads as the person meant it.
    for (size_t r = 0; r < instalments; ++r)
        e.amounts[r] = amountOf(amounts[r]);
    return e;
}

int CollectionEntry::firstInvalidRow() const
{
    // A row without an amount may hold any text as its date, since no money depends on it.
    for (int r = 0; r < instalments; ++r)
        if (amounts[static_cast<size_t>(r)] != 0 &&
            dataerrata(dates[static_cast<size_t>(r)]) == 1)
            return r;
    return -1;
}

// The six instalments live four in the header and two in the second record; the sums V, T
// and P are taken from the records as they stand before the storing, the table VAT S as the
// table stands when each row is added.
StoreOutcome storeCollection(const printing::Settings& settings, RecFattura& header,
                             RecFattura2& second, const CollectionEntry& entry)
{
    auto round = [&](double x) { return printing::arrotimporto(settings, x); };
    // Returns a reference, as do the next two, so that assigning through them changes the records.
    // Row 5 is `second.rata[1]`.
    auto due = [&](size_t r) -> double& { return r < 4 ? header.rata[r] : second.rata[r - 4]; };
    auto paid = [&](size_t r) -> double& {
        return r < 4 ? header.pagato[r] : second.pagato[r - 4];
    };
    auto paidDate = [&](size_t r) -> std::string& {
        return r < 4 ? header.datapagamento[r] : second.datapagamento[r - 4];
    };

    StoreOutcome out;
    // This block has to run before the amounts are added to the paid ones further down: `p` must
    // hold only earlier payments, because `running` adds the new ones.
    if (vb::val(header.ivadifferita) == 1) {
        double v = 0, t = 0, p = 0;
        // The invoice's VAT is spread over twelve fields, eight in the header and four in the
        // second record.
        for (size_t k = 0; k < 8; ++k)
            v += header.imposta[k];
        for (size_t k = 0; k < 4; ++k)
            v += second.imposta[k];
        for (size_t r = 0; r < instalments; ++r) {
            t += due(r);
            p += paid(r);
        }
        double running = 0;
        for (size_t r = 0; r < instalments; ++r) {
            const double a = entry.amounts[r];
            if (a == 0)
                continue;
            // Includes the current row, so the test below sees the position after this payment.
            running += round(a);
            const std::string date = rowDate(vb::trim(entry.dates[r]));
            // The period is month and year: "15/05/2024" gives "052024". Payments of the same
            // month share one line of the table.
            const std::string key = vb::mid(date, 4, 2) + vb::mid(date, 7, 4);
            double s = 0;
            // Summed again for each row, because an earlier row of this same entry may have just
            // added its share to the table.
            for (double share : second.ivacompetenza)
                s += share;
            double share = 0;
            // T is compared rounded as well: a sum of cents such as 0.1 + 0.1 + 0.1 is not
            // exactly 0.3 in binary and the completing row would never be recognised.
            if (round(running + p) == round(t)) {
                // Taking what is left, instead of a proportion, absorbs the cents lost in rounding
                // the earlier shares.
                share = v - s; // this row completes the invoice
            } else if (t != 0) {
                // With VAT 22 on instalments of 122, a payment of 61 gives 22 / 122 * 61 = 11.
                share = round(v / t * a);
                // Rounded shares, or payments above the amount due, could exceed the invoice's
                // VAT; the share is cut to the remainder.
                if (s + share > v)
                    share = v - s;
            }
            // `k` ends at `deferredPeriods` when no line has this month.
            size_t k = 0;
            while (k < deferredPeriods && vb::trim(second.periodoiva[k]) != key)
                ++k;
            if (k < deferredPeriods) {
                second.ivapagata[k] += a;
                second.ivacompetenza[k] += share;
            } else {
                k = 0;
                // A period that reads as 0, blank included, marks a free line.
                while (k < deferredPeriods && vb::val(second.periodoiva[k]) != 0)
                    ++k;
                if (k < deferredPeriods) {
                    second.periodoiva[k] = key;
                    second.ivapagata[k] = a;
                    second.ivacompetenza[k] = share;
                } else {
                    out.rowsNotInTable.push_back(static_cast<int>(r));
                }
            }
            out.deferredVat += share;
        }
    }
    out.tiva = vb::trim(vb::str(out.deferredVat));

    for (size_t r = 0; r < instalments; ++r) {
        const std::string text = entry.dates[r];
        // Looks at the date and not at the amount, so a dated row with amount 0 also replaces the
        // stored payment date.
        if (vb::val(text) > 0) {
            const std::string date = rowDate(vb::trim(text));
            paidDate(r) = vb::dmyFromShown(date);
            // The last row in order wins, even when an earlier row has a later date.
            out.lastDate = vb::ymdFromShown(date);
        }
    }
    double dueSum = 0, paidSum = 0, total = 0;
    for (size_t r = 0; r < instalments; ++r) {
        // Rounded at each storing, so binary remainders do not pile up over several payments.
        paid(r) = round(entry.amounts[r] + paid(r));
        dueSum += due(r);
        paidSum += paid(r);
        total += entry.amounts[r];
    }
    // Both sums are rounded, since equal sums of cents may differ in binary. The flag is only ever
    // set here; an invoice not fully paid keeps the value it had.
    if (round(paidSum) == round(dueSum))
        header.saldata = 1;
    out.total = round(total);
    return out;
}

RecMovimento cashBookEntry(const Variant& v, const RecFattura& header,
                           const std::string& partyAccount, int means, double total,
                           const std::string& lastDate)
{
    const bool creditNote = records::notaCredito(header);
    const std::string number = vb::padRight(header.numero, 10);
    std::array<Segno, 3> sides = v.invoiceSides;
    // A credit note moves the money the other way, so all three sides turn round while the
    // accounts stay the same.
    if (creditNote)
        for (Segno& s : sides)
            s = opposite(s);

    RecMovimento m;
    m.data = vb::padRight(lastDate, 8);
    m.descrizione =
        vb::padRight((creditNote ? v.descriptionCreditNote : v.descriptionInvoice) + number, 40);
    m.tipo = static_cast<int16_t>(records::TipoMovimentoContabile::Cassa);
    m.documento = vb::padRight((creditNote ? "Nota credito " : "Fattura ") + number, 20);
    m.setRiga(1, {static_cast<int16_t>(sides[0]), itemAccount(v, header.voce), total});
    m.setRiga(2, {static_cast<int16_t>(sides[1]), meansAccount(means), total});
    // The amount of 0 makes this row a mere reference to the party: posting drops changes of 0, so
    // its account does not move.
    m.setRiga(3, {static_cast<int16_t>(sides[2]), vb::padRight(partyAccount, 8), 0});
    for (int k = 4; k <= records::righeMovimento; ++k)
        m.setRiga(k, {});
    m.tipofattura = "0";
    // The bytes after the movement kind are not used by this entry and stay zero.
    m.riservato263 = std::string(31, '\0');
    m.annullato = 0;
    return m;
}

} // namespace amb::payments
