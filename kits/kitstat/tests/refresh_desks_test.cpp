// Two desks on one company: the statistics window open on one, the invoice store (or the
// invoicing program's editor) saving new invoices on the other; the next refresh counts them.
#include "kits/kitstat/tests/stat_fixture.h"

#include "common/archives/counters_file.h"
#include "common/invoices/invoice_store.h"
#include "common/records/journal.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/date.h"
#include "sales/ambfte/tests/new_invoice.h"

#include <string>
#include <vector>

namespace {

using namespace kitstattest;

// The second test stands after the end of the unnamed namespace. It still sees this class, and
// through the using directive the names of kitstattest, because the contents of an unnamed
// namespace are visible in the scope around it.
class StatisticsDesks : public StatTest
{
};

TEST_F(StatisticsDesks, TheNextRefreshCountsAnInvoiceAnotherProgramSavedMeanwhile)
{
    emptyArchives(0);
    addCustomer(0, 1, "ROSSI");
    addInvoice(0, fattura("20240115", 1000, 220));
    // The step names are fixed before the work is split between the processes, so that both sides
    // wait for and mark the same ones.
    const std::string started = root() + "/statistica-aperta";
    const std::string saved = root() + "/fattura-salvata";
    const std::string folder = companyFile("");
    auto file = [this](const char* name) { return companyFile(name); };
    const auto done = ambtest::inTwoProcesses([&](int process) {
        if (process == 2) {
            // The save must fall between the two computations of the window. Without this wait the
            // invoice could already be there at the first one, and the test would say nothing
            // about the refresh.
            if (!ambtest::waitForStep(started))
                return false;
            vb::Err err;
            amb::archives::CountersFile tot(err);
            vb::Archive<RecFattura> fte(err);
            vb::Archive<RecFattura2> f2e(err);
            vb::Archive<RecMovMag> mag(err);
            vb::Archive<RecArticolo> art(err);
            vb::Archive<amb::records::RecMovimento> gio(err);
            // The store works on all six archives together, so one that does not open ends this
            // side with false, which the expectations at the end report.
            if (!tot.open(file("ambrelo.tot")) || !fte.open(file("ambrelo.fte")) ||
                !f2e.open(file("ambrelo.f2e")) || !mag.open(file("ambrelo.mag")) ||
                !art.open(file("ambrelo.art")) || !gio.open(file("ambrelo.gio")))
                return false;
            amb::invoices::InvoiceFiles files{tot, fte, f2e, mag, art, gio, folder};
            RecFattura f = fattura("20240120", 500, 110);
            // Number 1 of the company is the invoice written by the fixture before the start.
            f.numero = "2";
            f.dataemissione = "20240120";
            f.link = -1;
            RecFattura2 s;
            amb::records::azzeraest(s);
            if (!amb::invoices::salvaNuova(files, f, s, {f.numero}, vb::Date::fromDmy(20, 1, 2024),
                                           {10, 0, 0}))
                return false;
            return ambtest::markStep(saved);
        }
        start(amb::kitstat::fatturatoClienti());
        // Kept now, because the refresh below overwrites the cell. The VAT of 220 is not part of
        // the figure.
        const bool before = cell(1, 1) == "1.000,00";
        if (!ambtest::markStep(started) || !ambtest::waitForStep(saved))
            return false;
        w().bottone[amb::kitstat::bottoneAggiorna].click();
        // January grows from 1000 to 1000 + 500 = 1500. Row 14 holds the year's total, the same
        // amount because no other month has invoices.
        return before && cell(1, 1) == "1.500,00" && cell(14, 2) == "1.500,00";
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
}

} // namespace

// The same two desks with the invoicing program on the other: invoices typed into its editor and
// stored one after the other, each counted by the next refresh in its own month, the earlier
// ones still there.
TEST_F(StatisticsDesks, EachRefreshCountsTheInvoicesTypedIntoTheInvoicingProgramMeanwhile)
{
    emptyArchives(0);
    addCustomer(0, 1, "ROSSI");
    putNameIndex("ambrelo.src", 1, "ROSSI", 1);
    std::vector<std::string> tab(930);
    tab[0] = "22"; // VAT code 1 at 22 %
    writeText(companyFile("ambrelo.tab"), tab);
    writeText(programFile("ambrelo.prg"), {"=FTE"});
    addInvoice(0, fattura("20240115", 1000, 220));
    const std::string started = root() + "/statistica-aperta";
    // The number in the name keeps the rounds apart: a step marked for one invoice cannot release
    // the wait for the next.
    auto step = [this](const char* what, int k) { return root() + "/" + what + std::to_string(k); };
    // Invoice k + 1: its registration date and taxable amount; what the refresh after it shows
    // in January, February and the year's total.
    struct Nuova
    {
        const char* registrata;
        const char* imponibile;
        const char* gennaio;
        const char* febbraio;
        const char* totale;
    };
    // The figures add up from the 1000 already stored: January 1000 + 500; February 250, then 250
    // + 40 = 290; total 1500, 1750 and 1790. Repeating January in the later rows checks that a
    // refresh does not lose or double what was counted before.
    const std::vector<Nuova> nuove = {
        {"20/01/2024", "500", "1.500,00", "", "1.500,00"},
        {"03/02/2024", "250", "1.500,00", "250,00", "1.750,00"},
        {"28/02/2024", "40", "1.500,00", "290,00", "1.790,00"},
    };
    const auto done = ambtest::inTwoProcesses([&](int process) {
        if (process == 2) {
            if (!ambtest::waitForStep(started))
                return false;
            // This process drives the invoicing program on a host of its own; the host of the
            // fixture belongs to the statistics window.
            ambtest::HeadlessHost own;
            own.setAutoAcknowledge(true);
            std::unique_ptr<ambfte::Program> p;
            ambtest::startModule(p, own, install(), {}, ambtest::Messages::Acknowledged);
            for (std::size_t k = 0; k < nuove.size(); ++k) {
                const int n = static_cast<int>(k) + 2;
                // Store, announce, then wait until the other desk has counted. The order keeps the
                // two in step, so that each refresh finds exactly one more invoice than the one
                // before.
                if (!ambtest::storeNewInvoice(
                        *p, {std::to_string(n), nuove[k].registrata, nuove[k].imponibile, {}, {}}) ||
                    !ambtest::markStep(step("salvata", n)) ||
                    !ambtest::waitForStep(step("contata", n)))
                    return false;
            }
            return true;
        }
        start(amb::kitstat::fatturatoClienti());
        EXPECT_EQ(cell(1, 1), "1.000,00");
        if (!ambtest::markStep(started))
            return false;
        // The expectations show which cell is wrong, while this flag carries the outcome into the
        // return value of the process. A wrong figure does not leave the loop: the step is still
        // marked, and the other side is not left waiting for it.
        bool all = true;
        for (std::size_t k = 0; k < nuove.size(); ++k) {
            const int n = static_cast<int>(k) + 2;
            if (!ambtest::waitForStep(step("salvata", n)))
                return false;
            w().bottone[amb::kitstat::bottoneAggiorna].click();
            SCOPED_TRACE(n);
            EXPECT_EQ(cell(1, 1), nuove[k].gennaio);
            EXPECT_EQ(cell(2, 1), nuove[k].febbraio);
            EXPECT_EQ(cell(14, 2), nuove[k].totale);
            all = all && cell(1, 1) == nuove[k].gennaio && cell(2, 1) == nuove[k].febbraio &&
                  cell(14, 2) == nuove[k].totale;
            if (!ambtest::markStep(step("contata", n)))
                return false;
        }
        return all;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
}
