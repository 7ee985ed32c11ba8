// The statistics kit on the desktop.
#include "kits/ambksta1/program.h"
#include "platform/qt/run.h"

// The program lives only inside the callback: built on the host handed in, destroyed once `run()`
// has returned.
int main(int argc, char** argv)
{
    return qthost::run(argc, argv, [](forms::Host& host, const std::vector<std::string>& args) {
        ambksta1::Program program(host, vb::Installation::fromEnvironment(),
                                  qthost::argumentString(args));
        return program.run();
    });
}
