// Instalments typed with the decimal comma on a fee note of the demo, through the fee-note
// windows on the Qt host, with a layout of the company that places them and leaves room for
// few rows a sheet: the printout on paper (and on a printer's queue) and the PDF the PDF
// program makes show each instalment with its cents on the fee note's last sheet.
#include "sales/ambemp/ambemp.h"
#include "sales/ambemp/ambempt.h"
#include "sales/ambemp/ambempx.h"
#include "sales/ambemp/program.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_qt.h"
#include "shell/ambdemo/testing/printed_instalments.h"

#include "common/ambinc/ambxord.h"
#include "common/layouts/document_kinds.h"
#include "common/layouts/document_layout.h"
#include "common/layouts/layout_file.h"
#include "common/records/invoice.h"
#include "platform/vb/archive.h"

#include <QTest>

#include <cmath>
#include <string>
#include <vector>

namespace {

using DemoFeeInstalmentsQt = ambdemo::testing::DemoQtTest;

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

    ambemp::Program program(host, install, args());
    std::vector<std::string> made;
    program.runProgram = program.startProgram = ambdemo::testing::pdfConverter(host, install, made);
    program.start();
    ambemp::Ambemp& customers = program.ambemp();
    ASSERT_NE(active(customers), nullptr);
    qthost::testing::typeText(host, customers.nome, "VERDI");
    QTest::keyClick(host.widget(customers.nome), Qt::Key_Return);
    ASSERT_EQ(customers.clienteattuale(), 3);
    click(customers.bottone[ambemp::bottoneParcella]);

    // The sheet's two services and one typed: more rows than a sheet holds.
    ambemp::Ambempx& rows = program.ambempx();
    ASSERT_TRUE(rows.visible());
    ASSERT_NE(active(rows), nullptr);
    click(rows.comando[ambemp::comandoScheda]);
    qthost::testing::typeText(host, rows.ds[2], "SOPRALLUOGO E RELAZIONE");
    qthost::testing::typeText(host, rows.prezzo[2], "200");
    click(rows.comando[ambemp::comandoConferma]);

    ambemp::Ambempt& header = program.ambempt();
    ASSERT_TRUE(header.visible());
    ASSERT_NE(active(header), nullptr);
    const std::vector<std::string>& dates = ambdemo::testing::instalmentDates;
    ambdemo::testing::typeInstalments(host, header.dsca, header.sca, dates, "128,10");
    // The four instalments are not the amount due: the question is answered Yes.
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string& text) {
        return text == "Iniziare la stampa?" ||
               text == "Generare il file PDF ed eventualmente inviarlo tramite posta "
                       "elettronica?" ||
               text.rfind("Il frazionamento in scadenze non coincide", 0) == 0;
    });
    click(header.comando[ambemp::headerConferma]);
    ASSERT_EQ(made.size(), 1u) << ::testing::PrintToString(asked);
    EXPECT_EQ(rows.stampata, 1);

    vb::Archive<amb::records::RecFattura> fte(err);
    ASSERT_TRUE(fte.open(companyFile("ambrelo.fte")));
    const amb::records::RecFattura h = fte.get(fte.records());
    fte.close();
    EXPECT_EQ(h.flagparcella, 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::lround(h.rata[static_cast<size_t>(i)] * 100), 12810) << i;

    ambdemo::testing::expectInstalmentsOnLastSheet(host, made[0], dates, "128,10");
    if (program.ambxord().visible())
        click(program.ambxord().bottone[0]);
    program.endProgram();
}
