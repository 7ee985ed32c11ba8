/*
 * Lists the companies of ambrelo.azi in a grid and makes the clicked one current. A company's code
 * is the position of its line in that file, counted from 0. Form_Load lays out the columns, then
 * caricaaziende keeps the raw lines in lineeaziende and the count of filled rows in numerorighe.
 * elenco_Click and srx_Click rely on these two, so the list must be loaded before either runs.
 */
#include "shell/ambrelo/zulselazi.h"

#include "common/archives/companies.h"
#include "common/docedit/window_behaviour.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "shell/ambrelo/ambxelo.h"
#include "shell/ambrelo/program.h"

namespace ambrelo {

Zulselazi::Zulselazi(Program& program)
    : forms::Form(program.app(), "zulselazi", {0, 0, 14910, 8520}, "Selezione azienda"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    setControlBox(false);
    xsfondo.setStretch(true);
    srx.forEach([](forms::CommandButton& b) { b.setCaption("Riordina"); });
    Load = [this] { Form_Load(); };
    elenco.Click = [this] { elenco_Click(); };
    srx.Click = [this](int i) { srx_Click(i); };
    bottone.Click = [this] { leave(); };
    forms::pressedLook(bottone, 8010, 8030);
    // A close that does not pass through leave() clears attesaform as well.
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.attesaform = 0; };
}

void Zulselazi::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    if (program_.caricaconfig)
        program_.caricaconfig();
    // The company in use is read back from the first three characters of the main window's
    // caption: "012" gives 12.
    program_.aziendacorrente =
        static_cast<int>(vb::val(vb::left(program_.ambxelo().selazienda.caption(), 3)));
    elenco.setCols(3);
    elenco.setFixedRows(1);
    elenco.setFixedCols(0);
    elenco.setTextMatrix(0, 0, "Codice");
    elenco.setTextMatrix(0, 1, "Azienda");
    elenco.setTextMatrix(0, 2, "Anno di gestione");
    elenco.setColWidth(0, 1000);
    elenco.setColWidth(1, 11000);
    elenco.setColWidth(2, elenco.width() - 12340);
    for (int c = 0; c < 3; ++c)
        elenco.setColAlignment(c, forms::Alignment::Left);
    int left = elenco.left();
    for (int i = 0; i < 3; ++i) {
        // With the declared grid the buttons start at 240, 1300 and 12300 and end at 14675, just
        // inside the grid's right edge at 14715.
        const int extra = i == 0 ? 60 : i == 2 ? 240 : 0;
        srx[i].setLeft(left);
        srx[i].setWidth(elenco.colWidth(i) + extra);
        left += srx[i].width();
    }
    caricaaziende();
}

void Zulselazi::caricaaziende()
{
    program_.app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setRedraw(false);
    elenco.setRows(1);
    vb::Err err;
    const std::vector<std::string> lines =
        vb::readTextFile(err, program_.install().programFile("ambrelo.azi"));
    vb::clearIfMissing(err); // no list: no company yet
    if (err)
        forms::showFileError(program_.app(), err);
    int added = 0;
    for (int code = 0; code < 1000; ++code) {
        lineeaziende[code] = code < static_cast<int>(lines.size()) ? lines[code] : std::string();
        const std::string& line = lineeaziende[code];
        // A line holding just an asterisk gets no row, but it keeps its index, so the codes after
        // it do not shift.
        if (line == "*")
            continue;
        std::string name = line;
        std::string year;
        // A long line holds the name in its first 200 characters and the year in its last four; a
        // shorter one is shown whole as the name.
        if (vb::len(vb::trim(line)) > 200) {
            name = vb::trim(vb::left(line, 200));
            year = vb::right(line, 4);
        }
        elenco.addItem(amb::archives::companyCode(code) + "\t" + name + "\t" + year);
        ++added;
        if (program_.aziendacorrente && *program_.aziendacorrente == code) {
            const int r = elenco.rows() - 1;
            for (int c = 0; c < 3; ++c) {
                elenco.setRow(r);
                elenco.setCol(c);
                elenco.setCellBackColor(inUseColor);
            }
        }
    }
    // Taken before the filler rows are added, and counts the header: three companies give 4.
    numerorighe = elenco.rows();
    if (added < 25)
        elenco.setRows(26);
    elenco.setRedraw(true);
    program_.app().setMousePointer(forms::MousePointer::Default);
}

void Zulselazi::elenco_Click()
{
    // The row under the mouse: a click on the header leaves the current cell where it was.
    const int r = elenco.mouseRow();
    if (r < 1 || r >= elenco.rows())
        return;
    const std::string code = vb::trim(elenco.textMatrix(r, 0));
    // Filler rows have an empty code and stop here.
    if (vb::len(code) != 3 || vb::val(code) < 0)
        return;
    const int c = static_cast<int>(vb::val(code));
    program_.aziendacorrente = c;
    // Looked up by code, not by row, because sorting moves the rows while lineeaziende stays in
    // file order.
    program_.ambxelo().setCompanyBox(c, lineeaziende[c]);
    leave();
}

void Zulselazi::srx_Click(int index)
{
    const int all = elenco.rows();
    // The filler rows are cut off during the sort, otherwise their blanks would come first in
    // ascending order; they return afterwards.
    elenco.setRows(numerorighe);
    if (numerorighe > 2) {
        elenco.setRow(1);
        elenco.setRowSel(numerorighe - 1);
        elenco.setCol(index);
        elenco.setColSel(index);
        elenco.sort(forms::SortMode::GenericAscending);
    }
    elenco.setRows(all);
    // Two-colour lists stripe the sorted rows; the stripes replace the in-use colour.
    if (const amb::printing::Settings* s = program_.printing())
        amb::docedit::coloraSeDueColori(elenco, s->generale);
}

void Zulselazi::leave()
{
    program_.attesaform = 0;
    unload();
}

} // namespace ambrelo
