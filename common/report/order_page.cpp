/*
 * Builds a customer or supplier order printout by filling in the callbacks that a shared page
 * printer calls. The VAT totals are first reduced to three VAT and three exemption codes, and
 * these feed the summary fields. One callback gives the text of a header or summary field, the
 * other places the nine cells of a row. Both callbacks capture locals by reference, so the page
 * description must not outlive the print call that ends the function.
 */
#include "common/report/order_page.h"

#include "common/docedit/window_behaviour.h"
#include "common/printing/number_format.h"
#include "common/report/ddt_page.h"
#include "common/report/document_page.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>

namespace amb::report {

namespace {

// Layout records of the order.
constexpr int inizioRighe = 68;
constexpr int fineRighe = 69;
constexpr int primaColonna = 70; // columns 70 .. 78
constexpr int ultimoCampo = 67;

} // namespace

SlotOrdine slotordine(const docedit::TotaliRighe& totali, bool ultimaEsenzione)
{
    SlotOrdine s;
    // Zero marks a free slot, which works because the loop passes codes from 1 up. With exemption
    // codes 2, 5, 7 and 9 in use, the slots end as 2, 5, 7, or as 2, 5, 9 when `ultima` is set,
    // since each later code overwrites the third.
    const auto libero = [](std::array<int, 3>& slot, int code, bool ultima) {
        auto free = std::find(slot.begin(), slot.end(), 0);
        if (free != slot.end())
            *free = code;
        else if (ultima)
            slot.back() = code;
    };
    for (int i = 1; i <= 12; ++i) {
        const docedit::LineaIva& l = totali.riepilogoiva[static_cast<size_t>(i)];
        // Tested against zero, not for being positive, so a code with a negative total still takes
        // a slot. One code can enter both lists.
        if (l.imponibile != 0)
            libero(s.iva, i, false);
        if (l.esente != 0)
            libero(s.esenzioni, i, ultimaEsenzione);
    }
    return s;
}

EsitoPagine stampaordine(forms::Printer& printer, vb::Err& err, const std::string& path,
                         const printing::Settings& settings, const DatiOrdine& dati,
                         const layouts::Layout& layout, layouts::Grid& grid,
                         const VarianteStampaOrdine& variante)
{
    const SlotOrdine slot = slotordine(dati.totali, variante.ultimaEsenzione);
    const RigheStampa riga(dati.righe, righeOrdineStampa);
    CampiRiepilogo campi{
        36, 41, 47, 56, 44, variante.banca, 62, 65, variante.titolo, variante.note};
    campi.esenzioneZero = variante.esenzioneZero;

    PagineDocumento d = pagineOgniCampo(inizioRighe, fineRighe, ultimoCampo, riga);
    d.paginaSenzaRighe = variante.paginaSenzaRighe;
    d.campo = [&](int e, int pagina) -> CampoStampa {
        if (auto comune = campoTestata(e, pagina, dati))
            return *comune;
        // The first helper that knows the field wins; fields nobody claims print empty.
        if (auto r = campoRiepilogo(e, dati, settings, campi, slot.iva, slot.esenzioni))
            return *r;
        if (e == 39)
            return {variante.tipo, Align::Left};
        if (e == 40)
            return {docedit::filtratesto(dati.dataprevista), Align::Left};
        return {"", Align::Left};
    };
    d.riga = [&](DocumentPage& page, int n, int y) {
        const docedit::RigaDoc& r = riga(n);
        const auto colonne =
            colonneriga(settings, r, dati.aliquote, scontiddt(r.sconto1, r.sconto2));
        for (int c = 0; c < 9; ++c)
            page.placeColumn(layout.record(primaColonna + c), y, colonne[c].first,
                             colonne[c].second, Blanks::Keep);
    };
    return stampapagine(printer, err, path, settings, layout, grid, d);
}

} // namespace amb::report
