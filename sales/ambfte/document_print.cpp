/*
 * Lays a document out over pages: the header fields are asked for page by page through a callback
 * and the rows are drawn by another. The page count comes from the last row to print, worked out
 * before the first page starts because some fields belong to the last page alone.
 */
#include "sales/ambfte/document_print.h"

#include "common/docedit/window_behaviour.h"
#include "platform/vb/strings.h"

#include <algorithm>

namespace ambfte {

using amb::report::Align;

std::string testoStampa(std::string_view s)
{
    return vb::trim(amb::docedit::filtratesto(s));
}

// Turns a layout field number into its text. Numbers outside 1 to 35 give no value, which leaves
// them to the caller. Fields 18 to 22 are customer boxes 0 to 4 and 25 to 32 are boxes 8 to 15;
// boxes 5 to 7 are handled one by one below.
std::optional<CampoStampa> campoIntestazione(int e, int page, const Documento& doc,
                                             const DatiStampa& dati)
{
    const auto& cli = doc.testata.cliente;
    if (e >= 1 && e <= 16)
        return CampoStampa{dati.intestazione[static_cast<size_t>(e)], Align::Left};
    if (e >= 18 && e <= 22)
        return CampoStampa{testoStampa(cli[static_cast<size_t>(e - 18)]), Align::Left};
    if (e >= 25 && e <= 32)
        return CampoStampa{testoStampa(cli[static_cast<size_t>(e - 17)]), Align::Left};
    switch (e) {
    case 17: return CampoStampa{dati.esig ? notaIvaPerCassa : "", Align::Left};
    case 23: return CampoStampa{testoStampa(vb::trim(cli[6]) + cli[7]), Align::Left};
    case 24: return CampoStampa{testoStampa(cli[5]), Align::Left};
    case 33: {
        std::string n = testoStampa(doc.numero);
        // In "dd/mm/yyyy" the year is the four characters from position 7.
        if (dati.numeroConAnno)
            n += "/" + vb::mid(doc.dataEmissione, 7, 4);
        return CampoStampa{n, Align::Left};
    }
    case 34: return CampoStampa{testoStampa(doc.dataEmissione), Align::Left};
    case 35: return CampoStampa{std::to_string(page), Align::Left};
    default: return std::nullopt;
    }
}

// Scanning from the end keeps blank rows between described ones: descriptions in rows 1, 2 and 7
// give 7. The result counts from 1, and 0 means no row is described.
int ultimaRigaDescritta(const TabellaRighe& righe, int colonnaDescrizione)
{
    for (int n = righe.rows(); n >= 1; --n)
        if (!testoStampa(righe.cell(n - 1, colonnaDescrizione)).empty())
            return n;
    return 0;
}

EsitoPagine stampapagine(forms::Printer& printer, vb::Err& err, const std::string& path,
                         const amb::layouts::Layout& layout, amb::layouts::Grid& grid,
                         const PagineDocumento& d)
{
    const int perPagina = amb::report::rowsPerPage(layout, d.inizioRighe, d.fineRighe);
    // Rounds up: at 20 rows a page, 40 rows take 2 pages and 45 take (45 + 19) / 20 = 3. A
    // document without rows still gets one page for its header.
    const int pagine = std::max(1, (d.ultimaRiga + perPagina - 1) / perPagina);

    amb::report::PrintFile file(err);
    file.open(path, 1);
    amb::report::DocumentPage page(printer, file);
    for (int p = 1; p <= pagine; ++p) {
        page.startPage(layout, grid, d.notaCredito);
        for (int e = 1; e <= d.ultimoCampo; ++e) {
            if (e >= d.primoUltimaPagina && e <= d.ultimoUltimaPagina && p != pagine)
                continue;
            const auto [testo, allineamento] = d.campo(e, p);
            page.place(layout.record(e), testo, allineamento);
        }
        for (int r = 1; r <= perPagina; ++r) {
            const int n = r + perPagina * (p - 1);
            if (n <= d.righe)
                d.riga(page, n, amb::report::rowY(layout, d.inizioRighe, r));
        }
        page.endPage();
    }
    EsitoPagine esito;
    esito.pagine = pagine;
    esito.scritto = file.close();
    printer.setScaleMode(forms::ScaleMode::Twips);
    printer.endDoc();
    return esito;
}

} // namespace ambfte
