// The fee-note program on the demo, as a new user runs it from the menu's "Emissione parcelle":
// a fee note for a demo customer with the services of its sheet and one typed, confirmed,
// printed and handed to the PDF program, stored with the rows file the issued-invoice programs
// open it by; "Gestione fatture emesse" then opens it as a fee note.
#include "platform/qt/tests/test_qt_host.h"
#include "sales/ambemp/ambemp.h"
#include "sales/ambemp/ambempt.h"
#include "sales/ambemp/ambempx.h"
#include "sales/ambemp/proforma_pick.h"
#include "sales/ambemp/program.h"
#include "sales/ambfte/ambfte.h"
#include "sales/ambfte/ambftea.h"
#include "sales/ambfte/ambftek.h"
#include "sales/ambfte/program.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/ambinc/ambxord.h"
#include "common/archives/rows_file.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/service_sheet.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Once the modal window `name` is on the screen (message boxes before it are let through),
// `act` runs.
void whenFormShown(const QString& name, std::function<void()> act)
{
    qthost::testing::whenModalShown([name, act](QWidget& modal) {
        if (modal.objectName() == name)
            act();
        else
            QTimer::singleShot(10, [name, act] { whenFormShown(name, act); });
    });
}

class DemoFeeNotesQt : public ambdemo::testing::DemoTest
{
protected:
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoFeeNotesQt, AFeeNoteIsIssuedPrintedAndHandedToThePdf)
{
    makeDemo();
    // The main program lists the installed modules at its start, the accounts among them.
    vb::Err err;
    ASSERT_TRUE(
        vb::writeTextFile(err, install.programFile("ambrelo.prg"), {"=FTE", "=EMP", "=PIA"}));
    ambemp::Program program(host, install, args());
    std::vector<std::string> started;
    program.runProgram = program.startProgram = [&](const std::string& line) {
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
    // The company keeps the accounts: the entry proposed is recorded.
    amb::ambinc::Ambxord& movement = program.ambxord();
    ASSERT_TRUE(movement.visible());
    ASSERT_NE(qthost::testing::activate(host, movement), nullptr);
    qthost::testing::click(host, movement.bottone[1]);
    EXPECT_FALSE(movement.visible());
    EXPECT_TRUE(customers.visible());

    vb::Archive<amb::records::RecFattura> fte(err);
    ASSERT_TRUE(fte.open(companyFile("ambrelo.fte")));
    const long stored = fte.records();
    const amb::records::RecFattura h = fte.get(stored);
    EXPECT_EQ(vb::trim(h.numero), numero);
    EXPECT_EQ(h.flagparcella, 1);
    fte.close();
    // Its entry is the journal's last, tied to it by its stamp.
    vb::Archive<amb::records::RecMovimento> gio(err);
    ASSERT_TRUE(gio.open(companyFile("ambrelo.gio")));
    const amb::records::RecMovimento entry = gio.get(gio.records());
    EXPECT_DOUBLE_EQ(entry.collegamento, h.marcatempo);
    EXPECT_NE(vb::trim(entry.descrizione).find(numero), std::string::npos) << entry.descrizione;
    gio.close();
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

    // "Gestione fatture emesse" lists it and opens it as a fee note.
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

TEST_F(DemoFeeNotesQt, AProformaStoredIsLoadedBackAndACreditNoteIsIssued)
{
    makeDemo();
    ambemp::Program program(host, install, args());
    program.runProgram =
        program.startProgram = [](const std::string&) { return vb::ProcessStatus{}; };
    program.start();
    ambemp::Ambemp& customers = program.ambemp();
    ASSERT_NE(qthost::testing::activate(host, customers), nullptr);
    // Each document starts from the first customer: the one with the sheet is found by name.
    auto verdi = [&] {
        QWidget* nome = host.widget(customers.nome);
        QTest::mouseClick(nome, Qt::LeftButton);
        QTest::keyClicks(nome, "VERDI");
        QTest::keyClick(nome, Qt::Key_Return);
        return customers.clienteattuale() == 3;
    };
    ASSERT_TRUE(verdi());
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string& text) {
        return text == "Memorizzare la parcella proforma?";
    });

    // A proforma, not printed, stored under a new number with its description.
    qthost::testing::click(host, customers.bottone[ambemp::bottoneProforma]);
    ambemp::Ambempx& rows = program.ambempx();
    ASSERT_NE(qthost::testing::activate(host, rows), nullptr);
    qthost::testing::typeText(host, rows.ds[0], "PREVENTIVO DI MASSIMA");
    qthost::testing::typeText(host, rows.prezzo[0], "500");
    qthost::testing::click(host, rows.comando[ambemp::comandoConferma]);
    ambemp::Ambempt& header = program.ambempt();
    ASSERT_NE(qthost::testing::activate(host, header), nullptr);
    bool stored = false;
    whenFormShown("ambemps", [&] {
        ambemp::SceltaProforma& d = program.ambemps();
        qthost::testing::typeText(host, d.Text2, "PROPOSTA VERDI");
        qthost::testing::click(host, d.bottone[1]);
        stored = true;
    });
    qthost::testing::click(host, header.comando[ambemp::headerConferma]);
    EXPECT_TRUE(stored);
    ASSERT_NE(qthost::testing::activate(host, customers), nullptr);
    EXPECT_NE(std::find(asked.begin(), asked.end(), "Memorizzare la parcella proforma?"),
              asked.end());

    // A fee note starts from it: the dialog lists it and its rows come back.
    ASSERT_TRUE(verdi());
    qthost::testing::click(host, customers.bottone[ambemp::bottoneParcella]);
    ASSERT_NE(qthost::testing::activate(host, rows), nullptr);
    bool loaded = false;
    whenFormShown("ambempb", [&] {
        ambemp::SceltaProforma& d = program.ambempb();
        EXPECT_EQ(d.elenco.textMatrix(1, 0), "PROPOSTA VERDI");
        qthost::testing::clickCell(host, d.elenco, 1, 0);
        loaded = true;
    });
    qthost::testing::click(host, rows.comando[ambemp::comandoProforma]);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(vb::trim(rows.ds[0].text()), "PREVENTIVO DI MASSIMA");
    EXPECT_EQ(rows.tota[2].caption(), "500,00 ");
    qthost::testing::click(host, rows.comando[ambemp::comandoAnnulla]);
    ASSERT_NE(qthost::testing::activate(host, customers), nullptr);

    // A credit note for the same customer, stored as such.
    vb::Err err;
    vb::Archive<amb::records::RecFattura> fte(err);
    ASSERT_TRUE(fte.open(companyFile("ambrelo.fte")));
    const long before = fte.records();
    fte.close();
    ASSERT_TRUE(verdi());
    qthost::testing::click(host, customers.bottone[ambemp::bottoneNotaCredito]);
    ASSERT_NE(qthost::testing::activate(host, rows), nullptr);
    qthost::testing::typeText(host, rows.ds[0], "STORNO PARZIALE ONORARI");
    qthost::testing::typeText(host, rows.prezzo[0], "100");
    qthost::testing::click(host, rows.comando[ambemp::comandoConferma]);
    ASSERT_NE(qthost::testing::activate(host, header), nullptr);
    const std::string numero = header.Text2[0].text();
    qthost::testing::click(host, header.comando[ambemp::headerConferma]);
    if (program.ambxord().visible())
        program.ambxord().bottone[0].click();
    ASSERT_TRUE(fte.open(companyFile("ambrelo.fte")));
    ASSERT_EQ(fte.records(), before + 1);
    const amb::records::RecFattura n = fte.get(before + 1);
    EXPECT_EQ(vb::trim(n.numero), numero);
    EXPECT_EQ(n.notacredito, 1);
    EXPECT_EQ(n.flagparcella, 1);
    EXPECT_EQ(n.numcli, 3);
    fte.close();
    program.endProgram();
}
