/*
 * Holds the rules the lists and schedules apply to a stored document, with no window or file of
 * its own. testi picks the names for a side and correggiNumeri settles the range of numbers to
 * list. rateAperte decides which instalments are still open, first on the whole document and then
 * one by one, using chiaveScadenza to turn due dates into keys that compare as plain text. The
 * functions keep no state that changes between calls.
 */
#include "common/invoicelists/rules.h"

#include "common/printing/number_format.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace amb::invoicelists {

using records::CounterSlot;

const TestiLato& testi(Lato lato)
{
    static const TestiLato emesse{"tot cli fte f2e", CounterSlot::FattureEmesse,
                                  "Cliente",         "ambrelo.fte",
                                  "ambrelo.f2e",     "ambrelo.cli"};
    static const TestiLato ricevute{"tot for ftr f2r", CounterSlot::FattureRicevute,
                                    "Fornitore",       "ambrelo.ftr",
                                    "ambrelo.f2r",     "ambrelo.for"};
    return lato == Lato::Emesse ? emesse : ricevute;
}

// The order of the corrections matters: the first number is settled, then the last against it,
// then the last against the count. With "20", an empty last box and a count of 12, the last
// becomes "20", then "12", and the range ends as 12 to 12 while the first box still shows "20".
Intervallo correggiNumeri(std::string& dal, std::string& al, long conteggio)
{
    if (vb::val(dal) < 1)
        dal = "1";
    if (vb::val(dal) > vb::val(al))
        al = dal;
    if (vb::val(al) > static_cast<double>(conteggio))
        al = std::to_string(conteggio);
    Intervallo i;
    i.primo = static_cast<long>(vb::val(dal));
    i.ultimo = static_cast<long>(vb::val(al));
    if (i.primo < 1)
        i.primo = 1;
    if (i.ultimo > conteggio)
        i.ultimo = conteggio;
    // A first number beyond the count lists the last document.
    if (i.primo > i.ultimo && i.ultimo >= 1)
        i.primo = i.ultimo;
    return i;
}

std::vector<Rata> rate(const records::RecFattura& f, const records::RecFattura2& f2)
{
    std::vector<Rata> r;
    for (size_t k = 0; k < records::instalmentCount; ++k) {
        const records::Instalment i = records::instalment(f, f2, k);
        r.push_back({std::string(i.dueDate), i.due, i.paid});
    }
    return r;
}

std::string chiaveScadenza(const std::string& ddmmyyyy)
{
    std::string chiave;
    chiaveScadenza(ddmmyyyy, chiave);
    return chiave;
}

// "31122009" becomes "20091231". A short "3112" becomes four blanks and "1231", which sorts before
// keys that start with a digit. Characters past the eighth are ignored.
void chiaveScadenza(std::string_view ddmmyyyy, std::string& chiave)
{
    // Blanks stand for the characters a short date lacks.
    char d[8];
    for (size_t i = 0; i < 8; ++i)
        d[i] = i < ddmmyyyy.size() ? ddmmyyyy[i] : ' ';
    chiave.assign(d + 4, 4);
    chiave.append(d + 2, 2);
    chiave.append(d, 2);
}

std::vector<RataAperta> rateAperte(const printing::Settings& settings, const records::RecFattura& f,
                                   const records::RecFattura2& f2, const std::string& dadata,
                                   const std::string& adata)
{
    std::vector<RataAperta> aperte;
    // The inner call may leave a place filled by an instalment outside the period, so the list is
    // cut to the count it returns.
    aperte.resize(rateAperte(settings, f, f2, dadata, adata, aperte));
    return aperte;
}

size_t rateAperte(const printing::Settings& settings, const records::RecFattura& f,
                  const records::RecFattura2& f2, const std::string& dadata,
                  const std::string& adata, std::vector<RataAperta>& aperte)
{
    size_t quante = 0;
    if (f.eliminata != 0)
        return quante;
    // Amounts are compared at the cent: an instalment stored with more decimals and collected
    // to the cent is settled, not open by a fraction that prints "0,00".
    const records::InstalmentSums somme = records::instalmentSums(f, f2);
    // The sums decide first: two instalments of 100 with 150 and 50 collected are settled as a
    // whole, though the second alone looks 50 short.
    if (!printing::amountAbove(settings, somme.due, somme.paid))
        return quante;
    // Instalments 1 to 4 from the header, 5 and 6 from a second record in its layout.
    for (size_t k = 0; k < records::instalmentCount; ++k) {
        const records::Instalment rata = records::instalment(f, f2, k);
        const std::string_view scadenza = rata.dueDate;
        const double scoperto = printing::arrotimporto(settings, rata.due - rata.paid);
        // An overpaid instalment gives a negative rest and is passed over, as is one whose rest
        // rounds to 0.
        if (!(scoperto > 0))
            continue;
        // The places past the open ones already listed are kept, their strings reused.
        if (quante == aperte.size())
            aperte.emplace_back();
        // The place is written before the period is checked. When the key falls outside, quante
        // stays as it is and the next instalment overwrites the place.
        RataAperta& a = aperte[quante];
        chiaveScadenza(scadenza, a.chiave);
        // Keys are eight characters in year, month, day order, so comparing texts compares dates.
        // An empty adata lets nothing through, as any key is greater than an empty text.
        if ((!dadata.empty() && a.chiave < dadata) || a.chiave > adata)
            continue;
        a.numero = static_cast<int>(k) + 1;
        a.scadenza = scadenza;
        a.scoperto = scoperto;
        ++quante;
    }
    return quante;
}

bool iniziaPer(const std::string& nome, const std::string& prefisso)
{
    // A prefix typed as " al" becomes "AL" and matches "Alfa". The name itself is not trimmed.
    const std::string p = vb::ucase(vb::trim(prefisso));
    return p.empty() || vb::ucase(nome).starts_with(p);
}

} // namespace amb::invoicelists
