// The company windows of the main program that open a company's files hold the company while
// they are open, and a code table window of another desk keeps a restore out until it closes.
#include "shell/company/tests/company_fixture.h"

#include "common/archives/company_use.h"
#include "common/archives/counters_file.h"
#include "platform/testing/two_processes.h"
#include "shell/company/zularip.h"
#include "shell/company/zulcrea.h"
#include "shell/tables/table_forms.h"
#include "shell/tables/testing/company_hold_check.h"
#include "shell/tables/zultpag.h"

#include <optional>

namespace amb::company::test {

namespace {

std::vector<std::string> numberedTable(const std::string& prefix)
{
    std::vector<std::string> lines;
    for (int n = 1; n <= 930; ++n)
        lines.push_back(prefix + std::to_string(n));
    return lines;
}

} // namespace

// The company header window (changing, duplicating or deleting the company in use), the
// counters editor, the settings check, the read-only check and the backup window hold the
// company from their load until they close.
TEST_F(CompanyTest, TheCompanyWindowsHoldTheCompanyWhileOpen)
{
    std::vector<amb::tables::testing::HeldWindow> windows;
    const auto window = [&](const std::string& name, int mode) {
        return amb::tables::testing::HeldWindow{
            name + (mode > 0 ? " mode " + std::to_string(mode) : std::string()),
            [this, name, mode] {
                main.modo = mode;
                company.show(name);
            },
            [this, name] { app.findForm(name)->unload(); },
            [this, name]() -> forms::Form& { return *app.findForm(name); }};
    };
    for (int mode : {2, 3, 4})
        windows.push_back(window("zulcrea", mode));
    for (const char* name : {"zulaind", "zulaver", "zulalet", "zulabak"})
        windows.push_back(window(name, 0));
    amb::tables::testing::expectWindowsHoldTheCompany(host, install(), 0, windows);
}

// Desk B has the payment terms open when desk A asks to restore a copy of the company: the
// restore is refused, naming other computers, and B's save lands on the tables as they are.
// Once B's window is closed the restore runs, and a table B saves afterwards keeps the restored
// lines it did not change.
TEST_F(CompanyTest, ACodeTableOpenAtAnotherDeskKeepsARestoreOutAndNeverWritesOverWhatItRestored)
{
    vb::Err err;
    ASSERT_TRUE(archives::CountersFile::create(companyFile("ambrelo.tot"), err));
    writeText(companyFile("ambrelo.tab"), numberedTable("L"));
    installation().addCompany(995, "DUPLICATO");
    writeText(companyFile("ambrelo.tab", 995), numberedTable("R"));
    const std::string open = companyFile("B open"), refused = companyFile("A refused"),
                      saved = companyFile("B saved"), restored = companyFile("A restored");

    std::string refusal;
    std::string afterRestore;
    const auto desks = ambtest::inTwoProcesses([&](int process) {
        if (process == 2) {
            // Desk B: a main program of its own showing the payment terms of company 000.
            ambtest::HeadlessHost hostB;
            forms::Application appB{hostB};
            amb::tables::StandaloneMainWindow mainB{appB, install()};
            amb::tables::TableForms tablesB{mainB};
            appB.start();
            const auto saveTerm3 = [&](const std::string& text) {
                tablesB.show("zultpag");
                tablesB.zultpag().Text1[2].userEdit(text);
                tablesB.zultpag().bottone[1].click();
                return !tablesB.zultpag().loaded();
            };
            tablesB.show("zultpag");
            if (!tablesB.zultpag().loaded() || !ambtest::markStep(open) ||
                !ambtest::waitForStep(refused))
                return false;
            tablesB.zultpag().Text1[2].userEdit("RIMESSA");
            tablesB.zultpag().bottone[1].click();
            if (tablesB.zultpag().loaded() || !ambtest::markStep(saved) ||
                !ambtest::waitForStep(restored))
                return false;
            return saveTerm3("BONIFICO");
        }
        // Desk A: the restore of duplicate 995 over company 000.
        if (!ambtest::waitForStep(open))
            return false;
        company.show("zularip");
        Zularip& w = company.zularip();
        w.copia[7 + 4].click(); // 995
        host.answerNext(forms::MsgResult::Yes, w.question());
        w.bottone[1].click();
        refusal = host.lastMessage().text;
        if (!ambtest::markStep(refused) || !ambtest::waitForStep(saved))
            return false;
        host.answerNext(forms::MsgResult::Yes, w.question());
        w.bottone[1].click();
        afterRestore = host.lastMessage().text;
        return ambtest::markStep(restored);
    });
    ASSERT_TRUE(desks.first);
    EXPECT_TRUE(desks.second);
    EXPECT_EQ(refusal, "Prima di procedere al ripristino delle copie di backup è necessario "
                       "chiudere i programmi di Ambrelo in uso sull'azienda 000, anche sugli "
                       "altri computer.");
    EXPECT_EQ(afterRestore, "Ripristino terminato");
    // The restored tables with B's later change of term 3: no line of B's first copy, and
    // the lines the payment terms do not write as restored.
    const std::vector<std::string> after = readText(companyFile("ambrelo.tab"));
    ASSERT_EQ(after.size(), 930u);
    EXPECT_EQ(after[96], "BONIFICO");
    const std::vector<std::string> restoredTables = numberedTable("R");
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_NE(after[i].substr(0, 1), "L") << "line " << i + 1 << ": " << after[i];
        if (i < 92) {
            EXPECT_EQ(after[i], restoredTables[i]) << "line " << i + 1;
        }
    }
}

// The deletion from the company window is refused while another program holds the company; the
// window then holds the company again. When another desk's work has taken the company alone
// meanwhile, the window cannot: it says so and closes, rather than stay open holding nothing.
TEST_F(CompanyTest, TheCompanyWindowThatCannotHoldItsCompanyAgainAfterARefusedDeletionCloses)
{
    installation().addCompany(7, "SETTE");
    const std::string tot = companyFile("ambrelo.tot", 7);
    writeBytes(tot, std::string(600, '\0'));
    main.azienda = 7;
    main.modo = 4;
    company.show("zulcrea");
    ASSERT_TRUE(company.zulcrea().loaded());
    vb::Err err;
    std::optional<vb::FileLock> otherProgram = amb::archives::useCompany(err, tot);
    ASSERT_TRUE(otherProgram->locked());
    std::optional<vb::FileLock> otherWork;
    const std::vector<std::string> list = readText(programFile("ambrelo.azi"));
    host.answerNext(forms::MsgResult::Yes, "Sei sicuro di voler eliminare l'azienda visualizzata?");
    // While the refusal is on the screen the other program ends and another desk's restore
    // takes the company alone.
    host.whileShown("Prima di procedere all'eliminazione dell'azienda è necessario chiudere i "
                    "programmi di Ambrelo in uso sull'azienda 007, anche sugli altri computer.",
                    [&] {
                        otherProgram.reset();
                        vb::Err e;
                        otherWork.emplace(amb::archives::companyAlone(e, tot));
                    });
    host.clearMessages();
    company.zulcrea().bottone[1].click();
    ASSERT_TRUE(otherWork && otherWork->locked());
    EXPECT_EQ(host.lastMessage().text,
              "Gli archivi della ditta 007 sono in corso di riscrittura (riordino, compattazione, "
              "azzeramento, ripristino, conversione, eliminazione o copia) su questo o su un altro "
              "computer: la finestra viene chiusa. Riaprirla al termine del lavoro.");
    EXPECT_FALSE(company.zulcrea().loaded());
    EXPECT_EQ(readText(programFile("ambrelo.azi")), list);
}

} // namespace amb::company::test
