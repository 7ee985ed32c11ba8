// The warehouse movements list on the desktop.
#include "platform/qt/run.h"
#include "reports/ambstmm/program.h"

// The program is built once the host exists and lives until run returns, whose result goes back
// through qthost::run.
int main(int argc, char** argv)
{
    return qthost::run(argc, argv, [](forms::Host& host, const std::vector<std::string>& args) {
        ambstmm::Program program(host, vb::Installation::fromEnvironment(),
                                 qthost::argumentString(args));
        return program.run();
    });
}
