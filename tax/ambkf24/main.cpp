// The F24 payment form program on the desktop.
#include "platform/qt/run.h"
#include "tax/ambkf24/program.h"

int main(int argc, char** argv)
{
    return qthost::run(argc, argv, [](forms::Host& host, const std::vector<std::string>& args) {
        ambkf24::Program program(host, vb::Installation::fromEnvironment(),
                                 qthost::argumentString(args));
        return program.run();
    });
}
