/*
 * Edits the 200 rows of a fee note through twelve visible lines of cells. The rows in righe_ are
 * the data and the cells a view of them: typing in a cell stores into the row under it, while
 * commands that change rows directly must show them again. The scroll value plus the cell index
 * gives the row number, and rigacorrente_ remembers the line that last had the focus, where
 * insertion, deletion and service copying act.
 */
#include "common/docedit/fee_rows.h"

#include "common/archives/rows_file.h"
#include "common/docedit/line_editor.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/file_error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

namespace amb::docedit {

namespace {

// Amount cells: plain decimal text, empty for 0.
std::string importo(double v)
{
    return v == 0 ? std::string() : LineEditor::numberText(v);
}

} // namespace

std::string campoParcella(const std::string& s, long width)
{
    return vb::left(vb::padRight(s, width), width);
}

// Blank fields are padded to full width, as campoParcella stores typed text, so a cell typed in
// and then emptied compares equal to an untouched one in righeCambiate.
void rigaVuota(RigaParcella& r)
{
    r = RigaParcella{};
    r.data = std::string(10, ' ');
    r.descrizione = std::string(50, ' ');
}

FeeRowsForm::FeeRowsForm(const FeeRowsContext& context, std::string name, std::string caption)
    : forms::Form(context.app, std::move(name), {0, 0, 14910, 8550}, std::move(caption)),
      app_(context.app), install_(context.install), settings_(context.settings),
      righe_(righeNota + 1)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    // The vector has 201 elements so that row numbers 1 .. 200 index it directly; element 0 is not
    // a row of the note.
    for (RigaParcella& r : righe_)
        rigaVuota(r);
    static const char* const headings[5] = {"Data", "Descrizione prestazione", "Anticipazioni",
                                            "Spese", "Onorari"};
    static constexpr int lefts[5] = {120, 1980, 6120, 7380, 8640};
    static constexpr int widths[5] = {1300, 4080, 1200, 1200, 1260};
    for (int k = 0; k < 5; ++k) {
        intestazione[k].setContainer(&Frame1);
        intestazione[k].setRect({lefts[k], 300, widths[k], 255});
        intestazione[k].setCaption(headings[k]);
    }
    for (int i = 0; i < visibili; ++i) {
        // Positions are relative to Frame1. The last line starts at 600 + 11 * 300 = 3900 and ends
        // at 4185, just within the frame's height of 4200, so a change to `visibili` or `passo`
        // needs the frame resized too.
        const int y = 600 + i * passo;
        artic[i].setContainer(&Frame1);
        artic[i].setRect({120, y, 1300, 285});
        forms::bindWidth(artic[i], 10);
        aartic[i].setContainer(&Frame1);
        aartic[i].setRect({1440, y, 480, 285});
        ds[i].setContainer(&Frame1);
        ds[i].setRect({1980, y, 4080, 285});
        forms::bindWidth(ds[i], 50);
        antic[i].setContainer(&Frame1);
        antic[i].setRect({6120, y, 1200, 285});
        antic[i].setMaxLength(10);
        spese[i].setContainer(&Frame1);
        spese[i].setRect({7380, y, 1200, 285});
        spese[i].setMaxLength(12);
        prezzo[i].setContainer(&Frame1);
        prezzo[i].setRect({8640, y, 1260, 285});
        prezzo[i].setMaxLength(12);
    }
    VScroll1.setContainer(&Frame1);
    VScroll1.setMin(1);
    // At the highest value, 189, the twelfth line shows row 189 + 11 = 200.
    VScroll1.setMax(righeNota - 11);
    VScroll1.setValue(1);
    static const char* const totals[3] = {"Totale anticipazioni", "Totale spese", "Totale onorari"};
    for (int i = 0; i < 3; ++i) {
        totaEtichetta[i].setCaption(totals[i]);
        tota[i].setCaption("0");
        tota[i].setAlignment(forms::Alignment::Right);
    }

    // Handlers are attached after the scroll bar has its range and value, so setting it up does
    // not run VScroll1_Change.
    VScroll1.Change = [this] { VScroll1_Change(); };
    artic.Change = [this](int i) { artic_Change(i); };
    // The picker only writes the text of the date cell; artic_Change then stores it in the row.
    aartic.CloseUp = [this](int i) { artic[i].setText(aartic[i].text()); };
    ds.Change = [this](int i) { rigaVisibile(i).descrizione = campoParcella(ds[i].text(), 50); };
    // Builds one handler for each amount column: `field` chooses the member of the row to store
    // into. The cells are captured by reference, which holds because the control arrays are
    // members of this form.
    auto amount = [this](forms::ControlArray<forms::TextBox>& cells, double RigaParcella::*field) {
        return [this, &cells, field](int i) {
            rigaVisibile(i).*field = archives::valvirgola(cells[i].text());
            totparcella();
        };
    };
    antic.Change = amount(antic, &RigaParcella::anticipazioni);
    spese.Change = amount(spese, &RigaParcella::spese);
    prezzo.Change = amount(prezzo, &RigaParcella::onorari);
    auto entered = [this](int i) { rigacorrente_ = i; };
    artic.GotFocus = [this](int i) {
        rigacorrente_ = i;
        seguiData(i);
    };
    artic.LostFocus = [this](int i) { forms::leaveDateBox(artic[i]); };
    rifiutaImportiNonNumeri(antic, spese, prezzo);
    ds.GotFocus = entered;
    antic.GotFocus = entered;
    spese.GotFocus = entered;
    prezzo.GotFocus = entered;
    // Enter moves along the same line from date to description, advances, expenses and fees.
    // Zeroing the key consumes it, so the cell being left does not handle it as well.
    auto enterTo = [](forms::ControlArray<forms::TextBox>& next) {
        return [&next](int i, int& key) {
            if (key != forms::Key::Enter)
                return;
            key = 0;
            next[i].setFocus();
        };
    };
    artic.KeyPress = enterTo(ds);
    ds.KeyPress = enterTo(antic);
    antic.KeyPress = enterTo(spese);
    spese.KeyPress = enterTo(prezzo);
    prezzo.KeyPress = [this](int i, int& key) {
        if (key != forms::Key::Enter)
            return;
        key = 0;
        enterFromPriceCell(VScroll1, artic, i, visibili);
    };
}

RigaParcella& FeeRowsForm::rigaVisibile(int i)
{
    int n = VScroll1.value() + i;
    if (n < 1)
        n = 1;
    if (n > righeNota)
        n = righeNota;
    return righe_[static_cast<size_t>(n)];
}

void FeeRowsForm::mostrariga(int i)
{
    // Each field is read as its cell is set: the cell's change stores it back.
    artic[i].setText(vb::trim(rigaVisibile(i).data));
    ds[i].setText(vb::trim(rigaVisibile(i).descrizione));
    spese[i].setText(importo(rigaVisibile(i).spese));
    antic[i].setText(importo(rigaVisibile(i).anticipazioni));
    prezzo[i].setText(importo(rigaVisibile(i).onorari));
}

void FeeRowsForm::VScroll1_Change()
{
    // Pending events run before the cells are filled, so rigaVisibile reads the scroll position as
    // it stands after them.
    app_.doEvents();
    for (int i = 0; i < visibili; ++i)
        mostrariga(i);
    totparcella();
}

void FeeRowsForm::seguiData(int i)
{
    const forms::Date d = forms::Date::fromText(vb::trim(artic[i].text()));
    // Text that is not yet a valid date, such as an empty or half-typed one, puts the picker on
    // today's date; the text itself is left as typed.
    aartic[i].setValue(d.valid() ? d : forms::Date::fromVb(vb::today(install_)));
}

void FeeRowsForm::artic_Change(int i)
{
    seguiData(i);
    rigaVisibile(i).data = campoParcella(artic[i].text(), 10);
}

void FeeRowsForm::totparcella()
{
    double t[3] = {0, 0, 0};
    for (int r = 1; r <= righeNota; ++r) {
        const RigaParcella& x = righe_[static_cast<size_t>(r)];
        t[0] += x.anticipazioni;
        t[1] += x.spese;
        t[2] += x.onorari;
    }
    for (int i = 0; i < 3; ++i) {
        // The plain sum is kept for totale(); formatting touches only the caption.
        totali_[i] = t[i];
        tota[i].setCaption(printing::formimporto(settings_, t[i]) + " ");
    }
}

void FeeRowsForm::inseriscirriga()
{
    const int c = VScroll1.value() + rigacorrente_;
    // Copies from the bottom up, so each row is moved before it is overwritten. With the cursor on
    // row 200 nothing moves and that row is simply emptied.
    for (int r = righeNota - 1; r >= c; --r)
        righe_[static_cast<size_t>(r + 1)] = righe_[static_cast<size_t>(r)];
    rigaVuota(righe_[static_cast<size_t>(c)]);
    for (int i = rigacorrente_; i < visibili; ++i)
        mostrariga(i);
    artic[rigacorrente_].setFocus();
}

void FeeRowsForm::cancellariga()
{
    const int c = VScroll1.value() + rigacorrente_;
    // Copies from the top down, the reverse of the insertion. Row 200 has nothing below it to
    // take, so it is emptied afterwards or it would stay doubled in row 199.
    for (int r = c; r < righeNota; ++r)
        righe_[static_cast<size_t>(r)] = righe_[static_cast<size_t>(r + 1)];
    rigaVuota(righe_[righeNota]);
    for (int i = rigacorrente_; i < visibili; ++i)
        mostrariga(i);
    artic[rigacorrente_].setFocus();
}

void FeeRowsForm::caricatpr(const std::string& file)
{
    app_.setMousePointer(forms::MousePointer::Hourglass);
    vb::Err err;
    tabprestazioni_ = archives::leggiservizi(err, file);
    // Must come before the test below, which then sees only failures other than a missing file.
    vb::clearIfMissing(err); // no table: no services to pick
    if (err) {
        // A table read in part would offer services with amounts not read: none is offered.
        tabprestazioni_ = {};
        // The pointer goes back to normal before the error is shown, since the message waits for
        // the person.
        app_.setMousePointer(forms::MousePointer::Default);
        forms::showFileError(app_, err, file);
    }
    List1.clear();
    // Every entry is added in table order, even one without text, because copiaservizio uses the
    // list index directly as the index into tabprestazioni_. Sorting or filtering the list would
    // copy the wrong service.
    for (const archives::Servizio& s : tabprestazioni_)
        List1.addItem(s.riferimento);
    app_.setMousePointer(forms::MousePointer::Default);
}

void FeeRowsForm::copiaservizio(bool azzeraData)
{
    const int index = List1.listIndex();
    // No selection, or an entry without text, copies nothing; the focus still returns to the
    // cursor's date cell.
    if (index >= 0 && index < archives::serviziInTabella && !List1.list(index).empty()) {
        const int c = VScroll1.value() + rigacorrente_;
        if (azzeraData)
            righe_[static_cast<size_t>(c)].data = std::string(10, ' ');
        const archives::Servizio& s = tabprestazioni_[static_cast<size_t>(index)];
        // A description of three lines with the cursor on row 24 fills rows 24, 25 and 26, and the
        // amounts go on 26.
        const std::vector<std::string> lines = spezzadescrizione(s.descrizione, 50);
        // The amounts go on the row of the last description line; a service without
        // description puts them on the cursor row.
        int r = c;
        int ultima = c;
        for (const std::string& l : lines) {
            righe_[static_cast<size_t>(r)].descrizione = campoParcella(l, 50);
            ultima = r;
            // r stops at 200, the last element of righe_, so neither the loop nor `ultima` can
            // pass the end.
            if (r < righeNota)
                ++r;
        }
        RigaParcella& last = righe_[static_cast<size_t>(ultima)];
        const archives::ServiceAmounts importi = archives::serviceAmounts(s);
        last.anticipazioni = importi.anticipazioni;
        last.spese = importi.spese;
        last.onorari = importi.onorari;
        // The rows were written without going through the cells, so the visible lines and totals
        // are refreshed here.
        VScroll1_Change();
    }
    artic[rigacorrente_].setFocus();
}

void FeeRowsForm::pulisci()
{
    // The rows are emptied before the cells, whose change handlers then store blanks into rows
    // already blank.
    for (int r = 1; r <= righeNota; ++r) {
        RigaParcella& x = righe_[static_cast<size_t>(r)];
        x.data = std::string(10, ' ');
        x.descrizione = std::string(50, ' ');
        x.spese = x.anticipazioni = x.onorari = 0;
    }
    for (int i = 0; i < visibili; ++i) {
        for (forms::ControlArray<forms::TextBox>* cells : {&artic, &ds, &antic, &spese, &prezzo})
            (*cells)[i].setText("");
        aartic[i].setValue(forms::Date::fromVb(vb::today(install_)));
    }
    // Moving the bar to 1 brings the refresh through its Change handler; a bar already at 1 does
    // not move, so the refresh is called directly.
    if (VScroll1.value() != 1)
        VScroll1.setValue(1);
    else
        VScroll1_Change();
}

} // namespace amb::docedit
