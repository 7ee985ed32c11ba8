// The work of the suite that writes an archive of the demo company anew, each through its own
// window, while a program of another desk holds the company: every one is refused, saying so,
// and leaves every file of the company as it was.
#include "accounting/ambgio/ambgio.h"
#include "accounting/ambgio/program.h"
#include "accounting/ambpia/ambpia.h"
#include "accounting/ambpia/program.h"
#include "common/archives/company_use.h"
#include "platform/forms/forms.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/two_processes.h"
#include "purchases/ambdep/ambdep.h"
#include "purchases/ambdep/program.h"
#include "purchases/ambftr/ambftr.h"
#include "purchases/ambftr/program.h"
#include "purchases/amblav/amblav.h"
#include "purchases/amblav/program.h"
#include "purchases/amborf/amborc.h"
#include "purchases/amborf/program.h"
#include "sales/ambble/ambble.h"
#include "sales/ambble/program.h"
#include "sales/ambfte/ambfte.h"
#include "sales/ambfte/program.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/program.h"
#include "sales/ambpre/ambpre.h"
#include "sales/ambpre/program.h"
#include "sales/ambrfe/ambfte.h"
#include "sales/ambrfe/program.h"
#include "shell/ambdemo/testing/demo_test.h"
#include "shell/yearend/ambchk.h"
#include "shell/yearend/year_end_forms.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// Every file of the folder (its sub-folders' too) by its path, with its bytes.
std::map<std::string, std::string> filesOf(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().string()] = {std::istreambuf_iterator<char>(in), {}};
        }
    return files;
}

// A window that writes an archive anew, open and about to be asked for its work.
struct Opened
{
    std::shared_ptr<void> keep; // the program, or the main program's windows
    std::function<void()> work;
};

// The main program's year-end windows over the host, with the accounting check open.
struct YearEnd
{
    explicit YearEnd(forms::Host& host, const vb::Installation& install)
        : app(host), forms({app, install, [] { return 0; }, tipofunzione, primaattivazione})
    {
        app.start();
        forms.show("ambchk");
    }
    forms::Application app;
    int tipofunzione = 0;
    int primaattivazione = 0;
    amb::yearend::YearEndForms forms;
};

class DemoDesks : public ambdemo::testing::DemoTest
{
protected:
    // Module program P started on the demo company, `work` what asks for its work.
    template <class P> Opened module(std::function<void(P&)> work)
    {
        auto program = std::make_shared<P>(host, install, args());
        program->start();
        return {program, [program, work] { work(*program); }};
    }
    ambtest::HeadlessHost host;
};

} // namespace

TEST_F(DemoDesks, EveryWorkThatWritesAnArchiveAnewIsRefusedWhileAnotherDeskHoldsTheCompany)
{
    makeDemo();
    host.setAutoAcknowledge(true);
    struct Case
    {
        const char* what;
        const char* work; // as the refusal names it
        std::function<Opened()> open;
    };
    const Case cases[] = {
        {"the DDT register's re-sort", "al riordino",
         [&] {
             return module<ambble::Program>(
                 [](ambble::Program& p) { p.ambble().indice[ambble::indiceRiordina].click(); });
         }},
        {"the issued invoices' reorder", "al riordino",
         [&] {
             return module<ambfte::Program>([](ambfte::Program& p) {
                 p.ambfte().bottone[2].click(); // the orders
                 p.ambfte().bottone[7].click(); // by number
             });
         }},
        {"the received invoices' reorder", "al riordino",
         [&] {
             return module<ambftr::Program>([](ambftr::Program& p) {
                 p.ambftr().bottone[2].click(); // the orders
                 p.ambftr().bottone[5].click(); // by registration date
             });
         }},
        {"the receipts' re-sort", "al riordino",
         [&] {
             return module<ambrfe::Program>([](ambrfe::Program& p) {
                 p.ambfte().bottone[ambrfe::bottoneRiordina].click();
                 p.ambfte().bottone[ambrfe::bottonePerNumero].click();
             });
         }},
        {"the journal's reorder", "al riordino",
         [&] {
             return module<ambgio::Program>(
                 [](ambgio::Program& p) { p.ambgio().bottone[ambgio::bottoneRiordina].click(); });
         }},
        {"the chart's check", "alla verifica del piano dei conti",
         [&] {
             // Refused before its question.
             return module<ambpia::Program>(
                 [](ambpia::Program& p) { p.ambpia().bottone[ambpia::bottoneVerifica].click(); });
         }},
        {"the quotes' compaction", "alla compattazione",
         [&] {
             return module<ambpre::Program>([](ambpre::Program& p) { p.ambpre().srtt[0].click(); });
         }},
        {"the customer orders' compaction", "alla compattazione",
         [&] {
             return module<amborc::Program>([](amborc::Program& p) { p.amborc().srtt[0].click(); });
         }},
        {"the supplier orders' compaction", "alla compattazione",
         [&] {
             return module<amborf::Program>([](amborf::Program& p) { p.amborc().srtt[0].click(); });
         }},
        {"the deposits' compaction", "alla compattazione",
         [&] {
             return module<ambdep::Program>([](ambdep::Program& p) { p.ambdep().srtt[0].click(); });
         }},
        {"the processing's compaction", "alla compattazione",
         [&] {
             return module<amblav::Program>([](amblav::Program& p) { p.amblav().srtt[0].click(); });
         }},
        {"the accounting check", "al controllo contabile",
         [&] {
             auto windows = std::make_shared<YearEnd>(host, install);
             return Opened{windows, [windows] { windows->forms.ambchk().bottone[1].click(); }};
         }},
    };
    const std::string tot = install.companyFile(0, "ambrelo.tot");
    const std::string held = (root / "held").string(), done = (root / "done").string();
    const auto desks = ambtest::inTwoProcesses([&](int process) {
        if (process == 2) {
            // Another desk's program, holding the company until every work was tried here.
            vb::Err err;
            const vb::FileLock use = amb::archives::useCompany(err, tot);
            return use.locked() && ambtest::markStep(held) && ambtest::waitForStep(done, 600000);
        }
        if (!ambtest::waitForStep(held))
            return false;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const std::map<std::string, std::string> before = filesOf(install.companyFolder(0));
            {
                const Opened opened = c.open();
                host.clearMessages();
                opened.work();
                EXPECT_EQ(host.lastMessage().text,
                          std::string("Prima di procedere ") + c.work +
                              " è necessario chiudere i programmi di Ambrelo in uso sull'azienda "
                              "000, anche sugli altri computer.");
                EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);
            }
            EXPECT_TRUE(filesOf(install.companyFolder(0)) == before) << "a file changed";
        }
        return ambtest::markStep(done);
    });
    EXPECT_TRUE(desks.first);
    EXPECT_TRUE(desks.second);
}
