/*
 * Edits the numbered entry templates one at a time: the chooser's click stores the template on
 * screen, then loads the picked one into the boxes. modellocorrente_ holds the number a store
 * writes under, and 0 means there is nothing to store, so it is set once a template has been read.
 * Accounts enter a row by typed code, by a click on the account list or by a description search;
 * all three end in cn3_KeyPress, which checks the account against the chart. rigacorrente_ tells
 * the list and the search which row they fill, and incerca_ keeps programmed list selections from
 * counting as picks.
 */
#include "accounting/ambgio/ambgioa.h"

#include "accounting/ambgio/ambgio.h"
#include "accounting/ambgio/ambgiom.h"
#include "accounting/ambgio/program.h"
#include "common/ambinc/account_list.h"
#include "common/archives/chart.h"
#include "common/archives/entry_templates.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace ambgio {

using forms::MsgIcon;
using forms::MsgStyle;

namespace {

constexpr int keyEnter = 13;
constexpr int keyBack = 8;

void attenzione(forms::Application& app, const std::string& text)
{
    app.msgBox(text, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
}

} // namespace

Ambgioa::Ambgioa(Program& program)
    : forms::Form(program.app(), "ambgioa", {0, 0, 10500, 8800}, "Automatismi"), program_(program)
{
    Label1[0].setCaption("Imposta il movimento automatizzato");
    Label1[1].setCaption("Descrizione identificativa del movimento automatizzato");
    Label1[2].setCaption("Descrizione da riportare sul giornale contabile");
    Combo1.setStyle(forms::ComboBox::Style::DropDownList);
    Label3[0].setCaption("Conto");
    Label3[1].setCaption("Descrizione del conto");
    Label3[2].setCaption("Il conto dovrà funzionare in");
    for (int i = 0; i < rows; ++i) {
        // The three parts make up the 8-character account code, 2 + 2 + 4, which mostramodello
        // cuts apart by position.
        cn1[i].setMaxLength(2);
        cn2[i].setMaxLength(2);
        cn3[i].setMaxLength(4);
        ds[i].setMaxLength(40);
        dare[i].setContainer(&Picture1[i]);
        avere[i].setContainer(&Picture1[i]);
        dare[i].setCaption("Dare");
        avere[i].setCaption("Avere");
    }
    ccerca.setMaxLength(50);
    ccerca.setBackColor(forms::rgb(255, 255, 192));
    ccerca.setVisible(false);
    List1.setVisible(false);
    bottone[bottoneEsci].setCaption("Esci");
    bottone[bottoneAzzera].setCaption("Azzera");

    Load = [this] { centre(); };
    Activate = [this] { Form_Activate(); };
    // The close box leaves as "Esci" does: the template shown is stored first, and a template
    // that could not be stored keeps the window open.
    QueryUnload = [this](bool& cancel, forms::UnloadMode mode) {
        // Any other way of unloading brings the list back without storing the template or
        // refilling the entry window's choice.
        if (mode != forms::UnloadMode::FormControlMenu) {
            program_.ambgio().show();
            return;
        }
        cancel = !memorizzamodello();
        if (!cancel)
            allaLista();
    };
    Combo1.Click = [this] { Combo1_Click(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    Text1.KeyPress = [this](int i, int& key) { amb::ambinc::invioTesti(Text1, i, key); };
    // Shared by the three code boxes: entering one closes the description search and makes its row
    // the target of the next list pick.
    auto partFocus = [this](int i) {
        if (ccerca.visible())
            ccerca.setVisible(false);
        rigacorrente_ = i;
    };
    cn1.GotFocus = partFocus;
    cn2.GotFocus = partFocus;
    cn3.GotFocus = partFocus;
    // The parts are joined without separators, so a short one would shift those after it: "1",
    // "20", "0003" would be cut again as "12", "00", "03".
    cn1.LostFocus = [this](int i) { amb::ambinc::paddaparte(cn1[i], 2); };
    cn2.LostFocus = [this](int i) { amb::ambinc::paddaparte(cn2[i], 2); };
    cn3.LostFocus = [this](int i) { amb::ambinc::paddaparte(cn3[i], 4); };
    cn1.KeyPress = [this](int i, int& key) {
        if (key == keyEnter) {
            key = 0;
            cn2[i].setFocus();
            return;
        }
        // The box does not yet hold the character being typed, so the key is passed along with the
        // text.
        amb::ambinc::cercacodice(List1, incerca_, cn1[i].text(), "", "", 1, key);
        amb::ambinc::avanzadopodue(cn1[i], cn2[i], key);
    };
    cn2.KeyPress = [this](int i, int& key) {
        if (key == keyEnter) {
            key = 0;
            cn3[i].setFocus();
            return;
        }
        // Backspace in an empty part steps back to the part before it.
        if (key == keyBack && cn2[i].text().empty()) {
            cn1[i].setFocus();
            return;
        }
        amb::ambinc::cercacodice(List1, incerca_, cn1[i].text(), cn2[i].text(), "", 2, key);
        amb::ambinc::avanzadopodue(cn2[i], cn3[i], key);
    };
    cn3.KeyPress = [this](int i, int& key) { cn3_KeyPress(i, key); };
    ds.GotFocus = [this](int i) {
        rigacorrente_ = i;
        amb::ambinc::apricerca(ccerca, ds[i]);
    };
    ccerca.KeyPress = [this](int& key) { ccerca_KeyPress(key); };
    List1.Click = [this] { List1_Click(); };
}

// The number takes three digits with leading zeros, so 7 with "Affitto" gives "007 Affitto". Other
// methods read the template number back from these first characters.
std::string Ambgioa::voce(long n, const std::string& text)
{
    return vb::right("000" + std::to_string(n), 3) + " " + text;
}

// Empty only when all three parts are blank, which is how cn3_KeyPress recognises an unused row.
std::string Ambgioa::rowCode(int r) const
{
    return vb::ucase(vb::trim(cn1[r].text())) + vb::ucase(vb::trim(cn2[r].text())) +
           vb::ucase(vb::trim(cn3[r].text()));
}

void Ambgioa::Form_Activate()
{
    if (!List1.visible())
        amb::ambinc::caricalistaconti(app(), List1, program_.files().tot, program_.files().con);
    Text1[0].setFocus();
    caricamodelli();
    // Cleared before the chooser moves, so that the resulting click does not store what the boxes
    // held from the previous visit.
    modellocorrente_ = 0;
    if (Combo1.listCount() > 0)
        Combo1.setListIndex(0);
}

void Ambgioa::caricamodelli()
{
    Combo1.clear();
    vb::Archive<amb::records::RecModello>& aut = program_.files().aut;
    for (long n = 1; n <= amb::records::modelliMovimento; ++n) {
        amb::records::RecModello m;
        // A template that cannot be read is not offered: nothing is stored under its number.
        if (!amb::archives::leggimodello(aut, n, m))
            continue;
        Combo1.addItem(voce(n, vb::padRight(m.identificativo, 30)));
    }
}

// Builds a new record from the boxes and writes it whole. With no template current it reports
// success, so that closing or switching can go on.
bool Ambgioa::memorizzamodello()
{
    if (modellocorrente_ <= 0)
        return true;
    amb::records::RecModello m;
    texts_.store(m);
    // Record rows count from 1, screen rows from 0. The side is 0 for dare and 1 otherwise, so a
    // row with neither button set is stored as 1.
    for (int r = 0; r < rows; ++r)
        m.setRiga(r + 1, {cn1[r].text() + cn2[r].text() + cn3[r].text(),
                          static_cast<int16_t>(dare[r].value() ? 0 : 1)});
    if (auto failed = amb::archives::scrivimodello(program_.files().aut, modellocorrente_, m)) {
        attenzione(app(), *failed);
        return false;
    }
    // For template 7 this is "007 ", the four characters that open its chooser entry; the entry is
    // then rewritten with the description just stored.
    const std::string wanted = voce(modellocorrente_, "");
    for (int i = 0; i < Combo1.listCount(); ++i)
        if (vb::left(Combo1.list(i), 4) == wanted)
            Combo1.setList(i, voce(modellocorrente_, Text1[0].text()));
    return true;
}

// By now the chooser already points at the new entry while the boxes and modellocorrente_ still
// belong to the old one, hence the store before the load.
void Ambgioa::Combo1_Click()
{
    if (mostrando_)
        return;
    const int chosen = Combo1.listIndex();
    if (chosen < 0)
        return;
    // Setting the index raises this same click again; mostrando_ makes the nested call return at
    // once instead of trying the store a second time.
    if (!memorizzamodello()) {
        // The template shown stays, its entry chosen again.
        mostrando_ = true;
        for (int i = 0; i < Combo1.listCount(); ++i)
            if (vb::val(vb::left(Combo1.list(i), 3)) == modellocorrente_)
                Combo1.setListIndex(i);
        mostrando_ = false;
        return;
    }
    // The number comes from the entry's text, not its position: unreadable templates are left out,
    // so entry 4 need not be template 5.
    mostramodello(static_cast<long>(vb::val(vb::left(Combo1.list(chosen), 3))));
}

void Ambgioa::mostramodello(long n)
{
    // Both sides are cleared first because a row without an account gets neither, and would
    // otherwise keep the previous template's choice.
    for (int r = 0; r < rows; ++r) {
        dare[r].setValue(false);
        avere[r].setValue(false);
    }
    amb::records::RecModello m;
    vb::Archive<amb::records::RecModello>& aut = program_.files().aut;
    if (!amb::archives::leggimodello(aut, n, m)) {
        modellocorrente_ = 0; // nothing is stored under a template that was not read
        attenzione(app(), "Impossibile leggere il file " + aut.path());
        return;
    }
    texts_.show(m);
    bool chartRead = true;
    for (int r = 0; r < rows; ++r) {
        const amb::records::RigaModello riga = m.riga(r + 1);
        // Padding to 8 lets a short or blank code be cut safely: "12340056" gives "12", "34" and
        // "0056", a blank one three empty boxes.
        const std::string code = vb::padRight(riga.conto, 8);
        cn1[r].setText(vb::trim(vb::mid(code, 1, 2)));
        cn2[r].setText(vb::trim(vb::mid(code, 3, 2)));
        cn3[r].setText(vb::trim(vb::mid(code, 5, 4)));
        if (vb::val(cn1[r].text()) != 0)
            (riga.sezione != 0 ? avere[r] : dare[r]).setValue(true);
        // A chart that cannot be read is said once; the later rows keep no description.
        if (chartRead)
            chartRead = trovaconto(r) != amb::archives::Search::Failed;
        else
            ds[r].setText("");
    }
    modellocorrente_ = static_cast<int>(n);
    Text1[0].setFocus();
}

// Looks the row's code up in the chart and writes the description beside it; the description is
// blanked both when the account is missing and when reading fails.
amb::archives::Search Ambgioa::trovaconto(int r)
{
    const amb::archives::AccountFound found = amb::archives::findAccountRecord(
        program_.files().tot, program_.files().con, cn1[r].text() + cn2[r].text() + cn3[r].text());
    if (found.esito == amb::archives::Search::Failed)
        forms::showArchiveError(app(), program_.files().con);
    ds[r].setText(found.esito == amb::archives::Search::Found ? vb::trim(found.conto.descrizione)
                                                              : std::string());
    return found.esito;
}

void Ambgioa::bottone_Click(int index)
{
    // Clearing changes the boxes alone. The identifying description and the current number stay,
    // so the next store writes the emptied rows under the same template.
    if (index == bottoneAzzera) {
        Text1[1].setText("");
        for (int r = 0; r < rows; ++r) {
            for (auto* box : {&cn1, &cn2, &cn3, &ds})
                (*box)[r].setText("");
            dare[r].setValue(true);
            avere[r].setValue(false);
        }
        return;
    }
    if (!memorizzamodello())
        return; // the form stays open with the template shown
    hide();
    allaLista();
}

void Ambgioa::allaLista()
{
    // Filled again because a store may have changed an identifying description.
    program_.ambgiom().caricamodelli();
    program_.ambgiom().Combo1.setListIndex(-1);
    program_.ambgio().show();
}

// The row is taken by reference because a valid account moves it on. List1_Click passes
// rigacorrente_ itself, which therefore advances; the key handler passes its own copy, and there
// the focus change updates the current row.
void Ambgioa::cn3_KeyPress(int& i, int& key)
{
    if (key == keyEnter) {
        key = 0;
        // Enter on a blank row goes to the description box, whose focus handler opens the search
        // by description.
        if (rowCode(i).empty()) {
            ds[i].setFocus();
            return;
        }
        // With no entry selected in the list, the chart is not consulted and the focus returns to
        // the start of the row.
        if (List1.listIndex() < 0) {
            cn1[rigacorrente_].setFocus();
            return;
        }
        const amb::archives::Search found = trovaconto(i);
        if (found == amb::archives::Search::Failed)
            return; // said naming the chart
        if (found == amb::archives::Search::NotFound) {
            attenzione(app(), "Il conto selezionato non esiste");
            cn1[i].setText("");
            cn2[i].setText("");
            cn3[i].setText("");
            cn1[i].setFocus();
            return;
        }
        if (!dare[i].value() && !avere[i].value())
            dare[i].setValue(true);
        // On the last row, index 9, the focus stays in the same row.
        if (i < rows - 1)
            ++i;
        cn1[i].setFocus();
        return;
    }
    if (key == keyBack && cn3[i].text().empty()) {
        cn2[i].setFocus();
        return;
    }
    amb::ambinc::cercacodice(List1, incerca_, cn1[i].text(), cn2[i].text(), cn3[i].text(), 3, key);
}

// Copies the picked account into the current row and confirms it as if Enter had been pressed in
// the third part, so a pick passes the same checks as a typed code.
void Ambgioa::List1_Click()
{
    if (incerca_)
        return;
    const std::string line = List1.text();
    // A line that does not begin with a number above zero is no account to pick.
    if (!(vb::val(vb::left(line, 2)) > 0)) {
        cn1[rigacorrente_].setFocus();
        return;
    }
    const int r = rigacorrente_;
    // The list shows the code with separators: "12.34.0056" gives "12", "34" and "0056", skipping
    // positions 3 and 6.
    cn1[r].setText(vb::mid(line, 1, 2));
    cn2[r].setText(vb::mid(line, 4, 2));
    cn3[r].setText(vb::mid(line, 7, 4));
    int enter = keyEnter;
    cn3_KeyPress(rigacorrente_, enter);
    incerca_ = true; // deselecting is no pick
    List1.setListIndex(-1);
    incerca_ = false;
    cn1[rigacorrente_].setFocus();
    app().doEvents();
}

// Typing moves the list selection by description; Enter closes the box and takes the selected
// account. Blank text or no selection leaves the row as it was.
void Ambgioa::ccerca_KeyPress(int& key)
{
    if (key != keyEnter) {
        amb::ambinc::cercadescrizione(List1, incerca_, ccerca.text(), key);
        return;
    }
    key = 0;
    cn1[rigacorrente_].setFocus();
    ccerca.setVisible(false);
    if (vb::trim(ccerca.text()).empty() || List1.listIndex() < 0) {
        cn1[rigacorrente_].setFocus();
        return;
    }
    List1_Click();
    // Read after the pick, which may have advanced the row: a valid account picked for row 2
    // leaves row 3 current, and that row gets dare if it has no side yet.
    const int r = rigacorrente_;
    if (!dare[r].value() && !avere[r].value())
        dare[r].setValue(true);
    cn1[r].setFocus();
    app().doEvents();
}

} // namespace ambgio
