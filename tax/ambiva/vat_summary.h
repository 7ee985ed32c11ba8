#pragma once
// The VAT summary by code over a range of registration dates (`elaborariepilogo`): per issued
// code the taxable amount, VAT and exempt amount of the company's issued invoices, with the
// takings of the range's months when asked; per received code the taxable amount, VAT, exempt
// amount and deductible VAT (calcperc per invoice and code) of the received invoices. Credit
// notes count negative; a deleted invoice counts nowhere; codes 13 to 16 stay 0. Nothing is
// written.

#include "common/printing/settings.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"
#include "tax/ambiva/vat_files.h"
#include "tax/ambiva/vat_rules.h"

#include <array>
#include <string>

namespace ambiva {

// The kinds of `TotaliRiepilogo::totale`, as the summary grid shows them.
enum TotaleRiepilogo : int {
    imponibileVendite = 0,
    impostaVendite = 1,
    esenteVendite = 2,
    imponibileAcquisti = 3,
    impostaAcquisti = 4,
    esenteAcquisti = 5,
    detraibileAcquisti = 6,
};

struct TotaliRiepilogo
{
    // Per code 1 .. 16 (index 0 unused) the seven kinds.
    std::array<std::array<double, 7>, 17> totale{};
    double& operator()(int codice, TotaleRiepilogo kind)
    {
        return totale[static_cast<size_t>(codice)][static_cast<size_t>(kind)];
    }
    double operator()(int codice, TotaleRiepilogo kind) const
    {
        return totale[static_cast<size_t>(codice)][static_cast<size_t>(kind)];
    }
    // The kind summed over codes 1 .. 12.
    double somma(TotaleRiepilogo kind) const;
    // The read that failed, naming its file: the totals are then all 0.
    vb::Err errore;
};

struct RangeRiepilogo
{
    std::string inizio; // "yyyymmdd", both ends counted
    std::string fine;
    // The takings of the months from the start's to the end's, of the start's year, all of
    // each month's days.
    bool corrispettivi = false;
};

// The totals of the company's invoices `a` (and takings) in the range. A counter, an invoice or
// a takings day that is there and cannot be read gives all 0 with the failure in `errore`. A
// year without takings files counts no takings; a day past the end of a file counts 0.
TotaliRiepilogo elaborariepilogo(const amb::printing::Settings& s, InvoiceArchives& a,
                                 const vb::Installation& install, int company,
                                 const RangeRiepilogo& range, const PerCodice& aliquote,
                                 const PerCodice& detraibilita);

} // namespace ambiva
