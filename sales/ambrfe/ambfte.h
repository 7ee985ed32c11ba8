#pragma once
// The register `ambfte` ("Gestione ricevute fiscali emesse"): the program's main window. It
// lists the issued receipts of `ambrelo.ric`, with the view choice, the column sorts and the
// re-sort of the archive by receipt number or registration date.

#include "common/docedit/invoice_register.h"
#include "common/records/counters.h"
#include "common/records/invoice.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

#include <string>
#include <string_view>

namespace ambrfe {

class Program;

// The buttons of the register.
enum Bottone : int {
    bottoneFine = 0,
    bottoneAggiorna = 1,
    bottoneRiordina = 2,
    bottonePerData = 6,
    bottonePerNumero = 7
};

class Ambfte : public forms::Form
{
public:
    explicit Ambfte(Program& program);

    static constexpr int colonne = 9;

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 5715}};
    forms::ControlArray<forms::CommandButton> srx{*this, "srx", 6,
                                                  forms::acrossFrom({240, 6150, 1000, 255}, 1000)};
    forms::ProgressBar srt{*this, "srt", {360, 8040, 14295, 315}};
    // Each option group stands in a container of its own, so that the two choices are apart.
    forms::PictureBox Picture1{*this, "Picture1", {240, 7080, 5400, 720}};
    forms::PictureBox Picture2{*this, "Picture2", {5880, 7110, 4560, 450}};
    forms::ControlArray<forms::OptionButton> selvis{
        *this, "selvis", 3, forms::downFrom({0, 0, 5400, 240}, 240), &Picture1};
    forms::ControlArray<forms::OptionButton> visua{
        *this, "visua", 2, forms::downFrom({0, 0, 4560, 225}, 225), &Picture2};
    // Buttons 0 to 2; 6 and 7, the kinds of re-sort, are loaded by the constructor.
    forms::ControlArray<forms::ImageButton> bottone{
        *this,
        "bottone",
        {{13440, 8010, 1245, 375}, {11910, 8010, 1485, 375}, {10710, 8010, 1155, 375}}};
    forms::Label label3{*this, "label3", {180, 8100, 6000, 255}};
    forms::ListBox List1{*this, "List1", {8520, 5760, 2000, 1000}};
    forms::Label xx_versione{*this, "xx_versione", {13200, 60, 1515, 255}};

    // Fills the grid with the receipts of the view.
    void caricaricevute();
    // Rows written by the last list, plus one.
    int rigalista() const { return frame_.rigalista(); }
    // Re-reads counters slot 8.
    void leggicontatore();
    const amb::records::RecContatore& contatore() const { return contatore_; }
    // Rewrites the receipts archive in `tipo` order (0 receipt number, 1 registration date),
    // leaving out deleted receipts.
    void riordinaricevute(int tipo);
    // The order key of a receipt: its number read as a number, zero-padded to 10 (kind 0), or
    // its registration date and two blanks (kind 1).
    static std::string chiaveRicevuta(const amb::records::RecFattura& ricevuta, int tipo);
    // The reorder's key of a receipt: its key text as a number that orders as the text does
    // (chiaveDelTesto of chiaveRicevuta).
    static long chiaveOrdine(const amb::records::RecFattura& ricevuta, int tipo);
    // A key text as such a number. A number key holds only the characters of a number, each
    // given four bits in their character order; a date key is its eight bytes, their unsigned
    // order kept in the signed key.
    static long chiaveDelTesto(std::string_view testo, int tipo);

private:
    void Form_Load();
    void elenco_Click();
    void srx_Click(int index);
    void bottone_Click(int index);
    // Buttons 0 to 2 back, the re-sort choice hidden.
    void mostracomandi();

    Program& program_;
    amb::records::RecContatore contatore_;
    amb::docedit::RegisterFrame frame_;
    // The runs the list reads the receipts into, their memory kept from one fill to the next.
    std::string corsa_;
};

} // namespace ambrfe
