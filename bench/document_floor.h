#pragma once
// What the floors of the benchmarks that store a document share: a member's place in a
// record's bytes, a counters slot read and locked as ours reads and locks it, and the twin
// companies that let a floor's writes be checked byte for byte against ours.

#include "bench/ours_and_floor.h"
#include "common/records/counters.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/lock.h"
#include "platform/vb/records.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace bench {

// Where `member` starts in its record's bytes.
template <auto member> constexpr size_t offsetOf()
{
    return static_cast<size_t>(vb::fieldOffset<vb::RecordOf<member>, vb::fieldIndex<member>()>());
}

// The value of a number member in a record's bytes, and the same put back.
template <auto member, class Bytes> auto valueOf(const Bytes& r)
{
    std::remove_cvref_t<decltype(vb::RecordOf<member>{}.*member)> v{};
    std::memcpy(&v, r.data() + offsetOf<member>(), sizeof v);
    return v;
}
template <auto member, class V> void putValue(std::string& r, V v)
{
    const std::remove_cvref_t<decltype(vb::RecordOf<member>{}.*member)> w = v;
    std::memcpy(r.data() + offsetOf<member>(), &w, sizeof w);
}

// The counters slot `slot` as the file holds it.
inline amb::records::RecContatore slotOf(vb::Archive<amb::records::RecContatore>& tot,
                                         amb::records::CounterSlot slot)
{
    return tot.get(static_cast<long>(slot));
}

// A counters slot's lock, taken by a floor as ours takes it.
inline vb::FileLock lockSlot(vb::Archive<amb::records::RecContatore>& tot,
                             amb::records::CounterSlot slot)
{
    vb::FileLock lock = vb::lockRecord(tot, static_cast<long>(slot));
    if (!lock.locked())
        throw std::runtime_error("cannot lock the counters");
    return lock;
}

// Two companies made alike, one written by ours and one by the floor: after the same steps
// their files hold the same bytes, which sameFiles() tells (naming the first that differs).
template <class C> struct Twins
{
    explicit Twins(long records) : ours(records), floor(records) {}
    C ours, floor;
    bool sameFiles(std::initializer_list<const char*> names) const
    {
        for (const char* name : names) {
            vb::Err a, b;
            const std::string o = vb::readFile(a, ours.companyFile(name));
            const std::string f = vb::readFile(b, floor.companyFile(name));
            if (a || b || o != f) {
                std::fprintf(stderr, "%s: the floor's bytes are not ours\n", name);
                return false;
            }
        }
        return true;
    }
};

// Ours and the floor timed one after the other in each repetition, as oursAgainstFloor times
// them, with untimed steps before ours (`before`: a window's steps, the files put back) and
// between the two (`after`); at least five pairs.
inline void timedBetweenSteps(benchmark::State& state, const std::function<void()>& before,
                              const std::function<void()>& ours, const std::function<void()>& after,
                              const std::function<void()>& floor)
{
    pairedAgainstFloor(state, before, ours, after, floor);
}

} // namespace bench
