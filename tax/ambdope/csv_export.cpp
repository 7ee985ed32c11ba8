/*
 * Turns the list into quoted CSV lines, leaving out a row whose visible cells are all empty.
 */
#include "tax/ambdope/csv_export.h"

#include "platform/vb/strings.h"

namespace ambdope {

std::vector<std::string> righeEsportazione(const Elenco& elenco)
{
    std::vector<std::string> out;
    const int colonne = elenco.colonneVisibili();
    for (int r = 0; r < elenco.righeusate(); ++r) {
        std::string line;
        bool piena = false;
        for (int c = 0; c < colonne; ++c) {
            const std::string& cell = elenco.cella(r, c);
            piena = piena || !cell.empty();
            if (c > 0)
                line += ',';
            // A cell 5" tube becomes "5"" tube"; a comma inside the quotes stays part of the
            // value.
            line += '"' + vb::replace(vb::trim(cell), "\"", "\"\"") + '"';
        }
        if (piena)
            out.push_back(std::move(line));
    }
    return out;
}

} // namespace ambdope
