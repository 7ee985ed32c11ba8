#pragma once
// The fixture of the company window tests: a fresh installation, a headless host that
// acknowledges plain messages by itself, a main window without a screen showing company 000,
// and the company windows over it.

#include "platform/testing/application_fixture.h"
#include "shell/company/company_forms.h"
#include "shell/tables/main_window.h"

namespace amb::company::test {

class CompanyTest : public ambtest::ApplicationTest
{
protected:
    CompanyTest()
    {
        app.start();
        main.setCompanyBox("000 " + std::string(ambtest::testCompanyName), "2024");
        host.setAutoAcknowledge(true);
    }
    amb::tables::StandaloneMainWindow main{app, install()};
    CompanyForms company{main};
};

} // namespace amb::company::test
