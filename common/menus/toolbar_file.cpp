/*
 * Supplies the toolbar as a table of rows counted from 1, either from the program folder's file or
 * from ten built-in buttons. Reading and writing use the same flat layout of four lines a row, so
 * a table that is written loads back row for row.
 */
#include "common/menus/toolbar_file.h"

#include "platform/vb/textfile.h"

#include <vector>

namespace amb::menus {

ToolbarTable defaultToolbar()
{
    ToolbarTable t{};
    const char* rows[10][2] = {
        {"Informazioni", "*info"},
        {"Guida in linea", "*help1"},
        {"Contatta il servizio di assistenza", "*assistenza"},
        {"Copie di backup", "*backup"},
        {"Ripristino copie di backup", "*restore"},
        {"Calcolatrice", "*calcolatrice"},
        {"Imposta stampante", "*print"},
        {"Scarica aggiornamenti disponibili", "*internet"},
        {"Invia messaggio al centro assistenza ZUL", "*mail"},
        {"Fine lavoro", "*fine"},
    };
    // Rows 11 to 30 keep the empty strings of the initialised table.
    for (int n = 0; n < 10; ++n)
        t[n + 1] = {"*", rows[n][0], rows[n][1], ""};
    return t;
}

ToolbarTable loadToolbar(const vb::Installation& install, bool* fromFile)
{
    vb::Err err;
    const std::vector<std::string> lines =
        vb::readTextFile(err, install.programFile("ambrelo.btt"));
    // At 119 lines the whole file is set aside, so file rows and built-in rows do not mix; lines
    // past 120 are ignored.
    const bool whole = !err && lines.size() >= static_cast<size_t>(toolbarEntries * 4);
    if (fromFile)
        *fromFile = whole;
    if (!whole)
        return defaultToolbar();
    ToolbarTable t{};
    for (int n = 1; n <= toolbarEntries; ++n) {
        // Row 3 takes elements 8 to 11.
        const size_t base = static_cast<size_t>((n - 1) * 4);
        t[n] = {lines[base], lines[base + 1], lines[base + 2], lines[base + 3]};
    }
    return t;
}

bool writeToolbar(vb::Err& err, const vb::Installation& install, const ToolbarTable& table)
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(toolbarEntries * 4));
    for (int n = 1; n <= toolbarEntries; ++n) {
        const ToolbarEntry& e = table[static_cast<size_t>(n)];
        lines.insert(lines.end(), {e.picture, e.tooltip, e.command, e.fourth});
    }
    return vb::writeTextFile(err, install.programFile("ambrelo.btt"), lines);
}

} // namespace amb::menus
