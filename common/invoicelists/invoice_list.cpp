/*
 * Lists the invoices of one side in a grid, sorts them and, on the issued side, prints them again.
 * The constructor hands the column tables and period pickers to Elenco; avviata presets the number
 * range, shows the window and runs elaborafatture, which scans the archive and writes a row for
 * each record registered within the period. The record number ties an invoice to its second
 * record, read under the same number from another archive. ristampa works from the grid, taking
 * the record numbers back from column 0, so it prints what the last build and sort left there.
 */
#include "common/invoicelists/invoice_list.h"

#include "common/invoicelists/parties.h"
#include "common/invoicelists/reprint.h"
#include "common/layouts/document_layout.h"
#include "common/printing/number_format.h"
#include "common/report/print_file.h"
#include "common/report/print_file_lock.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <algorithm>

namespace amb::invoicelists {

using records::RecFattura;
using records::RecFattura2;
using report::GridColumn;
using report::ListingColumn;

ElencoFatture::ElencoFatture(reportprogram::ReportProgram& program, Lato lato)
    : Elenco(program), lato_(lato), griglia_{{{"Registraz.", 1000},
                                              {"Protocollo", 1100},
                                              {"Fattura", 1100},
                                              {"Data", 1100},
                                              {testi(lato).parte, 8700},
                                              {"Importo", 0, forms::Alignment::Right},
                                              {"", -1},
                                              {"", -1},
                                              {"", -1},
                                              {"", -1},
                                              {"", -1},
                                              {"", -1}}},
      stampa_{{{"Registraz.", 6, 0},
               {"Protocollo", 6, 0},
               {"Fattura", 8, 0},
               {"Data", 8, 0},
               {testi(lato).parte, 30, 0},
               {"Importo", 9, 1}}}
{
    // The grid ends above the sort buttons.
    elenco.setHeight(6165);
    // Elenco keeps spans and pointers, not copies, so both tables and the pickers have to be
    // members that live as long as the window.
    imposta(griglia_, stampa_, {&text1[0], &text1[1]});
    Label2[0].setCaption("Dalla data");
    Label3[0].setCaption("Alla data");
    Label2[1].setCaption("Dal documento numero");
    Label3[1].setCaption("Al documento  numero");
    for (int i = 0; i < 2; ++i)
        Text2[i].setMaxLength(10);
    for (int i = 1; i < 6; ++i)
        srx[i].setCaption("Riordina");
    srx.Click = [this](int i) { srx_Click(i); };
    // Enter in the first number goes on to the end of the period; in the second it stays: the
    // range is put right when the list is built.
    Text2.KeyPress = [this](int i, int& key) {
        if (key != forms::Key::Enter)
            return;
        key = 0;
        if (i == 0)
            text1[1].setFocus();
    };
}

void ElencoFatture::avviata()
{
    // The issued side carries the reprint on a sixth button that stays hidden.
    if (lato_ == Lato::Emesse && !bottone.exists(5)) {
        // The exists test above keeps button 5 from being loaded a second time if avviata runs
        // again.
        forms::ImageButton& b = bottone.load(5);
        b.setRect({120, 8010, 2250, 375});
        b.setCaption("Ristampa fatture");
    }
    // The range starts as 1 to the record counter, the whole archive. It has to be in the boxes
    // before elaborafatture runs, which takes its range from them.
    Text2[0].setText("1");
    Text2[1].setText(std::to_string(program_.contatori[0]));
    disponipulsanti(srx);
    show();
    // Pending events are handled here so that the window is drawn before the scan begins.
    app().doEvents();
    elaborafatture();
    Text2[0].setFocus();
}

void ElencoFatture::elaborafatture()
{
    auto& files = program_.files();
    const TestiLato& t = testi(lato_);
    auto& fatture = lato_ == Lato::Emesse ? files.fte : files.ftr;
    auto& seconde = lato_ == Lato::Emesse ? files.f2e : files.f2r;
    beginFill(28000);
    // These bounds are compared as text with the stored registration date, which matches the order
    // of time only with year-first keys: 20240131 comes before 20240201 both ways.
    const std::string dadata = report::periodKey(text1[0]);
    const std::string adata = report::periodKey(text1[1]);
    const long conteggio = program_.contatori[0];
    std::string dal = Text2[0].text(), al = Text2[1].text();
    const Intervallo range = correggiNumeri(dal, al, conteggio);
    // Written back so that the boxes show the range the scan really uses.
    Text2[0].setText(dal);
    Text2[1].setText(al);

    const printing::Settings& st = program_.settings();
    Parti parti(files.cli, files.forn, lato_);
    vb::Masters<RecFattura2, &RecFattura2::marcatore, &RecFattura2::imponibile,
                &RecFattura2::imposta, &RecFattura2::esente>
        secondi(seconde, conteggio);
    RecFattura2 iniziale;
    records::azzeraest(iniziale);
    double totale = 0, massimo = 0;
    std::string fallito;
    // An empty range, first number above last, counts as read: the scan is skipped, no error is
    // told and the list closes with a total of zero.
    const bool letto =
        range.primo > range.ultimo ||
        vb::scan(fatture, range.primo, range.ultimo, [&](long n, vb::RecordBytes<RecFattura> b) {
            // The date is tested on the record's bytes before anything is decoded, so a record
            // outside the period costs little. Returning true goes on to the next record, false
            // ends the scan.
            const std::string registrata(b.stored<&RecFattura::dataregistrazione>());
            if (registrata < dadata || registrata > adata)
                return true;
            RecFattura f;
            // Only the fields named here are decoded. One needed further down, by importoDocumento
            // or notaCredito too, has to be in this list, or f keeps its initial value for it.
            b.into<&RecFattura::numcli, &RecFattura::numero, &RecFattura::dataemissione,
                   &RecFattura::imponibile, &RecFattura::imposta, &RecFattura::esente,
                   &RecFattura::notacredito, &RecFattura::protocollo, &RecFattura::eliminata>(f);
            // Each second record is met once: decoded into the one kept for the pass. Of it only
            // the amounts count, those of a record not yet in the current layout being the
            // initialised record's.
            const RecFattura2& letto = secondi.once(n);
            if (secondi.failed()) {
                // Naming the file here keeps the check after the scan from blaming the main
                // invoice archive.
                fallito = seconde.path();
                return false;
            }
            const RecFattura2& f2 = letto.marcatore == records::marcatoreFattura2 ? letto : iniziale;
            const std::string nome = parti.nome(f.numcli);
            if (parti.failed()) {
                fallito = program_.companyFile(t.parti);
                return false;
            }
            const int r = nextRow(1);
            if (r < 0)
                return false;
            // A deleted invoice is in force nowhere: listed annulled, "Fattura eliminata" for
            // its party and no amount, it adds nothing (on the screen, on paper and in the PDF,
            // which print these cells).
            const bool eliminata = f.eliminata != 0;
            double importo = eliminata ? 0 : records::importoDocumento(f, f2);
            if (!eliminata && records::notaCredito(f))
                importo = -importo;
            const std::string protocollo = vb::trim(vb::str(f.protocollo));
            // Columns 0 to 5 are shown, and the key of column c stands in column c + 6. The date
            // key stays as stored because the shown form would not sort by time, and the amount
            // key is the plain number without the print format.
            elenco.setTextMatrix(r, 0, std::to_string(n));
            elenco.setTextMatrix(r, 1, protocollo);
            elenco.setTextMatrix(r, 2, f.numero);
            elenco.setTextMatrix(r, 3, vb::shownFromYmd(f.dataemissione));
            elenco.setTextMatrix(r, 4, eliminata ? std::string("Fattura eliminata") : nome);
            elenco.setTextMatrix(r, 5, printing::formimporto(st, importo));
            elenco.setTextMatrix(r, 6, vb::str(static_cast<double>(n)));
            elenco.setTextMatrix(r, 7, protocollo);
            elenco.setTextMatrix(r, 8, f.numero);
            elenco.setTextMatrix(r, 9, f.dataemissione);
            // A deleted invoice keeps its party's name as key, so a sort by name still places it
            // among that party's invoices.
            elenco.setTextMatrix(r, 10, nome);
            elenco.setTextMatrix(r, 11, vb::str(importo));
            totale += importo;
            massimo = std::max(massimo, importo);
            return true;
        });
    if (!letto && fallito.empty())
        fallito = fatture.path();
    totale_ = totale;
    // The total row gets no key in column 6, which is harmless to the order because srx_Click
    // sorts on columns 7 to 11 only.
    chiudiElenco(4, 5, {7, 8, 9}, 10, chiaveImporto, totale, massimo, fallito);
}

void ElencoFatture::altroBottone(int index)
{
    if (index == 5 && lato_ == Lato::Emesse)
        ristampa();
}

int ElencoFatture::ristampa()
{
    using forms::MsgIcon;
    using forms::MsgResult;
    using forms::MsgStyle;
    if (app().msgBox("Iniziare la stampa?", MsgStyle::YesNo | MsgIcon::Question,
                     "Ristampa fatture emesse") != MsgResult::Yes)
        return 0;
    const vb::Installation& install = program_.install();
    // The reprint writes the installation's print file for every invoice it prints.
    const report::PrintFileLock lock(install);
    // The lock stays in scope until ristampa returns, so it spans every job of the loop below. A
    // narrower scope would end it before the invoices are printed.
    if (!report::prendiFileStampa(app(), lock))
        return 0;
    // From here each return has to put the pointer back first: the header failure, fine and the
    // end of the loop all do.
    app().setMousePointer(forms::MousePointer::Hourglass);
    const int company = program_.company;
    const layouts::Layout layout =
        layouts::caricalayout(program_.companyFile("ambrelo.lyf"), 1);
    layouts::Grid griglia = layouts::leggelayout(install, company, 1);
    // The tables are loaded before tabelleRistampa takes them from the program.
    program_.caricatabelle();
    archives::CompanyHeader header;
    const std::string headerPath = program_.companyFile("ambrelo.int");
    // A company without its header file prints an empty heading; one that cannot be read stops.
    if (!header.read(headerPath) && vb::entryKind(headerPath) != vb::EntryKind::Missing) {
        app().setMousePointer(forms::MousePointer::Default);
        forms::showFileError(app(), headerPath);
        return 0;
    }
    const TabelleRistampa tabelle = tabelleRistampa(program_.tabelle(), header);
    auto& files = program_.files();
    const std::string folder = install.companyFolder(company);
    const std::string rto = report::printFilePath(install);
    int stampati = 0;
    vb::Err err;
    std::string fallito;
    // Common exit for an archive that cannot be read: it restores the pointer, tells the error and
    // returns the count of documents already printed.
    const auto fine = [&](auto& archive) {
        app().setMousePointer(forms::MousePointer::Default);
        forms::showArchiveError(app(), archive);
        return stampati;
    };
    for (int r = 1; r < righe(); ++r) {
        // The total row has no number in column 0, so val gives 0 and the row is passed over, as
        // is any blank row.
        const long n = static_cast<long>(vb::val(elenco.textMatrix(r, 0)));
        if (n <= 0)
            continue;
        // Declared inside the loop so that each document starts from fresh records. Otherwise an
        // invoice without a second record or customer would print with those of the one before.
        RecFattura f;
        RecFattura2 f2;
        records::RecCliente cliente;
        switch (files.fte.read(n, f)) {
        case vb::ReadStatus::Failed: return fine(files.fte);
        case vb::ReadStatus::PastEnd: continue; // no longer stored
        case vb::ReadStatus::Found: break;
        }
        if (files.f2e.read(n, f2) == vb::ReadStatus::Failed)
            return fine(files.f2e);
        // A customer number that reads no record prints the document without a customer.
        if (f.numcli > 0 && files.cli.read(f.numcli, cliente) == vb::ReadStatus::Failed)
            return fine(files.cli);
        const auto doc = leggedoc(err, folder, f);
        // An error ends the loop with fallito still empty and is told after it, while a missing
        // rows file only skips this document.
        if (err)
            break;
        if (!doc)
            continue;
        const report::DatiFattura dati =
            datiRistampa(program_.settings(), tabelle, f, f2, cliente, *doc);
        const report::EsitoFattura e = report::stampafattura(
            app().printer(), err, rto, program_.settings(), dati, layout, griglia);
        if (err || !e.stampaok) {
            fallito = rto;
            break;
        }
        // A job that produced no page is not counted as printed.
        if (e.pagine > 0)
            ++stampati;
    }
    app().setMousePointer(forms::MousePointer::Default);
    if (err || !fallito.empty()) {
        forms::showFileError(app(), err, fallito);
        err.dismiss("told above, naming the file");
    }
    return stampati;
}

void ElencoFatture::srx_Click(int index)
{
    // Button 1 sorts on column 7, the protocol, and button 4 on column 10, the name. Amounts need
    // the numeric sort: as text, 1000 would come before 99.
    if (index >= 1 && index <= 4)
        riordina(chiaveRegistrazione + index, forms::SortMode::GenericAscending);
    else if (index == 5)
        riordina(chiaveImporto, forms::SortMode::NumericAscending);
    else
        stripe();
    text1[0].setFocus();
}

} // namespace amb::invoicelists
