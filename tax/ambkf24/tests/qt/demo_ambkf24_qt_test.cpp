// The F24 program on a new user's demo installation, on the Qt host, as the kit menu starts
// it: the contributor filled, stored and imported again; an Erario and an INPS row with their
// totals; the form saved, cleared and opened again; the PDF of each copy over its background
// page; the payment file; then the VAT settlement's "PDF F24" opening the form filled in mode
// "M".
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/archives/f24_file.h"
#include "common/launch/launch.h"
#include "pdf/ambxpdf/program/program.h"
#include "platform/testing/layout_check.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/files.h"
#include "platform/vb/process.h"
#include "shell/ambdemo/demo_f24.h"
#include "shell/ambrelo/ambxelo.h"
#include "shell/ambrelo/launcher.h"
#include "shell/ambrelo/program.h"
#include "shell/ambrelo/zulchkp.h"
#include "tax/ambiva/ambiva.h"
#include "tax/ambiva/ambival.h"
#include "tax/ambiva/f24_handover.h"
#include "tax/ambiva/program.h"
#include "tax/ambkf24/ambf24.h"
#include "tax/ambkf24/f24_boxes.h"
#include "tax/ambkf24/program.h"

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cctype>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ambkf24;

std::string withoutBlanks(std::string s)
{
    s.erase(std::remove_if(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); }),
            s.end());
    return s;
}

// The programs the main program starts, recorded instead of run.
class Starts : public ambrelo::ProcessStarter
{
public:
    explicit Starts(std::vector<std::string>& started) : started_(started) {}
    vb::ProcessStatus start(const std::string& commandLine) override
    {
        started_.push_back(commandLine);
        return {};
    }
    vb::ProcessStatus startOutside(const std::string&) override { return {}; }
    std::string executableFor(const std::string& p) override { return p; }

private:
    std::vector<std::string>& started_;
};

// The login of the main program answered with the administrator's password and its OK, by the mouse, once it is on the screen.
void logIn(qthost::QtHost& host, ambrelo::Program& shell)
{
    shell.app().post([&host, &shell] {
        ambrelo::Zulchkp& login = shell.zulchkp();
        if (!login.visible()) {
            logIn(host, shell);
            return;
        }
        // The demo's administrator password.
        if (login.Text1.visible())
            if (auto* entry = qobject_cast<QLineEdit*>(host.widget(login.Text1)))
                QTest::keyClicks(entry, "admin");
        for (int k = 0; k < 2; ++k)
            if (login.bottone[k].visible()) {
                QWidget* ok = host.widget(login.bottone[k]);
                ASSERT_NE(ok, nullptr);
                QTest::mouseClick(ok, Qt::LeftButton);
                return;
            }
    });
}

// The action with that text in the tree of the actions, or null.
QAction* findAction(const QList<QAction*>& actions, const char* text)
{
    for (QAction* a : actions) {
        if (a->text().remove('&') == QString::fromUtf8(text))
            return a;
        if (a->menu())
            if (QAction* found = findAction(a->menu()->actions(), text))
                return found;
    }
    return nullptr;
}

class DemoF24Qt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    void type(forms::Control& c, const char* text) { qthost::testing::typeText(host, c, text); }
    // Every message box is kept in `asked` and answered by its Yes button when `yes` says so
    // for its text, else by its No button (its only button when it has one); every file dialog
    // takes the next name of `names`.
    void answer(std::function<bool(const std::string&)> yes)
    {
        host.setDialogObserver([this, yes = std::move(yes)](QDialog& d) {
            if (auto* fd = qobject_cast<QFileDialog*>(&d)) {
                ASSERT_FALSE(names.empty()) << fd->windowTitle().toStdString();
                fd->selectFile(QString::fromStdString(names.front()));
                names.pop_front();
                static_cast<QDialog*>(fd)->accept();
                return;
            }
            auto* box = qobject_cast<QMessageBox*>(&d);
            ASSERT_NE(box, nullptr);
            const std::string text = box->text().toStdString();
            asked.push_back(text);
            const auto role = yes(text) ? QMessageBox::YesRole : QMessageBox::NoRole;
            QAbstractButton* button = box->buttons().value(0);
            for (QAbstractButton* b : box->buttons())
                if (box->buttonRole(b) == role)
                    button = b;
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
        });
    }
    // The main program on the demo, logged in through its login window, and the command line
    // that its menu item "Velpagon" of "Kit di Ambrelo" starts; empty (the test failing) when
    // the item is not there or starts nothing.
    std::string kitLineOfTheMenu()
    {
        std::vector<std::string> started;
        ambrelo::Program shell(host, install, std::make_unique<Starts>(started));
        shell.setDownloader([](const std::string&, const std::string&, int) { return false; });
        logIn(host, shell);
        shell.start();
        EXPECT_FALSE(shell.app().quitting());
        QWidget* window = host.window(shell.ambxelo());
        EXPECT_NE(window, nullptr);
        const QMenuBar* bar = window ? window->findChild<QMenuBar*>() : nullptr;
        QAction* kit = bar ? findAction(bar->actions(), "Kit di Ambrelo") : nullptr;
        QAction* item =
            kit && kit->menu() ? findAction(kit->menu()->actions(), "Velpagon") : nullptr;
        EXPECT_NE(item, nullptr);
        if (item) {
            EXPECT_TRUE(item->isVisible() && item->isEnabled());
            item->trigger();
        }
        shell.endProgram();
        EXPECT_EQ(started.size(), 1u);
        return started.size() == 1 ? started[0] : std::string();
    }
    std::string ff24(const std::string& name) const
    {
        return amb::archives::cartellaF24(install, 0) + "/" + name;
    }

    qthost::testing::TestQtHost host;
    std::vector<std::string> asked;
    std::deque<std::string> names;
};

TEST_F(DemoF24Qt, AFormIsFilledSavedOpenedAgainPrintedOnEachCopyAndSent)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    makeDemo();
    answer([](const std::string&) { return true; });
    QTemporaryDir opener;
    const QString opened = opener.filePath(QStringLiteral("aperto.txt"));
    ASSERT_TRUE(qthost::testing::writeOpener(opener.path(), opened));

    // "Kit di Ambrelo", "Velpagon" in the main program's menu bar: the line it starts names a
    // program that the name lookup finds as this one's executable.
    const std::string line = kitLineOfTheMenu();
    ASSERT_FALSE(line.empty());
    const vb::CommandLine started = vb::splitCommandLine(line);
    {
        QTemporaryDir bin;
        QFile exe(bin.filePath(QStringLiteral("ambkf24")));
        ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
        exe.close();
        EXPECT_EQ(vb::Launcher(install, bin.path().toStdString()).executableFor(started.program),
                  exe.fileName().toStdString());
    }
    Program program(host, install, started.arguments);
    // The PDF program runs in this process on the line it is given, background page and all.
    program.runProgram = [this](const std::string& line) {
        ambxpdf::Program converter(host, install, line.substr(line.find(' ') + 1));
        EXPECT_EQ(converter.run(), 0) << line;
        return vb::ProcessStatus{};
    };
    program.start();
    Ambf24& f = program.ambf24();
    ASSERT_NE(qthost::testing::activate(host, f), nullptr);
    EXPECT_EQ(ambtest::layoutFaults(f), std::vector<std::string>{});
    EXPECT_GE(f.Combo2.listCount(), 1); // the demo company's banks
    EXPECT_TRUE(f.Picture1[0].visible());

    // The contributor, stored in the memory and brought back from it.
    type(f.Text1[0], "RSSMRA80A01H501U");
    type(f.Text1[2], "ROSSI");
    type(f.Text1[3], "MARIO");
    type(f.Text1[5], "f");
    EXPECT_EQ(f.Text1[5].text(), "F");
    click(f.comandoo[comandooSalva]);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), "I dati del contribuente sono stati salvati");
    type(f.Text1[2], "BIANCHI");
    click(f.comandoo[comandooImporta]);
    EXPECT_EQ(f.Text1[2].text(), "ROSSI");
    EXPECT_EQ(f.Text1[5].text(), "F");

    // An Erario row (the amount with a decimal comma) and an INPS row, with their totals.
    type(f.Text2[0], "6031");
    type(f.Text2[2], "2014");
    type(f.Text2[3], "1.234,56");
    EXPECT_EQ(f.Text2[32].text(), "1.234,56");
    EXPECT_EQ(f.Text2[34].text(), "1.234,56");
    click(f.comandoo[1]);
    EXPECT_TRUE(f.Picture1[1].visible());
    EXPECT_FALSE(f.Picture1[0].visible());
    type(f.Text3[0], "1300");
    type(f.Text3[1], "DM10");
    type(f.Text3[7], "100");
    EXPECT_EQ(f.Text3[38].text(), "100,00");
    EXPECT_EQ(f.Text.text(), "1.334,56");

    // "Nuovo" offers the save, which names the file; the form is cleared; "Carica F24" brings
    // it back.
    names = {ff24("pagamento")};
    asked.clear();
    click(f.comando[comandoNuovo]);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0],
              "Desideri salvare i dati per la futura ristampa o modifica del modello F24?");
    ASSERT_TRUE(std::filesystem::exists(ff24("pagamento.f24")));
    EXPECT_EQ(std::filesystem::file_size(ff24("pagamento.f24")), amb::records::RecF24::length);
    EXPECT_EQ(f.Text2[0].text(), "");
    EXPECT_EQ(f.Text1[2].text(), "");
    EXPECT_EQ(f.Text.text(), "");
    names = {ff24("pagamento.f24")};
    click(f.comando[comandoCarica]);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(f.Text2[0].text(), "6031");
    EXPECT_EQ(f.Text2[3].text(), "1.234,56");
    EXPECT_EQ(f.Text1[2].text(), "ROSSI");
    EXPECT_EQ(f.Text.text(), "1.334,56");

    // The PDF of each copy over its own background page, opened once made.
    const std::string pdf = install.resolve(program.filepdf);
    for (int copia = 0; copia < 3; ++copia) {
        SCOPED_TRACE(copia);
        QFile::remove(opened);
        f.Combo1.userSelect(copia);
        asked.clear();
        {
            // The desktop's opener is the test's while the PDF is made and opened.
            const qthost::testing::PathOnly path(opener.path());
            click(f.comando[comandoPdf]);
        }
        EXPECT_TRUE(asked.empty()) << asked.front();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(opened).size() > 0; }, 5000));
        ASSERT_TRUE(std::filesystem::exists(pdf));
        EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdf + "'").status, 0);
        const std::string text = withoutBlanks(ambdemo::testing::pdfText(pdf));
        EXPECT_NE(text.find(withoutBlanks(ambdemo::copieF24[copia])), std::string::npos) << text;
        EXPECT_NE(text.find("SEZIONEERARIO"), std::string::npos) << text;
        EXPECT_NE(text.find("RSSMRA80A01H501U"), std::string::npos) << text;
    }

    // The payment file: header, contributor, two rows and two section totals, the two
    // payment records and the end, 120 characters and CR LF each.
    const std::string file = install.resolve("c:\\pagamento.txt");
    names = {file};
    asked.clear();
    click(f.comando[comandoFileF24]);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), "Confermi la creazione del file telematico F24?");
    EXPECT_EQ(asked.back(), "Il file è stato creato correttamente");
    vb::Err err;
    const std::string bytes = vb::readFileRange(err, file, 0, 10000);
    ASSERT_FALSE(err);
    ASSERT_EQ(bytes.size(), 10u * 122);
    EXPECT_EQ(bytes.substr(120, 2), "\r\n");
    EXPECT_EQ(bytes.substr(9 * 122 + 1, 2), "EF");
    EXPECT_EQ(bytes.substr(9 * 122 + 82, 7), "0000010");

    // "Fine lavoro": the form opened counts as changed and is saved over its own file.
    type(f.Text2[3], "1000");
    asked.clear();
    click(f.comando[comandoFine]);
    EXPECT_TRUE(names.empty());
    amb::records::RecF24 saved;
    ASSERT_EQ(amb::archives::leggiF24(err, ff24("pagamento.f24"), saved),
              amb::archives::LetturaF24::Letto);
    EXPECT_EQ(puliscicampo(saved.erariodebito.substr(0, 20)), "1000");
    EXPECT_TRUE(program.app().quitting());
}

TEST_F(DemoF24Qt, TheSettlementsPdfF24OpensTheFormFilledAndNeverSavesOverTheHandOver)
{
    makeDemo();
    answer([](const std::string& text) {
        return text.rfind("Desideri salvare", 0) != 0; // the F24 form is not saved
    });
    std::string line;
    {
        ambiva::Program vat(host, install, args());
        vat.start();
        ASSERT_NE(qthost::testing::activate(host, vat.ambiva()), nullptr);
        click(vat.ambiva().bottone[ambiva::bottoneLiquidazione]);
        ambiva::Ambival& w = vat.ambival();
        ASSERT_NE(qthost::testing::activate(host, w), nullptr);
        w.Combo1.userSelect(0);
        vat.startProgram = [&line](const std::string& l) {
            line = l;
            return vb::ProcessStatus{};
        };
        click(w.bottone[ambiva::bottoneF24]);
        vat.endProgram();
    }
    ASSERT_EQ(line, ambiva::comandof24(amb::launch::readTokens(install), 0));
    const std::string handover = ambiva::fileConsegnaF24(install, 0);
    vb::Err err;
    const std::string before = vb::readFileRange(err, handover, 0, 10000);
    ASSERT_FALSE(err);
    amb::records::RecF24 given;
    ASSERT_EQ(amb::archives::leggiF24(err, handover, given), amb::archives::LetturaF24::Letto);

    asked.clear();
    Program program(host, install, line.substr(line.find(' ') + 1));
    program.start();
    Ambf24& f = program.ambf24();
    ASSERT_NE(qthost::testing::activate(host, f), nullptr);
    EXPECT_TRUE(asked.empty()) << asked.front();
    EXPECT_EQ(program.modo, modoConsegna);
    EXPECT_FALSE(f.comando[comandoNuovo].visible());
    EXPECT_FALSE(f.comando[comandoCarica].visible());
    EXPECT_EQ(f.Text2[0].text(), puliscicampo(given.erariotributo.substr(0, 20)));
    EXPECT_FALSE(f.Text2[0].text().empty());
    // The demo's contributor memory came over with the hand-over.
    EXPECT_EQ(f.Text1[0].text(), puliscicampo(given.codicefiscale));
    EXPECT_FALSE(f.Text1[0].text().empty());

    // Leaving without saving leaves the hand-over file as it was.
    type(f.Text2[2], "1999");
    click(f.comando[comandoFine]);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0],
              "Desideri salvare i dati per la futura ristampa o modifica del modello F24?");
    EXPECT_EQ(vb::readFileRange(err, handover, 0, 10000), before);
    ASSERT_FALSE(err);
    EXPECT_TRUE(program.app().quitting());
}

} // namespace
