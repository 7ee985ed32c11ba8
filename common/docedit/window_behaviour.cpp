/*
 * Behaviour that several windows share: striping grids in the two configured colours, showing and
 * storing the view chosen with two groups of option buttons, cleaning typed text, moving on with
 * Enter, and closing a window back to another one. The functions keep no state of their own and
 * work on the controls and records passed in. The striping variants all end in `stripe`, and the
 * Enter helpers set the key to 0 once they have dealt with it.
 */
#include "common/docedit/window_behaviour.h"

#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_error.h"
#include "platform/forms/typed_work.h"
#include "platform/vb/codepage.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace amb::docedit {

namespace {

// Halves round away from zero, so 254.5 becomes 255.
forms::Color gridColour(double value)
{
    // Colour numbers are rounded to a 32-bit integer, as the grid takes them.
    return static_cast<forms::Color>(static_cast<int32_t>(std::llround(value)));
}

} // namespace

void coloragriglia(forms::FlexGrid& elenco, const records::RecGenerale& generale)
{
    // Columns count from 0, so the last one is the number of columns less one: with 3 columns, 0
    // to 2 are striped.
    coloraelenco(elenco, generale, elenco.cols() - 1);
}

namespace {

// Stripes rows 1 on of columns 0 to `lastColumn`, leaving the cells of the colours `keep`.
void stripe(forms::FlexGrid& elenco, const records::RecGenerale& generale, int lastColumn,
            std::span<const forms::Color> keep)
{
    // Hidden while its cells change, so that it is not redrawn meanwhile. It is always shown
    // afterwards, even if the caller had hidden it before.
    elenco.setVisible(false);
    // Starts at row 1 because row 0 is the heading. Row 1 takes `colore2` and row 2 `colore1`,
    // alternating from there.
    elenco.stripeBackColors(1, lastColumn, gridColour(generale.colore1),
                            gridColour(generale.colore2), keep);
    elenco.setVisible(true);
}

} // namespace

void coloraelenco(forms::FlexGrid& elenco, const records::RecGenerale& generale, int lastColumn,
                  std::optional<forms::Color> spare)
{
    // The span points into `spare` itself, which is a parameter and so lives until `stripe` has
    // returned. Without a spare colour the span is empty and no cell is left out.
    stripe(elenco, generale, lastColumn,
           spare ? std::span<const forms::Color>(&*spare, 1) : std::span<const forms::Color>());
}

void coloragrigliasegnata(forms::FlexGrid& elenco, const records::RecGenerale& generale)
{
    // Cells already in this light red or light yellow are marked, and striping must not wipe the
    // mark.
    const forms::Color segnate[] = {forms::rgb(255, 192, 192), forms::rgb(255, 255, 192)};
    stripe(elenco, generale, elenco.cols() - 1, segnate);
}

void coloraSeDueColori(forms::FlexGrid& elenco, const records::RecGenerale& generale)
{
    if (generale.duecolori == "1")
        coloragriglia(elenco, generale);
}

void puliscigriglia(forms::FlexGrid& elenco)
{
    // One row is left, the heading, with its colours untouched.
    elenco.setRows(1);
}

// Returns false for a code of no view and then touches no button, so the caller decides what to
// show. Otherwise one button is set in each group, and the group clears the others.
bool mostravista(int16_t code, forms::ControlArray<forms::OptionButton>& visua,
                 forms::ControlArray<forms::OptionButton>& selvis)
{
    const std::optional<printing::ViewChoice> choice = printing::viewChoiceOf(code);
    if (!choice)
        return false;
    visua[choice->visua].setValue(true);
    selvis[choice->selvis].setValue(true);
    return true;
}

void mostravistaOTutti(int16_t code, forms::ControlArray<forms::OptionButton>& visua,
                       forms::ControlArray<forms::OptionButton>& selvis)
{
    if (mostravista(code, visua, selvis))
        return;
    // Cleared one by one, because the failed call changed nothing and an earlier choice could
    // still be set. The window then shows no limit chosen, with the first starting point.
    for (int i = 0; i < 3; ++i)
        selvis[i].setValue(false);
    visua[0].setValue(true);
}

void opzioniVista(forms::ControlArray<forms::OptionButton>& selvis,
                  forms::ControlArray<forms::OptionButton>& visua, const ViewLimits& limiti)
{
    selvis[0].setCaption("Visualizza tutte le registrazioni");
    // The limits appear in the captions as numbers: with `prima` at 50 the button reads
    // "Visualizza solo le ultime 50 registrazioni".
    selvis[1].setCaption("Visualizza solo le ultime " + std::to_string(limiti.prima) +
                         " registrazioni");
    selvis[2].setCaption("Visualizza solo le ultime " + std::to_string(limiti.seconda) +
                         " registrazioni");
    selvis[0].setValue(true);
    visua[0].setCaption("Visualizza a partire dalla prima registrazione");
    visua[1].setCaption("Visualizza a partire dall'ultima registrazione");
    visua[0].setValue(true);
}

void memorizzavista(forms::Application& app, printing::Settings& settings, int16_t& code,
                    const forms::ControlArray<forms::OptionButton>& visua,
                    const forms::ControlArray<forms::OptionButton>& selvis)
{
    printing::ViewChoice choice;
    choice.visua = visua[1].value() ? 1 : 0;
    for (int i = 0; i < 3; ++i)
        if (selvis[i].value())
            choice.selvis = i;
    const std::optional<int16_t> chosen = printing::viewCodeOf(choice);
    // A pair of choices that has no code leaves both `code` and the stored settings as they were.
    if (!chosen)
        return;
    // Assigned before the settings are written, so that a `code` belonging to them is saved with
    // its new value. If the write fails the person is told, but `code` keeps the new value.
    code = *chosen;
    vb::Err err;
    if (!settings.scrivegnr(err))
        forms::showFileError(app, err);
}

// Does not look at the counts: the caller must call it only when rows were really left out.
// `oldest` tells whether the missing ones are the less recent records or the rows after those
// shown.
void avvisaRigheEscluse(forms::Application& app, long leftOut, long shown, bool oldest)
{
    const std::string text = oldest ? "L'elenco mostra le " + std::to_string(shown) +
                                          " registrazioni più recenti: " + std::to_string(leftOut) +
                                          " registrazioni meno recenti non sono elencate."
                                    : "L'elenco mostra le prime " + std::to_string(shown) +
                                          " righe: " + std::to_string(leftOut) +
                                          " righe successive non sono elencate.";
    app.msgBox(text, forms::MsgStyle::OkOnly | forms::MsgIcon::Information, "Attenzione");
}

std::string filtratesto(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        // A plain ASCII character is its own byte: kept unless a control character.
        const auto ascii = static_cast<unsigned char>(text[pos]);
        // Bytes below 0x80 never belong to a longer UTF-8 character, so they can be judged alone.
        // Tab, CR and LF go; 127 stays.
        if (ascii < 0x80) {
            if (ascii >= 32)
                out.push_back(static_cast<char>(ascii));
            ++pos;
            continue;
        }
        size_t start = pos;
        // Moves `pos` past the whole character, so `start` to `pos` are its bytes: "€" takes three
        // and has the single code page byte 128.
        char32_t cp = vb::nextCodePoint(text, pos);
        int byte = vb::cp1252Byte(cp);
        if (byte < 0)
            byte = '?'; // written as "?" in the files
        // The code page byte only decides; what is appended are the original UTF-8 bytes. A
        // character outside the code page counts as "?", 63, and so is kept unchanged.
        if (byte >= 32 && byte < 255)
            out.append(text.substr(start, pos - start));
    }
    return out;
}

void enterToNext(forms::ControlArray<forms::TextBox>& boxes, int index, int& keyAscii, int bound)
{
    if (keyAscii != forms::Key::Enter)
        return;
    // Consumed even when there is no next box, so that Enter goes no further.
    keyAscii = 0;
    // `bound` is the last index that can be reached: with 3, box 2 moves on to box 3 and box 3
    // stays. The array may have gaps, hence `exists`.
    if (index < bound && boxes.exists(index + 1))
        boxes[index + 1].setFocus();
}

void enterTo(forms::Control& next, int& keyAscii)
{
    enterTo(&next, keyAscii);
}

void enterTo(forms::Control* next, int& keyAscii)
{
    if (keyAscii != forms::Key::Enter)
        return;
    keyAscii = 0;
    // A null `next` is allowed: Enter is consumed and the focus stays.
    if (next)
        next->setFocus();
}

// Enter runs along a line, `impon`, `ivai`, `esent`, then to `impon` of the next line. With 3
// lines, `esent[1]` leads to `impon[2]` and `esent[2]` to `after`.
void enterAcrossVatLines(forms::ControlArray<forms::TextBox>& impon,
                         forms::ControlArray<forms::TextBox>& ivai,
                         forms::ControlArray<forms::TextBox>& esent, int lines,
                         forms::Control& after)
{
    // The handlers outlive this call, so they hold copies of these pointers; the arrays and
    // `after` must exist as long as the handlers can run.
    auto* a = &impon;
    auto* b = &ivai;
    auto* c = &esent;
    auto* dopo = &after;
    impon.KeyPress = [b](int i, int& k) { enterTo((*b)[i], k); };
    ivai.KeyPress = [c](int i, int& k) { enterTo((*c)[i], k); };
    esent.KeyPress = [a, dopo, lines](int i, int& k) {
        // The cast gives both branches the type `Control&`, without which a text box and a plain
        // control could not share the expression.
        enterTo(i + 1 < lines ? static_cast<forms::Control&>((*a)[i + 1]) : *dopo, k);
    };
}

// Only tells whether deferred VAT may be used, with a message when it may not; the box itself is
// not changed.
bool ivaDifferitaAmmessa(forms::Application& app, const forms::CheckBox& esig)
{
    if (esig.value() == forms::CheckBox::Checked)
        return true;
    app.msgBox("Il regime iva preselezionato non prevede l'iva ad esigibilità differita",
               forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, "Attenzione");
    return false;
}

void closeBoxGoesBack(forms::Form& window, std::function<void()> back)
{
    // The empty function stands for no check of typed work.
    closeBoxGoesBack(window, {}, std::move(back));
}

void closeBoxGoesBack(forms::Form& window, std::function<bool()> typed, std::function<void()> back)
{
    forms::closeBoxHides(window, std::move(typed), std::move(back));
}

} // namespace amb::docedit
