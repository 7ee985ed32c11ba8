// Ambrelo: the main program of the suite on the desktop.
#include "platform/qt/run.h"
#include "shell/ambrelo/program.h"

int main(int argc, char** argv)
{
    qthost::RunOptions options;
    options.themeIcons = true; // the main window's pictures
    return qthost::run(
        argc, argv,
        [](forms::Host& host, const std::vector<std::string>&) {
            ambrelo::Program program(host, vb::Installation::fromEnvironment());
            return program.run();
        },
        options);
}
