// The goods-granted communication program on the desktop.
#include "platform/qt/run.h"
#include "tax/ambdben/program.h"

// The Program is a local of the callback, so it is destroyed before its result gets back to
// qthost::run.
int main(int argc, char** argv)
{
    return qthost::run(argc, argv, [](forms::Host& host, const std::vector<std::string>& args) {
        ambdben::Program program(host, vb::Installation::fromEnvironment(),
                                 qthost::argumentString(args));
        return program.run();
    });
}
