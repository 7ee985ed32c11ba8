// Instalments typed with the decimal comma on a fee note of the demo, through the fee-note
// windows on the Qt host, with a layout of the company that places them and leaves room for
// few rows a sheet: the printout on paper (and on a printer's queue) and the PDF the PDF
// program makes show each instalment with its cents on the fee note's last sheet.
#include "platform/qt/tests/test_qt_host.h"
#include "platform/qt/tests/test_queue.h"
#include "sales/ambemp/ambemp.h"
#include "sales/ambemp/ambempt.h"
#include "sales/ambemp/ambempx.h"
#include "sales/ambemp/program.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/ambinc/ambxord.h"
#include "common/layouts/document_kinds.h"
#include "common/layouts/document_layout.h"
#include "common/layouts/layout_file.h"
#include "common/records/invoice.h"
#include "pdf/ambxpdf/program/program.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"

#include <QTest>

#include <cmath>
#include <string>
#include <vector>

namespace {

using DemoFeeInstalmentsQt = ambdemo::testing::DemoTest;

int occurrences(const std::string& text, const std::string& word)
{
    int n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

} // namespace

TEST_F(DemoFeeInstalmentsQt, InstalmentsTypedWithADecimalCommaPrintWithTheirCents)
{
    AMB_NEED_TOOLS("pdftotext", "pdfinfo");
    makeDemo();
    // The demo's fee-note layout with the four instalments placed (date, then amount ending
    // at 60 mm) and a rows area of two rows.
    constexpr int feeNote = 3;
    const std::string layoutPath = companyFile(amb::layouts::layoutFileName(feeNote).c_str());
    amb::layouts::Layout layout = amb::layouts::caricalayout(layoutPath, feeNote);
    for (int i = 0; i < 4; ++i) {
        const std::string y = std::to_string(205 + 4 * i);
        layout.record(42 + 2 * i)[amb::layouts::layoutval::position] = "005" + y;
        layout.record(43 + 2 * i)[amb::layouts::layoutval::position] = "060" + y;
    }
    layout.record(80)[amb::layouts::layoutval::position] = "128";
    layout.record(81)[amb::layouts::layoutval::position] = "133";
    vb::Err err;
    ASSERT_TRUE(amb::layouts::writeLayout(err, layoutPath, layout));

    qthost::testing::TestQtHost host;
    ambemp::Program program(host, install, args());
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
    ambemp::Ambemp& customers = program.ambemp();
    ASSERT_NE(qthost::testing::activate(host, customers), nullptr);
    QWidget* nome = host.widget(customers.nome);
    QTest::mouseClick(nome, Qt::LeftButton);
    QTest::keyClicks(nome, "VERDI");
    QTest::keyClick(nome, Qt::Key_Return);
    ASSERT_EQ(customers.clienteattuale(), 3);
    qthost::testing::click(host, customers.bottone[ambemp::bottoneParcella]);

    // The sheet's two services and one typed: more rows than a sheet holds.
    ambemp::Ambempx& rows = program.ambempx();
    ASSERT_TRUE(rows.visible());
    ASSERT_NE(qthost::testing::activate(host, rows), nullptr);
    qthost::testing::click(host, rows.comando[ambemp::comandoScheda]);
    qthost::testing::typeText(host, rows.ds[2], "SOPRALLUOGO E RELAZIONE");
    qthost::testing::typeText(host, rows.prezzo[2], "200");
    qthost::testing::click(host, rows.comando[ambemp::comandoConferma]);

    ambemp::Ambempt& header = program.ambempt();
    ASSERT_TRUE(header.visible());
    ASSERT_NE(qthost::testing::activate(host, header), nullptr);
    const char* const dates[] = {"31/01/2027", "28/02/2027", "31/03/2027", "30/04/2027"};
    for (int i = 0; i < 4; ++i) {
        qthost::testing::typeText(host, header.dsca[i], dates[i]);
        qthost::testing::typeText(host, header.sca[i], "128,10");
    }
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string& text) {
        return text == "Iniziare la stampa?" ||
               text == "Generare il file PDF ed eventualmente inviarlo tramite posta "
                       "elettronica?" ||
               text.rfind("Il frazionamento in scadenze non coincide", 0) == 0;
    });
    qthost::testing::click(host, header.comando[ambemp::headerConferma]);
    ASSERT_FALSE(pdf.empty()) << ::testing::PrintToString(asked);
    EXPECT_EQ(rows.stampata, 1);

    vb::Archive<amb::records::RecFattura> fte(err);
    ASSERT_TRUE(fte.open(companyFile("ambrelo.fte")));
    const amb::records::RecFattura h = fte.get(fte.records());
    fte.close();
    EXPECT_EQ(h.flagparcella, 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::lround(h.rata[static_cast<size_t>(i)] * 100), 12810) << i;

    ASSERT_FALSE(host.printedJobs.empty());
    const QString paper = QString::fromStdString(host.printedPdf());
    if (qthost::testing::useTestQueue())
        qthost::testing::expectQueuePrintsAs(host.printedJobs.back(), 1, paper);
    for (const std::string& route : {paper.toStdString(), pdf}) {
        SCOPED_TRACE(route);
        const std::vector<std::string> pages =
            qthost::testing::layoutPages(QString::fromStdString(route));
        ASSERT_GE(pages.size(), 2u);
        const std::string& last = pages.back();
        EXPECT_EQ(occurrences(last, "128,10"), 4) << last;
        for (const char* date : dates)
            EXPECT_NE(last.find(date), std::string::npos) << date << "\n" << last;
        for (size_t p = 0; p + 1 < pages.size(); ++p)
            EXPECT_EQ(pages[p].find("128,"), std::string::npos) << pages[p];
    }
    if (program.ambxord().visible())
        qthost::testing::click(host, program.ambxord().bottone[0]);
    program.endProgram();
}
