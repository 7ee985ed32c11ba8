#pragma once
// What a header window of the supplier-order program (new order `amborcx`, change of supplier
// `amborcm`) reads and whom it asks: the supplier master and its name index.

#include "common/docheader/doc_header.h"

namespace amborf {

class Program;

amb::docheader::HeaderContext contestoFornitori(Program& program);

} // namespace amborf
