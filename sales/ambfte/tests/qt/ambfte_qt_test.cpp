// The issued-invoice windows on the Qt host, as a person goes through them: the list, a click
// on an invoice, the header window's search and confirmation, the editor's VAT boxes, the rows
// window filled by a typed code, and every box of these windows reached by a click.
#include "platform/qt/qt_host.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/qt/tests/reach_check.h"
#include "platform/qt/tests/test_qt_host.h"
#include "platform/qt/tests/test_queue.h"
#include "sales/ambfte/ambftek.h"
#include "sales/ambfte/ambftex.h"
#include "sales/ambfte/tests/ambfte_fixture.h"

#include "common/archives/rows_file.h"
#include "common/invoices/invoice_store.h"
#include "common/layouts/document_kinds.h"
#include "common/layouts/document_layout.h"
#include "common/layouts/grid_file.h"
#include "common/layouts/layout_file.h"
#include "common/records/account.h"
#include "common/records/journal.h"
#include "common/report/print_file.h"
#include "sales/ambfte/ambftec.h"
#include "platform/testing/outside_tools.h"

#include <QAbstractButton>
#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <map>

namespace {

class InvoiceWindowsQt : public InvoiceProgramOn<qthost::testing::TestQtHost>
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    // A new invoice of customer ROSSI in the editor (opened from the browser unless it is open),
    // dated 10/03/2024 with a taxable amount of 50.
    void newInvoiceOfTheTenth()
    {
        if (!editor().visible()) {
            ASSERT_NE(active(browser()), nullptr);
            QTest::mouseClick(host.widget(browser().bottone[3]), Qt::LeftButton);
            ASSERT_NE(active(header()), nullptr);
            typeInto(header().nome, "ROSSI");
            QTest::keyClick(host.widget(header().nome), Qt::Key_Return);
            QTest::mouseClick(host.widget(header().bottone[1]), Qt::LeftButton);
        }
        ASSERT_TRUE(editor().visible());
        ASSERT_NE(active(editor()), nullptr);
        editor().text3[1].setText("10/03/2024");
        editor().text3[2].setText("10/03/2024");
        retype(editor().impon[0], "50");
    }
    void clickCell(forms::FlexGrid& grid, int row, int col)
    {
        qthost::testing::clickCell(host, grid, row, col);
    }
    void typeInto(forms::TextBox& box, const char* text)
    {
        QWidget* w = host.widget(box);
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
        QTest::keyClicks(w, text);
    }
    // Clicks into the box, selects what it holds and types `text` over it.
    void retype(forms::TextBox& box, const char* text)
    {
        QWidget* w = host.widget(box);
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w, text);
    }
    std::string shown(forms::Control& c)
    {
        QWidget* w = host.widget(c);
        return w ? w->property("text").toString().toStdString() : std::string("(none)");
    }
    // Answers every message box by the button named for its text (OK when none is named),
    // and keeps the texts asked.
    void answer(std::map<std::string, QString> buttons)
    {
        host.setDialogObserver([this, buttons](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            ASSERT_NE(box, nullptr);
            const std::string text = box->text().toStdString();
            asked.push_back(text);
            const auto it = buttons.find(text);
            const QString wanted = it == buttons.end() ? QStringLiteral("OK") : it->second;
            for (QAbstractButton* b : box->buttons())
                if (b->text().remove('&') == wanted) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
            ADD_FAILURE() << "no button " << wanted.toStdString() << " for " << text;
        });
    }
    // Invoice 15 of ROSSI MARIO: 100 at the 22 % of VAT code 1.
    void putRossisInvoice()
    {
        std::vector<std::string> tab(930);
        tab[0] = "22";
        writeText(companyFile("ambrelo.tab"), tab);
        putCustomer(1, "ROSSI MARIO");
        putInvoice(1, invoice(1, "15", 100, 22), second());
    }
    // That invoice opened from the list.
    void openStoredInvoice()
    {
        putRossisInvoice();
        startProgram();
        ASSERT_NE(active(browser()), nullptr);
        clickCell(browser().elenco, 1, 2);
        ASSERT_TRUE(editor().visible());
        ASSERT_NE(active(editor()), nullptr);
    }
    // The rows window of the document in the editor, opened by its button and active.
    ambfte::Ambftex& openRows()
    {
        QTest::mouseClick(host.widget(editor().bottone[2]), Qt::LeftButton);
        ambfte::Ambftex& rows = program->ambftex();
        EXPECT_TRUE(rows.visible());
        EXPECT_NE(active(rows), nullptr);
        return rows;
    }
    // Fee note 3 of STUDIO BIANCHI, with no rows, opened from the list and its fee rows window
    // from the editor.
    void openFeeRows()
    {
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
        ASSERT_TRUE(program->ambftek().visible());
        ASSERT_NE(active(program->ambftek()), nullptr);
    }
    std::vector<std::string> asked;
};

} // namespace

TEST_F(InvoiceWindowsQt, FromTheListToTheEditorOfAStoredInvoice)
{
    putRossisInvoice();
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

// A deleted invoice is shown annulled, its amount left out, in the table the person sees.
TEST_F(InvoiceWindowsQt, TheListShowsADeletedInvoiceWithoutItsAmount)
{
    putRossisInvoice();
    amb::records::RecFattura annullata = invoice(1, "16", 500, 110);
    annullata.eliminata = 1;
    putInvoice(2, annullata, second());
    startProgram();
    ASSERT_NE(active(browser()), nullptr);
    auto* table = qobject_cast<QTableView*>(host.widget(browser().elenco));
    ASSERT_NE(table, nullptr);
    const auto shown = [table](int r, int c) {
        return vb::trim(table->model()->index(r, c).data().toString().toStdString());
    };
    EXPECT_EQ(shown(1, 5), "122,00");
    EXPECT_EQ(shown(2, 4), "Fattura eliminata");
    EXPECT_EQ(shown(2, 5), "");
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

// Quantities, prices and amounts typed the Italian way keep their decimals, in the rows window
// and in the editor's boxes alike.
TEST_F(InvoiceWindowsQt, NumbersTypedWithADecimalCommaKeepTheirDecimals)
{
    openStoredInvoice();
    if (HasFatalFailure())
        return;
    struct Typed
    {
        const char* text;
        double value;
    };
    for (const Typed& t : {Typed{"9,5", 9.5}, Typed{"1.234,56", 1234.56}, Typed{"12.50", 12.5}}) {
        retype(editor().impon[0], t.text);
        EXPECT_DOUBLE_EQ(doc().fattura.imponibile[0], t.value) << t.text;
    }

    ambfte::Ambftex& rows = openRows();
    if (HasFatalFailure())
        return;
    typeInto(rows.righe.ds[0], "Consulenza");
    typeInto(rows.righe.quantita[0], "1,5");
    typeInto(rows.righe.prezzo[0], "12,50");
    EXPECT_EQ(rows.tota[0].caption(), "18,75 ");
    // A quantity that is not a number is refused when the cell is left.
    answer({});
    retype(rows.righe.quantita[0], "abc");
    QTest::mouseClick(host.widget(rows.righe.prezzo[0]), Qt::LeftButton);
    EXPECT_EQ(asked, std::vector<std::string>{"La quantità indicata non è un numero"});
    EXPECT_EQ(rows.righe.quantita[0].text(), "");
    EXPECT_EQ(program->app().focusedControl(), &rows.righe.quantita[0]);
    // A 0 on a priced line would charge the price once: refused too, the price left alone.
    asked.clear();
    ASSERT_NE(active(rows), nullptr);
    retype(rows.righe.quantita[0], "0");
    QTest::mouseClick(host.widget(rows.righe.prezzo[0]), Qt::LeftButton);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].rfind("La quantità 0 non è ammessa", 0), 0u) << asked[0];
    EXPECT_EQ(rows.righe.quantita[0].text(), "");
    EXPECT_EQ(program->app().focusedControl(), &rows.righe.quantita[0]);
    // On a line without price a 0 is the empty quantity: no question, the cell emptied.
    asked.clear();
    ASSERT_NE(active(rows), nullptr);
    typeInto(rows.righe.ds[1], "Nota");
    typeInto(rows.righe.quantita[1], "0");
    QTest::mouseClick(host.widget(rows.righe.ds[2]), Qt::LeftButton);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(rows.righe.quantita[1].text(), "");
    program->endProgram();
}

// Every cell of the rows that takes a number, of an invoice's rows and of a fee note's, left with
// letters in it is refused as the quantity is: "3x,5" in a price is no price of 3 but a message,
// the cell emptied and the focus back in it, and the total leaves it out.
TEST_F(InvoiceWindowsQt, EveryAmountCellOfTheRowsLeftWithLettersIsRefusedAsTheQuantityIs)
{
    openStoredInvoice();
    if (HasFatalFailure())
        return;
    ambfte::Ambftex& rows = openRows();
    if (HasFatalFailure())
        return;
    typeInto(rows.righe.ds[0], "Consulenza");
    typeInto(rows.righe.quantita[0], "2");
    typeInto(rows.righe.prezzo[0], "10");
    ASSERT_EQ(rows.tota[0].caption(), "20,00 ");
    struct Case
    {
        forms::TextBox* cell;
        const char* message;
        const char* total; // the rows' total once the cell is refused
        const char* right; // what the cell held before
    };
    const Case cases[] = {
        // A row without quantity charges its price once.
        {&rows.righe.quantita[0], "La quantità indicata non è un numero", "10,00 ", "2"},
        {&rows.righe.sc1[0], "Lo sconto indicato non è un numero", "20,00 ", ""},
        {&rows.righe.sc2[0], "Lo sconto indicato non è un numero", "20,00 ", ""},
        {&rows.righe.prezzo[0], "Il prezzo indicato non è un numero", " ", "10"},
    };
    answer({});
    for (const Case& c : cases) {
        asked.clear();
        ASSERT_NE(active(rows), nullptr);
        retype(*c.cell, "3x,5");
        QTest::mouseClick(host.widget(rows.righe.ds[0]), Qt::LeftButton);
        EXPECT_EQ(asked, std::vector<std::string>{c.message}) << c.cell->name();
        EXPECT_EQ(c.cell->text(), "") << c.cell->name();
        EXPECT_EQ(program->app().focusedControl(), c.cell) << c.cell->name();
        EXPECT_EQ(rows.tota[0].caption(), c.total) << c.cell->name();
        ASSERT_NE(active(rows), nullptr);
        retype(*c.cell, c.right);
    }
    // Typed right, they make the row's amount: 2 x 10,50 less 10 % and 10 %.
    asked.clear();
    ASSERT_NE(active(rows), nullptr);
    retype(rows.righe.sc1[0], "10");
    retype(rows.righe.sc2[0], "10");
    retype(rows.righe.prezzo[0], "10,50");
    QTest::mouseClick(host.widget(rows.righe.ds[1]), Qt::LeftButton);
    EXPECT_TRUE(asked.empty()) << ::testing::PrintToString(asked);
    EXPECT_EQ(rows.tota[0].caption(), "17,01 ");
    program->endProgram();
}

// A fee note's rows: the advances, expenses and fees left with letters in them are refused the
// same way, and so is a row date that is no date, named, the focus kept in it.
TEST_F(InvoiceWindowsQt, AFeeRowsAmountsAndDateLeftWrongAreRefused)
{
    openFeeRows();
    if (HasFatalFailure())
        return;
    ambfte::Ambftek& fees = program->ambftek();
    struct Case
    {
        forms::TextBox* cell;
        const char* typed;
        const char* message;
        const char* kept; // what the cell holds once refused
    };
    const Case cases[] = {
        {&fees.antic[0], "3x,5", "Le anticipazioni indicate non sono un numero", ""},
        {&fees.spese[0], "3x,5", "Le spese indicate non sono un numero", ""},
        {&fees.prezzo[0], "3x,5", "Gli onorari indicati non sono un numero", ""},
        {&fees.artic[0], "31/02/2024", "La data 31/02/2024 non è valida", "31/02/2024"},
    };
    answer({});
    for (const Case& c : cases) {
        asked.clear();
        ASSERT_NE(active(fees), nullptr);
        retype(*c.cell, c.typed);
        QTest::mouseClick(host.widget(fees.ds[0]), Qt::LeftButton);
        EXPECT_EQ(asked, std::vector<std::string>{c.message}) << c.cell->name();
        EXPECT_EQ(c.cell->text(), c.kept) << c.cell->name();
        EXPECT_EQ(program->app().focusedControl(), c.cell) << c.cell->name();
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fees.tota[i].caption(), " ") << i;
    program->endProgram();
}

// The editor's date boxes: the document date's picker and a due date's box beside its own
// picker, each given a day its month does not have, refuse it by name as the person leaves,
// keep the focus, and the date stored stays.
TEST_F(InvoiceWindowsQt, AnImpossibleDateInTheEditorsDateBoxesIsRefusedNamingIt)
{
    openStoredInvoice();
    if (HasFatalFailure())
        return;
    const std::string due = editor().dsca[0].text();
    answer({});
    auto* line = host.widget(editor().text3[1])->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    const forms::Date dated = editor().text3[1].value();
    QTest::mouseClick(line, Qt::LeftButton);
    QTest::keyClicks(line, "30022024");
    QTest::keyClick(line, Qt::Key_Tab);
    EXPECT_EQ(asked, std::vector<std::string>{"La data 30/02/2024 non è valida: resta il " +
                                              dated.text() + "."});
    EXPECT_EQ(editor().text3[1].value(), dated);
    EXPECT_EQ(editor().dsca[0].text(), due);

    asked.clear();
    ASSERT_NE(active(editor()), nullptr);
    retype(editor().dsca[1], "31/04/2024");
    QTest::keyClick(host.widget(editor().dsca[1]), Qt::Key_Return);
    EXPECT_EQ(asked, std::vector<std::string>{"La data 31/04/2024 non è valida"});
    EXPECT_EQ(program->app().focusedControl(), &editor().dsca[1]);
    EXPECT_EQ(editor().dsca[1].text(), "31/04/2024");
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
    program->runProgram = program->startProgram = [&](const std::string& line) {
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

// A stored credit note, as a person goes through it: opened from the list, its amount and due
// date typed over, printed on paper and into the print file as a credit note, handed to the PDF
// program, and saved.
TEST_F(InvoiceWindowsQt, AStoredCreditNoteChangedPrintedAndSaved)
{
    AMB_NEED_TOOLS("pdftotext");
    std::vector<std::string> tab(930);
    tab[0] = "22";
    writeText(companyFile("ambrelo.tab"), tab);
    // The company's invoice layout names the document; its form grid has the number's box.
    amb::layouts::Layout layout = amb::layouts::caricalayout(companyFile("none"), 1);
    layout.record(82) = {"010270", "9", "Arial", "0", "0", "0"};
    layout.record(99) = {"1", "9", "Arial", "0", "0", "0"}; // the grid is drawn
    amb::layouts::Grid grid;
    grid.append({3, 150, 15, 0, 0, 0, 7, 0, 0}, "FATTURA NUMERO", "Arial");
    vb::Err err;
    ASSERT_TRUE(amb::layouts::writeLayout(err, companyFile(amb::layouts::layoutFileName(1)), layout));
    ASSERT_TRUE(amb::layouts::writeGrid(err, companyFile(amb::layouts::gridFileName(1)), grid,
                                        amb::layouts::NumberForm::Window));
    putCustomer(1, "ROSSI MARIO");
    amb::records::RecFattura a = invoice(1, "7", 100, 22);
    a.notacredito = 1;
    a.scadenza[0] = "14042024";
    a.rata[0] = 122;
    putInvoice(1, a, second());
    startProgram();
    std::vector<std::string> started;
    program->runProgram = program->startProgram = [&](const std::string& line) {
        started.push_back(line);
        return vb::ProcessStatus{};
    };
    answer({{"Iniziare la stampa?", QStringLiteral("Sì")},
            {"Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?",
             QStringLiteral("Sì")},
            {"Desideri aggiornare l'eventuale movimento contabile?", QStringLiteral("No")}});
    ASSERT_NE(active(browser()), nullptr);
    EXPECT_EQ(browser().elenco.textMatrix(1, 5), "-122,00");
    clickCell(browser().elenco, 1, 2);
    ASSERT_TRUE(editor().visible());
    QWidget* window = active(editor());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Modifica dati nota di credito emessa"));

    retype(editor().impon[0], "50");
    EXPECT_EQ(editor().ivai[0].text(), "11");
    retype(editor().sca[0], "61");
    retype(editor().dsca[0], "30/04/2024");
    QTest::keyClick(host.widget(editor().dsca[0]), Qt::Key_Return);
    EXPECT_EQ(editor().ddsca[0].text(), "30/04/2024");

    QTest::mouseClick(host.widget(editor().bottone[5]), Qt::LeftButton);
    EXPECT_EQ(editor().stampaeseguita, 1);
    const ambtest::CommandOutput paper =
        ambtest::runCommand("pdftotext -layout '" + host.printedPdf() + "' -");
    std::string text;
    for (const std::string& l : paper.lines)
        text += l + "\n";
    EXPECT_NE(text.find("61,00"), std::string::npos) << text;
    const std::string bytes = readBytes(amb::report::printFilePath(install()));
    EXPECT_NE(bytes.find("\r\nNOTA CREDITO\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nNota credito numero\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("FATTURA"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n61,00\r\n"), std::string::npos);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find(",c:\\ambdoc.rto,C:\\ftr7.pdf,***"), std::string::npos)
        << started[0];

    QTest::mouseClick(host.widget(editor().bottone[1]), Qt::LeftButton);
    const auto f = readRecord<amb::records::RecFattura>("ambrelo.fte", 1);
    EXPECT_EQ(f.notacredito, 1);
    EXPECT_DOUBLE_EQ(f.imponibile[0], 50);
    EXPECT_DOUBLE_EQ(f.imposta[0], 11);
    EXPECT_EQ(f.scadenza[0], "30042024");
    EXPECT_DOUBLE_EQ(f.rata[0], 61);
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "Iniziare la stampa?",
                         "Generare il file PDF ed eventualmente inviarlo tramite posta "
                         "elettronica?",
                         "Desideri aggiornare l'eventuale movimento contabile?"}));
    program->endProgram();
}

// The printout of a document opened again takes its customer, number and date from the
// document's records, whatever its boxes showed before: the same invoice opened again after it
// was stored, then a credit note of the same customer.
TEST_F(InvoiceWindowsQt, ADocumentOpenedAgainPrintsItsCustomerNumberAndDate)
{
    AMB_NEED_TOOLS("pdftotext");
    amb::records::RecCliente r;
    r.ragsoc1 = "ROSSI MARIO";
    r.partitaiva = "01234567890";
    r.codicefiscale = "RSSMRA70A01H501U";
    writeRecord("ambrelo.cli", 1, r);
    putNameIndex("ambrelo.src", 1, "ROSSI MARIO", 1);
    setCount(Slot::Clienti, 1);
    putInvoice(1, invoice(1, "15", 100, 22), second());
    amb::records::RecFattura nota = invoice(1, "16", 50, 11);
    nota.notacredito = 1;
    nota.dataemissione = "20240320";
    putInvoice(2, nota, second());
    startProgram();
    program->runProgram =
        program->startProgram = [](const std::string&) { return vb::ProcessStatus{}; };
    answer({{"Iniziare la stampa?", QStringLiteral("Sì")},
            {"Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?",
             QStringLiteral("No")},
            {"Desideri aggiornare l'eventuale movimento contabile?", QStringLiteral("No")}});
    const auto openAndPrint = [&](int row) -> std::string {
        if (!active(browser()))
            return "(no list)";
        clickCell(browser().elenco, row, 2);
        if (!editor().visible() || !active(editor()))
            return "(no editor)";
        QTest::mouseClick(host.widget(editor().bottone[5]), Qt::LeftButton);
        std::string text;
        for (const std::string& l :
             ambtest::runCommand("pdftotext -layout '" + host.printedPdf() + "' -").lines)
            text += l + "\n";
        return text;
    };
    const auto expectShown = [](const std::string& text, std::vector<std::string> wanted) {
        for (const std::string& w : wanted)
            EXPECT_NE(text.find(w), std::string::npos) << w << "\n" << text;
    };

    ASSERT_NE(active(browser()), nullptr);
    clickCell(browser().elenco, 1, 2);
    ASSERT_TRUE(editor().visible());
    ASSERT_NE(active(editor()), nullptr);
    QTest::mouseClick(host.widget(editor().bottone[1]), Qt::LeftButton);
    ASSERT_FALSE(editor().visible());
    expectShown(openAndPrint(1),
                {"ROSSI MARIO", "01234567890", "RSSMRA70A01H501U", "15", "14/03/2024"});
    QTest::mouseClick(host.widget(editor().bottone[0]), Qt::LeftButton);
    expectShown(openAndPrint(2),
                {"ROSSI MARIO", "01234567890", "RSSMRA70A01H501U", "16", "20/03/2024"});
    // The same printout on a printer's queue, in two copies, lies as in its PDF.
    if (qthost::testing::useTestQueue()) {
        ASSERT_FALSE(host.printedJobs.empty());
        qthost::testing::expectQueuePrintsAs(host.printedJobs.back(), 2,
                                             QString::fromStdString(host.printedPdf()));
    }
    program->endProgram();
}

TEST_F(InvoiceWindowsQt, AFeeNotesRowsTypedIntoTheFeeRowsWindowReachTheEditor)
{
    writeTables([](amb::archives::CodeTables& t) {
        t.setVatCodeIssued(1, {"22", "20", "4", "0", ""});
        t.setVatSwitches(true, false);
    });
    openFeeRows();
    if (HasFatalFailure())
        return;
    ambfte::Ambftek& fees = program->ambftek();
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
    program->runProgram = program->startProgram = [&](const std::string& line) {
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

TEST_F(InvoiceWindowsQt, AStoredFeeNotesFeeChangedAndItsJournalEntryRecorded)
{
    // Fees at code 1: VAT 22, withholding 20, integrative contribution 4 with its VAT.
    writeTables([](amb::archives::CodeTables& t) {
        t.setVatCodeIssued(1, {"22", "20", "4", "0", ""});
        t.setVatSwitches(true, false);
        t.setDefaultAccount(amb::archives::DefaultAccount::RitenutaVendite, "05080001");
        t.setDefaultAccount(amb::archives::DefaultAccount::ContributoIntegrativo, "29010001");
        t.setPostingDescription(amb::archives::PostingDescription::FatturaEmessa,
                                "Parcella $D del $G - $N");
    });
    putCustomer(1, "STUDIO BIANCHI");
    auto c = readRecord<amb::records::RecCliente>("ambrelo.cli", 1);
    c.contocliente = "05030001";
    c.contoricavi = "60010001";
    c.contoiva = "28030001";
    writeRecord("ambrelo.cli", 1, c);
    const char* codes[] = {"05030001", "05080001", "60010001", "28030001", "29010001"};
    for (long n = 1; n <= 5; ++n) {
        amb::records::RecConto a;
        a.codice = codes[n - 1];
        a.descrizione = "CONTO " + std::to_string(n);
        writeRecord("ambrelo.con", n, a);
    }
    setCount(Slot::Conti, 5);
    amb::records::RecFattura a = invoice(1, "12", 1040, 228.8);
    a.flagparcella = 1;
    a.link = 7;
    a.marcatempo = 45366.5;
    a.scadenza[0] = "05042014";
    a.rata[0] = 1268.8;
    a.dataemissione = "20140305";
    a.dataregistrazione = "20140306";
    putInvoice(1, a, second());
    amb::archives::FeeRows rows;
    rows.numcliente = 1;
    rows.numero = "12";
    rows.dataemissione = "05/03/2014";
    rows.dataregistrazione = "06/03/2014";
    rows.righe[0] = {"05/03/2014", "Consulenza", "", "", "1000"};
    vb::Err err;
    ASSERT_TRUE(amb::archives::writeFeeRows(err, companyFile("p7"), rows));
    startProgram();
    ASSERT_NE(active(browser()), nullptr);
    clickCell(browser().elenco, 1, 2);
    ASSERT_TRUE(editor().visible());
    ASSERT_NE(active(editor()), nullptr);
    EXPECT_EQ(editor().caption(), "Modifica dati fattura emessa");
    EXPECT_EQ(shown(editor().total[3]), "1.268,80 ");

    // The fee typed anew in the fee rows window: the editor's VAT line and totals follow.
    QTest::mouseClick(host.widget(editor().bottone[2]), Qt::LeftButton);
    ambfte::Ambftek& fees = program->ambftek();
    ASSERT_TRUE(fees.visible());
    ASSERT_NE(active(fees), nullptr);
    EXPECT_EQ(shown(fees.prezzo[0]), "1000");
    retype(fees.prezzo[0], "2000");
    EXPECT_EQ(shown(fees.tota[2]), "2.000,00 ");
    QTest::mouseClick(host.widget(fees.comando[1]), Qt::LeftButton);
    ASSERT_TRUE(editor().visible());
    ASSERT_NE(active(editor()), nullptr);
    EXPECT_EQ(shown(editor().impon[0]), "2080");
    EXPECT_EQ(shown(editor().ivai[0]), "457.6");
    EXPECT_EQ(shown(editor().total[3]), "2.537,60 ");

    // Saved, with a new entry rather than the earlier one.
    answer({{"Desideri aggiornare l'eventuale movimento contabile?", QStringLiteral("Sì")},
            {"Se desideri modificare il movimento contabile registrato in precedenza clic su "
             "'SI', se invece desideri far generare un nuovo movimento sulla base delle nuove "
             "caratteristiche della fattura, clic su 'NO'",
             QStringLiteral("No")}});
    QTest::mouseClick(host.widget(editor().bottone[1]), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(readRecord<amb::records::RecFattura>("ambrelo.fte", 1).imponibile[0], 2080)
        << ::testing::PrintToString(asked);
    ambfte::Ambftec& entry = program->ambftec();
    ASSERT_TRUE(entry.visible());
    ASSERT_NE(active(entry), nullptr);
    EXPECT_EQ(shown(entry.Text1[0]), "Parcella 12 del 05/03/2014 - STUDIO BIANCHI");
    // 2000 of fees, 80 of contribution, 457.6 of VAT, 400 withheld.
    const char* const dare[] = {"2137.6", "400", "", "", ""};
    const char* const avere[] = {"", "", "2000", "457.6", "80"};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(shown(entry.cn1[k]) + shown(entry.cn2[k]) + shown(entry.cn3[k]), codes[k]);
        EXPECT_EQ(shown(entry.dare[k]), dare[k]) << k;
        EXPECT_EQ(shown(entry.avere[k]), avere[k]) << k;
    }
    QTest::mouseClick(host.widget(entry.bottone[1]), Qt::LeftButton);
    ASSERT_EQ(counter(Slot::MovimentiContabili).count, 1);
    const auto m = readRecord<amb::records::RecMovimento>("ambrelo.gio", 1);
    EXPECT_EQ(m.collegamento, 45366.5);
    EXPECT_DOUBLE_EQ(m.riga(1).importo, 2137.6);
    const auto progressives = [&](long n) {
        const auto r = readRecord<amb::records::RecConto>("ambrelo.con", n);
        return std::make_pair(r.progdare, r.progavere);
    };
    EXPECT_EQ(progressives(1), std::make_pair(2137.6, 0.0));
    EXPECT_EQ(progressives(5), std::make_pair(0.0, 80.0));
    program->endProgram();
}

TEST_F(InvoiceWindowsQt, AnInvoicesDueDatesTypedAndPickedInTheEditorAreSaved)
{
    putCustomer(1, "ROSSI MARIO");
    writeTables([](amb::archives::CodeTables& t) {
        t.setPaymentTerm(2, {"30 60 gg", "001002000000000000N0000"});
    });
    amb::records::RecFattura a = invoice(1, "15", 100, 22);
    a.pagamento = "2";
    a.scadenza[0] = "14042024";
    a.rata[0] = 61;
    a.scadenza[1] = "14052024";
    a.rata[1] = 61;
    putInvoice(1, a, second());
    startProgram();
    ASSERT_NE(active(browser()), nullptr);
    clickCell(browser().elenco, 1, 2);
    ASSERT_TRUE(editor().visible());
    ASSERT_NE(active(editor()), nullptr);
    EXPECT_EQ(shown(editor().dsca[1]), "14/05/2024");
    EXPECT_FALSE(host.widget(editor().dsca[4])->isVisible());
    const auto editorFaults = qthost::testing::reachFaults(host, editor());
    EXPECT_TRUE(editorFaults.empty()) << ::testing::PrintToString(editorFaults);

    // A second due date typed: Enter moves on to its amount, the picker beside it follows.
    retype(editor().dsca[1], "31/05/2024");
    QTest::keyClick(host.widget(editor().dsca[1]), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), host.widget(editor().sca[1]));
    EXPECT_EQ(editor().ddsca[1].text(), "31/05/2024");

    // The first one picked from the calendar of its picker.
    qthost::testing::pickFromCalendar(host, editor().ddsca[0], QDate(2024, 4, 30));
    EXPECT_EQ(editor().dsca[0].text(), "30/04/2024");
    EXPECT_EQ(shown(editor().dsca[0]), "30/04/2024");

    answer({{"Desideri aggiornare l'eventuale movimento contabile?", QStringLiteral("No")}});
    QTest::mouseClick(host.widget(editor().bottone[1]), Qt::LeftButton);
    EXPECT_EQ(asked, std::vector<std::string>{"Desideri aggiornare l'eventuale movimento contabile?"});
    const auto f = readRecord<amb::records::RecFattura>("ambrelo.fte", 1);
    EXPECT_EQ(f.scadenza[0], "30042024");
    EXPECT_EQ(f.scadenza[1], "31052024");
    EXPECT_DOUBLE_EQ(f.rata[0], 61);
    program->endProgram();
}

// A new invoice dated before one already stored in its register is stored only when the person
// says so, since the numbering follows the dates.
TEST_F(InvoiceWindowsQt, ANewInvoiceDatedBeforeTheLastOneOfItsRegisterIsAskedFor)
{
    putCustomer(1, "ROSSI MARIO");
    amb::records::RecFattura last = invoice(1, "15", 100, 22);
    last.dataemissione = "20240320";
    putInvoice(1, last, second());
    setCount(Slot::FattureEmesse, 1, 15);
    const std::string question =
        "La data del documento (10/03/2024) è anteriore a quella di un documento già memorizzato "
        "nello stesso registro (20/03/2024), mentre la numerazione deve seguire le date. "
        "Memorizzare ugualmente il documento?";
    startProgram();
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        asked.clear();
        // The date question as the case says, No to every other question.
        host.setDialogObserver([this, &question, yes](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            ASSERT_NE(box, nullptr);
            asked.push_back(box->text().toStdString());
            const QString wanted =
                asked.back() == question && yes ? QStringLiteral("Sì") : QStringLiteral("No");
            QAbstractButton* pick = box->buttons().value(0);
            for (QAbstractButton* b : box->buttons())
                if (b->text().remove('&') == wanted)
                    pick = b;
            QTest::mouseClick(pick, Qt::LeftButton);
        });
        ASSERT_NO_FATAL_FAILURE(newInvoiceOfTheTenth());
        QTest::mouseClick(host.widget(editor().bottone[1]), Qt::LeftButton);
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked[0], question);
        EXPECT_EQ(counter(Slot::FattureEmesse).count, yes ? 2 : 1);
    }
    program->endProgram();
}

// Another desk stores a later-dated invoice of the register while the question is shown: the
// save finds it under the lock and the question comes again with its date. No stores nothing
// and leaves the editor open on the date; Yes stores the invoice.
TEST_F(InvoiceWindowsQt, ALaterDateStoredWhileTheQuestionIsShownIsAskedForAgain)
{
    putCustomer(1, "ROSSI MARIO");
    auto stored = [&](long n, const char* numero, const char* data) {
        amb::records::RecFattura f = invoice(1, numero, 100, 22);
        f.dataemissione = data;
        putInvoice(n, f, second());
        setCount(Slot::FattureEmesse, static_cast<int16_t>(n), 15);
    };
    stored(1, "15", "20240320");
    auto question = [](const char* successiva) {
        return amb::invoices::domandaDataPrecedente(vb::Date::fromDmy(10, 3, 2024),
                                                    vb::Date::parse(successiva));
    };
    startProgram();
    ASSERT_NO_FATAL_FAILURE(newInvoiceOfTheTenth());

    // At the question of `shown` the other desk stores invoice n dated `added` and Yes is
    // said; at the question of `again` the answer is `last`; No to every other question.
    auto script = [&](const std::string& shown, long n, const char* numero, const char* added,
                      const std::string& again, const QString& last) {
        asked.clear();
        host.setDialogObserver([&, shown, n, numero, added, again, last](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            ASSERT_NE(box, nullptr);
            asked.push_back(box->text().toStdString());
            QString wanted = QStringLiteral("No");
            if (asked.back() == shown) {
                stored(n, numero, added);
                wanted = QStringLiteral("Sì");
            } else if (asked.back() == again) {
                wanted = last;
            }
            QAbstractButton* pick = box->buttons().value(0);
            for (QAbstractButton* b : box->buttons())
                if (b->text().remove('&') == wanted)
                    pick = b;
            QTest::mouseClick(pick, Qt::LeftButton);
        });
    };
    script(question("20/03/2024"), 2, "90", "20240325", question("25/03/2024"), "No");
    QTest::mouseClick(host.widget(editor().bottone[1]), Qt::LeftButton);
    EXPECT_EQ(asked, (std::vector<std::string>{question("20/03/2024"), question("25/03/2024")}));
    EXPECT_TRUE(editor().visible());
    EXPECT_EQ(program->app().focusedControl(), &editor().text3[1]);
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 2);

    script(question("25/03/2024"), 3, "91", "20240328", question("28/03/2024"), "Sì");
    QTest::mouseClick(host.widget(editor().bottone[1]), Qt::LeftButton);
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(asked.begin(), asked.begin() + 2),
              (std::vector<std::string>{question("25/03/2024"), question("28/03/2024")}));
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 4);
    EXPECT_EQ(readRecord<amb::records::RecFattura>("ambrelo.fte", 4).dataemissione, "20240310");
    program->endProgram();
}
