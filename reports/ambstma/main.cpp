// The article list program on the desktop.
#include "platform/qt/run.h"
#include "reports/ambstma/program.h"

// The program is a local of the callback, so it is destroyed before the host gets the value run()
// returned.
int main(int argc, char** argv)
{
    return qthost::run(argc, argv, [](forms::Host& host, const std::vector<std::string>& args) {
        ambstma::Program program(host, vb::Installation::fromEnvironment(),
                                 qthost::argumentString(args));
        return program.run();
    });
}
