// The supplier orders' reports on a new user's demo installation, on the Qt host, in one run:
// from "Gestione ordini fornitori" the order list, the valuation and the supplier cards, each
// made into its PDF with the demo's supplier order; then the supplier schedule and the customer
// orders' schedule into two files of the same folder.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/archives/order_archive.h"
#include "common/docedit/order_register.h"
#include "common/docreports/docreports.h"
#include "common/records/supplier.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "purchases/amborf/amborc.h"
#include "purchases/amborf/program.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/program.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Turns each report into a file and reads the file back. The boxes shown and the PDFs made are
// collected in members, because toPdf has to compare them before and after its click and because
// both programs of the test add to the same list.
class DemoSupplierReportsQt : public ambdemo::testing::DemoTest
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    std::string file(const char* name) const { return install.companyFile(0, name); }
    // The record type and the archive name must belong together, as R decides how the file is
    // read: RecRigaOrd goes with ambrelo.orf, RecFornitore with ambrelo.for.
    template <class R> R read(const char* archive, long n)
    {
        vb::Err err;
        vb::Archive<R> a(err);
        EXPECT_TRUE(a.open(file(archive)));
        return a.get(n);
    }
    // The report `w` into its PDF: the one file made, named `pdf`, announced by name.
    std::string toPdf(amb::docreports::DocReport& w, const std::string& pdf)
    {
        // Emptied so that the one message expected after the click is the report's own.
        asked.clear();
        const size_t before = pdfs.size();
        click(w.bottone[1]);
        EXPECT_EQ(pdfs.size(), before + 1);
        // Without exactly one new file, back() would be an older report or, on an empty list,
        // undefined. The empty text returned makes the caller's searches fail as well.
        if (pdfs.size() != before + 1)
            return {};
        // Only the name is compared, as the folder depends on the installation.
        EXPECT_EQ(std::filesystem::path(pdfs.back()).filename(), pdf);
        EXPECT_EQ(asked.size(), 1u) << ::testing::PrintToString(asked);
        if (!asked.empty()) {
            EXPECT_EQ(
                asked[0].rfind("Il file " + pdf + " è stato creato all'interno della cartella ", 0),
                0u)
                << asked[0];
        }
        EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs.back() + "'").status, 0);
        return ambdemo::testing::pdfText(pdfs.back());
    }
    // Every due date in the schedule's period.
    static void wholePeriod(amb::docreports::AmbstosOrdini& s)
    {
        // Fixed, far apart dates keep the result independent of the day on which the demo is made.
        s.text2[0].setValue(forms::Date{2000, 1, 1});
        s.text2[1].setValue(forms::Date{2099, 12, 31});
    }

    qthost::testing::TestQtHost host;
    std::vector<std::string> asked;
    std::vector<std::string> pdfs;
};

} // namespace

// Every report follows the same round: open it from the register, fill it with button 4, make the
// PDF, go back with button 0. The supplier program is closed before the customer one starts, and
// the two schedules are then compared as files.
TEST_F(DemoSupplierReportsQt, ANewUserPrintsTheSupplierOrdersReportsAndBothSchedulesToPdf)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    makeDemo();
    const amb::records::RecRigaOrd demo = read<amb::records::RecRigaOrd>("ambrelo.orf", 1);
    const std::string number = vb::trim(demo.numero);
    // An empty text is found in any string, so without this the search for the number would prove
    // nothing. The same holds for the supplier's name below.
    ASSERT_FALSE(number.empty());
    // In a supplier order cliente is the supplier's number, used next as a record number in
    // ambrelo.for.
    ASSERT_GE(demo.cliente, 1);
    // The reports' columns cut the name: its start is what every one of them shows.
    const std::string supplier =
        vb::trim(read<amb::records::RecFornitore>("ambrelo.for", demo.cliente).nome).substr(0, 12);
    ASSERT_FALSE(supplier.empty());

    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    // Declared outside the block because it is compared again after the supplier program has gone.
    std::string supplierSchedule;
    {
        amborf::Program program(host, install, args());
        program.startProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
        program.runProgram = program.startProgram;
        program.start();
        amborf::Amborc& list = program.amborc();
        ASSERT_NE(active(list), nullptr);
        EXPECT_EQ(list.caption(), "Gestione ordini fornitori");

        // bottone has two uses: it is the index of the register's button and the key by which the
        // program hands out the report's form.
        struct Report
        {
            int bottone;
            const char* caption;
            const char* pdf;
            const char* title;
        };
        const Report reports[] = {
            {amb::docedit::ordiniElenco, "Elenco ordini", "elencoordini.pdf", "Elenco ordini"},
            {amb::docedit::ordiniValorizzazione, "Valorizzazione ordini", "valoreordini.pdf",
             "Valorizzazione ordini"},
            {amb::docedit::ordiniSchede, "Schede fornitori", "schedefornitori.pdf",
             "Schede fornitori"},
        };
        for (const Report& r : reports) {
            SCOPED_TRACE(r.caption);
            // Opening a report must ask nothing, and the messages of the previous round have to be
            // gone to see that.
            asked.clear();
            ASSERT_NE(active(list), nullptr);
            click(list.bottone[r.bottone]);
            EXPECT_TRUE(asked.empty()) << ::testing::PrintToString(asked);
            amb::docreports::DocReport& w = program.report(r.bottone);
            ASSERT_NE(active(w), nullptr);
            EXPECT_EQ(w.caption(), r.caption);
            click(w.bottone[4]);
            const std::string text = toPdf(w, r.pdf);
            for (const std::string& shown : {std::string(r.title), number, supplier})
                EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
            // The register has to be back on screen, as the next round starts with a click on it.
            click(w.bottone[0]);
            ASSERT_TRUE(list.visible());
        }

        ASSERT_NE(active(list), nullptr);
        click(list.bottone[amb::docedit::ordiniScadenziario]);
        amb::docreports::AmbstosOrdini& schedule = program.scadenziario();
        ASSERT_NE(active(schedule), nullptr);
        // The period comes before button 4, which fills the schedule from the dates it finds.
        wholePeriod(schedule);
        click(schedule.bottone[4]);
        supplierSchedule = toPdf(schedule, "scadenziariofornitori.pdf");
        EXPECT_NE(supplierSchedule.find("Scadenziario ordini fornitori"), std::string::npos)
            << supplierSchedule;
        EXPECT_NE(supplierSchedule.find(supplier), std::string::npos) << supplierSchedule;
        click(schedule.bottone[0]);
        ASSERT_TRUE(list.visible());
        program.endProgram();
    }
    // Three reports from the loop and the schedule.
    ASSERT_EQ(pdfs.size(), 4u);
    // A copy of the path, since back() will mean the customer schedule once that is made.
    const std::string supplierFile = pdfs.back();

    // The customer orders' schedule, into its own file beside it.
    amborc::Program customers(host, install, args());
    customers.startProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    customers.runProgram = customers.startProgram;
    customers.start();
    amborc::Amborc& orders = customers.amborc();
    ASSERT_NE(active(orders), nullptr);
    click(orders.bottone[amb::docedit::ordiniScadenziario]);
    // report hands out the general form, while wholePeriod needs the two date boxes of the
    // schedule. The cast is not checked at run time and is right only for the ordiniScadenziario
    // index.
    auto& schedule = static_cast<amb::docreports::AmbstosOrdini&>(
        customers.report(amb::docedit::ordiniScadenziario));
    ASSERT_NE(active(schedule), nullptr);
    wholePeriod(schedule);
    click(schedule.bottone[4]);
    const std::string customerSchedule = toPdf(schedule, "scadenziarioordini.pdf");
    EXPECT_NE(customerSchedule.find("Scadenziario ordini clienti"), std::string::npos)
        << customerSchedule;
    // The customer program adds to the same list: 4 + 1.
    ASSERT_EQ(pdfs.size(), 5u);
    EXPECT_NE(pdfs.back(), supplierFile);
    // The supplier schedule is still there as it was made.
    ASSERT_TRUE(std::filesystem::exists(supplierFile));
    // Comparing the whole text, and not only the presence of the file, would also show a customer
    // schedule written over it under the same name.
    EXPECT_EQ(ambdemo::testing::pdfText(supplierFile), supplierSchedule);
    click(schedule.bottone[0]);
    customers.endProgram();
}
