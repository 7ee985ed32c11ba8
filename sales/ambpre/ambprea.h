#pragma once
// The acceptance rows form `ambprea` ("Accettazione preventivo - generazione DDT e movimento di
// magazzino"): the quote list copies the accepted quote's rows into its hidden grid `elenco`
// and sets its price choice; the transport dialog shows it. Each activation turns the grid
// back into the 200 lines of the document line editor, where the rows can be corrected with
// the same article lookup as the new quote (the Articolo cell keeps a barcode). The totals add
// the unit weights into the transport dialog's weight box when the general record asks for
// it. "Conferma" issues the goods from stock and registers the DDT; "Annulla" goes back to the
// list, the quote staying accepted.

#include "platform/forms/date_controls.h"
#include "platform/forms/flex_grid.h"
#include "sales/ambpre/quote_rows.h"

namespace ambpre {

// `comando` indexes of the acceptance form.
inline constexpr int accettaAnnulla = 0;
inline constexpr int accettaConferma = 1;
inline constexpr int accettaInserisci = 2;
inline constexpr int accettaCancella = 3;
inline constexpr int accettaImposta = 4;
inline constexpr int comandiAccettazione = 5;

// Columns of the hidden grid: article record number, description (50), quantity, discount 1,
// discount 2, unit price, VAT code, unit, unit weight; numbers as plain text with a point.
inline constexpr int colonneConsegna = 9;

class Ambprea : public RigheForm
{
public:
    explicit Ambprea(Program& program);

    // The rows handed over by the quote list, one grid row a quote row.
    forms::FlexGrid elenco{*this, "elenco", {120, 7680, 600, 300}};
    forms::ControlArray<forms::Label> etichetta{
        *this, "etichetta", 3, [](int i) {
            static constexpr forms::Rect r[3] = {
                {120, 6060, 1200, 300}, {6120, 6060, 1080, 300}, {120, 6420, 1200, 300}};
            return r[i];
        }};
    // 0 movement description, 1 document reference.
    forms::ControlArray<forms::TextBox> Text1{
        *this, "Text1", 2, [](int i) {
            return i == 0 ? forms::Rect{1380, 6060, 4620, 300} : forms::Rect{7260, 6060, 1560, 300};
        }};
    // The movement date.
    forms::DatePicker text{*this, "text", {1380, 6420, 1500, 300}};
    forms::CheckBox scarica{
        *this, "scarica", {3060, 6420, 4500, 300}, nullptr, "Scarica articoli da magazzino"};
    forms::ControlArray<forms::ImageButton> comando{
        *this, "comando", comandiAccettazione, [](int i) {
            static constexpr int left[comandiAccettazione] = {13500, 12240, 120, 1380, 2640};
            return forms::Rect{left[i], 8010, 1200, 375};
        }};

    void comando_Click(int index);
    // calcolatotali: the shared totals, the total labels and the DDT's weight.
    void totalipreventivo() override;
    // Empties every cell of the hidden grid.
    void svuotaelenco();

private:
    void Form_Load();
    void Form_Activate();
    // Lines 1 to 200 from the rows of the hidden grid.
    void righedaelenco();
    void annulla();
    void conferma();
};

} // namespace ambpre
