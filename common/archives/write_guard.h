#pragma once
// The guard of a save that writes several records or files: what the save wrote is put back
// unless the save reached its end.
//
//     amb::archives::WriteGuard guard;
//     if (!guard.keep(art, n) || !art.put(n, changed)) return guard.undo(message);
//     if (!guard.writeFile(rowsPath, [&] { return writeRows(...); })) return guard.undo(message);
//     guard.commit();                        // the save reached its end: all stays
//
// Before a record is written the save names it to the guard (once: the first keep wins), and
// a file it writes through the guard. From then on the guard watches the record's open file: just
// before the save's first write of the record it takes the record's bytes as the file holds them
// then (under the lock the writer holds, so a change another program made since the keep is not
// taken for the save's), and it takes what each write put there. Without commit(), rollback() or
// the destructor puts back, the last kept first, each record under its lock as the file holds it
// then: a value (a field, an array's element) this save changed is given its earlier bytes
// only while it still holds the save's bytes. A value another program wrote since, in the
// same record, stays, whether the save had changed it too or not; a record the save never
// wrote is not touched. A record that lay past the end of its file had no bytes to keep and
// is left where it is: such records are added past the count of a counters slot, which the
// failed save never raised, so no reader sees them. A file the save wrote is written back
// whole, or removed when it did not exist, only while it holds what the save left there: a
// file another program wrote since is left as it is.

#include "platform/vb/archive.h"
#include "platform/vb/record_save.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace amb::archives {

// The words a failure message gets when putting back what the save wrote failed too.
std::string restoreFailedNote(const std::string& file);

class WriteGuard : private vb::WriteWatch
{
public:
    WriteGuard() = default;
    // Puts everything back unless committed or already rolled back.
    ~WriteGuard();
    WriteGuard(const WriteGuard&) = delete;
    WriteGuard& operator=(const WriteGuard&) = delete;

    // Keeps record n of `file` as it is now and watches the file's writes, as above. False,
    // with failed() the file, when it cannot be read: the save must not write it then. Without
    // the record's type the whole record counts as one value.
    bool keep(vb::RandomFile& file, long n) { return keep(file, n, nullptr); }
    template <class R> bool keep(vb::Archive<R>& archive, long n)
    {
        static const std::vector<vb::FieldSpan> values = vb::elementSpans<R>();
        return keep(archive.file(), n, &values);
    }
    // Keeps record n of `file` as the caller read it just now under the record's lock, which it
    // holds until it has written the record (`bytes`, and whether it lay in the file), without
    // reading it again; watched as keep() watches.
    template <class R>
    void keepRead(vb::Archive<R>& archive, long n, std::string bytes, bool existed)
    {
        static const std::vector<vb::FieldSpan> values = vb::elementSpans<R>();
        keepRead(archive.file(), n, std::move(bytes), existed, &values, true);
    }
    // Keeps the whole file at `path` (its bytes, or that it does not exist; once, the first
    // keep wins), runs `write`, and takes what the file holds after it. False, with failed()
    // the file and `write` not run, when the file exists and cannot be read; else what `write`
    // returned (failed() empty).
    bool writeFile(const std::string& path, const std::function<bool()>& write);

    // The save reached its end: nothing is put back. The files kept are watched no more.
    void commit();

    // Puts back what was kept, the last first, and ends the guard. Returns "" when all was put
    // back, else the first file that could not be (the others are still tried). Must not be
    // called while this program holds the lock of a kept record: the lock taken to put it
    // back would end that one.
    std::string rollback();

    // rollback(), then `message` as it is, or with restoreFailedNote() of the file that could
    // not be put back.
    std::string undo(const std::string& message);

    // The file a keep could not read.
    const std::string& failed() const { return failed_; }

private:
    struct Kept
    {
        vb::RandomFile* file = nullptr; // a record of an open archive; nullptr: a whole file
        long record = 0;
        std::string path;
        bool existed = false;
        std::string bytes;                                  // before the save's first write
        const std::vector<vb::FieldSpan>* values = nullptr; // nullptr: the record is one value
        bool written = false;                               // the save wrote it
        bool underLock = false; // bytes read under the lock the writer holds as it writes
        bool lost = false;                                  // its file object went away first
        std::string after;                                  // what the save's last write left
        bool afterExists = false;                           // a whole file: there after the write
        bool afterKnown = false;                            // a whole file: read after the write
    };
    bool keep(vb::RandomFile& file, long n, const std::vector<vb::FieldSpan>* values);
    void keepRead(vb::RandomFile& file, long n, std::string bytes, bool existed,
                  const std::vector<vb::FieldSpan>* values, bool underLock);
    void unwatchAll();
    std::string putBack(Kept& k);
    // The kept records of `file` from `first` to `first + count - 1`.
    template <class F> void eachKept(const vb::RandomFile& file, long first, long count, F&& f);

    void writing(vb::RandomFile& file, long first, long count, std::string_view bytes) override;
    void wrote(vb::RandomFile& file, long first, long count, bool ok) override;
    void moved(vb::RandomFile& from, vb::RandomFile& to) override;
    void gone(vb::RandomFile& file) override;

    std::vector<Kept> kept_;
    // What is kept, found without a walk over kept_ (the position in it): a save of many
    // records keeps each once, and a write of a run finds its kept records in one range.
    std::map<std::pair<const vb::RandomFile*, long>, std::size_t> records_;
    std::map<std::string, std::size_t> files_;
    std::vector<vb::RandomFile*> watched_;
    std::string failed_;
    bool done_ = false;
};

} // namespace amb::archives
