#pragma once
// What the customer form keeps of the company's code tables `ambrelo.tab`, as the shared
// reader (common/archives/code_tables.h) gives them: VAT rates and exemption texts of issued
// documents, the payment-term descriptions, the default accounts and the carriers.

#include <array>
#include <string>
#include <vector>

namespace ambcli {

struct Carrier
{
    std::array<std::string, 3> lines; // name, address or note 1, town or note 2
};

struct CustomerTables
{
    std::array<std::string, 17> aliquoteiva; // 1 .. 16: the rate line of each VAT code
    std::array<std::string, 17> esenzioni;   // 0 .. 16: the text of each exemption
    std::vector<std::string> pagamenti;      // the 60 payment-term descriptions, in order
    // Default accounts 1 .. 9, side 1 (customers) and 2 (suppliers), each the line up to its
    // first comma.
    std::array<std::array<std::string, 2>, 10> contidefault;
    std::vector<Carrier> vettori; // 40

    // Reads the file; a missing file or missing lines leave empty entries.
    static CustomerTables read(const std::string& path);
    // The 25 entries of the VAT choice list.
    std::vector<std::string> vatChoices() const;
};


// Whole lines of `ambrelo.prg` that mark the optional commands as installed.
struct InstalledPrograms
{
    bool fte = false; // "=FTE": issued invoices (customer card)
    bool inc = false; // "=INC": collections (invoice list)
    bool pia = false; // "=PIA": chart of accounts (ledger card, accounting entry)
    bool cas = false; // "=CAS": cash book (journal entry of a collection)
    static InstalledPrograms read(const std::string& path);
};

} // namespace ambcli
