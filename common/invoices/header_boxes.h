#pragma once
// The boxes of an issued invoice's header that both invoicing programs' forms hold (the record
// editor and the issuing program's finalisation window), and their one copy into the
// document's two records. Each form reads its own controls into the boxes; the fields the
// boxes do not set keep what the records held.
//
//     HeaderBoxes boxes = ...read from the form's controls...;
//     compilaTestata(boxes, {numcliente, progressivopa}, {}, fattura, fattura2);

#include "common/records/invoice.h"

#include <array>
#include <cstdint>
#include <string>

namespace amb::invoices {

struct HeaderBoxes
{
    std::string numero;                 // "Numero del documento", as the form gives it
    std::string dataemissione;          // "Data di emissione", dd/mm/yyyy
    std::string dataregistrazione;      // "Data di registrazione"
    std::string protocollo;             // "Numero di protocollo personalizzato"
    std::array<bool, 5> xxiva{};        // spesometro, leasing, VAT not shown, self-invoice, summary
    int leasing = 0;                    // position in the list of the kinds of hire or leasing
    bool esig = false;                  // deferred VAT
    std::array<std::string, 6> dsca;    // due dates dd/mm/yyyy
    std::array<std::string, 6> sca;     // instalment amounts
    bool rib = false;                   // bank receipt
    int registroiva = 0;                // position in the list of VAT registers
    int pagamento = 0;                  // position in the list of payment modes
    int voce = 0, voce2 = 0, voce3 = 0; // positions in the lists of the accounting items
    std::string importovoce2, importovoce3; // the amounts given to the second and third item
    std::string aliquota, provvigione;      // the agent's commission: rate and amount
};

// The document state the header takes besides the boxes.
struct HeaderState
{
    int16_t numcliente = 0;
    double progressivopa = 0;
};

// Where the two programs store a box each in its own way.
struct HeaderRules
{
    // The payment mode as its position + 1 after a blank (" 3", the issuing program) rather
    // than without blanks ("3", the record editor).
    bool pagamentoDopoSpazio = false;
    // A date box whose trimmed text is shorter than dd/mm/yyyy is stored as 8 blanks (the
    // issuing program) rather than by its characters as they stand (the record editor).
    bool dateBrevi8Spazi = false;
};

// Copies the boxes into the records: number, dates, protocol, the flags of the operations
// communication, the six due dates and instalments (5 and 6 into the second record), bank
// receipt, VAT register, payment mode, accounting items and their amounts, the agent's
// commission, the customer and the FatturaPA progressive.
void compilaTestata(const HeaderBoxes& boxes, const HeaderState& state, const HeaderRules& rules,
                    records::RecFattura& fattura, records::RecFattura2& fattura2);

} // namespace amb::invoices
