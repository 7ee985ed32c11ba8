#include "common/program/skeleton.h"

#include "common/archives/code_tables.h"
#include "common/report/report_window.h"
#include "platform/forms/forms.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// What the archives and the owned objects of the test program did, in order.
std::vector<std::string> events;

struct TestFiles
{
    explicit TestFiles(vb::Err&) {}
    void open(const vb::Installation&, int company)
    {
        events.push_back("open " + std::to_string(company));
    }
    void close() { events.push_back("close"); }
};

struct Owned
{
    explicit Owned(std::string n) : name(std::move(n)) {}
    ~Owned() { events.push_back("gone " + name); }
    std::string name;
};

class TestProgram : public amb::program::Skeleton<TestFiles>
{
public:
    TestProgram(forms::Host& host, vb::Installation install, std::string arguments)
        : Skeleton(host, std::move(install), std::move(arguments))
    {
        main_ = &make<forms::Form>(app(), "principale");
        setMainForm(*main_);
        own(std::make_unique<Owned>("first"));
        own(std::make_unique<Owned>("second"));
    }
    // A window made on first use.
    Owned& later()
    {
        if (!later_)
            later_ = &own(std::make_unique<Owned>("later"));
        return *later_;
    }

private:
    forms::Form* main_ = nullptr;
    Owned* later_ = nullptr;
};

class SkeletonTest : public ambtest::InstallationTest
{
protected:
    void SetUp() override { events.clear(); }
    ambtest::HeadlessHost host;
};

TEST_F(SkeletonTest, LaunchCheckTakesTheCompanyOnlyFromAValidLine)
{
    const amb::launch::Tokens tokens = amb::launch::readTokens(install());
    struct Case
    {
        std::string arguments;
        bool valid;
        int company;
        size_t messages;
    };
    const Case cases[] = {
        {amb::launch::moduleArguments(tokens, 7), true, 7, 0},
        {tokens.older + "0070", false, 0, 1},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        host.clearMessages();
        if (c.messages)
            host.answerNext(forms::MsgResult::Ok, "Questo modulo non è compatibile con la "
                                                  "versione di Ambrelo in esecuzione");
        TestProgram program(host, install(), c.arguments);
        program.start();
        EXPECT_EQ(program.checkLaunch().has_value(), c.valid);
        EXPECT_EQ(program.company, c.company);
        EXPECT_EQ(program.app().quitting(), !c.valid);
        EXPECT_EQ(program.companyFile("ambrelo.cli"),
                  install().companyFile(c.company, "ambrelo.cli"));
        EXPECT_EQ(host.messages().size(), c.messages);
    }
}

TEST_F(SkeletonTest, ArchivesOpenForTheLaunchCompanyAndCloseBeforeTheFormsGoLastMadeFirst)
{
    {
        TestProgram program(host, install(),
                            amb::launch::moduleArguments(amb::launch::readTokens(install()), 12));
        program.start();
        ASSERT_TRUE(program.checkLaunch());
        program.openArchives();
        program.later();
        program.later();
        EXPECT_EQ(events, std::vector<std::string>{"open 12"});
    }
    EXPECT_EQ(events, (std::vector<std::string>{"open 12", "close", "gone later", "gone second",
                                                "gone first"}));
}

TEST_F(SkeletonTest, EndProgramClosesTheArchivesAndQuits)
{
    TestProgram program(host, install(), "");
    program.start();
    EXPECT_FALSE(program.app().quitting());
    program.endProgram();
    EXPECT_TRUE(program.app().quitting());
    EXPECT_EQ(events, std::vector<std::string>{"close"});
}

TEST_F(SkeletonTest, ReportContextAndCodeTablesFollowTheCompany)
{
    installation().addCompany(3, "ROSSI SRL");
    TestProgram program(host, install(),
                        amb::launch::moduleArguments(amb::launch::readTokens(install()), 3));
    const amb::report::ReportContext& context = program.reportContext();
    EXPECT_EQ(context.company, 0);
    program.start();
    ASSERT_TRUE(program.checkLaunch());
    EXPECT_EQ(context.company, 3);
    EXPECT_EQ(&program.reportContext(), &context);
    EXPECT_EQ(&context.settings, &program.settings());
    // The tables are read afresh: a cell changed in memory and absent from the file goes.
    amb::archives::CodeTables stored;
    stored.setCell(1, 1, 1, "IVA 22");
    vb::Err err;
    ASSERT_TRUE(stored.scrivitabelle(install().companyFile(3, "ambrelo.tab"), err));
    program.tabelle().setCell(1, 2, 1, "cambiata");
    program.caricatabelle();
    EXPECT_EQ(program.tabelle().cell(1, 1, 1), "IVA 22");
    EXPECT_EQ(program.tabelle().cell(1, 2, 1), "");
}

// Missing tables are empty tables, said to nobody; tables that are there and cannot be read are
// told naming the file, and what was read can never be written back over them.
TEST_F(SkeletonTest, UnreadableCodeTablesAreToldNamingTheFile)
{
    TestProgram program(host, install(),
                        amb::launch::moduleArguments(amb::launch::readTokens(install()), 0));
    program.start();
    ASSERT_TRUE(program.checkLaunch());
    host.setAutoAcknowledge(true);
    const std::string tab = install().companyFile(0, "ambrelo.tab");
    program.caricatabelle();
    EXPECT_TRUE(host.messages().empty());
    std::filesystem::create_directories(tab);
    program.caricatabelle();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.messages()[0].text.find("ambrelo.tab"), std::string::npos)
        << host.messages()[0].text;
    vb::Err err;
    EXPECT_FALSE(program.tabelle().scrivitabelle(tab, err));
}

TEST_F(SkeletonTest, ACommandNotYetAvailableSaysSo)
{
    TestProgram program(host, install(), "");
    program.start();
    host.answerNext(forms::MsgResult::Ok);
    amb::program::nonDisponibile(program.app());
    const ambtest::ShownMessage& shown = host.lastMessage();
    EXPECT_EQ(shown.text, "Funzione non ancora disponibile in questa versione di Ambrelo");
    EXPECT_EQ(shown.title, "Attenzione");
    EXPECT_EQ(shown.icon, forms::MsgIcon::Information);
}

} // namespace
