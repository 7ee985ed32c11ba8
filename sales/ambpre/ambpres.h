#pragma once
// The rows window of a new quote `ambpres` ("Gestione preventivi"): opened by the new-quote
// header `ambprex`, it starts empty at every activation and holds the quote's 200 rows on the
// document line editor, with the shared article lookup, VAT list and totals. After a barcode
// lookup the Articolo cell shows the barcode. Its commands leave, save (then print and hand
// the print to the PDF program on request), insert and delete a row, set up the printer and
// import a stored quote.

#include "common/ambpref/ambpref.h"
#include "sales/ambpre/quote_rows.h"

#include <memory>

namespace ambpre {

// `comando` indexes of the new-quote window.
inline constexpr int nuovoAnnulla = 0;
inline constexpr int nuovoConferma = 1;
inline constexpr int nuovoInserisci = 2;
inline constexpr int nuovoCancella = 3;
inline constexpr int nuovoImposta = 4;
inline constexpr int nuovoImporta = 5;
inline constexpr int comandiNuovo = 6;

class Ambpres : public RigheForm
{
public:
    explicit Ambpres(Program& program);

    forms::ControlArray<forms::ImageButton> comando{
        *this, "comando", comandiNuovo, [](int i) {
            // From the left the row commands, at the right "Conferma" and "Annulla".
            static constexpr int left[comandiNuovo] = {13500, 12240, 120, 1380, 2640, 3900};
            return forms::Rect{left[i], 8010, 1200, 375};
        }};
    // Hand-shake with the stored-quote pick list of the import.
    forms::Label numfat{*this, "numfat", {0, 0, 100, 100}};

    void comando_Click(int index);

private:
    void Form_Load();
    void Form_Activate();
    // Stores the quote as a new block, offers print and PDF, and goes back to the list.
    void salva();
    void chiudi();
    // Copies the rows and the VAT-inclusive switch of a stored quote picked in the list.
    void importa();

    std::unique_ptr<amb::ambpref::Ambpref> ambpref_;
};

} // namespace ambpre
