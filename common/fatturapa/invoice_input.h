#pragma once
// The writer's input of one invoice, assembled in one way for the issued-invoice program (a
// stored invoice) and the invoice-issuing program (the invoice it is issuing), so that one
// invoice gives one file whichever program writes it:
//
//     amb::fatturapa::FatturaPa invoice{rows, scorporo, instalments};
//     amb::fatturapa::SceltePa chosen{...};               // what the window lets change
//     auto doc = amb::fatturapa::preparafatturapa(settingsRecord, invoiceRecord, customer,
//                                                 invoice, chosen, codeTables, printSettings);
//     amb::fatturapa::creafatturapa(install, company, printSettings, doc, progressive);

#include "common/archives/code_tables.h"
#include "common/docedit/line_editor.h"
#include "common/fatturapa/fatturapa.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace amb::fatturapa {

// The invoice as its program holds it.
struct FatturaPa
{
    std::span<const docedit::RigaDoc> righe; // in row order
    bool scorporo = false;                   // the prices include VAT
    // Every instalment of the invoice, in order, its amount as its box shows it: typed with the
    // decimal comma or proposed with the point.
    std::vector<RataPa> rate;
};

// What the person chooses on the window: list entries whose first four characters are the
// code (the withholding causal: its first character), the two flags and the carrier.
struct SceltePa
{
    std::string tipoDocumento;
    std::string tipoRitenuta;
    std::string causale;
    std::string condizioni;
    std::string modalita;
    bool art73 = false;
    bool esigibilitaDifferita = false;
    int vettore = 0; // row 1 .. 40 of the carriers table, 0 none
};

// The totals of the invoice's rows as its stored totals are computed, rounded to the currency,
// with the withholding amount and rate.
struct TotaliFatturaPa
{
    TotaliPa totali;
    double importoritenuta = 0;
    double aliquotaritenuta = 0;
};
TotaliFatturaPa totalifatturapa(std::span<const docedit::RigaDoc> righe, bool scorporo,
                                const archives::CodeTables& tabelle,
                                const printing::Settings& settings);

// Stores in `fattura` the choices, the withholding of the totals, blank pension-fund fields and
// the carrier's data from the code tables (blank without a carrier), and returns the writer's
// input over `impostazioni`, `fattura` and `cliente`, which must outlive it. The payment terms
// stored are those the file's instalments call for (condizionipagamento).
DocumentoPa preparafatturapa(const RecFatturaPA& impostazioni, RecFatturaPA& fattura,
                             const RecCliente& cliente, const FatturaPa& invoice,
                             const SceltePa& scelte, const archives::CodeTables& tabelle,
                             const printing::Settings& settings);

} // namespace amb::fatturapa
