#include "common/archives/analysis_file.h"

#include "platform/vb/records.h"

#include <algorithm>

namespace amb::archives {

using records::RecAnalisi;

vb::FileLock AnalysisFile::lock(int seconds)
{
    return vb::FileLock(file_.file(), 0, 0, vb::LockWait{seconds * 20, 50});
}

bool AnalysisFile::azzera(long count, int fields)
{
    if (count < 1)
        return true;
    const long present = std::min(count, file_.records());
    std::string run = present > 0 ? file_.file().readRun(1, present) : std::string();
    if (static_cast<long long>(run.size()) < static_cast<long long>(present) * RecAnalisi::length)
        return false;
    run.resize(static_cast<size_t>(count) * RecAnalisi::length, '\0');
    for (long n = 0; n < count; ++n) {
        const size_t at = static_cast<size_t>(n) * RecAnalisi::length;
        std::fill_n(run.begin() + static_cast<std::ptrdiff_t>(at),
                    static_cast<std::ptrdiff_t>(std::min(fields, 11)) * 8, '\0');
    }
    return file_.file().writeRun(1, run);
}

bool AnalysisFile::aggiungi(long n, std::initializer_list<double> amounts)
{
    RecAnalisi r;
    if (file_.read(n, r) == vb::ReadStatus::Failed)
        return false;
    size_t k = 0;
    for (double a : amounts)
        if (k < r.importi.size())
            r.importi[k++] += a;
    return file_.put(n, r);
}

} // namespace amb::archives
