// The withholding program on a new user's demo installation, on the Qt host, in one run: the
// received invoices with withholding and the issued ones, the previous year's company joined
// through `prec`; the tribute table typed and saved; the payment window for the period of the
// fee invoice's first instalment, its list printed and made a PDF, "Registra" with the movement
// form filled and stored; the withholdings falling due again without the paid one.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/ambinc/ambxord.h"
#include "common/records/journal.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "platform/vb/working_date.h"
#include "tax/ambkracc/ambkracc.h"
#include "tax/ambkracc/ambkracc_v.h"
#include "tax/ambkracc/ambkracc_z.h"
#include "tax/ambkracc/program.h"
#include "tax/ambkracc/tests/qt/grid_rows.h"

#include <QCheckBox>
#include <QTest>

#include <string>
#include <vector>

namespace {

class DemoWithholdingQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    static int rowOf(forms::FlexGrid& g, int col, const std::string& text)
    {
        return ambkracc::testing::rowOf(g, col, text);
    }

    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoWithholdingQt, ANewUserPaysTheFeeInvoicesFirstWithholdingAndStoresItsEntry)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    makeDemo();
    vb::Err prgErr;
    ASSERT_TRUE(vb::writeTextFile(prgErr, install.programFile("ambrelo.prg"), {"=PIA"}));
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambkracc::Program program(host, install, args());
    program.start();
    ambkracc::Ambkracc& main = program.ambkracc();
    ASSERT_NE(qthost::testing::activate(host, main), nullptr);
    EXPECT_EQ(main.caption(), "Dor orazorod e'didarez");

    // The received fee invoice: its withholding of two instalments of 100.
    const int fee = rowOf(main.elenco, 1, "P/27");
    ASSERT_GT(fee, 0);
    EXPECT_EQ(vb::trim(main.elenco.textMatrix(fee, 3)), "STUDIO INFORMATICO BERGAMASCO");
    EXPECT_EQ(main.elenco.textMatrix(fee, 5), "200,00");
    // The issued invoices, then the received ones with the previous year's company.
    main.Combo1.userSelect(0);
    EXPECT_EQ(main.elenco.textMatrix(0, 3), "Cliente");
    EXPECT_FALSE(main.bottone[ambkracc::bottoneVersamento].visible());
    main.Combo1.userSelect(1);
    ASSERT_GE(main.Combo2.listCount(), 2);
    main.Combo2.userSelect(1);
    auto* prec = qobject_cast<QCheckBox*>(host.widget(main.prec));
    ASSERT_NE(prec, nullptr);
    QTest::mouseClick(prec, Qt::LeftButton, {}, QPoint(5, prec->height() / 2));
    EXPECT_TRUE(program.precedente());
    QTest::mouseClick(prec, Qt::LeftButton, {}, QPoint(5, prec->height() / 2));
    EXPECT_FALSE(program.precedente());

    // The tribute table: the demo's first code kept, a fourth one typed and saved.
    click(main.bottone[ambkracc::bottoneTributi]);
    ambkracc::AmbkraccZ& table = program.ambkraccZ();
    ASSERT_NE(qthost::testing::activate(host, table), nullptr);
    EXPECT_EQ(table.text1[0].text(), "1040 Lavoro autonomo");
    qthost::testing::typeText(host, table.text1[3], "1001 Retribuzioni");
    click(table.bottone[ambkracc::bottoneSalva]);
    EXPECT_FALSE(table.visible());
    EXPECT_EQ(vb::readTextFile(prgErr, install.companyFile(0, "ambrelo.trb"))[3],
              "1001 Retribuzioni");

    // The payment window for the first instalment's period and code 1.
    click(main.bottone[ambkracc::bottoneVersamento]);
    ambkracc::AmbkraccV& pay = program.ambkraccV();
    ASSERT_NE(qthost::testing::activate(host, pay), nullptr);
    const vb::Date today = vb::today(install);
    pay.text1[0].setValue(forms::Date::fromVb(today));
    pay.text1[1].setValue(forms::Date::fromVb(today.addDays(10)));
    pay.Combo1.userSelect(1);
    const int due = rowOf(pay.elenco, 0, "P/27");
    ASSERT_GT(due, 0);
    EXPECT_EQ(pay.elenco.textMatrix(due, 4), "100,00");
    EXPECT_EQ(pay.numerorighe, due + 1) << "only the first instalment falls in the period";

    // Printed on the printer, then as a PDF by the suite's converter.
    asked.clear();
    click(pay.bottone[ambkracc::versamentoStampa]);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0], "Iniziare la stampa?");
    EXPECT_NE(ambdemo::testing::pdfText(host.printedPdf()).find("P/27"), std::string::npos);
    std::vector<std::string> made;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, made);
    click(pay.bottone[ambkracc::versamentoPdf]);
    ASSERT_EQ(made.size(), 1u);
    const std::string text = ambdemo::testing::pdfText(made[0]);
    for (const char* shown : {"Versamento ritenute d'acconto", "Rit.acconto", "P/27", "100,00"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;

    // "Registra": the paid date written, the entry proposed and stored.
    const long entries = [&] {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        EXPECT_TRUE(tot.open(install.companyFile(0, "ambrelo.tot")));
        return static_cast<long>(tot.read(amb::records::CounterSlot::MovimentiContabili).count);
    }();
    click(pay.bottone[ambkracc::versamentoRegistra]);
    amb::ambinc::Ambxord& m = program.ambxord();
    ASSERT_NE(qthost::testing::activate(host, m), nullptr);
    EXPECT_EQ(m.cn1[0].text() + m.cn2[0].text() + m.cn3[0].text(), "28040001");
    EXPECT_EQ(m.dare[0].text(), "100");
    EXPECT_EQ(m.cn1[1].text() + m.cn2[1].text() + m.cn3[1].text(), "02060001");
    EXPECT_EQ(m.avere[1].text(), "100");
    click(m.bottone[1]);
    EXPECT_FALSE(m.visible());
    vb::Err err;
    vb::Archive<amb::records::RecMovimento> gio(err);
    ASSERT_TRUE(gio.open(install.companyFile(0, "ambrelo.gio")));
    const amb::records::RecMovimento e = gio.get(entries + 1);
    EXPECT_EQ(e.data, today.ymd());
    EXPECT_EQ(e.riga(1).conto, "28040001");
    EXPECT_DOUBLE_EQ(e.riga(1).importo, 100);

    // The withholdings falling due again: the paid instalment is gone, the second stays.
    click(main.bottone[ambkracc::bottoneVersamento]);
    ASSERT_NE(qthost::testing::activate(host, pay), nullptr);
    pay.text1[1].setValue(forms::Date::fromVb(today.addDays(40)));
    click(pay.bottone[ambkracc::versamentoRicalcola]);
    const int again = rowOf(pay.elenco, 0, "P/27");
    ASSERT_GT(again, 0);
    EXPECT_EQ(pay.elenco.textMatrix(again, 5), today.addDays(35).format());
}
