// The automatic invoicing program on the desktop.
#include "platform/qt/run.h"
#include "sales/ambemx/program.h"

// Runs the invoicing program under the Qt host, built from the environment's installation and the
// launch arguments as one string.
int main(int argc, char** argv)
{
    return qthost::run(argc, argv, [](forms::Host& host, const std::vector<std::string>& args) {
        ambemx::Program program(host, vb::Installation::fromEnvironment(),
                                qthost::argumentString(args));
        return program.run();
    });
}
