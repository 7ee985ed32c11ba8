#pragma once
// The modification window of a stored quote `ambprez` ("Modifica preventivo"): its 200 rows,
// twelve at a time on the document line editor, with the article lookup by code, barcode or
// description, the VAT list and the totals; the quote's header lives in the boxes of the
// stored-quote header `ambprem`. Its commands leave, save (then print and hand the print to
// the PDF program on request), insert and delete a row, set up the printer, open the header
// and delete the quote.

#include "common/archives/quote_archive.h"
#include "sales/ambpre/quote_rows.h"

namespace ambpre {

class Program;

// `comando` indexes.
inline constexpr int comandoEsci = 0;
inline constexpr int comandoSalva = 1;
inline constexpr int comandoInserisci = 2;
inline constexpr int comandoCancella = 3;
inline constexpr int comandoStampante = 4;
inline constexpr int comandoIntestazione = 5;
inline constexpr int comandoElimina = 6;
inline constexpr int comandiPreventivo = 7;

class Ambprez : public RigheForm
{
public:
    explicit Ambprez(Program& program);

    forms::ControlArray<forms::ImageButton> comando{
        *this, "comando", comandiPreventivo, [](int i) {
            static constexpr int left[7] = {13500, 12240, 120, 1380, 2640, 3900, 5160};
            return forms::Rect{left[i], 8010, 1200, 375};
        }};

    // The quote as the windows hold it: header boxes of `ambprem`, switches and rows.
    amb::archives::Preventivo preventivo();
    // Offers the PDF of the last print file and starts the PDF program.
    void generapdf();

private:
    void Form_Load();
    void Form_Activate();
    [[nodiscard]] bool caricapreventivo();
    void comando_Click(int index);
    void salva();
    void elimina();
    void chiudi();

    // The quote as read when the window opened, against which a save tells its changes from
    // another program's.
    amb::archives::Preventivo caricato_;
};

} // namespace ambpre
