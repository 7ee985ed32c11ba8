/*
 * Edits the company's list of banks, a window of consecutive rows at a time, and saves it with the
 * code tables. Loading takes the company's hold, reads the tables and fills the visible lines;
 * from then on a change in a line box goes straight into `tables`, at the row given by the scroll
 * position plus the line. The creditor's code takes another path: it is split off the first bank's
 * account number on reading, stays in its own box and is joined again on a copy made for the save.
 * Closing without confirming drops the edits.
 */
#include "shell/tables/zultban.h"

#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "shell/tables/window_helpers.h"

namespace amb::tables {

namespace {

// The text followed by blanks and cut to `n` characters; nothing is trimmed.
std::string fit(const std::string& text, int n)
{
    // Adding the blanks before the cut gives exactly `n` characters: "AB" with 5 becomes "AB" and
    // three blanks. showPage takes the packed cells apart by position and relies on this.
    return vb::left(text + vb::space(n), n);
}

} // namespace

Zultban::Zultban(MainWindow& main)
    : forms::Form(main.app(), "zultban", {0, 0, 14910, 8520}, "Tabella banche"), main_(main)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    xsfondo.setStretch(true);
    bottone[1].setCaption("Conferma");
    bottone[0].setCaption("Annulla");
    int h = 0;
    for (const char* caption : {"ABI", "CAB", "SIA", "Numero conto", "CIN", "IB", "Codice conto"})
        Label3[h++].setCaption(caption);
    // For the boxes packed into a shared cell these limits equal the widths used by `coordinates`
    // and `account`; a larger limit would accept characters that fit() then cuts off.
    const std::pair<forms::ControlArray<forms::TextBox>*, int> limits[] = {
        {&text1, 50}, {&sc1, 5}, {&sc2, 5}, {&sc5, 5}, {&sc3, 12},
        {&sc7, 1},    {&sc6, 2}, {&sc31, 2}, {&sc32, 2}, {&sc4, 4}};
    for (const auto& [boxes, length] : limits)
        for (int k = 0; k < lines; ++k) {
            (*boxes)[k].setMaxLength(length);
            (*boxes)[k].setBackColor(forms::rgb(235, 247, 254));
        }
    text2.setMaxLength(16);
    // The value is the bank on the first line. With eighteen lines, position 13 shows banks 13 to
    // 30, so the maximum depends on `lines`.
    selpag.setMin(1);
    selpag.setMax(13);
    selpag.setSmallChange(1);
    selpag.setLargeChange(1);

    Load = [this] { Form_Load(); };
    Deactivate = [this] { unload(); };
    Unload = [this](bool&) { hold_.release(); };
    selpag.Change = [this] { showPage(); };

    // Write-through: every change goes into the row the line shows at that moment.
    auto row = [this](int k) { return selpag.value() + k; };
    text1.Change = [this, row](int k) { tables.setCell(9, row(k), 0, text1[k].text()); };
    sc2.Change = [this, row](int k) { tables.setCell(9, row(k), 2, sc2[k].text()); };
    sc3.Change = [this, row](int k) { tables.setCell(9, row(k), 4, sc3[k].text()); };
    // The cell holds sc1 in characters 1 to 5, sc5 in 6 to 10, sc6 in 11 and 12, sc7 in 13, which
    // is not the screen order. A change in one part rebuilds the whole cell.
    auto coordinates = [this, row](int k) {
        tables.setCell(9, row(k), 1,
                       fit(sc1[k].text(), 5) + fit(sc5[k].text(), 5) + fit(sc6[k].text(), 2) +
                           fit(sc7[k].text(), 1));
    };
    sc1.Change = coordinates;
    sc5.Change = coordinates;
    sc6.Change = coordinates;
    sc7.Change = coordinates;
    auto account = [this, row](int k) {
        tables.setCell(9, row(k), 3,
                       fit(sc31[k].text(), 2) + fit(sc32[k].text(), 2) + fit(sc4[k].text(), 4));
    };
    sc31.Change = account;
    sc32.Change = account;
    sc4.Change = account;
    // Leading zeros on leaving a part of the account; 0, empty or a letter stays as typed.
    auto zeros = [](forms::ControlArray<forms::TextBox>& boxes, int width) {
        // With width 4, "7" becomes "00007" and is cut to "0007". The trim removes the blank that
        // vb::str puts before a positive number.
        return [&boxes, width](int k) {
            const double n = vb::val(boxes[k].text());
            if (n > 0)
                boxes[k].setText(vb::right(std::string(static_cast<size_t>(width), '0') +
                                               vb::trim(vb::str(n)),
                                           width));
        };
    };
    sc31.LostFocus = zeros(sc31, 2);
    sc32.LostFocus = zeros(sc32, 2);
    sc4.LostFocus = zeros(sc4, 4);

    // Enter moves along the line in screen order, then to the next line's name.
    auto moveOn = [](forms::ControlArray<forms::TextBox>& to) {
        return [&to](int k, int& key) {
            if (key == 13) {
                key = 0;
                to[k].setFocus();
            }
        };
    };
    text1.KeyPress = moveOn(sc1);
    sc1.KeyPress = moveOn(sc2);
    sc2.KeyPress = moveOn(sc5);
    sc5.KeyPress = moveOn(sc3);
    sc3.KeyPress = moveOn(sc7);
    sc7.KeyPress = moveOn(sc6);
    sc6.KeyPress = moveOn(sc31);
    sc31.KeyPress = moveOn(sc32);
    sc32.KeyPress = moveOn(sc4);
    sc4.KeyPress = [this](int k, int& key) {
        if (key != 13)
            return;
        key = 0;
        // On the last line Enter scrolls by one bank: from position 1 the line goes from bank 18
        // to bank 19. At position 13 the focus stays where it is.
        if (k < lines - 1) {
            text1[k + 1].setFocus();
        } else if (selpag.value() < selpag.max()) {
            selpag.setValue(selpag.value() + 1);
            text1[lines - 1].setFocus();
        }
    };
    bottone.Click = [this](int i) { bottone_Click(i); };
    forms::pressedLook(bottone, 8010, 8030);
}

void Zultban::leggitabelle()
{
    tables = archives::CodeTables{};
    tables.leggitabelle(currentCompanyFile(main_, "ambrelo.tab"));
    // Copied before the code is split off below, so that the save compares the file with what was
    // really read.
    read_ = tables;
    const std::string first = tables.cell(9, 1, 4);
    const long p = vb::instr(first, "*");
    std::string code;
    // "123456*ABC" has the star at 7, which gives the code "ABC" and leaves "123456" in the cell.
    // Without a star the cell stays whole and the code box is empty.
    if (p > 0) {
        code = vb::left(vb::mid(first, p + 1), 16);
        tables.setCell(9, 1, 4, vb::left(first, p - 1));
    }
    text2.setText(vb::trim(code));
}

archives::CodeTables Zultban::packed() const
{
    archives::CodeTables out = tables;
    // Joined on a copy: a save tried again after a failure starts from the bare number and adds no
    // second star.
    out.setCell(9, 1, 4, tables.cell(9, 1, 4) + "*" + text2.text());
    return out;
}

bool Zultban::scrivitabelle()
{
    return writeCompanyTables(main_, read_, packed());
}

void Zultban::Form_Load()
{
    main_.closeAllFiles();
    if (!hold_.take(*this, main_.install(), main_.aziendacorrente())) {
        unload();
        return;
    }
    layWindow(*this, xsfondo);
    leggitabelle();
    show();
    selpag.setValue(1);
    showPage();
    text1[0].setFocus();
}

void Zultban::showPage()
{
    for (int k = 0; k < lines; ++k) {
        const int r = selpag.value() + k;
        // The row is read completely before the first setText. Setting sc1 already rebuilds its
        // cell from the new sc1 and the old sc5, sc6 and sc7, so a later read would return a
        // mixture.
        const std::string name = tables.cell(9, r, 0);
        const std::string s = fit(tables.cell(9, r, 1), 13);
        const std::string cab = vb::trim(tables.cell(9, r, 2));
        const std::string number = vb::trim(tables.cell(9, r, 4));
        const std::string t = fit(tables.cell(9, r, 3), 8);
        // Each setter stores what it shows when its text changes, as typing would.
        text1[k].setText(name);
        sc1[k].setText(vb::trim(vb::mid(s, 1, 5)));
        sc5[k].setText(vb::trim(vb::mid(s, 6, 5)));
        sc6[k].setText(vb::trim(vb::mid(s, 11, 2)));
        sc7[k].setText(vb::trim(vb::mid(s, 13, 1)));
        sc2[k].setText(cab);
        sc3[k].setText(number);
        sc31[k].setText(vb::trim(vb::mid(t, 1, 2)));
        sc32[k].setText(vb::trim(vb::mid(t, 3, 2)));
        sc4[k].setText(vb::trim(vb::mid(t, 5, 4)));
    }
}

void Zultban::bottone_Click(int index)
{
    if (index == 1 && !scrivitabelle())
        return;
    unload();
}

} // namespace amb::tables
