// The customers' address book on the desktop.
#include "platform/qt/run.h"
#include "reports/ambstct/program.h"

// Hands qthost::run a callback that builds the program on the host it receives and returns the
// result of the program's run().
int main(int argc, char** argv)
{
    return qthost::run(argc, argv, [](forms::Host& host, const std::vector<std::string>& args) {
        ambstct::Program program(host, vb::Installation::fromEnvironment(),
                                 qthost::argumentString(args));
        return program.run();
    });
}
