/*
 * Prints the finished register rows, on the printer or to a file that is then handed to the PDF
 * program. Rows with the same document key are kept together: when a block would reach the page's
 * last row, the page is closed with the running totals and the block starts on the next one. After
 * the rows comes a summary of the period by VAT and exemption code, placed at the foot of the
 * page. The print cells live in the shared settings, so they are cleared between uses.
 */
#include "tax/ambiva/vat_register_print.h"

#include "common/printing/number_format.h"
#include "common/report/listing_print.h"
#include "platform/forms/application.h"
#include "platform/forms/printer.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace ambiva {

using amb::report::Destination;

bool stamparegistroiva(forms::Application& app, const vb::Installation& install,
                       amb::printing::Settings& s, const amb::report::ProgramRun& run, int modo,
                       TipoRegistro tipo, const std::vector<RigaRegistro>& righe,
                       const TotaliRegistro& totperiodo, const Descrizioni& descrizioni,
                       NumerazioneRegistro& pagine)
{
    const auto destination = modo == 1 ? Destination::PrintFile : Destination::Printer;
    amb::report::ListingPrint job(app, install, s, destination, "Stampa registro iva");
    if (!job.started())
        return false;
    app.setMousePointer(forms::MousePointer::Hourglass);
    const bool vendite = tipo != TipoRegistro::Acquisti;
    const amb::report::ListingColumn colonne[9] = {{"Reg.", 6, 0},
                                                   {"Data", 11, 0},
                                                   {"Fattura", 8, 0, true},
                                                   {"Data", 11, 0},
                                                   {vendite ? "Cliente" : "Fornitore", 25, 0},
                                                   {"Totale", 13, 1},
                                                   {"Descrizione", 19, 0},
                                                   {"Importo", 12, 1},
                                                   {"Imposta", 12, 1}};
    job.setColumns(colonne);
    const std::string titolo = vendite ? "Registro iva vendite" : "Registro iva acquisti";
    // The rows the row routine places on a page of the route: the page's last one holds the
    // carry row.
    const int P = job.righePagina();
    auto& tab = s.tabstampa;
    // The cells keep their text after a row is printed; without this, a row that fills only some
    // of them would repeat the rest from the row before.
    auto svuota = [&] {
        for (size_t k = 1; k <= 11; ++k)
            tab[k].testo.clear();
        tab[1].opzione = 0;
    };
    svuota();

    amb::report::Report& report = job.report();
    double pagina = 0;
    auto etichetta = [&] {
        report.etichettapagina = vb::trim(vb::str(pagina)) + "/" + vb::trim(pagine.anno);
    };
    if (pagine.numera) {
        // A first page below 1, or a text that reads as 0, becomes 1 and is written back to the
        // caller's numbering.
        pagina = vb::val(pagine.primaPagina);
        if (pagina < 1) {
            pagina = 1;
            pagine.primaPagina = "1";
        }
        etichetta();
        report.contapagine = -9;
    } else {
        report.etichettapagina.clear();
        report.contapagine = 0;
    }
    auto paginaSeguente = [&] {
        if (pagine.numera) {
            pagina += 1;
            etichetta();
        }
    };
    // `count` empty lines, the last with a rule under it when `regola`.
    auto vuote = [&](int count, bool regola) {
        for (int i = 1; i <= count; ++i) {
            svuota();
            tab[1].opzione = regola && i == count ? 1 : 0;
            job.row(titolo);
        }
        svuota();
    };

    // Running totals for the carry rows, read back from the printed texts. The register's own
    // "Riporto" row is added like the others, so the page totals include the amounts carried into
    // the period.
    double totale = 0, imponibile = 0, imposta = 0;
    const size_t n = righe.size();
    size_t inizio = 0;
    for (size_t r = 0; r < n; ++r) {
        const std::string& chiave = righe[inizio][colonnaChiave];
        // A block ends where the key changes, and a row with an empty key is a block by itself.
        // Keys "", " 7", " 7", "" give blocks of one, two and one rows.
        const bool fine = r + 1 == n || righe[r + 1][colonnaChiave] != chiave ||
                          righe[r + 1][colonnaChiave].empty() || chiave.empty();
        if (!fine)
            continue;
        const int b = static_cast<int>(r - inizio + 1);
        // The block must leave the last row free. With P 40 and the job at row 36, three rows fit,
        // but four do not: three empty rows are printed, the last ruled, and the carry row takes
        // row 40.
        if (b + job.riga() > P - 1) {
            svuota();
            if (job.riga() < P - 1)
                vuote(P - job.riga() - 1, true);
            tab[5].testo = "A riportare";
            tab[6].testo = amb::printing::formimporto(s, totale);
            tab[8].testo = amb::printing::formimporto(s, imponibile);
            tab[9].testo = amb::printing::formimporto(s, imposta);
            job.row(titolo);
            svuota();
            paginaSeguente();
        }
        for (size_t k = inizio; k <= r; ++k) {
            const RigaRegistro& riga = righe[k];
            // Grid columns count from 0 and print cells from 1; the key in column 10 is not
            // printed.
            for (size_t c = 0; c <= 8; ++c)
                tab[c + 1].testo = riga[c];
            tab[1].opzione = k == r ? 1 : 0;
            job.row(titolo);
            totale += amb::printing::valnum(riga[5]);
            imponibile += amb::printing::valnum(riga[7]);
            imposta += amb::printing::valnum(riga[8]);
        }
        svuota();
        inizio = r + 1;
    }

    // Counts the summary rows beforehand, both to place them and to know which is the last.
    // Positions 1 to 16 are VAT codes, 17 to 32 exemption codes.
    int voci = 0;
    for (size_t i = 1; i <= 32; ++i)
        if (totperiodo[i][0] != 0 || totperiodo[i][1] != 0)
            ++voci;
    if (voci > 0) {
        if (voci + job.riga() > P - 1) {
            if (job.riga() < P)
                vuote(P - job.riga(), false);
            paginaSeguente();
        }
        // Pushes the summary down to the foot of the page: with P 40, the job at row 10 and five
        // entries, 25 empty rows bring it to 35 and the entries end on row 40.
        if (voci + job.riga() < P - 1)
            vuote(P - (voci + job.riga()), true);
        std::string etichettaRiepilogo = "Riepilogo importi";
        int m = 0;
        for (size_t i = 1; i <= 16; ++i) {
            if (totperiodo[i][0] == 0 && totperiodo[i][1] == 0)
                continue;
            ++m;
            tab[1].opzione = m == voci ? 1 : 0;
            tab[5].testo = etichettaRiepilogo;
            // Emptied after its first use, so that the label stands on one row only.
            etichettaRiepilogo.clear();
            tab[7].testo = descrizioni[i][1];
            tab[8].testo = amb::printing::formimporto(s, totperiodo[i][0]);
            tab[9].testo = amb::printing::formimporto(s, totperiodo[i][1]);
            job.row(titolo);
            svuota();
        }
        for (size_t i = 1; i <= 16; ++i) {
            if (totperiodo[16 + i][0] == 0)
                continue;
            ++m;
            // The count goes on from the VAT rows, so the rule falls under the last entry of the
            // whole summary.
            tab[1].opzione = m == voci ? 1 : 0;
            tab[7].testo = descrizioni[i][0];
            tab[8].testo = amb::printing::formimporto(s, totperiodo[16 + i][0]);
            job.row(titolo);
            svuota();
        }
    }
    const bool fatto = job.finish(titolo);
    app.setMousePointer(forms::MousePointer::Default);
    // A printer job ends here with its own result; the PDF program starts only for a print file
    // that was finished.
    if (!fatto || destination == Destination::Printer)
        return fatto;
    return amb::report::startPdfProgram(app, install, run, vb::trim(s.config[7]),
                                        "registroiva.pdf");
}

} // namespace ambiva
