/*
 * Turns the flag file into an Esclusioni table and back: the reader picks flags by computed line
 * number, so that arithmetic and the order in which the writer appends lines must change together.
 */
#include "common/archives/communication_exclusions.h"

#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/textfile.h"

#include <vector>

namespace amb::archives {

bool leggiesclusioni(vb::Err& err, const std::string& path, Esclusioni& out)
{
    out = Esclusioni{};
    const std::vector<std::string> lines = vb::readTextFile(err, path);
    vb::clearIfMissing(err);
    if (err)
        return false;
    auto set = [&](std::size_t n) { return n <= lines.size() && vb::val(lines[n - 1]) == 1; };
    for (std::size_t i = 1; i <= codiciEsclusione; ++i) {
        out.escluso[i][0] = set(4 * i - 3);
        out.escluso[i][1] = set(4 * i - 1);
    }
    return true;
}

bool salvaesclusioni(vb::Err& err, const std::string& path, const Esclusioni& e)
{
    std::vector<std::string> lines;
    for (std::size_t i = 1; i <= codiciEsclusione; ++i) {
        // A flag read for groups 13 to 16 is dropped by the next save.
        const bool shown = i <= 12;
        lines.emplace_back(shown && e.escluso[i][0] ? "1" : "0");
        lines.emplace_back("0");
        lines.emplace_back(shown && e.escluso[i][1] ? "1" : "0");
        lines.emplace_back("0");
    }
    return vb::writeTextFile(err, path, lines);
}

} // namespace amb::archives
