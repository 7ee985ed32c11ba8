#pragma once
// The entry of a program of the suite: its main.cpp is a few lines.
//
//   int main(int argc, char** argv)
//   {
//       return qthost::run(argc, argv, [](forms::Host& host, const std::vector<std::string>& args)
//       {
//           ambcli::Program program(host, args);
//           return program.run();
//       });
//   }

#include <functional>
#include <string>
#include <vector>

namespace forms {
class Host;
}

namespace qthost {

// What a program does on its host: builds its forms and runs them (Application::run), and
// returns the exit code. `args` are the command line's arguments after the program name.
using ProgramMain = std::function<int(forms::Host& host, const std::vector<std::string>& args)>;

// Settings of the desktop host; empty values take the defaults.
struct RunOptions
{
    std::string registryFolder; // the window registry shared by the running programs
    std::string printToPdf;     // printed documents go into this PDF file instead
    // The program shows pictures of the icon theme: the theme's index is read while the first
    // window waits for the font configuration, instead of at the first picture.
    bool themeIcons = false;
};

// Makes the Qt application and the desktop host and runs the program on them. An exception
// that leaves the program is shown in a message box titled "Attenzione" and gives exit
// code 1.
int run(int argc, char** argv, const ProgramMain& program, const RunOptions& options = {});

// The arguments joined by single blanks, as the program's argument string: the launch
// token, the company code and the mode digit of a module program started by the main program.
std::string argumentString(const std::vector<std::string>& args);

} // namespace qthost
