/*
 * Edits the VAT and exemption codes for issued and received invoices in two lists that scroll
 * separately. Loading takes the company's hold, reads the tables, unpacks the exemption kinds into
 * two side arrays and fills both lists; later edits go into `tables` or those arrays at the row on
 * screen. While `riempimento` is 1 the edit handlers do nothing, so filling a box does not count
 * as an edit. Confirming packs switches and kinds into a copy of the tables and saves it, then
 * writes the interest rate through the second file.
 */
#include "shell/tables/zultiva.h"

#include "common/archives/rows_file.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "shell/tables/window_helpers.h"

namespace amb::tables {

namespace {

// An item's position is the digit stored for it ("Esente" is 3), so reordering the list would
// change the meaning of saved tables. The packed cell has one character for the kind, which limits
// the list to ten items.
const char* const kindItems[] = {"Escluso ex.art15", "Non soggetto", "Non imponibile", "Esente",
                                 "Regime margine"};
// These are stored by position too, one digit per row. fillPurchases checks the digit against a
// literal 3, which has to follow the length of this list.
const char* const purchaseVatItems[] = {"Normale", "Reverse C", "Intra"};

// A rate box shows its cell trimmed, and nothing when the code's VAT rate reads as 0.
std::string rateText(const std::string& cell, bool hasVat)
{
    // A hidden rate is not lost: the box is emptied while `riempimento` blocks the write-back, so
    // the cell keeps its value.
    return hasVat ? vb::trim(cell) : std::string();
}

} // namespace

Zultiva::Zultiva(MainWindow& main)
    : forms::Form(main.app(), "zultiva", {0, 0, 14910, 8520}, "Tabella codici iva"), main_(main)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    xsfondo.setStretch(true);
    bottone[1].setCaption("Conferma");
    bottone[0].setCaption("Annulla");
    int h = 0;
    for (const char* caption : {"%Iva", "%RA", "%CI", "%CP", "%Agr", "Descrizione registro iva",
                                "Articolo esenzione", "Tipo operazione"})
        salesHeading[h++].setCaption(caption);
    h = 0;
    for (const char* caption : {"%Iva", "%Detr", "Tipo", "Descrizione registro iva",
                                "Articolo esenzione", "Tipo operazione"})
        purchaseHeading[h++].setCaption(caption);
    for (forms::ScrollBar* s : {static_cast<forms::ScrollBar*>(&salesScroll),
                                static_cast<forms::ScrollBar*>(&purchaseScroll)}) {
        s->setMin(1);
        // Eight lines from position 9 end at row 16, the last row that packed() handles. The
        // Change handlers are attached further down, so setting the value here fills nothing yet.
        s->setMax(9);
        s->setValue(1);
        s->setSmallChange(1);
        s->setLargeChange(1);
    }
    for (int k = 0; k < lines; ++k) {
        salesKind[k].setStyle(forms::ComboBox::Style::DropDownList);
        purchaseKind[k].setStyle(forms::ComboBox::Style::DropDownList);
        purchaseVatKind[k].setStyle(forms::ComboBox::Style::DropDownList);
    }

    Load = [this] { Form_Load(); };
    Deactivate = [this] { unload(); };
    Unload = [this](bool&) { hold_.release(); };
    salesScroll.Change = [this] { fillSales(); };
    purchaseScroll.Change = [this] { fillPurchases(); };

    // Every edit goes into the window's copy at once, unless the window is filling.
    auto bind = [this](forms::ControlArray<forms::TextBox>& boxes, int group, int column,
                       bool sales) {
        // The row is worked out when the change happens, not when the handler is bound, so the
        // same box serves whichever row is scrolled into it.
        boxes.Change = [this, &boxes, group, column, sales](int k) {
            if (riempimento == 1)
                return;
            tables.setCell(group, sales ? salesRow(k) : purchaseRow(k), column, boxes[k].text());
        };
    };
    bind(salesVat, 1, 0, true);
    bind(salesWithholding, 1, 1, true);
    bind(salesIntegrative, 1, 2, true);
    bind(salesPension, 1, 3, true);
    bind(salesAgricultural, 1, 4, true);
    bind(salesRegister, 3, 1, true);
    bind(salesArticle, 3, 0, true);
    bind(purchaseVat, 2, 0, false);
    bind(purchaseDeductible, 2, 1, false);
    bind(purchaseRegister, 4, 1, false);
    bind(purchaseArticle, 4, 0, false);
    // The kind is kept apart from the description until the save. A list index of -1 means that
    // nothing is selected and leaves the stored kind alone.
    salesKind.Click = [this](int k) {
        if (riempimento != 1 && salesKind[k].listIndex() >= 0)
            salesKinds[salesRow(k)] = std::to_string(salesKind[k].listIndex());
    };
    purchaseKind.Click = [this](int k) {
        if (riempimento != 1 && purchaseKind[k].listIndex() >= 0)
            purchaseKinds[purchaseRow(k)] = std::to_string(purchaseKind[k].listIndex());
    };
    purchaseVatKind.Click = [this](int k) {
        if (riempimento == 1 || purchaseVatKind[k].listIndex() < 0)
            return;
        // Cell 0 of row 0 in group 4 holds one digit per purchase row. Choosing item 2 on row 5
        // keeps characters 1 to 4, puts "2" fifth and goes on from character 6. The padding to 16
        // makes sure that the character to replace exists.
        std::string kinds = vb::padRight(tables.cell(4, 0, 0), 16);
        const int r = purchaseRow(k);
        kinds = vb::left(kinds, r - 1) + std::to_string(purchaseVatKind[k].listIndex()) +
                vb::mid(kinds, r + 1);
        tables.setCell(4, 0, 0, kinds);
    };
    contributionDescription.Change = [this] {
        if (riempimento != 1)
            tables.setCell(3, 0, 0, vb::trim(contributionDescription.text()));
    };

    for (auto* boxes : {&salesVat, &salesWithholding, &salesIntegrative, &salesPension,
                        &salesAgricultural, &salesRegister, &salesArticle, &purchaseVat,
                        &purchaseDeductible, &purchaseRegister, &purchaseArticle}) {
        // `boxes` is captured by value: it is the loop's own pointer and changes with the next
        // turn.
        boxes->KeyPress = [this, boxes](int k, int& key) { enterKey(*boxes, k, key); };
    }
    contributionDescription.KeyPress = [](int& key) {
        if (key == 13)
            key = 0;
    };
    // Copies the handler assigned just above, so this line has to stay after it. In both boxes
    // Enter is swallowed and the focus does not move.
    interestRate.KeyPress = contributionDescription.KeyPress;
    bottone.Click = [this](int i) { bottone_Click(i); };
    forms::pressedLook(bottone, 8010, 8030);
}

void Zultiva::leggitabelle()
{
    tables = archives::CodeTables{};
    tables.leggitabelle(currentCompanyFile(main_, "ambrelo.tab"));
    // Taken before Form_Load pads, trims and unpacks cells. The save compares this copy with the
    // file, and those adjustments would otherwise look like a difference.
    read_ = tables;
}

archives::CodeTables Zultiva::packed() const
{
    archives::CodeTables out = tables;
    // Characters 1 and 2 are the two switches, the other 18 stay blank. The check boxes have no
    // write-through and are read here.
    std::string switches = vb::space(20);
    switches[0] = applicaIva.value() == forms::CheckBox::Checked ? '1' : '0';
    switches[1] = ivaDifferita.value() == forms::CheckBox::Checked ? '1' : '0';
    out.setCell(3, 0, 1, switches);
    // Each exemption description goes back packed with its kind: 100 characters, the kind
    // digit (or nothing), 99 blanks and "*". Row 0 holds switches and is never packed.
    for (int r = 1; r <= 16; ++r) {
        // "Art. 10" with kind "3" becomes the text, 93 blanks, "3" at character 101 and the star
        // at 201; without a kind the star is at 200. The cut to 100 keeps a long description from
        // pushing the kind out of its place.
        out.setCell(3, r, 1,
                    vb::padRight(vb::left(tables.cell(3, r, 1), 100), 100) +
                        vb::trim(salesKinds[r]) + vb::space(99) + "*");
        out.setCell(4, r, 1,
                    vb::padRight(vb::left(tables.cell(4, r, 1), 100), 100) +
                        vb::trim(purchaseKinds[r]) + vb::space(99) + "*");
    }
    return out;
}

bool Zultiva::scrivitabelle()
{
    return writeCompanyTables(main_, read_, packed());
}

void Zultiva::Form_Load()
{
    main_.closeAllFiles();
    // The hold comes before the reading. When it is refused the window closes without being shown,
    // and no table is read.
    if (!hold_.take(*this, main_.install(), main_.aziendacorrente())) {
        unload();
        return;
    }
    layWindow(*this, xsfondo);
    leggitabelle();
    for (int k = 0; k < lines; ++k) {
        // The lists are filled before fillSales and fillPurchases run, because these check a kind
        // against the number of items and then select by index.
        salesKind[k].clear();
        purchaseKind[k].clear();
        purchaseVatKind[k].clear();
        for (const char* item : kindItems) {
            salesKind[k].addItem(item);
            purchaseKind[k].addItem(item);
        }
        for (const char* item : purchaseVatItems)
            purchaseVatKind[k].addItem(item);
    }
    tables.setCell(4, 0, 0, vb::left(vb::padRight(tables.cell(4, 0, 0), 16), 16));
    // The flag keeps this first setText from being taken for an edit; the trimmed text is stored
    // directly two lines below.
    riempimento = 1;
    contributionDescription.setText(tables.cell(3, 0, 0));
    riempimento = 0;
    tables.setCell(3, 0, 0, vb::trim(tables.cell(3, 0, 0)));
    const std::string switches = tables.cell(3, 0, 1);
    applicaIva.setValue(vb::val(vb::mid(switches, 1, 1)) == 1 ? forms::CheckBox::Checked
                                                             : forms::CheckBox::Unchecked);
    ivaDifferita.setValue(vb::val(vb::mid(switches, 2, 1)) == 1 ? forms::CheckBox::Checked
                                                               : forms::CheckBox::Unchecked);
    // Unpack the kinds: a description longer than 100 characters once trimmed carries its
    // kind at character 101.
    for (int r = 1; r <= 16; ++r) {
        for (int group : {3, 4}) {
            std::string& kind = group == 3 ? salesKinds[r] : purchaseKinds[r];
            const std::string cell = tables.cell(group, r, 1);
            kind.clear();
            // The closing star protects the blanks before it from the trim. An empty description
            // with kind "2" still measures 101 ("2", 99 blanks, "*") and is recognised as packed.
            // The kind is taken from the untrimmed cell, where its position is fixed.
            if (vb::len(vb::trim(cell)) > 100) {
                kind = vb::mid(cell, 101, 1);
                tables.setCell(group, r, 1, vb::trim(vb::left(cell, 100)));
            }
        }
    }
    // Has to follow leggitabelle, which starts from empty tables. The interest rate is then shown
    // from cell 4 of row 0 in group 1.
    tables.readIlm(currentCompanyFile(main_, "ambrelo.ilm"));
    interestRate.setText(tables.cell(1, 0, 4));
    riempimento = 1;
    salesScroll.setValue(1);
    purchaseScroll.setValue(1);
    riempimento = 0;
    // Called directly, because the bars already stand at 1 and the first fill should not depend on
    // their Change event.
    fillSales();
    fillPurchases();
    show();
    salesVat[0].setFocus();
}

void Zultiva::fillSales()
{
    riempimento = 1;
    for (int k = 0; k < lines; ++k) {
        const int r = salesRow(k);
        const std::string vat = vb::trim(tables.cell(1, r, 0));
        // A rate that reads as 0, or is no number, shows as an empty box. This box is filled first
        // because the next line decides from its text whether the other rates appear. The
        // agricultural rate is shown in either case.
        salesVat[k].setText(vb::val(vat) == 0 ? std::string() : vat);
        const bool hasVat = amb::archives::valvirgola(salesVat[k].text()) != 0;
        salesWithholding[k].setText(rateText(tables.cell(1, r, 1), hasVat));
        salesIntegrative[k].setText(rateText(tables.cell(1, r, 2), hasVat));
        salesPension[k].setText(rateText(tables.cell(1, r, 3), hasVat));
        salesRegister[k].setText(vb::trim(tables.cell(3, r, 1)));
        salesArticle[k].setText(vb::trim(tables.cell(3, r, 0)));
        salesAgricultural[k].setText(vb::trim(tables.cell(1, r, 4)));
        salesCodeLabel[k].setCaption("Codice iva " + std::to_string(r));
        salesExemptLabel[k].setCaption("Codice esente " + std::to_string(r));
        const int kind = static_cast<int>(vb::val(salesKinds[r]));
        // A kind outside the list shows as the first item. The stored kind stays as it was, since
        // the Click handler is blocked during the fill, and is saved unchanged unless the user
        // picks another.
        salesKind[k].setListIndex(kind >= 0 && kind < salesKind[k].listCount() ? kind : 0);
    }
    // A plain flag, not a counter: it is 0 after this method even if the caller had set it.
    riempimento = 0;
}

void Zultiva::fillPurchases()
{
    riempimento = 1;
    const std::string vatKinds = tables.cell(4, 0, 0);
    for (int k = 0; k < lines; ++k) {
        const int r = purchaseRow(k);
        const std::string vat = vb::trim(tables.cell(2, r, 0));
        purchaseVat[k].setText(vb::val(vat) == 0 ? std::string() : vat);
        const bool hasVat = amb::archives::valvirgola(purchaseVat[k].text()) != 0;
        purchaseDeductible[k].setText(rateText(tables.cell(2, r, 1), hasVat));
        purchaseRegister[k].setText(vb::trim(tables.cell(4, r, 1)));
        purchaseArticle[k].setText(vb::trim(tables.cell(4, r, 0)));
        purchaseCodeLabel[k].setCaption("Codice iva " + std::to_string(r));
        purchaseExemptLabel[k].setCaption("Codice esente " + std::to_string(r));
        // Row 5 reads the fifth digit. A blank counts as 0 and a digit above 2 shows as the first
        // item, "Normale".
        const int vatKind = static_cast<int>(vb::val(vb::mid(vatKinds, r, 1)));
        purchaseVatKind[k].setListIndex(vatKind >= 0 && vatKind < 3 ? vatKind : 0);
        const int kind = static_cast<int>(vb::val(purchaseKinds[r]));
        purchaseKind[k].setListIndex(kind >= 0 && kind < purchaseKind[k].listCount() ? kind : 0);
    }
    riempimento = 0;
}

void Zultiva::enterKey(forms::ControlArray<forms::TextBox>& from, int k, int& key)
{
    if (key != 13)
        return;
    key = 0;
    forms::ControlArray<forms::TextBox>* salesPath[] = {&salesVat,          &salesWithholding,
                                                        &salesIntegrative,  &salesPension,
                                                        &salesAgricultural, &salesRegister,
                                                        &salesArticle};
    forms::ControlArray<forms::TextBox>* purchasePath[] = {&purchaseVat, &purchaseDeductible,
                                                           &purchaseRegister, &purchaseArticle};
    // Looks for `from` in one path and moves to the next box of the line, then to the first box of
    // the next line, then to `afterLast` if there is one. The path is passed by reference so that
    // it keeps its array size, 7 or 4. The result tells whether the box belongs to the path, even
    // when the focus has nowhere to go.
    auto step = [&](auto& path, auto* nextLineFirst, auto* afterLast) {
        const int n = static_cast<int>(std::size(path));
        for (int i = 0; i < n; ++i) {
            if (path[i] != &from)
                continue;
            if (i + 1 < n)
                (*path[i + 1])[k].setFocus();
            else if (k + 1 < lines)
                (*nextLineFirst)[k + 1].setFocus();
            else if (afterLast)
                (*afterLast)[0].setFocus();
            return true;
        }
        return false;
    };
    // From the last sales box Enter goes on to the first purchase line; at the end of the
    // purchases it stays. The cast gives the null pointer a type, without which `auto*` cannot be
    // deduced.
    if (!step(salesPath, &salesVat, &purchaseVat))
        step(purchasePath, &purchaseVat,
             static_cast<forms::ControlArray<forms::TextBox>*>(nullptr));
}

void Zultiva::bottone_Click(int index)
{
    if (index == 1) {
        // `ambrelo.tab` goes first: if that save fails, `ambrelo.ilm` is not touched and the
        // window stays open with its edits.
        if (!scrivitabelle())
            return;
        // The interest box has no write-through, so its text enters the tables here, just before
        // writeIlm.
        tables.setCell(1, 0, 4, interestRate.text());
        vb::Err err;
        const std::string ilm = currentCompanyFile(main_, "ambrelo.ilm");
        if (!tables.writeIlm(ilm, err)) {
            forms::showFileError(main_.app(), err, ilm);
            return;
        }
    }
    unload();
}

} // namespace amb::tables
