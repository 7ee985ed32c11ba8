#pragma once
// A record read that tells a failed read from a record past the end of the file. The archive
// records a failed read in its Err and gives an empty record, as it does for a record that is
// not there; the archive's read() tells the three apart, and leaves the Err as it was when the
// read did not fail, so that an error pending from earlier is not taken for this one.
//
//     RecConto account;
//     switch (amb::archives::readRecord(con, n, account)) ...

#include "platform/vb/archive.h"
#include "platform/vb/error.h"

namespace amb::archives {

enum class ReadOutcome {
    Read,   // the record is in `record`
    Absent, // it lies past the end of the file: `record` is empty
    Failed, // the read failed: `record` is empty and the error is in the archive's Err
};

template <class R> ReadOutcome readRecord(vb::Archive<R>& archive, long n, R& record)
{
    switch (archive.read(n, record)) {
    case vb::ReadStatus::Found:
        return ReadOutcome::Read;
    case vb::ReadStatus::PastEnd:
        return ReadOutcome::Absent;
    case vb::ReadStatus::Failed:
        break;
    }
    return ReadOutcome::Failed;
}

} // namespace amb::archives
