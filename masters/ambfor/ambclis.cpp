/*
 * Fills a grid with one supplier's received invoices and prints it, on the printer or as a PDF.
 * Loading takes the invoice count and the payment terms first, then walks the two invoice files
 * side by side and keeps the records whose numcli equals the program's current numrecord. Printing
 * reads the grid's text back rather than the invoice files, so it gives what the last refill left
 * there, and righescheda_ tells it how many lines count. An invoice that cannot be read leaves the
 * card empty.
 */
#include "masters/ambfor/ambclis.h"

#include "common/archives/code_tables.h"
#include "common/docedit/window_behaviour.h"
#include "common/masters/list_grid.h"
#include "common/printing/number_format.h"
#include "common/records/invoice_in_force.h"
#include "common/report/listing_print.h"
#include "common/report/pdf_output.h"
#include "masters/ambfor/ambclis2.h"
#include "masters/ambfor/ambfor.h"
#include "masters/ambfor/card_rows.h"
#include "masters/ambfor/program.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/record_read.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <cmath>

namespace ambfor {

Ambclis::Ambclis(Program& program) : Card(program, "ambclis"), program_(program)
{
    Load = [this] { Form_Load(); };
    elenco.Click = [this] { elenco_Click(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    amb::masters::impostabottoni(bottone);
    righe.Click = [this] {
        // The rows card opens afresh on the supplier of this card.
        program_.ambclis2().unload();
        program_.ambclis2().show();
    };
}

// The order matters: the fill at the end needs the invoice count, the payment term texts and the
// columns already in place. The count is taken here alone, so a refill by button reads the records
// again but does not reach invoices numbered beyond it.
void Ambclis::Form_Load()
{
    contafatture_ = opening();
    leggetabcli();
    static const char* const headings[] = {"Registraz.",         "Protocollo", "Fattura", "Data",
                                           "Forma di pagamento", "Importo",    "PDF"};
    static const int widths[] = {1000, 1000, 1155, 1000, 8000, 1100};
    using A = forms::Alignment;
    static const A align[] = {A::Left, A::Left, A::Left, A::Left, A::Left, A::Right, A::Center};
    amb::masters::impostacolonne(elenco, headings, widths, align);
    hiddenColumns(elenco, 9, pathColumn);
    elaboraschedafor();
}

void Ambclis::leggetabcli()
{
    amb::archives::CodeTables tables;
    tables.leggitabelle(program_.companyFile("ambrelo.tab"));
    // Slot 0 stays blank and slots 1 to 60 hold the terms under their own number, so an invoice's
    // pagamento serves as the index without a shift.
    tabpagamenti_[0].clear();
    for (int k = 1; k <= 60; ++k)
        tabpagamenti_[static_cast<size_t>(k)] = tables.paymentTerm(k).descrizione;
    cartellapdf_ = amb::report::reportPdfFolder(program_.install(), program_.ditta);
}

void Ambclis::elaboraschedafor()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    double total = 0;
    // Going down to the heading row before growing again drops the lines of the previous fill.
    elenco.setRows(1);
    elenco.setRows(gridRows);
    int next = 1;
    SupplierFiles& f = program_.files();
    const amb::printing::Settings& s = program_.settings();
    bool unreadable = false;
    amb::records::RecFattura header;
    amb::records::RecFattura2 second;
    // The bound keeps the last grid row free for the total: an invoice is written in row gridRows
    // - 2 at the most, which leaves next at gridRows - 1.
    for (long r = 1; r <= contafatture_ && next < gridRows - 1; ++r) {
        if (f.ftr.read(r, header) == vb::ReadStatus::Failed ||
            f.f2r.read(r, second) == vb::ReadStatus::Failed) {
            unreadable = true;
            break;
        }
        if (header.numcli != program_.numrecord)
            continue;
        const bool inForce = amb::records::fatturaInVigore(header);
        const double amount = inForce ? invoiceTotal(header, second) : 0;
        elenco.setTextMatrix(next, 0, std::to_string(r));
        elenco.setTextMatrix(next, 1, vb::trim(vb::str(header.protocollo)));
        elenco.setTextMatrix(next, 2, vb::trim(header.numero));
        elenco.setTextMatrix(next, 3, dataMostrata(header.dataemissione));
        // The term is stored as text; it is turned into a number and rounded half to even, so 2.5
        // would give term 2. A number outside 0 to 60 shows no term instead of reading past the
        // table.
        const double k = vb::roundHalfEven(vb::val(header.pagamento));
        // An invoice not in force shows as annulled, without amount, in no total: the text in
        // place of its terms, which print as text.
        elenco.setTextMatrix(next, 4,
                             !inForce            ? std::string(amb::records::fatturaAnnullata)
                             : k >= 0 && k <= 60 ? tabpagamenti_[static_cast<size_t>(k)]
                                                 : std::string());
        elenco.setTextMatrix(next, 5, inForce ? amb::printing::formimporto(s, amount) : "");
        segnaPdf(elenco, next, pdfColumn, pathColumn, second);
        total += amount;
        ++next;
    }
    if (unreadable) {
        // An invoice that cannot be read is said: a total without it would be a wrong figure,
        // so the card shows none of them.
        elenco.setRows(1);
        elenco.setRows(minimumRows);
        // With a count of 1 the print loop has no line to run over.
        righescheda_ = 1;
        elenco.setVisible(true);
        app().setMousePointer(forms::MousePointer::Default);
        forms::showFileError(app(), f.err);
        f.err.clear();
        return;
    }
    elenco.setTextMatrix(next, 0, "Totale");
    elenco.setTextMatrix(next, 5, amb::printing::formimporto(s, total));
    // The count takes in the heading and the total: two invoices stand in rows 1 and 2, the total
    // in row 3, and the count is 4. The grid may have more rows than this to reach minimumRows, so
    // this count, not the grid's size, bounds the printing.
    righescheda_ = next + 1;
    elenco.setRows(std::max(righescheda_, minimumRows));
    amb::docedit::coloraSeDueColori(elenco, s.generale);
    elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
}

void Ambclis::elenco_Click()
{
    apriPdfCliccato(app(), program_.host(), program_.install(), elenco, pdfColumn, pathColumn,
                    percorsopdf_);
}

void Ambclis::bottone_Click(int index)
{
    switch (index) {
    case 0:
        unload();
        program_.ambfor().show();
        break;
    case 1:
        stampaschedafor(1);
        break;
    case 2:
        stampaschedafor(0);
        break;
    case 3:
        CMDialog1.showPrinter();
        break;
    case 4:
        elaboraschedafor();
        break;
    default:
        break;
    }
}

void Ambclis::stampaschedafor(int mode)
{
    static constexpr amb::report::ListingColumn cols[6] = {
        {"Registraz.", 10, 0}, {"Protocollo", 10, 0},         {"Fattura", 10, 0},
        {"Data", 10, 0},       {"Forma di pagamento", 50, 0}, {"Importo", 10, 1}};
    const auto destination = static_cast<amb::report::Destination>(mode);
    // The title is the supplier's name: one that cannot be read is said and nothing printed.
    amb::records::RecFornitore fornitore;
    if (!forms::readRecord(app(), program_.files().fornitori, program_.numrecord, fornitore))
        return;
    amb::printing::Settings& s = program_.settings();
    amb::report::ListingPrint job(app(), program_.install(), s, destination,
                                  "Stampa scheda fornitore");
    if (!job.started())
        return;
    job.setColumns(cols);
    const std::string titolo = vb::trim(fornitore.nome);
    for (int r = 1; r <= righescheda_ - 1; ++r) {
        // Printed columns count from 1 and grid columns from 0. The loop ends at grid column 5, so
        // the PDF mark in column 6 is not printed.
        for (int k = 1; k <= 6; ++k)
            s.tabstampa[static_cast<size_t>(k)].testo = elenco.textMatrix(r, k - 1);
        job.row(titolo);
    }
    const bool complete = job.finish(titolo);
    app().setMousePointer(forms::MousePointer::Default);
    // A PDF job that did not finish complete is not handed on to the PDF program.
    if (destination == amb::report::Destination::PrintFile && complete)
        amb::report::startPdfProgram(app(), program_.install(), program_.runProgram, cartellapdf_,
                                     "schedafornitore.pdf");
}

} // namespace ambfor
