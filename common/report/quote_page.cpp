/*
 * Prints a quote by describing its pages to the shared page printer. stampapreventivo first
 * condenses the VAT summary into a few slots, then fills a PagineDocumento with two callbacks, one
 * giving the content of a layout field and one placing the columns of a row, and hands it to
 * stampapagine. The callbacks capture locals by reference, so the description must not outlive
 * that call.
 */
#include "common/report/quote_page.h"

#include "common/docedit/window_behaviour.h"
#include "common/printing/number_format.h"
#include "common/report/document_page.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <cmath>

namespace amb::report {

namespace {

// Layout records of the quote.
constexpr int inizioRighe = 69;
constexpr int fineRighe = 70;
constexpr int primaColonna = 71; // columns 71 .. 79
constexpr int ultimoCampo = 68;

} // namespace

// Rows are numbered from 1, so 0 can mark a free slot. Once the first three slots are taken, each
// further taxable row overwrites the fourth: rows 2, 5, 7, 9 and 11 give 2, 5, 7, 11.
SlotIva slotiva(const docedit::TotaliRighe& totali)
{
    SlotIva s;
    for (int i = 1; i <= 12; ++i) {
        const docedit::LineaIva& l = totali.riepilogoiva[static_cast<size_t>(i)];
        if (l.imponibile != 0) {
            auto free = std::find(s.iva.begin(), s.iva.begin() + 3, 0);
            *(free != s.iva.begin() + 3 ? free : s.iva.begin() + 3) = i;
        }
        // Tested apart from the taxable amount, so one row can fill a slot of both kinds; here the
        // third slot takes the overflow.
        if (l.esente != 0) {
            auto free = std::find(s.esenzioni.begin(), s.esenzioni.begin() + 2, 0);
            *(free != s.esenzioni.begin() + 2 ? free : s.esenzioni.begin() + 2) = i;
        }
    }
    return s;
}

// Discounts 10 and 5 give "10+5", 0 and 5 give "5", and two zeros an empty text.
std::string testosconti(int sconto1, int sconto2)
{
    std::string t;
    if (sconto1 != 0)
        t = std::to_string(sconto1);
    if (sconto1 != 0 && sconto2 != 0)
        t += "+";
    if (sconto2 != 0)
        t += std::to_string(sconto2);
    return t;
}

EsitoPagine stampapreventivo(forms::Printer& printer, vb::Err& err, const std::string& path,
                             const printing::Settings& settings, const DatiPreventivo& dati,
                             const layouts::Layout& layout, layouts::Grid& grid)
{
    const SlotIva slot = slotiva(dati.totali);
    const RigheStampa riga(dati.righe, righePreventivoStampa);
    const CampiRiepilogo campi{36, 40, 45, 57, 43, 44, 63, 66, "PREVENTIVO", 67};

    PagineDocumento d = pagineOgniCampo(inizioRighe, fineRighe, ultimoCampo, riga);
    d.paginaSenzaRighe = true;
    // The first source that knows the field wins: heading, summary, then the quote's own field 39;
    // any other field prints blank.
    d.campo = [&](int e, int pagina) -> CampoStampa {
        if (auto comune = campoTestata(e, pagina, dati))
            return *comune;
        if (auto r = campoRiepilogo(e, dati, settings, campi, slot.iva, slot.esenzioni))
            return *r;
        if (e == 39)
            return {docedit::filtratesto(dati.scadenza), Align::Left};
        return {"", Align::Left};
    };
    d.riga = [&](DocumentPage& page, int n, int y) {
        const docedit::RigaDoc& r = riga(n);
        const auto colonne =
            colonneriga(settings, r, dati.aliquote, testosconti(r.sconto1, r.sconto2));
        for (int c = 0; c < 9; ++c)
            page.placeColumn(layout.record(primaColonna + c), y, colonne[c].first,
                             colonne[c].second);
    };
    return stampapagine(printer, err, path, settings, layout, grid, d);
}

} // namespace amb::report
