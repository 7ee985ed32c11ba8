// The payments program on the desktop.
#include "common/incpag/program.h"
#include "platform/qt/run.h"

int main(int argc, char** argv)
{
    // The program is built inside the callback because it needs the host, which run hands over
    // together with the arguments.
    return qthost::run(argc, argv, [](forms::Host& host, const std::vector<std::string>& args) {
        amb::incpag::Program program(host, vb::Installation::fromEnvironment(),
                                     qthost::argumentString(args), amb::payments::Side::Payments);
        return program.run();
    });
}
