#pragma once
// What a header window of the customer-order program (new order `amborcx`, change of customer
// `amborcm`, the fulfilment's header) reads and whom it asks.

#include "common/docheader/doc_header.h"
#include "common/orders/order_header.h"

namespace amborc {

class Program;

amb::docheader::HeaderContext contestoOrdini(Program& program);

} // namespace amborc
