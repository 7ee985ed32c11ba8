// The due-date schedule built again and again with a second company ticked while, in another
// process, the issued-invoice program of that company stores invoices through its editor:
// every build lists whole instalments, never fewer than the build before, and the build after
// the last store lists them all (the second company's count is read at every build).

#include "common/invoicelists/schedule.h"
#include "common/invoicelists/testing/invoice_fixture.h"
#include "common/launch/launch.h"
#include "common/printing/number_format.h"
#include "common/printing/settings.h"
#include "common/records/name_index.h"
#include "platform/testing/two_processes.h"
#include "reports/ambstcd/program.h"
#include "sales/ambfte/tests/new_invoice.h"

namespace {

using amb::invoicelists::Lato;

constexpr int fatture = 40;

class ScheduleProcesses : public ambtest::InvoiceProgramTest<ambstcd::Program>
{
protected:
    void SetUp() override
    {
        InvoiceProgramTest::SetUp();
        installation().addCompany(1, "Seconda azienda");
        putCustomer(1, "Alfa Servizi");
        auto f = ambtest::fattura("20240101", 1, 0, 0);
        f.scadenza[0] = "01022024";
        f.rata[0] = 10;
        putDocument(Lato::Emesse, 1, f);
        std::vector<std::string> tab(930);
        tab[0] = "22"; // VAT code 1 at 22 %
        writeText(companyFile("ambrelo.tab", 1), tab);
        writeText(install().programFile("ambrelo.prg"), {"=FTE"});
        amb::records::RecCliente c;
        c.ragsoc1 = "BETA SECONDA";
        put(1, "ambrelo.cli", 1, c);
        amb::records::RecIndice i;
        i.chiave = "BETA SECONDA";
        i.numrec = 1;
        put(1, "ambrelo.src", 1, i);
        amb::records::RecContatore clienti;
        clienti.count = 1;
        put(1, "ambrelo.tot", static_cast<long>(Slot::Clienti), clienti);
    }
    std::string step(const char* name) const { return root() + "/" + name; }

    // The issued-invoice program of company 001: invoices of 100 + 22 due in one instalment on
    // 15/04/2024, stored one after the other through its editor.
    bool storeInvoices()
    {
        ambtest::HeadlessHost own;
        own.setAutoAcknowledge(true);
        std::unique_ptr<ambfte::Program> p;
        ambtest::startModule(p, own, install(),
                             amb::launch::moduleArguments(amb::launch::readTokens(install()), 1),
                             ambtest::Messages::Acknowledged);
        for (int k = 1; k <= fatture; ++k)
            if (!ambtest::storeNewInvoice(*p, {std::to_string(k), {}, "100", "15/04/2024", "122"}))
                return false;
        return ambtest::markStep(step("stored"));
    }

    // The second company's rows of the build: empty when each is a whole 122,00 instalment of
    // 15/04/2024 and the total adds them to this company's 10,00; the fault otherwise.
    std::string buildFault(int& count)
    {
        count = 0;
        const int righe = window().righe();
        if (righe < 3 || cell(1, 5) != "10,00")
            return "this company's instalment missing";
        for (int r = 2; r < righe - 1; ++r) {
            if (cell(r, 4) != "15/04/2024" || cell(r, 5) != "122,00" ||
                cell(r, 2) != "BETA SECONDA")
                return "row " + std::to_string(r) + ": " + cell(r, 2) + " " + cell(r, 4) + " " +
                       cell(r, 5);
            ++count;
        }
        amb::printing::Settings s(install(), 0);
        s.caricaconfig();
        const std::string atteso = amb::printing::formimporto(s, 10 + 122.0 * count);
        return cell(righe - 1, 5) == atteso ? std::string{}
                                            : "total " + cell(righe - 1, 5) + " for " +
                                                  std::to_string(count) + " rows";
    }
};

} // namespace

TEST_F(ScheduleProcesses, EachBuildListsWholeInstalmentsAndTheLastOneThemAll)
{
    const auto done = ambtest::inTwoProcesses([&](int process) {
        if (process == 2)
            return storeInvoices();
        startProgram();
        auto& w = window();
        w.Combo2[0].setListIndex(1);
        w.prec[0].setValue(1);
        w.text1[0].setText("01/01/2024");
        w.text1[1].setText("31/12/2024");
        const std::string fault =
            ambtest::countsGrowUntilStep(step("stored"), fatture, [&](int& found) {
                w.bottone[4].click();
                return buildFault(found);
            });
        EXPECT_EQ(fault, "");
        return fault.empty();
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
}
