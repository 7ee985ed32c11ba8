#pragma once
// The arithmetic of a fee note: from its rows (expenses, advances, fees) and the VAT codes
// chosen for fees, expenses and advances, the professional's contributions (integrative and
// social-security), the VAT of each part, the withholding tax and its base, and the VAT
// breakdown by code. The fee rows window, the fee-note ledger posting and the fee-note print
// all take their figures from this one routine.
//
//     amb::docedit::CodiciParcella codes{.onorari = 1, .spese = 1, .anticipazioni = 3};
//     auto s = amb::docedit::scomponiparcella(rows, codes, rates, applicaIva, settings);
//     s.riepilogoiva[1].imponibile;   // fees + contributions + expenses at code 1

#include "common/archives/code_tables.h"
#include "common/docedit/row_totals.h"
#include "common/printing/settings.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace amb::docedit {

// One row of a fee note.
struct RigaParcella
{
    std::string data;        // 10: as typed, normally dd/mm/yyyy
    std::string descrizione; // 50
    double spese = 0;
    double anticipazioni = 0;
    double onorari = 0;

    bool operator==(const RigaParcella&) const = default;
};

// The VAT codes of the three parts, 1 .. 12; 0 (none chosen) has every rate 0. The advances'
// code is an exemption code.
struct CodiciParcella
{
    int onorari = 0;
    int spese = 0;
    int anticipazioni = 0;
};

// The rates of VAT codes 0 .. 16 (code 0 stays empty).
using AliquoteParcella = std::array<archives::VatCodeIssued, 17>;
AliquoteParcella aliquoteParcella(const archives::CodeTables& tables);

struct ScomposizioneParcella
{
    double anticipazioni = 0;
    double spese = 0;
    double onorari = 0;
    double integrativo = 0;  // integrative contribution
    double previdenziale = 0; // social-security contribution
    double ivaSpese = 0;
    double ivaOnorari = 0;
    double ivaIntegrativo = 0;
    double ivaPrevidenziale = 0;
    double ritenuta = 0;
    double imponibileRitenuta = 0;
    // Lines 1 .. 12: taxable and VAT at the VAT code, exempt amount at the exemption code.
    std::array<LineaIva, 17> riepilogoiva{};

    // The VAT of every part.
    double imposta() const { return ivaSpese + ivaOnorari + ivaPrevidenziale + ivaIntegrativo; }
    // The document total: every part with its VAT (the integrative contribution always).
    double totale() const
    {
        return anticipazioni + spese + onorari + integrativo + previdenziale + imposta();
    }
    // What the customer pays: the total less the withholding.
    double netto() const { return totale() - ritenuta; }
    // The taxable total: the integrative contribution only when it bears VAT.
    double imponibile(bool applicaIva) const
    {
        return spese + onorari + previdenziale + (applicaIva ? integrativo : 0);
    }
};

// Percentages are rounded to the currency, VAT rounded up in lire. Fees and contributions go
// to the fees' code, expenses to theirs, advances to the exempt amount of their code. The VAT
// of the integrative contribution is charged only with `applicaIva`.
ScomposizioneParcella scomponiparcella(std::span<const RigaParcella> righe,
                                       const CodiciParcella& codici,
                                       const AliquoteParcella& aliquote, bool applicaIva,
                                       const printing::Settings& settings);

// A description broken into lines of at most `width` characters, each cut at the last blank
// that keeps it within the width (a word longer than the width is cut at the width), the
// blanks at the cut dropped. An empty description gives no line.
std::vector<std::string> spezzadescrizione(const std::string& descrizione, int width = 50);

} // namespace amb::docedit
