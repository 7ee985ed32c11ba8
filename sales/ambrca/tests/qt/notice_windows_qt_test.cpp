// The counter sales and bank receipts programs on a new user's demo installation, on the Qt
// host: each opens its window with its notice and closes on "Fine lavoro".
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "sales/ambemb/program.h"
#include "sales/ambrca/program.h"

#include <QLabel>
#include <QTest>

#include <string>

namespace {

class NoticeWindowsQt : public ambdemo::testing::DemoTest
{
protected:
    template <class P> void opensWithItsNotice(const char* caption, const char* notice)
    {
        P program(host, install, args());
        program.start();
        amb::program::NoticeWindow& w = program.window();
        QWidget* window = qthost::testing::activate(host, w);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle().toStdString(), caption);
        auto* label = qobject_cast<QLabel*>(host.widget(w.avviso));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->text().toStdString(), notice);
        qthost::testing::click(host, w.bottone[0]);
        EXPECT_FALSE(w.visible());
    }

    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(NoticeWindowsQt, CounterSalesAndBankReceiptsOpenWithTheirNotice)
{
    makeDemo();
    opensWithItsNotice<ambrca::Program>(
        "Vendita al banco", "La vendita al banco non è disponibile in questa versione di Ambrelo");
    opensWithItsNotice<ambemb::Program>(
        "Emissione ricevute bancarie",
        "L'emissione delle ricevute bancarie non è disponibile in questa versione di Ambrelo");
}
