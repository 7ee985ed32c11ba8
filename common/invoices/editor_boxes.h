#pragma once
// The boxes of the issued-invoice record editor as the save reads them, the checks that come
// before anything is stored, and the copy of the boxes into the document's two records.
//
//     EditorBoxes boxes = ...read from the editor's controls...;
//     if (auto stop = verificaFattura(boxes, nuovo, nettoapagare, settings)) ...message...
//     compilaFattura(boxes, state, fattura, fattura2);

#include "common/invoices/header_boxes.h"
#include "common/records/invoice.h"

#include <array>
#include <optional>
#include <string>

namespace amb::printing {
class Settings;
}

namespace amb::invoices {

// The header boxes (numero Text2(0), dates text3(1) and text3(2), protocollo Text2(3), leasing
// Combo7, registroiva Combo5, pagamento Combo1, voce .. voce3 Combo2 .. Combo4, importovoce2
// and importovoce3 Text2(5) and Text2(6), aliquota and provvigione pro(0) and pro(1)) and the
// editor's own.
struct EditorBoxes : HeaderBoxes
{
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

// Copies the boxes into the records (compilaTestata, then the editor's own boxes; fields the
// boxes do not set keep what the buffers held); a new document also gets its collections blank,
// `flagparcella` 0 and `notacredito` from the kind.
void compilaFattura(const EditorBoxes& boxes, const EditorState& state,
                    records::RecFattura& fattura, records::RecFattura2& fattura2);

} // namespace amb::invoices
