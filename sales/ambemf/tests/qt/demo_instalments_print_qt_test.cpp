// Instalments typed with the decimal comma on the demo's invoice and credit note, through the
// issuing windows on the Qt host: the printout on paper (and on a printer's queue) and the PDF
// the PDF program makes show each instalment with its cents on the last of the document's
// sheets, against the document's total.
#include "platform/qt/tests/test_qt_host.h"
#include "platform/qt/tests/test_queue.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "pdf/ambxpdf/program/program.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "sales/ambemf/ambemf.h"
#include "sales/ambemf/ambemft.h"
#include "sales/ambemf/ambemfx.h"
#include "sales/ambemf/program.h"

#include <QTest>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The times `word` stands in `text`.
int occurrences(const std::string& text, const std::string& word)
{
    int n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

class DemoInstalmentsQt : public ambdemo::testing::DemoTest
{
protected:
    // A document of kind `button` for GRECO SARA issued, printed and made into its PDF, four
    // instalments of 128,10 typed; `name` is the caption of its number on its sheets.
    void issueAndCheck(int button, const char* name);
};

} // namespace

TEST_F(DemoInstalmentsQt, AnInvoicesInstalmentsTypedWithADecimalCommaPrintWithTheirCents)
{
    issueAndCheck(ambemf::bottoneFattura, "Fattura numero");
}

TEST_F(DemoInstalmentsQt, ACreditNotesInstalmentsTypedWithADecimalCommaPrintWithTheirCents)
{
    issueAndCheck(ambemf::bottoneNotaCredito, "Nota credito numero");
}

void DemoInstalmentsQt::issueAndCheck(int button, const char* name)
{
    AMB_NEED_TOOLS("pdftotext", "pdfinfo");
    SCOPED_TRACE(name);
    makeDemo();
    vb::Err err;
    vb::Archive<amb::records::RecCliente> cli(err);
    ASSERT_TRUE(cli.open(companyFile("ambrelo.cli")));
    long greco = 0;
    for (long n = 1; n <= cli.records() && greco == 0; ++n)
        if (vb::trim(cli.get(n).ragsoc1) == "GRECO SARA")
            greco = n;
    cli.close();
    ASSERT_GT(greco, 0);

    qthost::testing::TestQtHost host;
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string& text) {
        return text == "Iniziare la stampa?" ||
               text == "Generare il file PDF ed eventualmente inviarlo tramite posta "
                       "elettronica?";
    });
    ambemf::Program program(host, install, args());
    // The PDF program runs in this process on the line it is given.
    std::string pdf;
    program.runProgram = program.startProgram = [&](const std::string& line) {
        const std::string fields = line.substr(line.find(' ') + 1);
        const size_t third = fields.find(',', fields.find(',') + 1) + 1;
        pdf = install.resolve(fields.substr(third, fields.find(',', third) - third));
        ambxpdf::Program converter(host, install, fields);
        EXPECT_EQ(converter.run(), 0) << line;
        return vb::ProcessStatus{};
    };
    program.start();
    ambemf::Ambemf& customers = program.ambemf();
    ASSERT_NE(qthost::testing::activate(host, customers), nullptr);
    qthost::testing::typeText(host, customers.nome, "GRECO");
    QTest::keyClick(host.widget(customers.nome), Qt::Key_Return);
    ASSERT_EQ(customers.Text2[0].text(), "GRECO SARA");
    qthost::testing::click(host, customers.bottone[button]);
    EXPECT_EQ(program.documento().numcliente, greco);

    // Twelve hours of maintenance by the article's code, then more described rows than
    // one sheet holds.
    ambemf::Ambemfx& rows = program.ambemfx();
    ASSERT_TRUE(rows.visible());
    ASSERT_NE(qthost::testing::activate(host, rows), nullptr);
    qthost::testing::typeText(host, rows.righe.artic[0], "MANUT");
    QTest::keyClick(host.widget(rows.righe.artic[0]), Qt::Key_Return);
    qthost::testing::typeText(host, rows.righe.quantita[0], "12");
    for (size_t n = 2; n <= 40; ++n)
        program.righe()[n].descrizione = "Nota di lavoro " + std::to_string(n);
    qthost::testing::click(host, rows.comando[ambemf::comandoAvanti]);

    // Four instalments of 128,10 with their dates: they make up the amount due.
    ambemf::Ambemft& finish = program.ambemft();
    ASSERT_TRUE(finish.visible());
    ASSERT_NE(qthost::testing::activate(host, finish), nullptr);
    const char* const dates[] = {"31/01/2027", "28/02/2027", "31/03/2027", "30/04/2027"};
    for (int i = 0; i < 4; ++i) {
        qthost::testing::typeText(host, finish.dsca[i], dates[i]);
        qthost::testing::typeText(host, finish.sca[i], "128,10");
    }
    qthost::testing::click(host, finish.comando[ambemf::comandoEmetti]);
    ASSERT_GE(asked.size(), 3u);
    EXPECT_EQ(asked[0], "Iniziare la stampa?");
    EXPECT_EQ(asked[1], "Stampa altra copia");
    ASSERT_FALSE(pdf.empty()) << "no PDF asked for";

    // The archive holds the instalments as typed.
    vb::Archive<amb::records::RecFattura> fte(err);
    ASSERT_TRUE(fte.open(companyFile("ambrelo.fte")));
    const amb::records::RecFattura h = fte.get(fte.records());
    fte.close();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::lround(h.rata[static_cast<size_t>(i)] * 100), 12810) << i;

    // The paper, the same printout on a printer's queue, and the PDF: every sheet but the
    // last carries rows only; the last the four instalments with their cents and the total.
    ASSERT_FALSE(host.printedJobs.empty());
    const QString paper = QString::fromStdString(host.printedPdf());
    std::vector<std::string> routes = {paper.toStdString(), pdf};
    if (qthost::testing::useTestQueue())
        qthost::testing::expectQueuePrintsAs(host.printedJobs.back(), 1, paper);
    for (const std::string& route : routes) {
        SCOPED_TRACE(route);
        const std::vector<std::string> pages =
            qthost::testing::layoutPages(QString::fromStdString(route));
        ASSERT_GE(pages.size(), 2u);
        const std::string& last = pages.back();
        EXPECT_EQ(occurrences(last, "128,10"), 4) << last;
        EXPECT_EQ(occurrences(last, "128,00"), 0) << last;
        EXPECT_NE(last.find("512,40"), std::string::npos) << last;
        EXPECT_NE(last.find(name), std::string::npos) << last;
        for (const char* date : dates)
            EXPECT_NE(last.find(date), std::string::npos) << date << "\n" << last;
        for (size_t p = 0; p + 1 < pages.size(); ++p)
            EXPECT_EQ(pages[p].find("128,"), std::string::npos) << pages[p];
    }
    program.endProgram();
}
