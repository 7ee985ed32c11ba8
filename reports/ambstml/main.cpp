// The price lists program on the desktop.
#include "platform/qt/run.h"
#include "reports/ambstml/program.h"

// Hands qthost::run a callback that builds the program from the environment's installation and the
// launch arguments, then runs it.
int main(int argc, char** argv)
{
    return qthost::run(argc, argv, [](forms::Host& host, const std::vector<std::string>& args) {
        ambstml::Program program(host, vb::Installation::fromEnvironment(),
                                 qthost::argumentString(args));
        return program.run();
    });
}
