// The invoicing window on the Qt host, as a person goes through it: "Stampa definitiva" ticked,
// the run started, Yes to its confirmation and to the marking; the invoice is stored and its
// DDT leaves the list.
#include "platform/qt/tests/test_qt_host.h"
#include "sales/ambemx/tests/ambemx_fixture.h"

#include "common/records/invoice.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QMessageBox>
#include <QStringList>
#include <QTest>

namespace {

class InvoicingWindowQt : public EmxProgramOn<qthost::testing::TestQtHost>
{
};

} // namespace

TEST_F(InvoicingWindowQt, ADefinitiveRunFromTheWindowStoresTheInvoiceAndMarksItsDdt)
{
    putBillableCustomer(1, "ROSSI SRL");
    putDdt(1, 12, 1, {row("VITE", "3", "5")});
    QStringList boxes;
    host.setDialogObserver([&boxes](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        ASSERT_NE(box, nullptr);
        boxes << box->text();
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QMessageBox::YesRole || b->text() == QStringLiteral("Yes") ||
                b->text() == QStringLiteral("Sì")) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    });
    startProgram();
    QWidget* w = host.window(window());
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(window().righeelenco(), 3);
    QWidget* box = host.widget(window().definitivo);
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    ASSERT_EQ(window().definitivo.value(), forms::CheckBox::Checked);
    QTest::mouseClick(host.widget(window().bottone[ambemx::bottoneAvvia]), Qt::LeftButton);

    ASSERT_GE(boxes.size(), 2);
    EXPECT_EQ(boxes.first().toStdString(), confirmation);
    EXPECT_EQ(boxes.last().toStdString(), closingQuestion);
    EXPECT_EQ(vb::trim(readRecord<amb::records::RecFattura>("ambrelo.fte", 1).numero), "1");
    EXPECT_EQ(ddt(1).fatturato, 1);
    EXPECT_EQ(window().righeelenco(), 1);
}

// Forty customers with an e-mail address and a DDT each, no mail settings, a definitive run
// that mails: every box the run shows lies within the screen's available area, the end box
// too, which says the shared cause once.
TEST_F(InvoicingWindowQt, EveryBoxOfARunOfFortyInvoicesLiesWithinTheScreen)
{
    for (long n = 1; n <= 40; ++n) {
        putCustomer(n, "CLIENTE " + std::to_string(n),
                    [](amb::records::RecCliente& c) { c.email = "cliente@example.it"; });
        putDdt(n, static_cast<int16_t>(n), n, {row("VITE", "1", "10")});
    }
    struct Seen
    {
        QString text;
        QRect frame;
        QRect area;
    };
    std::vector<Seen> seen;
    host.setDialogObserver([&seen](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        ASSERT_NE(box, nullptr);
        QCoreApplication::processEvents();
        seen.push_back({box->text(), d.frameGeometry(), d.screen()->availableGeometry()});
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("Sì")) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    });
    startProgram();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.window(window())));
    window().definitivo.setValue(forms::CheckBox::Checked);
    window().postael.setValue(forms::CheckBox::Checked);
    QTest::mouseClick(host.widget(window().bottone[ambemx::bottoneAvvia]), Qt::LeftButton);

    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.back().text.toStdString(), closingQuestion);
    bool mailSaid = false;
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.area.contains(s.frame)) << s.text.left(60).toStdString() << ": "
                                              << s.frame.height() << " in " << s.area.height();
        mailSaid = mailSaid || s.text.startsWith(QStringLiteral("Fatture n. 1, 2, 3, "));
    }
    EXPECT_TRUE(mailSaid);
    EXPECT_EQ(ddt(40).fatturato, 1);
}

// Two invoices at two copies and a printer that cannot print (the file the host prints into
// cannot be written): no box for each copy; the run's end names both invoices with the cause
// once, and the run goes on to its closing question.
TEST_F(InvoicingWindowQt, APrinterThatCannotPrintIsSaidOnceNamingTheInvoicesNotPrinted)
{
    putBillableCustomer(1, "ROSSI SRL");
    putBillableCustomer(2, "BIANCHI SPA");
    putDdt(1, 12, 1, {row("VITE", "3", "5")});
    putDdt(2, 13, 2, {row("DADO", "1", "20")});
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(host.printedPdf())));
    std::vector<std::string> boxes;
    qthost::testing::answerBoxes(host, boxes, [](const std::string&) { return true; });
    startProgram();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.window(window())));
    window().numcop.setText("2");
    window().definitivo.setValue(forms::CheckBox::Checked);
    QTest::mouseClick(host.widget(window().bottone[ambemx::bottoneAvvia]), Qt::LeftButton);

    EXPECT_EQ(host.printedJobs.size(), 4u);
    std::vector<std::string> printing;
    for (const std::string& b : boxes)
        if (b.find("stampare") != std::string::npos)
            printing.push_back(b);
    EXPECT_EQ(printing, std::vector<std::string>{"Fatture n. 1, 2: non stampate. Impossibile "
                                                 "stampare: il file " +
                                                 host.printedPdf() + " non può essere scritto.\n"});
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), closingQuestion);
}
