/*
 * Loads the front page file into a Frontespizio and saves it back, each value by line position.
 * The two list indexes are forced into range on loading only, so a save writes whatever the caller
 * has set. The append order in the saver must match the line numbers in the loader.
 */
#include "common/archives/communication_front_page.h"

#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/textfile.h"

#include <vector>

namespace amb::archives {

bool caricafrontespizio(vb::Err& err, const std::string& path, Frontespizio& out)
{
    out = Frontespizio{};
    const std::vector<std::string> lines = vb::readTextFile(err, path);
    vb::clearIfMissing(err);
    if (err)
        return false;
    auto line = [&](std::size_t n) -> std::string {
        return n <= lines.size() ? lines[n - 1] : std::string();
    };
    for (std::size_t i = 0; i < out.Text2.size(); ++i)
        out.Text2[i] = line(i + 1);
    for (std::size_t i = 0; i < out.text.size(); ++i)
        out.text[i] = line(25 + i);
    out.sessofor = vb::val(line(31)) == 0 ? 0 : 1;
    out.xsessofor = vb::val(line(32)) == 0 ? 0 : 1;
    const double invio = vb::val(line(33));
    // The range is tested before the cast, since converting a double too large for int is
    // undefined; 2 stays 2, while 3 and -1 become 0.
    out.tipoinvio = invio >= 0 && invio < 3 ? static_cast<int>(invio) : 0;
    const double mittente = vb::val(line(34));
    out.mittente = mittente >= 0 && mittente < 2 ? static_cast<int>(mittente) : 0;
    return true;
}

bool salvafrontespizio(vb::Err& err, const std::string& path, const Frontespizio& f)
{
    std::vector<std::string> lines;
    lines.reserve(righeFrontespizio);
    for (const std::string& t : f.Text2)
        lines.push_back(t);
    for (const std::string& t : f.text)
        lines.push_back(t);
    lines.emplace_back("1");
    lines.emplace_back(f.sessofor == 0 ? "0" : "1");
    lines.emplace_back(f.xsessofor == 0 ? "0" : "1");
    lines.push_back(std::to_string(f.tipoinvio));
    lines.push_back(std::to_string(f.mittente));
    return vb::writeTextFile(err, path, lines);
}

} // namespace amb::archives
