#pragma once
// The frame the registers of the invoice-like archives share (issued invoices, issued
// receipts, received invoices): the list `elenco` filled from the first or the last of the
// archive's registrations, the view options stored in the general record, the sort buttons
// `srx` under the columns and the reload of the list when the register comes back after a
// save or a deletion. Each register owns its controls and fills its own rows between
// `inizio` and `fine`.
//
//     RegisterFrame frame(form, settings, &RecGenerale::vistafatture, elenco, selvis, visua);
//     frame.inizio();
//     for (long i = frame.primo(n); i <= n && riga < RegisterFrame::righeElenco; ++i) ...
//     frame.fine(riga);

#include "common/archives/invoice_reorder.h"
#include "common/docedit/window_behaviour.h"
#include "common/printing/settings.h"
#include "common/records/general.h"
#include "platform/forms/forms.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vb {
class Err;
}

namespace amb::docedit {

class RegisterFrame
{
public:
    // The rows of the list, heading included.
    static constexpr int righeElenco = 32000;

    RegisterFrame(forms::Form& form, printing::Settings& settings,
                  int16_t records::RecGenerale::*vista, forms::FlexGrid& elenco,
                  forms::ControlArray<forms::OptionButton>& selvis,
                  forms::ControlArray<forms::OptionButton>& visua);

    // The view options as stored in the general record.
    void impostavista();
    // A click on a view option: the chosen view is stored and true returned (the list is to
    // be filled again); false while `impostavista` sets the options.
    bool vistaScelta();
    // Wires both view options to vistaScelta, `riempi` refilling the list once a view is
    // stored.
    void collegaviste(const std::function<void()>& riempi);

    // The start of a fill: hourglass, grid hidden and emptied to `righeElenco` rows.
    void inizio();
    // The first registration of `count` that the view lists (the last 1000 or 5000).
    long primo(long count) const;
    // The end of a fill whose next free row is `riga`: at least 26 rows, the last view
    // scrolled to the end, the bands when the general record asks for them.
    void fine(int riga);
    // Rows written by the last fill, plus one.
    int rigalista() const { return rigalista_; }

    // The sort of a `srx` button by `colonna` (-1 sorts nothing): an almost empty list is cut
    // to its filled rows while sorted, so that the blank rows stay below; then the bands and
    // the focus back to the grid.
    void ordina(int colonna);
    // The sort of `srx` button `index` of the three registers: button 0 by the registration
    // number (column 0), 1 by the registration date as stored (`colonnaData`), 4 by the name;
    // the others sort nothing.
    void ordinaPulsante(int index, int colonnaData);

    // The activation of the register: when the general record reloads lists and `flag` is 1
    // (a save or a deletion ran), `reload` runs and the flag is cleared.
    void attivazione(int& flag, const std::function<void()>& reload);

private:
    forms::Form& form_;
    printing::Settings& settings_;
    int16_t records::RecGenerale::*vista_;
    forms::FlexGrid& elenco_;
    forms::ControlArray<forms::OptionButton>& selvis_;
    forms::ControlArray<forms::OptionButton>& visua_;
    int rigalista_ = 1;
    // 1 while the view options are set by the program: their clicks store nothing.
    int caricamento_ = 0;
};

// The start of a fill of a register's list: hourglass, grid hidden and emptied to `rows` rows.
void iniziaElenco(forms::Application& app, forms::FlexGrid& elenco, int rows);
// The first registration of `count` that the view options `selvis` list: all, the last 1000
// or the last 5000.
long primaRegistrazione(const forms::ControlArray<forms::OptionButton>& selvis, long count,
                        const ViewLimits& limiti = {});

// The text of an archive reorder that failed in `fase` (1 reading, 2 copy, 3 opening of the
// copy, 4 saving) with `err`, shown with title "Attenzione" and the critical icon.
std::string messaggioRiordino(int fase, const vb::Err& err);
// Whether a reorder may run: not while another program of the suite has a window open, since
// that program may hold the archives; a refusal is said.
bool riordinoConsentito(forms::Application& app, forms::Host& host);
// Runs an invoice-pair reorder of `count` records from a register: the bar `srt` follows it
// from 1 to the count; `chiudi` closes the program's channels on the archives before they are
// replaced and `riapri` opens them again, done or not. A failure goes to `errore` with its
// phase and cause, and the copies that could not be put back are said. True when done.
bool eseguiriordino(forms::Application& app, forms::ProgressBar& srt, archives::CountersFile& tot,
                    const archives::InvoiceReorder& reorder, long count,
                    const std::function<void()>& chiudi, const std::function<void()>& riapri,
                    const std::function<void(int fase, const vb::Err& err)>& errore);

} // namespace amb::docedit
