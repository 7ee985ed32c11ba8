// The counters editor on the Qt host: opened from the menu "Utilità", a count typed into its
// box and saved with its button reaches the company's counters file.
#include "common/archives/counters_file.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/testing/fixture.h"
#include "shell/ambrelo/ambxelo.h"
#include "shell/ambrelo/program.h"
#include "shell/ambrelo/zulchkp.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Lets the program run without launching any process: both kinds of start return a default status
// at once, and the executable's name is handed back unchanged.
class NoProgramStarts : public ambrelo::ProcessStarter
{
public:
    vb::ProcessStatus start(const std::string&) override { return {}; }
    vb::ProcessStatus startOutside(const std::string&) override { return {}; }
    std::string executableFor(const std::string& p) override { return p; }
};

// Leaves the login with its first button as soon as it is visible. Until then it posts itself
// again, one try per turn of the event loop, so it must be called before start() and the program
// must outlive the posted calls.
void answerLogin(ambrelo::Program& program)
{
    program.app().post([&program] {
        if (program.zulchkp().visible())
            program.zulchkp().bottone[0].click();
        else
            answerLogin(program);
    });
}

QWidget* topLevel(const QString& name)
{
    // A window that exists but is hidden counts as absent, so the same search shows both that the
    // editor opened and, after saving, that it closed.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

class CountersEditorQt : public ambtest::InstallationTest
{
};

TEST_F(CountersEditorQt, ACountTypedAndSavedReachesTheCountersFile)
{
    // Qt needs its application object before any widget is made, so this comes ahead of the host.
    qthost::testing::application();
    {
        vb::Err err;
        // The new file starts with its counts at zero, which the customers box is checked for
        // below.
        ASSERT_TRUE(amb::archives::CountersFile::create(companyFile("ambrelo.tot"), err));
    }
    qthost::QtHostOptions options;
    options.registryFolder = QString::fromStdString(root() + "/registro");
    qthost::QtHost host(options);
    ambrelo::Program program(host, install(), std::make_unique<NoProgramStarts>());
    // The downloader reports failure at once, so the start does not depend on a network.
    program.setDownloader([](const std::string&, const std::string&, int) { return false; });
    answerLogin(program);
    program.start();
    ASSERT_FALSE(program.app().quitting());

    program.ambxelo().menu("x_pro").click();
    QWidget* window = topLevel(QStringLiteral("zulaind"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Variazione indici");
    auto* customers = window->findChild<QLineEdit*>(QStringLiteral("Text1(0)"));
    auto* journal = window->findChild<QLineEdit*>(QStringLiteral("Text1(21)"));
    ASSERT_NE(customers, nullptr);
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(customers->text(), QStringLiteral("0"));
    // A picture of the window is saved only when the environment variable names a file for it.
    if (const char* out = std::getenv("AMB_SCREENSHOT"))
        window->grab().save(QString::fromUtf8(out));

    QTest::mouseClick(journal, Qt::LeftButton);
    // The old text is selected so that "42" replaces it; otherwise the digits would be put in
    // beside it.
    journal->selectAll();
    QTest::keyClicks(journal, "42");
    QWidget* save = window->findChild<QWidget*>(QStringLiteral("bottone(1)"));
    ASSERT_NE(save, nullptr);
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(topLevel(QStringLiteral("zulaind")), nullptr);

    // The count is read back from disk through a separate CountersFile, so a value kept only in
    // the editor's memory would not pass.
    vb::Err err;
    amb::archives::CountersFile tot(err);
    ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
    EXPECT_EQ(tot.read(amb::records::CounterSlot::MovimentiContabili).count, 42);
    program.endProgram();
}

} // namespace
