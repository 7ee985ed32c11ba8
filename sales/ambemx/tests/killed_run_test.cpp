// A definitive run killed at each of its changes of the files, as a crash or a power cut would
// stop it, then the next run: no DDT is left marked invoiced without a counted invoice that
// bills it, no work copy stays, and a document stored in the second of a lost save keeps its
// movement through the recovery of that save.

#include "sales/ambemx/tests/ambemx_fixture.h"

#include "common/archives/invoiced_marks.h"
#include "common/archives/rows_file.h"
#include "common/records/article.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/kill_points.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using amb::records::RecArticolo;
using amb::records::RecDdt;
using amb::records::RecFattura;
using amb::records::RecMovMag;

class KilledRun : public EmxProgram
{
protected:
    void SetUp() override
    {
        EmxProgram::SetUp();
        putBillableCustomer(1, "ROSSI SRL");
        putBillableCustomer(2, "BIANCHI SPA");
        putDdt(1, 12, 1, {row("VITE", "3", "5,00")});
        putDdt(2, 13, 1, {row("DADO", "2", "10")});
        putDdt(3, 15, 2, {row("RONDELLA", "1", "100")});
        RecArticolo a;
        a.disponibile = 100;
        writeRecord("ambrelo.art", 1, a);
        setCount(Slot::Articoli, 1);
    }
    // The program started, its run to be definitive with no copy printed.
    void ready()
    {
        startProgram();
        window().numcop.setText("0");
    }
    // The program started for a definitive run, its questions answered Yes.
    void readyDefinitive()
    {
        ready();
        window().definitivo.setValue(forms::CheckBox::Checked);
        host.answerWhenShown(confirmation, forms::MsgResult::Yes);
        host.answerWhenShown(closingQuestion, forms::MsgResult::Yes);
    }
    // The run started: whether it stored both invoices.
    bool run()
    {
        window().bottone[ambemx::bottoneAvvia].click();
        return counter(Slot::FattureEmesse).count == 2;
    }
    // The DDT numbers the counted invoices bill, each with its customer: what the rows file
    // of each lists.
    std::set<std::pair<int, int>> billed()
    {
        std::set<std::pair<int, int>> out;
        for (long n = 1; n <= counter(Slot::FattureEmesse).count; ++n) {
            const RecFattura h = readRecord<RecFattura>("ambrelo.fte", n);
            vb::Err err;
            const auto rows = amb::archives::readInvoiceRows(
                err,
                companyFile(amb::archives::rowsFileName(amb::archives::RowsKind::Invoice, h.link)));
            EXPECT_TRUE(rows) << "the rows file of invoice " << n;
            if (!rows) {
                err.dismiss("said by the expectation");
                continue;
            }
            std::istringstream numbers(rows->spedizione[0]);
            for (int ddt = 0; numbers >> ddt;)
                out.insert({h.numcli, ddt});
        }
        return out;
    }
    // The DDT marked invoiced that no counted invoice bills.
    std::vector<long> markedUnbilled()
    {
        const auto bills = billed();
        std::vector<long> out;
        for (long n = 1; n <= 3; ++n)
            if (const RecDdt d = ddt(n); d.fatturato != 0 && !bills.count({d.cliente, d.numero}))
                out.push_back(n);
        return out;
    }
};

TEST_F(KilledRun, NoDdtStaysMarkedWithoutItsInvoiceAndNoOtherMovementIsCancelled)
{
    const ambtest::FolderSnapshot before(root());
    const auto prepare = [&] { readyDefinitive(); };
    const auto work = [&] { return run(); };
    bool lostMarks = false;
    const int changes = ambtest::killedAtEachChange(before, prepare, work, [&] {
        // What the kill left marked and unbilled, the accounting check names.
        const std::vector<long> left = markedUnbilled();
        lostMarks = lostMarks || !left.empty();
        const amb::archives::SegniSenzaFattura named =
            amb::archives::segniSenzaFattura(install(), 0);
        EXPECT_EQ(named.unreadable, "");
        std::vector<long> namedDdt;
        for (const auto& s : named.found)
            namedDdt.push_back(s.record);
        EXPECT_EQ(namedDdt, left);

        // A DDT issued in the moment of the lost save, if the kill left one.
        const double other = issueInLostSaveMoment(
            1, 4, vb::dateTimeSerial(vb::Date::fromDmy(5, 3, 2015), {9, 0, 0}));

        // The next run: every DDT is billed by a counted invoice, or listed again to invoice.
        ready();
        runDefinitive();
        EXPECT_EQ(markedUnbilled(), std::vector<long>{});
        for (long d = 1; d <= 3; ++d)
            if (ddt(d).fatturato == 0) {
                EXPECT_EQ(window().lista().ddt.count(d), 1u) << "DDT record " << d;
            }
        program.reset();
        bool inForce = false;
        for (long m = 1; m <= counter(Slot::MovimentiMagazzino).count; ++m)
            if (const RecMovMag mov = readRecord<RecMovMag>("ambrelo.mag", m);
                mov.marcatempo == other)
                inForce = mov.annullato == 0;
        EXPECT_TRUE(inForce) << "the other document's movement";
        EXPECT_DOUBLE_EQ(readRecord<RecArticolo>("ambrelo.art", 1).disponibile, 96);
        EXPECT_EQ(ambtest::workCopiesIn(companyFile("")), std::vector<std::string>{});
    });
    EXPECT_GE(changes, 10); // per invoice: two records, the rows file's copy and name, marks, slot
    EXPECT_TRUE(lostMarks);
}

// The list collected again with two invoices counted whole while one read of the counters file
// fails, the one that tells a save lost by a crash among them: no counted invoice is taken for a
// lost save (its DDT stay marked invoiced, its movements in force), so that the next run bills
// nothing twice.
TEST_F(KilledRun, AFailedReadOfTheCountersTakesNoCountedInvoiceForALostSave)
{
    ready();
    runDefinitive();
    ASSERT_EQ(counter(Slot::FattureEmesse).count, 2);
    const std::string moved = readBytes(companyFile("ambrelo.mag"));
    // Each of the collection's first reads of the counters in turn, the lost save's among them,
    // whose failure is said naming the file.
    int said = 0;
    for (int nth = 1; nth <= 3; ++nth) {
        SCOPED_TRACE(nth);
        host.clearMessages();
        {
            const ambtest::ReadFailsOnce fails("ambrelo.tot", nth);
            window().bottone[ambemx::bottoneRicarica].click();
            EXPECT_TRUE(fails.happened());
        }
        said += messagesHolding("Impossibile aggiornare il file " + companyFile("ambrelo.tot"));
        for (long d = 1; d <= 3; ++d)
            EXPECT_NE(ddt(d).fatturato, 0) << "DDT record " << d;
        EXPECT_EQ(readBytes(companyFile("ambrelo.mag")), moved);
    }
    EXPECT_EQ(said, 1);
    runDefinitive();
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 2);
}

// A definitive run with the ledger killed at each of its changes, then the next run: the
// posting is part of each invoice's save, so that no counted invoice is ever left without its
// journal entry; after the next run every counted invoice has one entry in force, no entry in
// force names an invoice that is not counted (a posting killed before the journal's count
// leaves the accounts it moved to the accounting check, as every posting does).
TEST_F(KilledRun, ReviewARunWithTheLedgerKilledAtAnyChangeLeavesNoInvoiceWithoutItsEntry)
{
    installLedger();
    putAccount(1, "01010001");
    putAccount(2, "50010001");
    putAccount(3, "30010001");
    putAccount(4, "50010002");
    const ambtest::FolderSnapshot before(root());
    const auto prepare = [&] { readyDefinitive(); };
    const auto work = [&] { return run(); };
    // Of each counted invoice, its entries in force (by its stamp); the stamps of the entries
    // in force that no counted invoice carries.
    const auto entries = [&](std::vector<int>& perInvoice, std::vector<double>& orphans) {
        perInvoice.clear();
        orphans.clear();
        std::vector<double> stamps;
        for (long n = 1; n <= counter(Slot::FattureEmesse).count; ++n)
            stamps.push_back(readRecord<RecFattura>("ambrelo.fte", n).marcatempo);
        perInvoice.assign(stamps.size(), 0);
        for (long n = 1; n <= counter(Slot::MovimentiContabili).count; ++n) {
            const amb::records::RecMovimento m = readRecord<amb::records::RecMovimento>("ambrelo.gio", n);
            if (m.annullato == 1)
                continue;
            const auto at = std::find(stamps.begin(), stamps.end(), m.collegamento);
            if (at == stamps.end())
                orphans.push_back(m.collegamento);
            else
                ++perInvoice[static_cast<size_t>(at - stamps.begin())];
        }
    };
    int killedWithout = 0; // the kills that left a counted invoice without its entry
    const int changes = ambtest::killedAtEachChange(before, prepare, work, [&] {
        std::vector<int> perInvoice;
        std::vector<double> orphans;
        entries(perInvoice, orphans);
        for (const int e : perInvoice)
            killedWithout += e == 0 ? 1 : 0;

        ready();
        runDefinitive();
        program.reset();
        entries(perInvoice, orphans);
        EXPECT_EQ(perInvoice, std::vector<int>(2, 1));
        EXPECT_EQ(orphans, std::vector<double>{});
        EXPECT_EQ(markedUnbilled(), std::vector<long>{});
    });
    EXPECT_GE(changes, 10);
    EXPECT_EQ(killedWithout, 0);
}

} // namespace
