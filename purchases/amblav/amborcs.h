#pragma once
// The rows of a new processing entry `amborcs` ("Gestione lavorazioni"): shown by the
// confirmation of the header `amborcx`, it starts empty and holds the entry's 200 rows on the
// document line editor. "Conferma" stores the entry as a new block with the header `amborcx`
// holds and loads its goods into stock, one movement "Carico c/lavorazione" per row; then the
// register shows again and the header goes. "Importa" puts the rows of a stored entry
// picked in the list (not the deleted ones) in place of lines 1 to 200. "Annulla" and the
// close box write nothing.

#include "purchases/amblav/lav_windows.h"

namespace amblav {

using namespace amb::custody::comandi;

class Amborcs : public amb::custody::NuovaCustodia
{
public:
    explicit Amborcs(Program& program);

    // The new entry as the window and the header hold it.
    amb::archives::Ordine lavorazione() const;

private:
    void conferma() override;

    Program& program_;
};

} // namespace amblav
