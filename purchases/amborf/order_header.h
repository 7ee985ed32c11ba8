#pragma once
// The header window of the supplier-order program's dialogs (new order `amborcx`, change of
// supplier `amborcm`): the order family's header over the supplier master, with the
// supplier's price choice "Utilizza prezzo" and the carrier lines taken from the carriers list
// as they stand.

#include "common/docheader/doc_header.h"
#include "common/orders/order_header.h"

#include <string>

namespace amborf {

class Program;

// What a header window of the supplier-order program reads and whom it asks.
amb::docheader::HeaderContext contestoFornitori(Program& program);

class SupplierHeader : public amb::orders::OrderHeader
{
public:
    forms::Frame Frame4{*this, "Frame4", {12000, 3540, 2700, 1200}, nullptr, "Utilizza prezzo"};
    forms::ControlArray<forms::OptionButton> prezz{
        *this, "prezz", 3,
        [](int i) {
            return forms::Rect{120, 240 + i * 300, 2460, 300};
        },
        &Frame4};

    // The price option chosen (0 .. 2).
    int sceltaprezzo() const;

protected:
    SupplierHeader(Program& program, std::string name, int codiceLista);

    // The supplier's boxes and payment, and its price choice: "2" purchase price, "1" sale
    // price 2, anything else sale price 1.
    void mostrafornitore() override;

    Program& program_;
};

} // namespace amborf
