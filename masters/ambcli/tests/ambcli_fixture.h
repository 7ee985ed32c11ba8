#pragma once
// A test installation with the customer program started on company 000 over the headless
// host (or the desktop host), and helpers that put customers and documents straight into the
// archives.

#include "common/ambsel/ambsel.h"
#include "common/records/account.h"
#include "common/records/customer.h"
#include "common/report/print_file.h"
#include "common/testing/archives_fixture.h"
#include "masters/ambcli/ambcli.h"
#include "masters/ambcli/program.h"
#include "pdf/ambxpdf/program/tests/recorded_runs.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/codepage.h"
#include "platform/vb/process.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// What the store of a customer says when the documents by mail are ticked without an address.
inline constexpr const char* avvisoPosta =
    "Il cliente non ha un indirizzo e-mail: il documento non sarà inviato per posta elettronica";

// `Host` is the headless host, or the desktop host for the tests of the real widgets.
template <class Host> class CustomerProgramOn : public ambtest::ArchivesTest
{
public:
    // Starts the program with the current launch token for company 000.
    void startProgram() { ambtest::startModule(program, host, install()); }
    ambcli::Ambcli& form() { return program->ambcli(); }
    // A new customer with boxes `typed` (box, text) whose store is refused with `message`
    // (critical icon): the form stays new until the change is cancelled.
    void storeRefused(const std::vector<std::pair<int, std::string>>& typed,
                      const std::string& message)
    {
        form().bottone[1].click();
        for (const auto& [box, text] : typed)
            form().Text2[box].userEdit(text);
        host.answerNext(forms::MsgResult::Ok, message);
        form().bottone[9].click();
        EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);
        EXPECT_EQ(form().modo(), ambcli::Modo::New);
        form().bottone[8].click();
    }

    // From now on the program's runs of other programs (the PDF program) are recorded in
    // `started` instead of run, and each succeeds: the PDF program's run leaves a file at the
    // PDF path of its command line.
    void recordStarts()
    {
        program->runProgram = ambxpdf::test::recordedRuns(installation(), started);
    }
    // The lines of the print description file.
    std::vector<std::string> printFileLines()
    {
        return installation().readText(amb::report::printFilePath(install()));
    }
    // A window's print routes (`print(1)` the PDF, `print(2)` the printer) over a customer that
    // cannot be read: each says the customers' file, prints nothing and hands nothing to the PDF
    // program; readable again, the PDF route prints a title line `title`. Starts are recorded.
    void expectNoPrintOverAnUnreadableCustomer(const std::function<void(int)>& print,
                                               const std::string& title)
    {
        recordStarts();
        const std::string printFile = amb::report::printFilePath(install());
        std::filesystem::remove(printFile);
        vb::RandomFile& cli = program->files().cli.file();
        host.setAutoAcknowledge(true);
        for (int route : {1, 2}) {
            SCOPED_TRACE(route == 1 ? "pdf" : "printer");
            ambtest::failReads(cli);
            host.clearMessages();
            print(route);
            EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.cli")));
            EXPECT_TRUE(started.empty());
            EXPECT_TRUE(host.printJobs().empty());
            EXPECT_FALSE(std::filesystem::exists(printFile));
            ASSERT_TRUE(cli.open(cli.path())); // reads again
        }
        print(1);
        ASSERT_EQ(started.size(), 1u);
        bool titled = false;
        for (const auto& l : printFileLines())
            titled = titled || l == title;
        EXPECT_TRUE(titled);
    }

    // Writes a customer at record n with its index entry at position n and sets the count.
    void putCustomer(long n, const std::string& name, bool sorted = true,
                     const std::string& vat = "")
    {
        amb::records::RecCliente r;
        r.ragsoc1 = name;
        r.partitaiva = vat;
        r.contocliente = "05030001";
        writeRecord("ambrelo.cli", n, r);
        putNameIndex("ambrelo.src", n, vb::ucase(name), n);
        setCount(Slot::Clienti, n, sorted ? 0 : 1);
    }
    // Writes the chart of accounts, records 1 to n in the order given (code, description),
    // and sets its count to n.
    void putAccounts(const std::vector<std::pair<std::string, std::string>>& accounts)
    {
        for (size_t i = 0; i < accounts.size(); ++i) {
            amb::records::RecConto a;
            a.codice = accounts[i].first;
            a.descrizione = accounts[i].second;
            writeRecord("ambrelo.con", static_cast<long>(i) + 1, a);
        }
        setCount(Slot::Conti, static_cast<long>(accounts.size()));
    }

    // The default accounts of the code tables: customers' ledger 05 03, revenue, VAT, exempt.
    void writeCodeTables()
    {
        std::vector<std::string> lines(788);
        lines[0] = "22";
        lines[152] = "0503";
        lines[154] = "70010001";
        lines[156] = "40010001";
        lines[158] = "70020001";
        lines[400 + 2] = "CORRIERE ROSSI";
        lines[400 + 3] = "VIA MILANO 2";
        lines[400 + 4] = "*";
        writeText(companyFile("ambrelo.tab"), lines);
    }

    Host host;
    std::unique_ptr<ambcli::Program> program;
    std::vector<std::string> started;
};

using CustomerProgram = CustomerProgramOn<ambtest::HeadlessHost>;
