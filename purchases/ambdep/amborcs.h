#pragma once
// The rows of a new deposit `amborcs` ("Creazione nuovo deposito"): shown by the confirmation of
// the header `amborcx`, it starts empty and holds the deposit's 200 rows on the document line
// editor with the shared article lookup. "Conferma" creates the deposit (its block, the stock
// unloads "Scarico c/deposito" under its key), then asks for the DDT: registered as not to be
// invoiced with the deposit's key, printed in as many copies as asked, its PDF offered. "Importa"
// appends the rows of a stored deposit picked in the list.

#include "common/archives/custody_documents.h"
#include "common/fulfilment/fulfilment.h"
#include "common/layouts/grid_file.h"
#include "common/report/print_file_lock.h"
#include "purchases/ambdep/deposit_windows.h"

namespace ambdep {

using namespace amb::custody::comandi;

class Amborcs : public amb::custody::NuovaCustodia
{
public:
    explicit Amborcs(Program& program);

    // 1 once a printout wrote the print file whole.
    int stampato = 0;

    // The new deposit as the window and the header hold it.
    amb::archives::DocumentoCustodia deposito() const;
    // "Conferma": the creation and its DDT. Before any write a failure keeps the window
    // (ScritturaFallita); once the deposit stands the window closes (Fatto, or Interrotta when
    // its DDT could not be registered).
    amb::fulfilment::Esito crea();

private:
    void conferma() override;
    // registraddtdeposito: the DDT of the deposit just stored, with its key.
    bool registraddtdeposito(double chiave);
    void stampaddtdeposito(amb::report::TurnoStampa& turno);

    Program& program_;
    amb::layouts::Grid griglia_;
};

} // namespace ambdep
