// The barcode labels on the desktop.
#include "platform/qt/run.h"
#include "reports/ambbar/program.h"

int main(int argc, char** argv)
{
    // The program is built inside the callback because it needs the host; its result is handed
    // back through `run`.
    return qthost::run(argc, argv, [](forms::Host& host, const std::vector<std::string>& args) {
        ambbar::Program program(host, vb::Installation::fromEnvironment(),
                                qthost::argumentString(args));
        return program.run();
    });
}
