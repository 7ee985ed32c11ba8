#pragma once
// The rows window of a new order `amborcs` ("Gestione ordini clienti"): shown by the
// confirmation of the new-order header `amborcx`, it starts empty on its first activation and
// holds the order's 200 rows on the document line editor with the shared article lookup. Its
// save stores the order as a new block with the header `amborcx` holds, then goes back to the
// register, unloading the header. A stored order picked in the import list gives its lines,
// a quote of the customer picked in its list adds its own after them. The save commits the
// articles when "Impegna articoli ordinati" is ticked, then prints and offers the PDF.

#include "common/ambpref/ambpref.h"
#include "common/orders/order_rows.h"
#include "platform/forms/dialogs.h"

#include <memory>

namespace amborc {

class Program;

// `comando` indexes of the rows window.
inline constexpr int righeChiudi = 0;
inline constexpr int righeSalva = 1;
inline constexpr int righeInserisci = 2;
inline constexpr int righeCancella = 3;
inline constexpr int righeImposta = 4;
inline constexpr int righeImportaOrdine = 5;
inline constexpr int righeImportaPreventivo = 6;
inline constexpr int comandiRighe = 7;

class Amborcs : public amb::orders::RigheOrdine
{
public:
    explicit Amborcs(Program& program);

    forms::ControlArray<forms::ImageButton> comando{
        *this, "comando", comandiRighe, [](int i) {
            static constexpr int left[comandiRighe] = {13500, 12300, 300, 1830, 3360, 6180, 7470};
            return forms::Rect{left[i], 8010, 1200, 375};
        }};
    forms::Label Importa{*this, "Importa", {4680, 8070, 1380, 255}};
    // Hand-shake with the stored-order pick list of the import.
    forms::Label numfat{*this, "numfat", {0, 0, 100, 100}};

    // The new order as the window and the header hold it.
    amb::archives::Ordine ordine() const;

private:
    void Form_Load();
    void Form_Activate();
    void comando_Click(int index);
    void salva();
    // Back to the register; the header dialog goes with the rows.
    void chiudi();
    // Lines 1 to 200 from a stored order picked in the list.
    void importaordine();
    // The lines of quote `block` after the last line in use, up to line 200.
    void accodapreventivo(long block);

    Program& program_;
    std::unique_ptr<amb::ambpref::Ambpref> ambpref_;
};

} // namespace amborc
