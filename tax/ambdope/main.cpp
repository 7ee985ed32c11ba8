// The communication program of VAT-relevant operations on the desktop.
#include "platform/qt/run.h"
#include "tax/ambdope/program.h"

int main(int argc, char** argv)
{
    return qthost::run(argc, argv, [](forms::Host& host, const std::vector<std::string>& args) {
        ambdope::Program program(host, vb::Installation::fromEnvironment(),
                                 qthost::argumentString(args));
        return program.run();
    });
}
