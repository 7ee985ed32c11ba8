#include "common/layouts/grid_file.h"

#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/textfile.h"

#include <cmath>
#include <cctype>
#include <optional>
#include <vector>

namespace amb::layouts {

namespace {

constexpr size_t linesPerItem = 11;
constexpr size_t fileLines = 1 + gridItems * linesPerItem;

// The number of a number line: blanks skipped, then the text up to the next blank, comma or
// line end, which must be a number in the invariant form.
std::optional<double> numberOf(const std::string& line)
{
    size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos)
        return std::nullopt;
    const size_t end = line.find_first_of(" ,", start);
    const std::string token = line.substr(start, end == std::string::npos ? end : end - start);
    // Digits with an optional sign, point and exponent, nothing else.
    size_t i = 0;
    if (i < token.size() && (token[i] == '+' || token[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i])))
        ++i, ++digits;
    if (i < token.size() && token[i] == '.')
        for (++i; i < token.size() && std::isdigit(static_cast<unsigned char>(token[i])); ++i)
            ++digits;
    if (digits == 0)
        return std::nullopt;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        if (i < token.size() && (token[i] == '+' || token[i] == '-'))
            ++i;
        size_t exponent = 0;
        while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i])))
            ++i, ++exponent;
        if (exponent == 0)
            return std::nullopt;
    }
    if (i != token.size())
        return std::nullopt;
    const double v = vb::val(token);
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

std::string wholeNumberLine(double v)
{
    const long long n = std::llround(v);
    return (n < 0 ? "" : " ") + std::to_string(n) + " ";
}

} // namespace

bool Grid::append(const std::array<double, 9>& values, std::string text, std::string font)
{
    const int n = count() + 1;
    if (n > gridItems)
        return false;
    grigliavalori[static_cast<size_t>(n)] = values;
    grigliatesti[static_cast<size_t>(n)] = {std::move(text), std::move(font)};
    setCount(n);
    return true;
}

GridRead readGrid(const std::string& path)
{
    GridRead r;
    vb::Err err;
    const std::vector<std::string> lines = vb::readTextFile(err, path);
    if (err || lines.empty())
        return r;
    const std::optional<double> count = numberOf(lines[0]);
    bool sound = count && *count >= 0 && *count <= gridItems;
    if (count)
        r.grid.grigliavalori[0][0] = *count;
    for (size_t item = 1; item <= static_cast<size_t>(gridItems); ++item) {
        const size_t first = 1 + (item - 1) * linesPerItem;
        if (first + linesPerItem > lines.size()) {
            sound = false;
            break;
        }
        r.grid.grigliatesti[item] = {lines[first], lines[first + 1]};
        bool whole = true;
        for (size_t c = 0; c < 9; ++c) {
            const std::optional<double> v = numberOf(lines[first + 2 + c]);
            if (v)
                r.grid.grigliavalori[item][c] = *v;
            else
                whole = false;
        }
        if (!whole)
            sound = false;
        r.itemsRead = static_cast<int>(item);
    }
    r.complete = sound && lines.size() >= fileLines;
    return r;
}

bool writeGrid(vb::Err& err, const std::string& path, const Grid& grid, NumberForm form)
{
    std::vector<std::string> lines;
    lines.reserve(fileLines);
    lines.push_back(wholeNumberLine(grid.count()));
    for (size_t item = 1; item <= static_cast<size_t>(gridItems); ++item) {
        lines.push_back(grid.grigliatesti[item][0]);
        lines.push_back(grid.grigliatesti[item][1]);
        for (double v : grid.grigliavalori[item])
            lines.push_back(form == NumberForm::Window
                                ? vb::numberText(v, vb::Precision::Double, '.', false)
                                : wholeNumberLine(v));
    }
    return vb::writeTextFile(err, path, lines);
}

bool keepGridAside(vb::Err& err, const std::string& path, int yyyymmdd)
{
    if (!vb::fileExists(path))
        return true;
    const std::string aside = path + "-illeggibile-" + std::to_string(yyyymmdd);
    return vb::fileExists(aside) || vb::renameFile(err, path, aside);
}

} // namespace amb::layouts
