#pragma once
// The settlement totals over the archives (`calcolaliquidazione`): the sales VAT and the
// agricultural deductions of the issued invoices, the VAT of the takings, the purchase VAT and
// its non-deductible part of the received invoices, for one period of the period list and one
// year, over the company's invoices and, while a second company is joined, over its invoices
// too. Nothing is written, except that a missing year-less takings file `ambrelo.cor` is made
// empty by its open when the year's file is missing. A missing file holds nothing; a file
// that is there and cannot be read stops the computation, naming it, before anything is made.

#include "common/archives/code_tables.h"
#include "common/printing/settings.h"
#include "common/vat/invoice_pass.h"
#include "common/vat/vat_rules.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <string>
#include <string_view>

namespace amb::vat {

// The code tables the settlement reads: per issued code the VAT rate and the flat-rate
// percentage ("%Agr"), per received code the deductible percentage.
struct TabelleLiquidazione
{
    PerCodice aliquote{};
    PerCodice forfettarie{};
    PerCodice detraibilita{};
};

struct Totali
{
    double ivavendite = 0;
    double ivacompensazione = 0; // the agricultural deductions of codes 1 .. 16
    double ivacorrispettivi = 0;
    double ivaacquisti = 0;
    double ivanondetraibile = 0;
    Detrforfettaria detrforfettaria{};
    // The read or open that failed, naming its file: the totals are then all 0 and nothing
    // was made.
    vb::Err errore;
};

// The passes over one company's issued and received invoices, adding into `t`; false at the
// first counter or invoice that cannot be read, the failure in the archives' Err.
[[nodiscard]] bool passiFatture(const amb::printing::Settings& s, InvoiceArchives& a,
                                const Periodo& p, const TabelleLiquidazione& tab, Totali& t);
// The VAT of the takings of the period from the takings file of `anno` into `iva`: only a
// four-digit year names one; when that year's file is missing the company's `ambrelo.cor`
// stands in. False, with the failure in `err`, when the file is there and cannot be opened
// or a day of it cannot be read.
[[nodiscard]] bool ivaCorrispettiviPeriodo(vb::Err& err, const vb::Installation& install,
                                           int company, const std::string& anno, const Periodo& p,
                                           const PerCodice& aliquote, double& iva);

// The rates, flat-rate and deductible percentages of codes 1 .. 16 from the code tables.
TabelleLiquidazione tabelleLiquidazione(const archives::CodeTables& codes);

// The whole computation for list position `posizione` (0 .. 18) and the year box's text over
// `company`'s invoices and, when given, those of a second company: the invoices first, then the
// takings of `company`, so that a failed read makes nothing.
Totali calcolaliquidazione(const amb::printing::Settings& s, InvoiceArchives& invoices,
                           InvoiceArchives* second, const vb::Installation& install, int company,
                           int posizione, const std::string& anno,
                           const TabelleLiquidazione& tab);

} // namespace amb::vat
