/*
 * Fills a list with the chart of accounts, selects the row that matches what is being typed, and
 * handles keys and padding in the code boxes. caricalistaconti() builds rows of code, blank and
 * description, and the two searches depend on that layout: one compares from the start of the row,
 * the other from its 12th character.
 */
#include "common/ambinc/account_list.h"

#include "common/archives/account_code.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

namespace amb::ambinc {

void caricalistaconti(forms::Application& app, forms::ListBox& list,
                      archives::CountersFile& counters, vb::Archive<records::RecConto>& chart)
{
    app.setMousePointer(forms::MousePointer::Hourglass);
    list.setVisible(true);
    list.clear();
    const long n = counters.read(records::CounterSlot::Conti).count;
    using records::RecConto;
    // Reads as many records as the counter gives, starting from 1.
    const bool read = vb::scan(chart, 1, n, [&](long, vb::RecordBytes<RecConto> a) {
        const std::string code = vb::padRight(a.get<&RecConto::codice>(), 10);
        list.addItem(amb::archives::contomostrato(code) + " " +
                     vb::padRight(a.get<&RecConto::descrizione>(), 40));
    });
    app.setMousePointer(forms::MousePointer::Default);
    if (!read) {
        // Nothing shown from a chart that cannot be read in full.
        list.clear();
        forms::showArchiveError(app, chart);
    }
}

// Selects the first row starting with the typed code plus the key just pressed. With part 2, "12"
// and "3" in the boxes and key 52, it looks for "12.34". If no row matches, the selection stays as
// it was.
void cercacodice(forms::ListBox& list, bool& busy, const std::string& cn1, const std::string& cn2,
                 const std::string& cn3, int part, int key)
{
    if (!list.enabled() || busy)
        return;
    // Held while a row is selected, so that a call coming back from the list's own events returns
    // at once.
    busy = true;
    std::string wanted = vb::trim(cn1);
    if (part >= 2)
        wanted += "." + vb::trim(cn2);
    if (part == 3)
        wanted += "." + vb::trim(cn3);
    wanted = vb::ucase(wanted + vb::chr(key));
    for (int i = 0; i < list.listCount(); ++i) {
        if (vb::left(vb::ucase(list.list(i)), vb::len(wanted)) == wanted) {
            list.setListIndex(i);
            break;
        }
    }
    busy = false;
}

void cercadescrizione(forms::ListBox& list, bool& busy, const std::string& typed, int key)
{
    if (!list.enabled() || busy)
        return;
    busy = true;
    const std::string wanted = vb::ucase(vb::trim(typed) + vb::chr(key));
    bool found = false;
    for (int i = 0; i < list.listCount(); ++i) {
        if (vb::left(vb::ucase(vb::mid(list.list(i), 12)), vb::len(wanted)) == wanted) {
            list.setListIndex(i);
            found = true;
            break;
        }
    }
    // Unlike the search by code, no match clears the selection.
    if (!found)
        list.setListIndex(-1);
    busy = false;
}

// When a box already holds one character, puts the second in itself and moves on. The key is set
// to 0 so that it is not entered twice; blanks and control keys are left alone.
void avanzadopodue(forms::TextBox& box, forms::TextBox& next, int& key)
{
    if (vb::len(box.text()) != 1 || key <= 32)
        return;
    box.setSelText(vb::chr(key));
    key = 0;
    next.setFocus();
}

void paddaparte(forms::TextBox& box, int width)
{
    // With width 2, "7" becomes "07". Empty text, zero or text without a number leaves the box
    // empty.
    const std::string t = vb::zeroPad(vb::trim(vb::str(vb::val(box.text()))), width);
    box.setText(vb::val(t) == 0 ? std::string() : t);
}

void apricerca(forms::TextBox& ccerca, const forms::TextBox& ds)
{
    ccerca.move(ds.left(), ds.top(), ccerca.width(), ccerca.height());
    ccerca.setText(ds.text());
    // Shown before it gets the focus, which a hidden control cannot take.
    ccerca.setVisible(true);
    ccerca.setFocus();
}

// Enter is consumed in any box, but only the first one passes the focus on.
void invioTesti(forms::ControlArray<forms::TextBox>& text1, int index, int& key)
{
    if (key != 13)
        return;
    key = 0;
    if (index == 0)
        text1[1].setFocus();
}

} // namespace amb::ambinc
