#pragma once
// A test installation with the supplier program started on company 000 over the headless
// host (or the desktop host), and helpers that put suppliers and documents straight into the
// archives.

#include "common/archives/code_tables.h"
#include "common/records/account.h"
#include "common/records/supplier.h"
#include "common/testing/archives_fixture.h"
#include "masters/ambfor/ambfor.h"
#include "masters/ambfor/program.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

template <class Host> class SupplierProgramOn : public ambtest::ArchivesTest
{
public:
    // Starts the program with the current launch token for company 000.
    void startProgram() { ambtest::startModule(program, host, install()); }
    ambfor::Ambfor& form() { return program->ambfor(); }

    // Writes a supplier at record n with its index entry at position n and sets the count.
    void putSupplier(long n, const std::string& name, bool sorted = true,
                     const std::string& vat = "")
    {
        amb::records::RecFornitore r;
        r.nome = name;
        r.partitaiva = vat;
        r.contofornitore = "26010001";
        r.pagamento = "1";
        writeRecord("ambrelo.for", n, r);
        putNameIndex("ambrelo.srf", n, vb::ucase(name), n);
        setCount(Slot::Fornitori, n, sorted ? 0 : 1);
    }
    // Writes the chart of accounts, records 1 to n in the order given, and sets its count.
    void putAccounts(const std::vector<std::string>& codes)
    {
        for (size_t i = 0; i < codes.size(); ++i) {
            amb::records::RecConto a;
            a.codice = codes[i];
            writeRecord("ambrelo.con", static_cast<long>(i) + 1, a);
        }
        setCount(Slot::Conti, static_cast<long>(codes.size()));
    }

    // The code tables: three payment terms and the supplier defaults (ledger 26 01 for new
    // suppliers, cost 60010001, VAT 28010002, exempt 60020001).
    void writeCodeTables()
    {
        using amb::archives::DefaultAccount;
        writeTables(
            [](amb::archives::CodeTables& t) {
                t.setPaymentTerm(1, {"RIMESSA DIRETTA", ""});
                t.setPaymentTerm(2, {"BONIFICO 30 GG", ""});
                t.setPaymentTerm(3, {"RIBA 60 GG", ""});
                t.setDefaultAccount(DefaultAccount::MastroClienti, "0503");
                t.setDefaultAccount(DefaultAccount::MastroFornitori, "2601");
                t.setDefaultAccount(DefaultAccount::Costi, "60010001");
                t.setDefaultAccount(DefaultAccount::IvaCredito, "28010002");
                t.setDefaultAccount(DefaultAccount::EsentiAcquisti, "60020001");
            },
            false);
    }

    Host host;
    std::unique_ptr<ambfor::Program> program;
};

using SupplierProgram = SupplierProgramOn<ambtest::HeadlessHost>;
