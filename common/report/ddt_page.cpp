/*
 * Prints a transport document by describing it to the shared page writer. stampaddt fills a page
 * description with two callbacks, one giving the text of a numbered field and one placing a row's
 * columns at a height, and stampapagine then works through it. The callbacks hold references to
 * local variables, so the description is usable only within that call.
 */
#include "common/report/ddt_page.h"

#include "common/docedit/window_behaviour.h"
#include "common/printing/number_format.h"
#include "common/report/document_page.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace amb::report {

namespace {

// Layout records of the DDT.
constexpr int inizioRighe = 51;
constexpr int fineRighe = 52;
constexpr int primaColonna = 53; // columns 53 .. 58
constexpr int ultimoCampo = 50;

} // namespace

// A discount of 0 counts as absent, and a negative first one gets no blank because its minus takes
// that place.
std::string scontiddt(int sconto1, int sconto2)
{
    std::string t;
    if (sconto1 != 0)
        t = (sconto1 > 0 ? " " : "") + std::to_string(sconto1);
    if (sconto1 != 0 && sconto2 != 0)
        t += "+";
    if (sconto2 != 0)
        t += std::to_string(sconto2);
    return t;
}

EsitoPagine stampaddt(forms::Printer& printer, vb::Err& err, const std::string& path,
                      const printing::Settings& settings, const DatiDdt& dati,
                      const layouts::Layout& layout, layouts::Grid& grid)
{
    const RigheStampa riga(dati.righe, righeDdt);
    auto testo = [](const std::string& s) { return docedit::filtratesto(s); };

    PagineDocumento d = pagineOgniCampo(inizioRighe, fineRighe, ultimoCampo, riga);
    d.paginaSenzaRighe = dati.paginaSenzaRighe;
    d.campo = [&](int e, int pagina) -> CampoStampa {
        // The shared heading goes first: a field that campoTestata answers never reaches the cases
        // below.
        if (auto comune = campoTestata(e, pagina, dati))
            return *comune;
        const Align L = Align::Left;
        // Fields 43 .. 45 take entries 17 .. 19 of `dati.cliente`; fields 49 and 50 carry on with
        // 20 and 21.
        if (e >= 43 && e <= 45)
            return {testo(dati.cliente[static_cast<size_t>(e - 26)]), L};
        switch (e) {
        case 36:
            return {testo(dati.causale), L};
        case 37:
            return {testo(dati.colli), L};
        case 38:
            return {testo(dati.peso), L};
        case 39:
            return {testo(dati.aspetto), L};
        case 40:
            return {testo(dati.porto), L};
        case 41:
            return {testo(dati.trasporto), L};
        case 46:
            return {testo(dati.dataTrasporto), L};
        case 47:
            return {testo(dati.oraTrasporto), L};
        case 48:
            return {"DOCUMENTO DI TRASPORTO", L};
        case 49:
            return {testo(dati.cliente[20]), L};
        case 50:
            return {testo(dati.cliente[21]), L};
        default:
            return {"", L};
        }
    };
    d.riga = [&](DocumentPage& page, int n, int y) {
        const docedit::RigaDoc& r = riga(n);
        // The order must follow layout fields 53 .. 58, as the index picks the field. A quantity
        // of 0 leaves its cell empty, while the price is formatted whatever its value.
        const std::pair<std::string, Align> colonne[6] = {
            {testo(r.codice), Align::Left},
            {testo(r.descrizione), Align::Left},
            {r.quantita != 0 ? printing::formnum(settings, vb::trim(vb::str(r.quantita))) : "",
             Align::Right},
            {testo(r.um), Align::Left},
            {printing::formprezzo(settings, r.prezzo), Align::Right},
            {scontiddt(r.sconto1, r.sconto2), Align::Left},
        };
        // The code, description and unit go as stored and the discounts with their leading
        // blank.
        for (int c = 0; c < (dati.sconti ? 6 : 5); ++c)
            page.placeColumn(layout.record(primaColonna + c), y, colonne[c].first,
                             colonne[c].second, Blanks::Keep);
    };
    return stampapagine(printer, err, path, settings, layout, grid, d);
}

} // namespace amb::report
