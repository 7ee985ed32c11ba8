// Two desks on one company: the statistics window open on one, the invoice store saving a new
// invoice on the other; the next refresh of the statistics counts it.
#include "kits/kitstat/tests/stat_fixture.h"

#include "common/archives/counters_file.h"
#include "common/invoices/invoice_store.h"
#include "common/records/journal.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/date.h"

namespace {

using namespace kitstattest;

class StatisticsDesks : public StatTest
{
};

TEST_F(StatisticsDesks, TheNextRefreshCountsAnInvoiceAnotherProgramSavedMeanwhile)
{
    emptyArchives(0);
    addCustomer(0, 1, "ROSSI");
    addInvoice(0, fattura("20240115", 1000, 220));
    const std::string started = root() + "/statistica-aperta";
    const std::string saved = root() + "/fattura-salvata";
    const std::string folder = companyFile("");
    auto file = [this](const char* name) { return companyFile(name); };
    const auto done = ambtest::inTwoProcesses([&](int process) {
        if (process == 2) {
            if (!ambtest::waitForStep(started))
                return false;
            vb::Err err;
            amb::archives::CountersFile tot(err);
            vb::Archive<RecFattura> fte(err);
            vb::Archive<RecFattura2> f2e(err);
            vb::Archive<RecMovMag> mag(err);
            vb::Archive<RecArticolo> art(err);
            vb::Archive<amb::records::RecMovimento> gio(err);
            if (!tot.open(file("ambrelo.tot")) || !fte.open(file("ambrelo.fte")) ||
                !f2e.open(file("ambrelo.f2e")) || !mag.open(file("ambrelo.mag")) ||
                !art.open(file("ambrelo.art")) || !gio.open(file("ambrelo.gio")))
                return false;
            amb::invoices::InvoiceFiles files{tot, fte, f2e, mag, art, gio, folder};
            RecFattura f = fattura("20240120", 500, 110);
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
        const bool before = cell(1, 1) == "1.000,00";
        if (!ambtest::markStep(started) || !ambtest::waitForStep(saved))
            return false;
        w().bottone[amb::kitstat::bottoneAggiorna].click();
        return before && cell(1, 1) == "1.500,00" && cell(14, 2) == "1.500,00";
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
}

} // namespace
