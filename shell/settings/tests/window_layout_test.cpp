// The settings windows as laid out: controls inside their frames and the window, none over
// another, captions that fit and grids with their headings.

#include "platform/testing/layout_check.h"
#include "settings_fixture.h"
#include "common/users/users_file.h"

namespace settingstest {

TEST_F(SettingsTest, EverySettingsWindowIsLaidOut)
{
    // A users file, which the own-password window needs to open.
    std::vector<std::string> users(495, "");
    users[0] = "Amministratore";
    users[1] = amb::settings::setPassword("capo");
    writeText(programFile("ambrelo.pxd"), users);
    for (const char* name :
         {"zultimp", "zultcau", "zultbil", "zultvet", "zultcas", "zultpwd", "zulpasw"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(settingsForms->show(name));
        forms::Form* f = app.findForm(name);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->visible());
        EXPECT_EQ(ambtest::layoutFaults(*f), std::vector<std::string>{});
        mainWindow.userActivate();
    }
}

} // namespace settingstest
