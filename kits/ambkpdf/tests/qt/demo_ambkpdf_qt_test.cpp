// The PDF documents kit on a new user's demo installation, on the Qt host: the DDT row given a
// folder chosen in the selection panel and a background PDF chosen in the file dialog, saved;
// then a DDT saved and printed to PDF by the DDT program goes to that folder with that
// background.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/launch/launch.h"
#include "common/records/ddt.h"
#include "kits/ambkpdf/ambkpdf.h"
#include "kits/ambkpdf/program.h"
#include "pdf/ambxpdf/writer/pdf_writer.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/textfile.h"
#include "sales/ambble/ambble.h"
#include "sales/ambble/ambblem.h"
#include "sales/ambble/ambblex.h"
#include "sales/ambble/program.h"

#include <QFileDialog>
#include <QListWidget>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class DemoPdfKitQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }

    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoPdfKitQt, TheDdtRowsFolderAndBackgroundReachTheNextDdtPrintedToPdf)
{
    AMB_NEED_TOOLS("qpdf");
    makeDemo();
    const std::string folder = install.resolve("c:\\ddtpdf");
    const std::string sfondo = install.resolve("c:\\carta\\intestata.pdf");
    vb::Err err;
    ASSERT_TRUE(vb::makeFolders(err, folder));
    ASSERT_TRUE(vb::makeFolders(err, install.resolve("c:\\carta")));
    {
        // A one-page letterhead as background.
        pdf::PdfWriter letterhead;
        letterhead.SetScale(3);
        letterhead.SetPaperSize(0);
        letterhead.BeginDoc(sfondo);
        letterhead.BeginPage();
        letterhead.SetFont("Arial", 14);
        letterhead.DrawText(2, 3, "CARTA INTESTATA");
        letterhead.EndPage();
        letterhead.EndDoc();
        ASSERT_TRUE(vb::fileExists(sfondo));
    }
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    {
        ambkpdf::Program kit(host, install,
                             amb::launch::kitArguments(amb::launch::readTokens(install), 0));
        kit.start();
        ambkpdf::Ambkpdf& w = kit.ambkpdf();
        ASSERT_NE(qthost::testing::activate(host, w), nullptr);
        // The DDT row's folder: the panel opens on drive C:, the folder is opened in the list.
        click(w.sfoglia[4]);
        ASSERT_TRUE(w.pan.visible());
        auto* list = qobject_cast<QListWidget*>(host.widget(w.Dir1));
        ASSERT_NE(list, nullptr);
        const auto found = list->findItems(QStringLiteral("ddtpdf"), Qt::MatchEndsWith);
        ASSERT_FALSE(found.isEmpty());
        // A person double-clicks the folder: the first click of the pair chooses it.
        list->scrollToItem(found.front());
        const QPoint at = list->visualItemRect(found.front()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                           list->visualItemRect(found.front()).center());
        EXPECT_EQ(w.Dir1.path(), folder);
        click(w.bottone[ambkpdf::bottoneConferma]);
        EXPECT_EQ(w.perifer[4].caption(), folder);
        // Its background, chosen in the file dialog.
        host.setDialogObserver([&](QDialog& d) {
            auto* fd = qobject_cast<QFileDialog*>(&d);
            ASSERT_NE(fd, nullptr);
            fd->selectFile(QString::fromStdString(sfondo));
            static_cast<QDialog*>(fd)->accept();
        });
        click(w.sfoglia[13]);
        host.setDialogObserver({});
        EXPECT_EQ(w.perifer[13].caption(), sfondo);
        click(w.bottone[ambkpdf::bottoneSalva]);
    }
    const std::vector<std::string> lines =
        vb::readTextFile(err, install.companyFile(0, "ambrelo.pdf"));
    ASSERT_EQ(lines.size(), 84u);
    EXPECT_EQ(lines[22], folder);
    EXPECT_EQ(lines[23], sfondo);

    // The DDT program's next PDF of a DDT goes there, with the background.
    asked.clear();
    qthost::testing::answerBoxes(
        host, asked, [](const std::string& text) { return text != "Stampa altra copia?"; });
    ambble::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs, lines5;
    const auto convert = ambdemo::testing::pdfConverter(host, install, pdfs);
    program.startProgram = [&](const std::string& commandLine) {
        lines5.push_back(commandLine);
        return convert(commandLine);
    };
    program.runProgram = program.startProgram;
    ambble::Ambble& reg = program.ambble();
    ASSERT_NE(qthost::testing::activate(host, reg), nullptr);
    qthost::testing::clickCell(host, reg.elenco, 1, ambble::colonnaNumero);
    ambble::Ambblex& x = program.ambblex();
    ASSERT_NE(qthost::testing::activate(host, x), nullptr);
    click(x.b_ins);
    ambble::Ambblem& m = program.ambblem();
    ASSERT_NE(qthost::testing::activate(host, m), nullptr);
    click(m.comando[ambble::comandoSalva]);
    ASSERT_EQ(pdfs.size(), 1u) << ::testing::PrintToString(asked);
    EXPECT_EQ(std::filesystem::path(pdfs[0]).parent_path(), std::filesystem::path(folder))
        << pdfs[0] << " " << lines5[0];
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    ASSERT_EQ(lines5.size(), 1u);
    EXPECT_NE(lines5[0].find(sfondo), std::string::npos) << lines5[0];
}
