#pragma once
// The figures of the simplified statement: the parameters the program reads at its start
// (leggeparametribil), the parts each issued or received document gives its statement
// positions, and the gathering of a period (sommabilancino) over the invoice archives and the
// takings of the months of the period.
//
//     Parametri par = leggeparametribil(tables, itc);
//     Bilancino b;
//     if (!sommabilancino(err, settings, archivi, install, company, periodo, par, true, b)) ...
//     b.importi[5][0];          // the revenue of position 5
//     b.dettaglio[0][5];        // the parts of the issued documents under position 5
//
// A document counts by its registration date, both ends of the period inside; a deleted one
// counts nowhere; a credit note counts negative (a FatturaPA invoice, kind 7, does not). Its
// amount is its taxable and exempt amounts, for a received one with its non-deductible VAT when
// asked; the two split amounts go to their positions (a split without a position stays with the
// main one) and the rest to the main position, every position brought into 1 .. 100. Each month
// of the period takes its takings from its own year's files, its days all counted.

#include "common/archives/code_tables.h"
#include "common/archives/counters_file.h"
#include "common/archives/takings_columns.h"
#include "common/printing/settings.h"
#include "common/records/invoice.h"
#include "common/vat/vat_rules.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace ambblc {

inline constexpr int voci = 100;
// The rows of the amounts table past the positions.
inline constexpr int corrispettiviIva = 101;
inline constexpr int corrispettiviEsenti = 102;

// What the start reads of the code tables and of the takings columns.
struct Parametri
{
    amb::vat::PerCodice aliquoteVendita{}; // rate of sales VAT codes 1 .. 16
    amb::vat::PerCodice detraibilita{};    // deductible share of purchase VAT codes 1 .. 16
    // The statement positions 1 .. 100: revenue text, cost text and its deductible percentage.
    std::array<std::string, voci + 1> ricavo;
    std::array<std::string, voci + 1> costo;
    std::array<std::string, voci + 1> percentuale;
    // Takings columns 1 .. 16 counted: sales VAT codes 1 .. 8, exemption codes 1 .. 8.
    std::array<bool, 17> colonne{};
};

// The positions' texts and percentages, the VAT rates and shares of the code tables, and the
// "Conteggia" flags of the takings columns.
Parametri leggeparametribil(const amb::archives::CodeTables& tables,
                            const amb::archives::ColonneCorrispettivi& itc);

// The period as "yyyymmdd" keys.
struct Periodo
{
    std::string dal;
    std::string al;
};

// One part of a document under one position, signed.
struct Parte
{
    int voce = 0;
    double importo = 0;
};
// The parts of a document in their order: split 1, split 2, the rest on the main position (the
// rest left out when it is 0). `nondett`: a received document's non-deductible VAT is part of
// its amount.
std::vector<Parte> partidocumento(const amb::printing::Settings& s,
                                  const amb::records::RecFattura& h,
                                  const amb::records::RecFattura2& h2, bool ricevuta, bool nondett,
                                  const amb::vat::PerCodice& detraibilita);
// The same parts into `parti`, in the same order, their count returned: for a pass over many
// documents, which keeps no list of each.
std::size_t partidocumento(const amb::printing::Settings& s, const amb::records::RecFattura& h,
                           const amb::records::RecFattura2& h2, bool ricevuta, bool nondett,
                           const amb::vat::PerCodice& detraibilita, std::array<Parte, 3>& parti);

// A row of the detail: one part of one document.
struct RigaDettaglio
{
    long record = 0;
    int numcli = 0;
    std::string numero;
    std::string data; // "yyyymmdd"
    double importo = 0;
};

struct Bilancino
{
    // Rows 1 .. 100 the positions: revenue, cost, deductible cost; row 101 the takings with
    // VAT, net, and 102 those without VAT, in column 0.
    std::array<std::array<double, 3>, 104> importi{};
    // Per side (0 issued, 1 received) and position, the parts in record order.
    std::array<std::array<std::vector<RigaDettaglio>, voci + 1>, 2> dettaglio;
};

// The archives the gathering reads.
struct Archivi
{
    amb::archives::CountersFile& tot;
    vb::Archive<amb::records::RecFattura>& fte;
    vb::Archive<amb::records::RecFattura2>& f2e;
    vb::Archive<amb::records::RecFattura>& ftr;
    vb::Archive<amb::records::RecFattura2>& f2r;
};

// Gathers the period into `b`. False when a file could not be read; `err` names it (the
// counters, an invoice archive, a takings year that is there). A takings year that is missing
// holds no takings. Without `conDettaglio` the parts of the documents are summed only, and
// `b.dettaglio` stays empty.
[[nodiscard]] bool sommabilancino(vb::Err& err, const amb::printing::Settings& s, Archivi& a,
                                  const vb::Installation& install, int company,
                                  const Periodo& periodo, const Parametri& par, bool nondett,
                                  Bilancino& b, bool conDettaglio = true);

} // namespace ambblc
