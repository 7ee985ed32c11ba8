#pragma once
// The program catalogue: every module program of the suite by program code (the program
// file's name in capitals), four-digit program number and description. The numbers, read as
// whole numbers, are also the programs' positions in a user's privilege string, and update
// packages carry them in their names.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ambrelo {

struct CatalogueRow
{
    const char* number; // "0101"
    const char* code;   // "AMBCLI"
    const char* description;
};

const std::vector<CatalogueRow>& catalogue();

// The number of a program code (blanks trimmed, compared in capitals); "" when none.
std::string numeroprogramma(std::string_view code);
// The description of the row with that numeric value, or "Programma non della collana
// Ambrelo".
std::string descrizioneprogramma(long number);
// The program code of the row with that numeric value; none when no row has it.
std::optional<std::string> nomeprogramma(long number);

} // namespace ambrelo
