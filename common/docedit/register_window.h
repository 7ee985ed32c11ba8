#pragma once
// The list window of a document register (quotes, customer orders, warehouse movements): the
// list `elenco` of the archive's documents, one row per block; sort buttons `srx` under its
// columns; the view options (all documents or the last 1000 or 5000, or the register's own two
// limits, from the first or from the last), stored
// in the general settings; the compaction link `srtt` with the progress bar `srt`, or a search
// box; the button bar `bottone`. Each register gives its geometry and texts and fills the
// list, opens its documents and runs its own buttons.

#include "common/archives/counters_file.h"
#include "common/docedit/window_behaviour.h"
#include "common/printing/settings.h"
#include "common/records/customer.h"
#include "common/records/order_row.h"
#include "platform/forms/forms.h"
#include "platform/vb/archive.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace amb::docedit {

// What the register takes from its program: its settings, its flag that a window closed with
// the register to be listed again (1), and its end.
struct RegisterProgram
{
    printing::Settings& settings;
    int& aggiornaelenco;
    std::function<void()> endProgram;
};

// The search by registration number of a register that has one: the label `Label1` and the
// box `Text1`.
struct RegisterSearch
{
    forms::Rect label;
    forms::Rect text;
    const char* caption;
};

struct RegisterLayout
{
    const char* name;
    forms::Rect rect;
    const char* caption;
    int backgroundWidth; // of `xsfondo`
    forms::Rect list;
    forms::Rect firstSort; // the first of `sortColumns.size()` sort buttons, side by side
    // The column each sort button sorts by; -1 sorts nothing.
    std::vector<int> sortColumns;
    forms::Rect viewOptions; // the container of the three `selvis`
    forms::Rect startOption; // the container of the two `visua`
    forms::Rect compactText; // `srtt` 0
    forms::Rect compactLink; // `srtt` 1, "clic qui "
    // Without a caption the register compacts nothing and has no `srtt`.
    const char* compactCaption;
    std::optional<forms::Rect> version; // `xx_versione`, where the register shows one
    std::vector<int> buttonLefts;       // `bottone`, along the bottom edge
    std::vector<const char*> buttonCaptions;
    // The stored view of this register in the general settings.
    int16_t records::RecGenerale::*vista;
    // How many of the last documents the two limited views list.
    ViewLimits limiti = {};
    // The search box, between the view options and the compaction link, where there is one.
    std::optional<RegisterSearch> search = std::nullopt;
    // The top of each of `bottone` where one stands off the bottom edge (8010 for all without).
    std::vector<int> buttonTops = {};
};

class RegisterWindow : public forms::Form
{
public:
    forms::Image xsfondo;
    forms::FlexGrid elenco;
    forms::ControlArray<forms::CommandButton> srx;
    // Each option group stands in a container of its own, so that the two choices are apart.
    forms::PictureBox Picture1;
    forms::PictureBox Picture2;
    forms::ControlArray<forms::OptionButton> selvis;
    forms::ControlArray<forms::OptionButton> visua;
    // The search box, where the register has one.
    std::optional<forms::Label> searchLabel;
    std::optional<forms::TextBox> searchBox;
    // The compaction link: its text and "clic qui ".
    forms::ControlArray<forms::Label> srtt;
    std::optional<forms::Label> xx_versione;
    forms::ProgressBar srt;
    forms::ControlArray<forms::ImageButton> bottone;

    // The grid holds at most this many rows, the heading included.
    static constexpr int righeMassime = 32000;
    // The last column the alternating colours paint.
    static constexpr int ultimaColonnaColorata = 5;

    // Grid rows holding a document, plus the heading row.
    int righepresenti() const { return righepresenti_; }
    // A click on the list, and the archive compaction behind the `srtt` link (nothing where the
    // register has none).
    virtual void elenco_Click() = 0;
    virtual void srtt_Click() {}

protected:
    RegisterWindow(forms::Application& app, RegisterProgram program, const RegisterLayout& layout);

    // The view options as stored in the settings.
    void impostavista();
    // The block of the list row clicked, read from `arc` into `primo` (its first record): 0 for a
    // heading or empty row, and after `annullato` was said for a deleted document.
    long bloccocliccato(vb::Archive<records::RecRigaOrd>& arc, const char* annullato,
                        records::RecRigaOrd& primo);
    // The nine columns: the six headings (the first aligned right), the first five widths of
    // 1000, 1000, 1000, 5050 and 5050 twips and the sixth the rest of the grid, columns 6 to 8
    // out of sight (the sort keys); the sort buttons under them.
    void impostacolonne(const std::array<const char*, 6>& intestazioni);
    // The start of a fill of the list: the grid hidden and emptied, the hourglass shown.
    void inizioElenco();
    // The first registration of `count` that the view options list.
    long primaMostrata(long count) const;
    // The end of a fill whose last data row is `r`: an almost empty list still fills the
    // visible grid with blank rows, the last view starts from the end, the rows are striped
    // when the settings ask for two colours.
    void fineElenco(int r);
    // The Load handler of a register (the program's start-up): the window centred on its
    // background; `avvio`, the launch check and the settings of the company (false: the program
    // is ending, nothing more is done); the stored view shown; `apriarchivi`, the program's
    // archives opened (false: one could not be, said, and the program is ending); the progress
    // bar hidden at its place; `impostaelenco`, the list's columns; the list filled.
    void avviaregistro(const std::function<bool()>& avvio, const std::function<bool()>& apriarchivi,
                       const std::function<void()>& impostaelenco);
    // A sort button: the list sorted by the button's column, where it has one.
    virtual void srx_Click(int index);
    // True while the program runs something no view option may interrupt (a re-sort of the
    // archive): the view options then do nothing.
    virtual bool busy() const { return false; }

    // --- The registers of the block archives of the order family ---
    // Columns of `elenco`: the registration (block number), the due date or "EVASO", and out
    // of sight the stored date the date button sorts by.
    static constexpr int colonnaRegistrazione = 0;
    static constexpr int colonnaEvasione = 5;
    static constexpr int colonnaDataOrdinata = 8;
    // Fills the list with the documents of the view (`caricaordini`): registration, number,
    // date, customer's name, first reference line, "EVASO" or the due date; a deleted document
    // shows `eliminato` in the customer's column. The first registration left out for want of
    // rows, or 0 when all are listed.
    long elencablocchi(archives::CountersFile& tot, records::CounterSlot slot,
                       vb::Archive<records::RecRigaOrd>& arc, vb::Archive<records::RecCliente>& cli,
                       const char* eliminato);
    // The registration of the row the mouse clicked, 0 for the heading or an empty row.
    long registrazioneCliccata() const;
    // Whether customers are stored; else "Nessun cliente memorizzato" is shown.
    bool clientiPresenti(archives::CountersFile& tot);

    int righepresenti_ = 1;

private:
    virtual void Form_Load() = 0;
    virtual void bottone_Click(int index) = 0;
    // Fills the list from the archive.
    virtual void elenca() = 0;

    void Form_Activate();
    void vista_Click();

    RegisterProgram program_;
    int16_t records::RecGenerale::*vista_;
    ViewLimits limiti_;
    std::vector<int> sortColumns_;
    int caricamento_ = 0; // 1 while impostavista sets the view options
};

} // namespace amb::docedit
