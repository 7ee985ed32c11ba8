#pragma once
// The stored deposit `amborcz` ("Modifica deposito"), opened by a click on the register: on its
// first activation it reads the deposit the register names (`depositocorrente`), puts its rows
// on the line editor with the returned quantities in the "Evaso" cells and fills the change of
// customer `amborcm` from it. Its buttons go back to the register, save the deposit (its own
// unloads cancelled and posted again from the rows, the block rewritten with the header and
// customer of `amborcm`), insert and delete lines, set up the printer, show `amborcm` and
// delete the deposit (after "Sei proprio sicuro?"; refused while quantities came back).

#include "purchases/ambdep/deposit_windows.h"

namespace ambdep {

using namespace amb::custody::comandi;

class Amborcz : public amb::custody::CustodiaMemorizzata
{
public:
    explicit Amborcz(Program& program);

    // The deposit as read at the first activation.
    const amb::archives::Ordine& deposito() const { return caricato_; }

private:
    // The stored price choice; any other leaves the customer's.
    void mostraprezzo(const amb::archives::Ordine& d) override;
    // The deposit with the header and customer of `amborcm`; its unloads keep the DDT number.
    amb::archives::DocumentoCustodia modificato() const override;

    Program& program_;
};

} // namespace ambdep
