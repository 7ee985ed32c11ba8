#pragma once
// The launch command line with which the main program starts the module and kit programs,
// and the check that each of them makes on it before it opens any data.
//
//     amb::launch::Tokens tokens = amb::launch::readTokens(install);
//     std::string line = amb::launch::moduleCommandLine(tokens, "ambcli", 7);
//     // "\ambwin\ambwin\ambcli " + token + "007" + "0"
//
//     // In the Load handler of a module's main window:
//     auto start = amb::launch::checkLaunch(app, install, arguments);
//     if (!start) return;              // the program is ending
//     openCompany(start->company);
//
// The tokens are a setting of the installation: the file `ambrelo.lnc` of the program
// folder holds the launch token on its first line, the older, incompatible token on its
// second and the 7-character token of the mail-sender command line on its third. Without the
// file (or with a line of another length) the built-in values hold, so the main program and
// every module agree on a fresh installation too.

#include <optional>
#include <string>
#include <string_view>

#include "platform/vb/error.h"
#include "platform/vb/installation.h"

namespace forms {
class Application;
}

namespace amb::launch {

// The length of each token, and of the argument text of a module (token, company, mode).
inline constexpr int tokenLength = 6;
inline constexpr int mailTokenLength = 7;
inline constexpr int moduleArgumentsLength = 10;
inline constexpr int kitArgumentsLength = 9;

struct Tokens
{
    std::string current;
    std::string older;
    std::string mail; // the mail-sender program's token
};

// The built-in tokens.
Tokens defaultTokens();
// The name of the settings file in the program folder.
inline constexpr const char* tokensFileName = "ambrelo.lnc";
// The tokens of the installation (the built-in ones for a missing or malformed line). A file
// that is there and cannot be read gives the built-in ones and leaves its failure in `err`.
Tokens readTokens(const vb::Installation& install, vb::Err& err);
// The same for a program that starts another: the built-in ones for a file that cannot be
// read, which the launch check of the program started says when it refuses the launch.
Tokens readTokens(const vb::Installation& install);
// Writes the tokens file (the installer of a new version uses it).
[[nodiscard]] bool writeTokens(const vb::Installation& install, const Tokens& tokens);

// "\ambwin\ambwin\" followed by the program name without its surrounding blanks.
std::string programPath(std::string_view programName);
// The 10-character argument text of a module: token, the company in three digits, the mode.
std::string moduleArguments(const Tokens& tokens, int company, int mode = 0);
// The 9-character argument text of a kit: token and the company in three digits.
std::string kitArguments(const Tokens& tokens, int company);
// Program path, a blank and the argument text (the mode digit `mode`).
std::string moduleCommandLine(const Tokens& tokens, std::string_view programName, int company,
                              int mode = 0);
std::string kitCommandLine(const Tokens& tokens, std::string_view programName, int company);
// The argument text that a program of the suite, by its executable name, gets from the main
// program or from the program that starts it, on `company`: a module its module arguments, a
// kit ("ambk...") its kit arguments; nothing for the main program and ambfa; the assistance
// centre the code of its mail page; the mail sender a whole message; the PDF services a print
// description. What the checks and benchmarks that start every program give each.
std::string startArguments(std::string_view program, const Tokens& tokens, int company);

enum class Verdict {
    Valid,   // started by the main program
    Older,   // started by an older, incompatible main program
    Invalid, // started by hand, or with a text that is no launch command line
};

struct Start
{
    Verdict verdict = Verdict::Invalid;
    int company = 0;     // the numeric value of characters 7 to 9
    int mode = 0;        // the numeric value of character 10 (0 when missing)
    std::string further; // characters from 11 on, for modules started by other modules
};

// Reads an argument text (what follows the program path and its blank).
Start parseArguments(const Tokens& tokens, std::string_view arguments);

// The check of every module and kit program, run first in the Load handler of its main
// window. Valid: returns the company and mode. Older token: shows "Questo modulo non è
// compatibile con la versione di Ambrelo in esecuzione" (error icon, title "Attenzione") and
// ends the program. Anything else: ends the program without a message. When the program ends
// the result is nullopt and app.quitting() is true.
std::optional<Start> checkLaunch(forms::Application& app, const vb::Installation& install,
                                 std::string_view arguments);

// The kind the main program hands to the goods issue and goods receipt programs with each
// start: the mode digit of the start's own argument text ("1" or "0"), empty when the text has
// none (the program then runs as for "0"). The main program writes the same value into
// `ambrelo.cmd` of the program folder too, for whoever reads that file; a start never reads it,
// since another start at this desk or another may rewrite it before the program loads.
std::string modalitaConsegnata(std::string_view arguments);

} // namespace amb::launch
