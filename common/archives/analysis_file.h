#pragma once
// The analysis work file `ambrelo.tmp` (RecAnalisi): the running totals of one analysis run,
// record n for record n of the master archive the analysis walks. A run holds the whole file
// locked from its reset to its read-back, so two analyses of one company never mix their
// figures: the second waits for the first.
//
//     amb::archives::AnalysisFile tmp(err);
//     tmp.open(install.companyFile(company, "ambrelo.tmp"));   // created when missing
//     if (!tmp.azzera(articleCount)) ...                       // lock taken, 1 .. N zero
//     if (!tmp.aggiungi(n, [&](RecAnalisi& r) { r.quantita += q; r.valore += q * p; })) ...
//     RecAnalisi r;
//     if (tmp.leggi(n, r) == vb::ReadStatus::Failed) ...        // passed over, never listed
//     tmp.termina();                                           // the lock goes
//
// Failures are recorded in the Err given at construction, naming the file.

#include "common/records/analysis.h"
#include "platform/vb/archive.h"
#include "platform/vb/lock.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace amb::archives {

class AnalysisFile
{
public:
    // How long a run waits for another run of the same company to end.
    static constexpr vb::LockWait attesa{1000, 20};

    explicit AnalysisFile(vb::Err& err) : file_(err) {}

    bool open(const std::string& path) { return file_.open(path); }
    void close();
    bool isOpen() const { return file_.isOpen(); }
    const std::string& path() const { return file_.path(); }

    // Starts a run over records 1 .. `count`: takes the file's lock and makes them zero
    // records (RandomFile::zeroRun); records above `count` keep what they held. False, with
    // no lock held, when the lock cannot be had or the write fails.
    bool azzera(long count, vb::LockWait wait = attesa);
    // Record n of the run read, changed by `change` and written back at once. A number outside
    // 1 .. the run's count is passed over (true, nothing read or written). False when the read
    // or the write fails or no run is under way.
    bool aggiungi(long n, const std::function<void(records::RecAnalisi&)>& change);
    // A run whose sums were made in memory: records 1 .. sums.size() replaced by them in one
    // write under the file's lock (waiting as azzera does), the lock then released. False
    // when the lock cannot be had or the write fails.
    bool scrivi(const std::vector<records::RecAnalisi>& sums, vb::LockWait wait = attesa);
    // A run whose sums were made in memory, read back under its lock: takes the file's lock
    // (waiting as azzera does), writes records 1 .. sums.size() in one write and keeps the lock
    // until termina. False, with no lock held, when the lock cannot be had or the write fails.
    bool riporta(const std::vector<records::RecAnalisi>& sums, vb::LockWait wait = attesa);
    // Record n as the run left it (an empty record unless Found).
    vb::ReadStatus leggi(long n, records::RecAnalisi& record);
    // Ends the run.
    void termina();
    bool inCorso() const { return lock_ && lock_->locked(); }

private:
    vb::Archive<records::RecAnalisi> file_;
    std::optional<vb::FileLock> lock_;
    long count_ = 0;
};

} // namespace amb::archives
