#pragma once
// The search a master's deletion makes for a record that still refers to it. A record that
// cannot be read might be that one, so the search tells it apart from finding none: the
// deletion is then refused, the failure (in the archive's Err) said naming the file.
//
//     switch (archives::anyRecord(files.fte, count, [&](vb::RecordBytes<RecFattura> f) {
//                 return f.get<&RecFattura::numcli>() == numcli; })) { ... }

#include "platform/vb/archive.h"
#include "platform/vb/scan.h"

namespace amb::archives {

enum class Search {
    NotFound,
    Found,
    Failed, // a record could not be read: the error is in the archive's Err
};

// Whether one of records 1 .. count satisfies `refers(vb::RecordBytes<R>)`, read in runs.
template <class R, class P> Search anyRecord(vb::Archive<R>& archive, long count, P&& refers)
{
    bool found = false;
    const bool read = vb::scan(archive, 1, count, [&](long, vb::RecordBytes<R> r) {
        found = refers(r);
        return !found;
    });
    return found ? Search::Found : (read ? Search::NotFound : Search::Failed);
}

// Whether the first record of one of blocks 1 .. count (`blockRecords` records each, a
// document's header first) satisfies `refers(const R&)`.
template <class R, class P>
Search anyBlockHead(vb::Archive<R>& archive, long count, long blockRecords, P&& refers)
{
    R r;
    for (long b = 1; b <= count; ++b) {
        if (archive.read((b - 1) * blockRecords + 1, r) == vb::ReadStatus::Failed)
            return Search::Failed;
        if (refers(r))
            return Search::Found;
    }
    return Search::NotFound;
}

// What a search ends in: `found` when it found a record, `unreadable` when one could not be read,
// `none` when it found none.
template <class R> R searchOutcome(Search s, R found, R none, R unreadable)
{
    switch (s) {
    case Search::Found:
        return found;
    case Search::Failed:
        return unreadable;
    case Search::NotFound:
        break;
    }
    return none;
}

} // namespace amb::archives
