// The purchase statistics on the desktop.
#include "platform/qt/run.h"
#include "reports/ambstmt/program.h"

int main(int argc, char** argv)
{
    return qthost::run(argc, argv, [](forms::Host& host, const std::vector<std::string>& args) {
        // The purchase statistics have no program class of their own: the ambstmt program runs
        // here, and Statistica::Acquisti selects the purchases.
        ambstmt::Program program(host, vb::Installation::fromEnvironment(),
                                 qthost::argumentString(args), ambstmt::Statistica::Acquisti);
        return program.run();
    });
}
