// The account codes check of the customers on the desktop.
#include "platform/qt/run.h"
#include "reports/ambstck/program.h"

int main(int argc, char** argv)
{
    return qthost::run(argc, argv, [](forms::Host& host, const std::vector<std::string>& args) {
        ambstck::Program program(host, vb::Installation::fromEnvironment(),
                                 qthost::argumentString(args));
        return program.run();
    });
}
