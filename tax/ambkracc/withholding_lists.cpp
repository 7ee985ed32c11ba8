/*
 * Turns the invoices that the shared selection hands to a callback into rows for two lists: one
 * row per invoice for the analysis, one per instalment still to be paid for the other. Both look
 * up party names while the archive is being read, so both check the customer and supplier files
 * for errors only afterwards. Due dates stored day first become yyyymmdd keys, which plain string
 * comparison puts in date order.
 */
#include "tax/ambkracc/withholding_lists.h"

#include "common/printing/number_format.h"
#include "platform/vb/ascii.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "tax/ambkracc/withholding_selection.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace ambkracc {

// Reorders ddmmyyyy by bytes: "15062024" gives "20240615". Exactly eight characters are written
// with no terminator, so the caller must pass the length; on false `chiave` is left untouched.
bool chiaveScadenzaAscii(const std::string& d, char (&chiave)[8])
{
    if (d.size() < 8 || !vb::isAscii(d))
        return false;
    const char bytes[8] = {d[4], d[5], d[6], d[7], d[2], d[3], d[0], d[1]};
    std::copy(std::begin(bytes), std::end(bytes), chiave);
    return true;
}

std::string chiaveScadenza(const std::string& d)
{
    // A date of plain ASCII (every stored date) is cut by bytes; another text by characters.
    char chiave[8];
    if (chiaveScadenzaAscii(d, chiave))
        return std::string(chiave, 8);
    return vb::mid(d, 5, 4) + vb::mid(d, 3, 2) + vb::mid(d, 1, 2);
}

std::string dataDaAnnoMeseGiorno(const std::string& d)
{
    return vb::shownFromYmd(d);
}

std::string dataDaGiornoMeseAnno(const std::string& d)
{
    return vb::shownFromDmy(d);
}

// `rows` is a pool: the first `used` entries count, and later ones may be left from an earlier
// run. `used` is not reset here, so a second set's rows follow the first's.
bool analizzafatture(const amb::printing::Settings& settings, InvoiceSet& set,
                     std::vector<RigaAnalisi>& rows, std::size_t& used)
{
    Parti parti(set);
    // The analysis shows no instalment's dates: they are not read.
    const bool letto = fattureconritenuta(
        settings, set,
        [&](const FatturaRitenuta& f) {
            const auto& r = f.ritenuta;
            // A reused row still holds its old values, so every field shown must be assigned
            // below.
            RigaAnalisi& riga = used < rows.size() ? rows[used] : rows.emplace_back();
            ++used;
            riga.record = f.record;
            riga.numero = f.numero;
            riga.data = dataDaAnnoMeseGiorno(f.data);
            if (f.eliminata)
                riga.nome = "Fattura eliminata";
            else
                riga.nome = parti(f.parte).nome;
            riga.lordo = f.segno * f.lordo();
            riga.ritenuta =
                f.segno * amb::printing::arrotimporto(settings, r[0] + r[1] + r[2] + r[3]);
        },
        false);
    return letto && !set.cli.file().err() && !set.forn.file().err();
}

bool caricaritenute(const amb::printing::Settings& settings, InvoiceSet& set,
                    const FiltroRitenute& filtro, int anno, std::vector<RigaRitenuta>& rows,
                    std::size_t massimo)
{
    Parti parti(set);
    // Each instalment's due key worked out once.
    std::array<bool, 4> inPeriodo{};
    const bool letto = fattureconritenutafinche(settings, set, [&](const FatturaRitenuta& f) {
        // Rows already in `rows` on entry count towards `massimo` too.
        if (rows.size() >= massimo)
            return false;
        if (filtro.codicetributo != 0 && f.codicetributo != filtro.codicetributo)
            return true;
        bool dovuta = false;
        for (size_t i = 0; i < 4; ++i) {
            const std::string k = chiaveScadenza(f.scadenza[i]);
            // Both ends of the period are included.
            inPeriodo[i] = !(k < filtro.chiavedal) && !(k > filtro.chiaveal);
            dovuta = dovuta || (f.ritenuta[i] != 0 && inPeriodo[i]);
        }
        // One due instalment with withholding is enough to take the invoice; its other due
        // instalments then get rows even with zero withholding.
        if (!dovuta || f.eliminata)
            return true;
        bool prima = true;
        // Tested again here because one invoice can add up to four rows.
        for (size_t i = 0; i < 4 && rows.size() < massimo; ++i) {
            if (!inPeriodo[i] || rataVersata(f.versamento[i]))
                continue;
            RigaRitenuta riga;
            // The invoice's details go on its first row shown: with instalment 1 paid, instalment
            // 2 carries them.
            if (prima) {
                riga.primaRiga = true;
                riga.numero = f.numero;
                riga.data = dataDaAnnoMeseGiorno(f.data);
                riga.nome = parti(f.parte).nome;
                riga.lordo = f.lordo();
                prima = false;
            }
            riga.ritenuta = f.segno * f.ritenuta[i];
            riga.segno = f.segno;
            riga.scadenza = dataDaGiornoMeseAnno(f.scadenza[i]);
            riga.record = f.record;
            riga.rata = static_cast<int>(i) + 1;
            riga.anno = anno;
            rows.push_back(std::move(riga));
        }
        return true;
    });
    return letto && !set.cli.file().err() && !set.forn.file().err();
}

} // namespace ambkracc
