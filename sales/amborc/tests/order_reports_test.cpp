// The order reports opened from the register over the order archive: the valuation's three
// filters, the schedule's default dates, the cards and the list, deleted orders left out, and
// the valuation's print file against one worked out by hand.

#include "sales/amborc/tests/amborc_fixture.h"

#include "common/docreports/docreports.h"
#include "common/report/print_file.h"
#include "pdf/ambxpdf/program/program.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/date.h"
#include "platform/vb/working_date.h"

#include <filesystem>
#include <regex>

namespace {

class OrderReports : public OrderProgram
{
protected:
    void SetUp() override
    {
        OrderProgram::SetUp();
        vb::Err err;
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(17, 3, 2024)));
        putCustomer(1, "ROSSI MARIO");
        putCustomer(2, "BIANCHI SRL");
    }
    // An order of one row, `evaso` of it fulfilled, stored through the writer; the
    // fulfilled quantity put afterwards, as the fulfilment does.
    long store(const std::string& numero, int16_t cliente, double quantita, double evaso,
               bool eliminato = false)
    {
        amb::archives::Ordine o = order(numero, cliente, "20240315", "ORDINE " + numero);
        o.righe[1].quantita = quantita;
        const long block = storeOrder(o);
        putFulfilled(block, evaso);
        vb::Err err;
        vb::Archive<amb::records::RecRigaOrd> orc(err);
        EXPECT_TRUE(orc.open(companyFile("ambrelo.orc")));
        if (eliminato) {
            EXPECT_EQ(amb::archives::eliminaordine(orc, block), std::nullopt);
        }
        return block;
    }
    amb::docreports::DocReport& open(int bottone)
    {
        list().bottone[bottone].click();
        amb::docreports::DocReport& w = program->report(bottone);
        EXPECT_TRUE(w.visible());
        return w;
    }
    static std::string at(amb::docreports::DocReport& w, int r, int c)
    {
        return vb::trim(w.elenco.textMatrix(r, c));
    }
};

TEST_F(OrderReports, TheWindowsListTheStoredOrdersLeavingTheDeletedOut)
{
    store("1", 1, 4, 1);
    store("2", 2, 5, 0, true);
    store("3", 2, 2, 2);
    startProgram();

    // Valuation: ordered, to fulfil, fulfilled.
    auto& valore = dynamic_cast<amb::docreports::Ambstov&>(open(amborc::bottoneValorizzazione));
    EXPECT_EQ(valore.Combo1.text(), "Tutti gli ordini");
    struct Case
    {
        int filtro;
        std::vector<std::pair<std::string, std::string>> rows; // number, value
        const char* total;
    } cases[] = {{0, {{"1", "40,00"}, {"3", "20,00"}}, "60,00"},
                 {1, {{"1", "30,00"}}, "30,00"},
                 {2, {{"1", "10,00"}, {"3", "20,00"}}, "30,00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filtro);
        valore.Combo1.setListIndex(c.filtro);
        ASSERT_EQ(valore.righe(), static_cast<int>(c.rows.size()) + 2);
        for (size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(at(valore, static_cast<int>(i) + 1, 0), c.rows[i].first);
            EXPECT_EQ(at(valore, static_cast<int>(i) + 1, 4), c.rows[i].second);
        }
        const int last = static_cast<int>(c.rows.size()) + 1;
        EXPECT_EQ(at(valore, last, 2), "Importo complessivo");
        EXPECT_EQ(at(valore, last, 4), c.total);
    }
    valore.bottone[0].click();
    ASSERT_TRUE(list().visible());

    // Schedule: from today to the end of the year, only the order still open.
    auto& scad = dynamic_cast<amb::docreports::AmbstosOrdini&>(open(amborc::bottoneScadenziario));
    EXPECT_EQ(scad.text2[0].value().text(), "17/03/2024");
    EXPECT_EQ(scad.text2[1].value().text(), "31/12/2024");
    EXPECT_EQ(scad.elenco.textMatrix(0, 3), "Evasione");
    EXPECT_EQ(at(scad, 1, 0), "1");
    EXPECT_EQ(at(scad, 1, 3), "31/12/2024");
    EXPECT_EQ(at(scad, 2, 0), "");
    scad.Combo2.setListIndex(1);
    EXPECT_EQ(at(scad, 1, 6), "4,00");
    EXPECT_EQ(at(scad, 1, 7), "1,00");
    scad.bottone[0].click();

    // List, fulfilled lines only: order 3.
    auto& elenco = dynamic_cast<amb::docreports::Ambstoe&>(open(amborc::bottoneElenco));
    elenco.Combo1.setListIndex(2);
    EXPECT_EQ(at(elenco, 1, 0), "3");
    EXPECT_EQ(at(elenco, 1, 5), "2,00");
    EXPECT_EQ(at(elenco, 1, 6), "2,00");
    EXPECT_EQ(at(elenco, 2, 0), "");
    elenco.bottone[0].click();

    // Customer cards: ordered and fulfilled quantities totalled per customer.
    auto& schede = dynamic_cast<amb::docreports::Ambston&>(open(amborc::bottoneSchedeClienti));
    schede.bottone[4].click();
    EXPECT_EQ(schede.elenco.textMatrix(0, 5), "Ordinato");
    // In the name index's order; the deleted order 2 of BIANCHI stays out.
    EXPECT_EQ(at(schede, 1, 0), "ROSSI MARIO");
    EXPECT_EQ(at(schede, 1, 1), "1");
    EXPECT_EQ(at(schede, 2, 3), "Totale");
    EXPECT_EQ(at(schede, 2, 5), "4,00");
    EXPECT_EQ(at(schede, 2, 6), "1,00");
    EXPECT_EQ(at(schede, 4, 0), "BIANCHI SRL");
    EXPECT_EQ(at(schede, 4, 1), "3");
    EXPECT_EQ(at(schede, 5, 3), "Totale");
    EXPECT_EQ(at(schede, 5, 5), "2,00");
    EXPECT_EQ(at(schede, 5, 6), "2,00");
    schede.bottone[0].click();
    EXPECT_TRUE(list().visible());
}

// A report over an order archive that cannot be read says it naming the file and lists
// nothing, in place of a valuation that leaves the unread orders out; its print says it again
// and prints nothing. Readable again, the next computation lists the orders.
TEST_F(OrderReports, AReportOverAnArchiveThatCannotBeReadSaysItAndListsAndPrintsNothing)
{
    store("1", 1, 4, 1);
    store("3", 2, 2, 2);
    startProgram();
    amb::docreports::DocReport& w = open(amborc::bottoneValorizzazione);
    ASSERT_EQ(w.righe(), 4); // two orders and the total
    vb::RandomFile& orc = program->files().orc.file();
    ambtest::failReads(orc);
    host.clearMessages();
    w.bottone[4].click();
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.orc")));
    EXPECT_EQ(w.righe(), 1);
    EXPECT_EQ(at(w, 1, 0), "");
    host.clearMessages();
    w.bottone[1].click();
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.orc")));
    EXPECT_FALSE(std::filesystem::exists(amb::report::printFilePath(install())));
    ASSERT_TRUE(orc.open(orc.path())); // reads again
    host.clearMessages();
    w.bottone[4].click();
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(w.righe(), 4);
    EXPECT_EQ(at(w, 1, 0), "1");
}

// The valuation names each order's customer as its record stands at each computation, the
// window keeping only the names' memory from one to the next: a customer renamed in between
// shows the new name; a customer file that cannot be read is said naming it and nothing is
// listed; readable again, every name is read again.
TEST_F(OrderReports, TheValuationReadsTheCustomersNamesAgainAtEachComputation)
{
    store("1", 1, 4, 1);
    store("2", 2, 5, 0);
    store("3", 1, 2, 2);
    startProgram();
    amb::docreports::DocReport& w = open(amborc::bottoneValorizzazione);
    const auto names = [&] {
        std::vector<std::string> shown;
        for (int r = 1; r < w.righe() - 1; ++r)
            shown.push_back(at(w, r, 3));
        return shown;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(), (Names{"ROSSI MARIO", "BIANCHI SRL", "ROSSI MARIO"}));

    vb::Err err;
    vb::Archive<amb::records::RecCliente> cli(err);
    ASSERT_TRUE(cli.open(companyFile("ambrelo.cli")));
    amb::records::RecCliente c = cli.get(1);
    ASSERT_FALSE(err) << err.description();
    c.ragsoc1 = "VERDI SPA";
    ASSERT_TRUE(cli.put(1, c));
    w.bottone[4].click();
    EXPECT_EQ(names(), (Names{"VERDI SPA", "BIANCHI SRL", "VERDI SPA"}));

    vb::RandomFile& read = program->files().cli.file();
    ambtest::failReads(read);
    host.clearMessages();
    w.bottone[4].click();
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.cli")));
    EXPECT_EQ(w.righe(), 1);
    EXPECT_EQ(at(w, 1, 3), "");

    ASSERT_TRUE(read.open(read.path())); // reads again
    c.ragsoc1 = "NERI SAS";
    ASSERT_TRUE(cli.put(1, c));
    host.clearMessages();
    w.bottone[4].click();
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(names(), (Names{"NERI SAS", "BIANCHI SRL", "NERI SAS"}));
}

// The print file of the valuation of one order: the quote valuation's file with the order's
// texts, worked out the same way (the amount "40,00" as wide as any five-character amount of
// digits and a comma, so it ends at the same place).
TEST_F(OrderReports, TheValuationOfOneOrderWritesTheHandCheckedPrintFile)
{
    writeText(companyFile("ambrelo.int"), {"ROSSI SRL", "VIA ROMA 1", "MILANO"});
    store("1", 1, 4, 1);
    startProgram();
    program->runProgram = [&](const std::string&) {
        writeBytes(install().resolve("C:\\valoreordini.pdf"), "%PDF-1.4\n");
        return vb::ProcessStatus{};
    };
    amb::docreports::DocReport& w = open(amborc::bottoneValorizzazione);
    ASSERT_EQ(w.righe(), 3);
    host.answerNext(forms::MsgResult::Ok);
    w.bottone[1].click();
    EXPECT_EQ(readBytes(amb::report::printFilePath(install())),
              readBytes(std::string(AMBORC_TEST_DATA) + "/valuation_one_order.rto"));
}

// The valuation's PDF made by the suite's converter from the print file: a valid file whose
// text shows each order's value and the total, the amounts ending together (to within the
// whole millimetre the print file places a text at).
TEST_F(OrderReports, TheValuationsPdfShowsEachOrderAndTheTotalRightAligned)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    store("1", 1, 4, 1);
    store("2", 2, 5, 0, true);
    store("3", 2, 12, 2);
    startProgram();
    const std::string pdf = install().resolve("C:\\valoreordini.pdf");
    std::vector<std::string> started;
    program->runProgram = [&](const std::string& commandLine) {
        started.push_back(commandLine);
        ambxpdf::Program converter(host, install(), "***,c:\\ambdoc.rto," + pdf + ",***");
        EXPECT_EQ(converter.run(), 0);
        return vb::ProcessStatus{};
    };
    amb::docreports::DocReport& w = open(amborc::bottoneValorizzazione);
    ASSERT_EQ(w.righe(), 4);
    host.answerNext(forms::MsgResult::Ok);
    w.bottone[1].click();
    EXPECT_EQ(host.lastMessage().text.rfind("Il file valoreordini.pdf è stato creato "
                                            "all'interno della cartella ",
                                            0),
              0u)
        << host.lastMessage().text;
    ASSERT_EQ(started.size(), 1u);

    const pdftest::ToolResult check = pdftest::run("qpdf --check " + pdftest::quote(pdf));
    EXPECT_EQ(check.exitCode, 0) << check.output;
    const pdftest::ToolResult text =
        pdftest::run("pdftotext -layout " + pdftest::quote(pdf) + " -");
    ASSERT_EQ(text.exitCode, 0) << text.output;
    for (const char* shown :
         {"ORDINE 1", "ORDINE 3", "ROSSI MARIO", "BIANCHI SRL", "40,00", "120,00"})
        EXPECT_NE(text.output.find(shown), std::string::npos) << shown << "\n" << text.output;
    EXPECT_EQ(text.output.find("ORDINE 2"), std::string::npos) << text.output;
    EXPECT_TRUE(std::regex_search(text.output, std::regex("Importo complessivo +160,00")))
        << text.output;

    const pdftest::ToolResult box = pdftest::run("pdftotext -bbox " + pdftest::quote(pdf) + " -");
    ASSERT_EQ(box.exitCode, 0) << box.output;
    const std::vector<double> first = pdftest::rightEdgesMm(box.output, "40,00");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_GT(first[0], 200);
    EXPECT_LT(first[0], 205);
    for (const char* amount : {"120,00", "160,00"}) {
        const std::vector<double> x = pdftest::rightEdgesMm(box.output, amount);
        ASSERT_EQ(x.size(), 1u) << amount;
        EXPECT_NEAR(x[0], first[0], 1.0) << amount;
    }
}

} // namespace
