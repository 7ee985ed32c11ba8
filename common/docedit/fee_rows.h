#pragma once
// The rows of a fee note as a window edits them: 200 rows (date, description, advances,
// expenses, fees), twelve at a time under a scroll bar, the running column totals and the
// services table whose click copies a service into the rows. The record editor's fee rows
// window and the fee-note program's body window stand on it and add their own commands.

#include "common/archives/services_table.h"
#include "common/docedit/fee_note.h"
#include "common/printing/settings.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/form.h"
#include "platform/vb/installation.h"

#include <string>
#include <vector>

namespace amb::docedit {

// What the rows use of their program.
struct FeeRowsContext
{
    forms::Application& app;
    const vb::Installation& install;
    printing::Settings& settings;
};

class FeeRowsForm : public forms::Form
{
public:
    FeeRowsForm(const FeeRowsContext& context, std::string name, std::string caption);

    static constexpr int righeNota = 200;
    static constexpr int visibili = 12;
    static constexpr int top = 900;
    static constexpr int passo = 300;

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14910, 8550}};
    forms::Frame Frame1{*this, "Frame1", {120, 300, 10300, 4200}, nullptr, "Dettaglio documento"};
    forms::ControlArray<forms::TextBox> artic{*this, "artic", visibili};
    forms::ControlArray<forms::DatePicker> aartic{*this, "aartic", visibili};
    forms::ControlArray<forms::TextBox> ds{*this, "ds", visibili};
    forms::ControlArray<forms::TextBox> antic{*this, "antic", visibili};
    forms::ControlArray<forms::TextBox> spese{*this, "spese", visibili};
    forms::ControlArray<forms::TextBox> prezzo{*this, "prezzo", visibili};
    forms::ControlArray<forms::Label> intestazione{*this, "intestazione", 5};
    forms::VScrollBar VScroll1{*this, "VScroll1", {10000, 600, 255, visibili* passo}};
    forms::ControlArray<forms::Label> totaEtichetta{
        *this, "totaEtichetta", 3, forms::acrossFrom({120, 4700, 1800, 255}, 3400)};
    forms::ControlArray<forms::Label> tota{*this, "tota", 3,
                                           forms::acrossFrom({1920, 4700, 1400, 255}, 3400)};
    forms::Frame Frame2{*this, "Frame2", {10560, 300, 4200, 4200}, nullptr, "Tabella prestazioni"};
    forms::ListBox List1{*this, "List1", {120, 300, 3960, 3780}, &Frame2};

    // Sums the three amounts of rows 1 .. 200 into the column totals and shows them.
    void totparcella();
    // Row n (1 .. 200).
    RigaParcella& riga(int n) { return righe_[static_cast<size_t>(n)]; }
    std::span<const RigaParcella> righe() const
    {
        return std::span<const RigaParcella>(righe_).subspan(1, righeNota);
    }
    int rigacorrente() const { return rigacorrente_; }
    // What the rows hold now is the note's rows as the window opened them.
    void righeAperte() { aperte_ = righe_; }
    // A row was typed or changed since the window opened the rows.
    bool righeCambiate() const { return righe_ != aperte_; }
    // The column totals of advances (0), expenses (1) and fees (2) last summed.
    double totale(int i) const { return totali_[i]; }
    const archives::TabellaServizi& tabprestazioni() const { return tabprestazioni_; }

protected:
    // The row shown in visible row i, within 1 .. 200.
    RigaParcella& rigaVisibile(int i);
    // Shows the row of visible row i in its cells.
    void mostrariga(int i);
    // Shows the twelve rows from the scroll bar's value, then the totals.
    void VScroll1_Change();
    // An empty row shifts the rows from the cursor's down (row 200 is lost), or the cursor's
    // row goes and the rows below move up; the rows from the cursor's are shown again.
    void inseriscirriga();
    void cancellariga();
    // Loads the services table of `file` into the list; no file gives no services.
    void caricatpr(const std::string& file);
    // Copies the clicked service into the rows from the cursor's: its description in lines
    // of at most 50 characters, one a row (never past row 200), its amounts on the row of
    // the last line. With `azzeraData` the cursor row's date is emptied first.
    void copiaservizio(bool azzeraData);
    // Empties every row, the twelve cells and the pickers, and scrolls back to row 1.
    void pulisci();

    forms::Application& app_;
    const vb::Installation& install_;
    printing::Settings& settings_;
    std::vector<RigaParcella> righe_;
    archives::TabellaServizi tabprestazioni_{};
    int rigacorrente_ = 0;
    double totali_[3] = {0, 0, 0};

private:
    void artic_Change(int i);
    void seguiData(int i);

    std::vector<RigaParcella> aperte_;
};

// A row's text fields cut or padded to their width.
std::string campoParcella(const std::string& s, long width);
// An empty row: blank date and description, no amounts.
void rigaVuota(RigaParcella& r);

} // namespace amb::docedit
