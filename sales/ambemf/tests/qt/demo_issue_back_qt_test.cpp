// The invoice issuing on a new user's demo installation, on the Qt host: a customer found by
// name stays chosen when the person comes back from the rows window, and the next invoice is
// made for that customer, not for the first customer of the index.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/records/customer.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "sales/ambemf/ambemf.h"
#include "sales/ambemf/ambemfx.h"
#include "sales/ambemf/program.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

using DemoIssueQt = ambdemo::testing::DemoTest;

} // namespace

TEST_F(DemoIssueQt, BackFromTheRowsKeepsGrecoSaraForTheNextInvoice)
{
    makeDemo();
    vb::Err err;
    vb::Archive<amb::records::RecCliente> cli(err);
    ASSERT_TRUE(cli.open(companyFile("ambrelo.cli")));
    long greco = 0;
    for (long n = 1; n <= cli.records() && greco == 0; ++n)
        if (vb::trim(cli.get(n).ragsoc1) == "GRECO SARA")
            greco = n;
    ASSERT_GT(greco, 0);
    ASSERT_NE(vb::trim(cli.get(1).ragsoc1), "GRECO SARA") << "the index would start on her";

    qthost::testing::TestQtHost host;
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambemf::Program program(host, install, args());
    program.start();
    ambemf::Ambemf& customers = program.ambemf();
    ASSERT_NE(qthost::testing::activate(host, customers), nullptr);
    qthost::testing::typeText(host, customers.nome, "GRECO");
    QTest::keyClick(host.widget(customers.nome), Qt::Key_Return);
    ASSERT_EQ(customers.Text2[0].text(), "GRECO SARA");
    qthost::testing::click(host, customers.bottone[ambemf::bottoneFattura]);
    ambemf::Ambemfx& rows = program.ambemfx();
    ASSERT_TRUE(rows.visible());
    qthost::testing::click(host, rows.comando[ambemf::comandoIndietro]);
    ASSERT_TRUE(customers.visible());
    ASSERT_NE(qthost::testing::activate(host, customers), nullptr);
    EXPECT_EQ(customers.Text2[0].text(), "GRECO SARA");

    qthost::testing::click(host, customers.bottone[ambemf::bottoneFattura]);
    ASSERT_TRUE(rows.visible());
    EXPECT_EQ(program.documento().numcliente, greco);
    EXPECT_TRUE(asked.empty()) << asked.front();
    program.endProgram();
}
