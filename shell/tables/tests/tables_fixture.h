#pragma once
// A table window over a test installation and the headless host: a main window standing in
// for the main program, and a second form whose activation closes the table windows.

#include <memory>

#include "platform/testing/application_fixture.h"
#include "shell/tables/main_window.h"
#include "shell/tables/table_forms.h"

namespace amb::tables::test {

class TableWindowTest : public ambtest::ApplicationTest
{
protected:
    TableWindowTest() { app.start(); }

    // A full code tables file whose every line names itself ("L1" .. "L930").
    std::vector<std::string> numberedTable() const
    {
        std::vector<std::string> lines;
        for (int n = 1; n <= 930; ++n)
            lines.push_back("L" + std::to_string(n));
        return lines;
    }

    StandaloneMainWindow main{app, install()};
    forms::Form other{app, "ambxelo"};
    TableForms tables{main};
};

} // namespace amb::tables::test
