#pragma once
// A record read that tells a failed read from a record past the end of the file. The archive
// records a failed read in its Err and gives an empty record, as it does for a record that is
// not there; the Err is looked at around the one read, and left as it was when the read did
// not fail, so that an error pending from earlier is neither lost nor taken for this one.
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
    vb::Err& err = archive.file().err();
    const vb::Err pending = err;
    err.clear();
    const bool exists = archive.get(n, record);
    if (err)
        return ReadOutcome::Failed;
    err = pending;
    return exists ? ReadOutcome::Read : ReadOutcome::Absent;
}

} // namespace amb::archives
