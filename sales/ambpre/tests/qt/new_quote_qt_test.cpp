// A new quote on the Qt host, as a person writes it: "Nuovo" in the list, the customer's header
// confirmed, prices including VAT ticked, rows found by code, by barcode and by F1 on the
// description, then "Conferma", the print question, the printout and the PDF program started.
#include "platform/qt/tests/test_qt_host.h"
#include "platform/qt/tests/test_queue.h"
#include "sales/ambpre/tests/ambpre_fixture.h"

#include "common/report/print_file.h"
#include "platform/testing/outside_tools.h"
#include "sales/ambpre/ambpres.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

using qthost::testing::TestQtHost;

class NewQuoteQt : public QuoteProgramOn<TestQtHost>
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    // Clicks into the cell, types `text` and ends with `key`.
    void typeInto(forms::Control& cell, const char* text, Qt::Key key)
    {
        QWidget* w = host.widget(cell);
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
        QTest::keyClicks(w, text);
        QTest::keyClick(w, key);
    }
    ambpre::Ambpres& rows() { return program->ambpres(); }
    amb::docedit::RigaDoc& line(int r) { return rows().righe.righe[static_cast<size_t>(r)]; }
};

} // namespace

TEST_F(NewQuoteQt, ANewQuoteWrittenByCodeBarcodeAndF1IsSavedAndPrinted)
{
    AMB_NEED_TOOLS("pdftotext");
    putCustomer(1, "BIANCHI SRL");
    putArticle(1, "A001", "VITI A TESTA PIANA", 10);
    putArticle(2, "B002", "BULLONI", 100, 2,
               [](amb::records::RecArticolo& a) { a.codicebarre = "8000000000024"; });
    putBarcode(1, "8000000000024", 2);
    setVatRates();
    writeQuoteLayout();
    // Every message box is recorded and answered: Yes to printing and to starting the print,
    // Yes to the PDF, No to the other questions, its only button otherwise.
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string& text) {
        return text == "Stampare il preventivo?" || text == "Iniziare la stampa?" ||
               text.starts_with("Generare il file PDF");
    });
    startProgram();
    std::vector<std::string> started;
    program->runProgram = program->startProgram = [&](const std::string& commandLine) {
        started.push_back(commandLine);
        return vb::ProcessStatus{};
    };
    ASSERT_NE(active(list()), nullptr);
    click(list().bottone[ambpre::bottoneNuovo]);
    ASSERT_TRUE(newHeader().visible());
    newHeader().HScroll1.setValue(1);
    click(newHeader().bottone[1]);
    ASSERT_TRUE(rows().visible());
    ASSERT_NE(active(rows()), nullptr);
    auto& ed = rows().righe;

    // Prices including VAT: code 1 at 22 % on a list price of 10 fills 12.20.
    click(rows().scorporo);
    ASSERT_EQ(rows().scorporo.value(), forms::CheckBox::Checked);
    typeInto(ed.artic[0], "a0", Qt::Key_Return);
    EXPECT_EQ(vb::trim(line(1).codice), "A001");
    EXPECT_DOUBLE_EQ(line(1).prezzo, 12.2);
    // By barcode the cell keeps the barcode; 100 at 10 % becomes 110.
    click(ed.barcode);
    ASSERT_EQ(ed.barcode.value(), forms::CheckBox::Checked);
    typeInto(ed.artic[1], "8000000000024", Qt::Key_Return);
    EXPECT_EQ(line(2).numart, 2);
    EXPECT_EQ(ed.artic[1].text(), "8000000000024");
    EXPECT_DOUBLE_EQ(line(2).prezzo, 110);
    // F1 on the start of a description, with the article list on again.
    click(ed.barcode);
    ASSERT_EQ(ed.barcode.value(), forms::CheckBox::Unchecked);
    typeInto(ed.ds[2], "bul", Qt::Key_F1);
    EXPECT_EQ(line(3).numart, 2);
    EXPECT_EQ(vb::trim(line(3).codice), "B002");
    EXPECT_EQ(asked, std::vector<std::string>{});

    // "Conferma": Yes to printing and to starting it, No to another copy, Yes to the PDF.
    // "Conferma": Yes to printing and to starting it, No to another copy, Yes to the PDF.
    asked.clear();
    click(rows().comando[ambpre::nuovoConferma]);
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "Stampare il preventivo?", "Iniziare la stampa?", "Stampa altra copia?",
                         "Generare il file PDF ed eventualmente inviarlo tramite posta "
                         "elettronica?"}));
    EXPECT_TRUE(list().visible());
    const amb::archives::Preventivo p = readQuote(1);
    // The PDF program is started on the print file, the PDF named after the quote's number.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find(",c:\\ambdoc.rto,C:\\prv" + vb::trim(p.numero) + ".pdf,***"),
              std::string::npos)
        << started[0];
    EXPECT_EQ(p.cliente, 1);
    EXPECT_EQ(p.scorporo, 1);
    EXPECT_DOUBLE_EQ(p.righe[1].prezzo, 12.2);
    EXPECT_EQ(p.righe[2].articolo, 2);
    EXPECT_EQ(p.righe[3].articolo, 2);
    // The print file and the paper both carry the quote.
    const std::string file = readBytes(amb::report::printFilePath(install()));
    EXPECT_NE(file.find("\r\nPREVENTIVO\r\n"), std::string::npos);
    EXPECT_NE(file.find("\r\nVITI A TESTA PIANA"), std::string::npos);
    const ambtest::CommandOutput paper =
        ambtest::runCommand("pdftotext -layout '" + host.printedPdf() + "' -");
    std::string text;
    for (const std::string& l : paper.lines)
        text += l + "\n";
    EXPECT_NE(text.find("PREVENTIVO"), std::string::npos) << text;
    EXPECT_NE(text.find("BULLONI"), std::string::npos) << text;
    EXPECT_NE(text.find("12,20"), std::string::npos) << text;
    // The same printout on a printer's queue, in two copies, lies as in its PDF.
    if (qthost::testing::useTestQueue()) {
        ASSERT_FALSE(host.printedJobs.empty());
        qthost::testing::expectQueuePrintsAs(host.printedJobs.back(), 2,
                                             QString::fromStdString(host.printedPdf()));
    }
    program->endProgram();
}
