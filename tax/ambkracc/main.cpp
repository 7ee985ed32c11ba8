// The withholding-tax program on the desktop.
#include "platform/qt/run.h"
#include "tax/ambkracc/program.h"

int main(int argc, char** argv)
{
    // The program is built inside the callback because it needs the host passed there, and it is
    // destroyed once program.run() returns.
    return qthost::run(argc, argv, [](forms::Host& host, const std::vector<std::string>& args) {
        ambkracc::Program program(host, vb::Installation::fromEnvironment(),
                                  qthost::argumentString(args));
        return program.run();
    });
}
