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

SlotOrdine slotordine(const docedit::TotaliRighe& totali)
{
    SlotOrdine s;
    const auto libero = [](std::array<int, 3>& slot, int code) {
        auto free = std::find(slot.begin(), slot.end(), 0);
        if (free != slot.end())
            *free = code;
    };
    for (int i = 1; i <= 12; ++i) {
        const docedit::LineaIva& l = totali.riepilogoiva[static_cast<size_t>(i)];
        if (l.imponibile != 0)
            libero(s.iva, i);
        if (l.esente != 0)
            libero(s.esenzioni, i);
    }
    return s;
}

EsitoPagine stampaordine(forms::Printer& printer, vb::Err& err, const std::string& path,
                         const printing::Settings& settings, const DatiOrdine& dati,
                         const layouts::Layout& layout, layouts::Grid& grid)
{
    const SlotOrdine slot = slotordine(dati.totali);
    double imponibile = 0, imposta = 0, esente = 0;
    for (size_t i = 1; i <= 12; ++i) {
        const docedit::LineaIva& l = dati.totali.riepilogoiva[i];
        imponibile += l.imponibile;
        imposta += l.imposta;
        esente += l.esente;
    }
    const RigheStampa riga(dati.righe, righeOrdineStampa);
    auto importo = [&](double v) {
        return docedit::filtratesto(printing::formimporto(settings, v));
    };
    auto testo = [](const std::string& s) { return docedit::filtratesto(s); };

    PagineDocumento d = pagineOgniCampo(inizioRighe, fineRighe, ultimoCampo, riga);
    d.campo = [&](int e, int pagina) -> CampoStampa {
        if (auto comune = campoTestata(e, pagina, dati))
            return *comune;
        const Align L = Align::Left, R = Align::Right;
        if (e >= 36 && e <= 38)
            return {testo(dati.riferimenti[static_cast<size_t>(e - 36)]), L};
        if (e >= 41 && e <= 43)
            return {testo(dati.cliente[static_cast<size_t>(e - 24)]), L};
        if (auto r = campoRiepilogo(e, dati, settings, 47, slot.iva, 56, slot.esenzioni))
            return *r;
        switch (e) {
        case 39:
            return {"Ordine cliente", L};
        case 40:
            return {testo(dati.dataprevista), L};
        case 44:
            return {testo(dati.pagamento), L};
        case 45:
            return {testo(dati.banca), L};
        case 62:
            return {importo(imponibile), R};
        case 63:
            return {importo(imposta), R};
        case 64:
            return {importo(imponibile + imposta + esente), R};
        case 65:
            return {"ORDINE CLIENTE", L};
        case 66:
            return {testo(dati.cliente[20]), L};
        case 67:
            return {testo(dati.cliente[21]), L};
        default:
            return {"", L};
        }
    };
    d.riga = [&](DocumentPage& page, int n, int y) {
        const docedit::RigaDoc& r = riga(n);
        const auto colonne =
            colonneriga(settings, r, dati.aliquote, scontiddt(r.sconto1, r.sconto2));
        for (int c = 0; c < 9; ++c)
            page.placeColumn(layout.record(primaColonna + c), y, colonne[c].first,
                             colonne[c].second, Blanks::Keep);
    };
    return stampapagine(printer, err, path, layout, grid, d);
}

} // namespace amb::report
