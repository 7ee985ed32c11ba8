/*
 * Runs the journal book window: the load opens the archives, proposes a period and compiles at
 * once. A compilation turns the controls into options, keeps its result in book_ and copies the
 * rows to the grid. The print takes rows and VAT totals from book_, so changed dates reach the
 * paper only after a new compilation, while the VAT and numbering boxes are read again at print
 * time. The heading lines live in the program's settings and are read from their file by each
 * compilation.
 */
#include "reports/ambstig/ambstig.h"

#include "common/archives/code_tables.h"
#include "common/archives/companies.h"
#include "common/archives/journal_headings.h"
#include "common/docedit/window_behaviour.h"
#include "common/masters/list_grid.h"
#include "common/report/report_window.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "reports/ambstig/ambstigi.h"
#include "reports/ambstig/journal_print.h"
#include "reports/ambstig/program.h"

#include <algorithm>

namespace ambstig {

namespace {

// The length test refuses short forms: "1/1/24" has 6 characters and fails, "01/01/2024" has 10
// and goes on to the calendar check.
bool exactDate(const std::string& text)
{
    const std::string t = vb::trim(text);
    return vb::len(t) == 10 && vb::Date::parse(t).isValid();
}

} // namespace

Ambstig::Ambstig(Program& program)
    : forms::Form(program.app(), "ambstig", {0, 0, 14910, 8520}, "Giornale in partita doppia"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    amb::masters::impostabottoni(bottone);
    bottone[5].setCaption("Intestazione");
    Label3[0].setCaption("Alla data");
    Label3[1].setCaption("Riporto calcolato dal");
    Label3[2].setCaption("/");
    xx_versione.setCaption("Dez. U.15.1");
    Load = [this] { Form_Load(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.endProgram(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    text1.KeyPress = [this](int i, int& key) { text1_KeyPress(i, key); };
    text1.LostFocus = [this](int i) { text1_LostFocus(i); };
    numera.Click = [this] { numera_Click(); };
}

void Ambstig::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    // A start that fails here, or at openArchives below, leaves the load before show() and the
    // first compilation.
    if (!program_.avvia())
        return;
    // Copied before leggetabgiornale, because leggeintestazioni begins by writing aziendali_ back
    // over the settings: in the other order empty strings would replace the company's header.
    for (int i = 1; i <= 3; ++i)
        aziendali_[static_cast<size_t>(i)] = program_.settings().intestazione[static_cast<size_t>(i)];
    leggetabgiornale();
    if (!program_.openArchives())
        return;
    // The box of each page closes under the last row printed on it.
    program_.settings().tabstampa[0].modo = 1;
    // The book of the company's management year: a copy kept of an earlier year proposes that
    // year, not the working date's. A company whose header has no year takes the working date's.
    amb::archives::CompanyHeader header;
    const int companyYear = header.read(program_.companyFile("ambrelo.int")) ? header.year() : 0;
    const std::string year =
        std::to_string(companyYear != 0 ? companyYear : vb::today(program_.install()).year());
    // For 2023 the boxes propose 01/01/2023, 31/12/2023 and again 01/01/2023. With the
    // carry-forward starting on the period's first day, no entry is carried by its date.
    text1[0].setText("01/01/" + year);
    text1[1].setText("31/12/" + year);
    text1[2].setText("01/01/" + year);
    // A width of 0 takes what is left of the grid and a negative one hides the column. The hidden
    // column 9 holds the number of the entry each row belongs to.
    static const amb::report::GridColumn columns[10] = {{"Registr", 800, forms::Alignment::Right},
                                                        {"Data", 1050},
                                                        {"Descrizione movimento", 3100},
                                                        {"Dati iva", 1500},
                                                        {"Importo", 1100, forms::Alignment::Right},
                                                        {"Conto", 1100},
                                                        {"Descrizione conto", 3100},
                                                        {"Dare", 1200, forms::Alignment::Right},
                                                        {"Avere", 0, forms::Alignment::Right},
                                                        {"", -1}};
    elenco.setCols(10);
    elenco.setRows(2);
    int used = 340;
    for (int c = 0; c < 10; ++c) {
        const auto& column = columns[c];
        elenco.setTextMatrix(0, c, column.titolo);
        elenco.setColAlignment(c, column.allineamento);
        if (column.larghezza < 0) {
            elenco.setColHidden(c, true);
            continue;
        }
        // Only the widths already added are subtracted, so the column of width 0 must follow the
        // fixed ones. Here they add up to 12950, 13290 with the starting 340, which leaves 1185 of
        // a grid 14475 wide.
        const int w = column.larghezza == 0 ? elenco.width() - used : column.larghezza;
        elenco.setColWidth(c, w);
        used += w;
    }
    show();
    elaboragiornale();
}

void Ambstig::leggetabgiornale()
{
    leggeintestazioni();
    program_.caricatabelle();
    // Needs the tables loaded just above; the labels are kept for every later compilation and
    // print.
    labels_ = vatLabels(program_.tabelle());
    auto& config = program_.settings().config;
    config[7] = amb::report::reportPdfFolder(program_.install(), program_.company, &config[8],
                                             &config[9]);
}

bool Ambstig::leggeintestazioni()
{
    auto& intestazione = program_.settings().intestazione;
    // Starting from the company's lines gives each line missing from the file its default: a file
    // with one line replaces intestazione[1] and leaves 2 and 3 as the company's. Both callers
    // ignore the result, so after a read error the work goes on with the company's lines.
    for (size_t i = 1; i <= 3; ++i)
        intestazione[i] = aziendali_[i];
    vb::Err err;
    const std::string path = program_.companyFile("ambrelo.itg");
    const auto lines = amb::archives::leggiintestazionigiornale(err, path);
    vb::clearIfMissing(err);
    if (err)
        return forms::showFileError(app(), err, path);
    for (size_t i = 0; i < lines.size(); ++i)
        intestazione[i + 1] = lines[i];
    return true;
}

void Ambstig::elaboragiornale()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    // The heading lines as the dialog last stored them.
    leggeintestazioni();
    elenco.setVisible(false);
    // Drops the rows of the previous compilation and keeps the heading row.
    elenco.setRows(1);
    JournalOptions o;
    o.chiavedal = amb::report::periodKey(text1[0]);
    o.chiaveal = amb::report::periodKey(text1[1]);
    o.chiaveriporto = amb::report::periodKey(text1[2]);
    o.limsta = limsta.value() == 1;
    o.dalnumero = vb::val(Text2.text());
    o.visiva = visiva.value() == 1;
    o.clifor = clifor.value() == 1;
    book_ = ambstig::elaboragiornale(program_.files(), program_.settings(), labels_, o);
    // Room for the rows the grid lists, up to its capacity, blank rows to 26.
    const size_t listed = std::min(book_.righe.size() + 1, static_cast<size_t>(capacita));
    elenco.setRows(std::max(static_cast<int>(listed), 26));
    // Ends as the first row not filled: 5 book rows end it at 6 in a grid of 26, while 40000 stop
    // it at 32000, after grid rows 1 to 31999.
    righe_ = 1;
    for (size_t r = 0; r < book_.righe.size() && righe_ < capacita; ++r, ++righe_)
        for (int c = 0; c < 10; ++c)
            elenco.setTextMatrix(righe_, c,
                                 std::string(book_.righe.cell(r, static_cast<size_t>(c))));
    elenco.setRows(std::max(righe_, 26));
    amb::docedit::coloraSeDueColori(elenco, program_.settings().generale);
    elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
    // The messages wait until the grid and the pointer are back. A read failure comes with a book
    // without rows; a write failure concerns only the invoice kind stored in an entry and leaves
    // the rows complete.
    if (!book_.readFailure.empty())
        app().msgBox(book_.readFailure, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                     "Attenzione");
    if (!book_.writeFailure.empty())
        app().msgBox(book_.writeFailure, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                     "Attenzione");
    // The heading takes one grid row, so 31999 book rows still fit and the warning starts at
    // 32000.
    if (book_.righe.size() >= static_cast<size_t>(capacita))
        app().msgBox("Il prospetto ha raggiunto il limite di " + std::to_string(capacita) +
                         " righe: le righe successive non sono state elencate.",
                     forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, "Attenzione");
}

void Ambstig::stampagiornale(int route)
{
    JournalPrintOptions o;
    o.visiva = visiva.value() == 1;
    o.numera = numera.value() == 1;
    o.primaPagina = Text[0].text();
    o.anno = Text[1].text();
    // The book on paper holds every row of the last compilation, those past the grid's
    // capacity too.
    const TotIva none{};
    // With the VAT box clear the print gets all-zero totals in place of those gathered by the
    // compilation.
    ambstig::stampagiornale(app(), program_.install(), program_.settings(), program_.runProgram,
                            route, book_.righe, o.visiva ? book_.totiva : none, labels_, o);
    // The print can change primaPagina through the options; with numbering on, the new value goes
    // back to the box and the next print starts from it.
    if (o.numera && o.primaPagina != Text[0].text())
        Text[0].setText(o.primaPagina);
}

void Ambstig::bottone_Click(int index)
{
    switch (index) {
    case 0:
        program_.endProgram();
        break;
    case 1:
        stampagiornale(1);
        break;
    case 2:
        stampagiornale(0);
        break;
    case 3:
        CMDialog1.showPrinter();
        break;
    case 4:
        elaboragiornale();
        break;
    case 5:
        // The dialog only writes its file: the settings take the new lines at the next
        // compilation.
        program_.ambstigi().show();
        break;
    default:
        break;
    }
}

void Ambstig::text1_KeyPress(int index, int& keyAscii)
{
    if (keyAscii != 13)
        return;
    // Zeroing the key consumes the Enter, which serves here only to move from box to box.
    keyAscii = 0;
    if (index < 2) {
        text1[index + 1].setFocus();
        return;
    }
    if (!exactDate(text1[2].text()))
        return;
    // From the last box the focus returns to the first date only when the period is reversed;
    // otherwise it stays where it is.
    if (amb::report::periodKey(text1[0]) > amb::report::periodKey(text1[1]))
        text1[0].setFocus();
}

void Ambstig::text1_LostFocus(int index)
{
    // Replaces anything but a full valid date with the working date, so that the period keys are
    // built from whole dates.
    if (!exactDate(text1[index].text()))
        text1[index].setText(vb::today(program_.install()).format());
}

void Ambstig::numera_Click()
{
    // Acts only when the box becomes ticked, and fills only what is empty or zero: page 1, and the
    // year of the period's first date, so "15/03/2024" gives "2024".
    if (numera.value() != 1)
        return;
    if (vb::val(Text[0].text()) == 0)
        Text[0].setText("1");
    if (vb::val(Text[1].text()) == 0)
        Text[1].setText(vb::mid(text1[0].text(), 7, 4));
}

} // namespace ambstig
