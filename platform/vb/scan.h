#pragma once
// One pass over an archive for a list or a report. The records are read in runs (one read per
// run of a thousand records), each record's bytes go to the caller, who decodes only the
// members it shows or sums, at their declared offsets; a text is converted from Windows-1252
// only when it is asked for as text; the master records the rows point at (customer, supplier,
// article, account) are read once per pass and kept. A report is written like this:
//
//     vb::Masters<RecArticolo, &RecArticolo::codice, &RecArticolo::descrizione> articoli(
//         files.art, articleCount);                       // each article read on its first use
//     int row = 0;
//     const bool read = vb::scan(files.mag, first, last, [&](long n, vb::RecordBytes<RecMovMag> m)
//     {
//         if (m.get<&RecMovMag::annullato>() == 1)           // one member decoded
//             return;
//         const RecArticolo& a = articoli(m.get<&RecMovMag::articolo>());
//         grid.setTextMatrix(++row, 0, a.codice);
//         grid.setTextMatrix(row, 1, m.get<&RecMovMag::descrizione>());   // converted: shown
//         if (vb::val(m.stored<&RecMovMag::documento>()) > 0)            // as stored: parsed
//             ...
//     });
//     if (!read) ...                // a record that could not be read: the Err names the file
//
// The callback may return bool: false ends the pass there. A record past the end of the file
// comes as empty bytes, and its members read as those of an empty record, as Archive::get gives
// it; a record cut short by the end of the file reads its missing bytes as zero. A record inside
// the file that cannot be read ends the pass (CheckedRuns).

#include "platform/vb/archive.h"
#include "platform/vb/checked_runs.h"
#include "platform/vb/records.h"

#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vb {

// One record's bytes, its members decoded one by one when asked for.
template <class R> class RecordBytes
{
public:
    explicit RecordBytes(std::string_view bytes) : bytes_(bytes) {}

    // No record: past the end of the file.
    bool empty() const { return bytes_.empty(); }
    std::string_view bytes() const { return bytes_; }

    // The member as decodeRecord<R> gives it (a text converted to UTF-8, blanks kept); the
    // empty record's member when there is no record.
    template <auto member> MemberType<member> get() const
    {
        static_assert(std::is_same_v<RecordOf<member>, R>, "a member of another record");
        constexpr std::size_t index = fieldIndex<member>();
        constexpr auto f = std::get<index>(R::fields);
        constexpr std::size_t offset = static_cast<std::size_t>(fieldOffset<R, index>());
        constexpr std::size_t size = static_cast<std::size_t>(f.size());
        if (bytes_.empty()) {
            static const R none{};
            return none.*member;
        }
        MemberType<member> value{};
        if (bytes_.size() >= offset + size) {
            f.load(value, bytes_.data() + offset);
        } else {
            std::string buffer(size, '\0');
            if (bytes_.size() > offset)
                buffer.replace(0, bytes_.size() - offset, bytes_.substr(offset));
            f.load(value, buffer.data());
        }
        return value;
    }

    // A text member's bytes as stored (Windows-1252, blanks kept, cut short where the record
    // is), for comparing or parsing without converting; empty when there is no record.
    template <auto member> std::string_view stored() const
    {
        static_assert(std::is_same_v<RecordOf<member>, R>, "a member of another record");
        static_assert(std::is_same_v<MemberType<member>, std::string>, "a text member");
        constexpr std::size_t index = fieldIndex<member>();
        constexpr std::size_t offset = static_cast<std::size_t>(fieldOffset<R, index>());
        constexpr std::size_t size = static_cast<std::size_t>(std::get<index>(R::fields).size());
        return offset < bytes_.size() ? bytes_.substr(offset, size) : std::string_view();
    }

    // The number of bytes the members named are stored in, and those bytes one after the other
    // into `out` (that many), zero where the record is cut short or there is none: two records
    // whose bytes are the same there decode to the same values of those members.
    template <auto... members> static constexpr std::size_t storedSize()
    {
        return (std::size_t{0} + ... +
                static_cast<std::size_t>(std::get<fieldIndex<members>()>(R::fields).size()));
    }
    template <auto... members> void storedBytes(char* out) const
    {
        (storedInto<members>(out), ...);
    }

    // The members named decoded into `record`, its others left as they are.
    template <auto... members> void into(R& record) const
    {
        if (bytes_.empty()) {
            static const R none{};
            ((record.*members = none.*members), ...);
            return;
        }
        decodeMembers<R, members...>(bytes_, record);
    }

    // The whole record.
    R record() const { return bytes_.empty() ? R{} : decodeRecord<R>(bytes_); }

private:
    template <auto member> void storedInto(char*& out) const
    {
        static_assert(std::is_same_v<RecordOf<member>, R>, "a member of another record");
        constexpr std::size_t index = fieldIndex<member>();
        constexpr std::size_t offset = static_cast<std::size_t>(fieldOffset<R, index>());
        constexpr std::size_t size = static_cast<std::size_t>(std::get<index>(R::fields).size());
        if (bytes_.size() >= offset + size) {
            std::memcpy(out, bytes_.data() + offset, size);
        } else {
            const std::size_t there = offset < bytes_.size() ? bytes_.size() - offset : 0;
            if (there > 0)
                std::memcpy(out, bytes_.data() + offset, there);
            std::memset(out + there, 0, size - there);
        }
        out += size;
    }

    std::string_view bytes_;
};

namespace detail {

template <class R, class F> bool scanRuns(CheckedRuns<R>& runs, long first, long last, F& each)
{
    if (first < 1)
        first = 1;
    for (long n = first; n <= last; ++n) {
        std::string_view bytes;
        if (!runs.bytes(n, bytes))
            return false;
        const RecordBytes<R> record(bytes);
        if constexpr (std::is_same_v<std::invoke_result_t<F&, long, RecordBytes<R>>, bool>) {
            if (!each(n, record))
                return true;
        } else {
            each(n, record);
        }
    }
    return true;
}

} // namespace detail

// Records `first` to `last` of the archive in rising order, each given to
// `each(long n, RecordBytes<R>)`; `each` returning false ends the pass. False when a record
// could not be read (the archive's Err names the file): the pass ends before it.
template <class R, class F>
bool scan(Archive<R>& archive, long first, long last, F&& each, long perRun = 1024)
{
    CheckedRuns<R> runs(archive, last, perRun);
    return detail::scanRuns(runs, first, last, each);
}

// The same pass reading its runs into `buffer`, whose memory the caller keeps from one pass to
// the next (a pass repeated on every refresh then fills no fresh memory). Only the memory is
// kept: every pass reads the file again. Passes running at once need buffers of their own.
template <class R, class F>
bool scan(Archive<R>& archive, long first, long last, std::string& buffer, F&& each,
          long perRun = 1024)
{
    CheckedRuns<R> runs(archive, last, perRun, buffer);
    return detail::scanRuns(runs, first, last, each);
}

// A value per key, made by `load` on the key's first use and kept: what a pass looks up many
// times (an account's description by its code) is worked out once.
template <class K, class V> class Kept
{
public:
    explicit Kept(std::function<V(const K&)> load) : load_(std::move(load)) {}

    const V& operator()(const K& key)
    {
        auto it = kept_.find(key);
        if (it == kept_.end())
            it = kept_.emplace(key, load_(key)).first;
        return it->second;
    }

private:
    std::function<V(const K&)> load_;
    std::unordered_map<K, V> kept_;
};

namespace detail {

// The runs of master records a pass reads, for Masters and MasterMembers alike: records
// 1 .. count of an archive in runs of `perRun`, run k (from 0) holding records k * perRun + 1
// on. What of a run lies inside the file (its size taken when the pass began) must come back
// from an open file; failed() tells a run that did not, the error in the file's Err.
template <class R> class MasterRuns
{
public:
    MasterRuns(Archive<R>& archive, long count, long perRun)
        : file_(archive.file()), count_(count), perRun_(perRun < 1 ? 1 : perRun),
          open_(archive.isOpen()), size_(archive.file().size())
    {
    }

    bool failed() const { return failed_; }
    // Whether record n is one the pass takes (1 .. count).
    bool takes(long n) const { return n >= 1 && n <= count_; }
    long runOf(long n) const { return (n - 1) / perRun_; }
    // Where record n lies in its run: its place (from 0) and its first byte.
    std::size_t placeOf(long n) const { return static_cast<std::size_t>((n - 1) % perRun_); }
    std::size_t offsetOf(long n) const { return placeOf(n) * static_cast<std::size_t>(R::length); }

    // The bytes of run `run` whole: perRun records, fewer where count ends.
    std::size_t bytesOf(long run) const
    {
        const long left = count_ - first(run) + 1;
        return static_cast<std::size_t>(left < perRun_ ? left : perRun_) *
               static_cast<std::size_t>(R::length);
    }

    // Run `run` read into `at` (room for bytesOf(run)), `got` the bytes that came back; false
    // when what lay inside the file did not, the error recorded in the file's Err unless one
    // is there.
    bool read(long run, char* at, std::size_t& got)
    {
        const long from = first(run);
        const std::size_t whole = bytesOf(run);
        file_.readRun(from, static_cast<long>(whole / static_cast<std::size_t>(R::length)), at,
                      got);
        const long long inFile = size_ - static_cast<long long>(from - 1) * R::length;
        const long long expected =
            inFile <= 0 ? 0
                        : (inFile < static_cast<long long>(whole) ? inFile
                                                                  : static_cast<long long>(whole));
        if (!open_ || static_cast<long long>(got) >= expected)
            return true;
        failed_ = true;
        if (!file_.err())
            file_.err().raise(ErrorCode::InputPastEnd, file_.path(), from);
        return false;
    }

private:
    long first(long run) const { return run * perRun_ + 1; }

    RandomFile& file_;
    long count_;
    long perRun_;
    bool open_;
    long long size_;
    bool failed_ = false;
};

} // namespace detail

// The memory a Masters reads its runs into, kept by its caller from one pass to the next: the
// blocks a pass filled serve the runs of the next before any new block is taken. One pass at a
// time uses it.
class MastersMemory
{
    template <class R, auto... members> friend class Masters;
    struct Block
    {
        std::unique_ptr<char[]> memory;
        std::size_t size;
    };
    std::vector<Block> blocks_;
};

// Master records by number, each decoded on its first use and kept for the pass, only the
// members named decoded (all of them when none is named). The file is read in runs of
// `perRun` records around the numbers asked for, each run once: a pass that meets a thousand
// articles makes a few reads, not a thousand. A number outside 1 .. count gives an empty record
// and reads nothing; so does a record past the end of the file, or one in a run that cannot be
// read: failed() then tells it, the error in the archive's Err, so that a pass that must not
// take an unreadable master for an empty one can stop.
template <class R, auto... members> class Masters
{
public:
    explicit Masters(Archive<R>& archive, long count = LONG_MAX, long perRun = 64)
        : runs_(archive, count, perRun)
    {
    }
    // The same reading its runs into `memory`, whose blocks the caller keeps from one pass to
    // the next.
    Masters(Archive<R>& archive, long count, long perRun, MastersMemory& memory)
        : runs_(archive, count, perRun), memory_(&memory), spare_(std::move(memory.blocks_))
    {
        memory.blocks_.clear();
    }
    Masters(Masters&&) = default;
    Masters& operator=(Masters&&) = default;
    // The blocks go back to the caller's memory, if any.
    ~Masters()
    {
        if (memory_ == nullptr)
            return;
        for (Block& b : blocks_)
            memory_->blocks_.push_back(std::move(b));
        for (std::size_t k = nextSpare_; k < spare_.size(); ++k)
            memory_->blocks_.push_back(std::move(spare_[k]));
    }

    // Whether a record asked for lay inside the open file and could not be read.
    bool failed() const { return runs_.failed(); }

    const R& operator()(long n)
    {
        if (!runs_.takes(n))
            return none_;
        auto it = kept_.find(n);
        if (it == kept_.end()) {
            const std::string_view bytes = bytesOf(n);
            // Decoded where it is kept: an empty record made there, its members read into it.
            it = kept_.try_emplace(n).first;
            if (!bytes.empty()) {
                if constexpr (sizeof...(members) == 0)
                    it->second = decodeRecord<R>(bytes);
                else
                    decodeMembers<R, members...>(bytes, it->second);
            }
        }
        return it->second;
    }

    // Record n's bytes from the same runs, nothing decoded: for a pass that looks at a member
    // or two as stored. Empty where operator() gives an empty record; the view lasts as long
    // as the Masters.
    std::string_view bytes(long n) { return runs_.takes(n) ? bytesOf(n) : std::string_view(); }

    // Record n as operator() gives it, with the same reads and failures, but decoded into one
    // record kept for the pass and overwritten by the next call: for a pass that meets each
    // record once and keeps nothing of it.
    const R& once(long n)
    {
        if (!runs_.takes(n))
            return none_;
        const std::string_view bytes = bytesOf(n);
        if (bytes.empty())
            return none_;
        if constexpr (sizeof...(members) == 0)
            one_ = decodeRecord<R>(bytes);
        else
            decodeMembers<R, members...>(bytes, one_);
        return one_;
    }

private:
    std::string_view bytesOf(long n)
    {
        const long run = runs_.runOf(n);
        auto it = read_.find(run);
        if (it == read_.end()) {
            char* at = room(runs_.bytesOf(run));
            std::size_t got = 0;
            runs_.read(run, at, got); // a run that failed keeps what came back, failed() tells it
            used_ += got; // what the run did not fill stays for the next
            it = read_.emplace(run, std::string_view(at, got)).first;
        }
        const std::size_t at = runs_.offsetOf(n);
        const std::string_view bytes = it->second;
        return at < bytes.size() ? bytes.substr(at, R::length) : std::string_view();
    }

    // Room for `bytes` more in the kept memory, which is never moved nor cleared: the runs are
    // read into blocks of it one after the other, each block's memory as malloc gives it (or as
    // a pass before left it, a spare block of the caller's memory taken first when it is large
    // enough).
    char* room(std::size_t bytes)
    {
        if (blocks_.empty() || blocks_.back().size - used_ < bytes) {
            const std::size_t size = bytes < blockBytes ? blockBytes : bytes;
            if (nextSpare_ < spare_.size() && spare_[nextSpare_].size >= size)
                blocks_.push_back(std::move(spare_[nextSpare_++]));
            else
                blocks_.push_back({std::make_unique_for_overwrite<char[]>(size), size});
            used_ = 0;
        }
        return blocks_.back().memory.get() + used_;
    }

    detail::MasterRuns<R> runs_;
    using Block = MastersMemory::Block;
    static constexpr std::size_t blockBytes = 64 * 1024;
    MastersMemory* memory_ = nullptr; // the caller's, or none
    std::vector<Block> spare_;        // its blocks, taken in order
    std::size_t nextSpare_ = 0;
    std::vector<Block> blocks_;
    std::size_t used_ = 0; // of the last block
    std::unordered_map<long, std::string_view> read_; // each run read, by its number
    std::unordered_map<long, R> kept_;
    R one_{};
    const R none_{};
};

// Master records by number read as Masters reads them (the same runs, reads and failures), of
// each record of a run read only the bytes its members named are stored in kept, not the run:
// for a pass that meets many masters in any order and looks at a member or two of each (a name
// and a deleted mark), whose runs kept whole would fill memory many times their size. Each run
// is read into one buffer kept for the pass.
//
//     vb::MasterMembers<RecCliente, &RecCliente::ragsoc1, &RecCliente::eliminato> clienti(cli);
//     const std::string nome = clienti.get<&RecCliente::ragsoc1>(numero);
//     if (clienti.failed()) ...   // the archive's Err names the file
//
// A member reads as RecordBytes<R>::get gives it from the record's bytes as Masters::bytes gives
// them: that of an empty record for a number outside 1 .. count or a record past the end of the
// file; a record cut short by the end reads its missing bytes as zero. A record in a run that
// could not be read reads as past the end, failed() telling it.
template <class R, auto... members> class MasterMembers
{
public:
    static_assert(sizeof...(members) > 0, "the members kept are named");

    explicit MasterMembers(Archive<R>& archive, long count = LONG_MAX, long perRun = 64)
        : runs_(archive, count, perRun)
    {
    }

    bool failed() const { return runs_.failed(); }

    // Member `member` (one of those named) of record n.
    template <auto member> MemberType<member> get(long n)
    {
        static_assert(((fieldIndex<member>() == fieldIndex<members>()) || ...),
                      "a member not kept");
        const char* stored = keptOf(n);
        if (!stored) {
            static const R none{};
            return none.*member;
        }
        MemberType<member> value{};
        std::get<fieldIndex<member>()>(R::fields).load(value, stored + offsetOf<member>());
        return value;
    }

private:
    static constexpr std::size_t stride = RecordBytes<R>::template storedSize<members...>();

    // Where member `member` lies in a record's kept bytes: after the members named before it.
    template <auto member> static constexpr std::size_t offsetOf()
    {
        std::size_t at = 0;
        bool found = false;
        ((found = found || fieldIndex<members>() == fieldIndex<member>(),
          at += found ? 0
                      : static_cast<std::size_t>(
                            std::get<fieldIndex<members>()>(R::fields).size())),
         ...);
        return at;
    }

    // Record n's kept bytes; nullptr for no record.
    const char* keptOf(long n)
    {
        if (!runs_.takes(n))
            return nullptr;
        const long run = runs_.runOf(n);
        auto it = runsKept_.find(run);
        if (it == runsKept_.end())
            it = runsKept_.emplace(run, keep(run)).first;
        const Run& r = it->second;
        const std::size_t k = runs_.placeOf(n);
        return k < r.records ? kept_.data() + r.at + k * stride : nullptr;
    }

    // Run `run` read and its records' members kept; the records that came back whole or cut
    // short by the end of the file, none when the run could not be read.
    struct Run
    {
        std::size_t at;      // in kept_
        std::size_t records; // kept
    };
    Run keep(long run)
    {
        const std::size_t whole = runs_.bytesOf(run);
        if (buffer_.size() < whole)
            buffer_.resize(whole);
        std::size_t got = 0;
        Run r{kept_.size(), 0};
        if (!runs_.read(run, buffer_.data(), got))
            return r;
        const std::string_view bytes(buffer_.data(), got);
        r.records = (got + static_cast<std::size_t>(R::length) - 1) / R::length;
        kept_.resize(r.at + r.records * stride);
        for (std::size_t k = 0; k < r.records; ++k)
            RecordBytes<R>(bytes.substr(k * R::length, R::length))
                .template storedBytes<members...>(kept_.data() + r.at + k * stride);
        return r;
    }

    detail::MasterRuns<R> runs_;
    std::string buffer_; // the run being kept
    std::vector<char> kept_;
    std::unordered_map<long, Run> runsKept_; // each run read, by its number
};

// A value worked out from each master record as stored, on the record's first use, and kept by
// number for the pass: the record read once, in runs as Masters reads them, and looked at once
// by `make(RecordBytes<R>)`, so that a pass keeps only what it shows or tests of it (a verdict,
// a code and a description) rather than a decoded record. A number outside 1 .. count gives an
// empty value and reads nothing; a record that could not be read gives an empty value and is
// not kept, with failed() telling it as Masters does.
template <class R, class V> class MasterValues
{
public:
    explicit MasterValues(Archive<R>& archive, long count, long perRun = 64)
        : masters_(archive, count, perRun),
          kept_(static_cast<std::size_t>(count < 0 ? 0 : count) + 1)
    {
    }

    bool failed() const { return masters_.failed(); }

    template <class Make> const V& operator()(long n, Make&& make)
    {
        if (n < 1 || static_cast<std::size_t>(n) >= kept_.size())
            return none_;
        std::optional<V>& value = kept_[static_cast<std::size_t>(n)];
        if (!value) {
            const std::string_view bytes = masters_.bytes(n);
            if (masters_.failed())
                return none_;
            value = make(RecordBytes<R>(bytes));
        }
        return *value;
    }

private:
    Masters<R> masters_;
    std::vector<std::optional<V>> kept_;
    const V none_{};
};

// The records of a second archive read beside a pass over the first, the same numbers in
// rising order (an invoice's second record beside its header): each read in runs and decoded
// into one record kept for the pass, only the members named, as RecordBytes::into gives them
// (those of an empty record past the end of the file, or for an archive that is not open).
//
//     vb::Beside<RecFattura2, &RecFattura2::marcatore, &RecFattura2::rata> seconde(f2e, count);
//     vb::scan(fte, 1, count, [&](long n, vb::RecordBytes<RecFattura> b) {
//         if (!seconde.read(n))
//             return false;             // the second archive's Err names the file
//         const RecFattura2& s = seconde.record();
//         ...
//     });
template <class R, auto... members> class Beside
{
public:
    // The runs are sized to the records asked for (RecordRuns::sizeToUse): a pass beside one
    // that skips most records (one customer's invoices) reads little more than it asks for.
    Beside(Archive<R>& archive, long last, long perRun = 1024) : archive_(archive)
    {
        if (archive.isOpen()) {
            runs_.emplace(archive, last, perRun);
            runs_->sizeToUse();
        }
    }
    // The same reading into `buffer`, whose memory is kept from one pass to the next, as for
    // scan().
    Beside(Archive<R>& archive, long last, long perRun, std::string& buffer) : archive_(archive)
    {
        if (archive.isOpen()) {
            runs_.emplace(archive, last, perRun, buffer);
            runs_->sizeToUse();
        }
    }

    // Record n's members into record(); false when a record inside the file could not be read.
    [[nodiscard]] bool read(long n)
    {
        std::string_view bytes;
        if (runs_ && !runs_->bytes(n, bytes))
            return false;
        RecordBytes<R>(bytes).template into<members...>(record_);
        return true;
    }
    R& record() { return record_; }
    const std::string& path() const { return archive_.path(); }

private:
    Archive<R>& archive_;
    std::optional<CheckedRuns<R>> runs_;
    R record_{};
};

} // namespace vb
