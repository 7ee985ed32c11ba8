#pragma once
// The F24 payment form's installed pages and the demo company's F24 material: the three
// background pages of the copies (`ambkf24_1.pdf` to `_3.pdf` of the program folder), drawn by
// the suite's own PDF writer with the model's frames and captions; the contributor memory
// `ff24\ambrelo.chk` and a saved form `ff24\versamento.f24`, written through the suite's own
// writers.

#include "platform/vb/date.h"
#include "platform/vb/installation.h"

#include <optional>
#include <string>

namespace ambdemo {

// The captions of the three copies, in the order of their pages.
inline constexpr const char* copieF24[3] = {"Copia per la banca (1)", "Copia per la banca (2)",
                                            "Copia per il contribuente"};

// Writes the three background pages that are missing. Nothing when they are there, else the
// message naming the file that could not be written.
std::optional<std::string> scriviSfondiF24(const vb::Installation& install);

// The VAT payment of the demo's last quarter ended before `today` in its year: the quarter
// (1 .. 3), its tribute code and the amount to pay that the settlement window works out for
// it (plain decimal text, as the sheet's boxes hold it). None when no quarter has ended yet or
// the quarter has nothing to pay; none with `failure` naming the file that could not be read.
struct DemoVatPayment
{
    int quarter = 0;
    std::string tributo;
    std::string importo;
};
std::optional<DemoVatPayment> demoVatPayment(const vb::Installation& install, int company,
                                             const vb::Date& today, std::string& failure);

// The background pages, the company's contributor memory and, once a quarter has ended with VAT
// to pay (demoVatPayment), a saved form paying it on an Erario row with an INPS row of that
// quarter's last month, dated `today`.
std::optional<std::string> addDemoF24(const vb::Installation& install, int company,
                                      const vb::Date& today);

} // namespace ambdemo
