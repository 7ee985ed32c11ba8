#pragma once
// The company's existence-check switches `ambrelo.chm`: three text lines, one a master
// (line 1 the customers, line 2 the suppliers), each a number that says whether the master's
// store looks for another record with the same VAT number or tax code.
//
//     vb::Err err;
//     auto s = amb::archives::ExistenceSwitches::read(install.companyFile(c, "ambrelo.chm"), err);
//     if (err) ...say it, naming err.file(); s holds nothing to write back...
//     int customers = s.value(1);
//     if (!s.writeLine(path, 1, 0)) ...tell that the file could not be written...

#include "platform/vb/error.h"

#include <array>
#include <string>

namespace amb::archives {

struct ExistenceSwitches
{
    static constexpr const char* fileName = "ambrelo.chm";

    // Each line's text as read, without the blanks around it; empty when the line is missing
    // or empty.
    std::array<std::string, 3> lines;

    // Reads the file; a missing file gives three empty lines. One that is there and cannot be
    // read gives three empty lines too and leaves its failure in `err`: its lines are not
    // known, so they must not be written back.
    static ExistenceSwitches read(const std::string& path, vb::Err& err);
    // The numeric value of line 1 .. 3, 0 when missing or out of range.
    int value(int line) const;
    // Rewrites the file with `number` on line `line` (1 .. 3) and the other lines as read.
    [[nodiscard]] bool writeLine(const std::string& path, int line, int number) const;
};

} // namespace amb::archives
