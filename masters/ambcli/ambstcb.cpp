/*
 * Lists one customer's transport documents for a period in a grid and prints that grid. Form_Load
 * prepares settings, dates and columns, then elaboradafatturarecli scans the archive and, with the
 * detail box ticked, has righeddt add the article lines of each document. Both share `righe_`,
 * which counts used grid rows with the heading included, `totale_`, and `illeggibile_`, whose text
 * stops the scan once a file cannot be read. The print takes its rows from the grid, so it shows
 * the last fill and not dates changed since.
 */
#include "masters/ambcli/ambstcb.h"

#include "common/ambstis/ambstis.h"
#include "common/archives/ddt_register.h"
#include "common/masters/list_grid.h"
#include "common/printing/number_format.h"
#include "common/printing/settings_load.h"
#include "common/records/ddt.h"
#include "common/report/listing_print.h"
#include "common/report/pdf_output.h"
#include "masters/ambcli/program.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/record_read.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "platform/vb/working_date.h"

namespace ambcli {

using amb::ambstis::checkedDateText;
using amb::masters::chiavedata;
using amb::masters::impostabottoni;
using amb::masters::impostacolonne;

using amb::records::CounterSlot;

namespace {
constexpr int maxRows = 32000;
}

Ambstcb::Ambstcb(Program& program)
    : forms::Form(program.app(), "ambstcb", {0, 0, 14910, 8520}, "Analisi vendite da fatturare"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    // Ticked before its Click handler is attached, so this does not start a listing ahead of
    // Form_Load.
    fatt.setValue(1);
    Load = [this] { Form_Load(); };
    fatt.Click = [this] { elaboradafatturarecli(); };
    dett.Click = [this] { elaboradafatturarecli(); };
    text1.KeyPress = [this](int i, int& key) { text1_KeyPress(i, key); };
    text1.LostFocus = [this](int i) {
        text1[i].setText(checkedDateText(text1[i].text(), vb::today(program_.install()).format()));
    };
    bottone.Click = [this](int i) { bottone_Click(i); };
    impostabottoni(bottone);
}

void Ambstcb::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    // The settings are loaded first because the PDF folder then replaces the loaded `config[7]`,
    // which stampadafatturarecli uses later.
    amb::printing::caricaconfig(app(), program_.settings());
    program_.settings().config[7] =
        amb::report::reportPdfFolder(program_.install(), program_.ditta);
    // Read once per load: it bounds the scan, so documents added while the window stays loaded are
    // not listed. This count and both dates must be set before the first fill below.
    contaddt_ = program_.files().tot.read(CounterSlot::DocumentiTrasporto).count;
    const std::string year = std::to_string(vb::today(program_.install()).year());
    text1[0].setText("01/01/" + year);
    text1[1].setText("31/12/" + year);
    static const char* const headings[] = {"DDT",      "Data",   "Status",  "Articolo",
                                           "Quantità", "Prezzo", "%Sconto", "Importo"};
    // "%Sconto" needs 800 twips to show whole; the description gives up the 50.
    static const int widths[] = {1000, 1000, 1500, 6650, 1000, 1000, 800};
    static const forms::Alignment align[] = {forms::Alignment::Left,  forms::Alignment::Left,
                                             forms::Alignment::Left,  forms::Alignment::Left,
                                             forms::Alignment::Right, forms::Alignment::Right,
                                             forms::Alignment::Left,  forms::Alignment::Right};
    impostacolonne(elenco, headings, widths, align);
    elaboradafatturarecli();
}

// Gives the date as a key that can be compared as text with `RecDdt::data`, which holds the year
// first.
std::string Ambstcb::key(int index) const
{
    return chiavedata(text1[index].text());
}

void Ambstcb::elaboradafatturarecli()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    // Shrinking to the heading drops the old rows before the grid grows to its limit; the surplus
    // is cut off after the fill.
    elenco.setRows(1);
    elenco.setRows(maxRows);
    totale_ = 0;
    righe_ = 1;
    const std::string start = key(0), end = key(1);
    vb::Err err;
    vb::Archive<amb::records::RecDdt> bol(err);
    illeggibile_.clear();
    // No DDT archive: no DDT. One that is there and cannot be read, or a DDT of it, ends the
    // list there, said below: never a total without it.
    if (!bol.open(program_.companyFile("ambrelo.bol"), vb::Access::Read))
        vb::clearIfMissing(err);
    const bool detail = dett.value() == 1;
    // A missing archive leaves `bol` closed with the error cleared, so the loop is skipped and the
    // list stays empty without a message. The last condition ends the scan after righeddt has met
    // an unreadable body.
    for (long n = 1; n <= contaddt_ && bol.isOpen() && illeggibile_.empty(); ++n) {
        amb::records::RecDdt d;
        if (bol.read(n, d) == vb::ReadStatus::Failed)
            break;
        if (d.cliente != program_.cliscelto || d.data < start || d.data > end || d.eliminato != 0 ||
            d.scheda < 0)
            continue;
        // With the box ticked, only documents marked for invoicing and not yet invoiced stay.
        if (fatt.value() == 1 && (d.fatturare == 0 || d.fatturato == 1))
            continue;
        if (righe_ >= maxRows)
            break;
        ++righe_;
        // Since `righe_` includes the heading, the newest row is `righe_ - 1`: the first document
        // makes it 2 and goes to row 1.
        int row = righe_ - 1;
        bool estinzione = vb::left(d.tipo, 1) == "R";
        elenco.setTextMatrix(row, 0, estinzione ? "Estinzione c/d" : std::to_string(d.numero));
        elenco.setTextMatrix(row, 1, vb::shownFromYmd(d.data));
        elenco.setTextMatrix(row, 2, amb::archives::statoddt(d));
        // The first article line shares the document's row, further ones take new rows: a document
        // on row 5 with three lines fills rows 5 to 7.
        if (detail)
            righeddt(d.serial, d.numero, d.data, estinzione, d.estinzione, row);
    }
    if (err) {
        illeggibile_ = forms::fileErrorText(err, bol.path());
        err.clear();
    }
    // Amounts are summed only by righeddt, so without detail there is no total to show. The total
    // row counts in `righe_` and is therefore printed too.
    if (detail && righe_ < maxRows && illeggibile_.empty()) {
        ++righe_;
        elenco.setTextMatrix(righe_ - 1, 3, "Importo complessivo");
        elenco.setTextMatrix(righe_ - 1, 7,
                             amb::printing::formimporto(program_.settings(), totale_));
    }
    // Cuts the grid to the used rows, but keeps at least 28 with the heading. Blank filler rows
    // are not counted in `righe_`, so they are not printed.
    elenco.setRows(std::max(righe_, 28));
    elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
    if (!illeggibile_.empty())
        app().msgBox(illeggibile_, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                     "Attenzione");
}

// Reads the body file of one document, writes its article lines from `row` onwards and adds their
// amounts to `totale_`. A read failure is left in `illeggibile_` for the caller to stop on and
// show.
void Ambstcb::righeddt(float serial, int16_t numero, const std::string& data, bool estinzione,
                       double legacy, int row)
{
    vb::Err err;
    std::vector<std::string> lines =
        vb::readTextFile(err, program_.companyFile("b" + vb::trim(vb::strSingle(serial))));
    // Only rows missing under the link's name are looked for under the older one; a file
    // that is there and cannot be read ends the list, said naming it (its amounts would be
    // missing from the total).
    vb::clearIfMissing(err);
    if (err) {
        illeggibile_ = forms::fileErrorText(err);
        err.clear();
        return;
    }
    if (lines.empty()) {
        // The older name uses the number and the two-digit year: document 15 dated 20240312 gives
        // "bll15.a24", while an "R" document with `legacy` 7 gives "blr7.a24".
        std::string name =
            estinzione ? "blr" + vb::trim(vb::str(legacy)) : "bll" + std::to_string(numero);
        lines = vb::readTextFile(err, program_.companyFile(name + ".a" + vb::mid(data, 3, 2)));
        // A DDT without body under either name lists no rows.
        vb::clearIfMissing(err);
        if (err) {
            illeggibile_ = forms::fileErrorText(err);
            err.clear();
            return;
        }
    }
    const amb::printing::Settings& s = program_.settings();
    // Lines past the end read as empty, so a short file needs no length checks below.
    auto line = [&](size_t i) { return i < lines.size() ? vb::trim(lines[i]) : std::string(); };
    bool first = true;
    for (size_t r = 0; r < 200; ++r) {
        // Each article takes a block of ten lines after the first ten. For the first block the
        // code is at index 12, the description at 13, the discounts at 15 and 16, the quantity at
        // 18 and the price at 19; the second block starts at 20.
        size_t base = 10 + r * 10;
        std::string code = line(base + 2), description = line(base + 3);
        std::string quantityText = line(base + 8);
        // A description without quantity is still listed; a block with neither is skipped without
        // ending the loop, as later blocks may be filled.
        if (description.empty() && !(vb::val(quantityText) > 0))
            continue;
        if (!first) {
            // Leaving here keeps `righe_` at the limit, which also suppresses the total row, so no
            // total appears for a cut list.
            if (righe_ >= maxRows)
                return;
            ++righe_;
            row = righe_ - 1;
        }
        first = false;
        double sc1 = vb::val(line(base + 5)), sc2 = vb::val(line(base + 6));
        double quantity = amb::printing::valnum(quantityText);
        double unit = amb::printing::valnum(line(base + 9));
        elenco.setTextMatrix(row, 3, code.empty() ? description : code + " " + description);
        elenco.setTextMatrix(row, 4,
                             quantity == 0 ? std::string()
                                           : amb::printing::formita(s, quantity, "########0.#0"));
        elenco.setTextMatrix(row, 5, amb::printing::formprezzo(s, unit));
        // Discounts of 10 and 5 show as "10+5"; a lone second discount shows as "5" without the
        // plus.
        std::string discounts = sc1 == 0 ? std::string() : line(base + 5);
        if (sc1 > 0 && sc2 > 0)
            discounts += "+";
        if (sc2 > 0)
            discounts += line(base + 6);
        elenco.setTextMatrix(row, 6, discounts);
        // Without a quantity the price itself is the amount. The second discount applies to what
        // the first one left: 3 at 10.00 with 10 and 5 gives 30.00, then 27.00, then 25.65.
        double a = unit;
        if (quantity != 0)
            a *= quantity;
        a = amb::printing::arrotimporto(s, a);
        a -= amb::printing::calcperc(s, a, sc1);
        a -= amb::printing::calcperc(s, a, sc2);
        a = amb::printing::arrotimporto(s, a);
        elenco.setTextMatrix(row, 7, amb::printing::formimporto(s, a));
        // Adds the rounded amount, so the total follows the rows as listed.
        totale_ += a;
    }
}

void Ambstcb::text1_KeyPress(int index, int& keyAscii)
{
    if (keyAscii != 13)
        return;
    keyAscii = 0;
    if (index == 0) {
        text1[1].setFocus();
        return;
    }
    const std::string t = vb::trim(text1[1].text());
    // The empty fallback makes this a pure check: an invalid date comes back as "" and differs
    // from `t`. An empty field would equal it, hence the second test.
    if (checkedDateText(t, "") != t || t.empty())
        return;
    // A start after the end sends the focus back to the start date; Enter does not refill the
    // list, button 4 does.
    if (key(0) > key(1))
        text1[0].setFocus();
}

void Ambstcb::bottone_Click(int index)
{
    switch (index) {
    case 0:
        unload();
        break;
    case 1:
        stampadafatturarecli(1);
        break;
    case 2:
        stampadafatturarecli(0);
        break;
    case 3:
        CMDialog1.showPrinter();
        break;
    case 4:
        elaboradafatturarecli();
        break;
    default:
        break;
    }
}

// Copies the used grid rows, total included, into the shared `tabstampa` cells and prints them one
// by one. Those cells count from 1 while grid columns count from 0.
void Ambstcb::stampadafatturarecli(int modo)
{
    static constexpr amb::report::ListingColumn cols[8] = {
        {"DDT", 8, 0},        {"Data", 10, 0},   {"Status", 15, 0}, {"Articolo", 40, 0},
        {"Quantita'", 10, 2}, {"Prezzo", 11, 5}, {"Sconto", 7, 0},  {"Importo", 13, 1}};
    // The cast relies on `Destination` having the values 0 and 1 that bottone_Click passes.
    const auto destination = static_cast<amb::report::Destination>(modo);
    // The title is the customer's name: one that cannot be read is said and nothing printed.
    amb::records::RecCliente cliente;
    if (!forms::readRecord(app(), program_.files().cli, program_.cliscelto, cliente))
        return;
    amb::printing::Settings& s = program_.settings();
    amb::report::ListingPrint job(app(), program_.install(), s, destination,
                                  "Stampa analisi vendite da fatturare");
    if (!job.started())
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    job.setColumns(cols);
    const std::string titolo = "DDT " + vb::trim(cliente.ragsoc1);
    for (int r = 1; r <= righe_ - 1; ++r) {
        for (int k = 1; k <= 8; ++k)
            s.tabstampa[static_cast<size_t>(k)].testo = elenco.textMatrix(r, k - 1);
        job.row(titolo);
    }
    const bool complete = job.finish(titolo);
    app().setMousePointer(forms::MousePointer::Default);
    // The PDF step runs only after a print file that finished completely.
    if (complete && destination == amb::report::Destination::PrintFile)
        amb::report::startPdfProgram(program_.app(), program_.install(), program_.runProgram,
                                     vb::trim(s.config[7]), "venditedafatturare.pdf");
}

} // namespace ambcli
