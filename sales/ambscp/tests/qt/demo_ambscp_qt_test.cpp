// The service sheets on the demo, as a new user runs them from the menu's "Gestione scheda
// prestazioni clienti" on the Qt host: a customer found by name and one from the list, a
// service typed into the table and stored, the customer's sheet filled from it (its long
// description over several entries), printed and stored; the fee-note program then offers the
// sheet's entries.
#include "platform/qt/tests/test_qt_host.h"
#include "sales/ambemp/ambemp.h"
#include "sales/ambemp/ambempx.h"
#include "sales/ambemp/program.h"
#include "sales/ambscp/ambscp.h"
#include "sales/ambscp/ambscpt.h"
#include "sales/ambscp/ambscpx.h"
#include "sales/ambscp/program.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/ambsel/ambsel.h"
#include "common/records/service_sheet.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <QListWidget>
#include <QTest>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace {

// Drives the forms through real Qt mouse and key events instead of calling the controls' own
// methods, so an event that never reaches its widget shows up as a failure here.
class DemoServiceSheetsQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    void type(forms::Control& c, const char* text) { qthost::testing::typeText(host, c, text); }
    // A failed ASSERT in here returns from this helper only, and the test goes on to its next
    // line. The item counts from 0 and must be scrolled into view, because visualItemRect gives
    // viewport coordinates and the click lands at that point.
    void pick(forms::ListBox& box, int item)
    {
        auto* list = qobject_cast<QListWidget*>(host.widget(box));
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->item(item), nullptr);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(item)).center());
    }

    // As a fixture member it outlives both Program objects, which are locals of the test body and
    // run one after the other on this one host.
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoServiceSheetsQt, ATableServiceFillsASheetThatIsPrintedStoredAndOfferedToTheFeeNote)
{
    makeDemo();
    std::vector<std::string> asked;
    // The predicate holds for the print prompt alone; the texts collected in asked let the test
    // check later that the prompt really appeared.
    qthost::testing::answerBoxes(host, asked,
                                 [](const std::string& text) { return text == "Iniziare la stampa?"; });
    ambscp::Program program(host, install, args());
    program.start();
    ambscp::Ambscp& main = program.ambscp();
    ASSERT_NE(qthost::testing::activate(host, main), nullptr);
    EXPECT_EQ(main.caption(), "Gestione prestazioni clienti");
    EXPECT_EQ(ambtest::layoutFaults(main), std::vector<std::string>{});

    // By name.
    QWidget* nome = host.widget(main.nome);
    // Part of the name is enough: BIANCHI and Return bring up BIANCHI SRL.
    QTest::mouseClick(nome, Qt::LeftButton);
    QTest::keyClicks(nome, "BIANCHI");
    QTest::keyClick(nome, Qt::Key_Return);
    EXPECT_EQ(vb::trim(main.Text2[0].text()), "BIANCHI SRL");

    // The services table: a fourth service with a description of more than two lines.
    click(main.bottone[ambscp::bottoneTabella]);
    ambscp::Ambscpt& table = program.ambscpt();
    ASSERT_TRUE(table.visible());
    ASSERT_NE(qthost::testing::activate(host, table), nullptr);
    EXPECT_EQ(table.artic[0].text(), "CONSULENZA");
    // Long enough to need three sheet entries, since an entry's description holds 50 characters.
    // The table keeps it whole; it is split only when the service is picked into a sheet.
    const char* relazione = "Relazione tecnica sulla situazione patrimoniale della societa' "
                            "con allegati i prospetti di sintesi per il consiglio";
    type(table.artic[3], "RELAZIONE");
    type(table.ds[3], relazione);
    type(table.antic[3], "25,50");
    type(table.prezzo[3], "400");
    click(table.comando[ambscp::comandoMemorizza]);
    EXPECT_FALSE(table.visible());
    vb::Err err;
    const std::vector<std::string> lines = vb::readTextFile(err, companyFile("ambrelo.tpr"));
    ASSERT_FALSE(err) << err.description();
    ASSERT_EQ(lines.size(), 500u);
    EXPECT_EQ(lines[15], "RELAZIONE");
    EXPECT_EQ(lines[16], relazione);
    EXPECT_EQ(lines[17], "25,50");
    EXPECT_EQ(lines[19], "400");

    // The customer with a sheet, from the list.
    ASSERT_NE(qthost::testing::activate(host, main), nullptr);
    click(main.b_lista);
    amb::ambsel::Ambsel& list = program.ambsel();
    ASSERT_TRUE(list.visible());
    ASSERT_NE(qthost::testing::activate(host, list), nullptr);
    // Zero doubles as "not found": the search starts at row 1, stops at the first match, and the
    // assertion after it keeps a failed search from clicking row 0.
    int row = 0;
    for (int r = 1; r < list.elenco.rows() && row == 0; ++r)
        if (vb::trim(list.elenco.textMatrix(r, 0)) == "VERDI & FIGLI SNC")
            row = r;
    ASSERT_GT(row, 0);
    qthost::testing::clickCell(host, list.elenco, row, 0);
    EXPECT_FALSE(list.visible());
    // The records read back further down are computed from this customer number.
    ASSERT_EQ(main.clienteattuale(), 3);

    click(main.bottone[ambscp::bottoneScheda]);
    ambscp::Ambscpx& sheet = program.ambscpx();
    ASSERT_TRUE(sheet.visible());
    ASSERT_NE(qthost::testing::activate(host, sheet), nullptr);
    EXPECT_EQ(ambtest::layoutFaults(sheet), std::vector<std::string>{});
    EXPECT_EQ(sheet.ds[0].text(), "SOPRALLUOGO PRESSO LA SEDE");
    EXPECT_EQ(sheet.ds[1].text(), "RELAZIONE SULLA CHIUSURA INFRANNUALE");
    // The new service from the third row: three entries, the amounts on the last.
    click(sheet.ds[2]);
    pick(sheet.List1, 3);
    // The break falls between words: this line has 47 characters and "della" would take it to 53.
    // The next one fills its 50 exactly, which leaves "per il consiglio" for a third entry.
    EXPECT_EQ(sheet.ds[2].text(), "Relazione tecnica sulla situazione patrimoniale");
    EXPECT_EQ(sheet.ds[3].text(), "della societa' con allegati i prospetti di sintesi");
    EXPECT_EQ(sheet.ds[4].text(), "per il consiglio");
    // Typed as 25,50 in the table, the amount appears here as a plain number with a point, while
    // the totals below use the Italian format.
    EXPECT_EQ(sheet.antic[4].text(), "25.5");
    EXPECT_EQ(sheet.prezzo[4].text(), "400");
    EXPECT_EQ(sheet.prezzo[2].text(), "");
    // The date is typed after the pick because picking a service blanks the date of the entry it
    // starts on.
    type(sheet.artic[2], "20/03/2024");
    // The totals cover the two entries already on the sheet as well: 800 + 400 = 1.200,00 here,
    // and 20 + 25,50 = 45,50 below.
    EXPECT_EQ(vb::trim(sheet.tota[2].caption()), "1.200,00");
    EXPECT_EQ(vb::trim(sheet.tota[0].caption()), "45,50");

    click(sheet.comando[ambscp::comandoSchedaStampa]);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), "Iniziare la stampa?");
    ASSERT_EQ(host.printedJobs.size(), 1u);
    std::vector<std::string> printed;
    // Only the text operations are gathered, trimmed, so the search below does not depend on
    // position, order or padding.
    for (const forms::PrintPage& page : host.printedJobs[0].pages)
        for (const forms::PrintOp& op : page.ops)
            if (const auto* t = std::get_if<forms::TextOp>(&op))
                printed.push_back(vb::trim(t->text));
    for (const char* text : {"VERDI & FIGLI SNC", "per il consiglio", "Totale", "1.200,00"})
        EXPECT_NE(std::find(printed.begin(), printed.end(), text), printed.end()) << text;

    click(sheet.comando[ambscp::comandoSchedaMemorizza]);
    EXPECT_FALSE(sheet.visible());
    EXPECT_TRUE(main.visible());
    program.endProgram();
    vb::Archive<amb::records::RecScheda> sch(err);
    ASSERT_TRUE(sch.open(companyFile("ambrelo.sch")));
    // Each customer owns 200 consecutive records, so entry 3 of customer 3 is record 2 * 200 + 3 =
    // 403. Entries count from 1 here and the form's controls from 0, so this is the row of
    // artic[2].
    const amb::records::RecScheda third = sch.get(amb::records::RecScheda::record(3, 3));
    EXPECT_EQ(third.data, "20/03/2024");
    EXPECT_EQ(third.marcatore, amb::records::RecScheda::voce);
    EXPECT_EQ(sch.get(amb::records::RecScheda::record(3, 5)).onorari, 400);
    // Entry 200 was never filled, yet it carries the marker: storing a sheet marks the customer's
    // whole block, blank entries included.
    EXPECT_EQ(sch.get(amb::records::RecScheda::record(3, 200)).marcatore,
              amb::records::RecScheda::voce);
    sch.close();

    // The fee note of the same customer takes the sheet's five entries.
    ambemp::Program fees(host, install, args());
    // Both launch hooks are replaced by a stub returning a default status, so the fee-note program
    // starts no other process during the test.
    fees.runProgram = fees.startProgram = [](const std::string&) { return vb::ProcessStatus{}; };
    fees.start();
    ambemp::Ambemp& customers = fees.ambemp();
    ASSERT_NE(qthost::testing::activate(host, customers), nullptr);
    QWidget* feeName = host.widget(customers.nome);
    QTest::mouseClick(feeName, Qt::LeftButton);
    QTest::keyClicks(feeName, "VERDI");
    QTest::keyClick(feeName, Qt::Key_Return);
    ASSERT_EQ(customers.clienteattuale(), 3);
    type(customers.Text3[0], "RELAZIONE DEMO");
    click(customers.bottone[ambemp::bottoneParcella]);
    ambemp::Ambempx& rows = fees.ambempx();
    ASSERT_TRUE(rows.visible());
    ASSERT_NE(qthost::testing::activate(host, rows), nullptr);
    click(rows.comando[ambemp::comandoScheda]);
    // The entries keep their places: rows 2 and 4 hold the first and last parts of the split
    // description, as on the sheet.
    EXPECT_EQ(vb::trim(rows.ds[2].text()), "Relazione tecnica sulla situazione patrimoniale");
    EXPECT_EQ(vb::trim(rows.ds[4].text()), "per il consiglio");
    // Matching the sheet's own total shows that no fee was lost or counted twice on the way over.
    EXPECT_EQ(vb::trim(rows.tota[2].caption()), "1.200,00");
    fees.endProgram();
}
