// A small entry that opens the code-table and company windows over the Qt host, until the
// main program's menus have them: ambcompany_entry <window> (zultiva, zulcrea, zularip...).

#include <iostream>

#include "platform/forms/forms.h"
#include "platform/qt/qt_host.h"
#include "platform/vb/installation.h"
#include "shell/company/company_forms.h"
#include "shell/tables/table_forms.h"

int main(int argc, char** argv)
{
    const std::string name = argc > 1 ? argv[1] : "zultiva";
    qthost::QtHost host;
    forms::Application app(host);
    amb::tables::StandaloneMainWindow main(app, vb::Installation::fromEnvironment());
    amb::tables::TableForms tables(main);
    amb::company::CompanyForms company(main);
    app.start();
    if (!tables.show(name) && !company.show(name)) {
        std::cerr << "Finestre: zultiva zultmas zultpag zultban ambkfpa zulcrea duplicaazienda "
                     "eliminaazienda zularip zulabem zulaver zulalet\n";
        return 2;
    }
    host.runLoop(app);
    return app.exitCode();
}
