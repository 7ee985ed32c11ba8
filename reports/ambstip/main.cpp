// The chart of accounts listing on the desktop.
#include "platform/qt/run.h"
#include "reports/ambstip/program.h"

int main(int argc, char** argv)
{
    return qthost::run(argc, argv, [](forms::Host& host, const std::vector<std::string>& args) {
        ambstip::Program program(host, vb::Installation::fromEnvironment(),
                                 qthost::argumentString(args));
        return program.run();
    });
}
