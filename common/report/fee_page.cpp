/*
 * Prints a fee note: it has the rows broken down into fees, expenses, advances and their taxes,
 * maps fields 1 to 79 to texts and amounts, and lets stampapagine run the pages. The breakdown is
 * made once, before anything prints, and goes back to the caller in totali even when the printing
 * fails. The field and row callbacks refer to local variables of stampaparcella, so the
 * PagineDocumento must not be used after it returns.
 */
#include "common/report/fee_page.h"

#include "common/printing/number_format.h"
#include "common/report/document_page.h"

#include <algorithm>

namespace amb::report {

namespace {

// Layout records of the fee note.
constexpr int inizioRighe = 80;
constexpr int fineRighe = 81;
constexpr int primaColonna = 82; // column 1; column c is record 81 + c
// Fields 42 to 76 wait for the last page. Fields 77 to 79, the title and the two notes, lie past
// this range and so print on each page, like fields 1 to 41.
constexpr int primoUltimaPagina = 42;
constexpr int ultimoUltimaPagina = 76;
constexpr int ultimoCampo = 79;

// A code's place in a table of `size` places; 0 (empty) outside it.
template <class Table> const auto& perCodice(const Table& table, int code)
{
    // A code outside the table reads place 0, so the table needs at least one place: with 17
    // places, -1 and 17 both give table[0]. The result refers into the table and is valid only as
    // long as it is.
    return table[code >= 0 && static_cast<size_t>(code) < table.size() ? static_cast<size_t>(code)
                                                                        : 0];
}

} // namespace

EsitoParcella stampaparcella(forms::Printer& printer, vb::Err& err, const std::string& path,
                             const printing::Settings& settings, const DatiParcella& dati,
                             const layouts::Layout& layout, layouts::Grid& grid)
{
    EsitoParcella esito;
    const docedit::ScomposizioneParcella s = docedit::scomponiparcella(
        dati.righe, dati.codici, dati.aliquote, dati.applicaIva, settings);
    esito.totali = s;
    const archives::VatCodeIssued& onorari = perCodice(dati.aliquote, dati.codici.onorari);
    const archives::VatCodeIssued& spese = perCodice(dati.aliquote, dati.codici.spese);
    const int righe = std::min(static_cast<int>(dati.righe.size()), righeParcellaStampa);
    const docedit::RigaParcella vuota;
    // Only the upper bound is tested, so n must start at 1. With 3 rows, n = 5 gives vuota, which
    // the row callback needs because stampapagine also asks for rows past the data.
    auto riga = [&](int n) -> const docedit::RigaParcella& {
        return n <= righe ? dati.righe[static_cast<size_t>(n - 1)] : vuota;
    };
    auto importo = [&](double v) { return printing::formimporto(settings, v); };

    PagineDocumento d;
    d.inizioRighe = inizioRighe;
    d.fineRighe = fineRighe;
    d.ultimoCampo = ultimoCampo;
    d.primoUltimaPagina = primoUltimaPagina;
    d.ultimoUltimaPagina = ultimoUltimaPagina;
    d.righe = righeParcellaStampa;
    d.ultimaRiga = ultimaRigaDescritta(
        righe, [&](int n) -> std::string_view { return riga(n).descrizione; });
    // A fee note without described rows still prints one page, which as the last page carries the
    // instalments and totals too.
    d.paginaSenzaRighe = true;
    d.notaCredito = dati.notaCredito;
    d.campo = [&](int e, int pagina) -> CampoStampa {
        // The heading takes fields 1 to 35, so the tests below need to cover only 36 onwards.
        if (auto comune = campoTestata(e, pagina, dati))
            return *comune;
        const Align L = Align::Left, R = Align::Right;
        if (e >= 36 && e <= 39)
            return {testoStampa(dati.pratica[static_cast<size_t>(e - 36)]), L};
        if (e >= 42 && e <= 49) {
            // Each instalment: its due date, then its amount as the box holds it.
            const size_t i = static_cast<size_t>((e - 42) / 2);
            if ((e - 42) % 2 == 0)
                return {testoStampa(dati.dsca[i]), L};
            return {testoStampa(dati.sca[i]), R};
        }
        // The case numbers are also layout record numbers, so moving one changes the place where
        // its value prints.
        switch (e) {
        case 40: return {testoStampa(dati.pagamento), L};
        case 41: return {testoStampa(dati.banca), L};
        case 50: return {importo(s.spese), R};
        case 51: return {testoStampa(spese.iva), L};
        case 52: return {importo(s.ivaSpese), R};
        case 53: return {importo(s.spese + s.ivaSpese), R};
        case 54: return {importo(s.onorari), R};
        case 55: return {testoStampa(onorari.iva), L};
        case 56: return {importo(s.ivaOnorari), R};
        case 57: return {importo(s.onorari + s.ivaOnorari), R};
        case 58: return {importo(s.anticipazioni), R};
        case 59: return {testoStampa(perCodice(dati.esenzione, dati.codici.anticipazioni)), L};
        case 60: return {importo(s.anticipazioni), R};
        case 61: return {importo(s.onorari + s.spese + s.previdenziale), R};
        case 62: return {testoStampa(onorari.ra), L};
        case 63: return {importo(s.ritenuta), R};
        case 64: return {importo(s.onorari + s.spese), R};
        case 65: return {testoStampa(onorari.ci), L};
        case 66: return {testoStampa(dati.descrizioneIntegrativo), L};
        case 67: return {importo(s.integrativo), R};
        case 68: return {importo(s.ivaIntegrativo), R};
        case 69: return {importo(s.onorari + s.spese), R};
        case 70: return {testoStampa(onorari.cp), L};
        case 71: return {importo(s.previdenziale), R};
        case 72: return {importo(s.ivaPrevidenziale), R};
        // imponibile takes applicaIva again although the breakdown was already made with it; both
        // calls must get the same flag.
        case 73: return {importo(s.imponibile(dati.applicaIva)), R};
        case 74: return {importo(s.imposta()), R};
        case 75: return {importo(s.totale()), R};
        case 76: return {importo(s.netto()), R};
        case 77: return {"PARCELLA", L};
        case 78: return {testoStampa(dati.cliente[20]), L};
        case 79: return {testoStampa(dati.cliente[21]), L};
        // No field from 36 to 79 gets here. It gives the lambda a value to return if ultimoCampo
        // is raised without a new case.
        default: return {"", L};
        }
    };
    d.riga = [&](DocumentPage& page, int n, int y) {
        static constexpr Align allineamenti[5] = {Align::Left, Align::Left, Align::Right,
                                                  Align::Right, Align::Right};
        const docedit::RigaParcella& r = riga(n);
        // The texts stand in the same order as allineamenti and the layout records: c counts from
        // 0, so they use records 82 to 86. A new column needs an entry in both arrays and a higher
        // loop limit.
        const std::string testi[5] = {testoStampa(r.data), testoStampa(r.descrizione),
                                      importo(r.anticipazioni), importo(r.spese),
                                      importo(r.onorari)};
        for (int c = 0; c < 5; ++c)
            page.placeColumn(layout.record(primaColonna + c), y, testi[c], allineamenti[c]);
    };
    const EsitoPagine pagine = stampapagine(printer, err, path, settings, layout, grid, d);
    esito.pagine = pagine.pagine;
    // False with 0 pages also when stampapagine refused the settings; the reason is then in err.
    esito.stampaok = pagine.scritto;
    return esito;
}

} // namespace amb::report
