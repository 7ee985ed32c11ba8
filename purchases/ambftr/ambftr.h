#pragma once
// The register `ambftr` ("Gestione fatture ricevute"): the program's main window. It lists the
// received invoices and credit notes from the first or the last registration, opens one in
// the record editor or its stored PDF, starts a new invoice or credit note with the supplier
// header, sorts by a column and starts the reorder of the archives.

#include "common/docedit/invoice_register.h"
#include "common/records/counters.h"
#include "common/records/invoice.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

#include <string>

namespace ambftr {

class Program;

class Ambftr : public forms::Form
{
public:
    explicit Ambftr(Program& program);

    static constexpr int colonne = 10;
    static constexpr int larghezze[7] = {1000, 1000, 1000, 1000, 1000, 6930, 1300};
    static constexpr forms::Color colorePDF = 12632319;
    static constexpr forms::Color coloreSenzaPDF = 16579315;

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 5715}};
    forms::ControlArray<forms::CommandButton> srx{*this, "srx", 8,
                                                  forms::acrossFrom({240, 6150, 1000, 255}, 1000)};
    forms::ProgressBar srt{*this, "srt", {360, 8040, 14295, 315}};
    forms::PictureBox Picture1{*this, "Picture1", {120, 7080, 5400, 720}};
    forms::PictureBox Picture2{*this, "Picture2", {10650, 7110, 4065, 450}};
    forms::ControlArray<forms::OptionButton> selvis{
        *this, "selvis", 3, forms::downFrom({0, 0, 5400, 240}, 240), &Picture1};
    forms::ControlArray<forms::OptionButton> visua{
        *this, "visua", 2, forms::downFrom({0, 0, 4065, 225}, 225), &Picture2};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 7, [](int i) {
            static constexpr int left[7] = {13440, 11910, 10710, 1320, 2880, 12300, 13515};
            static constexpr int width[7] = {1245, 1485, 1155, 1485, 1485, 1155, 1155};
            return forms::Rect{left[i], i < 5 ? 8010 : 7800, width[i], 375};
        }};
    forms::Label Label3{*this, "Label3", {240, 8100, 1080, 255}};
    forms::ListBox List1{*this, "List1", {8520, 5640, 2000, 1000}};
    forms::Label xx_versione{*this, "xx_versione", {13680, 60, 1035, 255}};

    // Fills the grid with the registrations of the view options.
    void caricaelencoftr();
    // Rows written by the last list, plus one.
    int rigalista() const { return frame_.rigalista(); }
    // Re-reads counters record 10.
    void leggicontatore();
    const amb::records::RecContatore& contatore() const { return contatore_; }
    // Rewrites the archives in `tipo` order (1 registration date, 2 protocol), leaving out the
    // deleted invoices.
    void riordinaftr(int tipo);

private:
    void Form_Load();
    // Reads the count again and fills the list.
    void aggiornaelenco();
    void elenco_Click();
    void srx_Click(int index);
    void nuovodocumento(int tipo);
    void mostracomandi();
    void erroreRiordino(int fase, const vb::Err& err);

    Program& program_;
    amb::docedit::RegisterFrame frame_;
    amb::docedit::InvoiceCommandBar comandi_;
    amb::records::RecContatore contatore_;
};

} // namespace ambftr
