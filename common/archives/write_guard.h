#pragma once
// The guard of a save that writes several records or files: what the save wrote is put back
// unless the save reached its end.
//
//     amb::archives::WriteGuard guard;
//     if (!guard.keep(art, n) || !art.put(n, changed)) return guard.undo(message);
//     if (!guard.writeFile(rowsPath, rowsLimit, [&] { return writeRows(...); }))
//         return guard.undo(message);
//     guard.commit();                        // the save reached its end: all stays
//
// Before a record is written the save names it to the guard (once: the first keep wins), and
// a file it writes through the guard. From then on the guard watches the record's open file:
// just before each write of the record it reads the record as the file holds it then (under
// the lock the writer holds), and it takes what the write put there. So it knows, value by
// value (a field, an array's element), which bytes are the save's own: a value the file holds
// otherwise than the save's last write of it (or than the keep, before the first) was written
// by another program meanwhile, and what the file held then is what the save's next write of
// that value is put back to. Without commit(), rollback() or the destructor puts back, the last
// kept first, each record under its lock as the file holds it then: a value this save changed
// is given its earlier bytes only while it still holds the save's bytes, so a value another
// program wrote since, before or between the save's writes of the record, stays, whether the
// save had changed it too or not. A running total (a number several programs raise and lower
// by increments: stock, committed and ordered quantities, progressives; the members a record
// names in its `runningTotals`) is put back by taking off the save's own increments from what
// the file holds, so that what another program added meanwhile stays in it. A record the save
// never wrote is not touched. A record that lay past the end of its file had no bytes to keep
// and is left where it is. So is a record added past the count of a counters slot
// (keepPastCount), whatever the file holds there (an earlier year's record below a count the
// annual reset lowered, what a failed save left): no reader sees it, since the failed save
// never raised the count, and another program that takes the slot after the failure stores
// its own records there, which a put-back of the old bytes would spoil. A file the save wrote
// is written back whole, or removed when it did not exist, only while it holds what the save
// left there: a file another program wrote since is left as it is.
//
// A record names its running totals beside its field table, each a number (or an array of
// numbers) of the table:
//
//     static constexpr auto runningTotals = std::tuple{&RecArticolo::disponibile, ...};

#include "platform/vb/archive.h"
#include "platform/vb/record_save.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace amb::archives {

// One value of a record to the guard: where its bytes lie and, for a running total, how to
// read and write them as a number.
struct GuardedValue
{
    int offset = 0;
    int size = 0;
    double (*load)(const char* in) = nullptr; // nullptr: not a running total
    void (*store)(double value, char* out) = nullptr;
};

namespace guard_detail {

// The number a member holds, or each element of its array holds.
template <class M> struct NumberOf
{
    using type = M;
};
template <class T, std::size_t N> struct NumberOf<std::array<T, N>>
{
    using type = T;
};
template <class P> struct MemberOf;
template <class R, class M> struct MemberOf<M R::*>
{
    using type = M;
};

template <class T> double loadTotal(const char* in)
{
    return static_cast<double>(vb::record_detail::loadNumber<T>(in));
}

template <class T> void storeTotal(double value, char* out)
{
    if constexpr (std::is_integral_v<T>)
        vb::record_detail::storeNumber(out, static_cast<T>(std::llround(value)));
    else
        vb::record_detail::storeNumber(out, static_cast<T>(value));
}

template <class R, class M> constexpr bool runningTotal(M R::*member)
{
    if constexpr (requires { R::runningTotals; })
        return std::apply(
            [&](const auto&... total) {
                return (false || ... || vb::record_detail::sameMember(total, member));
            },
            R::runningTotals);
    else
        return false;
}

// Whether every running total R names is a number, or an array of numbers, of its table.
template <class R> constexpr bool runningTotalsInTable()
{
    if constexpr (requires { R::runningTotals; }) {
        constexpr std::size_t fields = std::tuple_size_v<std::remove_cv_t<decltype(R::fields)>>;
        return std::apply(
            [](const auto&... total) {
                return (
                    true && ... &&
                    (std::is_arithmetic_v<typename NumberOf<
                         typename MemberOf<std::remove_cvref_t<decltype(total)>>::type>::type> &&
                     vb::fieldIndex<R>(total) < fields));
            },
            R::runningTotals);
    } else {
        return true;
    }
}

} // namespace guard_detail

// R's values: each field of its table, an array split into its elements (so that two programs
// writing two instalments of one array write two values), its running totals marked.
template <class R> std::vector<GuardedValue> guardedValues()
{
    static_assert(guard_detail::runningTotalsInTable<R>(),
                  "a running total is not a field of the record's table");
    std::vector<GuardedValue> values;
    int offset = 0;
    const auto add = [&](const auto& field) {
        const int each = field.size() / field.elements();
        GuardedValue value;
        value.size = each;
        using M = typename guard_detail::MemberOf<std::remove_cv_t<decltype(field.member)>>::type;
        using T = typename guard_detail::NumberOf<M>::type;
        if constexpr (std::is_arithmetic_v<T>) {
            if (guard_detail::runningTotal(field.member)) {
                value.load = &guard_detail::loadTotal<T>;
                value.store = &guard_detail::storeTotal<T>;
            }
        }
        for (int k = 0; k < field.elements(); ++k, offset += each) {
            value.offset = offset;
            values.push_back(value);
        }
    };
    std::apply([&](const auto&... f) { (add(f), ...); }, R::fields);
    return values;
}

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
        static const std::vector<GuardedValue> values = guardedValues<R>();
        return keep(archive.file(), n, &values);
    }
    // Keeps record n of `file` as the caller read it just now under the record's lock, which it
    // holds until it has written the record (`bytes`, and whether it lay in the file), without
    // reading it again before that write; watched as keep() watches (each later write of the
    // record is read before, as after a keep()). A record kept already stays as kept: the
    // bytes are then what its next write finds the record holding, read under that lock.
    template <class R>
    void keepRead(vb::Archive<R>& archive, long n, std::string bytes, bool existed)
    {
        static const std::vector<GuardedValue> values = guardedValues<R>();
        keepRead(archive.file(), n, std::move(bytes), existed, &values, true);
    }
    // keepRead() of records `first` to `first + count - 1`, read here in one run under the lock
    // the caller holds over them until it has written them (records past a counters slot's
    // count are named by keepPastCount() instead). False, with failed() the file, when they
    // cannot be read.
    template <class R> bool keepRun(vb::Archive<R>& archive, long first, long count)
    {
        static const std::vector<GuardedValue> values = guardedValues<R>();
        return keepRun(archive.file(), first, count, &values);
    }
    // Names records `first` to `first + count - 1`, added past the count of a counters slot
    // under the slot's lock, as lying in no file: nothing is read or kept of them and nothing is
    // ever put back there (a later keep or keepRead of them adds nothing), so that what another
    // program stores there once the slot's lock is let go stays as it stored it.
    template <class R> void keepPastCount(vb::Archive<R>& archive, long first, long count)
    {
        static const std::vector<GuardedValue> values = guardedValues<R>();
        keepAbsent(archive.file(), first, first + count - 1, &values, false);
    }
    // Keeps the whole file at `path` (its bytes, or that it does not exist; once, the first
    // keep wins), runs `write`, and takes what the file holds after it. False, with failed()
    // the file and `write` not run, when the file exists and cannot be read; else what `write`
    // returned (failed() empty). `limit` is the most bytes the file holds as the suite writes
    // it (its records, or its lines, at most): the guard holds the file in memory before and
    // after the write, so a longer one (a sparse file of a gigabyte in its place) is taken for
    // a file that cannot be read, refused before anything is read, and costs the save nothing.
    bool writeFile(const std::string& path, long long limit, const std::function<bool()>& write);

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
        // Each value as it was before the save's writes of it: before its first, or as another
        // program left it between two of them.
        std::string bytes;
        const std::vector<GuardedValue>* values = nullptr; // nullptr: the record is one value
        bool written = false;                              // the save wrote it
        bool underLock = false; // bytes read under the lock the writer holds as it writes
        bool lost = false;      // its file object went away first
        std::string after;      // what the save's last write left (before it: the keep)
        std::string before;     // with running totals: the record just before the last write
        std::vector<double> increments; // per value: the save's own increments of a total
        long long limit = 0;            // a whole file: the most bytes it holds
        bool afterExists = false;       // a whole file: there after the write
        bool afterKnown = false;        // a whole file: read after the write
        bool totals = false;            // its values hold running totals
        // Read by the writer under its lock since the last write: what the next one finds.
        bool found = false;
        bool foundExisted = false;
        std::string foundBytes;
        // A run of records kept in one read (keepRun) that lay past the end of the file, or
        // named past a count (keepPastCount): records `record` .. `record + absent.size() - 1`,
        // each with its state, none with bytes of its own (empty: a single record). Such a
        // record, once the save wrote it, is never put back (it lay in no file when kept), nor
        // is one past a count ever; one past the end that a read under the lock finds before the
        // save wrote it is kept from then on as a record of its own (a part of the run, put back
        // in its place).
        std::vector<unsigned char> absent;
        std::vector<std::size_t> parts; // the run's records kept as their own (their places)
        bool part = false;              // a record of an absent run, kept as its own
    };
    // The states of a record of an absent run.
    enum : unsigned char {
        notWritten, // kept, not yet written
        notPutBack, // written, or past a count: never put back
        keptAsPart, // kept as a record of its own (Kept::parts)
    };
    // Where record n of `file` is kept: its own Kept (a single record or a part of a run), or
    // the absent run that holds it with its place there; neither when it is not kept.
    struct Place
    {
        std::size_t kept = npos;
        std::size_t run = npos;
        std::size_t at = 0;
        explicit operator bool() const { return kept != npos || run != npos; }
    };
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    Place place(const vb::RandomFile& file, long n) const;
    // Records `from` .. `to` of `file` kept as absent runs: past its end (`found`: those kept
    // already taken as found there under the lock, as keepRead() takes them), or past a count
    // (never put back; those kept already stay as they are).
    void keepAbsent(vb::RandomFile& file, long from, long to,
                    const std::vector<GuardedValue>* values, bool found);
    void watchFile(vb::RandomFile& file);
    // A new Kept for record n of `file`, its bytes still to be given, the file watched.
    Kept& newKept(vb::RandomFile& file, long n, const std::vector<GuardedValue>* values,
                  bool underLock);
    bool keep(vb::RandomFile& file, long n, const std::vector<GuardedValue>* values);
    void keepRead(vb::RandomFile& file, long n, std::string bytes, bool existed,
                  const std::vector<GuardedValue>* values, bool underLock);
    bool keepRun(vb::RandomFile& file, long first, long count,
                 const std::vector<GuardedValue>* values);
    // The values of `now` that differ from what the save's last write of them left (from the
    // keep, before the first) were written by another program: what is put back to from now on.
    static void takeOthers(Kept& k, const std::string& now);
    void unwatchAll();
    std::string putBack(Kept& k);
    // The kept records of `file` from `first` to `first + count - 1`, in their order: f(Kept&)
    // for each kept with its own bytes, absent(state, n) for each other record of an absent run.
    template <class F, class A>
    void eachKept(const vb::RandomFile& file, long first, long count, F&& f, A&& absent);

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
