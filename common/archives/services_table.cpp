#include "common/archives/services_table.h"

#include "common/archives/rows_file.h"
#include "platform/vb/textfile.h"

#include <vector>

namespace amb::archives {

TabellaServizi leggiservizi(vb::Err& err, const std::string& path)
{
    TabellaServizi t;
    const std::vector<std::string> lines = vb::readTextFile(err, path);
    auto line = [&](size_t n) { return n < lines.size() ? lines[n] : std::string(); };
    for (size_t k = 0; k < t.size(); ++k) {
        t[k].riferimento = line(5 * k);
        t[k].descrizione = line(5 * k + 1);
        t[k].anticipazioni = line(5 * k + 2);
        t[k].spese = line(5 * k + 3);
        t[k].onorari = line(5 * k + 4);
    }
    return t;
}

ServiceAmounts serviceAmounts(const Servizio& s)
{
    return {valvirgola(s.anticipazioni), valvirgola(s.spese), valvirgola(s.onorari)};
}

bool scriviservizi(vb::Err& err, const std::string& path, const TabellaServizi& t)
{
    std::vector<std::string> lines;
    lines.reserve(5 * t.size());
    for (const Servizio& s : t)
        for (const std::string* v :
             {&s.riferimento, &s.descrizione, &s.anticipazioni, &s.spese, &s.onorari})
            lines.push_back(*v);
    return vb::writeTextFile(err, path, lines);
}

} // namespace amb::archives
