/*
 * Lists one supplier's received invoices and, with dett ticked, the article rows of those in
 * force, closing with a total. caricaschedaftr walks the invoices and calls righefattura for the
 * rows; both move riga_, the count of grid lines used with the heading, so the line being written
 * is riga_ - 1. Both can also set illeggibile_, the text of a read error, which stops the walk,
 * keeps the total out and is shown once the grid is visible again. Printing takes its lines from
 * the grid, up to riga_.
 */
#include "masters/ambfor/ambclis2.h"

#include "common/archives/received_rows.h"
#include "common/docedit/window_behaviour.h"
#include "common/masters/list_grid.h"
#include "common/printing/number_format.h"
#include "common/records/invoice_in_force.h"
#include "common/report/listing_print.h"
#include "common/report/pdf_output.h"
#include "masters/ambfor/ambfor.h"
#include "masters/ambfor/card_rows.h"
#include "masters/ambfor/program.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"

#include <algorithm>

namespace ambfor {

Ambclis2::Ambclis2(Program& program) : Card(program, "ambclis2"), program_(program)
{
    Load = [this] { Form_Load(); };
    dett.Click = [this] { caricaschedaftr(); };
    elenco.Click = [this] { elenco_Click(); };
    command3d1.Click = [this] { CMDialog1.showPrinter(); };
    stampante.Click = [this] { stampante_Click(); };
    indice.Click = [this] {
        unload();
        program_.ambfor().show();
    };
    // The pointer b is copied into each handler, because the loop variable is gone by the time a
    // button is pressed.
    for (forms::ImageButton* b : {&command3d1, &stampante, &indice}) {
        b->MouseDown = [b](int, int, int, int) { b->setTop(8020); };
        b->MouseUp = [b](int, int, int, int) { b->setTop(8010); };
    }
}

void Ambclis2::Form_Load()
{
    contafatture_ = opening();
    // The widths given to "Articolo" and the columns before it would leave "Importo" no room
    // in the grid: "Articolo" gives up what "Importo" needs.
    static const char* const headings[] = {"Registraz.", "Protocollo", "Fattura",  "Data",
                                           "PDF",        "Totale",     "Articolo", "Quantità",
                                           "Prezzo",     "Sconto",     "Importo"};
    static const int widths[] = {855, 855, 855, 1000, 700, 1000, 5070, 1000, 1000, 800};
    using A = forms::Alignment;
    static const A align[] = {A::Right, A::Right, A::Left,  A::Left, A::Center, A::Right,
                              A::Left,  A::Right, A::Right, A::Left, A::Right};
    amb::masters::impostacolonne(elenco, headings, widths, align);
    hiddenColumns(elenco, 13, pathColumn);
    caricaschedaftr();
}

void Ambclis2::caricaschedaftr()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    elenco.setRows(1);
    elenco.setRows(gridRows);
    double total = 0;
    riga_ = 1;
    SupplierFiles& f = program_.files();
    const amb::printing::Settings& s = program_.settings();
    const bool detail = dett.value() == 1;
    // Cleared at each fill, or an earlier error would keep the loop below from starting.
    illeggibile_.clear();
    for (long i = 1; i <= contafatture_ && riga_ < gridRows - 1 && illeggibile_.empty(); ++i) {
        // An invoice that cannot be read ends the card there, said below: never a total
        // without it.
        amb::records::RecFattura header;
        amb::records::RecFattura2 second;
        if (f.ftr.read(i, header) == vb::ReadStatus::Failed ||
            f.f2r.read(i, second) == vb::ReadStatus::Failed) {
            // The second file is read only when the first read did not fail, so the error is
            // looked for in ftr first. Being a reference, err clears the file's own error, once
            // its text has been kept.
            vb::Err& err = f.ftr.file().err() ? f.ftr.file().err() : f.f2r.file().err();
            illeggibile_ = forms::fileErrorText(err);
            err.clear();
            break;
        }
        if (header.numcli != program_.numrecord)
            continue;
        ++riga_;
        const int row = riga_ - 1;
        elenco.setTextMatrix(row, 0, std::to_string(i));
        elenco.setTextMatrix(row, 1, vb::trim(vb::str(header.protocollo)));
        elenco.setTextMatrix(row, 2, vb::trim(header.numero));
        elenco.setTextMatrix(row, 3, dataMostrata(header.dataemissione));
        segnaPdf(elenco, row, pdfColumn, pathColumn, second);
        // An invoice not in force shows as annulled, without amount or rows, in no total: the
        // text in the description column, which prints as text.
        if (!amb::records::fatturaInVigore(header)) {
            elenco.setTextMatrix(row, 6, amb::records::fatturaAnnullata);
            if (detail)
                ++riga_; // the empty line after the invoice
            continue;
        }
        const double amount = invoiceTotal(header, second);
        elenco.setTextMatrix(row, 5, amb::printing::formimporto(s, amount));
        // The total adds the invoice's own amount, not the sum of the rows listed under it.
        total += amount;
        if (detail) {
            righefattura(header.link);
            ++riga_; // one empty line after the invoice
        }
    }
    ++riga_;
    // No total over a card that could not be read whole.
    if (illeggibile_.empty()) {
        elenco.setTextMatrix(riga_ - 1, 0, "Totale");
        elenco.setTextMatrix(riga_ - 1, 5, amb::printing::formimporto(s, total));
    }
    elenco.setRows(std::max(riga_, minimumRows));
    elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
    if (!illeggibile_.empty())
        app().msgBox(illeggibile_, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                     "Attenzione");
}

// The first row listed shares the line the caller has just opened for the invoice, filling its
// columns from 6 on; each later one moves riga_ on by one.
void Ambclis2::righefattura(float link)
{
    vb::Err err;
    const auto rows = amb::archives::readReceivedRows(
        err, program_.companyFile(amb::archives::receivedRowsFile(link)));
    // No rows file: no rows. One that is there and cannot be read ends the card, said.
    vb::clearIfMissing(err);
    if (err) {
        illeggibile_ = forms::fileErrorText(err);
        err.clear();
        return;
    }
    const amb::printing::Settings& s = program_.settings();
    bool first = true;
    for (const amb::archives::RigaFtr& r : rows) {
        const double price = r.prezzo;
        // A row without a description is kept only if its price is above zero. A skipped row takes
        // no line and leaves first as it was.
        if (r.descrizione.empty() && !(price > 0))
            continue;
        if (!first) {
            ++riga_;
            if (riga_ >= gridRows)
                return;
        }
        first = false;
        const int row = riga_ - 1;
        const std::string sc1 = r.sconto1 == 0 ? std::string() : std::to_string(r.sconto1);
        const std::string sc2 = r.sconto2 == 0 ? std::string() : std::to_string(r.sconto2);
        const double quantity = r.quantita;
        elenco.setTextMatrix(row, 6, r.descrizione);
        elenco.setTextMatrix(row, 7,
                             quantity == 0 ? std::string()
                                           : amb::printing::formita(s, quantity, "########0.#0"));
        elenco.setTextMatrix(row, 8, amb::printing::formprezzo(s, price));
        // A second discount without a first still shows its plus sign, which tells it from a first
        // one.
        elenco.setTextMatrix(row, 9, sc2.empty() ? sc1 : sc1 + "+" + sc2);
        // Without a quantity the price is the whole amount. The second discount is worked on what
        // the first has left: 10 and 5 on 100 give 90 and then 85.5, not 85.
        double amount = quantity != 0 ? price * quantity : price;
        amount = amb::printing::arrotimporto(s, amount);
        amount -= amb::printing::calcperc(s, amount, r.sconto1);
        amount -= amb::printing::calcperc(s, amount, r.sconto2);
        elenco.setTextMatrix(row, 10,
                             amb::printing::formimporto(s, amb::printing::arrotimporto(s, amount)));
    }
}

void Ambclis2::elenco_Click()
{
    apriPdfCliccato(app(), program_.host(), program_.install(), elenco, pdfColumn, pathColumn,
                    percorsopdf_);
}

void Ambclis2::stampante_Click()
{
    static constexpr amb::report::ListingColumn cols[10] = {
        {"Registr.", 8, 0}, {"Protocollo", 8, 0}, {"Fattura", 8, 0},
        {"Data", 9, 0},     {"Importo", 11, 1},   {"Articolo/descrizione", 30, 0},
        {"Quantità", 9, 2}, {"Prezzo", 9, 5},     {"%Sc.", 6, 0},
        {"Importo", 10, 1}};
    // The grid column each printed column takes its cells from.
    static constexpr int gridColumn[10] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10};
    // The title is the supplier's name: one that cannot be read is said and nothing printed.
    amb::records::RecFornitore fornitore;
    if (!forms::readRecord(app(), program_.files().fornitori, program_.numrecord, fornitore))
        return;
    amb::printing::Settings& s = program_.settings();
    amb::report::ListingPrint job(app(), program_.install(), s, amb::report::Destination::Printer,
                                  "Stampa scheda fornitore");
    if (!job.started())
        return;
    job.setColumns(cols);
    const std::string titolo = vb::trim(fornitore.nome);
    for (int r = 1; r <= riga_ - 1; ++r) {
        // The PDF mark in grid column 4 is passed over: the fifth printed column reads grid column
        // 5, the invoice total, and prints it under "Importo".
        for (int k = 1; k <= 10; ++k)
            s.tabstampa[static_cast<size_t>(k)].testo = elenco.textMatrix(r, gridColumn[k - 1]);
        job.row(titolo);
    }
    job.finish(titolo);
    app().setMousePointer(forms::MousePointer::Default);
}

} // namespace ambfor
