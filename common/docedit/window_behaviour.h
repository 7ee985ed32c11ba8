#pragma once
// Small behaviours every window of the suite shares: striping and clearing the list grid
// `elenco`, cleaning a text of control characters, Enter moving from box to box, the close box
// that goes back to another window, and the pressed look of the image buttons.

#include "common/printing/settings.h"
#include "common/records/general.h"
#include "platform/forms/forms.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace amb::docedit {

// Stripes the data rows of `elenco`: even rows in `colore1`, odd rows in `colore2` of the
// general record. The grid is hidden while painted, only cells of another colour are written,
// the heading row is never touched; the grid is left with its last cell current.
void coloragriglia(forms::FlexGrid& elenco, const records::RecGenerale& generale);
// The same on columns 0 to `lastColumn` only, the others keeping their own colours (the
// layout editor's list keeps the field colours in its last column); a cell of colour `spare`
// keeps it (a selection mark).
void coloraelenco(forms::FlexGrid& elenco, const records::RecGenerale& generale, int lastColumn,
                  std::optional<forms::Color> spare = std::nullopt);
// The same on every column, the cells painted light red (a code that fails its check) or light
// yellow (a section heading) keeping their colour: the lists of the operations communication.
void coloragrigliasegnata(forms::FlexGrid& elenco, const records::RecGenerale& generale);
// Stripes the grid only when the general record asks for two-colour lists (`duecolori` "1").
void coloraSeDueColori(forms::FlexGrid& elenco, const records::RecGenerale& generale);
// Leaves only the heading row.
void puliscigriglia(forms::FlexGrid& elenco);

// The option buttons of the list view stored as `code` are chosen; false, and nothing chosen,
// when the code names no view.
bool mostravista(int16_t code, forms::ControlArray<forms::OptionButton>& visua,
                 forms::ControlArray<forms::OptionButton>& selvis);
// The same, and a code that names no view lists every document from the first (no `selvis`
// chosen, `visua` 0).
void mostravistaOTutti(int16_t code, forms::ControlArray<forms::OptionButton>& visua,
                       forms::ControlArray<forms::OptionButton>& selvis);

// How many of the last documents the two limited views of a register list.
struct ViewLimits
{
    long prima = 1000;
    long seconda = 5000;
};

// The captions of the list view options (`selvis` how many documents, `visua` from which end),
// every document chosen, from the first.
void opzioniVista(forms::ControlArray<forms::OptionButton>& selvis,
                  forms::ControlArray<forms::OptionButton>& visua, const ViewLimits& limiti = {});

// The list view that the option buttons choose (`visua` 0 every document, 1 the last ones;
// `selvis` how many of them) becomes `code` of the general settings, which are written; a
// failed write is shown naming the file. A pair of buttons that names no view stores nothing.
void memorizzavista(forms::Application& app, printing::Settings& settings, int16_t& code,
                    const forms::ControlArray<forms::OptionButton>& visua,
                    const forms::ControlArray<forms::OptionButton>& selvis);

// Says that a list holding at most `shown` rows leaves `leftOut` documents out: the oldest ones
// (`oldest`) or those after its last row.
void avvisaRigheEscluse(forms::Application& app, long leftOut, long shown, bool oldest);

// The text without the characters whose code page byte is below 32 or is 255.
std::string filtratesto(std::string_view text);

// Enter (13) in a box of an array: swallowed; in box i below `bound` the focus moves to box
// i + 1, at or past the bound nothing more happens.
void enterToNext(forms::ControlArray<forms::TextBox>& boxes, int index, int& keyAscii, int bound);
// Enter in a single box: swallowed, and the focus moves to `next`.
void enterTo(forms::Control& next, int& keyAscii);
// The same where a box has no next one (null): Enter is swallowed and the focus stays.
void enterTo(forms::Control* next, int& keyAscii);

// Enter across the VAT lines of a document editor, swallowed each time: from a taxable amount
// to its VAT, from the VAT to its exempt amount, from the exempt amount to the next line's
// taxable amount, and from the exempt amount of the last of `lines` lines to `after`.
void enterAcrossVatLines(forms::ControlArray<forms::TextBox>& impon,
                         forms::ControlArray<forms::TextBox>& ivai,
                         forms::ControlArray<forms::TextBox>& esent, int lines,
                         forms::Control& after);

// Whether an invoice editor's deferred-VAT panel may open: only under a VAT regime of deferred
// VAT (`esig` checked); else the refusal is said.
bool ivaDifferitaAmmessa(forms::Application& app, const forms::CheckBox& esig);

// The close box of `window` hides it and runs `back` (the window it returns to shows): the
// window stays loaded with what it holds. Any other unload goes on as asked.
void closeBoxGoesBack(forms::Form& window, std::function<void()> back);
// The same, as the window's own way back ("Annulla", "Esci") to the window that opened it: while
// `typed` says that what the person typed would be dropped, the close box goes back only once
// "I dati inseriti non sono stati memorizzati: uscire senza memorizzarli?" is answered Yes, else
// the window stays as it is.
void closeBoxGoesBack(forms::Form& window, std::function<bool()> typed, std::function<void()> back);

} // namespace amb::docedit
