// The mail-sender window as laid out while sending and after a failure, with a long cause.

#include "kits/ambmail/frmmain.h"

#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"

#include <gtest/gtest.h>

namespace {

TEST(AmbMailLayout, TheWindowFitsWhileSendingAndAfterAFailure)
{
    ambtest::HeadlessHost host;
    forms::Application app(host);
    ambmail::FrmMain window(app);
    app.start();
    window.show();
    window.msg.setCaption("Attendere - invio mail");
    window.Command2.setVisible(false);
    EXPECT_EQ(ambtest::layoutFaults(window), std::vector<std::string>{});
    window.msg.setCaption("Errore: destinatario rifiutato dal server (550): cliente@example.it");
    window.Command2.setVisible(true);
    EXPECT_EQ(ambtest::layoutFaults(window), std::vector<std::string>{});
}

} // namespace
