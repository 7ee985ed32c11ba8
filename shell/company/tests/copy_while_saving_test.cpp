// The copies of a company taken while another desk issues an invoice: each copy route, restored,
// gives back a company a crash could leave.

#include "common/archives/company_use.h"
#include "common/archives/invoice_parts.h"
#include "common/records/article.h"
#include "common/testing/issue_while_copying.h"
#include "platform/forms/forms.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/kill_points.h"
#include "platform/testing/stop_at_change.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/record_save.h"
#include "platform/vb/save_gate.h"
#include "platform/vb/working_date.h"
#include "shell/company/company_forms.h"
#include "shell/company/tests/diskette_host.h"
#include "shell/company/zulabak.h"
#include "shell/company/zularip.h"
#include "shell/tables/main_window.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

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

    DisketteHost host;
    forms::Application app{host};
    amb::tables::StandaloneMainWindow main{app, install()};
    CompanyForms company{main};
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
    // The companies list as the duplicates find it: each takes code 991.
    const std::string companies = readBytes(programFile("ambrelo.azi"));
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
    // The companies list as the duplicates find it: each takes code 991.
    const std::string companies = readBytes(programFile("ambrelo.azi"));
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

namespace {

// What `copy` holds of the files in `touched` ("" for a file missing).
std::map<std::string, std::string> touchedIn(const std::map<std::string, std::string>& copy,
                                             const std::set<std::string>& touched)
{
    std::map<std::string, std::string> held;
    for (const std::string& name : touched) {
        const auto found = copy.find(name);
        held[name] = found == copy.end() ? std::string() : found->second;
    }
    return held;
}

} // namespace

// Each route copies company 000 while the other desk's save, stopped at each of its changes in
// turn, rewrites counted records in place or writes one file and then another: invoice 1
// changed as the editor changes it (its mark, its records, its rows file, the mark taken off),
// invoice 2 issued of DDT 1 (its rows file, the DDT's mark, its records and count) and receipt 1
// deleted with its sale (the cancellation's marker, the receipt's mark, the cancellation). The
// copy waits for the save to end, saying so, and holds every file the save touches as it was
// before the save or as the save left it, never some of each.
TEST_F(CopyWhileSaving, ACopyStartedAtAnyChangeOfAnotherDesksSaveHoldsThatSaveWholeOrNotAtAll)
{
    struct Route
    {
        const char* what;
        std::function<void()> copy;
        std::string copyFolder;
    };
    const std::vector<Route> routes = {
        {"backup window, internal copy", [&] { backupWindowCopy(2); }, folder() + "/ambaz0.bak"},
        {"automatic copy at the end of work",
         [&] {
             main.aziende.fill("*");
             main.aziende[0] = readText(programFile("ambrelo.azi"))[0];
             company.copiaautomatica();
         },
         folder() + "/ambaz0.bkk"},
        {"duplicate of company 000",
         [&] {
             host.answerNext(forms::MsgResult::Yes);
             company.show("duplicaazienda");
         },
         install().companyFolder(991)},
    };
    ambtest::IssueWhileCopying laid(install());
    const std::string dir = folder();
    struct Save
    {
        const char* what;
        std::function<bool()> run; // in the company's folder, as the program saves
    };
    const std::vector<Save> saves = {
        {"invoice 1 changed",
         [&] {
             vb::Err err;
             archives::CountersFile tot(err);
             vb::Archive<records::RecFattura> fte(err);
             vb::Archive<records::RecFattura2> f2e(err);
             vb::Archive<records::RecMovMag> mag(err);
             vb::Archive<records::RecArticolo> art(err);
             vb::Archive<records::RecMovimento> gio(err);
             if (!tot.open(dir + "/ambrelo.tot") || !fte.open(dir + "/ambrelo.fte") ||
                 !f2e.open(dir + "/ambrelo.f2e") || !mag.open(dir + "/ambrelo.mag") ||
                 !art.open(dir + "/ambrelo.art") || !gio.open(dir + "/ambrelo.gio"))
                 return false;
             invoices::InvoiceFiles files{tot, fte, f2e, mag, art, gio, dir};
             records::RecFattura loaded = fte.get(1);
             records::RecFattura2 loadedSecond = f2e.get(1);
             records::RecFattura header = loaded;
             records::RecFattura2 second = loadedSecond;
             header.imponibile[0] = 250;
             header.imposta[0] = 55;
             const std::string rows = invoices::rowsFilePath(files, loaded);
             vb::WorkCopy rewritten(err, rows, vb::WorkName::Own);
             const bool changed =
                 archives::segnaModifica(err, dir, 1, loaded.marcatempo) &&
                 invoices::salvaModificata(files, 1, loaded, header, loadedSecond, second,
                                           vb::Date::fromDmy(16, 3, 2024), {11, 0, 0}) &&
                 rewritten.write("righe della fattura 1, imponibile 250") &&
                 rewritten.replace() && archives::togliSegnoModifica(err, dir, 1);
             if (err)
                 err.dismiss("the result says it");
             return changed;
         }},
        {"invoice 2 issued of DDT 1", [&] { return laid.issue("2", true); }},
        {"receipt 1 deleted with its sale",
         [&] {
             // As the receipts program deletes: the slot's flags, then the marker of the sale's
             // cancellation, the receipt's deleted mark and the cancellation.
             vb::Err err;
             archives::CountersFile tot(err);
             vb::Archive<records::RecFattura> ric(err);
             vb::Archive<records::RecMovMag> mag(err);
             vb::Archive<records::RecArticolo> art(err);
             if (!tot.open(dir + "/ambrelo.tot") || !ric.open(dir + "/ambrelo.ric") ||
                 !mag.open(dir + "/ambrelo.mag") || !art.open(dir + "/ambrelo.art"))
                 return false;
             const records::RecFattura letta = ric.get(1);
             records::RecFattura eliminata = letta;
             eliminata.eliminata = 1;
             const auto marca = [&](std::string& failed) {
                 if (vb::saveChanges(ric, 1, letta, eliminata).status == vb::SaveStatus::Written)
                     return true;
                 failed = ric.path();
                 return false;
             };
             std::string failed;
             const bool deleted = tot.update(records::CounterSlot::RicevuteFiscali,
                                             [](records::RecContatore& c) {
                                                 c.changed = 1;
                                                 c.deleted = 1;
                                                 return true;
                                             }) &&
                                  invoices::eliminaConScarichi(tot, mag, art, ric.file(), 1,
                                                               letta.marcatempo, marca, failed);
             if (err)
                 err.dismiss("the result says it");
             return deleted;
         }},
    };
    // Receipt 1 beside the invoices, with the sale of its goods.
    const auto layReceipt = [&] {
        vb::Err err;
        archives::CountersFile tot(err);
        vb::Archive<records::RecFattura> ric(err);
        vb::Archive<records::RecMovMag> mag(err);
        vb::Archive<records::RecArticolo> art(err);
        records::RecFattura receipt;
        receipt.numero = "1";
        receipt.dataemissione = "20240314";
        receipt.imponibile[0] = 40;
        receipt.marcatempo = invoices::marcatempo(vb::Date::fromDmy(14, 3, 2024), {9, 0, 0});
        records::RecMovMag sale;
        sale.data = "20240314";
        sale.marcatempo = receipt.marcatempo;
        sale.articolo = 1;
        sale.quantita = 2;
        sale.prezzo = 20;
        sale.tipo = static_cast<int16_t>(records::TipoMovimento::Scarico);
        records::RecArticolo article;
        article.disponibile = 8;
        records::RecContatore one;
        one.count = 1;
        const bool done = tot.open(dir + "/ambrelo.tot") && ric.open(dir + "/ambrelo.ric") &&
                          mag.open(dir + "/ambrelo.mag") && art.open(dir + "/ambrelo.art") &&
                          ric.put(1, receipt) && mag.put(1, sale) && art.put(1, article) &&
                          tot.write(records::CounterSlot::RicevuteFiscali, one) &&
                          tot.write(records::CounterSlot::MovimentiMagazzino, one) &&
                          tot.write(records::CounterSlot::Articoli, one);
        EXPECT_FALSE(err) << err.description();
        return done;
    };
    const std::string companies = readBytes(programFile("ambrelo.azi"));
    const std::string steps = install().root() + "/passi-salvataggio";
    for (const Save& save : saves) {
        SCOPED_TRACE(save.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_TRUE(laid.layCompany());
        ASSERT_TRUE(layReceipt());
        const std::map<std::string, std::string> before = ambtest::filesIn(dir);
        const ambtest::FolderSnapshot untouched(dir);
        // The save run to its end once, its changes counted, for what it leaves.
        ambtest::stopAtChange(0, {});
        ASSERT_TRUE(save.run());
        ambtest::stopCounting();
        const int count = ambtest::changesCounted();
        ASSERT_GT(count, 2);
        const std::map<std::string, std::string> after = ambtest::filesIn(dir);
        std::set<std::string> touched;
        for (const auto* side : {&before, &after})
            for (const auto& [name, bytes] : *side)
                if (before.count(name) == 0 || after.count(name) == 0 ||
                    before.at(name) != after.at(name))
                    touched.insert(name);
        for (const Route& route : routes)
            for (int n = 1; n <= count; ++n) {
                SCOPED_TRACE(route.what);
                SCOPED_TRACE("copy started at change " + std::to_string(n));
                untouched.putBack();
                writeBytes(programFile("ambrelo.azi"), companies);
                fs::remove_all(route.copyFolder);
                fs::remove_all(steps);
                fs::create_directories(steps);
                host.clearMessages();
                std::vector<std::string> notes;
                const auto done = ambtest::inTwoProcesses([&](int process) {
                    if (process == 2) {
                        // The other desk's program holds the company, and saves as an event
                        // handler runs.
                        vb::Err err;
                        const vb::FileLock use = archives::useCompany(err, dir + "/ambrelo.tot");
                        if (!use.locked())
                            return false;
                        const vb::SaveSpan span;
                        ambtest::stopAtChange(n, steps);
                        return save.run();
                    }
                    if (!ambtest::waitForStep(steps + "/ferma"))
                        return false;
                    // The copy, waiting, lets the other desk go on.
                    const vb::GateNote shown = vb::setGateNote(
                        [&](const std::string& text) {
                            notes.push_back(text);
                            ambtest::markStep(steps + "/via");
                        },
                        0);
                    route.copy();
                    vb::setGateNote(shown);
                    return ambtest::markStep(steps + "/via");
                });
                ASSERT_TRUE(done.first);
                ASSERT_TRUE(done.second) << "the other desk's save did not end";
                const std::map<std::string, std::string> copied =
                    touchedIn(ambtest::filesIn(route.copyFolder), touched);
                EXPECT_TRUE(copied == touchedIn(before, touched) ||
                            copied == touchedIn(after, touched))
                    << "the copy holds the save half made";
                EXPECT_FALSE(notes.empty()) << "the copy did not say that it waited";
                if (!notes.empty()) {
                    EXPECT_EQ(notes.front(),
                              "Attendere: è in corso un salvataggio sugli archivi della ditta 000");
                }
            }
    }
}

} // namespace amb::company::test
