// The suppliers' invoice cards on the desktop.
#include "platform/qt/run.h"
#include "reports/ambstfs/program.h"

int main(int argc, char** argv)
{
    // The host is supplied by qthost::run, so the program is built inside the callback and lives
    // until its run() returns.
    return qthost::run(argc, argv, [](forms::Host& host, const std::vector<std::string>& args) {
        ambstfs::Program program(host, vb::Installation::fromEnvironment(),
                                 qthost::argumentString(args));
        return program.run();
    });
}
