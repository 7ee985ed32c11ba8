/*
 * Runs the assistance client on the Qt host, with the installation taken from the environment, and
 * returns its exit code.
 */
#include "assistance/ambfa/program.h"

#include "platform/qt/run.h"
#include "platform/vb/installation.h"

int main(int argc, char** argv)
{
    return qthost::run(argc, argv, [](forms::Host& host, const std::vector<std::string>& args) {
        ambfa::Program program(host, vb::Installation::fromEnvironment(),
                               qthost::argumentString(args));
        return program.run();
    });
}
