/*
 * Lists the chosen customer's invoices in a grid, with totals and, on request, the rows of each
 * invoice with purchase cost and margin. Activation clears the detail box, sets the columns
 * through margine_Click and calls elaboraschedacli, which scans the invoice archive and hands a
 * detailed invoice to righedocumento, and that one its articles to margini. They share the running
 * totals and the cursor riga_, the row being written being riga_ - 1. A failed read leaves its
 * text in illeggibile_, which ends the scan over the invoices and keeps the total row out.
 * Printing copies the grid's cells, so it depends on a filled grid.
 */
#include "masters/ambcli/ambclis.h"

#include "common/archives/rows_file.h"
#include "common/masters/list_grid.h"
#include "common/printing/number_format.h"
#include "common/printing/settings_load.h"
#include "common/records/article.h"
#include "common/records/invoice_in_force.h"
#include "common/report/listing_print.h"
#include "common/report/pdf_output.h"
#include "masters/ambcli/ambcli.h"
#include "masters/ambcli/program.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/record_read.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

namespace ambcli {

using amb::masters::impostabottoni;

using amb::records::CounterSlot;

namespace {

// Up to thirteen columns are shown; the last one, column 13, carries the path of the invoice's PDF
// and stays hidden in both layouts.
constexpr int gridColumns = 14;
// A short card is padded with blank rows up to this count; righe_ keeps the used rows, so the
// padding is not printed.
constexpr int minimumRows = 28;

// Characters of codes 32 to 254 only.
std::string filtratesto(const std::string& text)
{
    // In code page 1252 each character is one byte, so the codes can be tested singly.
    std::string b = vb::toCp1252(text), out;
    for (char c : b) {
        // Without the cast a signed char would make accented letters negative, and the test
        // against 32 would drop them.
        auto u = static_cast<unsigned char>(c);
        if (u >= 32 && u != 255)
            out += c;
    }
    return vb::fromCp1252(out);
}

// One visible grid column. Width 0 works only for the last column of a layout, because the rest is
// measured from the columns already laid out to its left.
struct Column
{
    const char* heading;
    int width; // 0: the rest of the grid's width
    forms::Alignment alignment;
};

} // namespace

Ambclis::Ambclis(Program& program)
    : forms::Form(program.app(), "ambclis", {0, 0, 14910, 8520}, "Elenco fatture"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    // The column count is set here because margine_Click, run later by the activation, loops up to
    // elenco.cols(). leggetabcli comes after caricaconfig since it works on the settings loaded
    // there.
    Load = [this] {
        centre();
        xsfondo.move(0, 0, width() - 60, 8550);
        elenco.setCols(gridColumns);
        amb::printing::caricaconfig(app(), program_.settings());
        leggetabcli();
    };
    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.ambcli().show(); };
    dett.Click = [this] { dett_Click(); };
    margine.Click = [this] { margine_Click(); };
    elenco.Click = [this] { elenco_Click(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    impostabottoni(bottone);
}

void Ambclis::leggetabcli()
{
    // The card shows no payment terms: of the card settings only the PDF folder is used.
    amb::printing::Settings& s = program_.settings();
    // stampaschedacli later passes config[7] on as the folder of the finished PDF.
    s.config[7] = amb::report::reportPdfFolder(program_.install(), program_.ditta, &s.config[8],
                                               &s.config[9]);
}

// Rereads the invoice counter, so invoices issued since the last activation are listed, then
// refills the card without detail. The grid is filled once on either branch.
void Ambclis::Form_Activate()
{
    contafatture_ = program_.files().tot.read(CounterSlot::FattureEmesse).count;
    if (dett.value() != 0)
        dett.setValue(0); // raises Click, which fills the grid
    else
        dett_Click();
}

// Changing the detail box drops the margin view, restores the plain columns and reads the card
// again. The margin box is offered only with the detail, as the margins belong to single rows.
void Ambclis::dett_Click()
{
    if (margine.value() != 0)
        margine.setValue(0);
    // Called directly as well, because a margin box that was already clear raises no Click and the
    // columns would not be laid out.
    margine_Click();
    margine.setVisible(dett.value() == 1);
    elaboraschedacli();
}

// Changes only the layout. The purchase and margin cells are filled whenever the detail is on, so
// ticking the box reveals them without reading the archives again.
void Ambclis::margine_Click()
{
    static const Column plain[] = {
        {"Fattura", 855, forms::Alignment::Left},   {"Data", 1000, forms::Alignment::Left},
        {"Totale", 1000, forms::Alignment::Right},  {"PDF", 700, forms::Alignment::Center},
        {"Articolo", 6840, forms::Alignment::Left}, {"Quantità", 1000, forms::Alignment::Right},
        {"Prezzo", 1000, forms::Alignment::Right},  {"Sconto", 800, forms::Alignment::Left},
        {"Importo", 0, forms::Alignment::Right}};
    static const Column withMargin[] = {
        {"Fattura", 700, forms::Alignment::Left},   {"Data", 1000, forms::Alignment::Left},
        {"Totale", 950, forms::Alignment::Right},   {"PDF", 500, forms::Alignment::Center},
        {"Articolo", 4095, forms::Alignment::Left}, {"Quantità", 900, forms::Alignment::Right},
        {"Prezzo", 950, forms::Alignment::Right},   {"Sconto", 700, forms::Alignment::Left},
        {"Importo", 950, forms::Alignment::Right},  {"Acquisto", 950, forms::Alignment::Right},
        {"Margine", 950, forms::Alignment::Right},  {"%Margine", 800, forms::Alignment::Right},
        {"%Ricarico", 0, forms::Alignment::Right}};
    bool m = margine.value() == 1;
    const Column* layout = m ? withMargin : plain;
    int n = m ? 13 : 9;
    // Starts with 340 units kept free. If the grid takes the widths as asked, the plain columns
    // use 13195, so the last one gets 14475 - 340 - 13195 = 940; with the margin it gets 690.
    int w = 340;
    for (int c = 0; c < n; ++c) {
        elenco.setTextMatrix(0, c, layout[c].heading);
        elenco.setColAlignment(c, layout[c].alignment);
        elenco.setColWidth(c, layout[c].width != 0 ? layout[c].width : elenco.width() - w);
        // The running width takes what the grid reports, which may differ from the request.
        w += elenco.colWidth(c);
        elenco.setColHidden(c, false);
    }
    // The columns past the shown ones keep their data out of view.
    for (int c = n; c < elenco.cols(); ++c)
        elenco.setColHidden(c, true);
}

// Fills the grid from scratch in one pass over the invoice records 1 to contafatture_. The totals,
// riga_ and illeggibile_ must be reset here, since righedocumento and margini only add to them or
// set them.
void Ambclis::elaboraschedacli()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    totfatture_ = totimporti_ = totacquisti_ = 0;
    // Cutting the grid to its heading row first drops the cells of the previous filling; the 25000
    // rows are the working limit, trimmed at the end.
    elenco.setRows(1);
    elenco.setRows(25000);
    righe_ = 0;
    // Each invoice raises the cursor before writing, so the first one moves it to 2 and lands in
    // row 1, under the headings.
    riga_ = 1;
    CustomerFiles& f = program_.files();
    const amb::printing::Settings& s = program_.settings();
    const bool detail = dett.value() == 1;
    illeggibile_.clear();
    auto setBack = [this](int row, forms::Color color) {
        elenco.setRow(row);
        elenco.setCol(3);
        elenco.setCellBackColor(color);
    };
    // The second condition also catches a failure met in the rows file or the articles archive
    // while the previous invoice was being detailed.
    for (long n = 1; n <= contafatture_ && illeggibile_.empty(); ++n) {
        // An invoice that cannot be read ends the card there, said below: never a total
        // without it.
        amb::records::RecFattura header;
        if (f.fte.read(n, header) == vb::ReadStatus::Failed) {
            // The message is built before the error is cleared, since it is made from that error.
            illeggibile_ = forms::fileErrorText(f.fte.file().err(), f.fte.path());
            f.fte.file().err().clear();
            break;
        }
        if (header.numcli != program_.cliscelto)
            continue;
        amb::records::RecFattura2 second;
        if (f.f2e.read(n, second) == vb::ReadStatus::Failed) {
            illeggibile_ = forms::fileErrorText(f.f2e.file().err(), f.f2e.path());
            f.f2e.file().err().clear();
            break;
        }
        // The amount is the sum of taxable, tax and exempt values over twelve groups: eight in the
        // main record and four in the second one.
        double total = 0;
        for (int k = 0; k < 8; ++k)
            total += header.imponibile[static_cast<size_t>(k)] +
                     header.imposta[static_cast<size_t>(k)] + header.esente[static_cast<size_t>(k)];
        for (int k = 0; k < 4; ++k)
            total += second.imponibile[static_cast<size_t>(k)] +
                     second.imposta[static_cast<size_t>(k)] + second.esente[static_cast<size_t>(k)];
        // A credit note counts against the customer's total: an invoice of 500 and a credit note
        // of 100 leave 400.
        if (header.notacredito == 1)
            total = -total;
        // An invoice not in force shows as annulled, without amount or rows, in no total.
        const bool inForce = amb::records::fatturaInVigore(header);
        if (!inForce)
            total = 0;
        ++riga_;
        // Row numbers end at rows() - 1, so a cursor above rows() means the grid is full and the
        // scan stops.
        if (riga_ > elenco.rows())
            break;
        int row = riga_ - 1;
        elenco.setTextMatrix(row, 0, vb::trim(header.numero));
        elenco.setTextMatrix(row, 1, vb::shownFromYmd(header.dataemissione));
        elenco.setTextMatrix(row, 2, inForce ? amb::printing::formimporto(s, total) : "");
        if (!inForce)
            elenco.setTextMatrix(row, 4, amb::records::fatturaAnnullata);
        // The filter keeps a path made only of control characters or code 255 from counting as a
        // path; the marker must match too before the second record's path is used.
        std::string pdf = vb::trim(filtratesto(second.percorsopdf));
        if (!pdf.empty() && second.marcatore == amb::records::marcatoreFattura2) {
            // elenco_Click recognises an invoice with a document by exactly this text, and takes
            // the path from column 13.
            elenco.setTextMatrix(row, 3, "PDF");
            setBack(row, 12632319);
            elenco.setTextMatrix(row, 13, second.percorsopdf);
        } else {
            setBack(row, 16579315);
        }
        totfatture_ += total;
        if (detail) {
            // The first article row shares the invoice's grid row, the others follow below it.
            if (inForce)
                righedocumento(header.link, header.numero, header.dataemissione);
            // Leaves one blank row between detailed invoices: with three article rows in grid rows
            // 1 to 3, the next invoice starts in row 5.
            ++riga_;
        }
    }
    ++riga_;
    // No total over a card that could not be read whole.
    if (riga_ - 1 < elenco.rows() && illeggibile_.empty()) {
        int row = riga_ - 1;
        elenco.setTextMatrix(row, 0, "Totale");
        elenco.setTextMatrix(row, 2, amb::printing::formimporto(s, totfatture_));
        if (detail) {
            elenco.setTextMatrix(row, 8, amb::printing::formimporto(s, totimporti_));
            elenco.setTextMatrix(row, 9, amb::printing::formimporto(s, totacquisti_));
            // Both percentages need a purchase total other than 0. With amounts of 200 and
            // purchases of 150 the margin is 50, which is 25% of the amounts (%Margine) and about
            // 33.33% of the purchases (%Ricarico).
            if (totacquisti_ != 0) {
                elenco.setTextMatrix(row, 10,
                                     amb::printing::formimporto(s, totimporti_ - totacquisti_));
                elenco.setTextMatrix(
                    row, 11,
                    totimporti_ == 0
                        ? std::string()
                        : amb::printing::formimporto(s, (1 - totacquisti_ / totimporti_) * 100));
                elenco.setTextMatrix(row, 12,
                                     amb::printing::formimporto(s, (totimporti_ - totacquisti_) /
                                                                       totacquisti_ * 100));
            }
        }
    }
    // Kept before the grid is padded: two invoices without detail plus the total give 4, so rows 1
    // to 3 are printed although the grid has 28.
    righe_ = riga_;
    elenco.setRows(std::min(std::max(riga_, minimumRows), 25000));
    app().setMousePointer(forms::MousePointer::Default);
    elenco.setVisible(true);
    if (!illeggibile_.empty())
        app().msgBox(illeggibile_, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                     "Attenzione");
}

// Lists the article rows of one document and adds their amounts to totimporti_. On entry riga_ - 1
// must be the invoice's own row; on return it is the last row written. A file that fails to read
// is reported through illeggibile_, not by a return value.
void Ambclis::righedocumento(float link, const std::string& numero, const std::string& data)
{
    vb::Err err;
    std::vector<std::string> lines =
        vb::readTextFile(err, program_.companyFile(amb::archives::rowsFileName(
                                  amb::archives::RowsKind::Invoice, link)));
    // Only rows missing under the link's name are looked for under the older one; a file
    // that is there and cannot be read ends the card, said naming it (its rows and margins
    // would be missing from the totals).
    vb::clearIfMissing(err);
    if (err) {
        illeggibile_ = forms::fileErrorText(err);
        err.clear();
        return;
    }
    if (lines.empty()) {
        // The older name is made of the number without leading zeros and the two-digit year:
        // number 12 dated 20240315 gives ftr12.a24.
        lines =
            vb::readTextFile(err, program_.companyFile("ftr" + vb::trim(vb::str(vb::val(numero))) +
                                                       ".a" + vb::mid(data, 3, 2)));
        // A document without rows file under either name lists no rows.
        vb::clearIfMissing(err);
        if (err) {
            illeggibile_ = forms::fileErrorText(err);
            err.clear();
            return;
        }
    }
    const amb::printing::Settings& s = program_.settings();
    // A file that ends early reads as empty lines, so the loop below may run past its end.
    auto line = [&](size_t i) { return i < lines.size() ? lines[i] : std::string(); };
    bool first = true;
    for (size_t r = 0; r < 500; ++r) {
        // Fifteen lines come before the rows, then ten lines for each row: row 2 starts at index
        // 35, with its description at 38 and its price at 44.
        size_t base = 15 + r * 10;
        std::string description = line(base + 3);
        std::string price = line(base + 9);
        // An unused slot is skipped and does not end the list, as used ones may follow it.
        if (vb::trim(description).empty() && !(vb::val(price) > 0))
            continue;
        if (!first) {
            ++riga_;
            if (riga_ > elenco.rows())
                return;
        }
        first = false;
        int row = riga_ - 1;
        // A discount of 0 becomes empty text, so it is neither shown nor joined with a plus sign.
        std::string sc1 = vb::val(line(base + 5)) == 0 ? std::string() : vb::trim(line(base + 5));
        std::string sc2 = vb::val(line(base + 6)) == 0 ? std::string() : vb::trim(line(base + 6));
        // The rows-file writer puts a decimal point; older files may carry a comma.
        double quantity = amb::archives::valvirgola(line(base + 8));
        double unit = amb::archives::valvirgola(price);
        elenco.setTextMatrix(row, 4, description);
        elenco.setTextMatrix(row, 5,
                             quantity == 0 ? std::string()
                                           : amb::printing::formita(s, quantity, "########0.#0"));
        elenco.setTextMatrix(row, 6, amb::printing::formprezzo(s, unit));
        elenco.setTextMatrix(row, 7, sc2.empty() ? sc1 : sc1 + "+" + sc2);
        // A row without quantity counts its unit price once as the amount.
        double a = unit;
        if (quantity != 0)
            a *= quantity;
        a = amb::printing::arrotimporto(s, a);
        // The second discount applies to what the first one left: 100 with 10+5 goes to 90 and
        // then 85.5, not to 85.
        a -= amb::printing::calcperc(s, a, vb::val(sc1));
        a -= amb::printing::calcperc(s, a, vb::val(sc2));
        a = amb::printing::arrotimporto(s, a);
        elenco.setTextMatrix(row, 8, amb::printing::formimporto(s, a));
        totimporti_ += a;
        // Rows without an article number, such as plain descriptions, have no purchase cost to
        // look up.
        long article = static_cast<long>(vb::val(line(base)));
        if (article > 0)
            margini(row, a, quantity, article);
    }
}

// Works out cost and margin of one row from its discounted amount and the purchase price now in
// the article's record, not one kept with the invoice. An unreadable archive sets illeggibile_ and
// leaves the cells empty.
void Ambclis::margini(int row, double a, double quantity, long article)
{
    const amb::printing::Settings& s = program_.settings();
    vb::Err err;
    vb::Archive<amb::records::RecArticolo> art(err);
    amb::records::RecArticolo letto;
    // No articles archive: no purchase cost. One that cannot be read ends the card, said
    // naming it: a margin over a cost of 0 would be the whole amount.
    if (!art.open(program_.companyFile("ambrelo.art"), vb::Access::Read))
        vb::clearIfMissing(err);
    else if (art.read(article, letto) == vb::ReadStatus::Failed)
        letto = {};
    if (err) {
        illeggibile_ = forms::fileErrorText(err, art.path());
        err.clear();
        return;
    }
    double c = amb::printing::arrotimporto(s, letto.prezzoacquisto);
    // Same rule as for the amount: quantity 0 counts the price once, so both sides stay
    // comparable.
    if (quantity != 0)
        c *= quantity;
    totacquisti_ += c;
    // No cost known: the margin cells stay blank, and the markup below is not divided by 0.
    if (c == 0)
        return;
    elenco.setTextMatrix(row, 9, amb::printing::formimporto(s, c));
    elenco.setTextMatrix(row, 10, amb::printing::formimporto(s, a - c));
    // For an amount of 120 and a cost of 90: margin 30, %Margine 25, %Ricarico about 33.33.
    elenco.setTextMatrix(row, 11,
                         a == 0 ? std::string() : amb::printing::formimporto(s, (1 - c / a) * 100));
    elenco.setTextMatrix(row, 12, amb::printing::formimporto(s, (a - c) / c * 100));
}

void Ambclis::elenco_Click()
{
    int r = elenco.mouseRow(), c = elenco.mouseCol();
    // The heading of column 3 is also "PDF", so row 0 has to be ruled out by its number.
    if (c != 3 || r < 1 || elenco.textMatrix(r, 3) != "PDF")
        return;
    // The path is read through the current cell, which this moves to the hidden column 13.
    elenco.setRow(r);
    elenco.setCol(13);
    percorsopdf_ = elenco.text();
    amb::report::ApriPDF(program_.app(), program_.host(), program_.install(), percorsopdf_);
}

void Ambclis::bottone_Click(int index)
{
    switch (index) {
    case 0:
        unload();
        program_.ambcli().show();
        break;
    case 1:
        stampaschedacli(1);
        break;
    case 2:
        stampaschedacli(0);
        break;
    case 3:
        CMDialog1.showPrinter();
        break;
    case 4:
        // Refills the card with the boxes as they are, up to the invoice count read at the last
        // activation.
        elaboraschedacli();
        break;
    default:
        break;
    }
}

// Prints the card as it stands in the grid, total row included, without reading the invoices
// again.
void Ambclis::stampaschedacli(int destinazione)
{
    static constexpr amb::report::ListingColumn cols[12] = {
        {"Fattura", 8, 0},   {"Data", 9, 0},
        {"Importo", 11, 1},  {"Articolo/descrizione", 30, 0},
        {"Quantità", 9, 2},  {"Prezzo", 10, 5},
        {"%Sc.", 6, 0},      {"Importo", 10, 1},
        {"Acquisto", 10, 1}, {"Margine", 10, 1},
        {"%Margine", 8, 1},  {"%Ricarico", 8, 1}};
    // The grid column each printed column takes its cells from.
    static constexpr int gridColumn[12] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const auto destination = static_cast<amb::report::Destination>(destinazione);
    // The title is the customer's name: one that cannot be read is said and nothing printed.
    amb::records::RecCliente cliente;
    if (!forms::readRecord(app(), program_.files().cli, program_.cliscelto, cliente))
        return;
    amb::printing::Settings& s = program_.settings();
    amb::report::ListingPrint job(app(), program_.install(), s, destination,
                                  "Stampa scheda cliente");
    if (!job.started())
        return;
    // The four purchase and margin columns are printed only while the margin view is on.
    job.setColumns(cols, margine.visible() && margine.value() == 1 ? 12 : 8);
    const std::string titolo = vb::trim(cliente.ragsoc1);
    for (int r = 1; r <= righe_ - 1; ++r) {
        // The cells of tabstampa are used from 1 and must be set before job.row; all twelve are
        // filled even when eight columns are printed.
        for (int k = 1; k <= 12; ++k)
            s.tabstampa[static_cast<size_t>(k)].testo = elenco.textMatrix(r, gridColumn[k - 1]);
        job.row(titolo);
    }
    const bool complete = job.finish(titolo);
    if (destination == amb::report::Destination::Printer) {
        app().setMousePointer(forms::MousePointer::Default);
        return;
    }
    // Only a listing finished whole is handed on as a PDF; the printer has already returned above.
    if (complete)
        amb::report::startPdfProgram(program_.app(), program_.install(), program_.runProgram,
                                     vb::trim(s.config[7]), "schedacliente.pdf");
}

} // namespace ambcli
