#pragma once
// The header dialog of a new quote `ambprex` ("Selezione cliente"): each showing proposes the
// next quote number, today's date as issue and validity date, empty references and the first
// customer of the name index; the confirmation checks the two dates and the customer and
// hands the customer's record number over for the new quote's rows.

#include "sales/ambpre/quote_header.h"

namespace ambpre {

// The caller code of this dialog for the selection list.
inline constexpr int codiceAmbprex = 55;

class Ambprex : public QuoteHeader
{
public:
    explicit Ambprex(Program& program);

private:
    void Form_Load();
    void Form_Activate();
    void bottone_Click(int index);
};

} // namespace ambpre
