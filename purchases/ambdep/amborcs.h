#pragma once
// The rows of a new deposit `amborcs` ("Creazione nuovo deposito"): shown by the confirmation of
// the header `amborcx`, it starts empty and holds the deposit's 200 rows on the document line
// editor with the shared article lookup. "Conferma" creates the deposit (its block, the stock
// unloads "Scarico c/deposito" under its key), then asks for the DDT: registered as not to be
// invoiced with the deposit's key, printed in as many copies as asked, its PDF offered. "Importa"
// appends the rows of a stored deposit picked in the list.

#include "common/ambpref/ambpref.h"
#include "common/archives/custody_documents.h"
#include "common/fulfilment/fulfilment.h"
#include "purchases/ambdep/deposit_rows.h"

#include <memory>

namespace ambdep {

// `comando` indexes.
inline constexpr int comandoAnnulla = 0;
inline constexpr int comandoConferma = 1;
inline constexpr int comandoInserisci = 2;
inline constexpr int comandoCancella = 3;
inline constexpr int comandoImposta = 4;
inline constexpr int comandoImporta = 5;
inline constexpr int comandiNuovo = 6;

class Amborcs : public RigheDeposito
{
public:
    explicit Amborcs(Program& program);

    forms::ControlArray<forms::ImageButton> comando{
        *this, "comando", comandiNuovo, [](int i) {
            static constexpr int left[comandiNuovo] = {13500, 12240, 120, 1380, 2640, 3900};
            return forms::Rect{left[i], 8010, 1200, 375};
        }};
    // Hand-shake with the deposit pick list of the import.
    forms::Label numfat{*this, "numfat", {0, 0, 100, 100}};

    // 1 once a printout wrote the print file whole.
    int stampato = 0;

    // The new deposit as the window and the header hold it.
    amb::archives::DocumentoCustodia deposito() const;
    // "Conferma": the creation and its DDT. Before any write a failure keeps the window
    // (ScritturaFallita); once the deposit stands the window closes (Fatto, or Interrotta when
    // its DDT could not be registered).
    amb::fulfilment::Esito crea();

private:
    void Form_Load();
    void Form_Activate();
    void comando_Click(int index);
    // registraddtdeposito: the DDT of the deposit just stored, with its key.
    bool registraddtdeposito(double chiave);
    void stampaddtdeposito();
    void importa();
    // Back to the register; the header goes with the rows.
    void chiudi();

    std::unique_ptr<amb::ambpref::Ambpref> ambpref_;
};

} // namespace ambdep
