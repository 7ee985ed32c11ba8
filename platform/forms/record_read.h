#pragma once
// A window's read of the one record it is about to show or write back: a record that cannot be
// read is said naming its file, never taken for an empty one.
//
//     RecMovMag m;
//     if (!forms::readRecord(app(), f.mag, n, m))
//         return;                           // said; the form is not opened
//
// A record past the end of the file is an empty record, as Archive::get gives it.

#include "platform/forms/file_error.h"
#include "platform/vb/archive.h"

namespace forms {

template <class R> bool readRecord(Application& app, vb::Archive<R>& archive, long n, R& record)
{
    if (archive.read(n, record) != vb::ReadStatus::Failed)
        return true;
    showArchiveError(app, archive);
    return false;
}

} // namespace forms
