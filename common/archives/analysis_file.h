#pragma once
// The analysis work file `ambrelo.tmp` (records::RecAnalisi), its one reader and writer:
//
//     amb::archives::AnalysisFile tmp(err);
//     tmp.open(install.companyFile(code, "ambrelo.tmp"));
//     auto held = tmp.lock();                   // the whole file, from the reset to the read-back
//     if (!held.locked()) ...                    // another analysis of the company is running
//     tmp.azzera(parties, 4);                     // records 1 .. parties, their first 4 amounts 0
//     tmp.aggiungi(p, {imponibile, imposta, esente});
//     RecAnalisi r; tmp.read(p, r);
//
// An analysis holds the file's lock while it resets, accumulates and reads back, so that two
// analyses of one company never mix their figures; the lock waits a while for the other.

#include "common/records/analysis.h"
#include "platform/vb/archive.h"
#include "platform/vb/lock.h"

#include <initializer_list>
#include <string>

namespace amb::archives {

class AnalysisFile
{
public:
    explicit AnalysisFile(vb::Err& err) : file_(err) {}

    // Opens the file shared for reading and writing, created when missing.
    bool open(const std::string& path) { return file_.open(path); }
    void close() { file_.close(); }
    bool isOpen() const { return file_.isOpen(); }
    const std::string& path() const { return file_.path(); }

    // The whole file locked, waiting up to about `seconds` for another analysis to end.
    vb::FileLock lock(int seconds = 30);
    // Records 1 .. `count`: their first `fields` amounts 0, the others kept as they were; one
    // write of the whole run. False when it could not be written.
    [[nodiscard]] bool azzera(long count, int fields);
    // Adds the amounts to the first ones of record n, read and written back at once.
    [[nodiscard]] bool aggiungi(long n, std::initializer_list<double> amounts);
    [[nodiscard]] vb::ReadStatus read(long n, records::RecAnalisi& record)
    {
        return file_.read(n, record);
    }
    vb::Archive<records::RecAnalisi>& archive() { return file_; }

private:
    vb::Archive<records::RecAnalisi> file_;
};

} // namespace amb::archives
