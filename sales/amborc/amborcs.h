#pragma once
// The rows window of a new order `amborcs` ("Gestione ordini clienti"): shown by the
// confirmation of the new-order header `amborcx`, it starts empty on its first activation and
// holds the order's 200 rows on the document line editor with the shared article lookup. Its
// save stores the order as a new block with the header `amborcx` holds, then goes back to the
// register, unloading the header. A stored order picked in the import list gives its lines,
// a quote of the customer picked in its list adds its own after them. The save commits the
// articles when "Impegna articoli ordinati" is ticked, then prints and offers the PDF.

#include "common/ambpref/ambpref.h"
#include "common/orders/order_windows.h"

#include <memory>

namespace amborc {

class Program;

// `comando` indexes of the rows window.
inline constexpr int righeChiudi = amb::orders::righeChiudi;
inline constexpr int righeSalva = amb::orders::righeSalva;
inline constexpr int righeInserisci = amb::orders::righeInserisci;
inline constexpr int righeCancella = amb::orders::righeCancella;
inline constexpr int righeImposta = amb::orders::righeImposta;
inline constexpr int righeImportaOrdine = 5;
inline constexpr int righeImportaPreventivo = 6;
inline constexpr int comandiRighe = 7;

class Amborcs : public amb::orders::NewOrderRows
{
public:
    explicit Amborcs(Program& program);

private:
    // Back from the quote list: its pick joins the lines.
    bool attivazionePropria() override;
    void comandoProprio(int index) override;
    // The lines of quote `block` after the last line in use, up to line 200.
    void accodapreventivo(long block);

    Program& program_;
};

} // namespace amborc
