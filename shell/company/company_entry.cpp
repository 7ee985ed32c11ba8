// A small entry that opens the code-table and company windows over the Qt host, until the
// main program's menus have them: ambcompany_entry <window> [mode] (zultiva, zulcrea 2...).
// The mode is the company window's (0 first company, 1 new, 2 change, 3 duplicate, 4 delete).

#include <cstdlib>
#include <iostream>

#include "platform/forms/forms.h"
#include "platform/qt/run.h"
#include "platform/vb/installation.h"
#include "shell/company/company_forms.h"
#include "shell/tables/table_forms.h"

int main(int argc, char** argv)
{
    return qthost::run(argc, argv, [](forms::Host& host, const std::vector<std::string>& args) {
        const std::string name = args.empty() ? "zultiva" : args[0];
        forms::Application app(host);
        amb::tables::StandaloneMainWindow main(app, vb::Installation::fromEnvironment());
        main.modo = args.size() > 1 ? std::atoi(args[1].c_str()) : 1;
        amb::tables::TableForms tables(main);
        amb::company::CompanyForms company(main);
        app.start();
        if (!tables.show(name) && !company.show(name)) {
            std::cerr << "Finestre: zultiva zultmas zultpag zultban ambkfpa zulcrea "
                         "duplicaazienda eliminaazienda zularip zulabem zulaver zulalet\n";
            return 2;
        }
        host.runLoop(app);
        return app.exitCode();
    });
}
