// The agent form's check buttons agree with an independent implementation of the Italian
// fiscal code and VAT number checks, when it is installed.

#include "masters/ambage/tests/ambage_fixture.h"

#include "platform/testing/outside_tools.h"

#include <sstream>

using forms::MsgResult;

namespace {

// Lines of "code verdict" from the independent implementation: valid fiscal codes it computed
// the check character of and the same codes with another last character; VAT numbers by their
// check digit (the form checks the check digit, not the office code that stands before it).
std::vector<std::string> independentVerdicts()
{
    const std::string script =
        std::string(ambtest::systemPython) +
        " -c \"import stdnum.it.codicefiscale as c, stdnum.luhn as l\n"
        "for b in ['VRDLCU80A01L219','BNCLRA70A41F205','RSSMRA85T10A562']:\n"
        "  good=b+c.calc_check_digit(b); bad=b+chr((ord(good[-1])-64)%26+65)\n"
        "  for x in (good,bad): print('CF',x,int(c.is_valid(x)))\n"
        "for n in ['00743110157','00743110158','12345678903','01234567890','02471840997']:\n"
        "  print('IVA',n,int(l.is_valid(n)))\" 2>/dev/null";
    return ambtest::runCommand(script).lines;
}

} // namespace

TEST_F(AgentProgram, TheFiscalCodeAndVatChecksAgreeWithAnIndependentImplementation)
{
    AMB_NEED(ambtest::missingPythonModule("stdnum", "python3-stdnum"));
    putAgent(1, "Gialli");
    startProgram();
    form().bottone[2].click();
    const std::vector<std::string> lines = independentVerdicts();
    ASSERT_EQ(lines.size(), 11u);
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        std::istringstream in(line);
        std::vector<std::string> f(3);
        ASSERT_TRUE(in >> f[0] >> f[1] >> f[2]);
        const bool valid = f[2] == "1";
        if (f[0] == "CF") {
            form().Text2[5].userEdit(f[1]);
            host.answerNext(MsgResult::Ok, valid ? "Il codice fiscale è corretto"
                                                 : "Il codice fiscale non è corretto");
            form().b_iva[0].click();
        } else {
            form().Text2[6].userEdit("IT");
            form().Text2[7].userEdit(f[1]);
            host.answerNext(MsgResult::Ok,
                            valid ? "La partita iva è corretta" : "La partita iva non è corretta");
            form().b_iva[1].click();
        }
    }
}
