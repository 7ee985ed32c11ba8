#pragma once
// The rows of a new processing entry `amborcs` ("Gestione lavorazioni"): shown by the
// confirmation of the header `amborcx`, it starts empty and holds the entry's 200 rows on the
// document line editor. "Conferma" stores the entry as a new block with the header `amborcx`
// holds and loads its goods into stock, one movement "Carico c/lavorazione" per row; then the
// register shows again and the header goes. "Annulla" and the close box write nothing.

#include "purchases/amblav/lav_rows.h"

namespace amblav {

// `comando` indexes of the rows window.
inline constexpr int comandoAnnulla = 0;
inline constexpr int comandoConferma = 1;
inline constexpr int comandoInserisci = 2;
inline constexpr int comandoCancella = 3;
inline constexpr int comandoImposta = 4;
inline constexpr int comandiNuova = 5;

class Amborcs : public RigheLavorazione
{
public:
    explicit Amborcs(Program& program);

    forms::ControlArray<forms::ImageButton> comando{
        *this, "comando", comandiNuova, [](int i) {
            static constexpr int left[comandiNuova] = {13500, 12300, 300, 1830, 3360};
            return forms::Rect{left[i], 8010, 1200, 375};
        }};

    // The new entry as the window and the header hold it.
    amb::archives::Ordine lavorazione() const;

private:
    void Form_Load();
    void Form_Activate();
    void comando_Click(int index);
    void salva();
    // Back to the register; the header goes with the rows.
    void chiudi();
};

} // namespace amblav
