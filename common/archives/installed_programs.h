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

namespace vb {
class Err;
}

namespace amb::archives {

struct InstalledPrograms
{
    std::vector<std::string> lines; // as read; empty for a missing file

    static InstalledPrograms read(const std::string& path);
    // The same, telling a file that is there and cannot be read from a missing one: its
    // failure recorded in `err` (naming the file), the list then empty. A missing file installs
    // nothing and records nothing.
    static InstalledPrograms read(vb::Err& err, const std::string& path);
    // Whether a whole line reads `mark` (case and blanks count).
    bool has(std::string_view mark) const;
};

} // namespace amb::archives
