// Instalments typed with the decimal comma on the demo's invoice and credit note, through the
// issuing windows on the Qt host: the printout on paper (and on a printer's queue) and the PDF
// the PDF program makes show each instalment with its cents on the last of the document's
// sheets, against the document's total.
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_qt.h"
#include "shell/ambdemo/testing/printed_instalments.h"

#include "common/records/invoice.h"
#include "platform/vb/archive.h"
#include "sales/ambemf/ambemf.h"
#include "sales/ambemf/ambemft.h"
#include "sales/ambemf/ambemfx.h"
#include "sales/ambemf/program.h"

#include <QTest>

#include <cmath>
#include <string>
#include <vector>

namespace {

class DemoInstalmentsQt : public ambdemo::testing::DemoQtTest
{
protected:
    // A document of kind `button` for GRECO SARA issued, printed and made into its PDF, four
    // instalments of 128,10 typed; `caption` is the caption of its number on its sheets.
    void issueAndCheck(int button, const char* caption);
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

void DemoInstalmentsQt::issueAndCheck(int button, const char* caption)
{
    AMB_NEED_TOOLS("pdftotext", "pdfinfo");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string& text) {
        return text == "Iniziare la stampa?" ||
               text == "Generare il file PDF ed eventualmente inviarlo tramite posta "
                       "elettronica?";
    });
    ambemf::Program program(host, install, args());
    std::vector<std::string> made;
    program.runProgram = program.startProgram = ambdemo::testing::pdfConverter(host, install, made);
    program.start();
    ambemf::Ambemf& customers = program.ambemf();
    ASSERT_NE(active(customers), nullptr);
    qthost::testing::typeText(host, customers.nome, "GRECO");
    QTest::keyClick(host.widget(customers.nome), Qt::Key_Return);
    ASSERT_EQ(customers.Text2[0].text(), "GRECO SARA");
    click(customers.bottone[button]);

    // Twelve hours of maintenance by the article's code, then more described rows than one
    // sheet holds.
    ambemf::Ambemfx& rows = program.ambemfx();
    ASSERT_TRUE(rows.visible());
    ASSERT_NE(active(rows), nullptr);
    qthost::testing::typeText(host, rows.righe.artic[0], "MANUT");
    QTest::keyClick(host.widget(rows.righe.artic[0]), Qt::Key_Return);
    qthost::testing::typeText(host, rows.righe.quantita[0], "12");
    for (size_t n = 2; n <= 40; ++n)
        program.righe()[n].descrizione = "Nota di lavoro " + std::to_string(n);
    click(rows.comando[ambemf::comandoAvanti]);

    // Four instalments of 128,10 with their dates: they make up the amount due.
    ambemf::Ambemft& finish = program.ambemft();
    ASSERT_TRUE(finish.visible());
    ASSERT_NE(active(finish), nullptr);
    const std::vector<std::string>& dates = ambdemo::testing::instalmentDates;
    ambdemo::testing::typeInstalments(host, finish.dsca, finish.sca, dates, "128,10");
    click(finish.comando[ambemf::comandoEmetti]);
    ASSERT_GE(asked.size(), 3u);
    EXPECT_EQ(asked[0], "Iniziare la stampa?");
    EXPECT_EQ(asked[1], "Stampa altra copia");
    ASSERT_EQ(made.size(), 1u);

    // The archive holds the instalments as typed.
    vb::Err err;
    vb::Archive<amb::records::RecFattura> fte(err);
    ASSERT_TRUE(fte.open(companyFile("ambrelo.fte")));
    const amb::records::RecFattura h = fte.get(fte.records());
    fte.close();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::lround(h.rata[static_cast<size_t>(i)] * 100), 12810) << i;

    ambdemo::testing::expectInstalmentsOnLastSheet(host, made[0], dates, "128,10",
                                                   {"512,40", caption});
    program.endProgram();
}
