/*
 * Runs the entry window of ten rows, each with a three-part account code, a description, a debit
 * (`dare`) and a credit (`avere`). An account comes either from typed code parts or from the
 * search box laid over the description, and both ways store its record number in `accountRecord_`.
 * Focus events drive the flow: entering a field of a row sets `rigaconto_`, the row that a pick
 * from the list will fill, and entering an amount checks the account first. Leaving an amount
 * recomputes the imbalance over all rows.
 */
#include "masters/ambcli/ambincc.h"

#include "common/printing/number_format.h"
#include "masters/ambcli/program.h"
#include "platform/forms/application.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace ambcli {

using forms::MsgIcon;
using forms::MsgStyle;

Ambincc::Ambincc(Program& program)
    : forms::Form(program.app(), "ambincc", {0, 0, 10200, 5200}, "Estremi movimento contabile"),
      program_(program)
{
    for (int i = 0; i < rows; ++i) {
        // The limits 2, 2 and 4 go with the widths accountPart pads to and with the slices that
        // List1_Click cuts from `codice`; change them together.
        cn1[i].setMaxLength(2);
        cn2[i].setMaxLength(2);
        cn3[i].setMaxLength(4);
        ds[i].setMaxLength(40);
        dare[i].setMaxLength(12);
        avere[i].setMaxLength(12);
    }
    ccerca.setMaxLength(50);
    ccerca.setVisible(false);
    List1.setVisible(false);
    Label1[7].setCaption("Sbilancio");
    Label1[5].setVisible(false);
    Label1[7].setVisible(false);

    auto partFocus = [this](int i) {
        if (ccerca.visible())
            ccerca.setVisible(false);
        rigaconto_ = i;
    };
    cn1.GotFocus = partFocus;
    cn2.GotFocus = partFocus;
    cn3.GotFocus = partFocus;
    cn1.LostFocus = [this](int i) { accountPart(cn1, i, 2); };
    cn2.LostFocus = [this](int i) { accountPart(cn2, i, 2); };
    cn3.LostFocus = [this](int i) { accountPart(cn3, i, 4); };
    avere.GotFocus = [this](int i) { amountGotFocus(i, dare); };
    dare.GotFocus = [this](int i) { amountGotFocus(i, avere); };
    avere.KeyPress = [this](int i, int& key) { amountKeyPress(i, key, avere, dare); };
    dare.KeyPress = [this](int i, int& key) { amountKeyPress(i, key, dare, avere); };
    dare.LostFocus = [this](int) { calcolasbilancio(); };
    avere.LostFocus = [this](int) { calcolasbilancio(); };
    // The search box covers the description cell and takes over its text and the focus.
    // `rigaconto_` has to be set here, since ccerca and List1 are single controls that do not know
    // which row they serve.
    ds.GotFocus = [this](int i) {
        rigaconto_ = i;
        ccerca.move(ds[i].left(), ds[i].top(), ccerca.width(), ccerca.height());
        ccerca.setText(ds[i].text());
        ccerca.setVisible(true);
        ccerca.setFocus();
    };
    ccerca.Change = [this] { cercaconti(); };
    List1.Click = [this] { List1_Click(); };
}

void Ambincc::cercaconti()
{
    // The accounts whose code or description holds the typed text, in chart order.
    CustomerFiles& f = program_.files();
    const std::string wanted = vb::ucase(vb::trim(ccerca.text()));
    List1.clear();
    long n = f.tot.read(amb::records::CounterSlot::Conti).count;
    for (long i = 1; i <= n; ++i) {
        auto a = f.con.get(i);
        // The match runs on the dotted form, so code 01020003 is searched as "01.02.0003" plus its
        // description, and "01.02" finds it. An empty search lists every account.
        std::string text = vb::mid(a.codice, 1, 2) + "." + vb::mid(a.codice, 3, 2) + "." +
                           vb::mid(a.codice, 5, 4) + " " + vb::trim(a.descrizione);
        if (!wanted.empty() && vb::instr(vb::ucase(text), wanted) == 0)
            continue;
        List1.addItem(text);
        // Once the filter drops an account, list positions no longer equal record numbers, so each
        // item carries its own for List1_Click.
        List1.setItemData(List1.newIndex(), i);
    }
    List1.setVisible(true);
}

void Ambincc::List1_Click()
{
    int p = List1.listIndex();
    if (p < 0)
        return;
    long i = List1.itemData(p);
    auto a = program_.files().con.get(i);
    int r = rigaconto_;
    cn1[r].setText(vb::mid(a.codice, 1, 2));
    cn2[r].setText(vb::mid(a.codice, 3, 2));
    cn3[r].setText(vb::mid(a.codice, 5, 4));
    ds[r].setText(vb::trim(a.descrizione));
    accountRecord_[static_cast<size_t>(r)] = i;
    ccerca.setVisible(false);
    List1.setVisible(false);
    dare[r].setFocus();
}

// Zero-fills a code part on leaving it: "7" becomes "07" at width 2 and "0007" at width 4. A value
// of zero empties the box, so an unused row keeps an empty code.
void Ambincc::accountPart(forms::ControlArray<forms::TextBox>& part, int index, int width)
{
    double v = vb::val(part[index].text());
    // The number text starts with a blank for the sign; untrimmed, "0000 7" cut to 2 would give "
    // 7" instead of "07".
    std::string t = vb::right("0000" + vb::trim(vb::str(v)), width);
    part[index].setText(vb::val(t) == 0 ? std::string() : t);
}

bool Ambincc::trovaconto(int r)
{
    CustomerFiles& f = program_.files();
    const std::string code = cn1[r].text() + cn2[r].text() + cn3[r].text();
    long at = code.empty() ? 0 : findAccountByNumber(f, code);
    if (at == 0) {
        ds[r].setText("");
        return false;
    }
    accountRecord_[static_cast<size_t>(r)] = at;
    ds[r].setText(vb::trim(f.con.get(at).descrizione));
    return true;
}

// Emptying the opposite amount on entry keeps a row with a valid account either debit or credit. A
// row without any code passes silently; an unknown code is reported, cleared and sent back to its
// first part.
void Ambincc::amountGotFocus(int index, forms::ControlArray<forms::TextBox>& other)
{
    if (ccerca.visible())
        ccerca.setVisible(false);
    rigaconto_ = index;
    if (trovaconto(index)) {
        other[index].setText("");
        return;
    }
    if (!(cn1[index].text() + cn2[index].text() + cn3[index].text()).empty()) {
        app().msgBox("Il conto selezionato non esiste", MsgStyle::OkOnly | MsgIcon::Critical,
                     "Attenzione");
        cn1[index].setText("");
        cn2[index].setText("");
        cn3[index].setText("");
        cn1[index].setFocus();
    }
}

void Ambincc::amountKeyPress(int index, int& key, forms::ControlArray<forms::TextBox>& self,
                             forms::ControlArray<forms::TextBox>& other)
{
    if (key != 13)
        return;
    // Zeroing the key swallows Enter before focus moves: on to the next row after a nonzero
    // amount, across to the other side after a zero one. A filled last row keeps the focus.
    key = 0;
    if (vb::val(self[index].text()) != 0) {
        if (index < rows - 1)
            cn1[index + 1].setFocus();
    } else {
        other[index].setFocus();
    }
}

void Ambincc::calcolasbilancio()
{
    double difference = 0;
    // Debits count as positive: 100 against 60 gives 40, and a further credit of 40 brings it to 0
    // and hides both labels.
    for (int i = 0; i < rows; ++i)
        difference += vb::val(dare[i].text()) - vb::val(avere[i].text());
    if (difference == 0) {
        Label1[5].setVisible(false);
        Label1[7].setVisible(false);
        return;
    }
    Label1[5].setForeColor(difference > 0 ? 9 : 255);
    Label1[5].setVisible(true);
    Label1[7].setVisible(true);
    Label1[5].setCaption(amb::printing::formimporto(program_.settings(), difference));
}

} // namespace ambcli
