#pragma once
// The rows file of a received invoice: the text file `<link>.ftr` of the company folder, named
// by the invoice header's link number written as decimal text without blanks. It holds 200
// rows of 10 lines, one value a line, numbers as the entry window prints them (decimal
// comma). An empty row has a blank description and zero numbers.

#include "platform/vb/error.h"

#include <string>
#include <vector>

namespace amb::archives {

struct RigaRicevuta
{
    std::string descrizione; // line 4, as written (blank-padded)
    std::string sconto1;     // line 6: first discount percent
    std::string sconto2;     // line 7: second discount, applied after the first
    std::string quantita;    // line 9
    std::string prezzo;      // line 10: unit price
};

inline constexpr int righeRicevuta = 200;

// The name of the rows file of link number `link` ("12.ftr", "-1.ftr").
std::string receivedRowsFile(float link);

// The rows of the file, up to 200, stopping at its end (a last row cut short keeps the lines
// read). A file that cannot be read gives no rows and its error in `err`.
std::vector<RigaRicevuta> readReceivedRows(vb::Err& err, const std::string& path);

} // namespace amb::archives
