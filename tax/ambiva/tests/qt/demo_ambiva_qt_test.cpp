// The VAT program on a new user's demo installation, on the Qt host, in one run: the grid of
// the year, the previous-year company joined and left through `prec`, the settlement of a
// quarter, of the current month and of the December advance; a credit typed, "Arrotonda", the
// residue table and back; the statement printed and made a PDF by the suite's converter; the
// F24 hand-over without its program installed; the window left with the residue saved.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/launch/launch.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/files.h"
#include "platform/vb/process.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "shell/ambdemo/demo_forms.h"
#include "shell/ambdemo/demo_installation.h"
#include "shell/ambrelo/testing/menu_start.h"
#include "tax/ambiva/ambiva.h"
#include "tax/ambiva/ambival.h"
#include "tax/ambiva/program.h"
#include "tax/ambiva/residue_file.h"
#include "tax/ambiva/settlement_sheet.h"
#include "tax/ambiva/vat_rules.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The folder the demo gives every kind of PDF, as the settings write it.
const std::string pdfFolder = std::string(ambdemo::demoPdfFolder) + "\\";

class DemoVatQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }

    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoVatQt, TheDemoYearIsSettledPrintedHandedToTheF24AndItsResidueSaved)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    // Made in June: the month's purchases are the three plain invoices' and its VAT is to pay.
    // Made in January, the documents settled in the weeks before would share its month and
    // leave it in credit, with nothing to pay at a bank.
    makeDemoOn(vb::Date::fromDmy(15, 6, 2026));
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    // As a new user starts it: "Contabilità", "Gestione iva" in the main program's menu bar.
    const std::string line =
        ambrelo::testing::menuCommandLine(host, install, {"Contabilità", "Gestione iva"});
    ASSERT_FALSE(line.empty());
    ambiva::Program program(host, install, vb::splitCommandLine(line).arguments);
    program.start();
    ambiva::Ambiva& main = program.ambiva();
    ASSERT_NE(qthost::testing::activate(host, main), nullptr);
    const int month = vb::today(install).month();
    // The month's takings in its row of the grid.
    EXPECT_EQ(main.elenco.textMatrix(month, 2), "270,00");

    // The previous-year company (the list's second entry) joined, then left.
    ASSERT_GE(main.Combo1.listCount(), 2);
    main.Combo1.userSelect(1);
    auto* prec = qobject_cast<QCheckBox*>(host.widget(main.prec));
    ASSERT_NE(prec, nullptr);
    QTest::mouseClick(prec, Qt::LeftButton, {}, QPoint(5, prec->height() / 2));
    EXPECT_TRUE(program.precedente()) << ::testing::PrintToString(asked);
    QTest::mouseClick(prec, Qt::LeftButton, {}, QPoint(5, prec->height() / 2));
    EXPECT_FALSE(program.precedente());
    main.Combo1.userSelect(0);

    click(main.bottone[ambiva::bottoneLiquidazione]);
    ambiva::Ambival& w = program.ambival();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    auto box = [&](int i) { return w.Text1[i].text(); };
    // The month holds its takings, 1220.00 at 22 % and 550.00 at 10 %: 270 of VAT.
    asked.clear();
    w.Combo1.userSelect(ambiva::accontoTrimestrale + month);
    EXPECT_EQ(box(ambiva::corrispettivi), "270");
    // The first quarter and the December advance are worked out as well.
    w.Combo1.userSelect(0);
    EXPECT_FALSE(box(ambiva::risultato).empty());
    w.Combo1.userSelect(ambiva::accontoTrimestrale);
    EXPECT_FALSE(box(ambiva::risultato).empty());
    w.Combo1.userSelect(ambiva::accontoTrimestrale + month);

    // A credit of 10,40 typed; "Arrotonda" brings every amount to whole euro.
    QWidget* crediti = host.widget(w.Text1[ambiva::crediti]);
    ASSERT_NE(crediti, nullptr);
    QTest::mouseClick(crediti, Qt::LeftButton);
    QTest::keyClick(crediti, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(crediti, "10,40");
    QTest::mouseClick(host.widget(w.Text1[ambiva::ente]), Qt::LeftButton);
    QTest::keyClicks(host.widget(w.Text1[ambiva::ente]), "BANCA DEMO");
    click(w.bottone[ambiva::bottoneArrotonda]);
    EXPECT_EQ(box(ambiva::crediti), "10");
    const std::string result = box(ambiva::risultato);
    EXPECT_EQ(result.find('.'), std::string::npos) << result;

    // The residue table and back.
    click(w.bottone[ambiva::bottoneTabellaResidui]);
    EXPECT_TRUE(w.visres.visible());
    click(w.bottone[ambiva::bottoneIndietro]);
    EXPECT_FALSE(w.visres.visible());
    // The payment date's calendar beside its box shows its button alone, never a cut date.
    {
        QWidget* picker = host.widget(w.ddata);
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(picker->isVisible());
        auto* text = picker->findChild<QLineEdit*>(QStringLiteral("text"));
        ASSERT_NE(text, nullptr);
        const int needed = text->fontMetrics().horizontalAdvance(text->text()) + 8;
        EXPECT_TRUE(text->width() == 0 || text->width() >= needed)
            << text->width() << " < " << needed << " for " << text->text().toStdString();
    }
    EXPECT_TRUE(w.bottone[ambiva::bottoneCreaPdf].visible());

    // The statement on paper, then as a PDF.
    asked.clear();
    click(w.bottone[ambiva::bottoneStampa]);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0], "Iniziare la stampa?");
    EXPECT_NE(ambdemo::testing::pdfText(host.printedPdf()).find("BANCA DEMO"), std::string::npos);
    std::vector<std::string> made;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, made);
    asked.clear();
    click(w.bottone[ambiva::bottoneCreaPdf]);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().rfind("Il file registroiva.pdf è stato creato", 0), 0u) << asked.back();
    ASSERT_EQ(made.size(), 1u);
    const std::string& pdf = made[0];
    EXPECT_EQ(pdf, install.resolve(pdfFolder + "registroiva.pdf"));
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdf + "'").status, 0);
    const std::string statement = ambdemo::testing::pdfText(pdf);
    EXPECT_NE(statement.find("BANCA DEMO"), std::string::npos) << statement;

    // The F24 hand-over: the file is written, the F24 program is not installed here.
    program.startProgram = [](const std::string&) {
        vb::ProcessStatus s;
        s.error = vb::ErrorCode::FileNotFound;
        return s;
    };
    // Its box "Importo versato (arrotondato)" is empty: said, and the person goes on.
    asked.clear();
    click(w.bottone[ambiva::bottoneF24]);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "Il campo \"Importo versato (arrotondato)\" è vuoto: il modello F24 si "
                        "aprirà senza l'importo da versare. Continuare senza l'importo?");
    EXPECT_EQ(asked[1].rfind("Non è possibile avviare il programma ambkf24", 0), 0u) << asked[1];
    {
        vb::Err err;
        EXPECT_EQ(vb::listFolder(err, install.companyFolder(0) + "/ff24", "$$iva-*.f24").size(),
                  1u);
    }

    // Leaving with the residue saved: it is on disk at once.
    asked.clear();
    click(w.bottone[ambiva::bottoneEsci]);
    EXPECT_EQ(asked, std::vector<std::string>{"Salvare il residuo del periodo?"});
    EXPECT_TRUE(main.visible());
    EXPECT_TRUE(std::filesystem::exists(install.companyFile(0, "ambrelo.res")));
    program.endProgram();
}

// The demo's sales of the month on the settlement window: the ordinary 4 % sale (two technical
// manuals, 50.00) lowers nothing by a flat rate; the flour of the company's own farm (50 kg at
// 1.20, 60.00 at 4 %) is on the special agricultural regime's code, whose flat rate of 4 %
// gives the line "Importo complessivo iva detraibile regimi speciale agricolo" its 2.40.
TEST_F(DemoVatQt, OnlyTheAgriculturalCodeLowersTheVatByAFlatRate)
{
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return false; });
    ambiva::Program program(host, install, args());
    program.start();
    ASSERT_NE(qthost::testing::activate(host, program.ambiva()), nullptr);
    click(program.ambiva().bottone[ambiva::bottoneLiquidazione]);
    ambiva::Ambival& w = program.ambival();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    // The flat-rate percentages of the code table: the agricultural code's alone.
    for (int code = 1; code <= 16; ++code)
        EXPECT_EQ(w.tabelle.forfettarie[static_cast<size_t>(code)], code == 7 ? 4 : 0) << code;
    const int month = vb::today(install).month();
    w.Combo1.userSelect(ambiva::accontoTrimestrale + month);
    EXPECT_EQ(w.Text1[ambiva::agricoltura].text(), "2.4");
    EXPECT_NEAR(w.detrforfettaria[4].imponibile, 0, 0.005);
    EXPECT_NEAR(w.detrforfettaria[4].iva, 0, 0.005);
    EXPECT_NEAR(w.detrforfettaria[7].imponibile, 60.00, 0.005);
    EXPECT_NEAR(w.detrforfettaria[7].iva, 2.40, 0.005);
    auto* line = qobject_cast<QLineEdit*>(host.widget(w.Text1[ambiva::agricoltura]));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text().toStdString(), "2.4");
    program.endProgram();
}
