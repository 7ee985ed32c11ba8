// The assistance window's mail settings page as laid out when it opens.

#include "assistance/ambfass/ambfass.h"

#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"

#include <gtest/gtest.h>

namespace {

TEST(AmbfassLayout, TheMailSettingsPageFitsTheWindow)
{
    ambtest::HeadlessHost host;
    forms::Application app(host);
    ambfass::Ambfass window(app);
    app.start();
    window.show();
    window.posta.setVisible(true);
    EXPECT_EQ(ambtest::layoutFaults(window), std::vector<std::string>{});
}

} // namespace
