// Opens the settings and table forms by hand on the installation of AMBWIN_ROOT.
#include "shell/settings/demo_form.h"

#include "platform/qt/run.h"
#include "platform/vb/installation.h"

int main(int argc, char** argv)
{
    return qthost::run(argc, argv, [](forms::Host& host, const std::vector<std::string>&) {
        forms::Application app(host, "Ambrelo");
        const vb::Installation install = vb::Installation::fromEnvironment();
        amb::settings::DemoForm demo(app, install);
        return app.run(demo);
    });
}
