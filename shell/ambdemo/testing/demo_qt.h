#pragma once
// A program's run on the demo installation over the Qt host: the host, the activation and the
// clicks through the real widgets, and the readers of a stored block and a customer's name.
//
//     class DemoDepositReportsQt : public ambdemo::testing::DemoQtTest {};
//     TEST_F(DemoDepositReportsQt, ...) { makeDemo(); ... readBlock("ambrelo.dep", 1) ... }

#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/archives/order_archive.h"
#include "common/records/customer.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"

#include <string>

namespace ambdemo::testing {

class DemoQtTest : public DemoTest
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    // Document `block` of the company's block archive `file` (deposits, processing entries).
    amb::archives::Ordine readBlock(const char* file, long block)
    {
        vb::Err err;
        vb::Archive<amb::records::RecRigaOrd> arc(err);
        EXPECT_TRUE(arc.open(companyFile(file))) << file;
        return amb::archives::leggiordine(arc, block);
    }
    // The trimmed name of customer `n`.
    std::string customerName(long n)
    {
        vb::Err err;
        vb::Archive<amb::records::RecCliente> cli(err);
        EXPECT_TRUE(cli.open(companyFile("ambrelo.cli")));
        return vb::trim(cli.get(n).ragsoc1);
    }

    qthost::testing::TestQtHost host;
};

} // namespace ambdemo::testing
