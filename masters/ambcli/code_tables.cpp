/*
 * Copies the parts of the code tables that the customer form needs into plain structures, builds
 * the VAT choice list from them and turns marker lines of the program list into flags. The work of
 * parsing both files is left to the shared archive readers.
 */
#include "masters/ambcli/code_tables.h"

#include "common/archives/code_tables.h"
#include "common/archives/installed_programs.h"
#include "platform/vb/error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

namespace ambcli {

namespace {

// An input item: the text up to the first comma, without the blanks around it.
std::string inputItem(const std::string& line)
{
    auto comma = line.find(',');
    return vb::trim(comma == std::string::npos ? line : line.substr(0, comma));
}

} // namespace

CustomerTables CustomerTables::read(const std::string& path)
{
    // A missing or unreadable file leaves every cell empty.
    amb::archives::CodeTables tables;
    tables.leggitabelle(path);
    CustomerTables t;
    // Rates and default accounts keep their code as index, leaving slot 0 empty, while payment
    // terms and carriers are appended, so term 1 sits at index 0.
    for (int n = 1; n <= 16; ++n)
        t.aliquoteiva[static_cast<size_t>(n)] = tables.cell(1, n, 0);
    for (int n = 0; n <= 16; ++n)
        t.esenzioni[static_cast<size_t>(n)] = tables.cell(3, n, 0);
    for (int n = 1; n <= 60; ++n)
        t.pagamenti.push_back(tables.cell(5, n, 0));
    // The sides are stored at 0 for customers and 1 for suppliers.
    for (int n = 1; n <= 9; ++n)
        for (int side = 0; side < 2; ++side)
            t.contidefault[static_cast<size_t>(n)][static_cast<size_t>(side)] =
                inputItem(tables.cell(6, n, side));
    for (int n = 1; n <= 40; ++n)
        t.vettori.push_back(
            {{tables.carrierName(n), tables.carrierLine1(n), tables.carrierLine2(n)}});
    return t;
}

// The position encodes the choice: 0 is the standard rate, 1 to 12 the rates and 13 to 24 the
// exemptions, so position 15 means exemption 3. Reordering would change what a position means.
std::vector<std::string> CustomerTables::vatChoices() const
{
    std::vector<std::string> v{"Utilizzare iva standard"};
    for (int n = 1; n <= 12; ++n)
        v.push_back("Sostituire iva standard con: iva " +
                    vb::trim(aliquoteiva[static_cast<size_t>(n)]) + "%");
    for (int n = 1; n <= 12; ++n)
        v.push_back("Sostituire iva standard con: " + esenzioni[static_cast<size_t>(n)]);
    return v;
}

InstalledPrograms InstalledPrograms::read(const std::string& path)
{
    const auto lines = amb::archives::InstalledPrograms::read(path);
    InstalledPrograms p;
    p.fte = lines.has("=FTE");
    p.inc = lines.has("=INC");
    p.pia = lines.has("=PIA");
    p.cas = lines.has("=CAS");
    return p;
}

} // namespace ambcli
