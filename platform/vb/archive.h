#pragma once
// Random-access archives of fixed-length records.
//
//     vb::Err err;
//     vb::Archive<RecTot> tot(err);
//     tot.open(install.companyFile(0, "ambrelo.tot"));   // created when missing
//     RecTot slot = tot.get(1);                           // past the end: an empty record
//     slot.count += 1;
//     if (!tot.put(1, slot)) ...                          // past the end: the file grows
//
// Record n lives at byte (n - 1) x length. The file is opened shared for reading and writing
// and stays open until close() or destruction, like the archives a program opens at start.
// Reading a record that lies wholly past the end of the file gives an empty record (texts
// empty, numbers zero) and records nothing; a record cut short by the end of the file reads
// its missing bytes as zero. Failures are recorded in the Err given at construction.
// read() tells the three apart where get() does not:
//
//     switch (tot.read(1, slot)) {
//     case vb::ReadStatus::Found: ...
//     case vb::ReadStatus::PastEnd: ...   // no such record: an empty one
//     case vb::ReadStatus::Failed: ...    // the error is in err
//     }

#include "platform/vb/error.h"
#include "platform/vb/records.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

class RandomFile;

// Told of the writes made through one open file, so that a save's guard learns what the save
// itself wrote, whichever routine wrote it. writing() comes just before records `first` ..
// `first + count - 1` are written with `bytes` (whole records; empty: made zero bytes),
// wrote() just after it, with whether the write succeeded. moved() when the file object is
// moved into another, gone() when it is destroyed or another file is moved into it: the
// watch ends with either.
class WriteWatch
{
public:
    virtual void writing(RandomFile& file, long first, long count, std::string_view bytes) = 0;
    virtual void wrote(RandomFile& file, long first, long count, bool ok) = 0;
    virtual void moved(RandomFile& from, RandomFile& to) = 0;
    virtual void gone(RandomFile& file) = 0;

protected:
    ~WriteWatch() = default;
};

enum class Access {
    ReadWrite, // created when missing; a file that may only be read is opened for reading
    Read,      // never created: a missing file is FileNotFound
};

// What reading a record found.
enum class ReadStatus {
    Found,   // the record lies (at least in part) inside the file
    PastEnd, // it lies wholly past the end of the file: an empty record, no error
    Failed,  // the number is bad, the file is not open or the read failed: error recorded
};

// The untyped file under an archive: records of a fixed length addressed by number.
class RandomFile
{
public:
    RandomFile(Err& err, int recordLength);
    ~RandomFile();
    RandomFile(RandomFile&& other) noexcept;
    RandomFile& operator=(RandomFile&& other) noexcept;
    RandomFile(const RandomFile&) = delete;
    RandomFile& operator=(const RandomFile&) = delete;

    // Opens the file for reading and writing, creating it when missing. A file that may only
    // be read is opened for reading, and writes to it then fail. With Access::Read the file
    // is opened for reading only and never created. Returns false and records the error when
    // it cannot be opened at all. An open file is closed first. A symbolic link in the file's
    // place is refused, never followed: PathFileAccess ("Collegamento simbolico non ammesso").
    bool open(const std::string& path, Access access = Access::ReadWrite);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    int recordLength() const { return recordLength_; }

    // Whole records in the file (a partial last record is not counted).
    long records() const;
    // Bytes of the file.
    long long size() const;

    // The record's bytes, `recordLength()` of them; bytes past the end of the file are zero.
    // `exists` (when given) tells whether any byte of the record lay inside the file.
    // A number below 1 or a file that is not open records an error and gives zeros.
    std::string read(long n, bool* exists = nullptr);
    // The same into `bytes`, telling a record past the end from a failed read.
    ReadStatus read(long n, std::string& bytes);
    // Writes the record's bytes (cut or zero-padded to the record length), extending the file.
    [[nodiscard]] bool write(long n, std::string_view bytes);
    // Records `first` to `first + count - 1` in one read: the bytes of those that lie inside
    // the file (the last one perhaps in part), without padding. Errors as read().
    std::string readRun(long first, long count);
    // The same into `bytes`, whose memory is kept from one run to the next; false when the
    // read failed (a run of no records is read).
    bool readRun(long first, long count, std::string& bytes);
    // The same into `out`, room for `count` records, memory the caller keeps and need not
    // clear; `got` tells the bytes read (those read before a failure too).
    bool readRun(long first, long count, char* out, std::size_t& got);
    // The same, but a run that cannot be read records no error: false then, for a caller that
    // reads those records one by one instead, each failing as read() fails.
    [[nodiscard]] bool tryReadRun(long first, long count, std::string& bytes);
    // Writes `bytes`, whole records, as records `first`, `first + 1`... in one write.
    [[nodiscard]] bool writeRun(long first, std::string_view bytes);
    // Cuts the open file to its first `count` records (extends it with zero bytes when it is
    // shorter): the file opened is changed, never another put under its name since. Errors as
    // write(); the watches are not told.
    [[nodiscard]] bool truncate(long count);
    // Records `first` to `first + count - 1` made zero bytes, the file extended to hold them
    // (what lies after them kept); where the file system can, their blocks are released
    // rather than zeros written, so that single records written into them later cost what
    // they cost anywhere. Errors as writeRun().
    [[nodiscard]] bool zeroRun(long first, long count);
    // Cuts the file to its first `bytes` bytes when it is longer: what a write of records past
    // its end added goes again. Errors as writeRun().
    [[nodiscard]] bool shorten(long long bytes);

    // Tells the system that the open file is read in runs at scattered places, each read asking
    // for all it needs: nothing is read ahead of them (a sparse file's holes are not filled in
    // ahead of a read that will not come). Nothing for a file that is not open.
    void readsInRuns();

    // Makes every write of this file a count (write_order.h), whatever file is opened in it:
    // what this process changed in other files since the last barrier is put on the disk
    // before the write, and the write itself after it, before the write returns. A flush that
    // fails fails the write, its error naming the file not flushed (nothing written then when
    // it was another file's).
    void countWrites() { counts_ = true; }
    // Puts on the disk what this process changed in other files since the last barrier: before
    // a write of this file that is only sound with them there (a mark naming another file's
    // record). False, the error recorded naming the file that could not be flushed, when one
    // could not.
    [[nodiscard]] bool flushOthers();
    // The open file is put on the disk by the next barrier though this process did not change
    // it: before a count that covers what another program wrote in it and left to the system.
    void flushAtNextBarrier();
    // Puts on the disk the bytes written through this file, and nothing else (no other file,
    // no folder's entries): a work copy before the rename that gives it its name. False, the
    // error recorded naming the file, when it could not be flushed.
    [[nodiscard]] bool flush();
    // Starts putting on the disk what was written through this file so far, without waiting,
    // so that the flush() to come waits for less: a long write's runs go out while the next
    // ones are made. It promises nothing; only flush() does.
    void startFlush();

    // The descriptor, for locks taken on this open file.
    int descriptor() const { return fd_; }
    Err& err() const { return *err_; }

    // Tells `watch` of every write from now on, until unwatch() (once however often it is
    // given). The watch must not write through this file from its calls.
    void watch(WriteWatch& watch);
    void unwatch(WriteWatch& watch);

private:
    bool checkNumber(long n);
    void telling(long first, long count, std::string_view bytes);
    bool told(long first, long count, bool ok);
    void endWatches();
    // A count's write in between: the barrier before it, its own flush after it.
    bool beforeCount();
    bool afterCount(bool written);

    Err* err_;
    int recordLength_;
    int fd_ = -1;
    std::string path_;
    std::vector<WriteWatch*> watches_;
    bool counts_ = false;
};

template <class R> class Archive
{
public:
    static_assert(layoutMatches<R>(), "the field table does not add up to the record length");

    explicit Archive(Err& err) : file_(err, R::length) {}

    bool open(const std::string& path, Access access = Access::ReadWrite)
    {
        return file_.open(path, access);
    }
    void close() { file_.close(); }
    bool isOpen() const { return file_.isOpen(); }
    const std::string& path() const { return file_.path(); }

    // Record n; an empty record when it lies past the end of the file.
    R get(long n)
    {
        return file_.read(n, bytes_) == ReadStatus::Found ? decodeRecord<R>(bytes_) : R{};
    }
    // Record n into `record`; false (and an empty record) when it lies past the end of the
    // file or cannot be read.
    bool get(long n, R& record)
    {
        const bool exists = file_.read(n, bytes_) == ReadStatus::Found;
        record = exists ? decodeRecord<R>(bytes_) : R{};
        return exists;
    }
    // Record n into `record` (an empty record unless Found).
    [[nodiscard]] ReadStatus read(long n, R& record)
    {
        const ReadStatus status = file_.read(n, bytes_);
        record = status == ReadStatus::Found ? decodeRecord<R>(bytes_) : R{};
        return status;
    }
    // read() of the members named only, the record's other members left as they are: for a
    // list that shows a few members of many records. The bytes are read into `bytes`, whose
    // memory is kept from one call to the next; unless Found the members are an empty record's.
    template <auto... members>
    [[nodiscard]] ReadStatus readMembers(long n, R& record, std::string& bytes)
    {
        const ReadStatus status = file_.read(n, bytes);
        if (status == ReadStatus::Found) {
            decodeMembers<R, members...>(bytes, record);
        } else {
            const R empty{};
            ((record.*members = empty.*members), ...);
        }
        return status;
    }
    // Field number `index` of record n (decodeField), the empty record's past the end.
    template <std::size_t index> auto getField(long n)
    {
        bool exists = false;
        const std::string bytes = file_.read(n, &exists);
        if (exists)
            return decodeField<R, index>(bytes);
        const R empty{};
        return empty.*(std::get<index>(R::fields).member);
    }
    [[nodiscard]] bool put(long n, const R& record) { return file_.write(n, encodeRecord(record)); }

    // Whole records in the file.
    long records() const { return file_.records(); }

    RandomFile& file() { return file_; }

private:
    RandomFile file_;
    // The bytes of the record read last, kept so that a read of a record makes no text of them.
    std::string bytes_;
};

// The records of an archive up to `last` read in runs, for a scan in rising record order that
// decodes what it needs of each record:
//
//     vb::RecordRuns<RecFattura> runs(fte, count);
//     for (long n = 1; n <= count; ++n) {
//         std::string_view bytes = runs.bytes(n);   // empty: past the end of the file
//         ...
//     }
//
// bytes(n) gives record n's bytes, cut short when the file ends inside it and empty when it
// lies wholly past the end or its run could not be read (the error is in the archive's Err):
// where get(n) gives an empty record. The view lasts until the next call.
template <class R> class RecordRuns
{
public:
    RecordRuns(Archive<R>& archive, long last, long perRun = 1024)
        : file_(archive.file()), last_(last), perRun_(perRun < 1 ? 1 : perRun)
    {
    }
    // The same reading into `buffer`, whose memory is kept from one pass to the next.
    RecordRuns(Archive<R>& archive, long last, long perRun, std::string& buffer)
        : RecordRuns(archive, last, perRun)
    {
        buffer_ = &buffer;
    }

    // Runs as long as the pass shows it needs, for one that may ask for few of the records
    // (a pass beside another that skips most): the first run is of one record, each next one
    // twice the run before while at least one record in sixteen of that run was asked for, half
    // of it otherwise, never more than `perRun`. A pass asking for every record soon reads full
    // runs; one asking for one record in hundreds reads little more than those.
    void sizeToUse() { sized_ = true; }

    std::string_view bytes(long n)
    {
        ++used_;
        if (!loaded_ || n < runFirst_ || n >= runFirst_ + span_) {
            runFirst_ = n;
            const long left = last_ - n + 1;
            long count = left < 1 ? 1 : (left < perRun_ ? left : perRun_);
            if (sized_) {
                if (loaded_)
                    length_ = (used_ - 1) * 16 >= span_ ? std::min(span_ * 2, perRun_)
                                                        : std::max(span_ / 2, 1L);
                count = std::min(count, length_);
                used_ = 1;
            }
            span_ = sized_ ? count : perRun_;
            // The memory only grows, to the longest run read into it, and is never cut to the
            // bytes a run gave: a shorter run, the last one of a pass, leaves no room to be
            // cleared again by the next pass.
            std::string& run = this->run();
            const std::size_t room =
                static_cast<std::size_t>(count) * static_cast<std::size_t>(R::length);
            if (run.size() < room)
                run.resize(room);
            file_.readRun(n, count, run.data(), got_);
            loaded_ = true;
        }
        const std::size_t at =
            static_cast<std::size_t>(n - runFirst_) * static_cast<std::size_t>(R::length);
        if (at >= got_)
            return {};
        return std::string_view(run().data(), got_).substr(at, static_cast<std::size_t>(R::length));
    }

    // Record n's bytes, whole, when the run read last holds them: a record given by a read
    // made already, which can raise no error.
    bool held(long n, std::string_view& out)
    {
        if (!loaded_ || n < runFirst_ || n >= runFirst_ + span_)
            return false;
        const std::size_t at =
            static_cast<std::size_t>(n - runFirst_) * static_cast<std::size_t>(R::length);
        if (at + static_cast<std::size_t>(R::length) > got_)
            return false;
        out = std::string_view(run().data() + at, static_cast<std::size_t>(R::length));
        ++used_;
        return true;
    }

private:
    RandomFile& file_;
    long last_;
    long perRun_;
    long runFirst_ = 0;
    bool loaded_ = false;
    std::size_t got_ = 0; // the bytes the run read last gave
    long span_ = 0;       // the records a run read holds room for
    bool sized_ = false;
    long length_ = 1; // the next run's records, sized to use
    long used_ = 0;   // the records asked for since the run read last
    std::string& run() { return buffer_ ? *buffer_ : run_; }

    std::string run_;
    std::string* buffer_ = nullptr;
};

} // namespace vb
