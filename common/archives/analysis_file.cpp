#include "common/archives/analysis_file.h"

#include "platform/vb/lock.h"

namespace amb::archives {

bool scriviAnalisi(vb::Archive<records::RecAnalisi>& tmp,
                   const std::vector<records::RecAnalisi>& sums)
{
    if (sums.empty())
        return true;
    vb::FileLock lock(tmp.file(), 0, 0);
    if (!lock.locked())
        return false;
    std::string bytes;
    bytes.reserve(sums.size() * records::RecAnalisi::length);
    for (const records::RecAnalisi& r : sums) {
        records::RecAnalisi whole;
        whole.quantita = r.quantita;
        whole.valore = r.valore;
        bytes += vb::encodeRecord(whole);
    }
    return tmp.file().writeRun(1, bytes);
}

} // namespace amb::archives
