/*
 * Edits the payment terms in memory through a sliding window of rows and writes them back only on
 * "Conferma". Form_Load takes the company's hold, reads the tables and shows the first page;
 * showPage decodes the stored rules into the boxes and rebuildRule encodes a changed row back into
 * the same cell. Both work on the rows that start at selpag's value. While riempimento is 1,
 * rebuildRule does nothing, so filling the boxes cannot overwrite a rule with half-shown values.
 * The two due-date shifts stay in their own boxes until packed appends them at save time.
 */
#include "shell/tables/zultpag.h"

#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "shell/tables/window_helpers.h"

namespace amb::tables {

namespace {

// The position in this list is the digit stored as character 23 of a rule, so reordering the
// entries would change the meaning of stored terms: "Contanti" is 2.
const char* const kinds[] = {"Riba", "Bonifico", "Contanti", "Rid", "Altro"};

// A number box as its three stored characters: the text's number in plain decimal form,
// "000" in front, the last three characters kept (2 gives 002, an empty box 000).
std::string numberField(const std::string& text)
{
    return vb::zeroPad(vb::trim(vb::str(vb::val(text))), 3);
}

// A stored three-character number as a box shows it: plain decimal, empty for 0.
std::string shownNumber(const std::string& rule, int position)
{
    const double n = vb::val(vb::mid(rule, position, 3));
    return n == 0 ? std::string() : vb::trim(vb::str(n));
}

} // namespace

Zultpag::Zultpag(MainWindow& main)
    : forms::Form(main.app(), "zultpag", {0, 0, 14910, 8520}, "Tabella modalità di pagamento"),
      main_(main)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    xsfondo.setStretch(true);
    bottone[1].setCaption("Conferma");
    bottone[0].setCaption("Annulla");
    fine[15].setCaption("Sposta le scadenze del mese di agosto al giorno");
    fine[16].setCaption("Sposta le scadenze del mese di dicembre al giorno");
    for (int i = 0; i < 2; ++i)
        Label5[i].setCaption("del mese successivo");
    for (int k = 0; k < lines; ++k)
        Label4[k].setCaption("giorni");
    Label6.setCaption("Per ciascuna rata indicate nella sezione 'frazionamento in scadenze' il "
                      "numero di mesi del quale il pagamento deve essere posticipato.\r\nAd "
                      "esempio per un pagamento a 60/90/120 giorni indicare nella prima colonna "
                      "il numero 2 (60 giorni=2 mesi), nella seconda il numero 3 (90 giorni=3 "
                      "mesi) e nella terza il numero 4 (120 giorni=4 mesi).");
    for (int k = 0; k < lines; ++k) {
        fine[k].setCaption("Fine mese +");
        Combo1[k].setStyle(forms::ComboBox::Style::DropDownList);
        for (auto* boxes : {&sc1, &sc2, &sc3, &sc4, &sc5, &sc6, &sc7})
            (*boxes)[k].setMaxLength(2);
        sc6[k].setBackColor(0xC0C0C0);
        sc7[k].setBackColor(0xC0C0C0);
    }
    text2[0].setMaxLength(2);
    text2[1].setMaxLength(2);
    selpag.setMin(1);
    // The last page starts at term 46 and its fifteen rows end at term 46 + 14 = 60, the last one
    // leggitabelle prepares.
    selpag.setMax(46);
    selpag.setSmallChange(1);
    selpag.setLargeChange(1);

    Load = [this] { Form_Load(); };
    Deactivate = [this] { unload(); };
    // The hold is released here, so every way of closing that unloads the window gives it back,
    // whichever button was used.
    Unload = [this](bool&) { hold_.release(); };
    selpag.Change = [this] { showPage(); };
    // Not guarded by riempimento: while showPage fills the boxes, this stores the text just read
    // from the same cell.
    Text1.Change = [this](int k) { tables.setCell(5, selpag.value() + k, 0, Text1[k].text()); };
    Combo1.Click = [this](int k) { rebuildRule(k); };
    for (auto* boxes : {&sc1, &sc2, &sc3, &sc4, &sc5, &sc6, &sc7})
        boxes->Change = [this](int k) { rebuildRule(k); };
    // Boxes 15 and 16 are the due-date shifts and belong to no row on screen; packed reads them
    // directly when saving.
    fine.Click = [this](int k) {
        if (k < lines)
            rebuildRule(k);
    };
    // The 5th and 6th month counts are shown and kept but cannot be edited here.
    sc6.GotFocus = [this](int k) { sc4[k].setFocus(); };
    sc7.GotFocus = [this](int k) { sc4[k].setFocus(); };

    // Enter moves along the row to the box given here; setting the key to 0 consumes the
    // keystroke. The target is captured by reference, which holds because the control arrays are
    // members of the same form.
    auto moveOn = [](forms::ControlArray<forms::TextBox>& to) {
        return [&to](int k, int& key) {
            if (key == 13) {
                key = 0;
                to[k].setFocus();
            }
        };
    };
    Text1.KeyPress = moveOn(sc1);
    sc1.KeyPress = moveOn(sc2);
    sc2.KeyPress = moveOn(sc3);
    sc3.KeyPress = moveOn(sc4);
    sc4.KeyPress = moveOn(sc5);
    // Enter in the last box of a row goes to the next row's description. On the bottom row the
    // page moves down by one term instead: with terms 1 to 15 shown it becomes 2 to 16, and the
    // focus goes to the bottom row, now term 16. At the last page nothing moves.
    sc5.KeyPress = [this](int k, int& key) {
        if (key != 13)
            return;
        key = 0;
        if (k < lines - 1) {
            Text1[k + 1].setFocus();
        } else if (selpag.value() < selpag.max()) {
            selpag.setValue(selpag.value() + 1);
            Text1[lines - 1].setFocus();
        }
    };
    bottone.Click = [this](int i) { bottone_Click(i); };
    forms::pressedLook(bottone, 8010, 8030);
}

void Zultpag::leggitabelle()
{
    tables = archives::CodeTables{};
    tables.leggitabelle(currentCompanyFile(main_, "ambrelo.tab"));
    // Copied before the rules are widened below, so that read_ stays what the file held; a later
    // copy would make old short rules look different from the file when the save compares them.
    read_ = tables;
    for (int k = 0; k < lines; ++k) {
        Combo1[k].clear();
        for (const char* kind : kinds)
            Combo1[k].addItem(kind);
    }
    // Rules of 21 characters or fewer, empty ones included, are widened in memory, because
    // showPage and packed read fixed positions of the longer layout.
    for (int r = 1; r <= 60; ++r) {
        const std::string rule = tables.cell(5, r, 1);
        if (vb::len(rule) <= 21)
            tables.setCell(5, r, 1, archives::CodeTables::widenLegacyRule(rule));
    }
}

archives::CodeTables Zultpag::packed() const
{
    archives::CodeTables out = tables;
    for (int r = 1; r <= 2; ++r) {
        // The rule is cut or padded to exactly 23 characters, so the flag lands at position 24 and
        // the day from 25, where Form_Load looks for them. A checked box with day 10 appends
        // "110". This also restores the tail that rebuildRule drops when row 1 or 2 is edited.
        const std::string rule = vb::padRight(vb::left(tables.cell(5, r, 1), 23), 23);
        out.setCell(5, r, 1,
                    rule + (fine[14 + r].value() == forms::CheckBox::Checked ? "1" : "0") +
                        text2[r - 1].text());
    }
    return out;
}

bool Zultpag::scrivitabelle()
{
    return writeCompanyTables(main_, read_, packed());
}

void Zultpag::Form_Load()
{
    main_.closeAllFiles();
    if (!hold_.take(*this, main_.install(), main_.aziendacorrente())) {
        unload();
        return;
    }
    layWindow(*this, xsfondo);
    leggitabelle();
    show();
    // Stays set across the whole initial fill, showPage included, and is cleared only once the
    // boxes match the tables.
    riempimento = 1;
    for (int r = 1; r <= 2; ++r) {
        const std::string rule = tables.cell(5, r, 1);
        if (vb::len(rule) > 23) {
            fine[14 + r].setValue(vb::mid(rule, 24, 1) == "1" ? forms::CheckBox::Checked
                                                              : forms::CheckBox::Unchecked);
            text2[r - 1].setText(vb::trim(vb::mid(rule, 25, 5)));
        }
    }
    selpag.setValue(1);
    showPage();
    riempimento = 0;
    Text1[0].setFocus();
}

void Zultpag::showPage()
{
    // The earlier value is put back at the end, so a call from Form_Load leaves the flag set,
    // while a scroll by the user leaves it cleared.
    const int saved = riempimento;
    riempimento = 1;
    for (int k = 0; k < lines; ++k) {
        const std::string rule = tables.cell(5, selpag.value() + k, 1);
        Text1[k].setText(tables.cell(5, selpag.value() + k, 0));
        sc1[k].setText(shownNumber(rule, 1));
        sc2[k].setText(shownNumber(rule, 4));
        sc3[k].setText(shownNumber(rule, 7));
        sc4[k].setText(shownNumber(rule, 10));
        sc6[k].setText(shownNumber(rule, 13));
        sc7[k].setText(shownNumber(rule, 16));
        sc5[k].setText(shownNumber(rule, 20));
        fine[k].setValue(vb::mid(rule, 19, 1) == "F" ? forms::CheckBox::Checked
                                                     : forms::CheckBox::Unchecked);
        // A kind digit outside the list (a damaged file) shows the first kind; the stored
        // rule stays until the person changes a field of the row.
        const int kind = static_cast<int>(vb::val(vb::mid(rule, 23, 1)));
        Combo1[k].setListIndex(kind >= 0 && kind < Combo1[k].listCount() ? kind : 0);
    }
    riempimento = saved == 1 ? 1 : 0;
}

void Zultpag::rebuildRule(int k)
{
    if (riempimento == 1)
        return;
    // The order must match the positions showPage reads, with sc6 and sc7 before the end-of-month
    // letter and sc5 after it. Months 2, 3 and 4, end of month plus 10 days and the first kind
    // give "002003004000000000F0100". A combo box without a selection counts as kind 0.
    const std::string rule = numberField(sc1[k].text()) + numberField(sc2[k].text()) +
                             numberField(sc3[k].text()) + numberField(sc4[k].text()) +
                             numberField(sc6[k].text()) + numberField(sc7[k].text()) +
                             (fine[k].value() == forms::CheckBox::Checked ? "F" : "N") +
                             numberField(sc5[k].text()) +
                             std::to_string(std::max(0, Combo1[k].listIndex()));
    tables.setCell(5, selpag.value() + k, 1, rule);
}

void Zultpag::bottone_Click(int index)
{
    // A save that returns false leaves the window open with the edits still in it; "Annulla"
    // closes without writing.
    if (index == 1) {
        if (!scrivitabelle())
            return;
    }
    unload();
}

} // namespace amb::tables
