#pragma once
// The optional programs installed, as the main program lists them in `ambrelo.prg` of the
// program folder: one whole line a program, "=FTE" issued invoices, "=INC" collections,
// "=PIA" chart of accounts, "=CAS" cash book, ...
//
//     auto installed = InstalledPrograms::read(install.programFile("ambrelo.prg"));
//     if (installed.has("=PIA")) ...

#include <string>
#include <string_view>
#include <vector>

namespace amb::archives {

struct InstalledPrograms
{
    std::vector<std::string> lines; // as read; empty for a missing file

    static InstalledPrograms read(const std::string& path);
    // Whether a whole line reads `mark` (case and blanks count).
    bool has(std::string_view mark) const;
};

} // namespace amb::archives
