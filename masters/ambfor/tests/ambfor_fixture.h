#pragma once
// A test installation with the supplier program started on company 000 over the headless
// host (or the desktop host), and helpers that put suppliers and documents straight into the
// archives.

#include "common/archives/code_tables.h"
#include "common/archives/counters_file.h"
#include "common/launch/launch.h"
#include "common/records/account.h"
#include "common/records/name_index.h"
#include "common/records/supplier.h"
#include "masters/ambfor/ambfor.h"
#include "masters/ambfor/program.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

template <class Host> class SupplierProgramOn : public ambtest::InstallationTest
{
public:
    using Slot = amb::records::CounterSlot;

    // Starts the program with the current launch token for company 000.
    void startProgram()
    {
        auto tokens = amb::launch::readTokens(install());
        program = std::make_unique<ambfor::Program>(host, install(),
                                                    amb::launch::moduleArguments(tokens, 0));
        program->start();
    }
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
        amb::records::RecIndice e;
        e.chiave = vb::ucase(name);
        e.numrec = static_cast<int16_t>(n);
        writeRecord("ambrelo.srf", n, e);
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
    void setCount(Slot slot, long count, int changed = 0)
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        tot.open(companyFile("ambrelo.tot"));
        auto rec = tot.read(slot);
        rec.count = static_cast<int16_t>(count);
        rec.changed = static_cast<int16_t>(changed);
        EXPECT_TRUE(tot.write(slot, rec));
    }
    amb::records::RecContatore counter(Slot slot)
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        tot.open(companyFile("ambrelo.tot"));
        return tot.read(slot);
    }
    template <class R> R readRecord(const std::string& file, long n)
    {
        vb::Err err;
        vb::Archive<R> a(err);
        a.open(companyFile(file));
        return a.get(n);
    }
    template <class R> void writeRecord(const std::string& file, long n, const R& r)
    {
        vb::Err err;
        vb::Archive<R> a(err);
        a.open(companyFile(file));
        EXPECT_TRUE(a.put(n, r));
    }
    // Bytes [offset, offset + width) of record n of a company file.
    std::string bytesAt(const std::string& file, int length, long n, int offset, int width)
    {
        std::string all = readBytes(companyFile(file));
        return all.substr(static_cast<size_t>((n - 1) * length + offset),
                          static_cast<size_t>(width));
    }

    // The code tables: three payment terms and the supplier defaults (ledger 26 01 for new
    // suppliers, cost 60010001, VAT 28010002, exempt 60020001).
    void writeCodeTables()
    {
        using amb::archives::DefaultAccount;
        amb::archives::CodeTables t;
        t.setPaymentTerm(1, {"RIMESSA DIRETTA", ""});
        t.setPaymentTerm(2, {"BONIFICO 30 GG", ""});
        t.setPaymentTerm(3, {"RIBA 60 GG", ""});
        t.setDefaultAccount(DefaultAccount::MastroClienti, "0503");
        t.setDefaultAccount(DefaultAccount::MastroFornitori, "2601");
        t.setDefaultAccount(DefaultAccount::Costi, "60010001");
        t.setDefaultAccount(DefaultAccount::IvaCredito, "28010002");
        t.setDefaultAccount(DefaultAccount::EsentiAcquisti, "60020001");
        vb::Err err;
        ASSERT_TRUE(t.scrivitabelle(companyFile("ambrelo.tab"), err));
    }

    Host host;
    std::unique_ptr<ambfor::Program> program;
};

using SupplierProgram = SupplierProgramOn<ambtest::HeadlessHost>;
