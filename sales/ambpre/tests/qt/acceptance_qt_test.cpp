// A quote accepted on the Qt host, as a person goes through it: "Accetta" in the list, both
// questions answered Yes, the transport dialog continued, the rows form confirmed with the
// goods issued, the DDT registered, printed in two copies and handed to the PDF program.
#include "platform/qt/tests/reach_check.h"
#include "platform/qt/tests/test_qt_host.h"
#include "sales/ambpre/tests/ambpre_fixture.h"

#include "common/archives/rows_file.h"
#include "common/records/ddt.h"
#include "common/records/movement.h"
#include "common/report/print_file.h"
#include "platform/testing/outside_tools.h"
#include "sales/ambpre/ambprea.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "sales/ambpre/ambprec.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

using qthost::testing::TestQtHost;

class AcceptanceQt : public QuoteProgramOn<TestQtHost>
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    void click(forms::Control& c) { qthost::testing::click(host, c); }
};

} // namespace

TEST_F(AcceptanceQt, AnAcceptedQuoteIssuesItsGoodsAndRegistersItsDdt)
{
    AMB_NEED_TOOLS("pdftotext");
    putCustomer(1, "ROSSI MARIO");
    putArticle(1, "VITE10", "VITE DA 10", 100, 1, [](amb::records::RecArticolo& a) {
        a.disponibile = 50;
        a.peso = 0.5;
    });
    writeTables([](amb::archives::CodeTables& t) {
        auto v = t.vatCodeIssued(1);
        v.iva = "22";
        t.setVatCodeIssued(1, v);
        t.setWarehouseReason(1, "VENDITA");
    });
    amb::archives::Preventivo p;
    p.numero = "3";
    p.datapreventivo = "20240315";
    p.datascadenza = "20240415";
    p.cliente = 1;
    p.righe[1] = {1, "VITE DA 10", "PZ", 3, 100, 10, 0, 1};
    p.righe[2] = {0, "CONSEGNA AL PIANO", "", 0, 0, 0, 0, 1};
    ASSERT_EQ(storeQuote(p), 1);
    writeDdtLayout();
    // Every message box is recorded and answered: Yes to the acceptance, the DDT, its
    // registration, each print and the PDF, Yes to another copy once, its only button
    // otherwise.
    std::vector<std::string> asked;
    int copies = 0;
    qthost::testing::answerBoxes(host, asked, [&copies](const std::string& text) {
        return text != "Stampa altra copia?" || ++copies == 1;
    });
    startProgram();
    std::vector<std::string> started;
    program->runProgram = program->startProgram = [&](const std::string& commandLine) {
        started.push_back(commandLine);
        return vb::ProcessStatus{};
    };
    // The general settings' automatic DDT weight.
    program->settings().generale.autopeso = 1;
    ASSERT_NE(active(list()), nullptr);
    qthost::testing::clickCell(host, list().elenco, 1, ambpre::colonnaAccetta);
    EXPECT_EQ(asked, (std::vector<std::string>{"Confermi l'accettazione del preventivo",
                                               "Desideri emettere il documento di trasporto"}));
    EXPECT_EQ(readQuote(1).evaso, 1);
    ambpre::Ambprec& d = program->ambprec();
    ASSERT_TRUE(d.visible());
    ASSERT_NE(active(d), nullptr);
    const auto dialogFaults = qthost::testing::reachFaults(host, d);
    EXPECT_TRUE(dialogFaults.empty()) << ::testing::PrintToString(dialogFaults);
    EXPECT_EQ(d.Text2[0].text(), "ROSSI MARIO");
    EXPECT_EQ(d.Text3[ambpre::casellaNumeroDdt].text(), "1");
    // The transport starts today, now, as in every DDT header; its calendar shows that day.
    const vb::Date today = vb::today(install());
    EXPECT_EQ(d.Text3[4].text(), today.format());
    EXPECT_EQ(d.text5[1].value().toVb(), today);
    EXPECT_EQ(vb::len(d.Text3[5].text()), 5);
    EXPECT_EQ(d.Text3[5].text().substr(2, 1), ":");
    click(d.bottone[1]);

    ambpre::Ambprea& rows = program->ambprea();
    ASSERT_TRUE(rows.visible());
    ASSERT_NE(active(rows), nullptr);
    const auto rowsFaults = qthost::testing::reachFaults(host, rows);
    EXPECT_TRUE(rowsFaults.empty()) << ::testing::PrintToString(rowsFaults);
    EXPECT_EQ(rows.righe.artic[0].text(), "VITE10");
    EXPECT_EQ(rows.righe.ds[1].text(), "CONSEGNA AL PIANO");
    // 3 x 100 less 10 %: 270 at 22 %; 3 x 0.5 weight.
    EXPECT_EQ(rows.tota[0].caption(), "270,00 ");
    EXPECT_EQ(rows.tota[1].caption(), "329,40 ");
    EXPECT_EQ(d.Text3[ambpre::casellaPeso].text(), "1,5");
    EXPECT_EQ(rows.Text1[1].text(), "DDT n.1");

    asked.clear();
    click(rows.comando[ambpre::accettaConferma]);
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "Stampare il documento di trasporto?", "Iniziare la stampa?",
                         "Stampa altra copia?", "Iniziare la stampa?", "Stampa altra copia?",
                         "Generare il file PDF ed eventualmente inviarlo tramite posta "
                         "elettronica?"}));
    EXPECT_EQ(rows.stampato, 1);
    // The PDF program on the print file, the PDF named after the DDT's number.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find(",c:\\ambdoc.rto,C:\\bll1.pdf,"), std::string::npos) << started[0];
    const std::string file = readBytes(amb::report::printFilePath(install()));
    EXPECT_NE(file.find("\r\nDOCUMENTO DI TRASPORTO\r\n"), std::string::npos);
    EXPECT_NE(file.find("\r\nVITE DA 10"), std::string::npos);
    EXPECT_NE(file.find("\r\nCONSEGNA AL PIANO"), std::string::npos);
    // The paper of the last copy carries the DDT too.
    const ambtest::CommandOutput paper =
        ambtest::runCommand("pdftotext -layout '" + host.printedPdf() + "' -");
    std::string text;
    for (const std::string& l : paper.lines)
        text += l + "\n";
    EXPECT_NE(text.find("DOCUMENTO DI TRASPORTO"), std::string::npos) << text;
    EXPECT_NE(text.find("VITE DA 10"), std::string::npos) << text;
    EXPECT_FALSE(rows.visible());
    EXPECT_TRUE(list().visible());
    // One movement of 3 at 90 for the quote's customer, the article's stock down by 3.
    EXPECT_EQ(readRecord<amb::records::RecContatore>("ambrelo.tot", 11).count, 1);
    const auto m = readRecord<amb::records::RecMovMag>("ambrelo.mag", 1);
    EXPECT_EQ(m.articolo, 1);
    EXPECT_EQ(m.anagrafica, 1);
    EXPECT_EQ(m.quantita, 3);
    EXPECT_EQ(m.prezzo, 90);
    EXPECT_EQ(readRecord<amb::records::RecArticolo>("ambrelo.art", 1).disponibile, 47);
    // The DDT: slot 12, the register record and its body file.
    EXPECT_EQ(readRecord<amb::records::RecContatore>("ambrelo.tot", 12).count, 1);
    const auto ddt = readRecord<amb::records::RecDdt>("ambrelo.bol", 1);
    EXPECT_EQ(ddt.numero, 1);
    EXPECT_EQ(ddt.cliente, 1);
    EXPECT_EQ(ddt.marcatempo, m.marcatempo);
    const std::string body =
        companyFile(amb::archives::goodsFileName(amb::archives::GoodsKind::Ddt, ddt.serial));
    ASSERT_TRUE(exists(body));
    EXPECT_EQ(readText(body).size(), 2020u);
    program->endProgram();
}

// An acceptance whose DDT is declined leaves the list as it was: a second click on the cell asks
// both questions again and leads to the DDT; the list drawn again shows the quote accepted and
// offers nothing more.
TEST_F(AcceptanceQt, AnAcceptanceWhoseDdtWasDeclinedGivesItsDdtAtTheSecondClick)
{
    putCustomer(1, "ROSSI MARIO");
    amb::archives::Preventivo p;
    p.numero = "3";
    p.datapreventivo = "20240315";
    p.datascadenza = "20240415";
    p.cliente = 1;
    p.righe[1] = {0, "CONSULENZA", "", 1, 100, 0, 0, 1};
    ASSERT_EQ(storeQuote(p), 1);
    std::vector<std::string> asked;
    bool ddt = false;
    qthost::testing::answerBoxes(host, asked, [&ddt](const std::string& text) {
        return text == "Confermi l'accettazione del preventivo" ||
               (ddt && text == "Desideri emettere il documento di trasporto");
    });
    startProgram();
    ASSERT_NE(active(list()), nullptr);
    EXPECT_EQ(list().elenco.textMatrix(1, ambpre::colonnaAccetta), "clic qui");
    const std::vector<std::string> both = {"Confermi l'accettazione del preventivo",
                                           "Desideri emettere il documento di trasporto"};
    qthost::testing::clickCell(host, list().elenco, 1, ambpre::colonnaAccetta);
    EXPECT_EQ(asked, both);
    EXPECT_EQ(readQuote(1).evaso, 1);
    ASSERT_TRUE(list().visible());
    EXPECT_FALSE(program->ambprec().visible());
    EXPECT_EQ(list().elenco.textMatrix(1, ambpre::colonnaAccetta), "clic qui");

    asked.clear();
    ddt = true;
    ASSERT_NE(active(list()), nullptr);
    qthost::testing::clickCell(host, list().elenco, 1, ambpre::colonnaAccetta);
    EXPECT_EQ(asked, both);
    ASSERT_TRUE(program->ambprec().visible());
    EXPECT_EQ(program->ambprec().Text2[0].text(), "ROSSI MARIO");
    program->ambprec().hide();

    // Drawn again, the list shows the stored mark and the cell no longer offers the acceptance.
    list().show();
    list().elencapreventivi();
    EXPECT_EQ(list().elenco.textMatrix(1, 5), "EVASO");
    EXPECT_EQ(list().elenco.textMatrix(1, ambpre::colonnaAccetta), "");
    asked.clear();
    ASSERT_NE(active(list()), nullptr);
    qthost::testing::clickCell(host, list().elenco, 1, ambpre::colonnaAccetta);
    EXPECT_TRUE(asked.empty()) << ::testing::PrintToString(asked);
    program->endProgram();
}

// Goods that leave the stock have their DDT registered though it is not printed: the next
// acceptance proposes the next number.
TEST_F(AcceptanceQt, ADdtNotPrintedIsRegisteredAndTheNextAcceptanceTakesTheNextNumber)
{
    putCustomer(1, "ROSSI MARIO");
    putArticle(1, "VITE10", "VITE DA 10", 100, 1,
               [](amb::records::RecArticolo& a) { a.disponibile = 50; });
    writeTables([](amb::archives::CodeTables& t) { t.setWarehouseReason(1, "VENDITA"); });
    for (const char* numero : {"3", "4"}) {
        amb::archives::Preventivo p;
        p.numero = numero;
        p.datapreventivo = "20240315";
        p.datascadenza = "20240415";
        p.cliente = 1;
        p.righe[1] = {1, "VITE DA 10", "PZ", 3, 100, 0, 0, 1};
        ASSERT_GE(storeQuote(p), 1);
    }
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string& text) {
        return text != "Stampare il documento di trasporto?";
    });
    startProgram();
    ambpre::Ambprec& d = program->ambprec();
    ambpre::Ambprea& rows = program->ambprea();
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        ASSERT_NE(active(list()), nullptr);
        qthost::testing::clickCell(host, list().elenco, row, ambpre::colonnaAccetta);
        ASSERT_TRUE(d.visible());
        ASSERT_NE(active(d), nullptr);
        EXPECT_EQ(d.Text3[ambpre::casellaNumeroDdt].text(), std::to_string(row));
        click(d.bottone[1]);
        ASSERT_TRUE(rows.visible());
        ASSERT_NE(active(rows), nullptr);
        click(rows.comando[ambpre::accettaConferma]);
        ASSERT_FALSE(rows.visible());
        EXPECT_EQ(readRecord<amb::records::RecContatore>("ambrelo.tot", 12).count, row);
        EXPECT_EQ(readRecord<amb::records::RecDdt>("ambrelo.bol", row).numero, row);
    }
    EXPECT_EQ(readRecord<amb::records::RecArticolo>("ambrelo.art", 1).disponibile, 44);
    program->endProgram();
}
