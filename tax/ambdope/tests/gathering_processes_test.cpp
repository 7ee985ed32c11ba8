// The communication's gathering run again and again in one process while, in another, the
// issued-invoice program stores invoices of the data year one after the other through its
// editor: every gathering lists whole documents only (invoice k with its own number, amount and
// VAT), never fewer than the one before, and the gathering after the last store counts them all.

#include "tax/ambdope/tests/ambdope_fixture.h"

#include "common/printing/number_format.h"
#include "platform/testing/grid_rows.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/strings.h"
#include "sales/ambfte/tests/new_invoice.h"

#include <cmath>
#include <string>

namespace {

constexpr int fatture = 60;

class GatheringProcesses : public ambtest::DopeProgram
{
protected:
    void SetUp() override
    {
        putInvoicingSetting();
    }
    std::string step(const char* name) const { return root() + "/" + name; }

    // The issued-invoice program: invoice k of 100 + k (VAT at 22 %) registered on 10/03/2014,
    // stored through its editor, the ledger entry it proposes left.
    bool storeInvoices()
    {
        ambtest::HeadlessHost own;
        own.setAutoAcknowledge(true);
        std::unique_ptr<ambfte::Program> p;
        ambtest::startModule(p, own, install(), {}, ambtest::Messages::Acknowledged);
        for (int k = 1; k <= fatture; ++k)
            if (!ambtest::storeNewInvoice(
                    *p, {std::to_string(k), "10/03/2014", std::to_string(100 + k), {}, {}}))
                return false;
        return ambtest::markStep(step("stored"));
    }

    // The issued-invoice program deleting invoices `dal` to `al` through its editor (the
    // invoice clicked in its list, the deletion confirmed, its movements and entry with it).
    bool deleteInvoices(int dal, int al)
    {
        ambtest::HeadlessHost own;
        own.setAutoAcknowledge(true);
        own.answerWhenShown("Sei proprio sicuro?", forms::MsgResult::Yes);
        own.answerWhenShown("Desideri eliminare anche gli eventuali movimento di magazzino?",
                            forms::MsgResult::Yes);
        own.answerWhenShown("Desideri eliminare anche l'eventuale movimento contabile?",
                            forms::MsgResult::Yes);
        std::unique_ptr<ambfte::Program> p;
        ambtest::startModule(p, own, install(), {}, ambtest::Messages::Acknowledged);
        for (int k = dal; k <= al; ++k) {
            ambfte::Ambfte& list = p->ambfte();
            list.show();
            const int riga = ambtest::rowOf(list.elenco, 0, std::to_string(k));
            if (riga == 0) {
                ADD_FAILURE() << "invoice " << k << " is not in the program's list";
                return false;
            }
            list.elenco.userClickCell(riga, 2);
            if (!p->ambftea().visible())
                return false;
            p->ambftea().bottone[4].click();
            if (p->ambftea().visible())
                return false;
        }
        return ambtest::markStep(step("deleted"));
    }

    // The documents of frame FE the list holds: empty when each is invoice k whole, with its
    // amount and VAT; the fault otherwise. `count` receives how many there are.
    std::string frameFault(int& count)
    {
        const ambdope::Elenco& e = program->elenco;
        count = 0;
        if (e.righeusate() == 1)
            return {}; // no document yet: the heading row alone
        if ( vb::trim(e.cella(1, 1)) != "FATTURE EMESSE (quadro FE)")
            return "no frame FE";
        amb::printing::Settings s(install(), 0);
        s.caricaconfig();
        for (int r = 2; r < e.righeusate() && !vb::trim(e.cella(r, 4)).empty(); ++r) {
            const int k = static_cast<int>(vb::val(e.cella(r, 4)));
            const double imponibile = 100.0 + k;
            const std::string importo = amb::printing::formimporto(s, imponibile);
            const std::string iva =
                amb::printing::formimporto(s, std::round(imponibile * 22) / 100);
            if (k < 1 || k > fatture || e.cella(r, 7) != importo || e.cella(r, 8) != iva ||
                vb::left(e.cella(r, 9), 2) != "FE")
                return "row " + std::to_string(r) + ": " + e.cella(r, 4) + " " + e.cella(r, 7) +
                       " " + e.cella(r, 8) + " " + e.cella(r, 9);
            ++count;
        }
        return {};
    }
};

} // namespace

TEST_F(GatheringProcesses, EachGatheringListsWholeInvoicesAndTheLastCountsThemAll)
{
    const auto done = ambtest::inTwoProcesses([&](int process) {
        if (process == 2)
            return storeInvoices();
        startProgram();
        const std::string fault =
            ambtest::countsGrowUntilStep(step("stored"), fatture, [&](int& found) {
                form().bottone[ambdope::bottoneAggiorna].click();
                return frameFault(found);
            });
        EXPECT_EQ(fault, "");
        return fault.empty();
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
}

// The same program stores 60 invoices and then deletes the first 20 through its editor while the
// gathering runs: every gathering lists whole invoices only, and the one after the deletions
// lists the other 40.
TEST_F(GatheringProcesses, InvoicesDeletedMeanwhileAreLeftOutAndTheRestListWhole)
{
    const auto done = ambtest::inTwoProcesses([&](int process) {
        if (process == 2)
            return storeInvoices() && deleteInvoices(1, 20);
        startProgram();
        std::string fault;
        int found = 0;
        const bool ran = ambtest::repeatUntilStep(step("deleted"), [&] {
            form().bottone[ambdope::bottoneAggiorna].click();
            fault = frameFault(found);
            return fault.empty();
        });
        EXPECT_TRUE(ran) << fault;
        EXPECT_EQ(found, fatture - 20);
        return ran && found == fatture - 20;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
}
