/*
 * Judges codes in two layers: controllacf trims a code, settles its length and leaves the check
 * character to the shared fiscal checks, while controllafrontespizio turns that graded answer into
 * pass or fail and stops at the first failure.
 */
#include "tax/ambdope/code_checks.h"

#include "common/masters/fiscal_checks.h"
#include "platform/vb/codepage.h"
#include "platform/vb/strings.h"

namespace ambdope {

int controllacf(TipoCodice tipo, const std::string& codice)
{
    const std::string c = vb::trim(codice);
    // Tested before the length, so that blanks give -2 and not -1.
    if (c.empty())
        return -2;
    const long n = vb::len(c);
    if (tipo == TipoCodice::PartitaIva) {
        if (n != 11)
            return -1;
        return amb::masters::elevenDigitsRight(vb::toCp1252(c)) ? 1 : 0;
    }
    if (n != 11 && n != 16)
        return -1;
    return amb::masters::checkTaxCode(c) == amb::masters::Verdict::Right ? 1 : 0;
}

std::string controllafrontespizio(const Frontespizio& f)
{
    // An empty code fails here, its trimmed length being 0, so none of the codes may be left out.
    auto codiceFiscale = [](const std::string& text) {
        const long n = vb::len(vb::trim(text));
        return (n == 11 || n == 16) && controllacf(TipoCodice::CodiceFiscale, text) >= 1;
    };
    if (!codiceFiscale(f.Text2[cfFornitore]))
        return "Codice fiscale fornitore della comunicazione fiscale";
    if (!codiceFiscale(f.Text2[cfObbligato]))
        return "Codice fiscale soggetto obbligato";
    const std::string piva = f.Text2[partitaIvaSoggetto];
    if (vb::len(vb::trim(piva)) != 11 || controllacf(TipoCodice::PartitaIva, piva) < 1)
        return "Partita iva soggetto cui si riferisce la comunicazione";
    if (!codiceFiscale(f.Text2[cfSoggetto]))
        return "Codice fiscale soggetto cui si riferisce la comunicazione";
    return {};
}

} // namespace ambdope
