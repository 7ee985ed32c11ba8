#include "common/program/skeleton.h"

#include "common/archives/code_tables.h"
#include "common/archives/company_use.h"
#include "common/archives/interrupted_reset.h"
#include "common/report/report_window.h"
#include "platform/forms/forms.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/read_only_user.h"
#include "platform/testing/two_processes.h"
#include "platform/testing/watched_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// What the archives and the owned objects of the test program did, in order.
std::vector<std::string> events;
// When set, the test archives' opening fails on this file, as an archive that cannot be opened.
std::string failingArchive;

struct TestFiles
{
    explicit TestFiles(vb::Err& e) : err(e) {}
    void open(const vb::Installation&, int company)
    {
        events.push_back("open " + std::to_string(company));
        if (!failingArchive.empty())
            err.raise(vb::ErrorCode::PermissionDenied, failingArchive);
    }
    void close() { events.push_back("close"); }
    vb::Err& err;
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

// A program of the suite that opens no archives.
class NoFilesProgram : public amb::program::Skeleton<amb::program::NoFiles>
{
public:
    NoFilesProgram(forms::Host& host, vb::Installation install, std::string arguments)
        : Skeleton(host, std::move(install), std::move(arguments))
    {
        setMainForm(make<forms::Form>(app(), "principale"));
    }
};

class SkeletonTest : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        events.clear();
        failingArchive.clear();
    }
    void TearDown() override { failingArchive.clear(); }
    // A program started with `arguments` says `said`, opens no archive and ends.
    void expectRefusedAtStart(const std::string& arguments, const std::string& said)
    {
        host.answerNext(forms::MsgResult::Ok, said);
        TestProgram program(host, install(), arguments);
        program.start();
        EXPECT_FALSE(program.checkLaunch());
        EXPECT_TRUE(program.app().quitting());
        EXPECT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(events, std::vector<std::string>{});
    }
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
    installation().addCompany(7, "ROSSI SRL");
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

// A program started on a company whose folder is not there (deleted, moved, a stale launch line)
// says so naming the folder, opens nothing and ends; one that opens no archives starts as usual.
TEST_F(SkeletonTest, AMissingCompanyFolderIsSaidNamingItAndNothingIsOpened)
{
    const amb::launch::Tokens tokens = amb::launch::readTokens(install());
    const std::string folder = install().companyFolder(5);
    const std::string text = "La cartella dei dati della ditta 005 non esiste:\n" + folder +
                             "\n\nLa ditta è stata cancellata, oppure la sua cartella è stata "
                             "spostata o rinominata. Il programma termina senza aprire gli "
                             "archivi: scegliere un'altra ditta dal programma principale, oppure "
                             "riportare la cartella al suo posto o ripristinare la ditta da una "
                             "copia di backup.";
    {
        SCOPED_TRACE("missing");
        host.answerNext(forms::MsgResult::Ok, text);
        TestProgram program(host, install(), amb::launch::moduleArguments(tokens, 5));
        program.start();
        EXPECT_FALSE(program.checkLaunch());
        EXPECT_TRUE(program.app().quitting());
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.messages()[0].text, text);
        EXPECT_EQ(host.messages()[0].title, "Attenzione");
        EXPECT_FALSE(std::filesystem::exists(folder));
    }
    EXPECT_EQ(events, (std::vector<std::string>{"close", "gone second", "gone first"}));
    {
        SCOPED_TRACE("no archives");
        host.clearMessages();
        NoFilesProgram program(host, install(), amb::launch::moduleArguments(tokens, 5));
        program.start();
        EXPECT_TRUE(program.checkLaunch());
        EXPECT_FALSE(program.app().quitting());
        EXPECT_TRUE(host.messages().empty());
    }
    {
        SCOPED_TRACE("there");
        events.clear();
        host.clearMessages();
        installation().addCompany(5, "ROSSI SRL");
        TestProgram program(host, install(), amb::launch::moduleArguments(tokens, 5));
        program.start();
        ASSERT_TRUE(program.checkLaunch());
        EXPECT_TRUE(program.openArchives());
        EXPECT_FALSE(program.app().quitting());
        EXPECT_TRUE(host.messages().empty());
        EXPECT_EQ(events, std::vector<std::string>{"open 5"});
    }
}

// An archive that cannot be opened is said naming its file, and the program ends there rather
// than showing its windows empty.
TEST_F(SkeletonTest, AnArchiveThatCannotBeOpenedIsSaidNamingItAndEndsTheProgram)
{
    failingArchive = companyFile("ambrelo.cli");
    const std::string text = "Operazione non riuscita sul file " + failingArchive;
    TestProgram program(host, install(),
                        amb::launch::moduleArguments(amb::launch::readTokens(install()), 0));
    program.start();
    ASSERT_TRUE(program.checkLaunch());
    host.answerNext(forms::MsgResult::Ok);
    EXPECT_FALSE(program.openArchives());
    EXPECT_TRUE(program.app().quitting());
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].text.rfind(text, 0), 0u) << host.messages()[0].text;
    EXPECT_EQ(events, (std::vector<std::string>{"open 0", "close"}));
}

TEST_F(SkeletonTest, ArchivesOpenForTheLaunchCompanyAndCloseBeforeTheFormsGoLastMadeFirst)
{
    installation().addCompany(12, "ROSSI SRL");
    {
        TestProgram program(host, install(),
                            amb::launch::moduleArguments(amb::launch::readTokens(install()), 12));
        program.start();
        ASSERT_TRUE(program.checkLaunch());
        EXPECT_TRUE(program.openArchives());
        program.later();
        program.later();
        EXPECT_EQ(events, std::vector<std::string>{"open 12"});
    }
    EXPECT_EQ(events, (std::vector<std::string>{"open 12", "close", "gone later", "gone second",
                                                "gone first"}));
}

// A program that opens the company's archives holds the company from its launch check to its
// end, so that work that rewrites the archives whole does not run under it; while such work has
// the company alone, the program says so and ends without opening anything.
TEST_F(SkeletonTest, AProgramHoldsTheCompanyWhileItRunsAndEndsWhileTheCompanyIsRewritten)
{
    installation().addCompany(4, "ROSSI SRL");
    const std::string tot = install().companyFile(4, "ambrelo.tot");
    writeBytes(tot, std::string(600, '\0'));
    const std::string arguments =
        amb::launch::moduleArguments(amb::launch::readTokens(install()), 4);
    {
        SCOPED_TRACE("running");
        TestProgram program(host, install(), arguments);
        program.start();
        ASSERT_TRUE(program.checkLaunch());
        ASSERT_TRUE(program.openArchives());
        vb::Err err;
        EXPECT_FALSE(amb::archives::companyAlone(err, tot).locked());
        EXPECT_TRUE(err.pendingIs(vb::ErrorCode::PermissionDenied));
        err.dismiss("looked at above");
        NoFilesProgram other(host, install(), arguments);
        other.start();
        EXPECT_TRUE(other.checkLaunch());
    }
    vb::Err err;
    {
        const vb::FileLock alone = amb::archives::companyAlone(err, tot);
        ASSERT_TRUE(alone.locked()) << "the ended program let the company go";
        SCOPED_TRACE("while the company is rewritten");
        events.clear();
        host.clearMessages();
        expectRefusedAtStart(arguments,
                             "Gli archivi della ditta 004 sono in corso di riscrittura (riordino, "
                             "compattazione, azzeramento, ripristino, conversione, eliminazione o "
                             "copia) su questo o su un altro computer: il programma termina senza "
                             "aprirli. Riavviarlo al termine del lavoro.");
        // A program that opens no archive starts all the same.
        NoFilesProgram other(host, install(), arguments);
        other.start();
        EXPECT_TRUE(other.checkLaunch());
        EXPECT_FALSE(other.app().quitting());
    }
    EXPECT_EQ(events, (std::vector<std::string>{"close", "gone second", "gone first"}));
}

// A company whose annual reset was cut short may hold archives part reset and counts not yet
// the new ones: a program refuses it, naming the reset, and opens nothing, until the reset is
// run again and finishes it (its journal gone).
TEST_F(SkeletonTest, AProgramRefusesACompanyWhoseAnnualResetWasInterrupted)
{
    installation().addCompany(4, "ROSSI SRL");
    writeBytes(install().companyFile(4, "ambrelo.tot"), std::string(600, '\0'));
    const std::string journal = install().companyFile(4, amb::archives::resetJournalName);
    writeBytes(journal, "avanti\n");
    const std::string arguments =
        amb::launch::moduleArguments(amb::launch::readTokens(install()), 4);
    expectRefusedAtStart(arguments,
                         "L'azzeramento annuale dell'azienda 004 è stato interrotto prima del "
                         "termine: ripeterlo dal programma principale per completarlo: il "
                         "programma termina senza aprirne gli archivi.");
    events.clear();
    host.clearMessages();
    std::filesystem::remove(journal);
    TestProgram program(host, install(), arguments);
    program.start();
    EXPECT_TRUE(program.checkLaunch());
    EXPECT_TRUE(program.openArchives());
    EXPECT_TRUE(host.messages().empty());
}

// A program's own work that writes an archive anew takes the company alone from the program's
// hold, without ever letting it go: refused, naming them, while this computer shows another
// program's windows, and while a program of another desk holds the company; held, it keeps
// every other program out, and when it ends the program holds the company as before.
TEST_F(SkeletonTest, AProgramsWorkTakesTheCompanyAloneFromItsHoldAndGivesItBack)
{
    installation().addCompany(4, "ROSSI SRL");
    const std::string tot = install().companyFile(4, "ambrelo.tot");
    writeBytes(tot, std::string(600, '\0'));
    TestProgram program(host, install(),
                        amb::launch::moduleArguments(amb::launch::readTokens(install()), 4));
    program.start();
    ASSERT_TRUE(program.checkLaunch());
    host.setAutoAcknowledge(true);
    const std::string held = root() + "/held", done = root() + "/done";
    const auto desks = ambtest::inTwoProcesses([&](int process) {
        if (process == 2) {
            // Another desk's program holds the company until this desk has tried.
            vb::Err e;
            const vb::FileLock use = amb::archives::useCompany(e, tot);
            return use.locked() && ambtest::markStep(held) && ambtest::waitForStep(done);
        }
        if (!ambtest::waitForStep(held))
            return false;
        host.clearMessages();
        const bool refused = !program.companyForWork("al riordino");
        return ambtest::markStep(done) && refused;
    });
    EXPECT_TRUE(desks.first) << "taken alone while another desk held the company";
    EXPECT_TRUE(desks.second);
    EXPECT_EQ(host.lastMessage().text,
              "Prima di procedere al riordino è necessario chiudere i programmi di Ambrelo in "
              "uso sull'azienda 004, anche sugli altri computer.");

    // Programs of this computer hold the company: those on it are named, not those on another.
    program.programsHere = [](int on) {
        return on == 4 ? std::vector<std::string>{"Gestione iva", "Anagrafica clienti"}
                       : std::vector<std::string>{"Prima nota cassa"};
    };
    {
        vb::Err e;
        const vb::FileLock here = amb::archives::useCompany(e, tot);
        ASSERT_TRUE(here.locked());
        EXPECT_FALSE(program.companyForWork("alla compattazione"));
        EXPECT_EQ(host.lastMessage().text,
                  "Prima di procedere alla compattazione è necessario chiudere i programmi di "
                  "Ambrelo in uso sull'azienda 004: Gestione iva, Anagrafica clienti.");
    }

    // Windows of other programs that hold nothing of the company (the main program's menu, a
    // module on another company) keep nothing out: the hold decides.
    host.setOtherWindows({"Ambrelo", "Prima nota cassa"});
    host.clearMessages();
    vb::Err err;
    {
        const std::optional<amb::archives::CompanyAlone> alone =
            program.companyForWork("al riordino");
        ASSERT_TRUE(alone && alone->held());
        const vb::FileLock other = amb::archives::useCompany(err, tot);
        EXPECT_FALSE(other.locked()) << "a program started during the work";
        EXPECT_TRUE(other.heldByAnother());
        err.dismiss("looked at above");
    }
    EXPECT_TRUE(host.messages().empty());
    // The program's hold again: shared with other programs, and keeping work out.
    EXPECT_TRUE(amb::archives::useCompany(err, tot).locked());
    EXPECT_FALSE(amb::archives::companyAlone(err, tot).locked());
    err.dismiss("looked at above");
}

// A lock file that cannot be had for the work is said naming it and the system's reason, never
// as programs to close: one this user may only read (made at another desk with a umask that
// leaves others read-only; the program still starts on its shared hold), and a folder in its
// place.
TEST_F(SkeletonTest, AWorkRefusedByTheLockFileNamesItAndItsReasonNotProgramsToClose)
{
    installation().addCompany(4, "ROSSI SRL");
    const std::string tot = install().companyFile(4, "ambrelo.tot");
    writeBytes(tot, std::string(600, '\0'));
    const std::string lock = amb::archives::companyHoldPath(tot);
    const std::string arguments =
        amb::launch::moduleArguments(amb::launch::readTokens(install()), 4);
    {
        TestProgram program(host, install(), arguments);
        program.start();
        ASSERT_TRUE(program.checkLaunch());
    }
    const std::string refusal =
        "Operazione non riuscita sul file " + lock + ": Autorizzazione negata (errore 70).";
    std::vector<std::string> folders;
    for (std::filesystem::path p = install().companyFolder(4); p.string().size() >= root().size();
         p = p.parent_path())
        folders.push_back(p.string());
    const bool asExpected = ambtest::asReadOnlyUser({lock}, folders, [&] {
        ambtest::HeadlessHost readerHost;
        readerHost.setAutoAcknowledge(true);
        TestProgram program(readerHost, install(), arguments);
        program.start();
        if (!program.checkLaunch()) {
            std::fprintf(stderr, "not started: %s\n",
                         readerHost.messages().empty() ? ""
                                                       : readerHost.lastMessage().text.c_str());
            return false;
        }
        const bool refused = !program.companyForWork("al riordino");
        const std::string said =
            readerHost.messages().empty() ? std::string() : readerHost.lastMessage().text;
        if (!refused || said != refusal) {
            std::fprintf(stderr, "said: %s\n", said.c_str());
            return false;
        }
        return true;
    });
    EXPECT_TRUE(asExpected);

    std::filesystem::remove(lock);
    std::filesystem::create_directory(lock);
    host.setAutoAcknowledge(true);
    host.clearMessages();
    TestProgram program(host, install(), arguments);
    program.start();
    EXPECT_FALSE(program.checkLaunch());
    EXPECT_EQ(host.lastMessage().text, "Operazione non riuscita sul file " + lock +
                                           ": Il file di blocco non è un file ordinario (errore "
                                           "75).");
    std::filesystem::remove(lock);
}

// The hold stands on a lock file beside the company's folder, made when missing and never
// opened through a link: a link in its place keeps the program from starting, said naming the
// file, and what it points at is neither made nor written.
TEST_F(SkeletonTest, AProgramRefusesALinkInPlaceOfTheCompanysLockFile)
{
    installation().addCompany(4, "ROSSI SRL");
    const std::string tot = install().companyFile(4, "ambrelo.tot");
    writeBytes(tot, std::string(600, '\0'));
    const std::string lock = amb::archives::companyHoldPath(tot);
    EXPECT_EQ(lock, install().companyFolder(4) + ".lck");
    const std::string arguments =
        amb::launch::moduleArguments(amb::launch::readTokens(install()), 4);
    {
        TestProgram program(host, install(), arguments);
        program.start();
        ASSERT_TRUE(program.checkLaunch());
        EXPECT_TRUE(exists(lock));
    }
    events.clear();
    host.setAutoAcknowledge(true);
    std::filesystem::remove(lock);
    const std::string elsewhere = root() + "/elsewhere";
    std::filesystem::create_symlink(elsewhere, lock);
    host.clearMessages();
    TestProgram program(host, install(), arguments);
    program.start();
    EXPECT_FALSE(program.checkLaunch());
    EXPECT_TRUE(program.app().quitting());
    EXPECT_EQ(host.lastMessage().text, "Operazione non riuscita sul file " + lock +
                                           ": Il file di blocco non è un file ordinario (errore "
                                           "75).");
    EXPECT_FALSE(exists(elsewhere));
    EXPECT_EQ(events, std::vector<std::string>{});
}

// A company's folder that is a link, to a folder of the person who starts the module: no folder
// of the installation. The module says so naming it and ends; it opens nothing there and makes
// nothing there.
TEST_F(SkeletonTest, AProgramRefusesACompanyFolderThatIsALinkNamingIt)
{
    const std::string folder = install().companyFolder(6);
    const std::string person = root() + "/casa";
    writeBytes(person + "/ambrelo.tot", std::string(600, '\0'));
    std::filesystem::create_directory_symlink(person, folder);
    host.setAutoAcknowledge(true);
    TestProgram program(host, install(),
                        amb::launch::moduleArguments(amb::launch::readTokens(install()), 6));
    program.start();
    EXPECT_FALSE(program.checkLaunch());
    EXPECT_TRUE(program.app().quitting());
    EXPECT_EQ(host.lastMessage().text,
              "La cartella " + folder +
                  " è un collegamento simbolico, non una cartella vera e propria: il programma "
                  "termina senza aprire gli archivi della ditta 006.");
    EXPECT_EQ(events, std::vector<std::string>{});
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(person),
                            std::filesystem::directory_iterator()),
              1);
}

// A share writer swaps the company's folder for a link to a folder of the person the moment the
// module has opened it (the swap made by another process, the module going on only once it is
// made): everything the module then reads and writes of the company by its paths is in the
// folder it opened, nothing of the person's is read, nothing is written there.
TEST_F(SkeletonTest, AFolderSwappedForALinkOnceTheModuleOpenedItIsNotFollowed)
{
    namespace fs = std::filesystem;
    installation().addCompany(6, "ROSSI SRL");
    const std::string folder = install().companyFolder(6);
    const std::string real = folder + ".vera";
    writeBytes(install().companyFile(6, "ambrelo.int"), "ROSSI SRL\r\n");
    const std::string person = root() + "/casa";
    writeBytes(person + "/ambrelo.int", "SEGRETO\r\n");
    const std::string arguments =
        amb::launch::moduleArguments(amb::launch::readTokens(install()), 6);
    const std::string opened = root() + "/opened.step";
    const std::string swapped = root() + "/swapped.step";
    host.setAutoAcknowledge(true);
    std::string header;
    const ambtest::TwoProcesses done = ambtest::inTwoProcesses([&](int process) {
        if (process == 2)
            return ambtest::swapFolderForLink(folder, real, person, opened, swapped);
        TestProgram program(host, install(), arguments);
        program.start();
        if (!program.checkLaunch() || !ambtest::markStep(opened) ||
            !ambtest::waitForStep(swapped) || !program.loadSettings())
            return false;
        header = program.settings().intestazione[1];
        program.caricatabelle();
        vb::Err err;
        vb::RandomFile cli(err, 10);
        return cli.open(program.companyFile("ambrelo.cli")) && cli.write(1, "BIANCHI") &&
               vb::writeFile(err, program.companyFile("ambrelo.nte"), "nota") &&
               program.settings().scrivegnr(err);
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    EXPECT_EQ(header, "ROSSI SRL");
    std::vector<std::string> there;
    for (const auto& e : fs::directory_iterator(person))
        there.push_back(e.path().filename().string());
    EXPECT_EQ(there, std::vector<std::string>{"ambrelo.int"});
    EXPECT_EQ(readBytes(person + "/ambrelo.int"), "SEGRETO\r\n");
    EXPECT_EQ(readBytes(real + "/ambrelo.cli").substr(0, 7), "BIANCHI");
    EXPECT_EQ(readBytes(real + "/ambrelo.nte"), "nota");
}

// The same for \ambwin, the folder above the program folder (the banner, the mail settings, the
// default PDF folder): put in the place of a link to a folder of the person once the module
// started, it is not followed, neither to read nor to write.
TEST_F(SkeletonTest, TheAmbwinFolderSwappedForALinkOnceTheModuleStartedIsNotFollowed)
{
    namespace fs = std::filesystem;
    const std::string ambwin = install().ambwinFolder();
    const std::string real = ambwin + ".vera";
    writeBytes(ambwin + "/ambrelo.bnn", "NOTIZIE");
    const std::string person = root() + "/casa";
    writeBytes(person + "/ambrelo.bnn", "SEGRETO");
    TestProgram program(host, install(), "");
    program.start();
    fs::rename(ambwin, real);
    fs::create_directory_symlink(person, ambwin);
    vb::Err err;
    EXPECT_EQ(vb::readFile(err, install().resolve("\\ambwin\\ambrelo.bnn")), "NOTIZIE");
    EXPECT_TRUE(vb::writeFile(err, install().resolve("\\ambwin\\ambrelo.eml"), "posta"));
    EXPECT_FALSE(err) << err.description();
    std::vector<std::string> there;
    for (const auto& e : fs::directory_iterator(person))
        there.push_back(e.path().filename().string());
    EXPECT_EQ(there, std::vector<std::string>{"ambrelo.bnn"});
    EXPECT_EQ(readBytes(person + "/ambrelo.bnn"), "SEGRETO");
    EXPECT_EQ(readBytes(real + "/ambrelo.eml"), "posta");
    fs::remove(ambwin);
    fs::rename(real, ambwin);
}

// The installation's root is held first, then \ambwin and the program folder through it. With
// either a link to a folder of the person's (whose files are named as the program folder's), the
// program says so naming it and ends at its start: nothing of the person's is opened, not even
// the launch tokens to check its command line.
TEST_F(SkeletonTest, AProgramWhoseAmbwinOrProgramFolderIsALinkSaysSoAndReadsNothing)
{
    namespace fs = std::filesystem;
    const std::string person = root() + "/casa";
    writeBytes(person + "/ambwin/ambrelo.lnc", "SEGRETO\r\n");
    writeBytes(person + "/ambwin/ambrelo.azi", "SEGRETO\r\n");
    writeBytes(person + "/ambrelo.lnc", "SEGRETO\r\n");
    const std::string ambwin = install().ambwinFolder();
    const std::string program = install().programFolder();
    struct Case
    {
        std::string linked;
        std::string target;
    };
    const Case cases[] = {{ambwin, person}, {program, person}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.linked);
        events.clear();
        const std::string aside = c.linked + ".vera";
        fs::rename(c.linked, aside);
        fs::create_directory_symlink(c.target, c.linked);
        {
            ambtest::WatchedFolder watched(person);
            ASSERT_TRUE(watched.watching());
            host.answerNext(forms::MsgResult::Ok,
                            "La cartella " + c.linked +
                                " è un collegamento simbolico, non una cartella vera e propria: "
                                "il programma termina senza leggere né scrivere nulla.");
            TestProgram program(host, install(),
                                amb::launch::moduleArguments(amb::launch::defaultTokens(), 0));
            program.start();
            EXPECT_FALSE(program.checkLaunch());
            EXPECT_TRUE(program.app().quitting());
            EXPECT_EQ(host.messages().size(), 1u);
            EXPECT_EQ(events, std::vector<std::string>{});
            EXPECT_EQ(watched.touched(), std::vector<std::string>{});
        }
        fs::remove(c.linked);
        fs::rename(aside, c.linked);
        host.clearMessages();
    }
}

// A folder of the installation's root that no program holds for itself (a drive's folder, the
// electronic invoices' folder) is below the root the program holds: a link a share writer puts
// there while the program runs is not followed, neither to read nor to write.
TEST_F(SkeletonTest, ALinkAtAFolderOfTheRootIsNotFollowedWhileTheProgramRuns)
{
    namespace fs = std::filesystem;
    const std::string person = root() + "/casa";
    writeBytes(person + "/ambrelo.azi", "SEGRETO");
    TestProgram program(host, install(), "");
    program.start();
    ASSERT_FALSE(program.app().quitting());
    fs::create_directories(root() + "/drives");
    fs::create_directory_symlink(person, root() + "/drives/a");
    fs::create_directory_symlink(person, root() + "/fatturepa");
    ambtest::WatchedFolder watched(person);
    ASSERT_TRUE(watched.watching());
    for (const char* where : {"a:\\", "c:\\fatturepa\\"}) {
        SCOPED_TRACE(where);
        vb::Err err;
        EXPECT_EQ(vb::readFile(err, install().resolve(std::string(where) + "ambrelo.azi")), "");
        EXPECT_TRUE(err);
        err.dismiss("the refusal is the case");
        EXPECT_FALSE(
            vb::writeFile(err, install().resolve(std::string(where) + "copia.zip"), "copia"));
        EXPECT_TRUE(err);
        err.dismiss("the refusal is the case");
    }
    EXPECT_EQ(watched.touched(), std::vector<std::string>{});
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
