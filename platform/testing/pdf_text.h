#pragma once
// The text of a PDF as an outside reader lays it out, for tests that check what a PDF shows.
//
//     EXPECT_NE(ambtest::pdfText(pdf).find("Totale"), std::string::npos);

#include "platform/testing/outside_tools.h"

#include <string>

namespace ambtest {

// The lines pdftotext -layout reads from `pdf`, each ended by a newline.
inline std::string pdfText(const std::string& pdf)
{
    std::string text;
    for (const std::string& l : runCommand("pdftotext -layout '" + pdf + "' -").lines)
        text += l + "\n";
    return text;
}

} // namespace ambtest
