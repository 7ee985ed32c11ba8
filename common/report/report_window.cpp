/*
 * Runs the life of a report window: layout, activation, filling of the grid, and printing of what
 * the grid holds. A computation calls beginFill, then nextRow for each row, then endFill; the row
 * counter they leave is what `stampa` later reads, so printing never computes again. The free
 * functions at the end check the dates and name ranges typed as filters.
 */
#include "common/report/report_window.h"

#include "common/docedit/window_behaviour.h"
#include "common/masters/list_grid.h"
#include "common/printing/settings_load.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

#include <algorithm>
#include <vector>

namespace amb::report {

// The context is copied but holds references, so the application, settings and launcher behind it
// must outlive the window.
ReportWindow::ReportWindow(const ReportContext& context, std::string name, std::string caption)
    : forms::Form(context.app, std::move(name), {75, 540, 14910, 8520}, std::move(caption)),
      context_(context)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    bottone.Click = [this](int i) { bottone_Click(i); };
    masters::impostabottoni(bottone);
}

void ReportWindow::showOnClose(forms::Form& owner)
{
    // `owner` is held by reference and must still exist when this window closes. The handler
    // leaves its bool argument untouched.
    QueryUnload = [&owner](bool&, forms::UnloadMode) { owner.show(); };
}

void ReportWindow::loadFrame(std::span<const GridColumn> columns, bool reloadSettings)
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    if (reloadSettings)
        printing::caricaconfig(app(), settings());
    // Elements 7, 8 and 9: the folder and the two flags of the reports' PDF settings.
    settings().config[7] = reportPdfFolder(context_.install, context_.company,
                                           &settings().config[8], &settings().config[9]);
    impostaColonne(columns);
}

void ReportWindow::impostaColonne(std::span<const GridColumn> columns)
{
    const int cols = static_cast<int>(columns.size());
    elenco.setCols(cols);
    elenco.setRows(2);
    // Widths are summed from left to right, so a column of width 0 belongs after the other visible
    // ones. With a grid of 14475 and one column of 1500 before it, it gets 14475 - 1840 = 12635,
    // and a visible column after it would start beyond the grid's width.
    int used = 340;
    for (int c = 0; c < cols; ++c) {
        const GridColumn& column = columns[static_cast<size_t>(c)];
        elenco.setTextMatrix(0, c, column.titolo);
        elenco.setColAlignment(c, column.allineamento);
        // A column beyond the visible width keeps what a computation writes, not shown.
        elenco.setColHidden(c, column.larghezza < 0);
        if (column.larghezza < 0)
            continue;
        const int w = column.larghezza == 0 ? elenco.width() - used : column.larghezza;
        elenco.setColWidth(c, w);
        used += w;
    }
}

// Cutting the grid to the heading row first drops the old rows, so the new ones start empty. Each
// call needs its endFill, which shows the grid again and restores the pointer.
void ReportWindow::beginFill(int capacity)
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    elenco.setRows(1);
    capacita_ = std::max(capacity, 2);
    elenco.setRows(capacita_);
    righe_ = 1;
    troncato_ = false;
}

int ReportWindow::nextRow(int keepFree)
{
    // With a capacity of 32000 and `keepFree` 2, the last row given is 31997; a later call with 0
    // can still take 31998 and 31999 for the totals. A refusal is remembered for the message in
    // endFill.
    if (righe_ + keepFree >= capacita_) {
        troncato_ = true;
        return -1;
    }
    return righe_++;
}

void ReportWindow::endFill(int minimum)
{
    // Ten data rows leave `righe_` at 11 while the grid keeps 28 rows; the filler rows are not
    // counted and so are not printed.
    elenco.setRows(std::max(righe_, minimum));
    stripe();
    elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
    // A full grid is said, so that a list cut short is not taken for the whole.
    if (troncato_)
        app().msgBox("Il prospetto ha raggiunto il limite di " + std::to_string(capacita_) +
                         " righe: le righe successive non sono state elencate.",
                     forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, "Attenzione");
}

// Str puts a space before a number that is not negative, hence the trim.
std::string ReportWindow::rangeValue(const forms::TextBox& box)
{
    return vb::trim(vb::str(vb::val(box.text())));
}

void ReportWindow::Text1_KeyPress(forms::ControlArray<forms::TextBox>& Text1, int index,
                                  int& keyAscii, long count)
{
    if (keyAscii != 13)
        return;
    keyAscii = 0;
    if (index == 0) {
        Text1[1].setFocus();
        return;
    }
    // The range is stored before it is checked, so rangeStart and rangeEnd also give a range that
    // sent the focus back. With a `count` of 50, 1 to 50 passes and 1 to 51 does not.
    inizio_ = rangeValue(Text1[0]);
    fine_ = rangeValue(Text1[1]);
    const double a = vb::val(inizio_), b = vb::val(fine_);
    if (a < 1 || b > static_cast<double>(count) || b < a)
        Text1[0].setFocus();
}

void ReportWindow::t_inizio_KeyPress(forms::TextBox& t_fine, int& keyAscii)
{
    if (keyAscii != 13)
        return;
    keyAscii = 0;
    t_fine.setFocus();
}

// Without a `primaattivazione` every activation computes again. The flag is set before the work
// starts, so an activation arriving meanwhile does nothing.
void ReportWindow::attivaSubito(int* primaattivazione, const std::function<void()>& prepara,
                                std::initializer_list<forms::ComboBox*> filtri)
{
    if (primaattivazione) {
        if (*primaattivazione != 0)
            return;
        *primaattivazione = 1;
    }
    if (prepara)
        prepara();
    // Selecting an item can raise the list's click; with the guard at 0 the lists are set without
    // computing, and one computation follows for all of them.
    guardia = 0;
    for (forms::ComboBox* c : filtri)
        c->setListIndex(0);
    guardia = 1;
    elabora();
}

void ReportWindow::attivaInAttesa(const std::function<void()>& prepara,
                                  const std::array<std::string, 3>& suggerimento)
{
    if (prepara)
        prepara();
    stripe();
    for (int r = 0; r < 3; ++r) {
        // Row r + 1 exists only when the grid has at least r + 2 rows, so a grid of 2 rows grows
        // to 4.
        if (elenco.rows() <= r + 1)
            elenco.setRows(r + 2);
        elenco.setTextMatrix(r + 1, 0, suggerimento[static_cast<size_t>(r)]);
    }
}

void ReportWindow::stripe()
{
    docedit::coloraSeDueColori(elenco, settings().generale);
}

// Buttons 1 and 2 print the grid as it stands; of the frame's five only button 4 computes again,
// so changed filters do not reach the print before that.
void ReportWindow::bottone_Click(int index)
{
    switch (index) {
    case 0:
        unload();
        break;
    case 1:
        stampa(1);
        break;
    case 2:
        stampa(0);
        break;
    case 3:
        CMDialog1.showPrinter();
        break;
    case 4:
        elabora();
        break;
    default:
        altroBottone(index);
        break;
    }
}

void ReportWindow::stampa(int modo)
{
    const PrintSpec spec = printSpec();
    const auto destination = modo == 1 ? Destination::PrintFile : Destination::Printer;
    printing::Settings& s = settings();
    ListingPrint job(app(), context_.install, s, destination, spec.titoloDomanda);
    // The printer question answered No says nothing; the job names a print file not made.
    if (!job.started())
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    job.setColumns(spec.colonne);
    const int cols = static_cast<int>(spec.colonne.size());
    // Row 0 is the heading and `righe_` is one past the last row filled. A row left out by
    // stampaRiga is skipped before nuovaPagina is asked, so its page break is left out too.
    for (int r = 1; r <= righe_ - 1; ++r) {
        if (!stampaRiga(r))
            continue;
        for (int k = 1; k <= cols; ++k)
            s.tabstampa[static_cast<size_t>(k)].testo = elenco.textMatrix(r, k - 1);
        // Comes after the copy, so that the window can adjust the cells of this very row, and
        // before the row is drawn.
        preparaRiga(r);
        // The group is limited to the rows that remain: with `righe_` 11, row 10 counts as 1 even
        // if the window asks for 2, and no page is closed for a missing companion.
        const int unite = std::min(righeUnite(r), righe_ - r);
        // The counter test keeps a page break on the first row of a page from producing an empty
        // page.
        if ((nuovaPagina(r) && job.riga() > 0) || (unite > 1 && !job.roomFor(unite)))
            job.closePage(spec.titolo);
        job.row(spec.titolo);
    }
    // The job is finished before the PDF program starts, since that program reads the completed
    // file.
    const bool complete = job.finish(spec.titolo);
    app().setMousePointer(forms::MousePointer::Default);
    if (destination != Destination::PrintFile)
        return;
    if (!complete)
        return; // the job has shown the print file's failure
    startPdfProgram(app(), context_.install, context_.runProgram, vb::trim(s.config[7]),
                    spec.filePdf);
}

std::string periodKey(const forms::DatePicker& picker)
{
    return masters::chiavedata(picker.text());
}

void presetYear(forms::DatePicker& from, forms::DatePicker& to, const vb::Installation& install)
{
    const std::string year = std::to_string(vb::today(install).year());
    from.setText("01/01/" + year);
    to.setText("31/12/" + year);
}

void periodKeyPress(forms::ControlArray<forms::DatePicker>& text1, int index, int& keyAscii)
{
    if (keyAscii != 13)
        return;
    keyAscii = 0;
    if (index == 0)
        text1[1].setFocus();
    else if (periodKey(text1[0]) > periodKey(text1[1]))
        text1[0].setFocus();
}

std::optional<std::string> controllodata(const std::string& text)
{
    const std::string t = vb::trim(text);
    // The length test also keeps the substr calls below within the text: "1/2/2024" has 8
    // characters and is refused.
    if (t.size() != 10 || vb::Date::parse(t).isEmpty())
        return std::nullopt;
    return t.substr(0, 2) + "/" + t.substr(3, 2) + "/" + t.substr(6, 4);
}

void controllodata(forms::DatePicker& picker)
{
    if (const std::optional<std::string> t = controllodata(picker.text()))
        picker.setText(*t);
    else
        picker.setFocus();
}

void collegaControllodata(forms::ControlArray<forms::DatePicker>& text1)
{
    // `text1` is captured by reference, and elements above 1 are left unchecked.
    text1.LostFocus = [&text1](int i) {
        if (i <= 1)
            controllodata(text1[i]);
    };
}

NameRange NameRange::of(const std::string& start, const std::string& end)
{
    const std::string from = vb::trim(start), to = vb::trim(end);
    // The count form is needed for the low end: built from the literal "\0", the string would be
    // empty.
    return {from.empty() ? std::string(1, '\0') : vb::ucase(from),
            to.empty() ? std::string(1, '\xFE') : vb::ucase(to)};
}

// Bounds are compared as whole texts, so in a range from "A" to "M" the name "Mario" is out,
// because "MARIO" sorts after "M".
bool NameRange::inRange(const std::string& name) const
{
    // Both ends open: every name that is not blank, unless it holds a byte that could sort
    // past the open end (none does in converted text).
    if (from.size() == 1 && from[0] == '\0' && to == "\xFE" &&
        std::none_of(name.begin(), name.end(), [](char c) { return c == '\xFE' || c == '\xFF'; }))
        return name.find_first_not_of(' ') != std::string::npos;
    const std::string key = vb::ucase(vb::trim(name));
    return !(from > key) && !(key > to);
}

} // namespace amb::report
