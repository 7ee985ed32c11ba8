#pragma once
// The fixture base of the programs' tests: a test installation with helpers that put counters,
// code tables and index entries straight into company 000's archives, and the start of a
// program on that company. A program's fixture extends it with what is its own:
//
//     template <class Host> class CustomerProgramOn : public ambtest::ArchivesTest
//     {
//     public:
//         void startProgram() { ambtest::startModule(program, host, install()); }
//         Host host;
//         std::unique_ptr<ambcli::Program> program;
//     };

#include "common/archives/code_tables.h"
#include "common/launch/launch.h"
#include "common/records/article.h"
#include "common/records/counters.h"
#include "common/records/customer.h"
#include "common/records/movement.h"
#include "common/records/supplier.h"
#include "platform/testing/fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <type_traits>

namespace ambtest {

class ArchivesTest : public InstallationTest
{
public:
    using Slot = amb::records::CounterSlot;

    // Counter `slot` of the company's counters file.
    amb::records::RecContatore counter(Slot slot) const;
    // Writes counter `slot`; a failed write fails the test.
    void writeCounter(Slot slot, const amb::records::RecContatore& record) const;
    // Sets the count of `slot` and its changed flag; its other fields stay.
    void setCount(Slot slot, long count, int changed = 0) const;

    // Company files as they are now (a missing one as empty), for the cases of a table that
    // each start again from them: putBack() writes them back.
    using KeptFiles = std::vector<std::pair<std::string, std::string>>;
    KeptFiles keep(const std::vector<std::string>& names) const
    {
        KeptFiles kept;
        for (const std::string& name : names)
            kept.emplace_back(name, readBytes(companyFile(name)));
        return kept;
    }
    void putBack(const KeptFiles& kept) const
    {
        for (const auto& [name, bytes] : kept)
            writeBytes(companyFile(name), bytes);
    }

    // Writes the company's code tables after `change` set them, on what the file holds or,
    // with `overFile` false, on empty tables.
    void writeTables(const std::function<void(amb::archives::CodeTables&)>& change,
                     bool overFile = true) const;

    // Customer n with its index entry at position n (the name in capitals), and a count of n;
    // `change` sets its further fields. A fixture whose customers need more declares its own.
    void putCustomer(long n, const std::string& name,
                     const std::function<void(amb::records::RecCliente&)>& change = {}) const;

    // Supplier n with its index entry at position n (the name in capitals), and a count of n.
    void putSupplier(long n, const std::string& name,
                     const std::function<void(amb::records::RecFornitore&)>& change = {}) const;

    // Article n with its code-index entry at position n and a count of n: its code, the
    // description "Articolo " + code, its stock, price list 1 at 10 and VAT code 1; `change`
    // sets its further fields.
    void putArticle(long n, const std::string& codice, double disponibile,
                    const std::function<void(amb::records::RecArticolo&)>& change = {}) const;

    // Issued invoice n, which slot 7 then counts: number `numero` issued on `dataemissione`
    // ("yyyymmdd"), its stamp and its rows-file link; no rows file is written.
    void putIssuedInvoice(long n, const std::string& numero, const std::string& dataemissione,
                          double marcatempo, float link) const;

    // Runs `work` here while a program of another desk (a second process) holds company 000
    // (archives::useCompany), from before `work` starts until it has ended: a work tried while
    // another desk has the company open. False when either side failed.
    bool whileAnotherDeskHoldsTheCompany(const std::function<bool()>& work) const;

    // Warehouse movement `m` appended to ambrelo.mag at the count of slot 11 plus one, the
    // count raised; its record number.
    long putMovement(const amb::records::RecMovMag& m) const;

    // Another document issued, as a DDT's goods issue, in the moment of an issued invoice's
    // save lost by a crash: the stamp of the header it left just past the count of slot 7, or
    // `otherwise` (a day serial with the time as fraction) when that place holds none. Its stamp
    // is taken under the stamp lock as every writer takes it, then one issue movement of
    // `quantity` of article `article` carries it, with its effect. Its stamp; 0 when it could not
    // be stored (the test fails then).
    double issueInLostSaveMoment(int16_t article, double quantity, double otherwise) const;

    // The chart of accounts: account n (from 1) with code `codes[n - 1]` and the description
    // "CONTO n", and the count of slot 6.
    void putAccounts(const std::vector<std::string>& codes) const;

    // Entry `position` of a name index (ambrelo.src, ambrelo.srf...): `key` names record
    // `record`.
    void putNameIndex(const std::string& file, long position, const std::string& key,
                      long record) const;
};

// Whether messages shown while a program runs wait for their scripted answer, or are
// acknowledged by the headless host (the tests then read them in its messages()).
enum class Messages { Scripted, Acknowledged };

// Makes `program` of type P over `host` on `arguments` (by default the module launch line of
// company 000 with the current token), has `prepare` set it up, and starts it. `program`
// holds it before its start, so that what runs during the start finds it.
template <class P, class H>
void startModule(std::unique_ptr<P>& program, H& host, vb::Installation& install,
                 const std::string& arguments = {}, Messages messages = Messages::Scripted,
                 const std::function<void(std::type_identity_t<P>&)>& prepare = {})
{
    program = std::make_unique<P>(
        host, install,
        arguments.empty() ? amb::launch::moduleArguments(amb::launch::readTokens(install), 0)
                          : arguments);
    if (prepare)
        prepare(*program);
    if constexpr (requires { host.setAutoAcknowledge(true); })
        if (messages == Messages::Acknowledged)
            host.setAutoAcknowledge(true);
    program->start();
}

} // namespace ambtest
