// The journal book on a new user's demo installation, on the Qt host, in one run: the year's
// journal with the VAT details and the addresses, a starting number, the heading lines changed
// in their dialog and seen at the next compilation, the book on the printer with register pages
// and as a PDF made by the suite's converter; the totals checked by an outside reader of the
// journal.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/printing/number_format.h"
#include "platform/testing/layout_check.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "reports/ambstig/ambstig.h"
#include "reports/ambstig/ambstigi.h"
#include "reports/ambstig/program.h"
#include "shell/ambdemo/demo_forms.h"
#include "tax/ambiva/ambiva.h"
#include "tax/ambiva/ambivax.h"
#include "tax/ambiva/program.h"

#include <QCheckBox>
#include <QTest>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

class DemoJournalBookQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    void tick(forms::CheckBox& box)
    {
        auto* w = qobject_cast<QCheckBox*>(host.widget(box));
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2));
    }
    void type(forms::Control& c, const std::string& text)
    {
        QWidget* w = host.widget(c);
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Delete);
        QTest::keyClicks(w, QString::fromStdString(text));
    }

    qthost::testing::TestQtHost host;
};

// Dare and Avere of the journal's entries dated in `year`, as a reader of the stored records
// outside the suite sums them: rows with an account other than zero and an amount.
std::pair<double, double> outsideTotals(const std::string& gio, int year)
{
    const std::string script = "import struct,sys\n"
                               "d=open(sys.argv[1],'rb').read()\n"
                               "t=[0.0,0.0]\n"
                               "for i in range(0,len(d)-295,296):\n"
                               "  r=d[i:i+296]\n"
                               "  if not r[0:4]==sys.argv[2].encode(): continue\n"
                               "  for k in range(10):\n"
                               "    o=70+18*k\n"
                               "    s,=struct.unpack('<h',r[o:o+2])\n"
                               "    c=r[o+2:o+10].decode('cp1252').strip()\n"
                               "    a,=struct.unpack('<d',r[o+10:o+18])\n"
                               "    if a!=0 and c and float(c)>0: t[0 if s==0 else 1]+=a\n"
                               "print('%.2f %.2f'%(t[0],t[1]))\n";
    const std::string path = gio + ".py";
    std::ofstream(path) << script;
    const ambtest::CommandOutput out =
        ambtest::runCommand("python3 '" + path + "' '" + gio + "' " + std::to_string(year));
    EXPECT_EQ(out.status, 0);
    double dare = 0, avere = 0;
    if (!out.lines.empty())
        std::istringstream(out.lines[0]) >> dare >> avere;
    return {dare, avere};
}

} // namespace

TEST_F(DemoJournalBookQt, TheYearsJournalBookIsCompiledPrintedWithRegisterPagesAndMadeAPdf)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext", "python3");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstig::Program program(host, install, args());
    program.start();
    ambstig::Ambstig& main = program.ambstig();
    ASSERT_NE(qthost::testing::activate(host, main), nullptr);
    EXPECT_EQ(ambtest::layoutFaults(main), std::vector<std::string>{});
    const int year = vb::today(install).year();
    EXPECT_EQ(main.text1[0].text(), "01/01/" + std::to_string(year));

    // The year with the VAT details of the demo's invoices and the customers' addresses.
    tick(main.visiva);
    tick(main.clifor);
    click(main.bottone[4]);
    EXPECT_TRUE(asked.empty()) << ::testing::PrintToString(asked);
    bool vat = false;
    for (int r = 1; r < main.righe(); ++r)
        vat = vat || main.elenco.textMatrix(r, 3).starts_with("Imponibile ");
    EXPECT_TRUE(vat);
    const int last = main.righe() - 1;
    ASSERT_EQ(main.elenco.textMatrix(last, 2), "A riportare");
    const std::string yearDare = main.elenco.textMatrix(last, 7);
    // The outside reader finds the same totals (nothing carried into the first of January).
    const auto [dare, avere] = outsideTotals(companyFile("ambrelo.gio"), year);
    EXPECT_EQ(yearDare, amb::printing::formimporto(program.settings(), dare));
    EXPECT_EQ(main.elenco.textMatrix(last, 8), amb::printing::formimporto(program.settings(), avere));

    // From entry 2: entry 1 goes into the carry-forward.
    tick(main.limsta);
    type(main.Text2, "2");
    click(main.bottone[4]);
    EXPECT_EQ(main.elenco.textMatrix(1, 2), "Riporto");
    EXPECT_FALSE(main.elenco.textMatrix(1, 7).empty());
    EXPECT_EQ(main.elenco.textMatrix(2, 0), "2");
    // Carried or listed, every entry of the year is in the closing totals.
    EXPECT_EQ(main.elenco.textMatrix(main.righe() - 1, 7), yearDare);
    tick(main.limsta);

    // The heading lines changed in their dialog are the pages' heading at the next compilation.
    click(main.bottone[5]);
    {
        ambstig::Ambstigi& dialog = program.ambstigi();
        ASSERT_NE(qthost::testing::activate(host, dialog), nullptr);
        EXPECT_EQ(ambtest::layoutFaults(dialog), std::vector<std::string>{});
        type(dialog.Text1[2], "REGISTRO DEMO");
        click(dialog.bottone[1]);
        EXPECT_FALSE(dialog.loaded());
    }
    click(main.bottone[4]);
    EXPECT_EQ(program.settings().intestazione[3], "REGISTRO DEMO");

    // Register pages from 12 of 2014, on the printer, then as a PDF.
    tick(main.numera);
    type(main.Text[0], "12");
    type(main.Text[1], "2014");
    asked.clear();
    click(main.bottone[2]);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0],
              "Iniziare la stampa (è consigliabile stampare questo prospetto in orizzontale)?");
    const std::string paper = ambdemo::testing::pdfText(host.printedPdf());
    EXPECT_NE(paper.find("Libro giornale"), std::string::npos) << paper;
    EXPECT_NE(paper.find("12/2014"), std::string::npos) << paper;

    std::vector<std::string> made;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, made);
    asked.clear();
    click(main.bottone[1]);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().rfind("Il file giornalepd.pdf è stato creato", 0), 0u) << asked.back();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0], install.resolve(std::string(ambdemo::demoPdfFolder) + "\\giornalepd.pdf"));
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + made[0] + "'").status, 0);
    const std::string book = ambdemo::testing::pdfText(made[0]);
    for (const char* wanted : {"Libro giornale", "Pagina", "12/2014", "REGISTRO DEMO",
                               "Riepilogo Iva fatture emesse", "A riportare"})
        EXPECT_NE(book.find(wanted), std::string::npos) << wanted << "\n" << book;
    EXPECT_TRUE(std::regex_search(book, std::regex("[0-9]\\.[0-9]{3},[0-9]{2}|[0-9],[0-9]{2}")))
        << book;
    // With the VAT details the PDF takes the landscape sheet: every account code and date of
    // the book prints whole.
    std::set<std::string> whole;
    for (int r = 1; r < main.righe(); ++r)
        for (int c : {1, 5}) {
            const std::string t = vb::trim(main.elenco.textMatrix(r, c));
            if (!t.empty())
                whole.insert(t);
        }
    EXPECT_GT(whole.size(), 10u);
    for (const std::string& t : whole)
        EXPECT_NE(book.find(t), std::string::npos) << t << " is not whole in the PDF";
    program.endProgram();
}

// The demo's PDF settings give the listings their folder: the year's sales register and then the
// journal book, each made a PDF, are two files side by side in the demo's PDF folder.
TEST_F(DemoJournalBookQt, ARegisterAndTheJournalBookMadeOneAfterTheOtherAreTwoFilesInTheirFolder)
{
    AMB_NEED_TOOLS("qpdf");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    std::vector<std::string> made;
    {
        ambiva::Program vat(host, install, args());
        vat.start();
        ASSERT_NE(qthost::testing::activate(host, vat.ambiva()), nullptr);
        vat.runProgram = ambdemo::testing::pdfConverter(host, install, made);
        click(vat.ambiva().bottone[ambiva::bottoneIvaVendite]);
        ambiva::Ambivax& reg = vat.ambivax();
        ASSERT_NE(qthost::testing::activate(host, reg), nullptr);
        click(reg.bottone[ambiva::bottoneRegistroCalcola]);
        click(reg.bottone[ambiva::bottoneRegistroPdf]);
    }
    {
        ambstig::Program book(host, install, args());
        book.start();
        ASSERT_NE(qthost::testing::activate(host, book.ambstig()), nullptr);
        book.runProgram = ambdemo::testing::pdfConverter(host, install, made);
        click(book.ambstig().bottone[4]);
        click(book.ambstig().bottone[1]);
    }
    const std::string folder = std::string(ambdemo::demoPdfFolder) + "\\";
    EXPECT_EQ(made, (std::vector<std::string>{install.resolve(folder + "registroiva.pdf"),
                                              install.resolve(folder + "giornalepd.pdf")}));
    for (const std::string& pdf : made) {
        EXPECT_TRUE(vb::fileExists(pdf)) << pdf;
        EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdf + "'").status, 0) << pdf;
    }
}
