/*
 * Keeps the totals of a run in a record file behind a lock held in lock_. azzera or riporta begins
 * a run, aggiungi changes its records, and termina, also reached through close and scrivi, ends
 * it. lock_ and count_ are set only after the file has been written, so a failed start leaves no
 * run under way.
 */
#include "common/archives/analysis_file.h"

#include <algorithm>

namespace amb::archives {

using records::RecAnalisi;

void AnalysisFile::close()
{
    termina();
    file_.close();
}

bool AnalysisFile::azzera(long count, vb::LockWait wait)
{
    termina();
    vb::FileLock lock(file_.file(), 0, 0, wait);
    if (!lock.locked())
        return false;
    // The empty record is all zero bytes.
    if (count > 0 && !file_.file().zeroRun(1, count))
        return false;
    // The lock moves into the member only now; on the returns above the local one goes out of
    // scope and is released.
    lock_.emplace(std::move(lock));
    count_ = std::max(count, 0L);
    return true;
}

bool AnalysisFile::aggiungi(long n, const std::function<void(RecAnalisi&)>& change)
{
    if (!inCorso()) {
        file_.file().err().raise(vb::ErrorCode::PermissionDenied, file_.path());
        return false;
    }
    if (n < 1 || n > count_)
        return true;
    RecAnalisi r;
    if (file_.read(n, r) == vb::ReadStatus::Failed)
        return false;
    change(r);
    return file_.put(n, r);
}

bool AnalysisFile::scrivi(const std::vector<RecAnalisi>& sums, vb::LockWait wait)
{
    // Empty sums count as written without touching the file, yet a run already under way still
    // ends below.
    const bool scritto = sums.empty() || riporta(sums, wait);
    termina();
    return scritto;
}

bool AnalysisFile::riporta(const std::vector<RecAnalisi>& sums, vb::LockWait wait)
{
    termina();
    vb::FileLock lock(file_.file(), 0, 0, wait);
    if (!lock.locked())
        return false;
    if (!sums.empty()) {
        std::string run;
        run.reserve(sums.size() * static_cast<size_t>(RecAnalisi::length));
        for (const RecAnalisi& r : sums)
            run += vb::encodeRecord(r);
        if (!file_.file().writeRun(1, run))
            return false;
    }
    lock_.emplace(std::move(lock));
    count_ = static_cast<long>(sums.size());
    return true;
}

vb::ReadStatus AnalysisFile::leggi(long n, RecAnalisi& record)
{
    return file_.read(n, record);
}

void AnalysisFile::termina()
{
    lock_.reset();
    count_ = 0;
}

} // namespace amb::archives
