/*
 * Builds the argument text one program hands another, and takes it apart at the other end. Both
 * sides read the tokens from the installation's file, so a text is accepted only while both see
 * the same values. Parsing goes by position alone: token, three company digits, mode digit, then
 * anything further. checkLaunch() joins reading and parsing; on a refusal it has already called
 * quit(), and its caller only has to stop.
 */
#include "common/launch/launch.h"

#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_error.h"
#include "platform/vb/error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

namespace amb::launch {

namespace {

// The length must be exact and no blank may surround the token: the fields after it are found by
// position, so a shorter token would shift company and mode.
bool usableToken(const std::string& t, int length = tokenLength)
{
    return vb::len(t) == length && vb::trim(t) == t;
}

std::string threeDigits(int company)
{
    return vb::Installation::companyCode(company);
}

} // namespace

Tokens defaultTokens()
{
    return {"ZK15AM", "ZK14AM", "ZKM15AM"};
}

Tokens readTokens(const vb::Installation& install, vb::Err& err)
{
    Tokens tokens = defaultTokens();
    const std::vector<std::string> lines =
        vb::readTextFile(err, install.programFile(tokensFileName), vb::settingsFileLimit);
    vb::clearIfMissing(err); // no file: the default tokens; any other failure for the caller
    if (!lines.empty() && usableToken(lines[0]))
        tokens.current = lines[0];
    // parseArguments() tests the older token first, so an equal pair would turn each good launch
    // into Older. The first line has to be taken before this comparison.
    if (lines.size() > 1 && usableToken(lines[1]) && lines[1] != tokens.current)
        tokens.older = lines[1];
    if (lines.size() > 2 && usableToken(lines[2], mailTokenLength))
        tokens.mail = lines[2];
    return tokens;
}

Tokens readTokens(const vb::Installation& install)
{
    vb::Err err;
    const Tokens tokens = readTokens(install, err);
    err.dismiss("the built-in tokens: the launch check of the program started says the file");
    return tokens;
}

bool writeTokens(const vb::Installation& install, const Tokens& tokens)
{
    vb::Err err;
    return vb::toldByCaller(err, vb::writeTextFile(err, install.programFile(tokensFileName),
                                                   {tokens.current, tokens.older, tokens.mail}));
}

std::string programPath(std::string_view programName)
{
    return "\\ambwin\\ambwin\\" + vb::trim(programName);
}

std::string moduleArguments(const Tokens& tokens, int company, int mode)
{
    // One digit only, which keeps the text at its fixed length: company 7 with mode 12 gives the
    // token, "007" and "2".
    return tokens.current + threeDigits(company) + std::to_string(mode % 10);
}

std::string kitArguments(const Tokens& tokens, int company)
{
    return tokens.current + threeDigits(company);
}

std::string moduleCommandLine(const Tokens& tokens, std::string_view programName, int company,
                              int mode)
{
    return programPath(programName) + " " + moduleArguments(tokens, company, mode);
}

std::string kitCommandLine(const Tokens& tokens, std::string_view programName, int company)
{
    return programPath(programName) + " " + kitArguments(tokens, company);
}

Start parseArguments(const Tokens& tokens, std::string_view arguments)
{
    Start s;
    const std::string head = vb::left(arguments, tokenLength);
    if (head == tokens.older) {
        s.verdict = Verdict::Older;
        return s;
    }
    if (head != tokens.current)
        return s;
    s.verdict = Verdict::Valid;
    // Positions count from 1. After the token, "1232,xyz" gives company 123, mode 2 and `further`
    // ",xyz"; a kit's text stops after the company, so its mode reads as 0.
    s.company = static_cast<int>(vb::val(vb::mid(arguments, 7, 3)));
    s.mode = static_cast<int>(vb::val(vb::mid(arguments, 10, 1)));
    s.further = vb::mid(arguments, 11);
    return s;
}

std::optional<Start> checkLaunch(forms::Application& app, const vb::Installation& install,
                                 std::string_view arguments)
{
    vb::Err err;
    const Start s = parseArguments(readTokens(install, err), arguments);
    // This comes before the switch, so that an Older verdict reached with the built-in tokens
    // names the unread file instead of announcing an incompatible version.
    if (s.verdict != Verdict::Valid && err) {
        // The line may carry the tokens of a file this program cannot read.
        forms::showFileError(app, err);
        app.quit(0);
        return std::nullopt;
    }
    // A failure can still be pending here only when the verdict is Valid.
    err.dismiss("the launch line matched the tokens in use: the program starts");
    switch (s.verdict) {
    case Verdict::Valid:
        return s;
    case Verdict::Older:
        app.msgBox("Questo modulo non è compatibile con la versione di Ambrelo in esecuzione",
                   forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
        break;
    case Verdict::Invalid:
        break;
    }
    app.quit(0);
    return std::nullopt;
}

std::string modalitaConsegnata(std::string_view arguments)
{
    // The mode is the last character of a module's text, so the length doubles as its position.
    // The token is not checked here.
    return vb::trim(vb::mid(arguments, moduleArgumentsLength, 1));
}

std::string startArguments(std::string_view program, const Tokens& tokens, int company)
{
    if (program == "Ambrelo" || program == "ambfa")
        return "";
    if (program == "ambfass")
        return "009"; // the code of its mail page
    if (program == "AmbMail")
        return tokens.mail + "|Ditta|a@b.it|127.0.0.1|u|p|c@d.it|25|0|0| |Oggetto|Testo";
    if (program == "ambxpdf" || program == "ambypdf")
        return "***,c:\\ambdoc.rto,ambdoc.pdf, ***";
    // rfind() from position 0 can match only at the start, which makes this a prefix test.
    if (program.rfind("ambk", 0) == 0) // the kits
        return kitArguments(tokens, company);
    return moduleArguments(tokens, company, 0);
}

} // namespace amb::launch
