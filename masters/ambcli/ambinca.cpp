/*
 * Shows one issued invoice with its instalments and earlier collections, and takes the date and
 * amount of new ones. Loading clears activated_, and the first activation then copies the two
 * invoice records into the window and fills the boxes from them. The handlers set in the
 * constructor keep each date box and its picker in step and lead the focus through the entry rows.
 * Nothing is written to the archives here; firstWrongDate offers the check on the entered rows.
 */
#include "masters/ambcli/ambinca.h"

#include "common/printing/number_format.h"
#include "masters/ambcli/ambinc.h"
#include "masters/ambcli/program.h"
#include "platform/forms/application.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

namespace ambcli {

int dataerrata(const std::string& text)
{
    return vb::Date::parse(vb::trim(text)).isValid() ? 0 : 1;
}

int dataerrata10(const std::string& text)
{
    // The length test refuses short forms: 1/2/2024 has eight characters and gives 1.
    std::string t = vb::trim(text);
    return vb::len(t) == 10 && dataerrata(t) == 0 ? 0 : 1;
}

namespace {

// Turns a day-first date such as 15032024 into 15/03/2024; a blank one stays empty instead of
// becoming two slashes.
std::string stored(const std::string& ddmmyyyy)
{
    return vb::trim(ddmmyyyy).empty() ? std::string()
                                      : vb::mid(ddmmyyyy, 1, 2) + "/" + vb::mid(ddmmyyyy, 3, 2) +
                                            "/" + vb::mid(ddmmyyyy, 5, 4);
}

// For the invoice's own dates, which are stored year first: 20240315 becomes 15/03/2024.
std::string ymdText(const std::string& yyyymmdd)
{
    return vb::mid(yyyymmdd, 7, 2) + "/" + vb::mid(yyyymmdd, 5, 2) + "/" + vb::mid(yyyymmdd, 1, 4);
}

} // namespace

Ambinca::Ambinca(Program& program)
    : forms::Form(program.app(), "ambinca", {0, 0, 11600, 4000}, "Incasso fattura emessa"),
      program_(program)
{
    // Only four of the six entry rows are shown; the hidden two still exist and are still covered
    // by firstWrongDate.
    for (int i : {4, 5}) {
        dver[i].setVisible(false);
        ddver[i].setVisible(false);
        ver[i].setVisible(false);
    }
    // Indexes 0 to 5 are the instalments and 6 to 11 the earlier collections, so this hides the
    // last two rows of both blocks.
    for (int i : {4, 5, 10, 11}) {
        dsca[i].setVisible(false);
        sca[i].setVisible(false);
    }
    for (int i = 0; i < 6; ++i)
        dver[i].setMaxLength(10);
    tiva.setVisible(false);
    Load = [this] {
        centre();
        total.setText("0 ");
        // Lets the next activation read the invoice chosen for this opening.
        activated_ = false;
    };
    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.ambinc().show(); };

    // The invoice and its earlier collections only inform: the focus goes to the first date.
    auto guard = [this] { dver[0].setFocus(); };
    Combo1.GotFocus = guard;
    total.GotFocus = guard;
    Text2.GotFocus = [guard](int) { guard(); };
    dsca.GotFocus = [guard](int) { guard(); };
    sca.GotFocus = [guard](int) { guard(); };

    ddver.CloseUp = [this](int i) { dver[i].setText(ddver[i].text()); };
    // The picker follows the typed text, and shows today while the text is no date. The text
    // itself is not touched, so an empty box stays empty.
    auto follow = [this](int i) {
        vb::Date d = vb::Date::parse(vb::trim(dver[i].text()));
        if (!d.isValid())
            d = vb::today(program_.install());
        ddver[i].setText(d.format());
    };
    dver.Change = follow;
    dver.GotFocus = follow;
    dver.LostFocus = [this](int i) {
        std::string t = vb::trim(dver[i].text());
        // An unfinished date such as 15/3/24 keeps the focus, while an empty box may be left.
        if (vb::val(t) > 0 && vb::len(t) != 10) {
            dver[i].setFocus();
            return;
        }
        // Only the separators are made uniform, 15-03-2024 becoming 15/03/2024; whether the day
        // exists is not checked here.
        if (vb::len(t) == 10)
            dver[i].setText(vb::mid(t, 1, 2) + "/" + vb::mid(t, 4, 2) + "/" + vb::mid(t, 7, 4));
    };
    // Enter leads from a date to its amount and on to the next date; setting the key to 0 consumes
    // it. Row 3 is the last visible one, so the amounts stop moving on there.
    dver.KeyPress = [this](int i, int& key) {
        if (key == 13) {
            key = 0;
            ver[i].setFocus();
        }
    };
    ver.KeyPress = [this](int i, int& key) {
        if (key == 13 && i < 3) {
            key = 0;
            dver[i + 1].setFocus();
        }
    };
}

// The reset is the one of the list window, so a change there also affects this window.
void Ambinca::azzera(amb::records::RecFattura2& r)
{
    Ambinc::azzeraincassocli(r);
}

void Ambinca::Form_Activate()
{
    // Later activations return here, or coming back to the window would read the records again.
    if (activated_)
        return;
    activated_ = true;
    const bool second = program_.tiposcelto == 1;
    Ambinc& list = program_.ambinc();
    auto& fte = second ? list.fteSec() : program_.files().fte;
    auto& f2e = second ? list.f2eSec() : program_.files().f2e;
    // Here cliscelto is the record number of the invoice, the same in both archives, and not a
    // customer number as in the customer card.
    recfattura_ = fte.get(program_.cliscelto);
    recfattura2_ = f2e.get(program_.cliscelto);
    // Without the marker the collection fields of the second record are not used as read; only the
    // copy in memory is reset.
    if (recfattura2_.marcatore != amb::records::marcatoreFattura2)
        azzerapagamenti();
    setCaption(std::string(recfattura_.notacredito == 1 ? "Pagamento nota di credito emessa"
                                                        : "Incasso fattura emessa") +
               (second ? " (anno precedente)" : ""));
    const amb::printing::Settings& s = program_.settings();
    Text2[0].setText(vb::trim(recfattura_.numero));
    Text2[1].setText(ymdText(recfattura_.dataemissione));
    Text2[2].setText(ymdText(recfattura_.dataregistrazione));
    // Twelve groups as in the customer card, but the sign is not turned for a credit note; only
    // the caption tells it apart.
    double sum = 0;
    for (int k = 0; k < 8; ++k)
        sum += recfattura_.imponibile[static_cast<size_t>(k)] +
               recfattura_.imposta[static_cast<size_t>(k)] +
               recfattura_.esente[static_cast<size_t>(k)];
    for (int k = 0; k < 4; ++k)
        sum += recfattura2_.imponibile[static_cast<size_t>(k)] +
               recfattura2_.imposta[static_cast<size_t>(k)] +
               recfattura2_.esente[static_cast<size_t>(k)];
    total.setText(amb::printing::formimporto(s, sum));
    // Rows 0 to 3 come from the main record and rows 4 and 5 from elements 0 and 1 of the second
    // one; adding 6 gives the matching earlier collection.
    for (int i = 0; i < 6; ++i) {
        bool head = i < 4;
        size_t k = static_cast<size_t>(head ? i : i - 4);
        dsca[i].setText(stored(head ? recfattura_.scadenza[k] : recfattura2_.scadenza[k]));
        sca[i].setText(
            amb::printing::formimporto(s, head ? recfattura_.rata[k] : recfattura2_.rata[k]));
        dsca[i + 6].setText(
            stored(head ? recfattura_.datapagamento[k] : recfattura2_.datapagamento[k]));
        sca[i + 6].setText(
            amb::printing::formimporto(s, head ? recfattura_.pagato[k] : recfattura2_.pagato[k]));
    }
}

int Ambinca::firstWrongDate() const
{
    // A row without amount is passed over whatever its date says.
    for (int i = 0; i < 6; ++i)
        if (vb::val(ver[i].text()) != 0 && dataerrata(vb::trim(dver[i].text())) == 1)
            return i;
    return -1;
}

} // namespace ambcli
