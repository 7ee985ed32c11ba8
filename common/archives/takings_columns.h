#pragma once
// The takings register's columns `ambrelo.itc` of a company: 32 lines "1" or "0", lines 1 to 16
// "Stampa" (the register shows column j: sales VAT code j for j = 1 to 8, sales exemption code
// j - 8 for j = 9 to 16), lines 17 to 32 "Conteggia" (the simplified statement counts column j's
// takings). The one reader and writer: the register, its column window and the simplified
// statement.
//
//     amb::archives::ColonneCorrispettivi itc = ColonneCorrispettivi::predefinite(tables);
//     vb::Err err;
//     if (!itc.leggi(err, install.companyFile(company, "ambrelo.itc"))) ...   // unreadable
//     if (itc.stampa[3]) ...                                                 // column 3 shown
//     if (!itc.scrivi(err, path)) ...                                        // the old file stays

#include "platform/vb/error.h"

#include <array>
#include <string>

namespace amb::archives {

class CodeTables;

struct ColonneCorrispettivi
{
    static constexpr int colonne = 16;
    static constexpr int righeFile = 32;

    // Index 1 to 16; index 0 unused.
    std::array<bool, colonne + 1> stampa{};
    std::array<bool, colonne + 1> conteggia{};
    // The lines the last read found (0 to 32).
    int lette = 0;

    // The defaults of a company without the file, for both flags: a sales VAT code 1 to 8 whose
    // rate reads above 0, a sales exemption code 1 to 8 whose description is not blank.
    static ColonneCorrispettivi predefinite(const CodeTables& tables);

    // Takes each line the file has (set when its value is 1) over the flags held, so the flags
    // of the lines a short file lacks stay; a missing file changes nothing. False with the
    // cause in `err` when the file is there and cannot be read.
    [[nodiscard]] bool leggi(vb::Err& err, const std::string& path);
    // All 32 lines through a work copy put in place.
    [[nodiscard]] bool scrivi(vb::Err& err, const std::string& path) const;
};

} // namespace amb::archives
