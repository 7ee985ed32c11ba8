// The customers' account cards on the desktop.
#include "platform/qt/run.h"
#include "reports/ambstic/program.h"

// The program is built inside the callback because it needs the host that qthost::run hands over,
// together with the arguments.
int main(int argc, char** argv)
{
    return qthost::run(argc, argv, [](forms::Host& host, const std::vector<std::string>& args) {
        ambstic::Program program(host, vb::Installation::fromEnvironment(),
                                 qthost::argumentString(args));
        return program.run();
    });
}
