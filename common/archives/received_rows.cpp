#include "common/archives/received_rows.h"

#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

namespace amb::archives {

std::string receivedRowsFile(float link)
{
    return vb::trim(vb::strSingle(link)) + ".ftr";
}

std::vector<RigaRicevuta> readReceivedRows(vb::Err& err, const std::string& path)
{
    const std::vector<std::string> lines = vb::readTextFile(err, path);
    std::vector<RigaRicevuta> rows;
    if (err)
        return rows;
    for (size_t r = 0; r < righeRicevuta && r * 10 < lines.size(); ++r) {
        auto line = [&](size_t n) {
            const size_t i = r * 10 + n - 1;
            return i < lines.size() ? lines[i] : std::string();
        };
        rows.push_back({line(4), line(6), line(7), line(9), line(10)});
    }
    return rows;
}

} // namespace amb::archives
