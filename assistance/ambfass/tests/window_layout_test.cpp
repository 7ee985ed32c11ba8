// The assistance window's pages, each as laid out when it is the one shown.

#include "assistance/ambfass/ambfass.h"
#include "assistance/ambfass/program.h"

#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"

#include <gtest/gtest.h>

namespace {

TEST(AmbfassLayout, EveryPageFitsTheWindow)
{
    ambtest::HeadlessHost host;
    forms::Application app(host);
    ambfass::Ambfass window(app);
    app.start();
    window.show();
    for (forms::Frame* page : {&window.posta, &window.chkagg, &window.scarica, &window.messaggio,
                               &window.archivi, &window.ricagg, &window.teleass, &window.ricass}) {
        SCOPED_TRACE(page->name());
        page->setVisible(true);
        EXPECT_EQ(ambtest::layoutFaults(window), std::vector<std::string>{});
        page->setVisible(false);
    }
}

TEST(AmbfassLayout, TheWaitWindowsHoldTheirText)
{
    ambtest::HeadlessHost host;
    forms::Application app(host);
    ambfass::WaitWindow attendere(app, "attendere", ambfass::titleInvio, ambfass::attendereText);
    ambfass::WaitWindow attendi2(app, "attendi2", "Ricezione dati", ambfass::attendi2Text);
    app.start();
    for (ambfass::WaitWindow* w : {&attendere, &attendi2}) {
        SCOPED_TRACE(w->name());
        w->show();
        EXPECT_EQ(ambtest::layoutFaults(*w), std::vector<std::string>{});
        w->hide();
    }
}

} // namespace
