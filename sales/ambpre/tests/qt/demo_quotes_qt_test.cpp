// The quote program on a new user's demo installation, on the Qt host, in one run: the open
// demo quote accepted with its DDT, printed in two copies and made a PDF by the suite's own
// converter; then the quote valuation refreshed through its filter, printed and made a PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/docreports/docreports.h"
#include "common/launch/launch.h"
#include "common/records/counters.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "sales/ambpre/ambpre.h"
#include "sales/ambpre/ambprea.h"
#include "sales/ambpre/ambprec.h"
#include "sales/ambpre/program.h"
#include "shell/ambdemo/demo_installation.h"

#include <QTest>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class DemoQuotesQt : public ambdemo::testing::DemoTest
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    void click(forms::Control& c) { qthost::testing::click(host, c); }

    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoQuotesQt, TheOpenDemoQuoteIsAcceptedWithItsDdtAndTheValuationPrintedAndMadePdf)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    const int company = 0;
    auto companyFile = [&](const char* name) { return install.companyFile(company, name); };
    vb::Err err;
    // The DDT count of the counters file's slot 12.
    auto ddts = [&] {
        vb::Archive<amb::records::RecContatore> tot(err);
        return tot.open(companyFile("ambrelo.tot")) ? long{tot.get(12).count} : -1L;
    };
    const long ddtsBefore = ddts();
    ASSERT_GE(ddtsBefore, 0);

    // Yes to every question but a third copy (the demo's quote holds an hour of service, which
    // the stock does not hold: it is issued all the same).
    std::vector<std::string> asked;
    int copies = 0;
    qthost::testing::answerBoxes(host, asked, [&copies](const std::string& text) {
        return text != "Stampa altra copia?" || ++copies == 1;
    });
    ambpre::Program program(host, install, args());
    program.start();
    // The PDF program is the suite's converter, run on the print file it is given.
    std::vector<std::string> pdfs;
    program.startProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    program.runProgram = program.startProgram;

    ambpre::Ambpre& list = program.ambpre();
    ASSERT_NE(active(list), nullptr);
    // A register opens on its first rows.
    qthost::testing::expectShowsFirstRows(host, list.elenco);
    // The demo's open quote offers its acceptance.
    int open = 0;
    for (int r = 1; r < list.elenco.rows() && open == 0; ++r)
        if (list.elenco.textMatrix(r, ambpre::colonnaAccetta) == "clic qui")
            open = r;
    ASSERT_GT(open, 0);
    const std::string customer = vb::trim(list.elenco.textMatrix(open, 3));
    const std::string accepted = vb::trim(list.elenco.textMatrix(open, 1));
    qthost::testing::clickCell(host, list.elenco, open, ambpre::colonnaAccetta);
    EXPECT_EQ(asked, (std::vector<std::string>{"Confermi l'accettazione del preventivo",
                                               "Desideri emettere il documento di trasporto"}));
    ambpre::Ambprec& d = program.ambprec();
    ASSERT_TRUE(d.visible());
    ASSERT_NE(active(d), nullptr);
    EXPECT_EQ(d.Text3[ambpre::casellaNumeroDdt].text(), std::to_string(ddtsBefore + 1));
    click(d.bottone[1]);
    ambpre::Ambprea& rows = program.ambprea();
    ASSERT_TRUE(rows.visible());
    ASSERT_NE(active(rows), nullptr);
    asked.clear();
    click(rows.comando[ambpre::accettaConferma]);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front().rfind("La giacenza dell' articolo MANUT ", 0), 0u) << asked.front();
    asked.erase(asked.begin());
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "Stampare il documento di trasporto?", "Iniziare la stampa?",
                         "Stampa altra copia?", "Iniziare la stampa?", "Stampa altra copia?",
                         "Generare il file PDF ed eventualmente inviarlo tramite posta "
                         "elettronica?",
                         pdfs.empty() ? std::string() : forms::fileCreato(pdfs.back())}))
        << ::testing::PrintToString(asked);
    EXPECT_FALSE(rows.visible());
    ASSERT_TRUE(list.visible());
    EXPECT_EQ(list.elenco.textMatrix(open, 5), "EVASO");
    // The DDT registered, on the paper and in its PDF.
    EXPECT_EQ(ddts(), ddtsBefore + 1);
    const std::string paper = ambdemo::testing::pdfText(host.printedPdf());
    EXPECT_NE(paper.find("DOCUMENTO DI TRASPORTO"), std::string::npos) << paper;
    ASSERT_EQ(pdfs.size(), 1u);
    const ambtest::CommandOutput check = ambtest::runCommand("qpdf --check '" + pdfs[0] + "'");
    EXPECT_EQ(check.status, 0);
    const std::string ddtPdf = ambdemo::testing::pdfText(pdfs[0]);
    EXPECT_NE(ddtPdf.find("DOCUMENTO DI TRASPORTO"), std::string::npos) << ddtPdf;
    EXPECT_NE(ddtPdf.find(customer), std::string::npos) << customer << "\n" << ddtPdf;

    // The valuation: all quotes, then those still to accept (the demo's accepted quote and
    // this one left out), then all again, printed and made a PDF.
    ASSERT_NE(active(list), nullptr);
    click(list.bottone[5]);
    auto& v = dynamic_cast<amb::docreports::Ambstov&>(program.report(5));
    ASSERT_TRUE(v.visible());
    ASSERT_NE(active(v), nullptr);
    const int all = v.righe();
    EXPECT_GE(all, 4); // the headings, the stored quotes but the deleted one, the total
    EXPECT_EQ(vb::trim(v.elenco.textMatrix(all - 1, 2)), "Importo complessivo");
    v.Combo1.userSelect(1);
    EXPECT_EQ(v.righe(), all - 2);
    for (int r = 1; r < v.righe(); ++r)
        EXPECT_NE(vb::trim(v.elenco.textMatrix(r, 0)), accepted) << r;
    v.Combo1.userSelect(0);
    EXPECT_EQ(v.righe(), all);
    const std::string total = vb::trim(v.elenco.textMatrix(all - 1, 4));
    asked.clear();
    click(v.bottone[2]);
    EXPECT_EQ(asked, std::vector<std::string>{"Iniziare la stampa?"});
    const std::string printed = ambdemo::testing::pdfText(host.printedPdf());
    EXPECT_NE(printed.find("Valorizzazione preventivi"), std::string::npos) << printed;
    EXPECT_NE(printed.find(total), std::string::npos) << total << "\n" << printed;
    asked.clear();
    click(v.bottone[1]);
    ASSERT_EQ(pdfs.size(), 2u);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].rfind("Il file valorepreventivi.pdf è stato creato", 0), 0u) << asked[0];
    const std::string valuation = ambdemo::testing::pdfText(pdfs[1]);
    EXPECT_NE(valuation.find("Importo complessivo"), std::string::npos) << valuation;
    EXPECT_NE(valuation.find(total), std::string::npos) << total << "\n" << valuation;
    click(v.bottone[0]);
    EXPECT_TRUE(list.visible());
    program.endProgram();
}
