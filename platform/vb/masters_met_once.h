#pragma once
// Master records by number for a pass that meets each record once, in whatever order (a walk of
// the name index over the customers): read in the runs Masters reads, with the same reads and
// failures, but a run is kept only until every record it holds has been met, its memory then
// taken by the next run read. A pass meeting the records in about their own order holds a run
// or two where Masters holds the whole file; one in scattered order holds what Masters holds.
// A record met again after its run was let go has the run read again, and kept from then on.
//
//     vb::MastersMetOnce<RecCliente> clienti(cli);
//     const std::string_view bytes = clienti.bytes(numero);   // until the next call
//     if (clienti.failed()) ...   // the archive's Err names the file

#include "platform/vb/scan.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vb {

template <class R> class MastersMetOnce
{
public:
    explicit MastersMetOnce(Archive<R>& archive, long count = LONG_MAX)
        : runs_(archive, count, perRun)
    {
    }

    // Whether a record asked for lay inside the open file and could not be read.
    bool failed() const { return runs_.failed(); }

    // Record n's bytes as Masters::bytes gives them: empty for a number outside 1 .. count, a
    // record past the end of the file or in a run that could not be read (failed() tells it).
    // The view lasts until the next call.
    std::string_view bytes(long n)
    {
        if (!runs_.takes(n))
            return {};
        // The run and the place of record n (1 or more) as the runs number them, of the run's
        // length known here: a shift and a mask instead of two divisions on every record.
        const auto from = static_cast<std::size_t>(n - 1);
        const auto number = static_cast<long>(from / perRunPlaces);
        if (number != last_) {
            last_ = number;
            run_ = &read_[number];
        }
        Run& r = *run_;
        if (!r.read)
            load(number, r);
        const std::size_t place = from % perRunPlaces;
        const std::size_t at = place * length;
        if (at < r.got && !r.memory) {
            r.kept = true; // met again after it was let go
            load(number, r);
        }
        if (at >= r.got)
            return {};
        const std::string_view bytes(r.memory.get() + at,
                                     r.got - at < length ? r.got - at : length);
        if (!r.kept) {
            r.met |= std::uint64_t{1} << place;
            if (r.met == everyRecordOf(r.got))
                free_.push_back(std::move(r.memory)); // the view stays good until the next read
        }
        return bytes;
    }

private:
    static constexpr long perRun = 64; // a bit of `met` for each record of a run
    static constexpr auto perRunPlaces = static_cast<std::size_t>(perRun);
    static constexpr std::size_t length = static_cast<std::size_t>(R::length);
    static constexpr std::size_t runBytes = static_cast<std::size_t>(perRun) * length;

    struct Run
    {
        std::unique_ptr<char[]> memory; // none before the read, once let go or for no bytes
        std::size_t got = 0;            // the bytes the read gave
        std::uint64_t met = 0;          // the places of the records met
        bool read = false;
        bool kept = false; // read again: kept to the end of the pass
    };

    static std::uint64_t everyRecordOf(std::size_t got)
    {
        const std::size_t records = (got + length - 1) / length;
        return records >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << records) - 1;
    }

    void load(long number, Run& r)
    {
        if (free_.empty()) {
            r.memory = std::make_unique_for_overwrite<char[]>(runBytes);
        } else {
            r.memory = std::move(free_.back());
            free_.pop_back();
        }
        r.read = true;
        r.got = 0;
        runs_.read(number, r.memory.get(), r.got); // a run that failed keeps what came back
        if (r.got == 0)
            free_.push_back(std::move(r.memory));
    }

    detail::MasterRuns<R> runs_;
    std::unordered_map<long, Run> read_; // each run read, by its number
    long last_ = -1;                     // the run of the record asked for last
    Run* run_ = nullptr;
    std::vector<std::unique_ptr<char[]>> free_; // memory of runs let go, for the next
};

} // namespace vb
