#pragma once
// The amounts of the main window's period grid (`calcolaperiodi`): for each month of a year
// the VAT of the issued invoices, of the takings and of the received invoices with its
// deductible and non-deductible shares. Invoices count whole in the month of their
// registration date (month 0 in January, 13 in December), deferred VAT included; deleted ones
// do not count. Only the company's own archives enter the grid.

#include "common/archives/takings_file.h"
#include "common/printing/settings.h"
#include "platform/vb/error.h"
#include "tax/ambiva/vat_files.h"
#include "tax/ambiva/vat_rules.h"

#include <array>

namespace ambiva {

struct CellePeriodo
{
    double vendite = 0;
    double corrispettivi = 0;
    double acquisti = 0;
    double detraibile = 0;
    double nondetraibile = 0;

    // VAT due less deductible VAT: sales + takings - purchases + non-deductible.
    double differenza() const { return vendite + corrispettivi - acquisti + nondetraibile; }
    void aggiungi(const CellePeriodo& o);
};

struct Griglia
{
    std::array<CellePeriodo, 13> mese; // 1 .. 12
    CellePeriodo anno() const;
    CellePeriodo trimestre(int q) const; // 1 .. 4
};

// The grid of `anno` over the company's invoices and, when `cor` is open, its takings. A
// counter, invoice or day that cannot be read gives an empty grid and the failure in `err`,
// the Err `cor` was made with.
Griglia calcolaperiodi(vb::Err& err, const amb::printing::Settings& s, InvoiceArchives& a,
                       amb::archives::TakingsFile* cor, int anno, const PerCodice& aliquote,
                       const PerCodice& detraibilita);

} // namespace ambiva
