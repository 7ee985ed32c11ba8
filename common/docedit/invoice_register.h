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

#include "common/archives/company_use.h"
#include "common/archives/invoice_reorder.h"
#include "common/archives/movement_resort.h"
#include "common/docedit/window_behaviour.h"
#include "common/printing/settings.h"
#include "common/records/general.h"
#include "common/records/invoice.h"
#include "platform/forms/forms.h"
#include "platform/vb/archive.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace vb {
class Err;
class Installation;
} // namespace vb

namespace amb::docedit {

class InvoiceCommandBar;

class RegisterFrame
{
public:
    // What a register runs on the events the frame wires.
    struct Eventi
    {
        std::function<void()> carica;    // the load of the form
        std::function<void()> elenca;    // fills the list (a view was chosen)
        std::function<void()> aggiorna;  // reads the count again and fills the list
        std::function<void()> fine;      // the end of the program
        std::function<void()> clic;      // a click on the list
        std::function<void(int)> ordina; // a sort button
    };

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

    // The controls every register sets alike: the captions of the view options, their two
    // containers without border on the form's colour, the work list `lista` hidden and sorted,
    // the version label `versione` aligned right.
    void preparaControlli(forms::PictureBox& vista, forms::PictureBox& partenza,
                          forms::ListBox& lista, forms::Label& versione);
    // The list's `colonne` columns and their headings: each titled column aligned as given and
    // as wide as `larghezze` says, the last titled one taking the rest of the grid; the columns
    // past the titled ones are work columns, out of sight; the sort buttons `srx` stand under
    // the titled ones.
    void intestazioni(int colonne, std::span<const char* const> titoli,
                      std::span<const int> larghezze,
                      std::span<const forms::Alignment> allineamenti,
                      forms::ControlArray<forms::CommandButton>& srx);

    // Wires the register's events: its load; its activation, which lists again through
    // `attivazione` with the program's `flag`; its close, which ends the program; the view
    // options, the list and the sort buttons `srx`; and "Fine lavoro" and "Aggiorna lista" of
    // the command bar `comandi` when there is one.
    void collega(Eventi eventi, int& flag, forms::ControlArray<forms::CommandButton>& srx,
                 InvoiceCommandBar* comandi = nullptr);

    // The start of the register's load, false when the launch line is refused (`avvia`) or
    // the settings could not be read (`impostazioni`, which says it): the window centred and
    // its background `sfondo` stretched, the settings read, the view options set from them, the archives opened (`apri`, false when one could not be: said, the program is ending), the
    // progress bar `srt` hidden on the bar's line and the kinds of reorder of the command bar
    // (when collega named one) hidden.
    bool caricamento(forms::Image& sfondo, forms::ProgressBar& srt,
                     const std::function<bool()>& avvia, const std::function<bool()>& impostazioni,
                     const std::function<bool()>& apri);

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

    // A click on the list's "PDF" cell in `colonna`: the stored path, in the column after it,
    // goes to `apri` and true is returned; false for any other cell.
    bool pdfCliccato(int colonna, const std::function<void(const std::string&)>& apri);
    // The registration of the row clicked (column 0, made the current one); 0 or less for the
    // heading or an empty row.
    long registrazioneCliccata();
    // A click on the list of a register of invoices: nothing while `comandi` shows its kinds of
    // reorder, a "PDF" cell (column 7) opened through `apri`; else the invoice of the row read
    // from `archivio` into `fattura` and its registration returned. 0 for all those, the heading,
    // an empty row and, once "Fattura annullata" was said, an annulled invoice.
    long fatturaCliccata(const InvoiceCommandBar& comandi,
                         vb::Archive<records::RecFattura>& archivio,
                         const std::function<void(const std::string&)>& apri,
                         records::RecFattura& fattura);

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
    InvoiceCommandBar* comandi_ = nullptr;
    // 1 while the view options are set by the program: their clicks store nothing.
    int caricamento_ = 0;
};

// The command bar `bottone` of a register of invoices and credit notes: 0 "Fine lavoro", 1
// "Aggiorna lista", 2 "Riordina", 3 "Fattura", 4 "Nota credito", and from 5 the kinds of
// reorder, which stand in place of the others once "Riordina" is clicked while the label beside
// the new-document buttons asks for one. The register gives its kinds of reorder and the
// label's look, and runs the commands; the bar takes the buttons' clicks and their pressed look.
class InvoiceCommandBar
{
public:
    static constexpr int primoRiordino = 5;
    // A kind of reorder: its button's caption and the order it sorts by.
    struct Riordino
    {
        const char* caption;
        int ordine;
    };
    // The label beside the new-document buttons when the commands are put back: its width, its
    // text and whether it is shown again.
    struct Etichetta
    {
        int larghezza;
        const char* testo;
        bool mostra;
    };

    InvoiceCommandBar(forms::ControlArray<forms::ImageButton>& bottone, forms::Label& etichetta,
                      std::vector<Riordino> riordini, Etichetta comandi);

    std::function<void()> fine;
    std::function<void()> aggiorna;
    std::function<void(int tipo)> nuovo; // 0 an invoice, 1 a credit note
    std::function<void(int ordine)> riordina;

    // At load: the kinds of reorder hidden, on the bar's line.
    void nascondiRiordini();
    void click(int index);
    // The commands back, the kinds of reorder hidden.
    void mostracomandi();
    // The start of a chosen reorder: its kinds and the label hidden.
    void avviaRiordino();
    // Whether the kinds of reorder are shown (a click on the list then opens nothing).
    bool sceltaRiordino() const { return bottone_[primoRiordino].visible(); }

private:
    forms::ControlArray<forms::ImageButton>& bottone_;
    forms::Label& etichetta_;
    std::vector<Riordino> riordini_;
    Etichetta comandi_;
};

// Whether the masters a new document needs are there (counter `slot` of `tot` above 0); else
// "Nessuna anagrafica memorizzata" is said.
bool anagrafichePresenti(forms::Application& app, archives::CountersFile& tot,
                         records::CounterSlot slot);

// The start of a fill of a register's list: hourglass, grid hidden and emptied to `rows` rows.
void iniziaElenco(forms::Application& app, forms::FlexGrid& elenco, int rows);
// The first registration of `count` that the view options `selvis` list: all, the last 1000
// or the last 5000.
long primaRegistrazione(const forms::ControlArray<forms::OptionButton>& selvis, long count,
                        const ViewLimits& limiti = {});

// The text of an archive reorder that failed in `fase` (1 reading, 2 copy, 3 opening of the
// copy, 4 saving) with `err`, shown with title "Attenzione" and the critical icon.
std::string messaggioRiordino(int fase, const vb::Err& err);
// The same for a stage of the archives' one re-sort (the count's write is told as the saving).
std::string messaggioRiordino(archives::Resort::Stage fase, const vb::Err& err);
// Runs an invoice-pair reorder of `count` records from a register: the bar `srt` follows it
// from 1 to the count; `chiudi` closes the program's channels on the archives before they are
// replaced and `riapri` opens them again, done or not. A failure goes to `errore` with its
// phase and cause, and the copies that could not be put back are said. True when done.
bool eseguiriordino(forms::Application& app, forms::ProgressBar& srt, archives::CountersFile& tot,
                    const archives::InvoiceReorder& reorder, long count,
                    const std::function<void()>& chiudi, const std::function<void()>& riapri,
                    const std::function<void(int fase, const vb::Err& err)>& errore);

// The archives of an invoice register's reorder: the pair of files in the company folder, the
// counter of their count and how their second records are reset.
struct InvoicePair
{
    const char* testate;
    const char* seconde;
    records::CounterSlot slot;
    archives::SecondReset reset;
};

// What the reorder of a register takes from it besides the archives.
struct RegisterReorder
{
    forms::ProgressBar& srt;
    archives::CountersFile& tot;
    // Reads the count again and gives it.
    std::function<long()> conta;
    // Fills the list again.
    std::function<void()> elenca;
    // Puts the command bar back.
    std::function<void()> comandi;
    // Close and open again the program's channels on the pair.
    std::function<void()> chiudi;
    std::function<void()> riapri;
    std::function<void(int fase, const vb::Err& err)> errore;
};

// The reorder of a register's pair of company `company` in `ordine` (the order of
// archives::chiaveRiordino): the company taken alone through `solo` ("al riordino"), refused
// (said there) while other programs of any desk use it; after the question `domanda` (title
// "Riordino archivio") is answered yes, the pair is reordered through eseguiriordino, the count
// read again and the list filled again, the company alone until then. Refused or declined, the
// list stays as it was (filled again when declined); the bar comes back but after a failure,
// which `errore` ends. True when done.
bool riordinaRegistro(forms::Application& app, const archives::CompanyForWork& solo,
                      const vb::Installation& install, int company, const InvoicePair& pair,
                      int ordine, const char* domanda, const RegisterReorder& registro);

} // namespace amb::docedit
