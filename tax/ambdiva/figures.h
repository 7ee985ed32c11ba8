#pragma once
// The year's figures of the annual communication (`calcolaimporti`): one computation over the
// issued and received invoices of the company, its takings of the year and, when a comparison
// company is given, the deferred VAT that falls due in the year on that company's documents.
// Its result fills the amount boxes; the telematic file and the prints read the boxes.
//
//     Fonti in{settings, files.corrente, &files.confronto, install, company, "2014", tabelle};
//     Cifre c;
//     if (!calcolaimporti(err, in, c)) ...        // a record that could not be read: in err
//     c.importi[ivaesigibile]                      // "1200"
//
// Issued, takings and issued comparison documents make the active side, received and received
// comparison documents the passive side. Of an invoice registered in the year the taxable
// amounts count in the total, the exemption amounts by the class of their code (1 exempt, 2
// non-taxable, any other nowhere), the taxable amounts of capital-goods codes (flag 1) apart,
// and its VAT unless it is deferred; a deferred invoice of any year, of either company, counts
// the VAT that falls due in the year by the settlement's rules. The non-deductible part of a
// received invoice's VAT (per code, by the code's deductible percentage) is taken off the VAT
// deducted; of a deferred one, of either company, the settlement's proportional part of each
// settlement period's shares (a month or a quarter, as the company settles), rounded per period
// as the settlements round it. A deleted document counts nowhere; a credit note counts with its
// sign reversed. Each box is its own total rounded by arrotondaeuro.

#include "common/printing/settings.h"
#include "common/vat/invoice_pass.h"
#include "tax/ambdiva/communication.h"
#include "tax/ambdiva/vat_tables.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <array>
#include <string>

namespace ambdiva {

struct Fonti
{
    const amb::printing::Settings& settings;
    amb::vat::InvoiceArchives& corrente;
    amb::vat::InvoiceArchives* confronto; // none while `prec` is unticked
    const vb::Installation& install;
    int company;
    std::string anno; // the year box's text
    const TabelleIva& tabelle;
    // The company settles its VAT monthly; otherwise quarterly.
    bool mensile = false;
};

// The sums of one side before rounding.
struct Totali
{
    double T = 0; // taxable amounts
    double N = 0; // non-taxable (class 2)
    double E = 0; // exempt (class 1)
    double S = 0; // taxable amounts of capital-goods codes
    double V = 0; // VAT
    double D = 0; // non-deductible VAT (passive side)
};

struct Cifre
{
    Totali attive;
    Totali passive;
    // The texts of the eighteen boxes: ten computed, the two results, six left empty.
    std::array<std::string, numeroImporti> importi;
};

// Computes the figures; false, with the failure in `err` naming the file, when a counter, an
// invoice or a takings day that is there cannot be read (then `out` is all empty).
[[nodiscard]] bool calcolaimporti(vb::Err& err, const Fonti& in, Cifre& out);

// The boxes of two side totals: rounded totals, the due and deducted VAT and their balance.
std::array<std::string, numeroImporti> importiDi(const Totali& attive, const Totali& passive);

} // namespace ambdiva
