// The stored-PDF panel of the record editor on the Qt host, as a person uses it: the PDF
// button shows the panel, "Apri" hands the document's PDF to the desktop's opener, "Scegli"
// takes another PDF from the file dialog and "Chiudi" brings the editor's buttons back.
#include "platform/qt/tests/test_qt_host.h"
#include "sales/ambfte/tests/ambfte_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

using InvoiceEditorQt = InvoiceProgramOn<qthost::testing::TestQtHost>;

} // namespace

// The stored path travels the whole way here: from the second record into the panel's label, from
// there to the desktop's opener, and back again when the file dialog puts another path in the
// caption.
TEST_F(InvoiceEditorQt, ThePdfPanelOpensTheStoredPdfAndTakesAnotherFromTheFileDialog)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // An opener that writes down what it was asked to open.
    const QString opened = temp.filePath(QStringLiteral("aperto.txt"));
    {
        // On Linux the desktop's opener is looked up by this name along PATH. The script needs
        // nothing else from there: its interpreter has a full path and echo is built into the
        // shell.
        QFile f(temp.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho \"$1\" > '" + opened.toLocal8Bit() + "'\n");
        // Closed before it is run, since Linux refuses to execute a file still open for writing.
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    const QString other = temp.filePath(QStringLiteral("Fattura 12.PDF"));
    {
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    putCustomer(1, "ROSSI MARIO");
    amb::records::RecFattura2 b = second();
    b.percorsopdf = "\\ambwin\\pdf\\ftr15.pdf";
    putInvoice(1, invoice(1, "15", 100, 22), b);
    // The record holds a DOS path; the file itself lies where the install folder resolves it, and
    // that resolved path is what the opener must receive.
    writeBytes(install().resolve("\\ambwin\\pdf\\ftr15.pdf"), "%PDF-1.4\n");
    startProgram();
    browser().elenco.userClickCell(1, 2);
    ambfte::Ambftea& e = editor();
    ASSERT_TRUE(e.visible());
    QWidget* window = host.window(e);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    QTest::mouseClick(host.widget(e.bottone[3]), Qt::LeftButton);
    QWidget* label = host.widget(e.pdf);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->property("text").toString().toStdString(), "\\ambwin\\pdf\\ftr15.pdf");
    EXPECT_FALSE(host.widget(e.bottone[5])->isVisible());

    {
        const qthost::testing::PathOnly path(temp.path());
        QTest::mouseClick(host.widget(e.command3d2[1]), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(opened); }, 5000));
    }
    QFile said(opened);
    // The shell creates the file before echo writes into it, so its existence alone could still
    // mean an empty read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(opened).size() > 0; }, 5000));
    ASSERT_TRUE(said.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLocal8Bit(said.readAll()).trimmed().toStdString(),
              install().resolve("\\ambwin\\pdf\\ftr15.pdf"));

    // Set before the click, because the dialog is answered while the click is being handled.
    host.setDialogObserver([&](QDialog& d) {
        auto* fd = qobject_cast<QFileDialog*>(&d);
        ASSERT_NE(fd, nullptr);
        fd->selectFile(other);
        // QFileDialog keeps accept() protected; QDialog's is public and virtual, so the file
        // dialog's own version still runs.
        static_cast<QDialog*>(fd)->accept();
    });
    QTest::mouseClick(host.widget(e.command3d2[0]), Qt::LeftButton);
    EXPECT_EQ(QDir::cleanPath(QString::fromStdString(e.pdf.caption())), QDir::cleanPath(other));
    EXPECT_EQ(label->property("text").toString().toStdString(), e.pdf.caption());

    QTest::mouseClick(host.widget(e.command3d2[3]), Qt::LeftButton);
    EXPECT_FALSE(label->isVisible());
    for (int i = 0; i <= 6; ++i)
        EXPECT_TRUE(host.widget(e.bottone[i])->isVisible()) << i;
    program->endProgram();
}
