#pragma once
// A test installation with the headless host and an application over it, for the tests that
// build forms outside a program (the main program's windows run beside their own main window).
// The application is not started: a fixture starts it once its own forms are there.

#include "platform/forms/forms.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"

namespace ambtest {

class ApplicationTest : public InstallationTest
{
protected:
    HeadlessHost host;
    forms::Application app{host};
};

} // namespace ambtest
