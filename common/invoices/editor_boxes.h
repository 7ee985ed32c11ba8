#pragma once
// The boxes of the issued-invoice record editor as the save reads them, the checks that come
// before anything is stored, and the copy of the boxes into the document's two records.
//
//     EditorBoxes boxes = ...read from the editor's controls...;
//     if (auto stop = verificaFattura(boxes, nuovo, nettoapagare, settings)) ...message...
//     compilaFattura(boxes, state, fattura, fattura2);

#include "common/records/invoice.h"

#include <array>
#include <optional>
#include <string>

namespace amb::printing {
class Settings;
}

namespace amb::invoices {

struct EditorBoxes
{
    std::string numero;                 // Text2(0) "Numero del documento"
    std::string dataemissione;          // text3(1), dd/mm/yyyy
    std::string dataregistrazione;      // text3(2)
    std::string protocollo;             // Text2(3)
    std::array<bool, 5> xxiva{};        // spesometro, leasing, VAT not shown, self-invoice, summary
    int leasing = 0;                    // Combo7 position
    bool esig = false;                  // deferred VAT
    std::array<std::string, 6> dsca;    // due dates dd/mm/yyyy
    std::array<std::string, 6> sca;     // instalment amounts
    bool rib = false;                   // "Emissione Ri.Ba."
    int registroiva = 0;                // Combo5 position
    int pagamento = 0;                  // Combo1 position
    int voce = 0, voce2 = 0, voce3 = 0; // Combo2, Combo3, Combo4 positions
    std::string importovoce2, importovoce3;  // Text2(5), Text2(6)
    std::string aliquota, provvigione;       // pro(0), pro(1)
    std::array<std::string, 9> tmese, tanno; // 0 .. 7 periods, 8 the last term
    std::array<std::string, 8> timp, tiva;
    std::array<std::string, 4> raimpo, raimp, rascad, ravers;
    int codicetributo = 0; // Combo6 position
    std::string pdf;       // label `pdf`
};

// Which box a refused save puts the focus on, and what it says.
struct SaveStop
{
    enum class Box { DataEmissione, DataRegistrazione, Scadenza, Frazionamento } box;
    int index = 0; // the due date's index
    std::string message;
};

inline constexpr const char* splitQuestion =
    "Il frazionamento in scadenze non coincide con il totale della fattura. Continuare?";

// The checks of the dates and, for a new document, of the split into instalments: the first
// that fails. A Frazionamento stop is a question: the save goes on when the person says Yes.
std::optional<SaveStop> verificaFattura(const EditorBoxes& boxes, bool nuovo, double nettoapagare,
                                        const printing::Settings& settings);

// The document state the records take besides the boxes.
struct EditorState
{
    int16_t numcliente = 0;
    double progressivopa = 0;
    int16_t tipodoc = 0;
    bool nuovo = false;
};

// Copies the boxes into the records (fields the boxes do not set keep what the buffers
// held); a new document also gets its collections blank, `flagparcella` 0 and `notacredito`
// from the kind.
void compilaFattura(const EditorBoxes& boxes, const EditorState& state,
                    records::RecFattura& fattura, records::RecFattura2& fattura2);

} // namespace amb::invoices
