#pragma once
// The browser `ambfte` ("Gestione fatture emesse"): the program's main window. It lists the
// issued invoices and credit notes with a filter and a view choice, opens one in the record
// editor or its stored PDF, starts a new invoice or credit note, sorts by a column and starts
// the reorder of the invoice archives.

#include "common/docedit/invoice_register.h"
#include "common/records/counters.h"
#include "common/records/invoice.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

#include <string>

namespace vb {
class Err;
}

namespace ambfte {

class Program;

// Filter entries of `Combo1`.
enum class FiltroFatture : int { Tutte = 0, Normali = 1, SoloPA = 2 };

class Ambfte : public forms::Form
{
public:
    explicit Ambfte(Program& program);

    static constexpr int colonne = 10;
    static constexpr int larghezze[8] = {1000, 1000, 1000, 1000, 7230, 1300, 800, 0};
    // Cell colours of the list.
    static constexpr forms::Color colorePA = 5263615;
    static constexpr forms::Color colorePDF = 12632319;
    static constexpr forms::Color coloreSenzaPDF = 16579315;

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 5715}};
    forms::ControlArray<forms::CommandButton> srx{*this, "srx", 8,
                                                  forms::acrossFrom({240, 6150, 1000, 255}, 1000)};
    forms::ProgressBar srt{*this, "srt", {360, 8040, 14295, 315}};
    forms::ComboBox Combo1{*this, "Combo1", {10680, 6720, 4035, 285}, nullptr,
                           forms::ComboBox::Style::DropDownList};
    // Each option group stands in a container of its own, so that the two choices are apart.
    forms::PictureBox Picture1{*this, "Picture1", {240, 7080, 5400, 720}};
    forms::PictureBox Picture2{*this, "Picture2", {5880, 7110, 4560, 450}};
    forms::ControlArray<forms::OptionButton> selvis{
        *this, "selvis", 3, forms::downFrom({0, 0, 5400, 240}, 240), &Picture1};
    forms::ControlArray<forms::OptionButton> visua{
        *this, "visua", 2, forms::downFrom({0, 0, 4560, 225}, 225), &Picture2};
    forms::ControlArray<forms::ImageButton> bottone{*this, "bottone", 8, [](int i) {
        static constexpr int left[8] = {13440, 11910, 10710, 1200, 2760, 12300, 13515, 11070};
        return forms::Rect{left[i], i < 5 ? 8010 : 7560, 1200, 375};
    }};
    forms::Label Label3{*this, "Label3", {240, 8100, 960, 255}};
    forms::ListBox List1{*this, "List1", {240, 420, 2000, 1000}};
    forms::Label xx_versione{*this, "xx_versione", {13200, 60, 1515, 255}};

    // Fills the grid with the invoices of the filter and the view options.
    void elencafatture();
    // Rows written by the last list, plus one.
    int rigalista() const { return frame_.rigalista(); }
    // The counters buffer (normally counters record 7).
    const amb::records::RecContatore& contatore() const { return contatore_; }
    // Re-reads counters record 7.
    void leggicontatore();
    // Puts the normal command row back (after a reorder ran or was declined).
    void mostracomandi();
    // Rewrites the invoice archives in `ordine` (0 number, 1 registration date, 2 protocol),
    // leaving out cancelled invoices.
    void riordinafat(int ordine);
    // The sort entry of an invoice: 10-character key, record number in 7 digits.
    static std::string chiaveRiordino(const amb::records::RecFattura& fattura, int ordine,
                                      long numero);

private:
    void Form_Load();
    // Reads the count again and fills the list.
    void aggiornaelenco();
    void elenco_Click();
    void srx_Click(int index);
    void nuovodocumento(int tipo);
    // The end of a reorder that failed in `fase` (1 .. 4) with error `err`.
    void erroreRiordino(int fase, const vb::Err& err);

    Program& program_;
    amb::records::RecContatore contatore_;
    amb::docedit::RegisterFrame frame_;
    amb::docedit::InvoiceCommandBar comandi_;
};

} // namespace ambfte
