#pragma once
// A stored processing entry `amborcz` ("Modifica lavorazione"), opened by a click on the
// register: on its first activation it reads the entry the register names
// (`lavorazionecorrente`), puts its rows on the line editor and fills the header window
// `amborcm` from it. "Conferma" rewrites the entry with the rows and the header and customer
// of `amborcm`, cancels its loads and posts the rows again; "Elimina" (after "Sei proprio
// sicuro?") marks it deleted and cancels its loads; "Cliente" shows `amborcm`.

#include "purchases/amblav/lav_windows.h"

namespace amblav {

using namespace amb::custody::comandi;

class Amborcz : public amb::custody::CustodiaMemorizzata
{
public:
    explicit Amborcz(Program& program);

    // The entry as read at the first activation.
    const amb::archives::Ordine& lavorazione() const { return caricato_; }

private:
    // The stored price choice: "prezzo 2", else "Prezzo 1".
    void mostraprezzo(const amb::archives::Ordine& o) override;
    // The entry with the header, payment term and customer of `amborcm`, its loads referred
    // to the customer's DDT and dated the day of the save.
    amb::archives::DocumentoCustodia modificato() const override;

    Program& program_;
};

} // namespace amblav
