/*
 * Keeps two sets of flags by column, filled from the code tables and then overlaid with a text
 * file. The defaults must be set before the read, which touches only the flags whose lines exist.
 */
#include "common/archives/takings_columns.h"

#include "common/archives/code_tables.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <vector>

namespace amb::archives {

ColonneCorrispettivi ColonneCorrispettivi::predefinite(const CodeTables& tables)
{
    ColonneCorrispettivi c;
    for (int k = 1; k <= 8; ++k) {
        const auto ku = static_cast<std::size_t>(k);
        // Exemption codes follow the VAT codes: exemption 3 sets column 11.
        c.stampa[ku] = vb::val(tables.vatCodeIssued(k).iva) > 0;
        c.stampa[ku + 8] = !vb::trim(tables.exemptionIssued(k).articolo).empty();
    }
    c.conteggia = c.stampa;
    return c;
}

bool ColonneCorrispettivi::leggi(vb::Err& err, const std::string& path)
{
    // A separate Err lets a missing file be cleared without disturbing what `err` already holds.
    vb::Err local;
    const std::vector<std::string> lines = vb::readTextFile(local, path);
    vb::clearIfMissing(local);
    if (local) {
        err = std::move(local);
        return false;
    }
    // Lines past the 32nd are ignored; a failed read leaves the earlier count.
    lette = static_cast<int>(std::min<std::size_t>(lines.size(), righeFile));
    for (int i = 0; i < lette; ++i) {
        const bool set = vb::val(lines[static_cast<std::size_t>(i)]) == 1;
        // Line index 15 sets stampa[16], index 16 sets conteggia[1].
        if (i < colonne)
            stampa[static_cast<std::size_t>(i + 1)] = set;
        else
            conteggia[static_cast<std::size_t>(i - colonne + 1)] = set;
    }
    return true;
}

bool ColonneCorrispettivi::scrivi(vb::Err& err, const std::string& path) const
{
    std::vector<std::string> lines;
    lines.reserve(righeFile);
    for (int j = 1; j <= colonne; ++j)
        lines.emplace_back(stampa[static_cast<std::size_t>(j)] ? "1" : "0");
    for (int j = 1; j <= colonne; ++j)
        lines.emplace_back(conteggia[static_cast<std::size_t>(j)] ? "1" : "0");
    return vb::writeTextFile(err, path, lines);
}

} // namespace amb::archives
