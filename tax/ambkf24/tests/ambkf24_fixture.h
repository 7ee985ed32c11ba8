#pragma once
// A test installation with the F24 program on company 000: the three background pages in the
// program folder (any readable file will do unless a test makes real PDFs), the working date
// 05/03/2014, and the PDF program replaced by a stand-in that writes the PDF it is asked for.

#include "common/archives/contributor_memory.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/files.h"
#include "platform/vb/working_date.h"
#include "tax/ambkf24/ambf24.h"
#include "tax/ambkf24/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ambtest {

template <class Host> class F24ProgramOn : public ArchivesTest
{
public:
    F24ProgramOn()
    {
        vb::Err err;
        EXPECT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(5, 3, 2014)));
        for (int k = 1; k <= 3; ++k)
            writeBytes(programFile("ambkf24_" + std::to_string(k) + ".pdf"), "%PDF-1.4\n");
    }
    // The kit line of the main program's menu, or `arguments` after the token and company.
    void startProgram(const std::string& further = {}, bool kit = true)
    {
        const auto tokens = amb::launch::readTokens(install());
        const std::string args =
            further.empty() && kit ? amb::launch::kitArguments(tokens, 0)
                                   : amb::launch::moduleArguments(tokens, 0) + further;
        startModule(program, host, install(), args, Messages::Acknowledged,
                    [this](ambkf24::Program& p) {
                        p.runProgram = [this](const std::string& line) {
                            pdfLines.push_back(line);
                            vb::Err err;
                            if (makePdf) {
                                EXPECT_TRUE(vb::writeFile(
                                    err, install().resolve("\\ambwin\\ambwin\\ambaz0.000\\ff24\\f24.pdf"),
                                    "%PDF-1.4\n"));
                            }
                            return vb::ProcessStatus{};
                        };
                    });
    }
    ambkf24::Ambf24& form() { return program->ambf24(); }
    std::string ff24(const std::string& name) const
    {
        return amb::archives::cartellaF24(install(), 0) + "/" + name;
    }
    // The texts of the messages shown, in order.
    std::vector<std::string> shown() const
    {
        std::vector<std::string> out;
        for (const auto& m : host.messages())
            out.push_back(m.text);
        return out;
    }

    Host host;
    std::unique_ptr<ambkf24::Program> program;
    std::vector<std::string> pdfLines;
    bool makePdf = true;
};

using F24Program = F24ProgramOn<HeadlessHost>;

} // namespace ambtest
