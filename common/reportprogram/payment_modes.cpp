/*
 * Loads the payment-mode names into an array indexed by mode number, fills a filter combo in the
 * same order, and turns the mode an invoice stores as text into its name.
 */
#include "common/reportprogram/payment_modes.h"

#include "common/archives/code_tables.h"
#include "platform/forms/file_error.h"
#include "platform/vb/numbers.h"

namespace amb::reportprogram {

PaymentModeNames leggimodalita(forms::Application& app, const std::string& tabPath)
{
    PaymentModeNames names{};
    archives::CodeTables tables;
    const auto status = tables.leggitabelle(tabPath);
    if (status == archives::CodeTables::ReadStatus::Unreadable)
        forms::showFileError(app, tabPath);
    else if (status == archives::CodeTables::ReadStatus::Ok)
        for (int k = 1; k <= modalitaPagamento; ++k)
            names[static_cast<size_t>(k)] = tables.paymentTerm(k).descrizione;
    return names;
}

PaymentModeNames leggemodalitapagamenti(forms::Application& app, const std::string& tabPath,
                                        forms::ComboBox& combo)
{
    const PaymentModeNames names = leggimodalita(app, tabPath);
    combo.clear();
    combo.addItem("Tutti le modalità");
    for (int k = 1; k <= modalitaPagamento; ++k)
        combo.addItem(names[static_cast<size_t>(k)]);
    return names;
}

std::string nomeModalita(const PaymentModeNames& names, const std::string& stored)
{
    const double k = vb::val(stored);
    // The range is tested before the cast, so a huge number never reaches the conversion to int. A
    // fraction is refused: 2.5 differs from its truncation 2 and gives an empty name, while 0
    // passes and gives the empty entry 0.
    if (k < 0 || k > modalitaPagamento || k != static_cast<double>(static_cast<int>(k)))
        return "";
    return names[static_cast<size_t>(k)];
}

} // namespace amb::reportprogram
