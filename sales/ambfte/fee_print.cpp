#include "sales/ambfte/fee_print.h"

#include "common/printing/number_format.h"
#include "sales/ambfte/document_print.h"

namespace ambfte {

namespace {

using amb::printing::formimporto;
using amb::report::Align;

// Layout records of the fee note.
constexpr int inizioRighe = 80;
constexpr int fineRighe = 81;
constexpr int primaColonna = 82; // column 1; column c is record 81 + c
constexpr int primoUltimaPagina = 42;
constexpr int ultimoUltimaPagina = 76;
constexpr int ultimoCampo = 79;

// The VAT code of a regime list position (from 0): 1 .. 12, 0 when none is chosen.
int codiceRegime(int posizione)
{
    const int k = posizione + 1;
    return k >= 1 && k <= lineeIva ? k : 0;
}

} // namespace

EsitoParcella stampapar(forms::Printer& printer, vb::Err& err, const std::string& path,
                        const amb::printing::Settings& settings, const Documento& doc,
                        const DatiStampa& dati, const DatiParcella& parcella,
                        const amb::layouts::Layout& layout, amb::layouts::Grid& grid)
{
    EsitoParcella esito;
    const Testata& t = doc.testata;
    const amb::docedit::CodiciParcella codici{codiceRegime(t.ivaono), codiceRegime(t.ivaspe),
                                              codiceRegime(t.ivaant)};
    const std::vector<amb::docedit::RigaParcella> righe = doc.righeparcella();
    const amb::docedit::ScomposizioneParcella s = amb::docedit::scomponiparcella(
        righe, codici, parcella.aliquote, parcella.applicaIva, settings);
    esito.totali = s;
    const amb::archives::VatCodeIssued& onorari =
        parcella.aliquote[static_cast<size_t>(codici.onorari)];
    const amb::archives::VatCodeIssued& spese =
        parcella.aliquote[static_cast<size_t>(codici.spese)];
    const auto& cli = t.cliente;
    auto importo = [&](double v) { return formimporto(settings, v); };

    PagineDocumento d;
    d.inizioRighe = inizioRighe;
    d.fineRighe = fineRighe;
    d.ultimoCampo = ultimoCampo;
    d.primoUltimaPagina = primoUltimaPagina;
    d.ultimoUltimaPagina = ultimoUltimaPagina;
    d.righe = righeParcella;
    d.ultimaRiga = ultimaRigaDescritta(doc.righeNota, colonnaDescrizioneP);
    d.campo = [&](int e, int pagina) -> CampoStampa {
        if (auto comune = campoIntestazione(e, pagina, doc, dati))
            return *comune;
        const Align L = Align::Left, R = Align::Right;
        if (e >= 36 && e <= 39)
            return {testoStampa(t.pratica[static_cast<size_t>(e - 36)]), L};
        if (e >= 42 && e <= 49) {
            // Each instalment: its due date, then its amount as the box holds it.
            const size_t i = static_cast<size_t>((e - 42) / 2);
            if ((e - 42) % 2 == 0)
                return {testoStampa(dati.dsca[i]), L};
            return {testoStampa(dati.sca[i]), R};
        }
        switch (e) {
        case 40: return {testoStampa(dati.pagamento), L};
        case 41: return {testoStampa(doc.cliente.banca), L};
        case 50: return {importo(s.spese), R};
        case 51: return {testoStampa(spese.iva), L};
        case 52: return {importo(s.ivaSpese), R};
        case 53: return {importo(s.spese + s.ivaSpese), R};
        case 54: return {importo(s.onorari), R};
        case 55: return {testoStampa(onorari.iva), L};
        case 56: return {importo(s.ivaOnorari), R};
        case 57: return {importo(s.onorari + s.ivaOnorari), R};
        case 58: return {importo(s.anticipazioni), R};
        case 59: return {testoStampa(dati.esenzione[static_cast<size_t>(codici.anticipazioni)]), L};
        case 60: return {importo(s.anticipazioni), R};
        case 61: return {importo(s.onorari + s.spese + s.previdenziale), R};
        case 62: return {testoStampa(onorari.ra), L};
        case 63: return {importo(s.ritenuta), R};
        case 64: return {importo(s.onorari + s.spese), R};
        case 65: return {testoStampa(onorari.ci), L};
        case 66: return {testoStampa(parcella.descrizioneIntegrativo), L};
        case 67: return {importo(s.integrativo), R};
        case 68: return {importo(s.ivaIntegrativo), R};
        case 69: return {importo(s.onorari + s.spese), R};
        case 70: return {testoStampa(onorari.cp), L};
        case 71: return {importo(s.previdenziale), R};
        case 72: return {importo(s.ivaPrevidenziale), R};
        case 73: return {importo(s.imponibile(parcella.applicaIva)), R};
        case 74: return {importo(s.imposta()), R};
        case 75: return {importo(s.totale()), R};
        case 76: return {importo(s.netto()), R};
        case 77: return {"PARCELLA", L};
        case 78: return {testoStampa(cli[20]), L};
        case 79: return {testoStampa(cli[21]), L};
        default: return {"", L};
        }
    };
    d.riga = [&](amb::report::DocumentPage& page, int n, int y) {
        const amb::docedit::RigaParcella& r = righe[static_cast<size_t>(n - 1)];
        const std::string testi[5] = {testoStampa(r.data), testoStampa(r.descrizione),
                                      importo(r.anticipazioni), importo(r.spese),
                                      importo(r.onorari)};
        const Align allineamenti[5] = {Align::Left, Align::Left, Align::Right, Align::Right,
                                       Align::Right};
        for (int c = 0; c < 5; ++c)
            page.placeColumn(layout.record(primaColonna + c), y, testi[c], allineamenti[c]);
    };
    const EsitoPagine pagine = stampapagine(printer, err, path, layout, grid, d);
    esito.pagine = pagine.pagine;
    esito.stampaok = pagine.scritto;
    return esito;
}

} // namespace ambfte
