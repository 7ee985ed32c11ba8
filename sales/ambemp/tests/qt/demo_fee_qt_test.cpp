// The fee-note program on the demo, as a new user runs it from the menu's "Emissione parcelle":
// a fee note for a demo customer with the services of its sheet and one typed, confirmed,
// printed and handed to the PDF program, stored with the rows file the issued-invoice programs
// open it by; "Gestione fatture emesse" then opens it as a fee note.
#include "platform/qt/tests/test_qt_host.h"
#include "sales/ambemp/ambemp.h"
#include "sales/ambemp/ambempt.h"
#include "sales/ambemp/ambempx.h"
#include "sales/ambemp/program.h"
#include "sales/ambfte/ambfte.h"
#include "sales/ambfte/ambftea.h"
#include "sales/ambfte/ambftek.h"
#include "sales/ambfte/program.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/ambinc/ambxord.h"
#include "common/archives/rows_file.h"
#include "common/records/invoice.h"
#include "common/records/service_sheet.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

class DemoFeeNotesQt : public ambdemo::testing::DemoTest
{
protected:
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoFeeNotesQt, AFeeNoteIsIssuedPrintedAndHandedToThePdf)
{
    makeDemo();
    ambemp::Program program(host, install, args());
    std::vector<std::string> started;
    program.startProgram = [&](const std::string& line) {
        started.push_back(line);
        return vb::ProcessStatus{};
    };
    program.start();
    ambemp::Ambemp& customers = program.ambemp();
    ASSERT_NE(qthost::testing::activate(host, customers), nullptr);
    // The customer with a service sheet, found by name.
    QWidget* nome = host.widget(customers.nome);
    QTest::mouseClick(nome, Qt::LeftButton);
    QTest::keyClicks(nome, "VERDI");
    QTest::keyClick(nome, Qt::Key_Return);
    ASSERT_EQ(customers.clienteattuale(), 3);
    qthost::testing::typeText(host, customers.Text3[0], "CONSULENZA DEMO");
    qthost::testing::click(host, customers.bottone[ambemp::bottoneParcella]);

    ambemp::Ambempx& rows = program.ambempx();
    ASSERT_TRUE(rows.visible());
    ASSERT_NE(qthost::testing::activate(host, rows), nullptr);
    // The sheet's two services, then one typed below them.
    qthost::testing::click(host, rows.comando[ambemp::comandoScheda]);
    EXPECT_EQ(vb::trim(rows.ds[0].text()), "SOPRALLUOGO PRESSO LA SEDE");
    EXPECT_EQ(vb::trim(rows.ds[1].text()), "RELAZIONE SULLA CHIUSURA INFRANNUALE");
    EXPECT_EQ(rows.tota[2].caption(), "800,00 ");
    qthost::testing::typeText(host, rows.ds[2], "SOPRALLUOGO E RELAZIONE");
    qthost::testing::typeText(host, rows.prezzo[2], "200");
    EXPECT_EQ(rows.tota[2].caption(), "1.000,00 ");
    qthost::testing::click(host, rows.comando[ambemp::comandoConferma]);

    ambemp::Ambempt& header = program.ambempt();
    ASSERT_TRUE(header.visible());
    ASSERT_NE(qthost::testing::activate(host, header), nullptr);
    const std::string numero = header.Text2[0].text();
    qthost::testing::click(host, header.cansch); // the sheet is emptied once the fee note is stored
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string& text) {
        return text == "Iniziare la stampa?" ||
               text == "Generare il file PDF ed eventualmente inviarlo tramite posta "
                       "elettronica?";
    });
    qthost::testing::click(host, header.comando[ambemp::headerConferma]);
    ASSERT_GE(asked.size(), 3u);
    EXPECT_EQ(asked[0], "Iniziare la stampa?");
    EXPECT_EQ(asked[1], "Stampa altra copia");
    EXPECT_EQ(rows.stampata, 1);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("\\ambrelo.lxp,c:\\ambdoc.rto,"), std::string::npos) << started[0];
    EXPECT_NE(started[0].find("\\par" + numero + ".pdf"), std::string::npos) << started[0];
    if (program.ambxord().visible()) {
        // The company keeps the accounts: the entry goes back without being stored.
        program.ambxord().bottone[0].click();
    }
    EXPECT_TRUE(customers.visible());

    vb::Err err;
    vb::Archive<amb::records::RecFattura> fte(err);
    ASSERT_TRUE(fte.open(companyFile("ambrelo.fte")));
    const long stored = fte.records();
    const amb::records::RecFattura h = fte.get(stored);
    EXPECT_EQ(vb::trim(h.numero), numero);
    EXPECT_EQ(h.flagparcella, 1);
    fte.close();
    program.endProgram();

    // Its rows file is the one the issued-invoice programs open it by.
    const auto file = amb::archives::readFeeRows(
        err,
        companyFile(amb::archives::rowsFileName(amb::archives::RowsKind::FeeNote, h.link).c_str()));
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->lines, amb::archives::feeFileLines);
    EXPECT_EQ(file->pratica[0], "CONSULENZA DEMO");
    EXPECT_EQ(file->righe[0][1], "SOPRALLUOGO PRESSO LA SEDE");
    EXPECT_EQ(file->righe[2][1], "SOPRALLUOGO E RELAZIONE");
    vb::Archive<amb::records::RecScheda> sch(err);
    ASSERT_TRUE(sch.open(companyFile("ambrelo.sch")));
    for (int i = 1; i <= 2; ++i)
        EXPECT_EQ(vb::trim(sch.get(amb::records::RecScheda::record(3, i)).descrizione), "") << i;
    sch.close();

    // "Gestione fatture emesse" lists it and opens it as a fee note; the main program has
    // listed the installed modules at its start, the issuing ones among them.
    ASSERT_TRUE(vb::writeTextFile(err, install.programFile("ambrelo.prg"), {"=FTE", "=EMP"}));
    ambfte::Program issued(host, install, args());
    issued.start();
    ambfte::Ambfte& list = issued.ambfte();
    ASSERT_NE(qthost::testing::activate(host, list), nullptr);
    int row = 0;
    for (int r = 1; r < list.elenco.rows() && row == 0; ++r)
        if (vb::trim(list.elenco.textMatrix(r, 0)) == std::to_string(stored))
            row = r;
    ASSERT_GT(row, 0);
    EXPECT_EQ(vb::trim(list.elenco.textMatrix(row, 2)), numero);
    qthost::testing::clickCell(host, list.elenco, row, 2);
    ambfte::Ambftea& editor = issued.ambftea();
    ASSERT_TRUE(editor.visible());
    ASSERT_NE(qthost::testing::activate(host, editor), nullptr);
    EXPECT_TRUE(issued.documento().notaParcella());
    EXPECT_EQ(host.widget(editor.Text2[0])->property("text").toString().toStdString(), numero);
    EXPECT_DOUBLE_EQ(amb::archives::valvirgola(editor.impon[0].text()), h.imponibile[0]);
    // Its rows open in the fee rows window, with the service typed in the issuing program.
    qthost::testing::click(host, editor.bottone[2]);
    ambfte::Ambftek& feeRows = issued.ambftek();
    ASSERT_TRUE(feeRows.visible());
    ASSERT_NE(qthost::testing::activate(host, feeRows), nullptr);
    EXPECT_EQ(vb::trim(feeRows.ds[0].text()), "SOPRALLUOGO PRESSO LA SEDE");
    EXPECT_DOUBLE_EQ(amb::archives::valvirgola(feeRows.prezzo[0].text()), 300.0);
    EXPECT_EQ(vb::trim(feeRows.ds[2].text()), "SOPRALLUOGO E RELAZIONE");
    issued.endProgram();
}
