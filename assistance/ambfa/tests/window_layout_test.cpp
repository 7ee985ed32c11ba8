// Every window of the older assistance client, as laid out when shown.
#include "assistance/ambfa/windows.h"

#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"

#include <gtest/gtest.h>

namespace {

TEST(AmbfaLayout, EveryWindowHoldsItsControlsWhole)
{
    // The windows are built straight from their classes with no client program behind them, so
    // what is checked is the state their constructors leave.
    ambtest::HeadlessHost host;
    forms::Application app(host);
    ambfa::Ambfa main(app);
    // Name, caption and width come from the caller, so the check covers just these values: labels
    // 3150 and 4140 wide.
    ambfa::WaitWindow scaricaagg(app, "scaricaagg", "Ricezione dati", 3390, ambfa::scaricaaggText);
    ambfa::WaitWindow attendi(app, "attendi", "Invio messaggio", 4380, ambfa::attendiText);
    ambfa::Listaagg listaagg(app);
    ambfa::Scaraggnew scaraggnew(app);
    ambfa::Parametri parametri(app);
    ambfa::Messaggio messaggio(app);
    ambfa::Archivi archivi(app);
    app.start();
    for (forms::Form* f :
         std::initializer_list<forms::Form*>{&main, &scaricaagg, &attendi, &listaagg, &scaraggnew,
                                             &parametri, &messaggio, &archivi}) {
        SCOPED_TRACE(f->name());
        f->show();
        // The constructor hides this box; it is shown here so that it is laid out beside prg[0].
        if (f == &archivi)
            archivi.Combo1.setVisible(true);
        EXPECT_EQ(ambtest::layoutFaults(*f), std::vector<std::string>{});
        f->hide();
    }
}

} // namespace
