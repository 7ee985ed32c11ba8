#pragma once
// The settlement totals over the archives (`calcolaliquidazione`): the sales VAT and the
// agricultural deductions of the issued invoices, the VAT of the takings, the purchase VAT and
// its non-deductible part of the received invoices, for one period of the period list and one
// year, over the company's invoices and, while a second company is joined, over its invoices
// too. Nothing is written, except that a missing year-less takings file `ambrelo.cor` is made
// empty by its open when the year's file is missing.

#include "common/printing/settings.h"
#include "platform/vb/installation.h"
#include "tax/ambiva/vat_files.h"
#include "tax/ambiva/vat_rules.h"

#include <string>

namespace ambiva {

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
};

// The passes over one company's issued and received invoices, adding into `t`.
void passiFatture(const amb::printing::Settings& s, InvoiceArchives& a, const Periodo& p,
                  const TabelleLiquidazione& tab, Totali& t);
// The VAT of the takings of the period from the takings file of `anno`: only a four-digit year
// names one; when that year's file is missing the company's `ambrelo.cor` stands in.
double ivaCorrispettiviPeriodo(const vb::Installation& install, int company,
                               const std::string& anno, const Periodo& p,
                               const PerCodice& aliquote);

// The whole computation for list position `posizione` (0 .. 18) and the year box's text.
Totali calcolaliquidazione(const amb::printing::Settings& s, VatFiles& files,
                           const vb::Installation& install, int company, int posizione,
                           const std::string& anno, const TabelleLiquidazione& tab);

} // namespace ambiva
