// The VAT program's reports on a new user's demo installation, on the Qt host, in one run: the
// settlement of the first quarter and of the month explained by the invoice check (its summary
// equal to the boxes, printed as a PDF), back to the settlement; the VAT summary by code with
// and without takings and over two years; frame VT for the year and for the month; each window
// again after another, its dates put back and computed afresh.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/printing/number_format.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/process.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "shell/ambdemo/demo_forms.h"
#include "shell/ambdemo/demo_invoices.h"
#include "shell/ambrelo/testing/menu_start.h"
#include "tax/ambiva/ambiva.h"
#include "tax/ambiva/ambival.h"
#include "tax/ambiva/ambivall.h"
#include "tax/ambiva/ambivar.h"
#include "tax/ambiva/ambivav.h"
#include "tax/ambiva/program.h"
#include "tax/ambiva/settlement_sheet.h"
#include "tax/ambiva/vat_rules.h"

#include <QCheckBox>
#include <QTest>

#include <string>
#include <vector>

namespace {

// The folder the demo gives every kind of PDF, as the settings write it.
const std::string pdfFolder = std::string(ambdemo::demoPdfFolder) + "\\";

class DemoVatReportsQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }

    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoVatReportsQt, TheSettlementIsExplainedAndTheYearSummedByCodeAndByRegion)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    makeDemo();
    std::vector<std::string> asked;
    // Printing is agreed to; any other question is answered No.
    qthost::testing::answerBoxes(
        host, asked, [](const std::string& text) { return text == "Iniziare la stampa?"; });
    // As a new user starts it: "Contabilità", "Gestione iva" in the main program's menu bar.
    const std::string line =
        ambrelo::testing::menuCommandLine(host, install, {"Contabilità", "Gestione iva"});
    ASSERT_FALSE(line.empty());
    ambiva::Program program(host, install, vb::splitCommandLine(line).arguments);
    program.start();
    ambiva::Ambiva& main = program.ambiva();
    ASSERT_NE(qthost::testing::activate(host, main), nullptr);
    const vb::Date today = vb::today(install);
    const int month = today.month();
    const std::string year = std::to_string(today.year());
    const amb::printing::Settings& s = program.settings();

    click(main.bottone[ambiva::bottoneLiquidazione]);
    ambiva::Ambival& w = program.ambival();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    ambiva::Ambivall& d = program.ambivall();
    auto box = [&](int i) { return ambiva::importoDi(w.Text1[i].text()); };
    // The detail's summary is the settlement's boxes, for the first quarter and for the month.
    for (int position : {0, ambiva::accontoTrimestrale + month}) {
        SCOPED_TRACE(position);
        w.Combo1.userSelect(position);
        click(w.bottone[ambiva::bottoneVerifica]);
        ASSERT_NE(qthost::testing::activate(host, d), nullptr);
        EXPECT_EQ(d.elenco.textMatrix(1, 4), "DETTAGLIO FATTURE EMESSE");
        EXPECT_DOUBLE_EQ(amb::printing::arrotimporto(s, d.ivavendite), box(ambiva::vendite));
        EXPECT_DOUBLE_EQ(amb::printing::arrotimporto(s, d.ivacorrispettivi),
                         box(ambiva::corrispettivi));
        EXPECT_DOUBLE_EQ(amb::printing::arrotimporto(s, d.ivaacquisti), box(ambiva::acquisti));
        EXPECT_DOUBLE_EQ(amb::printing::arrotimporto(s, d.ivanondetraibile),
                         box(ambiva::nondetraibile));
        if (position != 0)
            break; // the month's detail stays open for its print
        click(d.bottone[0]);
        EXPECT_FALSE(d.visible());
        EXPECT_TRUE(w.visible());
        ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    }
    // The month lists the deferred invoice by its collection of the month.
    bool differita = false;
    for (int r = 1; r < d.righe(); ++r)
        if (d.elenco.textMatrix(r, 0) == std::to_string(ambdemo::fatturaDifferita))
            differita = d.elenco.textMatrix(r, 6) == "Differita";
    EXPECT_TRUE(differita);
    std::vector<std::string> made;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, made);
    asked.clear();
    click(d.bottone[1]);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0], install.resolve(pdfFolder + "dettaglioliquidazione.pdf"));
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + made[0] + "'").status, 0);
    const std::string detail = ambdemo::testing::pdfText(made[0]);
    EXPECT_NE(detail.find("Dettaglio fatture liquidazione iva"), std::string::npos) << detail;
    EXPECT_NE(detail.find("RIEPILOGO"), std::string::npos) << detail;
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().rfind("Il file dettaglioliquidazione.pdf è stato creato", 0), 0u);
    // On the printer, after its question: the same grid on paper.
    asked.clear();
    click(d.bottone[2]);
    EXPECT_EQ(asked, std::vector<std::string>{"Iniziare la stampa?"});
    ASSERT_EQ(host.printedJobs.size(), 1u);
    const std::string paper = ambdemo::testing::pdfText(host.printedPdf());
    EXPECT_NE(paper.find("Dettaglio fatture liquidazione iva"), std::string::npos) << paper;
    EXPECT_NE(paper.find("Differenza a"), std::string::npos) << paper;
    click(d.bottone[0]);
    EXPECT_TRUE(w.visible());
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    click(w.bottone[ambiva::bottoneEsci]);
    ASSERT_TRUE(main.visible());

    // The summary by code: the year at once, with the takings when ticked, over two years
    // with the warning.
    click(main.bottone[ambiva::bottoneRiepilogo]);
    ambiva::Ambivar& r = program.ambivar();
    ASSERT_NE(qthost::testing::activate(host, r), nullptr);
    EXPECT_EQ(r.text1[0].text(), "01/01/" + year);
    const std::string vendite = r.elenco.textMatrix(ambiva::rigaRiepilogo, 2);
    EXPECT_FALSE(vendite.empty());
    auto* corr = qobject_cast<QCheckBox*>(host.widget(r.corr));
    ASSERT_NE(corr, nullptr);
    QTest::mouseClick(corr, Qt::LeftButton, {}, QPoint(5, corr->height() / 2));
    EXPECT_EQ(r.corr.value(), 1);
    // Each month's takings so far (1220.00 at 22 %, 550.00 at 10 %) add 270.00 of VAT.
    EXPECT_NEAR(amb::printing::valnum(r.elenco.textMatrix(ambiva::rigaRiepilogo, 2)) -
                    amb::printing::valnum(vendite),
                270.0 * month, 0.001);
    r.text1[0].setText("01/11/" + std::to_string(today.year() - 1));
    asked.clear();
    click(r.bottone[4]);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].rfind("L'anno di inizio conteggio non corrisponde", 0), 0u) << asked[0];
    click(r.bottone[0]);
    ASSERT_TRUE(main.visible());

    // Frame VT: the demo's final consumer in his region, for the year and for the month.
    click(main.bottone[ambiva::bottoneQuadroVT]);
    ambiva::Ambivav& v = program.ambivav();
    ASSERT_NE(qthost::testing::activate(host, v), nullptr);
    EXPECT_EQ(v.Text.text(), year);
    const std::string consumers = v.elenco.textMatrix(ambiva::rigaConsumatori, 1);
    EXPECT_FALSE(consumers.empty());
    EXPECT_EQ(v.elenco.textMatrix(ambiva::rigaPrimaRegione + 9, 1), consumers); // Lombardia
    EXPECT_FALSE(v.elenco.textMatrix(ambiva::rigaSoggettiIva, 1).empty());
    v.Combo1.userSelect(month);
    EXPECT_FALSE(v.elenco.textMatrix(ambiva::rigaTotaleVT, 1).empty());
    click(v.bottone[0]);
    ASSERT_TRUE(main.visible());

    // The summary again: the year put back and computed, the takings option as left.
    click(main.bottone[ambiva::bottoneRiepilogo]);
    ASSERT_NE(qthost::testing::activate(host, r), nullptr);
    EXPECT_EQ(r.text1[0].text(), "01/01/" + year);
    EXPECT_EQ(r.text1[1].text(), "31/12/" + year);
    EXPECT_FALSE(r.elenco.textMatrix(ambiva::rigaRiepilogo, 2).empty());
    click(r.bottone[0]);
    // Frame VT again: the whole year again.
    click(main.bottone[ambiva::bottoneQuadroVT]);
    ASSERT_NE(qthost::testing::activate(host, v), nullptr);
    EXPECT_EQ(v.Combo1.listIndex(), 0);
    EXPECT_EQ(v.elenco.textMatrix(ambiva::rigaConsumatori, 1), consumers);
    click(v.bottone[0]);
    program.endProgram();
}
