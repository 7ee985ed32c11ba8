#pragma once
// A copy of company 000 (or another) started at each change, in turn, of another desk's save, for
// the tests of every copy route: the save rewrites counted records in place or writes one file and
// then another, and the copy, taken while the save is stopped before one of its changes, must wait
// for the save to end, say so, and hold every file the save touches as it was before the save or as
// the save left it, never some of each.
//
//     ambtest::CopyAtEachChange saves(install());
//     const ambtest::CopyRoute route{"internal copy", clear, copy, copied};
//     for (const ambtest::CopyAtEachChange::Save& save : saves.saves())
//         saves.judge(save, {route});
//
// The test's executable links amb_invoices.

#include "common/archives/company_copy.h"
#include "common/archives/company_use.h"
#include "common/archives/invoice_parts.h"
#include "common/archives/warehouse_movements.h"
#include "common/archives/write_guard.h"
#include "common/invoices/invoice_store.h"
#include "common/records/article.h"
#include "common/records/ddt.h"
#include "common/testing/issue_while_copying.h"
#include "platform/testing/kill_points.h"
#include "platform/testing/stop_at_change.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"
#include "platform/vb/record_save.h"
#include "platform/vb/save_gate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace ambtest {

// One copy route of a company as the test drives it.
struct CopyRoute
{
    const char* what;
    // Before each run, the save's files put back: what the run before left of the copy taken
    // away (empty: nothing).
    std::function<void()> clear;
    // The copy, in this process, started while the other desk's save is stopped at a change.
    std::function<void()> copy;
    // Once both desks ended: the files the copy holds by name, an image restored first.
    std::function<std::map<std::string, std::string>()> copied;
    // The names of the company's files the route copies (empty: all of them).
    std::function<bool(const std::string& name)> takes;
    // The copy waits for the save under way, and says so.
    bool waits = true;
};

class CopyAtEachChange
{
public:
    struct Save
    {
        const char* what;
        std::function<bool()> run; // in the company's folder, as the program saves
    };

    // The saves made in company `code` in place of company 000, for a copy of another company.
    explicit CopyAtEachChange(const vb::Installation& install, int code = 0)
        : laid_(install, code), dir_(install.companyFolder(code)),
          steps_(install.root() + "/passi-salvataggio"),
          savesText_("Attendere: è in corso un salvataggio sugli archivi della ditta " +
                     vb::Installation::companyCode(code))
    {
    }

    // Invoice 1 changed as the editor changes it (its mark, its records, its rows file, the mark
    // taken off), invoice 2 issued of DDT 1 (its rows file, the DDT's mark, its records and
    // count) and receipt 1 deleted with its sale (the cancellation's marker, the receipt's mark,
    // the cancellation) and DDT 2 deleted with the issue of its goods (as the DDT programs
    // delete: the cancellation's marker, the DDT's mark, the cancellation).
    std::vector<Save> saves() const
    {
        return {{"invoice 1 changed", [this] { return changeInvoice1(); }},
                {"invoice 2 issued of DDT 1", [this] { return laid_.issue("2", true); }},
                {"receipt 1 deleted with its sale", [this] { return deleteReceipt1(); }},
                {"DDT 2 deleted with its issue", [this] { return deleteDdt2(); }}};
    }
    // The first of saves(): the one that writes one file and then another in place.
    Save invoiceChange() const { return saves().front(); }

    // For `save`, the company laid anew (IssueWhileCopying's, with receipt 1 and its sale): the
    // save run once to its end, its changes counted, for what it touches; then, for each route
    // and each change, the save put back and run at the other desk, stopped at that change
    // while this desk copies, and the copy judged. Every failure is the test's, under traces
    // naming the save, the route and the change.
    void judge(const Save& save, const std::vector<CopyRoute>& routes) const
    {
        namespace fs = std::filesystem;
        SCOPED_TRACE(save.what);
        ASSERT_TRUE(layAnew());
        const std::map<std::string, std::string> before = filesIn(dir_);
        const FolderSnapshot untouched(dir_);
        stopAtChange(0, {});
        ASSERT_TRUE(save.run());
        stopCounting();
        const int count = changesCounted();
        ASSERT_GT(count, 2);
        const std::map<std::string, std::string> after = filesIn(dir_);
        const std::set<std::string> touched = touchedBetween(before, after);
        for (const CopyRoute& route : routes) {
            SCOPED_TRACE(route.what);
            const std::set<std::string> taken = takenBy(route, touched);
            ASSERT_FALSE(taken.empty()) << "the route takes none of the files the save touches";
            for (int n = 1; n <= count; ++n) {
                SCOPED_TRACE("copy started at change " + std::to_string(n));
                untouched.putBack();
                if (route.clear)
                    route.clear();
                fs::remove_all(steps_);
                fs::create_directories(steps_);
                std::vector<std::string> notes;
                const TwoProcesses done = inTwoProcesses([&](int process) {
                    if (process == 2) {
                        // The other desk's program holds the company, and saves as an event
                        // handler runs.
                        vb::Err err;
                        const vb::FileLock use =
                            amb::archives::useCompany(err, dir_ + "/ambrelo.tot");
                        if (!use.locked())
                            return false;
                        const vb::SaveSpan span;
                        stopAtChange(n, steps_);
                        return save.run();
                    }
                    if (!waitForStep(steps_ + "/ferma"))
                        return false;
                    // The copy, waiting, lets the other desk go on.
                    const vb::GateNote shown = vb::setGateNote(
                        [&](const std::string& text) {
                            notes.push_back(text);
                            markStep(steps_ + "/via");
                        },
                        0);
                    route.copy();
                    vb::setGateNote(shown);
                    return markStep(steps_ + "/via");
                });
                ASSERT_TRUE(done.first);
                ASSERT_TRUE(done.second) << "the other desk's save did not end";
                // The files the save touches, and any the copy holds that lie neither before
                // nor after the save (a mark the save writes and takes off).
                const std::map<std::string, std::string> files = route.copied();
                std::set<std::string> judged = taken;
                for (const auto& [name, bytes] : files)
                    if (before.count(name) == 0 && after.count(name) == 0 &&
                        (!route.takes || route.takes(name)))
                        judged.insert(name);
                const std::map<std::string, std::string> copied = held(files, judged);
                EXPECT_TRUE(copied == held(before, judged) || copied == held(after, judged))
                    << "the copy holds the save half made";
                if (!route.waits)
                    continue;
                EXPECT_FALSE(notes.empty()) << "the copy did not say that it waited";
                if (!notes.empty()) {
                    EXPECT_EQ(notes.front(), savesText_ + " (" + vb::deskName() + ")");
                }
            }
        }
    }

    // For `save`, the company laid anew as judge() lays it; then, for each route, the save run at
    // the other desk only once this desk's copy took its first file (the counters file, under the
    // company's gate): `atFirstFile` arms the call the copy makes there (the windows drawn) with
    // the step to run in it, which lets the other desk start and goes on once the save waits, or
    // once it ended. The save waits for the copy, saying so naming the copy, and the copy holds
    // every file the save touches as it was before the save: a copy that let its gate go before
    // its last file would let the save in.
    void judgeStartedAfterFirstFile(
        const Save& save, const std::vector<CopyRoute>& routes,
        const std::function<void(std::function<void()> step)>& atFirstFile) const
    {
        namespace fs = std::filesystem;
        SCOPED_TRACE(save.what);
        ASSERT_TRUE(layAnew());
        const std::map<std::string, std::string> before = filesIn(dir_);
        const FolderSnapshot untouched(dir_);
        ASSERT_TRUE(save.run());
        const std::set<std::string> touched = touchedBetween(before, filesIn(dir_));
        const std::string waitText = amb::archives::copyUnderWayText(dir_);
        for (const CopyRoute& route : routes) {
            SCOPED_TRACE(route.what);
            const std::set<std::string> taken = takenBy(route, touched);
            ASSERT_FALSE(taken.empty()) << "the route takes none of the files the save touches";
            untouched.putBack();
            if (route.clear)
                route.clear();
            fs::remove_all(steps_);
            fs::create_directories(steps_);
            bool stepped = false;
            const TwoProcesses done = inTwoProcesses([&](int process) {
                if (process == 2) {
                    vb::Err err;
                    const vb::FileLock use = amb::archives::useCompany(err, dir_ + "/ambrelo.tot");
                    if (!use.locked())
                        return false;
                    std::string note;
                    vb::setGateNote(firstNoteMarks(steps_ + "/attende", note), 0);
                    if (!waitForStep(steps_ + "/via"))
                        return false;
                    bool saved = false;
                    {
                        const vb::SaveSpan span;
                        saved = save.run();
                    }
                    markStep(steps_ + "/salvato");
                    return saved && note.rfind(waitText + " (", 0) == 0;
                }
                atFirstFile([&] {
                    stepped = markStep(steps_ + "/via");
                    for (int waited = 0; waited < 10000 && !fs::exists(steps_ + "/attende") &&
                                         !fs::exists(steps_ + "/salvato");
                         waited += 5)
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                });
                route.copy();
                if (!stepped)
                    markStep(steps_ + "/via"); // the other desk is not left waiting
                return stepped;
            });
            ASSERT_TRUE(done.first) << "the copy never came to its first file";
            EXPECT_TRUE(done.second) << "the other desk's save did not wait for the copy";
            const std::map<std::string, std::string> files = route.copied();
            EXPECT_TRUE(held(files, taken) == held(before, taken))
                << "the copy holds some of the save that started after its first file";
        }
    }

private:
    // The company laid anew: IssueWhileCopying's, with receipt 1 and its sale.
    bool layAnew() const
    {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        return laid_.layCompany() && layReceipt();
    }
    // The files that lie in one of `before` and `after` only, or differ between them.
    static std::set<std::string> touchedBetween(const std::map<std::string, std::string>& before,
                                                const std::map<std::string, std::string>& after)
    {
        std::set<std::string> touched;
        for (const auto* side : {&before, &after})
            for (const auto& [name, bytes] : *side)
                if (before.count(name) == 0 || after.count(name) == 0 ||
                    before.at(name) != after.at(name))
                    touched.insert(name);
        return touched;
    }
    // Those of `touched` the route takes.
    static std::set<std::string> takenBy(const CopyRoute& route,
                                         const std::set<std::string>& touched)
    {
        std::set<std::string> taken;
        for (const std::string& name : touched)
            if (!route.takes || route.takes(name))
                taken.insert(name);
        return taken;
    }
    // What `files` holds of those named in `names` ("" for a file missing).
    static std::map<std::string, std::string> held(const std::map<std::string, std::string>& files,
                                                   const std::set<std::string>& names)
    {
        std::map<std::string, std::string> found;
        for (const std::string& name : names) {
            const auto at = files.find(name);
            found[name] = at == files.end() ? std::string() : at->second;
        }
        return found;
    }

    bool changeInvoice1() const
    {
        namespace records = amb::records;
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<records::RecFattura> fte(err);
        vb::Archive<records::RecFattura2> f2e(err);
        vb::Archive<records::RecMovMag> mag(err);
        vb::Archive<records::RecArticolo> art(err);
        vb::Archive<records::RecMovimento> gio(err);
        if (!tot.open(dir_ + "/ambrelo.tot") || !fte.open(dir_ + "/ambrelo.fte") ||
            !f2e.open(dir_ + "/ambrelo.f2e") || !mag.open(dir_ + "/ambrelo.mag") ||
            !art.open(dir_ + "/ambrelo.art") || !gio.open(dir_ + "/ambrelo.gio"))
            return false;
        amb::invoices::InvoiceFiles files{tot, fte, f2e, mag, art, gio, dir_};
        records::RecFattura loaded = fte.get(1);
        records::RecFattura2 loadedSecond = f2e.get(1);
        records::RecFattura header = loaded;
        records::RecFattura2 second = loadedSecond;
        header.imponibile[0] = 250;
        header.imposta[0] = 55;
        const std::string rows = amb::invoices::rowsFilePath(files, loaded);
        vb::WorkCopy rewritten(err, rows, vb::WorkName::Own);
        const bool changed =
            amb::archives::segnaModifica(err, dir_, 1, loaded.marcatempo) &&
            amb::invoices::salvaModificata(files, 1, loaded, header, loadedSecond, second,
                                           vb::Date::fromDmy(16, 3, 2024), {11, 0, 0}) &&
            rewritten.write("righe della fattura 1, imponibile 250") && rewritten.replace() &&
            amb::archives::togliSegnoModifica(err, dir_, 1);
        if (err)
            err.dismiss("the result says it");
        return changed;
    }

    // The write of record `n` of `archive` as `deleted` over `read`, as a deletion's mark goes
    // with its movements: false, with the archive named, when it is not written.
    template <class R>
    static std::function<bool(std::string& failed)>
    deletedMark(vb::Archive<R>& archive, long n, const R& read, const R& deleted)
    {
        return [&archive, n, &read, &deleted](std::string& failed) {
            if (vb::saveChanges(archive, n, read, deleted).status == vb::SaveStatus::Written)
                return true;
            failed = archive.path();
            return false;
        };
    }

    // As the receipts program deletes: the slot's flags, then the marker of the sale's
    // cancellation, the receipt's deleted mark and the cancellation.
    bool deleteReceipt1() const
    {
        namespace records = amb::records;
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<records::RecFattura> ric(err);
        vb::Archive<records::RecMovMag> mag(err);
        vb::Archive<records::RecArticolo> art(err);
        if (!tot.open(dir_ + "/ambrelo.tot") || !ric.open(dir_ + "/ambrelo.ric") ||
            !mag.open(dir_ + "/ambrelo.mag") || !art.open(dir_ + "/ambrelo.art"))
            return false;
        const records::RecFattura letta = ric.get(1);
        records::RecFattura eliminata = letta;
        eliminata.eliminata = 1;
        const auto marca = deletedMark(ric, 1, letta, eliminata);
        std::string failed;
        const bool deleted = tot.update(records::CounterSlot::RicevuteFiscali,
                                        [](records::RecContatore& c) {
                                            c.changed = 1;
                                            c.deleted = 1;
                                            return true;
                                        }) &&
                             amb::invoices::eliminaConScarichi(tot, mag, art, ric.file(), 1,
                                                               letta.marcatempo, marca, failed);
        if (err)
            err.dismiss("the result says it");
        return deleted;
    }

    // As the DDT programs delete: the marker of the issue's cancellation, the DDT's deleted mark
    // written with it under the slot's lock, and the cancellation.
    bool deleteDdt2() const
    {
        namespace records = amb::records;
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<records::RecDdt> bol(err);
        vb::Archive<records::RecMovMag> mag(err);
        vb::Archive<records::RecArticolo> art(err);
        if (!tot.open(dir_ + "/ambrelo.tot") || !bol.open(dir_ + "/ambrelo.bol") ||
            !mag.open(dir_ + "/ambrelo.mag") || !art.open(dir_ + "/ambrelo.art"))
            return false;
        const records::RecDdt letto = bol.get(2);
        records::RecDdt eliminato = letto;
        eliminato.eliminato = 1;
        amb::archives::WriteGuard guard;
        amb::archives::MovementChange change;
        change.cancelOwn = amb::archives::scarichiPropri(letto.marcatempo);
        change.markDeleted = true;
        change.alongside = deletedMark(bol, 2, letto, eliminato);
        change.deletes =
            amb::archives::DeletionMark{amb::archives::DeletedRecord::Ddt, bol.path(), 2};
        const bool deleted = amb::archives::changeMovements(tot, mag, art, guard, change).ok;
        if (deleted)
            guard.commit();
        if (err)
            err.dismiss("the result says it");
        return deleted;
    }

    // Receipt 1 beside the invoices, with the sale of its goods; DDT 2, not to invoice, with
    // the issue of its goods.
    bool layReceipt() const
    {
        namespace records = amb::records;
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<records::RecFattura> ric(err);
        vb::Archive<records::RecMovMag> mag(err);
        vb::Archive<records::RecArticolo> art(err);
        records::RecFattura receipt;
        receipt.numero = "1";
        receipt.dataemissione = "20240314";
        receipt.imponibile[0] = 40;
        receipt.marcatempo = amb::invoices::marcatempo(vb::Date::fromDmy(14, 3, 2024), {9, 0, 0});
        records::RecMovMag sale;
        sale.data = "20240314";
        sale.marcatempo = receipt.marcatempo;
        sale.articolo = 1;
        sale.quantita = 2;
        sale.prezzo = 20;
        sale.tipo = static_cast<int16_t>(records::TipoMovimento::Scarico);
        records::RecArticolo article;
        article.disponibile = 8;
        vb::Archive<records::RecDdt> bol(err);
        records::RecDdt ddt;
        ddt.numero = 2;
        ddt.data = "20240315";
        ddt.marcatempo = amb::invoices::marcatempo(vb::Date::fromDmy(15, 3, 2024), {9, 0, 0});
        records::RecMovMag issue = sale;
        issue.data = ddt.data;
        issue.marcatempo = ddt.marcatempo;
        issue.quantita = 3;
        article.disponibile = 5;
        records::RecContatore one;
        one.count = 1;
        records::RecContatore two;
        two.count = 2;
        const bool done = tot.open(dir_ + "/ambrelo.tot") && ric.open(dir_ + "/ambrelo.ric") &&
                          mag.open(dir_ + "/ambrelo.mag") && art.open(dir_ + "/ambrelo.art") &&
                          bol.open(dir_ + "/ambrelo.bol") && ric.put(1, receipt) &&
                          mag.put(1, sale) && mag.put(2, issue) && art.put(1, article) &&
                          bol.put(2, ddt) &&
                          tot.write(records::CounterSlot::RicevuteFiscali, one) &&
                          tot.write(records::CounterSlot::MovimentiMagazzino, two) &&
                          tot.write(records::CounterSlot::DocumentiTrasporto, two) &&
                          tot.write(records::CounterSlot::Articoli, one);
        EXPECT_FALSE(err) << err.description();
        return done;
    }

    IssueWhileCopying laid_;
    std::string dir_;
    std::string steps_;
    std::string savesText_; // what a copy waiting for the saves says
};

} // namespace ambtest
