// The copies of a company taken while another desk issues an invoice: each copy route, restored,
// gives back a company a crash could leave. And the copies' gate they hold: a save that starts
// while a copy takes its files waits for it, no save waits while the copying desk asks the person
// something, a second copy asked at the copying desk never waits for the first, and a wait for a
// save that does not end is given up.

#include "common/archives/company_use.h"
#include "common/testing/copy_at_each_change.h"
#include "common/testing/issue_while_copying.h"
#include "platform/forms/forms.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/files.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/save_gate.h"
#include "platform/vb/working_date.h"
#include "shell/company/company_forms.h"
#include "shell/company/tests/diskette_host.h"
#include "shell/company/zulaazz.h"
#include "shell/company/zulabak.h"
#include "shell/company/zulabem.h"
#include "shell/company/zularip.h"
#include "shell/tables/main_window.h"

#include <algorithm>
#include <filesystem>
#include <functional>

namespace amb::company::test {

namespace fs = std::filesystem;

class CopyWhileSaving : public ambtest::InstallationTest
{
protected:
    CopyWhileSaving()
    {
        host.onPrompt = [](int) { return forms::MsgResult::Ok; };
        app.start();
        main.setCompanyBox("000 " + std::string(ambtest::testCompanyName), "2024");
        host.setAutoAcknowledge(true);
        vb::Err err;
        EXPECT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(25, 3, 2026)));
    }
    std::string folder() const { return install().companyFolder(0); }
    // Whether `copy` holds a file of the company yet.
    static bool holdsAFile(const std::string& copy)
    {
        vb::Err err;
        const bool any = !vb::listFolder(err, copy, "*", vb::ListKind::Files).empty();
        vb::clearIfMissing(err);
        return any;
    }
    // The backup window's copy of every entry (the rows files too) onto `medium`.
    // A window that does not open (the company being rewritten) copies nothing.
    void backupWindowCopy(int medium)
    {
        company.show("zulabak");
        if (!company.zulabak().loaded())
            return;
        Zulabak& w = company.zulabak();
        w.selcop[1].click();
        w.copia[medium].click();
        host.answerNext(forms::MsgResult::Yes, "Sei proprio sicuro?");
        w.bottone[1].click();
        w.bottone[0].click();
    }
    // The company's files taken away, then the restore from `medium` of the restore window.
    void restoreFrom(int medium)
    {
        for (const auto& e : fs::directory_iterator(folder()))
            if (e.is_regular_file())
                fs::remove(e.path());
        company.show("zularip");
        company.zularip().copia[medium].click();
        host.answerNext(forms::MsgResult::Yes, company.zularip().question());
        company.zularip().bottone[1].click();
    }

    // The copies of company 000 the restore window set aside (ambaz0.000-...), newest last.
    std::vector<std::string> asideCopies() const
    {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(install().programFolder()))
            if (e.is_directory() && e.path().filename().string().rfind("ambaz0.000-", 0) == 0)
                found.push_back(e.path().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    // Before a route's run: the companies list as the duplicates find it (each takes code 991),
    // what the run before left of the copy in `copyFolder` taken away, the messages forgotten.
    std::function<void()> clearing(const std::string& copyFolder)
    {
        return [this, copyFolder] {
            writeBytes(programFile("ambrelo.azi"), companies);
            fs::remove_all(copyFolder);
            host.clearMessages();
        };
    }
    void clearAside() const
    {
        for (const std::string& aside : asideCopies())
            fs::remove_all(aside);
    }

    DisketteHost host;
    forms::Application app{host};
    amb::tables::StandaloneMainWindow main{app, install()};
    CompanyForms company{main};
    const std::string companies = readBytes(programFile("ambrelo.azi"));
};

// Each route copies company 000 while the other desk issues invoice 2 of DDT 1, the issue run
// just before the copy takes its first file (the folder looked at already), or after it took
// its first file and before the next; the copy restored holds every counted invoice with its
// records and rows file, and DDT 1 marked by the invoice that billed it, or, that invoice not
// counted, by its header past the count (a lost save).
TEST_F(CopyWhileSaving, EveryCopyTakenWhileAnotherDeskIssuesRestoresACompanyACrashCouldLeave)
{
    struct Case
    {
        const char* what;
        std::function<void()> copy;
        std::function<bool()> tookAFile; // the copy holds its first file
        std::function<void()> restore;   // into company 000, from the copy
        std::string done;                // the copy's end message
    };
    const std::string image = install().driveFolder('a') + "/ambrelo.bak";
    fs::create_directories(install().driveFolder('a'));
    const std::vector<Case> cases = {
        {"backup window, internal copy", [&] { backupWindowCopy(2); },
         [&] { return holdsAFile(folder() + "/ambaz0.bak"); }, [&] { restoreFrom(2); },
         "Copia terminata"},
        {"backup window, diskette image", [&] { backupWindowCopy(0); },
         [&] {
             vb::Err err;
             const std::string bytes = vb::readFile(err, image);
             vb::clearIfMissing(err);
             return bytes.find("**$$$") != std::string::npos; // a file's end block
         },
         [&] { restoreFrom(0); }, "Copia terminata"},
        {"automatic copy at the end of work",
         [&] {
             main.aziende.fill("*");
             main.aziende[0] = readText(programFile("ambrelo.azi"))[0];
             company.copiaautomatica();
         },
         [&] { return holdsAFile(folder() + "/ambaz0.bkk"); }, [&] { restoreFrom(6); }, ""},
        {"duplicate of company 000",
         [&] {
             host.answerNext(forms::MsgResult::Yes);
             company.show("duplicaazienda");
         },
         [&] { return holdsAFile(install().companyFolder(991)); }, [&] { restoreFrom(7); },
         "Duplicazione terminata"},
    };
    for (const Case& c : cases)
        for (const bool first : {true, false}) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(first ? "issued before the first file" : "issued after the first file");
            writeBytes(programFile("ambrelo.azi"), companies);
            fs::remove_all(folder());
            fs::remove_all(install().companyFolder(991));
            fs::remove(image);
            fs::create_directories(folder());
            ambtest::IssueWhileCopying race(install());
            ASSERT_TRUE(race.layCompany());
            host.clearMessages();
            const bool ran = race.run([&](const std::function<void()>& issueNow) {
                host.onEvents = [&] {
                    if (first || c.tookAFile())
                        issueNow();
                };
                c.copy();
                host.onEvents = nullptr;
            });
            ASSERT_TRUE(ran) << "the other desk issued no invoice while the copy ran";
            if (!c.done.empty()) {
                EXPECT_TRUE(std::any_of(host.messages().begin(), host.messages().end(),
                                        [&](const auto& m) { return m.text == c.done; }))
                    << host.lastMessage().text;
            }
            c.restore();
            EXPECT_EQ(host.lastMessage().text.rfind("Ripristino terminato", 0), 0u)
                << host.lastMessage().text;
            EXPECT_EQ(ambtest::IssueWhileCopying::tornIn(folder()), "");
        }
}

// While each route copies a company, work that rewrites that company cannot have it alone; and
// while such work has it alone, the route copies nothing of it and says so.
TEST_F(CopyWhileSaving, EveryCopyHoldsTheCompanyItCopiesAndNoneTakesACompanyBeingRewritten)
{
    struct Case
    {
        const char* what;
        int copied; // the company copied
        std::function<void()> copy;
        std::string copyFolder; // nothing of the company goes there while it is held alone
        std::string refused;    // the start of what is said then
    };
    const std::string atWork = "Gli archivi della ditta 000 sono in corso di riscrittura";
    const std::vector<Case> cases = {
        {"backup window, internal copy", 0, [&] { backupWindowCopy(2); }, folder() + "/ambaz0.bak",
         atWork},
        {"backup window, diskette image", 0, [&] { backupWindowCopy(0); },
         install().driveFolder('a'), atWork},
        {"automatic copy at the end of work", 0,
         [&] {
             main.aziende.fill("*");
             main.aziende[0] = readText(programFile("ambrelo.azi"))[0];
             company.copiaautomatica();
         },
         folder() + "/ambaz0.bkk", "Copia automatica non completata per le aziende: 000."},
        {"duplicate of company 000", 0,
         [&] {
             host.answerNext(forms::MsgResult::Yes);
             company.show("duplicaazienda");
         },
         install().companyFolder(991), "L'azienda 000 è in corso di riscrittura"},
        {"restore from duplicate 991", 991, [&] { restoreFrom(7); }, folder(),
         "L'azienda 991 è in corso di riscrittura"},
    };
    fs::create_directories(install().driveFolder('a'));
    for (const Case& c : cases)
        for (const bool first : {true, false}) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(first ? "issued before the first file" : "issued after the first file");
            writeBytes(programFile("ambrelo.azi"), companies);
            fs::remove_all(folder());
            fs::remove_all(install().companyFolder(991));
            fs::remove_all(install().driveFolder('a'));
            fs::create_directories(install().driveFolder('a'));
            for (const int code : {0, 991}) {
                fs::create_directories(install().companyFolder(code));
                writeBytes(companyFile("ambrelo.tot", code), std::string(600, '\0'));
                writeBytes(companyFile("ambrelo.cli", code), "clienti " + std::to_string(code));
            }
            const std::string counters = companyFile("ambrelo.tot", c.copied);

            // Another desk's re-sort tries to start once the copy runs.
            int tries = 0;
            host.onEvents = [&] {
                if (tries > 0)
                    return;
                vb::Err err;
                const vb::FileLock alone = archives::companyAlone(err, counters);
                ++tries;
                EXPECT_FALSE(alone.locked())
                    << "work that rewrites the company started under the copy";
                if (!alone.locked())
                    err.dismiss("expected: the copy holds the company");
            };
            host.clearMessages();
            c.copy();
            host.onEvents = nullptr;
            EXPECT_GT(tries, 0);

            // Such work has the company alone before the copy starts.
            if (c.copied == 0)
                fs::remove_all(c.copyFolder);
            vb::Err err;
            const vb::FileLock alone = archives::companyAlone(err, counters);
            ASSERT_TRUE(alone.locked());
            host.clearMessages();
            c.copy();
            EXPECT_FALSE(fs::exists(c.copyFolder + "/ambrelo.cli") ||
                         fs::exists(c.copyFolder + "/ambrelo.bak"))
                << "the copy took the company while work that rewrites it had it alone";
            const bool said =
                std::any_of(host.messages().begin(), host.messages().end(),
                            [&](const auto& m) { return m.text.rfind(c.refused, 0) == 0; });
            EXPECT_TRUE(said) << host.lastMessage().text;
        }
}

// Each route copies company 000 while the other desk's save, stopped at each of its changes in
// turn, rewrites counted records in place or writes one file and then another
// (copy_at_each_change.h): the backup window's internal copy and its diskette image (restored
// through the restore window), the automatic copy, the duplicate, and the copy a restore takes of
// the company before it restores, which, the company held at the other desk, is not taken at all:
// the restore is refused and the company keeps what the save left.
TEST_F(CopyWhileSaving, ACopyStartedAtAnyChangeOfAnotherDesksSaveHoldsThatSaveWholeOrNotAtAll)
{
    const std::string image = install().driveFolder('a') + "/ambrelo.bak";
    const std::vector<ambtest::CopyRoute> routes = {
        {"backup window, internal copy",
         clearing(folder() + "/ambaz0.bak"),
         [&] { backupWindowCopy(2); },
         [&] { return ambtest::filesIn(folder() + "/ambaz0.bak"); },
         {}},
        {"backup window, diskette image",
         [&] {
             clearing(install().driveFolder('a'))();
             fs::create_directories(install().driveFolder('a'));
             clearAside();
         },
         [&] { backupWindowCopy(0); },
         [&] {
             EXPECT_TRUE(fs::exists(image)) << "no diskette image was made";
             restoreFrom(0);
             EXPECT_EQ(host.lastMessage().text.rfind("Ripristino terminato", 0), 0u)
                 << host.lastMessage().text;
             return ambtest::filesIn(folder());
         },
         {}},
        {"automatic copy at the end of work",
         clearing(folder() + "/ambaz0.bkk"),
         [&] {
             main.aziende.fill("*");
             main.aziende[0] = readText(programFile("ambrelo.azi"))[0];
             company.copiaautomatica();
         },
         [&] { return ambtest::filesIn(folder() + "/ambaz0.bkk"); },
         {}},
        {"duplicate of company 000",
         clearing(install().companyFolder(991)),
         [&] {
             host.answerNext(forms::MsgResult::Yes);
             company.show("duplicaazienda");
         },
         [&] { return ambtest::filesIn(install().companyFolder(991)); },
         {}},
        {"copy set aside by a restore",
         [&] {
             clearing(folder() + "/ambaz0.bak")();
             clearAside();
             // An internal copy to restore from.
             fs::create_directories(folder() + "/ambaz0.bak");
             writeBytes(folder() + "/ambaz0.bak/ambrelo.tot", std::string(600, '\0'));
         },
         [&] {
             company.show("zularip");
             company.zularip().copia[2].click();
             host.answerNext(forms::MsgResult::Yes, company.zularip().question());
             company.zularip().bottone[1].click();
         },
         [&] {
             const std::vector<std::string> aside = asideCopies();
             if (!aside.empty())
                 return ambtest::filesIn(aside.back());
             EXPECT_EQ(host.lastMessage().text,
                       "Prima di procedere al ripristino delle copie di backup è necessario "
                       "chiudere i programmi di Ambrelo in uso sull'azienda 000, anche sugli "
                       "altri computer.");
             return ambtest::filesIn(folder());
         },
         {},
         false},
    };
    const ambtest::CopyAtEachChange saves(install());
    for (const ambtest::CopyAtEachChange::Save& save : saves.saves())
        saves.judge(save, routes);
}

// The restore from duplicate 991 copies that company into company 000 while another desk's save
// in the duplicate is stopped at each of its changes in turn: the restore waits for the save to
// end, and company 000 holds what the save touches as before it or as it left them.
TEST_F(CopyWhileSaving, ARestoreFromADuplicateStartedAtAnyChangeOfASaveThereHoldsThatSaveWhole)
{
    const auto restored = [&] {
        EXPECT_EQ(host.lastMessage().text.rfind("Ripristino terminato", 0), 0u)
            << host.lastMessage().text;
        return ambtest::filesIn(folder());
    };
    const ambtest::CopyRoute restore{"restore from duplicate 991",
                                     [&] {
                                         clearAside();
                                         host.clearMessages();
                                     },
                                     [&] { restoreFrom(7); },
                                     restored,
                                     {}};
    const ambtest::CopyAtEachChange saves(install(), 991);
    for (const ambtest::CopyAtEachChange::Save& save : saves.saves())
        saves.judge(save, {restore});
}

// While the backup window copies the company, the person asks for a second copy at the same desk:
// "Copia" again, the automatic copy at "Fine lavoro", "Duplica azienda", or a work that takes the
// company alone and first makes its safety copy (the annual reset, the conversion, the restore).
// The copy takes none of the person's input meanwhile: the second is made after the first, whole,
// and the desk never waits for itself. A desk that did hangs: the program runs in a child given a
// minute. (One that came in all the same is refused and said: save_gate_test.cpp.)
TEST_F(CopyWhileSaving, ASecondCopyAskedAtTheCopyingDeskIsMadeAfterTheFirstNeverWaitedFor)
{
    const std::string source = root() + "/vecchio";
    fs::create_directories(source);
    writeBytes(source + "/ambrelo.tot", std::string(600, '\0'));
    writeBytes(source + "/ambrelo.cli", "clienti convertiti");
    struct Case
    {
        const char* what;
        std::function<void()> ask;
        std::string done; // how the second copy ends ("": it says nothing when it is done)
    };
    const std::vector<Case> cases = {
        {"Copia again", [&] { backupWindowCopy(2); }, "Copia terminata"},
        {"automatic copy at Fine lavoro",
         [&] {
             main.aziende.fill("*");
             main.aziende[0] = readText(programFile("ambrelo.azi"))[0];
             company.copiaautomatica();
         },
         ""},
        {"Duplica azienda",
         [&] {
             host.answerNext(forms::MsgResult::Yes);
             company.show("duplicaazienda");
         },
         "Duplicazione terminata"},
        {"annual reset",
         [&] {
             company.show("zulaazz");
             host.answerNext(forms::MsgResult::Ok);
             host.answerNext(forms::MsgResult::Yes);
             host.answerNext(forms::MsgResult::Yes, "Sei proprio sicuro?");
             company.zulaazz().bottone[1].click();
         },
         "Operazione effettuata"},
        {"conversion",
         [&] {
             company.show("zulabem");
             company.zulabem().Dir1.setPath(source);
             host.answerNext(forms::MsgResult::Yes, "Sei proprio sicuro?");
             company.zulabem().bottone[1].click();
         },
         "Conversione eseguita"},
        {"restore", [&] { restoreFrom(2); }, "Ripristino terminato"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(programFile("ambrelo.azi"), companies);
        fs::remove_all(folder());
        fs::remove_all(install().companyFolder(991));
        fs::create_directories(folder());
        ambtest::IssueWhileCopying laid(install());
        ASSERT_TRUE(laid.layCompany());
        const std::string said = root() + "/detto";
        fs::remove(said);
        const bool ended = ambtest::endsWithin(60000, [&] {
            host.clearMessages();
            bool askedDuringTheCopy = false;
            bool asked = false;
            host.atDoEvents([&] {
                asked = true;
                c.ask();
            });
            backupWindowCopy(2);
            const std::size_t first = host.messages().size();
            const bool firstDone =
                first > 0 && host.messages().back().text.rfind("Copia terminata", 0) == 0;
            askedDuringTheCopy = asked;
            if (!asked)
                app.doEvents(); // the person's input, come after the copy
            std::string texts;
            bool secondEnded = false;
            for (std::size_t k = 0; k < host.messages().size(); ++k) {
                const std::string& text = host.messages()[k].text;
                texts += text + "\n";
                secondEnded =
                    secondEnded || (k >= first && !c.done.empty() && text.rfind(c.done, 0) == 0);
            }
            // The automatic copy says nothing when it is done: its copy is there.
            if (c.done.empty())
                secondEnded = fs::exists(folder() + "/ambaz0.bkk/ambrelo.tot");
            vb::Err err;
            (void)vb::writeFile(err, said, texts);
            return firstDone && !askedDuringTheCopy && asked && secondEnded;
        });
        EXPECT_TRUE(ended) << "the second copy waited, or did not end as it should: "
                           << readBytes(said);
    }
}

// The other desk's change of invoice 1 (copy_at_each_change.h) starts once each copy route took
// its first file: it waits for the copy, naming it, and the copy holds the invoice as it was
// before the change; the company restored from the duplicate, the duplicate's.
TEST_F(CopyWhileSaving, ASaveThatStartsAfterACopysFirstFileWaitsForTheWholeCopy)
{
    const auto atFirstFile = [&](std::function<void()> step) { host.atDrawing(std::move(step)); };
    const std::vector<ambtest::CopyRoute> routes = {
        {"backup window, internal copy", clearing(folder() + "/ambaz0.bak"),
         [&] { backupWindowCopy(2); }, [&] { return ambtest::filesIn(folder() + "/ambaz0.bak"); },
         {}},
        {"backup window, diskette image",
         [&] {
             clearing(install().driveFolder('a'))();
             fs::create_directories(install().driveFolder('a'));
         },
         [&] { backupWindowCopy(0); },
         [&] {
             // The image restored into a company of its own: the copy's files as it holds them.
             const std::string restored = install().companyFolder(5);
             fs::remove_all(restored);
             fs::create_directories(restored);
             main.setAziendacorrente(5);
             company.show("zularip");
             company.zularip().copia[0].click();
             host.answerNext(forms::MsgResult::Yes, company.zularip().question());
             company.zularip().bottone[1].click();
             main.setAziendacorrente(0);
             return ambtest::filesIn(restored);
         },
         {}},
        {"automatic copy at the end of work", clearing(folder() + "/ambaz0.bkk"),
         [&] {
             main.aziende.fill("*");
             main.aziende[0] = readText(programFile("ambrelo.azi"))[0];
             company.copiaautomatica();
         },
         [&] { return ambtest::filesIn(folder() + "/ambaz0.bkk"); }, {}},
        {"duplicate of company 000", clearing(install().companyFolder(991)),
         [&] {
             host.answerNext(forms::MsgResult::Yes);
             company.show("duplicaazienda");
         },
         [&] { return ambtest::filesIn(install().companyFolder(991)); }, {}},
    };
    const ambtest::CopyAtEachChange saves(install());
    saves.judgeStartedAfterFirstFile(saves.invoiceChange(), routes, atFirstFile);

    // The copy a restore sets aside of company 000 while the other desk changes it: refused, the
    // other desk holding the company; so the restore from a duplicate is judged instead, the
    // other desk changing the duplicate.
    const ambtest::CopyRoute restore{"restore from duplicate 991",
                                     [&] {
                                         clearAside();
                                         host.clearMessages();
                                     },
                                     [&] { restoreFrom(7); },
                                     [&] {
                                         EXPECT_EQ(host.lastMessage().text.rfind(
                                                       "Ripristino terminato", 0),
                                                   0u)
                                             << host.lastMessage().text;
                                         return ambtest::filesIn(folder());
                                     },
                                     {}};
    const ambtest::CopyAtEachChange inDuplicate(install(), 991);
    inDuplicate.judgeStartedAfterFirstFile(inDuplicate.invoiceChange(), {restore}, atFirstFile);
}

// While the copying desk asks the person something, the company's gate is free: the other desk's
// save goes on at once. The diskette image asks for each diskette, and says when one is not
// ready, once its files are taken; the backup window says the copy ended, and the restore from a
// duplicate that it ended, once their gates went.
TEST_F(CopyWhileSaving, NoDesksSaveWaitsWhileThePersonAnswersABoxOfACopy)
{
    struct Case
    {
        const char* what;
        int company;        // whose folder the other desk saves into
        std::string box;    // the box open while the other desk saves
        std::function<void()> copy;
    };
    const std::string floppy = install().driveFolder('a');
    const std::vector<Case> cases = {
        {"diskette asked for", 0, "Inserire il dischetto numero 1 nell'unità floppy A:",
         [&] { backupWindowCopy(0); }},
        {"diskette not ready", 0, "Il dischetto non è formattato oppure non è vuoto",
         [&] {
             // No drive A: at the first answer; the diskette in at the next.
             fs::remove_all(floppy);
             host.onPrompt = [&](int) {
                 if (host.prompts.size() > 1)
                     fs::create_directories(floppy);
                 return forms::MsgResult::Ok;
             };
             backupWindowCopy(0);
         }},
        {"backup window's end", 0, "Copia terminata", [&] { backupWindowCopy(2); }},
        {"restore from a duplicate's end", 991, "Ripristino terminato",
         [&] { restoreFrom(7); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder());
        fs::create_directories(folder());
        ambtest::IssueWhileCopying laid(install());
        ASSERT_TRUE(laid.layCompany());
        fs::remove_all(install().companyFolder(991));
        fs::create_directories(install().companyFolder(991));
        ASSERT_TRUE(ambtest::IssueWhileCopying(install(), 991).layCompany());
        fs::create_directories(floppy);
        host.prompts.clear();
        clearAside();
        const std::string steps = root() + "/passi-box";
        fs::remove_all(steps);
        fs::create_directories(steps);
        const std::string other = install().companyFile(c.company, "ambrelo.fte");
        bool savedMeanwhile = false;
        const auto done = ambtest::inTwoProcesses([&](int process) {
            if (process == 2) {
                // The other desk, its program holding the company, saves once the box is open.
                vb::Err err;
                const vb::FileLock use = archives::useCompany(
                    err, install().companyFile(c.company, "ambrelo.tot"));
                if (!use.locked() || !ambtest::waitForStep(steps + "/box"))
                    return false;
                const vb::SaveSpan span;
                return vb::writeFile(err, other, "registrata durante il messaggio") &&
                       ambtest::markStep(steps + "/salvato");
            }
            const auto meanwhile = [&] {
                savedMeanwhile = ambtest::markStep(steps + "/box") &&
                                 ambtest::waitForStep(steps + "/salvato", 5000);
            };
            // The diskette asked for through the person who changes it; any other box as it is.
            if (c.box.rfind("Inserire il dischetto", 0) == 0)
                host.onPrompt = [&](int) {
                    meanwhile();
                    return forms::MsgResult::Ok;
                };
            else
                host.whileShown(c.box, meanwhile);
            c.copy();
            host.onPrompt = [](int) { return forms::MsgResult::Ok; };
            ambtest::markStep(steps + "/box"); // the other desk is not left waiting
            return true;
        });
        EXPECT_TRUE(done.first);
        EXPECT_TRUE(done.second) << "the other desk's save did not end";
        EXPECT_TRUE(savedMeanwhile) << "the other desk's save waited while the box was open";
    }
}

// The backup window's copy waits for a save another desk does not end: the person gives the wait
// up at its note, and the copy is not made, saying that nothing was copied and naming the desk
// whose save holds the company.
TEST_F(CopyWhileSaving, ACopyWaitingForASaveThatDoesNotEndIsGivenUpNamingTheDesk)
{
    fs::remove_all(folder());
    fs::create_directories(folder());
    ambtest::IssueWhileCopying laid(install());
    ASSERT_TRUE(laid.layCompany());
    fs::remove_all(folder() + "/ambaz0.bak");
    const std::string steps = root() + "/passi-rinuncia";
    fs::remove_all(steps);
    fs::create_directories(steps);
    bool ledGo = true;
    const auto done = ambtest::inTwoProcesses([&](int process) {
        if (process == 2) {
            vb::Err err;
            const vb::FileLock use = archives::useCompany(err, companyFile("ambrelo.tot"));
            const vb::SaveSpan span;
            return use.locked() && vb::writeFile(err, companyFile("ambrelo.fte"), "a metà") &&
                   ambtest::markStep(steps + "/tiene") &&
                   (ambtest::waitForStep(steps + "/rinuncia", 8000) || true) &&
                   ambtest::markStep(steps + "/lascia");
        }
        if (!ambtest::waitForStep(steps + "/tiene"))
            return false;
        vb::setGateNote(vb::setGateNote(nullptr), 0); // the note at once
        host.giveUpWaits([](const std::string& note) {
            return note.rfind("Attendere: è in corso un salvataggio", 0) == 0;
        });
        host.clearMessages();
        backupWindowCopy(2);
        ledGo = fs::exists(steps + "/lascia");
        ambtest::markStep(steps + "/rinuncia");
        return true;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    EXPECT_FALSE(ledGo) << "the copy waited until the other desk's save ended";
    EXPECT_EQ(host.lastMessage().text,
              "Operazione non riuscita sul file " + folder() +
                  ": attesa abbandonata dei salvataggi in corso (" + vb::deskName() +
                  "): nulla è stato copiato (errore 70).");
    EXPECT_FALSE(exists(folder() + "/ambaz0.bak/ambrelo.tot"));
}

} // namespace amb::company::test
