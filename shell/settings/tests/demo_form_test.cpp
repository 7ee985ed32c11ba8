/*
 * Opens settings forms from the buttons of the demo window on a headless host, and checks that the
 * company and user typed there reach the context the forms share.
 */
#include "shell/settings/demo_form.h"

#include "shell/settings/zulpasw.h"
#include "shell/settings/zultimp.h"
#include "shell/settings/zultpwd.h"

#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

namespace {

class DemoWindow : public ambtest::InstallationTest
{
protected:
    ambtest::HeadlessHost host;
    forms::Application app{host};
};

TEST_F(DemoWindow, EachButtonOpensItsFormForTheTypedCompanyAndUser)
{
    amb::settings::DemoForm demo(app, install());
    app.start();
    demo.show();
    amb::settings::SettingsForms& f = demo.settingsForms();
    // No form opens under this name, so show returns false.
    EXPECT_FALSE(f.show("zultiva"));

    demo.apri[0].click();
    EXPECT_TRUE(f.zultimp().loaded());
    // Activating the demo window unloads the open form, so the next button starts from a closed
    // one.
    demo.userActivate();
    EXPECT_FALSE(f.zultimp().loaded());

    demo.utente.setText("7");
    demo.azienda.setText("3");
    EXPECT_EQ(f.context().currentUser(), 7);
    EXPECT_EQ(f.context().company(), 3);
    demo.apri[5].click();
    EXPECT_TRUE(f.zultpwd().loaded());
    demo.userActivate();

    host.answerNext(forms::MsgResult::Ok); // no users file to read
    demo.apri[6].click();
    EXPECT_FALSE(f.zulpasw().loaded());
}

} // namespace
