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

// Each picture button of the window goes down while pressed by its own amount and comes back
// where it lay.
TEST(AmbfassLayout, PressedButtonsGoDownByTheirOwnStep)
{
    ambtest::HeadlessHost host;
    forms::Application app(host);
    ambfass::Ambfass w(app);
    app.start();
    w.show();
    // Every page shown, so that each button can be pressed.
    for (forms::Frame* page : {&w.posta, &w.chkagg, &w.scarica, &w.messaggio, &w.archivi,
                               &w.ricagg, &w.teleass, &w.ricass})
        page->setVisible(true);
    const struct
    {
        forms::ImageButton* button;
        int down;
    } cases[] = {{&w.command2[0], 20}, {&w.command3, 10},    {&w.command4, 10}, {&w.command5, 10},
                 {&w.command6[0], 20}, {&w.command6[1], 20}, {&w.command7, 20}, {&w.Image1[0], 20},
                 {&w.Image1[1], 20},   {&w.b_fine, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button->name());
        const int top = c.button->top();
        c.button->userPress();
        EXPECT_EQ(c.button->top(), top + c.down);
        c.button->userRelease();
        EXPECT_EQ(c.button->top(), top);
    }
}

} // namespace
