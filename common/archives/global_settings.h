#pragma once
// The global settings file `ambrelo.eur` of the program folder: the euro flag, the lire per
// euro, the old and the euro currency codes and the decimals of unit prices, one a line.
//
//     amb::archives::GlobalSettings euro;
//     vb::Err err;
//     euro.read(programFolder + "/ambrelo.eur", err); // all five defaults when any is missing
//     if (err) ...the file is there and could not be read: say it, naming err.file()...
//     if (euro.euro == "1") ...

#include "platform/vb/error.h"

#include <string>
#include <vector>

namespace amb::archives {

struct GlobalSettings
{
    std::string euro = "1"; // "1" amounts in euro, "0" in lire
    std::string lirePerEuro = "1936.27";
    std::string vecchiaValuta = "ITL";
    std::string valutaEuro = "EUR";
    std::string decimaliPrezzi = "2"; // "2" .. "5"
    std::vector<std::string> further; // lines after the fifth, kept as read

    // Reads the five values (comma-delimited value reads, as the settings loader reads them).
    // When any of the five cannot be read all five take their defaults together. Then the
    // euro flag becomes "1" when its numeric value is not zero and "0" otherwise. Returns
    // whether the five were read. A missing or short file is no failure; one that is there and
    // cannot be read leaves its failure in `err` (the defaults are then no settings at all:
    // amounts worked out on them could be in the wrong currency).
    bool read(const std::string& path, vb::Err& err);
    // Writes the five values as held, one a line, and any further lines as read.
    [[nodiscard]] bool write(const std::string& path) const;
};

} // namespace amb::archives
