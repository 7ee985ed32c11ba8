// Maintenance windows of the menu "Utilità" on the Qt host, driven through their widgets: the
// counters editor, the backup window, the annual reset, the layout editor and its grid window.
#include "common/archives/counters_file.h"
#include "common/layouts/grid_file.h"
#include "common/records/movement.h"
#include "platform/vb/records.h"
#include "platform/vb/working_date.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/testing/fixture.h"
#include "shell/ambrelo/ambxelo.h"
#include "shell/ambrelo/program.h"
#include "shell/ambrelo/tests/shell_fixture.h"
#include "shell/ambrelo/zulchkp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>

namespace {

// Each test drives a maintenance window through its real Qt widgets and then checks what it left
// on disk or told the program. The fixture builds a host and a main program inside a temporary
// installation; start() takes the program past its login, a menu click opens a window, and
// topLevel() finds it by object name. Message boxes are answered by an observer that must be set
// before the click that raises them. After the window closes, its files are read back from the
// installation, and endProgram() ends the test. The starter below launches no process, so nothing
// outside the test runs.
class NoProgramStarts : public ambrelo::ProcessStarter
{
public:
    vb::ProcessStatus start(const std::string&) override { return {}; }
    vb::ProcessStatus startOutside(const std::string&) override { return {}; }
    // The path comes back unchanged, with no lookup on the machine.
    std::string executableFor(const std::string& p) override { return p; }
};

using shelltest::answerLogin;

// Being visible is part of the match, so the same call proves both that a window opened and, by
// returning null, that it has closed, even if its widget still exists hidden. If two visible
// windows shared a name, the first one found would be returned.
QWidget* topLevel(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

// Members are built in the order they are declared: the options, the host that takes them, then
// the program that takes the host. They are destroyed in reverse, so the program goes before its
// host. Keep that order when adding members.
class MaintenanceWindowsQt : public ambtest::InstallationTest
{
protected:
    MaintenanceWindowsQt()
    {
        qthost::testing::application();
        vb::Err err;
        // A fresh counters file is in place before start(), so the counters editor opens on 0 and
        // the annual reset test has a file to write its own count into. EXPECT is used because a
        // gtest ASSERT returns from the function and cannot be used in a constructor.
        EXPECT_TRUE(amb::archives::CountersFile::create(companyFile("ambrelo.tot"), err));
    }
    // Starts the main program past its greeting.
    void start()
    {
        // Both the downloader and the login answer are set before start(). This downloader reports
        // failure at once, so nothing is fetched from the network.
        program.setDownloader([](const std::string&, const std::string&, int) { return false; });
        answerLogin(program);
        program.start();
        // A fatal failure here returns from start(), not from the test that called it.
        ASSERT_FALSE(program.app().quitting());
    }
    // Answers every message box with its "Sì" or "OK", keeping each box's text in `seen`.
    void answerYesAndOk(QStringList& seen) { answerWith(seen, {"Sì", "OK"}); }
    // Answers every message box with the button of those `buttons` it has.
    void answerWith(QStringList& seen, QStringList buttons)
    {
        // The observer keeps a reference to `seen` but its own copy of `buttons`, so the caller's
        // list must outlive every box shown while this observer is set. Texts are added in the
        // order the boxes appear. A dialog that is not a message box fails the test.
        host.setDialogObserver([&seen, buttons](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            ASSERT_NE(box, nullptr);
            seen << box->text();
            // Button texts are compared whole, accent included. A box with none of the wanted
            // buttons gets no click.
            for (QAbstractButton* b : box->buttons())
                if (buttons.contains(b->text()))
                    QTest::mouseClick(b, Qt::LeftButton);
        });
    }
    // The registry folder lies under the test's own root, so settings written by one test stay in
    // its installation. root() can be called here because the base class is built before the
    // members.
    qthost::QtHostOptions options = [this] {
        qthost::QtHostOptions o;
        o.registryFolder = QString::fromStdString(root() + "/registro");
        return o;
    }();
    qthost::QtHost host{options};
    ambrelo::Program program{host, install(), std::make_unique<NoProgramStarts>()};
};

TEST_F(MaintenanceWindowsQt, ACountTypedAndSavedReachesTheCountersFile)
{
    start();

    // The click returns with the window open, so the window can be looked up on the next line.
    program.ambxelo().menu("x_pro").click();
    QWidget* window = topLevel(QStringLiteral("zulaind"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Variazione indici");
    // A widget's object name is its control's name with the index in brackets. Text1(21) edits the
    // count that is read back below from the slot MovimentiContabili.
    auto* customers = window->findChild<QLineEdit*>(QStringLiteral("Text1(0)"));
    auto* journal = window->findChild<QLineEdit*>(QStringLiteral("Text1(21)"));
    ASSERT_NE(customers, nullptr);
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(customers->text(), QStringLiteral("0"));
    if (const char* out = std::getenv("AMB_SCREENSHOT"))
        window->grab().save(QString::fromUtf8(out));

    QTest::mouseClick(journal, Qt::LeftButton);
    // Selecting the shown 0 makes the typed digits replace it; without this, they would be added
    // to it.
    journal->selectAll();
    QTest::keyClicks(journal, "42");
    QWidget* save = window->findChild<QWidget*>(QStringLiteral("bottone(1)"));
    ASSERT_NE(save, nullptr);
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(topLevel(QStringLiteral("zulaind")), nullptr);

    // The file is opened again through a new object, so the 42 comes from the disk and not from
    // anything the editor still holds.
    vb::Err err;
    amb::archives::CountersFile tot(err);
    ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
    EXPECT_EQ(tot.read(amb::records::CounterSlot::MovimentiContabili).count, 42);
    program.endProgram();
}

// The backup into a chosen folder: the folder list shows the folders that lead to the
// installation, a double click on one of them leaves it, the drive list holds the home folder
// besides "/", and the choice lies clear of the medium choice, which stays in sight.
TEST_F(MaintenanceWindowsQt, AFolderBackupLeavesTheInstallationThroughItsParentFolders)
{
    start();
    program.ambxelo().menu("x_bak").click();
    QWidget* window = topLevel(QStringLiteral("zulabak"));
    ASSERT_NE(window, nullptr);
    auto* usb = window->findChild<QRadioButton*>(QStringLiteral("copia(1)"));
    ASSERT_NE(usb, nullptr);
    // Choosing this medium is what brings up the folder panel, so the panel's visibility is
    // checked after the click.
    QTest::mouseClick(usb, Qt::LeftButton);
    auto* panel = window->findChild<QWidget*>(QStringLiteral("pan"));
    auto* media = window->findChild<QWidget*>(QStringLiteral("Frame2"));
    auto* folders = window->findChild<QListWidget*>(QStringLiteral("Dir1"));
    auto* drives = window->findChild<QComboBox*>(QStringLiteral("Drive1"));
    auto* chosen = window->findChild<QLabel*>(QStringLiteral("perif"));
    // All five lookups are checked together before any of them is used, as findChild gives null
    // for a name it does not find.
    ASSERT_TRUE(panel && media && folders && drives && chosen);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(media->isVisible());
    // Both rectangles are mapped to the window first: geometry() is relative to each widget's
    // parent, and the two need not share one.
    EXPECT_FALSE(QRect(panel->mapTo(window, QPoint()), panel->size())
                     .intersects(QRect(media->mapTo(window, QPoint()), media->size())));
    // Here geometry() can be compared directly because only widgets with the panel's own parent
    // are taken. The panel itself and xsfondo are left out; any other visible sibling under the
    // panel is a failure named in the message.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isVisible() && w->parentWidget() == panel->parentWidget() && w != panel &&
            w->objectName() != QStringLiteral("xsfondo")) {
            EXPECT_FALSE(panel->geometry().intersects(w->geometry()))
                << w->objectName().toStdString();
        }
    }

    QStringList driveItems;
    for (int i = 0; i < drives->count(); ++i)
        driveItems << drives->itemText(i);
    ASSERT_FALSE(driveItems.isEmpty());
    EXPECT_EQ(driveItems.front(), QStringLiteral("/"));
    const char* home = std::getenv("HOME");
    // The home folder is looked for only when HOME is set, exists and is not the root, which is
    // already the first entry.
    if (home && QDir(home).exists() && QDir(home).absolutePath() != QStringLiteral("/")) {
        EXPECT_TRUE(driveItems.contains(QString::fromLocal8Bit(home)))
            << driveItems.join(' ').toStdString();
    }

    // The list starts at "/" and leads, a step in each time, to the installation's folder,
    // which is the one chosen.
    const QString start = QDir::cleanPath(QString::fromStdString(install().resolve("c:\\")));
    // The empty piece before the leading slash is dropped. For an installation in /tmp/inst the
    // steps are tmp and inst, and the list reads "/", tmp, inst: row i + 1 holds steps[i], and the
    // chosen row is 2, the number of steps.
    const QStringList steps = start.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // More rows than these are accepted, so the list may go on past the installation's own folder.
    ASSERT_GE(folders->count(), steps.size() + 1);
    EXPECT_EQ(folders->item(0)->text(), QStringLiteral("/"));
    for (qsizetype i = 0; i < steps.size(); ++i)
        EXPECT_EQ(folders->item(static_cast<int>(i + 1))->text().trimmed(), steps[i]);
    EXPECT_EQ(folders->currentRow(), steps.size());
    EXPECT_EQ(QDir::cleanPath(chosen->text()), start);

    // A double click on the folder above the installation leaves it.
    const int above = static_cast<int>(steps.size()) - 1;
    // With /tmp/inst, `above` is 1, the row of tmp, and the parent is /tmp.
    const QString parent = QFileInfo(start).path();
    // The double click goes to the native window at a position mapped from the list's viewport, so
    // Qt finds the widget under the point itself, as it does for a real mouse. Something lying
    // over the list would receive it instead.
    QTest::mouseDClick(
        window->windowHandle(), Qt::LeftButton, {},
        folders->viewport()->mapTo(window, folders->visualItemRect(folders->item(above)).center()));
    EXPECT_EQ(QDir::cleanPath(chosen->text()), parent);
    ASSERT_EQ(folders->currentRow(), above);
    // The list now ends its path one step earlier, so the chosen row is again `above`. The index
    // needs an installation at least two folders below "/".
    EXPECT_EQ(folders->item(above)->text().trimmed(), steps[above - 1]);
    // Confirmed, the list of files copied is back where the choice was.
    QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("bottone(2)")), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("List1"))->isVisible());
    EXPECT_EQ(QDir::cleanPath(chosen->text()), parent);
    // The copy button, bottone(1), is not pressed in this test, so no message box observer is set.
    QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("bottone(0)")), Qt::LeftButton);
    program.endProgram();
}

TEST_F(MaintenanceWindowsQt, AnInternalBackupIsConfirmedCopiedAndDatedOnExit)
{
    // The customers file is given known bytes before the program starts, so that the copy can be
    // recognised by its content.
    writeBytes(companyFile("ambrelo.cli"), "clienti");
    start();
    program.ambxelo().menu("x_bak").click();
    QWidget* window = topLevel(QStringLiteral("zulabak"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Copie di backup");
    auto* internal = window->findChild<QRadioButton*>(QStringLiteral("copia(2)"));
    ASSERT_NE(internal, nullptr);
    QTest::mouseClick(internal, Qt::LeftButton);
    EXPECT_TRUE(internal->isChecked());

    QStringList seen;
    answerYesAndOk(seen);
    QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("bottone(1)")), Qt::LeftButton);
    // The click returns after both boxes have been answered, so the list is complete here. The
    // comparison also fixes their order and rules out a third box.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Sei proprio sicuro?"),
                                 QStringLiteral("Copia terminata")}));
    // The internal copy lies in a folder inside the company's own folder.
    EXPECT_EQ(readBytes(companyFile("ambaz0.bak/ambrelo.cli")), "clienti");
    QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("bottone(0)")), Qt::LeftButton);
    EXPECT_EQ(topLevel(QStringLiteral("zulabak")), nullptr);
    // The reminders are read after the window has closed, because the date is written on leaving
    // it. The fifth of the six lines must be filled; its text is not compared.
    const std::vector<std::string> reminders = readText(programFile("ambrelo.pry"));
    ASSERT_EQ(reminders.size(), 6u);
    EXPECT_FALSE(reminders[4].empty());
    program.endProgram();
}

// The restore's question names the copy by the time its counters file was written, or says its
// date is not known (no diskette in the drive), and says what the restore undoes; No restores
// nothing.
TEST_F(MaintenanceWindowsQt, TheRestoreAsksNamingTheCopysDateAndWhatItUndoes)
{
    // Company 995 holds the copy that option copia(11) offers. The two customers files differ, so
    // a restore that ran by mistake would show in the live one.
    installation().addCompany(995, "DUPLICATO");
    writeBytes(companyFile("ambrelo.cli", 995), "old data");
    writeBytes(companyFile("ambrelo.cli"), "live data");
    vb::Err err;
    ASSERT_TRUE(amb::archives::CountersFile::create(companyFile("ambrelo.tot", 995), err));
    std::tm made{};
    // tm counts years from 1900 and months from 0, so 126 and 2 mean March 2026. With tm_isdst at
    // -1, mktime works out daylight saving itself, and the local time stays 10:45, as the question
    // must show it.
    made.tm_year = 2026 - 1900;
    made.tm_mon = 2;
    made.tm_mday = 15;
    made.tm_hour = 10;
    made.tm_min = 45;
    made.tm_isdst = -1;
    const std::time_t when = std::mktime(&made);
    // The two entries are the access and the modification time. They are set after the file is
    // created, since creating it stamps it with the present time.
    const struct timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, companyFile("ambrelo.tot", 995).c_str(), times, 0), 0);
    start();
    const std::string undoes = ": i documenti registrati dopo la copia saranno annullati e i loro "
                               "file PDF e XML messi da parte.\r\nSei proprio sicuro?";
    const struct
    {
        const char* option;
        std::string asked;
    } cases[] = {
        {"copia(11)", "Il ripristino riporta l'azienda alla copia di backup del 15/03/2026 alle "
                      "ore 10:45" +
                          undoes},
        {"copia(0)", "Il ripristino riporta l'azienda alla copia di backup scelta, della quale "
                     "non è nota la data" +
                         undoes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        program.ambxelo().menu("x_res").click();
        QWidget* window = topLevel(QStringLiteral("zularip"));
        ASSERT_NE(window, nullptr);
        auto* option = window->findChild<QRadioButton*>(QString::fromUtf8(c.option));
        ASSERT_NE(option, nullptr);
        QTest::mouseClick(option, Qt::LeftButton);
        ASSERT_TRUE(option->isChecked());
        // The list is new in each pass, so the size checked below counts the boxes of this case
        // alone.
        QStringList seen;
        answerWith(seen, {"No"});
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("bottone(1)")),
                          Qt::LeftButton);
        // One box and no more: answering No ends the matter without a further message.
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen[0].toStdString(), c.asked);
        EXPECT_EQ(readBytes(companyFile("ambrelo.cli")), "live data");
        // The window is closed before the next pass opens it again from the menu.
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("bottone(0)")),
                          Qt::LeftButton);
    }
    program.endProgram();
}

// One save writes two files of the company: the subject goes to the first line of ambrelo.lxf, and
// the layout to the 600 lines of ambrelo.lyf.
TEST_F(MaintenanceWindowsQt, TheLayoutEditorSavesTheEmailSubjectTypedIntoIt)
{
    start();
    program.ambxelo().menu("x_lft").click();
    QWidget* window = topLevel(QStringLiteral("zullay"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Impostazione modulo fattura");
    if (const char* out = std::getenv("AMB_SCREENSHOT"))
        window->grab().save(QString::fromUtf8(out));
    auto* subject = window->findChild<QLineEdit*>(QStringLiteral("Text2(0)"));
    ASSERT_NE(subject, nullptr);
    QTest::mouseClick(subject, Qt::LeftButton);
    QTest::keyClicks(subject, "Invio fattura");
    QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("bottone(1)")), Qt::LeftButton);
    EXPECT_EQ(topLevel(QStringLiteral("zullay")), nullptr);
    const std::vector<std::string> email = readText(companyFile("ambrelo.lxf"));
    ASSERT_FALSE(email.empty());
    EXPECT_EQ(email[0], "Invio fattura");
    EXPECT_EQ(readText(companyFile("ambrelo.lyf")).size(), 600u);
    program.endProgram();
}

// In the layout editor a click on a position cell opens the edit box over that cell; Enter
// after X takes the box on to Y of the same row, where the next digits go.
TEST_F(MaintenanceWindowsQt, TheLayoutEditorTakesXThenYInTheBoxOverTheClickedCell)
{
    start();
    program.ambxelo().menu("x_lft").click();
    QWidget* window = topLevel(QStringLiteral("zullay"));
    ASSERT_NE(window, nullptr);
    auto* grid = window->findChild<QTableView*>(QStringLiteral("elenco"));
    auto* box = window->findChild<QLineEdit*>(QStringLiteral("dato"));
    auto* subject = window->findChild<QLineEdit*>(QStringLiteral("Text2(0)"));
    ASSERT_TRUE(grid && box && subject);
    const int row = 3;
    const QRect cell = grid->visualRect(grid->model()->index(row, 1));
    // The click is sent to the viewport because visualRect() gives the cell in the viewport's
    // coordinates.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(box->isVisible());
    // Pending events are handled first, so that a focus change still in the queue has taken effect
    // before it is checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), box)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : std::string("none"));
    const int cellTop = grid->viewport()->mapTo(window, cell.topLeft()).y();
    // Half a cell of tolerance allows for borders but not for a wrong row: with cells 20 pixels
    // high, the box may be 10 off, while the next row is 20 away.
    EXPECT_NEAR(box->mapTo(window, QPoint(0, 0)).y(), cellTop, cell.height() / 2);
    // The box shows the value it edits: typed over, as a person selects it first.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, "12");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), box);
    // The keys for Y go to whichever widget has the focus, as a person's would, so they land in
    // the right cell only if Enter really moved the box on.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "34");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // An empty subject shows that no digit strayed into that field.
    EXPECT_EQ(subject->text(), QString());
    // The cells show the numbers padded to three digits: 12 becomes 012 and 34 becomes 034.
    EXPECT_EQ(grid->model()->index(row, 1).data().toString(), QStringLiteral("012"));
    EXPECT_EQ(grid->model()->index(row, 2).data().toString(), QStringLiteral("034"));
    program.endProgram();
}

TEST_F(MaintenanceWindowsQt, AnAnnualResetTickedAndConfirmedCompactsTheWarehouseMovements)
{
    // Two movements, the first before 1 January of the working year.
    const int year = vb::today(install()).year();
    // Dates are written as year, month and day without separators. For a working year of 2025 they
    // are 20241231 and 20250101, one day on each side of the limit.
    amb::records::RecMovMag before, after;
    before.data = std::to_string(year - 1) + "1231";
    after.data = std::to_string(year) + "0101";
    writeBytes(companyFile("ambrelo.mag"), vb::encodeRecord(before) + vb::encodeRecord(after));
    {
        // The inner scope ends this counters file object before the program starts.
        vb::Err err;
        amb::archives::CountersFile tot(err);
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        amb::records::RecContatore movements;
        // The count must agree with the two records just written to the movements file.
        movements.count = 2;
        ASSERT_TRUE(tot.write(amb::records::CounterSlot::MovimentiMagazzino, movements));
    }
    start();
    program.ambxelo().menu("x_azz").click();
    QWidget* window = topLevel(QStringLiteral("zulaazz"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Azzeramento archivi");
    auto* warehouse = window->findChild<QCheckBox*>(QStringLiteral("azz(9)"));
    ASSERT_NE(warehouse, nullptr);
    EXPECT_EQ(warehouse->text().toStdString(),
              "Elimina i movimenti di magazzino registrati prima del:");
    QTest::mouseClick(warehouse, Qt::LeftButton);
    EXPECT_TRUE(warehouse->isChecked());
    if (const char* out = std::getenv("AMB_SCREENSHOT_RESET"))
        window->grab().save(QString::fromUtf8(out));

    QStringList seen;
    answerYesAndOk(seen);
    QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("bottone(1)")), Qt::LeftButton);
    // Four boxes are expected in a fixed order. The second is counted, but its text is not
    // checked.
    ASSERT_EQ(seen.size(), 4);
    EXPECT_TRUE(seen[0].startsWith(QStringLiteral("Prima di procedere all'azzeramento")));
    EXPECT_EQ(seen[2], QStringLiteral("Sei proprio sicuro?"));
    EXPECT_EQ(seen[3], QStringLiteral("Operazione effettuata"));
    EXPECT_EQ(topLevel(QStringLiteral("zulaazz")), nullptr);

    vb::Err err;
    amb::archives::CountersFile tot(err);
    ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
    // The earlier movement is gone, so the count falls from 2 to 1. The one kept has moved to the
    // start of the file, where its first eight bytes are its date.
    EXPECT_EQ(tot.read(amb::records::CounterSlot::MovimentiMagazzino).count, 1);
    EXPECT_EQ(readBytes(companyFile("ambrelo.mag")).substr(0, 8), after.data);
    program.endProgram();
}

TEST_F(MaintenanceWindowsQt, TheGridWindowPreviewsAddsALineAndSavesIt)
{
    start();
    program.ambxelo().menu("x_lft").click();
    QWidget* editor = topLevel(QStringLiteral("zullay"));
    ASSERT_NE(editor, nullptr);
    // The grid window is opened from the layout editor, not from the menu, so the editor has to be
    // open first.
    QTest::mouseClick(editor->findChild<QWidget*>(QStringLiteral("command3d5(2)")), Qt::LeftButton);
    QWidget* window = topLevel(QStringLiteral("zullyy"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Personalizza griglia modulo fattura");
    QWidget* client = window->findChild<QWidget*>(QStringLiteral("client"));
    ASSERT_NE(client, nullptr);
    // The preview's paper is painted on the window, past the page's last millimetre across.
    const QImage shot = client->grab().toImage();
    if (const char* out = std::getenv("AMB_SCREENSHOT"))
        shot.save(QString::fromUtf8(out));
    // The picture may be larger than the window on a high-density screen. If an 800 pixel window
    // gives a picture 1600 wide, k is 2 and the point 343, 446 is read at 686, 892. The factor 1.0
    // keeps the division from being an integer one.
    const double k = shot.width() / (window->width() * 1.0); // device pixels per pixel
    EXPECT_EQ(shot.pixelColor(int(343 * k), int(446 * k)), QColor(0xEB, 0xF7, 0xFE));

    QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("command11(0)")), Qt::LeftButton);
    // The four values go into coord1(0) to coord1(3) and are stored in the same order, at places 1
    // to 4 of the saved line, after a leading 1.
    const char* typed[] = {"10", "280", "200", "280"};
    for (int i = 0; i < 4; ++i) {
        auto* box = window->findChild<QLineEdit*>(QStringLiteral("coord1(%1)").arg(i));
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, typed[i]);
    }
    // The line must be added to the grid before the save button is pressed.
    QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("xaggiungi(0)")), Qt::LeftButton);
    QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("bottone(1)")), Qt::LeftButton);
    EXPECT_EQ(topLevel(QStringLiteral("zullyy")), nullptr);
    const amb::layouts::GridRead saved = amb::layouts::readGrid(companyFile("ambrelo.lkf"));
    ASSERT_TRUE(saved.complete);
    ASSERT_EQ(saved.grid.count(), 39);
    // The added line is the last one and is read at the count itself, 39, not at one less: the
    // lines are numbered from 1.
    EXPECT_EQ(saved.grid.grigliavalori[39],
              (std::array<double, 9>{1, 10, 280, 200, 280, 0, 0, 0, 0}));
    program.endProgram();
}

TEST_F(MaintenanceWindowsQt, TheMarginsWindowSavesItsChoicesAndTellsItClosed)
{
    start();
    // The result is cleared first, so the 1 found at the end was set after this point.
    program.esitofinestra = 0;
    program.ambxelo().menu("x_tab").click();
    QWidget* window = topLevel(QStringLiteral("zulttab"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Impostazione marginatura tabulati");
    if (const char* out = std::getenv("AMB_SCREENSHOT"))
        window->grab().save(QString::fromUtf8(out));
    auto* separation = window->findChild<QAbstractButton*>(QStringLiteral("Check1(0)"));
    ASSERT_NE(separation, nullptr);
    QTest::mouseClick(separation, Qt::LeftButton);
    QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("bottone(1)")), Qt::LeftButton);
    EXPECT_EQ(topLevel(QStringLiteral("zulttab")), nullptr);
    EXPECT_EQ(program.esitofinestra, 1);
    // This file belongs to the program and not to a company. The first line is compared with its
    // spaces, and the box ticked above is expected as "1" at index 48.
    const std::vector<std::string> lines = readText(programFile("ambrelo.tbl"));
    ASSERT_EQ(lines.size(), 53u);
    EXPECT_EQ(lines[0], " 30 ");
    EXPECT_EQ(lines[48], "1");
    program.endProgram();
}

TEST_F(MaintenanceWindowsQt, TheNumberingWindowMovesOnWithEnterAndTellsItClosed)
{
    start();
    program.esitofinestra = 0;
    program.ambxelo().menu("x_num").click();
    QWidget* window = topLevel(QStringLiteral("zulnum"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Numerazione registri");
    auto* name = window->findChild<QLineEdit*>(QStringLiteral("Text1(0)"));
    auto* first = window->findChild<QLineEdit*>(QStringLiteral("Text1(1)"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(first, nullptr);
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClicks(name, "Libro giornale");
    QTest::keyClick(name, Qt::Key_Return);
    // The focus is asked of the program, not of Qt, to check that the program's own record
    // followed the Enter key. The boxes share the name Text1, so the index is what tells them
    // apart.
    ASSERT_NE(program.app().focusedControl(), nullptr);
    EXPECT_EQ(program.app().focusedControl()->name(), "Text1");
    EXPECT_EQ(program.app().focusedControl()->index(), 1);
    QTest::keyClicks(first, "1");
    EXPECT_EQ(first->text(), QStringLiteral("1"));
    // Nothing is reported while the window is still open. The 1 comes on closing, here with
    // bottone(0) rather than the button that saves in the other windows.
    EXPECT_EQ(program.esitofinestra, 0);
    QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("bottone(0)")), Qt::LeftButton);
    EXPECT_EQ(topLevel(QStringLiteral("zulnum")), nullptr);
    EXPECT_EQ(program.esitofinestra, 1);
    program.endProgram();
}

TEST_F(MaintenanceWindowsQt, TheLabelLayoutWindowSavesAnOffsetTypedIntoIt)
{
    start();
    program.esitofinestra = 0;
    program.ambxelo().menu("x_etif").click();
    QWidget* window = topLevel(QStringLiteral("zulteti"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Impostazione marginatura etichetta");
    if (const char* out = std::getenv("AMB_SCREENSHOT"))
        window->grab().save(QString::fromUtf8(out));
    auto* across = window->findChild<QLineEdit*>(QStringLiteral("Text1(0)"));
    ASSERT_NE(across, nullptr);
    // With no offset saved by the test, the box opens on 5. It is selected before typing so that
    // 12 replaces it.
    EXPECT_EQ(across->text(), QStringLiteral("5"));
    QTest::mouseClick(across, Qt::LeftButton);
    across->selectAll();
    QTest::keyClicks(across, "12");
    QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("bottone(1)")), Qt::LeftButton);
    EXPECT_EQ(topLevel(QStringLiteral("zulteti")), nullptr);
    EXPECT_EQ(program.esitofinestra, 1);
    // The whole label layout is written, 210 lines, with the offset typed above on the first.
    const std::vector<std::string> lines = readText(programFile("ambrelo.etf"));
    ASSERT_EQ(lines.size(), 210u);
    EXPECT_EQ(lines[0], "12");
    program.endProgram();
}

} // namespace
