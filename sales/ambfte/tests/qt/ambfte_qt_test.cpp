// The issued-invoice windows on the Qt host, as a person goes through them: the list, a click
// on an invoice, the header window's search and confirmation, the editor's VAT boxes, the rows
// window filled by a typed code, and every box of these windows reached by a click.
#include "platform/qt/qt_host.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/qt/tests/reach_check.h"
#include "sales/ambfte/ambftek.h"
#include "sales/ambfte/ambftex.h"
#include "sales/ambfte/tests/ambfte_fixture.h"

#include "common/report/print_file.h"
#include "platform/testing/outside_tools.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct RegistryFolder
{
    QTemporaryDir registryFolder;
};

class DesktopHost : private RegistryFolder, public qthost::QtHost
{
public:
    std::string printedPdf() const
    {
        return registryFolder.filePath(QStringLiteral("stampa.pdf")).toStdString();
    }

    DesktopHost() : qthost::QtHost((qthost::testing::application(), options(registryFolder))) {}

private:
    static qthost::QtHostOptions options(const QTemporaryDir& folder)
    {
        qthost::QtHostOptions o;
        o.registryFolder = folder.filePath(QStringLiteral("registro"));
        // Printed pages go to a PDF file, never to a printer of the machine.
        o.printToPdf = folder.filePath(QStringLiteral("stampa.pdf"));
        return o;
    }
};

class InvoiceWindowsQt : public InvoiceProgramOn<DesktopHost>
{
protected:
    QWidget* active(forms::Form& form)
    {
        QWidget* window = host.window(form);
        EXPECT_NE(window, nullptr);
        if (!window)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }
    void clickCell(forms::FlexGrid& grid, int row, int col)
    {
        auto* table = qobject_cast<QTableView*>(host.widget(grid));
        ASSERT_NE(table, nullptr);
        const QRect cell = table->visualRect(table->model()->index(row, col));
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    }
    void typeInto(forms::TextBox& box, const char* text)
    {
        QWidget* w = host.widget(box);
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
        QTest::keyClicks(w, text);
    }
};

} // namespace

TEST_F(InvoiceWindowsQt, FromTheListToTheEditorOfAStoredInvoice)
{
    std::vector<std::string> tab(930);
    tab[0] = "22";
    writeText(companyFile("ambrelo.tab"), tab);
    putCustomer(1, "ROSSI MARIO");
    putInvoice(1, invoice(1, "15", 100, 22), second());
    startProgram();
    ASSERT_NE(active(browser()), nullptr);
    const auto browserFaults = qthost::testing::reachFaults(host, browser());
    EXPECT_TRUE(browserFaults.empty()) << ::testing::PrintToString(browserFaults);
    clickCell(browser().elenco, 1, 2);
    ASSERT_TRUE(editor().visible());
    ASSERT_NE(active(editor()), nullptr);
    auto* taxable = qobject_cast<QLineEdit*>(host.widget(editor().impon[0]));
    ASSERT_NE(taxable, nullptr);
    EXPECT_EQ(taxable->text().toStdString(), "100");
    // A new taxable amount typed over the stored one: the VAT follows at the code's rate.
    QTest::mouseClick(taxable, Qt::LeftButton);
    taxable->selectAll();
    QTest::keyClicks(taxable, "200");
    EXPECT_EQ(editor().ivai[0].text(), "44");
    EXPECT_DOUBLE_EQ(doc().fattura.imponibile[0], 200);
    EXPECT_EQ(host.widget(editor().total[3])->property("text").toString().toStdString(),
              "244,00 ");
    program->endProgram();
}

TEST_F(InvoiceWindowsQt, ANewInvoiceThroughTheHeaderAndTheRowsWindow)
{
    putCustomer(1, "ALFA SRL");
    putCustomer(2, "BETA SPA");
    amb::records::RecArticolo a;
    a.codice = "VITE10";
    a.descrizione = "VITE DA 10";
    a.um = "PZ";
    a.codiceiva = 1;
    a.prezzo1 = 0.25;
    writeRecord("ambrelo.art", 1, a);
    setCount(Slot::Articoli, 1);
    startProgram();
    ASSERT_NE(active(browser()), nullptr);
    QTest::mouseClick(host.widget(browser().bottone[3]), Qt::LeftButton);
    ASSERT_TRUE(header().visible());
    ASSERT_NE(active(header()), nullptr);
    const auto headerFaults = qthost::testing::reachFaults(host, header());
    EXPECT_TRUE(headerFaults.empty()) << ::testing::PrintToString(headerFaults);
    typeInto(header().nome, "BETA");
    QTest::keyClick(host.widget(header().nome), Qt::Key_Return);
    EXPECT_EQ(header().Text2[0].text(), "BETA SPA");
    QTest::mouseClick(host.widget(header().bottone[1]), Qt::LeftButton);
    ASSERT_TRUE(editor().visible());
    EXPECT_EQ(doc().numcliente, 2);
    ASSERT_NE(active(editor()), nullptr);
    QTest::mouseClick(host.widget(editor().bottone[2]), Qt::LeftButton);
    ambfte::Ambftex& rows = program->ambftex();
    ASSERT_TRUE(rows.visible());
    ASSERT_NE(active(rows), nullptr);
    typeInto(rows.righe.artic[0], "vite");
    QTest::keyClick(host.widget(rows.righe.artic[0]), Qt::Key_Return);
    EXPECT_EQ(rows.righe.ds[0].text(), "VITE DA 10");
    EXPECT_EQ(QApplication::focusWidget(), host.widget(rows.righe.quantita[0]));
    QTest::keyClicks(QApplication::focusWidget(), "4");
    EXPECT_EQ(rows.tota[0].caption(), "1,00 ");
    QTest::mouseClick(host.widget(rows.comando[1]), Qt::LeftButton);
    ASSERT_TRUE(editor().visible());
    EXPECT_DOUBLE_EQ(doc().fattura.imponibile[0], 1);
    EXPECT_EQ(doc().righe.cell(0, ambfte::colonnaCodice), "VITE10");
    program->endProgram();
}

TEST_F(InvoiceWindowsQt, AStoredInvoicesAmountsAndDueDatesChangedAndSaved)
{
    std::vector<std::string> tab(930);
    tab[0] = "22";
    writeText(companyFile("ambrelo.tab"), tab);
    writeTables([](amb::archives::CodeTables& t) {
        t.setPaymentTerm(2, {"30 60 gg", "001002000000000000N0000"});
    });
    putCustomer(1, "ROSSI MARIO");
    amb::records::RecFattura a = invoice(1, "15", 100, 22);
    a.scadenza[0] = "14032024";
    a.rata[0] = 122;
    putInvoice(1, a, second());
    startProgram();
    ASSERT_NE(active(browser()), nullptr);
    clickCell(browser().elenco, 1, 2);
    ASSERT_TRUE(editor().visible());
    ASSERT_NE(active(editor()), nullptr);
    // A two-instalment term, then a new taxable amount typed by the person.
    editor().Combo1.setListIndex(1);
    EXPECT_EQ(editor().dsca[1].text(), "14/05/2024");
    QWidget* w = host.widget(editor().impon[0]);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton);
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, "200");
    EXPECT_EQ(editor().ivai[0].text(), "44");
    EXPECT_EQ(editor().sca[0].text(), "122");
    EXPECT_EQ(editor().sca[1].text(), "122");
    // "No" to the journal entry question.
    std::vector<QString> asked;
    host.setDialogObserver([&](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        ASSERT_NE(box, nullptr);
        asked.push_back(box->text());
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("No"))
                QTest::mouseClick(b, Qt::LeftButton);
    });
    editor().bottone[1].click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], QStringLiteral("Desideri aggiornare l'eventuale movimento contabile?"));
    const auto f = readRecord<amb::records::RecFattura>("ambrelo.fte", 1);
    EXPECT_DOUBLE_EQ(f.imponibile[0], 200);
    EXPECT_EQ(f.scadenza[0], "14042024");
    EXPECT_EQ(f.scadenza[1], "14052024");
    EXPECT_DOUBLE_EQ(f.rata[1], 122);
}

TEST_F(InvoiceWindowsQt, PrintAndPdfOfAStoredInvoice)
{
    AMB_NEED_TOOLS("pdftotext");
    putCustomer(1, "ROSSI MARIO");
    putInvoice(1, invoice(1, "15", 100, 22), second());
    startProgram();
    std::vector<std::string> started;
    program->startProgram = [&](const std::string& line) {
        started.push_back(line);
        return vb::ProcessStatus{};
    };
    std::vector<std::string> questions;
    host.setDialogObserver([&](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        ASSERT_NE(box, nullptr);
        questions.push_back(box->text().toStdString());
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QMessageBox::YesRole || b->text() == QStringLiteral("Sì"))
                QTest::mouseClick(b, Qt::LeftButton);
    });
    ASSERT_NE(active(browser()), nullptr);
    clickCell(browser().elenco, 1, 2);
    ASSERT_TRUE(editor().visible());
    ASSERT_NE(active(editor()), nullptr);
    QTest::mouseClick(host.widget(editor().bottone[5]), Qt::LeftButton);
    EXPECT_EQ(questions, (std::vector<std::string>{
                             "Iniziare la stampa?",
                             "Generare il file PDF ed eventualmente inviarlo tramite posta "
                             "elettronica?"}));
    EXPECT_EQ(editor().stampaeseguita, 1);
    // The paper: the number and the total at their default places.
    const ambtest::CommandOutput paper = ambtest::runCommand("pdftotext -layout '" + host.printedPdf() + "' -");
    std::string text;
    for (const std::string& l : paper.lines)
        text += l + "\n";
    EXPECT_NE(text.find("15"), std::string::npos) << text;
    EXPECT_NE(text.find("122,00"), std::string::npos) << text;
    // The print file, and the PDF program started on it.
    const std::string bytes = readBytes(amb::report::printFilePath(install()));
    EXPECT_NE(bytes.find("\r\n122,00\r\n"), std::string::npos);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find(",c:\\ambdoc.rto,C:\\ftr15.pdf,***"), std::string::npos) << started[0];
    EXPECT_EQ(editor().pdf.caption(), "C:\\ftr15.pdf");
    program->endProgram();
}

TEST_F(InvoiceWindowsQt, AFeeNotesRowsTypedIntoTheFeeRowsWindowReachTheEditor)
{
    writeTables([](amb::archives::CodeTables& t) {
        t.setVatCodeIssued(1, {"22", "20", "4", "0", ""});
        t.setVatSwitches(true, false);
    });
    putCustomer(1, "STUDIO BIANCHI");
    amb::records::RecFattura a = invoice(1, "3", 0, 0);
    a.flagparcella = 1;
    putInvoice(1, a, second());
    startProgram();
    ASSERT_NE(active(browser()), nullptr);
    clickCell(browser().elenco, 1, 2);
    ASSERT_TRUE(editor().visible());
    ASSERT_NE(active(editor()), nullptr);
    QTest::mouseClick(host.widget(editor().bottone[2]), Qt::LeftButton);
    ambfte::Ambftek& fees = program->ambftek();
    ASSERT_TRUE(fees.visible());
    ASSERT_NE(active(fees), nullptr);
    const auto feeFaults = qthost::testing::reachFaults(host, fees);
    EXPECT_TRUE(feeFaults.empty()) << ::testing::PrintToString(feeFaults);
    doc().testata.ivaono = 0; // fees, expenses and advances at code 1
    doc().testata.ivaspe = 0;
    doc().testata.ivaant = 0;
    typeInto(fees.prezzo[0], "1000");
    EXPECT_EQ(fees.tota[2].caption(), "1.000,00 ");
    QTest::mouseClick(host.widget(fees.comando[1]), Qt::LeftButton);
    EXPECT_FALSE(fees.visible());
    ASSERT_TRUE(editor().visible());
    EXPECT_EQ(doc().righeNota.cell(0, ambfte::colonnaOnorari), "1000");
    // 1000 of fees with the 4 % contribution: 1040 taxable at 22 %.
    EXPECT_DOUBLE_EQ(doc().fattura.imponibile[0], 1040);
    EXPECT_NEAR(doc().fattura.imposta[0], 228.8, 1e-9);
    program->endProgram();
}

TEST_F(InvoiceWindowsQt, AStoredFeeNotePrintsOnPaperAndIntoThePrintFile)
{
    AMB_NEED_TOOLS("pdftotext");
    writeTables([](amb::archives::CodeTables& t) {
        t.setVatCodeIssued(1, {"22", "20", "4", "", ""});
        t.setVatSwitches(true, false);
    });
    putCustomer(1, "STUDIO BIANCHI");
    amb::records::RecFattura a = invoice(1, "3", 0, 0);
    a.flagparcella = 1;
    putInvoice(1, a, second());
    startProgram();
    std::vector<std::string> started;
    program->startProgram = [&](const std::string& line) {
        started.push_back(line);
        return vb::ProcessStatus{};
    };
    std::vector<std::string> titles;
    host.setDialogObserver([&](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        ASSERT_NE(box, nullptr);
        titles.push_back(box->windowTitle().toStdString());
        // Yes to the print, No to the PDF.
        const bool print = box->text() == QStringLiteral("Iniziare la stampa?");
        for (QAbstractButton* b : box->buttons())
            if (b->text() == (print ? QStringLiteral("Sì") : QStringLiteral("No")))
                QTest::mouseClick(b, Qt::LeftButton);
    });
    ASSERT_NE(active(browser()), nullptr);
    clickCell(browser().elenco, 1, 2);
    ASSERT_TRUE(editor().visible());
    ASSERT_NE(active(editor()), nullptr);
    doc().righeNota.setCell(0, ambfte::colonnaDescrizioneP, "Consulenza fiscale");
    doc().righeNota.setCell(0, ambfte::colonnaOnorari, "1000");
    QTest::mouseClick(host.widget(editor().bottone[5]), Qt::LeftButton);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0], "Stampa parcella");
    EXPECT_EQ(editor().stampaeseguita, 1);
    EXPECT_TRUE(started.empty());
    // The paper and the print file show the row and the document total.
    const ambtest::CommandOutput paper =
        ambtest::runCommand("pdftotext -layout '" + host.printedPdf() + "' -");
    std::string text;
    for (const std::string& l : paper.lines)
        text += l + "\n";
    EXPECT_NE(text.find("Consulenza fiscale"), std::string::npos) << text;
    EXPECT_NE(text.find("1.268,80"), std::string::npos) << text;
    const std::string bytes = readBytes(amb::report::printFilePath(install()));
    EXPECT_NE(bytes.find("\r\n1.268,80\r\n"), std::string::npos);
    program->endProgram();
}
