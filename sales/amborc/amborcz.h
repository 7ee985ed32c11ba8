#pragma once
// The stored-order window `amborcz` ("Modifica ordine clienti"), opened by a click on the
// register: on its first activation it reads the order the register names
// (`ordinecorrente`), puts its rows on the line editor and fills the change-of-customer dialog
// `amborcm` from it, with the fulfilled quantities in the "Evaso" cells. Its buttons go back to
// the register, save the order with its rows and the customer and header of `amborcm`
// (releasing the articles as stored and committing them as edited), then print it and offer
// its PDF, insert and delete lines, set up the printer, show `amborcm` and delete the order
// (after "Sei proprio sicuro?").

#include "common/orders/order_windows.h"

namespace amborc {

class Program;

// `comando` indexes.
inline constexpr int comandoChiudi = amb::orders::comandoChiudi;
inline constexpr int comandoSalva = amb::orders::comandoSalva;
inline constexpr int comandoInserisci = amb::orders::comandoInserisci;
inline constexpr int comandoCancella = amb::orders::comandoCancella;
inline constexpr int comandoImposta = amb::orders::comandoImposta;
inline constexpr int comandoCliente = amb::orders::comandoControparte;
inline constexpr int comandoElimina = amb::orders::comandoElimina;
inline constexpr int comandiOrdine = amb::orders::comandiOrdine;

class Amborcz : public amb::orders::StoredOrderRows
{
public:
    explicit Amborcz(Program& program);
};

} // namespace amborc
