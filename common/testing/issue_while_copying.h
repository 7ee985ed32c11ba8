#pragma once
// A copy of a company taken while another desk issues an invoice, for the tests of every copy
// route. Company 000 holds issued invoice 1 and DDT 1 still to invoice; the other desk (the
// second process) issues invoice 2 of DDT 1 through the invoices' own save, its rows file and
// the DDT's mark written before the count, once the copy took its first file and before it
// takes the next:
//
//     ambtest::IssueWhileCopying race(install());
//     race.layCompany();
//     const bool ran = race.run([&](const std::function<void()>& issueNow) {
//         ...the copy, calling issueNow() once it took its first file...
//     });
//     EXPECT_EQ(ambtest::IssueWhileCopying::tornIn(copyFolder), "");
//
// The test's executable links amb_invoices.

#include "common/archives/counters_file.h"
#include "common/archives/invoiced_marks.h"
#include "common/archives/rows_file.h"
#include "common/invoices/invoice_store.h"
#include "common/records/ddt.h"
#include "common/records/invoice.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/installation.h"
#include "platform/vb/lock.h"

#include <filesystem>

#include <functional>
#include <string>
#include <utility>

namespace ambtest {

class IssueWhileCopying
{
public:
    // The company `code` in place of company 000, for a copy of another company.
    explicit IssueWhileCopying(const vb::Installation& install, int code = 0)
        : folder_(install.companyFolder(code)), steps_(install.root() + "/passi-copia")
    {
    }

    // Company 000 as the race starts: DDT 1 to invoice, invoice 1 stored and counted with its
    // rows file, the other archives a save opens there (so that the copy's listing holds them).
    bool layCompany() const
    {
        vb::Err err;
        vb::Archive<amb::records::RecDdt> bol(err);
        amb::records::RecDdt d;
        d.numero = 1;
        d.data = "20240310";
        d.fatturare = 1;
        amb::archives::CountersFile tot(err);
        amb::records::RecContatore ddt;
        ddt.count = 1;
        const bool laid = bol.open(folder_ + "/ambrelo.bol") && bol.put(1, d) &&
                          tot.open(folder_ + "/ambrelo.tot") &&
                          tot.write(amb::records::CounterSlot::DocumentiTrasporto, ddt);
        bol.close();
        tot.close();
        return laid && issue("1", false);
    }

    // Runs `copy` here while the other process issues invoice 2 of DDT 1 at the first call of
    // the `issueNow` it is given, this process waiting until the issue is stored; later calls
    // do nothing. False when the other desk's issue failed, or `issueNow` was never called.
    bool run(const std::function<void(const std::function<void()>& issueNow)>& copy)
    {
        std::filesystem::remove_all(steps_);
        std::filesystem::create_directories(steps_);
        bool called = false;
        bool issued = false;
        const TwoProcesses done = inTwoProcesses([&](int process) {
            if (process == 2)
                return waitForStep(steps_ + "/via") && issue("2", true) &&
                       markStep(steps_ + "/emessa");
            copy([&] {
                if (!std::exchange(called, true))
                    issued = markStep(steps_ + "/via") && waitForStep(steps_ + "/emessa");
            });
            if (!issued)
                markStep(steps_ + "/via"); // the other desk is not left waiting
            return issued;
        });
        return done.first && done.second;
    }

    // What the copy of the company in `copy` holds that no save killed at any write leaves:
    // empty when every counted invoice has its two records and its rows file (not looked for
    // without `rowsFiles`: a copy of the archives alone), and the mark of DDT 1 names the
    // counted invoice that billed it, or, that invoice not counted, is absent or names its
    // header past the count (a lost save, whose marks the next save takes off).
    static std::string tornIn(const std::string& copy, bool rowsFiles = true)
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<amb::records::RecFattura> fte(err);
        vb::Archive<amb::records::RecFattura2> f2e(err);
        vb::Archive<amb::records::RecDdt> bol(err);
        if (!tot.open(copy + "/ambrelo.tot") || !fte.open(copy + "/ambrelo.fte") ||
            !f2e.open(copy + "/ambrelo.f2e") || !bol.open(copy + "/ambrelo.bol"))
            return "the copy's archives do not open: " + err.description();
        const long count = tot.read(amb::records::CounterSlot::FattureEmesse).count;
        if (count < 1)
            return "the copy counts no invoice";
        std::string torn;
        for (long n = 1; n <= count; ++n) {
            const amb::records::RecFattura h = fte.get(n);
            const std::string rows =
                amb::archives::rowsFileName(amb::archives::RowsKind::Invoice, h.link);
            if (h.marcatempo == 0 || f2e.records() < n)
                torn += "invoice " + std::to_string(n) + " is counted without its records; ";
            else if (rowsFiles && !vb::fileExists(copy + "/" + rows))
                torn += "invoice " + std::to_string(n) + " is counted without its rows file; ";
        }
        const amb::records::RecDdt d = bol.get(1);
        const amb::records::RecFattura billing = fte.get(2);
        if (count >= 2 && !amb::archives::segnatoDa(d, billing.marcatempo))
            torn += "DDT 1 is not marked by the counted invoice 2 that billed it; ";
        if (count < 2 && d.fatturato != 0 &&
            (billing.marcatempo == 0 || !amb::archives::segnatoDa(d, billing.marcatempo)))
            torn += "DDT 1 is marked by no invoice of the copy; ";
        if (err)
            torn += "a read of the copy failed: " + err.description();
        return torn;
    }

    // The issue of invoice `numero` as the issue program saves it: its rows file, then, when
    // `ofDdt1`, DDT 1 marked invoiced under its lock, both before the count.
    bool issue(const std::string& numero, bool ofDdt1) const
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<amb::records::RecFattura> fte(err);
        vb::Archive<amb::records::RecFattura2> f2e(err);
        vb::Archive<amb::records::RecMovMag> mag(err);
        vb::Archive<amb::records::RecArticolo> art(err);
        vb::Archive<amb::records::RecMovimento> gio(err);
        vb::Archive<amb::records::RecDdt> bol(err);
        if (!tot.open(folder_ + "/ambrelo.tot") || !fte.open(folder_ + "/ambrelo.fte") ||
            !f2e.open(folder_ + "/ambrelo.f2e") || !mag.open(folder_ + "/ambrelo.mag") ||
            !art.open(folder_ + "/ambrelo.art") || !gio.open(folder_ + "/ambrelo.gio") ||
            !bol.open(folder_ + "/ambrelo.bol"))
            return false;
        amb::invoices::InvoiceFiles files{tot, fte, f2e, mag, art, gio, folder_};
        amb::records::RecFattura header;
        header.numcli = 4;
        header.numero = numero;
        header.dataemissione = "20240315";
        header.dataregistrazione = "20240315";
        header.imponibile[0] = 100;
        header.imposta[0] = 22;
        header.link = -1;
        amb::records::RecFattura2 second;
        amb::records::azzeraest(second);
        const auto parts = [&](long, const amb::records::RecFattura& h, std::string& failed) {
            vb::Err partErr;
            const std::string rows =
                folder_ + "/" +
                amb::archives::rowsFileName(amb::archives::RowsKind::Invoice, h.link);
            if (!vb::writeFile(partErr, rows, "righe della fattura " + numero)) {
                failed = rows;
                partErr.dismiss("named in `failed`");
                return false;
            }
            if (!ofDdt1)
                return true;
            const vb::FileLock lock = vb::lockRecord(bol, 1);
            amb::records::RecDdt d = bol.get(1);
            amb::archives::segnaDdt(d, h.marcatempo);
            if (!lock.locked() || !bol.put(1, d)) {
                failed = bol.path();
                return false;
            }
            return true;
        };
        const vb::TimeOfDay time{10, numero == "1" ? 0 : 5, 0};
        const amb::invoices::SaveResult saved =
            amb::invoices::salvaNuova(files, header, second, amb::invoices::Numerazione{numero},
                                      vb::Date::fromDmy(15, 3, 2024), time, parts);
        if (err)
            err.dismiss("the save's result says it");
        return static_cast<bool>(saved);
    }

private:
    std::string folder_;
    std::string steps_;
};

} // namespace ambtest
