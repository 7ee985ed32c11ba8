// The communication's gathering run again and again in one process while, in another, the
// issued-invoice program stores invoices of the data year one after the other through its
// editor: every gathering lists whole documents only (invoice k with its own number, amount and
// VAT), never fewer than the one before, and the gathering after the last store counts them all.

#include "tax/ambdope/tests/ambdope_fixture.h"

#include "common/printing/number_format.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "sales/ambfte/ambfte.h"
#include "sales/ambfte/ambftea.h"
#include "sales/ambfte/ambftec.h"
#include "sales/ambfte/program.h"

#include <cmath>
#include <string>

namespace {

constexpr int fatture = 60;

class GatheringProcesses : public ambtest::DopeProgram
{
protected:
    void SetUp() override
    {
        std::vector<std::string> tab(930);
        tab[0] = "22"; // VAT code 1 at 22 %
        writeText(companyFile("ambrelo.tab"), tab);
        writeText(install().programFile("ambrelo.prg"), {"=FTE"});
        putParty(false, 1, "ROSSI SRL", "", ambtest::pivaA);
        putNameIndex("ambrelo.src", 1, "ROSSI SRL", 1);
        setCount(Slot::Clienti, 1);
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
        for (int k = 1; k <= fatture; ++k) {
            p->documento().nuovo(1, 0);
            p->inizializzato = 0;
            p->editorimpostato = 0;
            p->ambfte().hide();
            ambfte::Ambftea& ed = p->ambftea();
            ed.show();
            ed.Text2[0].setText(std::to_string(k));
            ed.text3[1].setText("10/03/2014");
            ed.text3[2].setText("10/03/2014");
            ed.impon[0].setText(std::to_string(100 + k));
            ed.bottone[1].click();
            if (ed.visible())
                return false; // the save was refused or failed
            if (p->ambftec().visible())
                p->ambftec().bottone[0].click();
        }
        return ambtest::markStep(step("stored"));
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
        int before = 0;
        int gatherings = 0;
        for (bool last = false; !last;) {
            last = vb::fileExists(step("stored"));
            form().bottone[ambdope::bottoneAggiorna].click();
            ++gatherings;
            int count = 0;
            const std::string fault = frameFault(count);
            if (!fault.empty() || count < before) {
                ADD_FAILURE() << "gathering " << gatherings << ": " << fault << " (" << count
                              << " after " << before << ")";
                return false;
            }
            before = count;
        }
        return before == fatture;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
}
