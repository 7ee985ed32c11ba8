/*
 * Turns the rows of a fee note into its totals, contributions, VAT and withholding, and breaks
 * descriptions into lines. The rates loaded by aliquoteParcella are handed to scomponiparcella,
 * which sums the rows first and works on the sums alone. The line breaking stands apart and shares
 * no state with it.
 */
#include "common/docedit/fee_note.h"

#include "common/printing/number_format.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace amb::docedit {

AliquoteParcella aliquoteParcella(const archives::CodeTables& tables)
{
    AliquoteParcella a{};
    for (int code = 1; code <= 16; ++code)
        a[static_cast<size_t>(code)] = tables.vatCodeIssued(code);
    return a;
}

namespace {

const archives::VatCodeIssued& ratesOf(const AliquoteParcella& a, int code)
{
    // A code outside 0 .. 16 falls back to entry 0 instead of indexing past the array.
    return a[code >= 0 && code <= 16 ? static_cast<size_t>(code) : 0];
}

} // namespace

ScomposizioneParcella scomponiparcella(std::span<const RigaParcella> righe,
                                       const CodiciParcella& codici,
                                       const AliquoteParcella& aliquote, bool applicaIva,
                                       const printing::Settings& settings)
{
    using printing::calcperc;
    using printing::calcpercsup;
    ScomposizioneParcella s;
    for (const RigaParcella& r : righe) {
        s.anticipazioni += r.anticipazioni;
        s.spese += r.spese;
        s.onorari += r.onorari;
    }
    const archives::VatCodeIssued& f = ratesOf(aliquote, codici.onorari);
    const archives::VatCodeIssued& e = ratesOf(aliquote, codici.spese);
    const double ivaF = vb::val(f.iva), raF = vb::val(f.ra), ciF = vb::val(f.ci),
                 cpF = vb::val(f.cp);
    const double ivaE = vb::val(e.iva), raE = vb::val(e.ra), ciE = vb::val(e.ci),
                 cpE = vb::val(e.cp);
    // Both contributions come before the VAT and the withholding, which are computed on them.
    // Percentages apply to the column sums, not row by row, so rounding happens once for each
    // part.
    s.integrativo = calcperc(settings, s.onorari, ciF) + calcperc(settings, s.spese, ciE);
    s.previdenziale = calcperc(settings, s.onorari, cpF) + calcperc(settings, s.spese, cpE);
    s.ivaSpese = calcpercsup(settings, s.spese, ivaE);
    s.ivaOnorari = calcpercsup(settings, s.onorari, ivaF);
    s.ivaIntegrativo = applicaIva ? calcpercsup(settings, s.integrativo, ivaF) : 0;
    // The contributions bear VAT at the fees' rate, even the share that arose from expenses.
    s.ivaPrevidenziale = calcpercsup(settings, s.previdenziale, ivaF);
    s.ritenuta = calcperc(settings, s.onorari, raF) + calcperc(settings, s.previdenziale, raF) +
                 calcperc(settings, s.spese, raE);
    // The base takes the whole amount of a part as soon as its withholding rate is above 0; the
    // integrative contribution never enters it.
    if (raE > 0)
        s.imponibileRitenuta += s.spese;
    if (raF > 0)
        s.imponibileRitenuta += s.previdenziale + s.onorari;
    if (codici.onorari >= 1 && codici.onorari <= 12) {
        LineaIva& l = s.riepilogoiva[static_cast<size_t>(codici.onorari)];
        l.imponibile += s.onorari + s.integrativo + s.previdenziale;
        l.imposta += s.ivaOnorari + s.ivaIntegrativo + s.ivaPrevidenziale;
    }
    if (codici.spese >= 1 && codici.spese <= 12) {
        LineaIva& l = s.riepilogoiva[static_cast<size_t>(codici.spese)];
        l.imponibile += s.spese;
        l.imposta += s.ivaSpese;
    }
    if (codici.anticipazioni >= 1 && codici.anticipazioni <= 12)
        s.riepilogoiva[static_cast<size_t>(codici.anticipazioni)].esente += s.anticipazioni;
    return s;
}

std::vector<std::string> spezzadescrizione(const std::string& descrizione, int width)
{
    std::vector<std::string> lines;
    std::string t = vb::trim(descrizione);
    while (!t.empty()) {
        std::string rest;
        if (vb::len(t) > width) {
            long p = 0;
            // p is the last blank seen, and trailing blanks do not count towards the width. With
            // width 5, "abcde fgh" passes k = 6 with p = 6, exceeds at k = 7 and is cut after 6,
            // giving "abcde" and "fgh".
            for (long k = 1; k <= vb::len(t); ++k) {
                if (vb::mid(t, k, 1) == " ")
                    p = k;
                if (vb::len(vb::rtrim(vb::left(t, k))) > width) {
                    // A word longer than the line has no blank to cut at: cut at the width.
                    const long cut = p > 0 ? p : width;
                    rest = vb::mid(t, cut + 1);
                    t = vb::left(t, cut);
                    break;
                }
            }
        }
        lines.push_back(vb::rtrim(t));
        // The next round starts on a non-blank character, so a cut never yields an empty line. The
        // width must be at least 1 for the rest to grow shorter.
        t = vb::trim(rest);
    }
    return lines;
}

} // namespace amb::docedit
