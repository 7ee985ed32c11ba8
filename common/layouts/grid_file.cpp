#include "common/layouts/grid_file.h"

#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/textfile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace amb::layouts {

namespace {

constexpr size_t linesPerItem = 11;
constexpr size_t fileLines = 1 + gridItems * linesPerItem;

// The number of a number line: blanks skipped, then the text up to the next blank, comma or
// line end, which must be a number in the invariant form.
std::optional<double> numberOf(std::string_view line)
{
    // A lone digit, as most of a file's number lines are, is its value.
    if (line.size() == 1 && line[0] >= '0' && line[0] <= '9')
        return line[0] - '0';
    size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    const size_t end = line.find_first_of(" ,", start);
    const std::string_view token =
        line.substr(start, end == std::string_view::npos ? end : end - start);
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

// The lines of an item with no texts and every number 0, in the window's number form and in
// the editor's.
constexpr std::string_view emptyItem = "\r\n\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
constexpr std::string_view emptyEditorItem =
    "\r\n\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n";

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
    r.complete = readGridOver(path, r.grid, r.itemsRead);
    return r;
}

GridRead parseGrid(std::string_view bytes)
{
    GridRead r;
    r.complete = parseGridOver(bytes, r.grid, r.itemsRead);
    return r;
}

void blankGrid(Grid& grid)
{
    for (auto& values : grid.grigliavalori)
        values.fill(0.0);
    grid.grigliatesti.resize(static_cast<size_t>(gridItems) + 1);
    for (auto& texts : grid.grigliatesti)
        for (std::string& t : texts)
            t.clear();
}

bool readGridOver(const std::string& path, Grid& grid, int& itemsRead)
{
    vb::Err err;
    vb::TextReader in(err);
    // A file that cannot be read reads as one that is not there.
    if (!in.open(path, vb::settingsFileLimit) && err) {
        blankGrid(grid);
        itemsRead = 0;
        return false;
    }
    return parseGridOver(in.bytes(), grid, itemsRead);
}

bool parseGridOver(std::string_view bytes, Grid& grid, int& itemsRead)
{
    blankGrid(grid);
    itemsRead = 0;
    // The lines taken where they stand in the bytes; only the texts are converted.
    vb::LineCursor lines(bytes);
    std::string_view line;
    if (!lines.next(line))
        return false;
    const std::optional<double> count = numberOf(line);
    bool sound = count && *count >= 0 && *count <= gridItems;
    if (count)
        grid.grigliavalori[0][0] = *count;
    std::string_view item[linesPerItem];
    for (size_t n = 1; n <= static_cast<size_t>(gridItems); ++n) {
        // An item with no texts and every number 0, as most of a file's are, is passed over
        // whole: a blank grid holds it so already.
        if (lines.skip(emptyItem) || lines.skip(emptyEditorItem)) {
            itemsRead = static_cast<int>(n);
            continue;
        }
        for (std::string_view& l : item)
            if (!lines.next(l))
                return false;
        vb::fromCp1252(item[0], grid.grigliatesti[n][gridtext::text]);
        vb::fromCp1252(item[1], grid.grigliatesti[n][gridtext::font]);
        bool whole = true;
        for (size_t c = 0; c < 9; ++c) {
            const std::optional<double> v = numberOf(item[2 + c]);
            if (v)
                grid.grigliavalori[n][c] = *v;
            else
                whole = false;
        }
        if (!whole)
            sound = false;
        itemsRead = static_cast<int>(n);
    }
    return sound;
}

bool writeGrid(vb::Err& err, const std::string& path, const Grid& grid, NumberForm form)
{
    // Every line followed by CR LF, in one buffer; an item with no texts and every number 0
    // (not -0) as the lines it always gives.
    std::string text;
    text.reserve(fileLines * 4);
    auto line = [&text](std::string_view s) { text.append(s).append("\r\n", 2); };
    line(wholeNumberLine(grid.count()));
    for (size_t item = 1; item <= static_cast<size_t>(gridItems); ++item) {
        const auto& texts = grid.grigliatesti[item];
        const auto& values = grid.grigliavalori[item];
        if (texts[0].empty() && texts[1].empty() &&
            std::all_of(values.begin(), values.end(),
                        [](double v) { return v == 0 && !std::signbit(v); })) {
            text.append(form == NumberForm::Window ? emptyItem : emptyEditorItem);
            continue;
        }
        line(texts[0]);
        line(texts[1]);
        for (double v : values)
            line(form == NumberForm::Window ? vb::numberText(v, vb::Precision::Double, '.', false)
                                            : wholeNumberLine(v));
    }
    return vb::writeTextFileText(err, path, text);
}

bool keepGridAside(vb::Err& err, const std::string& path, int yyyymmdd)
{
    if (!vb::fileExists(path))
        return true;
    const std::string aside = path + "-illeggibile-" + std::to_string(yyyymmdd);
    return vb::fileExists(aside) || vb::renameFile(err, path, aside);
}

} // namespace amb::layouts
