// The quote reports on the Qt host, as a person uses them: the valuation opened from the list,
// refreshed through another filter, printed and made a PDF; the customer cards filled after
// typing a name range.
#include "platform/qt/tests/reach_check.h"
#include "platform/qt/tests/test_qt_host.h"
#include "sales/ambpre/tests/ambpre_fixture.h"

#include "common/docreports/docreports.h"
#include "common/report/print_file.h"
#include "platform/testing/outside_tools.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

using qthost::testing::TestQtHost;

// Drives the quote program through real Qt widgets: the helpers click and type on the widget
// behind a form's control, and the test reads the results back from the grids, the printed PDF and
// the print file. Two stored quotes with known prices feed both reports. The steps share one
// running program, so each report is closed back to the list before the next is opened.
class QuoteReportsQt : public QuoteProgramOn<TestQtHost>
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    // The mouse click comes first so that the box has the focus when the keys arrive; `key` then
    // ends the entry. The ASSERT leaves only this helper: after a missing widget the calling test
    // goes on.
    void typeInto(forms::Control& box, const char* text, Qt::Key key)
    {
        QWidget* w = host.widget(box);
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
        QTest::keyClicks(w, text);
        QTest::keyClick(w, key);
    }
    long store(const std::string& number, int16_t customer, double quantity, double price)
    {
        amb::archives::Preventivo p;
        p.numero = number;
        p.datapreventivo = "20240315";
        p.datascadenza = "20240415";
        p.cliente = customer;
        p.testi[0] = {"PREVENTIVO " + number, "", ""};
        // The two discounts, 10 and 5, apply one after the other: 3 x 10 = 30, then 27, then
        // 25.65, not the 25.50 of a single 15 % discount.
        p.righe[1] = {0, "CONSULENZA", "", quantity, price, 10, 5, 1};
        return storeQuote(p);
    }
};

} // namespace

TEST_F(QuoteReportsQt, TheValuationAndTheCustomerCardsAreComputedPrintedAndMadePdf)
{
    AMB_NEED_TOOLS("pdftotext");
    setVatRates();
    putCustomer(1, "ROSSI MARIO");
    putCustomer(2, "BIANCHI SRL");
    store("1", 1, 3, 10);
    const long accepted = store("2", 2, 1, 100);
    // A quote takes 200 records and its first one carries the accepted mark: block 2 starts at
    // record (2 - 1) * 200 + 1 = 201.
    auto first = readRecord<amb::records::RecRigaPrev>("ambrelo.prv", (accepted - 1) * 200 + 1);
    first.evaso = 1;
    writeRecord("ambrelo.prv", (accepted - 1) * 200 + 1, first);
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string& text) {
        return text == "Iniziare la stampa?";
    });
    startProgram();
    std::vector<std::string> started;
    // Stands in for the external PDF program: it keeps the command line, so that runs can be
    // counted, and leaves a small file at the PDF's path.
    program->runProgram = [&](const std::string& commandLine) {
        started.push_back(commandLine);
        writeBytes(install().resolve("C:\\valorepreventivi.pdf"), "%PDF-1.4\n");
        return vb::ProcessStatus{};
    };
    ASSERT_NE(active(list()), nullptr);
    click(list().bottone[5]);
    amb::docreports::Ambstov& v = dynamic_cast<amb::docreports::Ambstov&>(program->report(5));
    ASSERT_TRUE(v.visible());
    ASSERT_NE(active(v), nullptr);
    const auto faults = qthost::testing::reachFaults(host, v);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    EXPECT_EQ(v.elenco.textMatrix(1, 4), "25,65");
    EXPECT_EQ(v.elenco.textMatrix(2, 4), "85,50");
    // The total of both quotes: 25.65 + 85.50.
    EXPECT_EQ(v.elenco.textMatrix(3, 4), "111,15");
    // Only the quotes still to accept.
    v.Combo1.userSelect(1);
    // Quote 2 is marked accepted and drops out, so the total moves up from row 3 to row 2 and
    // equals quote 1 alone.
    EXPECT_EQ(v.righe(), 3);
    EXPECT_EQ(v.elenco.textMatrix(2, 2), "Importo complessivo");
    EXPECT_EQ(v.elenco.textMatrix(2, 4), "25,65");

    click(v.bottone[2]);
    EXPECT_EQ(asked, std::vector<std::string>{"Iniziare la stampa?"});
    // The final "-" sends the extracted text to standard output, where it is captured as lines.
    const ambtest::CommandOutput paper =
        ambtest::runCommand("pdftotext -layout '" + host.printedPdf() + "' -");
    std::string text;
    for (const std::string& l : paper.lines)
        text += l + "\n";
    EXPECT_NE(text.find("Valorizzazione preventivi"), std::string::npos) << text;
    EXPECT_NE(text.find("Importo complessivo"), std::string::npos) << text;
    // Emptied so that the count below covers only the boxes of the PDF step.
    asked.clear();
    click(v.bottone[1]);
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].rfind("Il file valorepreventivi.pdf è stato creato", 0), 0u) << asked[0];
    const std::string file = readBytes(amb::report::printFilePath(install()));
    EXPECT_NE(file.find("\r\nImporto complessivo\r\n"), std::string::npos);
    click(v.bottone[0]);
    EXPECT_FALSE(v.visible());
    EXPECT_TRUE(list().visible());

    // The customer cards wait for a name range and the refresh.
    ASSERT_NE(active(list()), nullptr);
    click(list().bottone[6]);
    amb::docreports::Ambston& c = dynamic_cast<amb::docreports::Ambston&>(program->report(6));
    ASSERT_TRUE(c.visible());
    ASSERT_NE(active(c), nullptr);
    // Typed in lower case, the range still finds BIANCHI SRL; ROSSI MARIO lies beyond its end.
    typeInto(c.t_inizio, "bianchi", Qt::Key_Return);
    EXPECT_EQ(program->app().focusedControl(), &c.t_fine);
    typeInto(c.t_fine, "bianchi srl", Qt::Key_Return);
    click(c.bottone[4]);
    EXPECT_EQ(c.righe(), 4);
    EXPECT_EQ(c.elenco.textMatrix(1, 0), "BIANCHI SRL");
    EXPECT_EQ(c.elenco.textMatrix(1, 6), "85,50");
    EXPECT_EQ(c.elenco.textMatrix(2, 6), "85,50");
    click(c.bottone[0]);
    EXPECT_TRUE(list().visible());
    program->endProgram();
}
