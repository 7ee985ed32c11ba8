#pragma once
// The documents (issued invoices, credit notes and fee notes, received invoices) that stand
// stored without their journal entry: what the person is told of them, which they are and how to
// post one, in the same words wherever it is said (the ledger-movement window left without
// storing, the end of a restore that undid the entry of a document it keeps).
//
//     app.msgBox(daContabilizzare(documentoDaContabilizzare(fattura), false), ...);
//     // "La fattura n. 58 resta da contabilizzare: per registrarne il movimento contabile, ..."

#include "common/records/invoice.h"

#include <string>

namespace amb::invoices {

// What daContabilizzare calls one stored document: "fattura n. 58", "nota di credito n. 3",
// "parcella n. 56".
std::string documentoDaContabilizzare(const records::RecFattura& documento);

// The register of the documents, which names the program that posts their entries.
enum class Registro {
    Emesse,   // "Gestione fatture emesse"
    Ricevute, // "Gestione fatture ricevute"
};

// "La fattura n. 58 resta da contabilizzare: " (`documenti` one document, as
// documentoDaContabilizzare names it) or "Le fatture n. 8, 9 restano da contabilizzare: " (`piu`)
// and how its entry is posted: from the program of its register, where storing a document again
// asks whether to update its entry and then proposes a new one, in the same steps for both.
std::string daContabilizzare(const std::string& documenti, bool piu,
                             Registro registro = Registro::Emesse);

} // namespace amb::invoices
