#pragma once
// The payment modes a report offers as a filter and shows by name: modes 1 .. 60 of the
// company's code tables (the first part and the extension), in table order.
//
//     const auto modi = amb::reportprogram::leggemodalitapagamenti(app, tabPath, Combo1);
//     // Combo1: "Tutti le modalità", then the 60 names (empty ones too): index k is mode k
//     elenco.setTextMatrix(r, 5, amb::reportprogram::nomeModalita(modi, invoice.pagamento));

#include "platform/forms/controls.h"

#include <array>
#include <string>

namespace forms {
class Application;
}

namespace amb::reportprogram {

inline constexpr int modalitaPagamento = 60;
// Entry k (1 .. 60) the name of mode k; entry 0 empty.
using PaymentModeNames = std::array<std::string, modalitaPagamento + 1>;

// The names of `ambrelo.tab` at `tabPath`. A missing file gives empty names; one that exists
// but cannot be read is told naming it and gives empty names as well. A mode whose line is
// missing from a short file is empty.
PaymentModeNames leggimodalita(forms::Application& app, const std::string& tabPath);
// The same into `combo` too (emptied first), after its first item "Tutti le modalità".
PaymentModeNames leggemodalitapagamenti(forms::Application& app, const std::string& tabPath,
                                        forms::ComboBox& combo);
// The overdue-invoice lists read the same 60 modes.
inline PaymentModeNames leggemodalitascadute(forms::Application& app, const std::string& tabPath,
                                             forms::ComboBox& combo)
{
    return leggemodalitapagamenti(app, tabPath, combo);
}

// The name of the mode an invoice stores as text: its leading number's entry, empty outside
// 0 .. 60.
std::string nomeModalita(const PaymentModeNames& names, const std::string& stored);

} // namespace amb::reportprogram
