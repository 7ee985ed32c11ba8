/*
 * Turns the front page into a fixed run of text lines and back. The reader takes each value by its
 * line number and the writer pushes the values in that same order, so a field moved in one has to
 * move in the other.
 */
#include "common/archives/goods_front_page.h"

#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/textfile.h"

#include <vector>

namespace amb::archives {

namespace {

// A list position read back: a whole number inside the list, else the first entry.
int posizione(const std::string& line, int entries)
{
    // With 3 entries "2" gives 2, while "3", "-1" and "1.5" give 0. The range is tested before the
    // cast, so a huge number never reaches it.
    const double v = vb::val(line);
    return v >= 0 && v < entries && v == static_cast<int>(v) ? static_cast<int>(v) : 0;
}

} // namespace

bool leggefrontespizio(vb::Err& err, const std::string& path, FrontespizioBeni& out)
{
    out = FrontespizioBeni{};
    const std::vector<std::string> lines = vb::readTextFile(err, path);
    // Has to come before the test of `err`: a missing file then goes on with no lines and takes
    // the defaults.
    vb::clearIfMissing(err);
    if (err)
        return false;
    // Counts from 1, so `n` must never be 0.
    auto line = [&](std::size_t n) -> std::string {
        return n <= lines.size() ? lines[n - 1] : std::string();
    };
    for (std::size_t i = 0; i < out.Text2.size(); ++i)
        out.Text2[i] = line(i + 1);
    for (std::size_t i = 0; i < out.text.size(); ++i)
        out.text[i] = line(15 + i);
    for (std::size_t i = 0; i < out.impegno.size(); ++i)
        out.impegno[i] = vb::val(line(17 + i)) == 1;
    out.sessofor = vb::val(line(20)) == 0 ? 0 : 1;
    out.tiposoggetto = posizione(line(21), voci1FrontespizioBeni);
    out.tipoinvio = posizione(line(22), voci2FrontespizioBeni);
    out.mittente = posizione(line(23), voci3FrontespizioBeni);
    return true;
}

bool scrivefrontespizio(vb::Err& err, const std::string& path, const FrontespizioBeni& f)
{
    std::vector<std::string> lines;
    lines.reserve(righeFrontespizioBeni);
    for (const std::string& t : f.Text2)
        lines.push_back(t);
    for (const std::string& t : f.text)
        lines.push_back(t);
    for (bool ticked : f.impegno)
        lines.emplace_back(ticked ? "1" : "0");
    lines.emplace_back(f.sessofor == 0 ? "0" : "1");
    lines.push_back(std::to_string(f.tiposoggetto));
    lines.push_back(std::to_string(f.tipoinvio));
    lines.push_back(std::to_string(f.mittente));
    return vb::writeTextFile(err, path, lines);
}

} // namespace amb::archives
