#include "common/archives/unique_stamp.h"

#include "common/records/ddt.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "common/records/order_row.h"
#include "platform/vb/optional_file.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace amb::archives {

using records::CounterSlot;

namespace {

// The stamps from `from` on that `member` holds in records 1 .. count of an archive, read in
// one pass over its bytes, in runs of records into `bytes` (a record the file does not hold
// reads as 0). Only those can meet a stamp taken from `from` forwards, so the earlier ones,
// nearly all of them, are not kept. The memory of `bytes` only grows, to the longest run read
// into it: a run read into it fills no fresh memory and clears none.
template <auto member>
void collect(vb::RandomFile& file, long count, double from, std::vector<double>& out,
             std::string& bytes)
{
    static_assert(std::is_same_v<vb::MemberType<member>, double>);
    constexpr auto offset =
        static_cast<size_t>(vb::fieldOffset<vb::RecordOf<member>, vb::fieldIndex<member>()>());
    constexpr long perRun = 1024;
    if (count <= 0 || !file.isOpen())
        return;
    const size_t length = static_cast<size_t>(file.recordLength());
    const size_t whole = static_cast<size_t>(perRun) * length;
    if (bytes.size() < std::min(whole, static_cast<size_t>(count) * length))
        bytes.resize(std::min(whole, static_cast<size_t>(count) * length));
    size_t got = 0;
    for (long first = 1; first <= count; first += perRun) {
        const long run = std::min(perRun, count - first + 1);
        // A run cut short by the end of the file (or a failure, in the file's Err) reads the
        // records it lacks as 0, and so do the runs after it, which are not read.
        if (first == 1 || got == whole)
            file.readRun(first, run, bytes.data(), got);
        else
            got = 0;
        for (long k = 0; k < run; ++k) {
            const size_t at = static_cast<size_t>(k) * length + offset;
            double value = 0;
            if (at + sizeof value <= got)
                std::memcpy(&value, bytes.data() + at, sizeof value);
            if (value >= from)
                out.push_back(value);
        }
    }
}

// The stamp from `from` on that `member` holds in record `n` of an archive, when the file holds
// it (a failure is in the file's Err).
template <auto member>
void collectOne(vb::RandomFile& file, long n, double from, std::vector<double>& out)
{
    static thread_local std::string bytes;
    constexpr auto offset =
        static_cast<size_t>(vb::fieldOffset<vb::RecordOf<member>, vb::fieldIndex<member>()>());
    if (!file.isOpen() || file.read(n, bytes) != vb::ReadStatus::Found)
        return;
    double value = 0;
    if (offset + sizeof value <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, sizeof value);
    if (value >= from)
        out.push_back(value);
}

// Every stamp from `from` on that the invoices, movements and journal entries carry, sorted;
// with them the stamp of the header an invoice's or a receipt's save lost by a crash left past
// the count of its slot, and the key of a custody document's block so left, which the next
// save of that kind may claim as that save's (and cancel what carries it): a document given it
// meanwhile would lose its movements there.
std::optional<std::vector<double>> stampsInUse(CountersFile& tot, const StampedFiles& files,
                                               double from)
{
    // Every count first: one that cannot be read is no empty archive, whose stamps a new one
    // could take again (the failure in tot's Err).
    const std::optional<long> issued = slotCount(tot, CounterSlot::FattureEmesse);
    const std::optional<long> movements = slotCount(tot, CounterSlot::MovimentiMagazzino);
    const std::optional<long> entries = slotCount(tot, CounterSlot::MovimentiContabili);
    const std::optional<long> ddt =
        files.bol ? slotCount(tot, CounterSlot::DocumentiTrasporto) : 0L;
    const std::optional<long> received =
        files.ftr ? slotCount(tot, CounterSlot::FattureRicevute) : 0L;
    const std::optional<long> receipts =
        files.ric ? slotCount(tot, CounterSlot::RicevuteFiscali) : 0L;
    const std::optional<long> deposits =
        files.dep ? slotCount(tot, CounterSlot::ContiDeposito) : 0L;
    const std::optional<long> processing =
        files.lav ? slotCount(tot, CounterSlot::ContiLavorazione) : 0L;
    if (!issued || !movements || !entries || !ddt || !received || !receipts || !deposits ||
        !processing)
        return std::nullopt;
    std::vector<double> stamps;
    // The runs' memory, kept from one stamp to the next (only the memory: every file is read
    // again each time).
    static thread_local std::string bytes;
    if (files.issuedStamps)
        stamps = *files.issuedStamps;
    else
        collect<&records::RecFattura::marcatempo>(files.fte, *issued, from, stamps, bytes);
    collectOne<&records::RecFattura::marcatempo>(files.fte, *issued + 1, from, stamps);
    collect<&records::RecMovMag::marcatempo>(files.mag, *movements, from, stamps, bytes);
    collect<&records::RecMovimento::collegamento>(files.gio, *entries, from, stamps, bytes);
    if (files.bol)
        collect<&records::RecDdt::marcatempo>(*files.bol, *ddt, from, stamps, bytes);
    if (files.ftr) {
        collect<&records::RecFattura::marcatempo>(*files.ftr, *received, from, stamps, bytes);
        collectOne<&records::RecFattura::marcatempo>(*files.ftr, *received + 1, from, stamps);
    }
    if (files.ric) {
        collect<&records::RecFattura::marcatempo>(*files.ric, *receipts, from, stamps, bytes);
        collectOne<&records::RecFattura::marcatempo>(*files.ric, *receipts + 1, from, stamps);
    }
    // The key of the block a new custody document's save lost by a crash left just past the
    // count of its archive, whose movements the next new document of that archive cancels.
    for (const auto& [file, counted] :
         {std::pair{files.dep, *deposits}, std::pair{files.lav, *processing}})
        if (file)
            collectOne<&records::RecRigaOrd::dataora>(
                *file, records::firstRecordOfDocument(counted + 1L), from, stamps);
    std::sort(stamps.begin(), stamps.end());
    return stamps;
}

} // namespace

double uniqueStamp(CountersFile& tot, const StampedFiles& files, vb::Date date, vb::TimeOfDay time)
{
    double stamp = vb::dateTimeSerial(date, time);
    const std::optional<std::vector<double>> inUse = stampsInUse(tot, files, stamp);
    if (!inUse)
        return 0;
    const std::vector<double>& taken = *inUse;
    while (std::binary_search(taken.begin(), taken.end(), stamp)) {
        if (++time.second == 60) {
            time.second = 0;
            if (++time.minute == 60) {
                time.minute = 0;
                if (++time.hour == 24) {
                    time.hour = 0;
                    date = date.addDays(1);
                }
            }
        }
        stamp = vb::dateTimeSerial(date, time);
    }
    return stamp;
}

bool stampInUse(CountersFile& tot, const StampedFiles& files, double stamp)
{
    const std::optional<std::vector<double>> taken = stampsInUse(tot, files, stamp);
    return !taken || std::binary_search(taken->begin(), taken->end(), stamp);
}

bool underStampLock(CountersFile& tot, vb::RandomFile& mag,
                    const std::function<std::string(const std::string& name)>& pathOf,
                    double moment, const std::function<bool(double stamp)>& work, bool& lockFailed,
                    vb::Err& err, const IssuedStamps& readIssued, StampFor stampFor)
{
    vb::RandomFile fte(err, records::RecFattura::length);
    vb::RandomFile gio(err, records::RecMovimento::length);
    vb::RandomFile bol(err, records::RecDdt::length);
    vb::RandomFile ftr(err, records::RecFattura::length);
    vb::RandomFile ric(err, records::RecFattura::length);
    vb::RandomFile dep(err, records::RecRigaOrd::length);
    vb::RandomFile lav(err, records::RecRigaOrd::length);
    const bool custody = stampFor == StampFor::CustodyDocument;
    const std::pair<vb::RandomFile*, const char*> stamped[] = {
        {&fte, "ambrelo.fte"}, {&gio, "ambrelo.gio"}, {&bol, "ambrelo.bol"}, {&ftr, "ambrelo.ftr"},
        {&ric, "ambrelo.ric"}, {&dep, "ambrelo.dep"}, {&lav, "ambrelo.lav"}};
    for (const auto& [file, name] : stamped)
        if (!err && (custody || (file != &dep && file != &lav)) &&
            !file->open(pathOf(name), vb::Access::Read))
            vb::clearIfMissing(err);
    if (err)
        return false;
    // The slot's lock is held, not an update of it made: the counts `work` writes are each a
    // count of its own, flushed by its own update, whose failure the save sees while it can
    // still put back what it wrote (an update nested in this one would leave its flush to a
    // count of slot 7 that never comes, its failure told to nobody). A failure of the lock is in
    // tot's Err; `lockFailed` tells it.
    const SlotHold hold(tot, CounterSlot::FattureEmesse);
    lockFailed = !hold.held();
    if (lockFailed)
        return false;
    vb::Date date;
    vb::TimeOfDay time;
    vb::splitDateTimeSerial(moment, date, time);
    std::vector<double> issued;
    if (readIssued && !readIssued(vb::dateTimeSerial(date, time), issued))
        return false;
    const double stamp =
        archives::uniqueStamp(tot,
                              {fte, mag, gio, &bol, &ftr, &ric, readIssued ? &issued : nullptr,
                               custody ? &dep : nullptr, custody ? &lav : nullptr},
                              date, time);
    if (stamp == 0) {
        // The counts' failure goes where the caller looks for the stamp files'.
        if (!err)
            err = tot.err();
        tot.err().dismiss("handed on to the caller's Err, which names the file");
        return false;
    }
    if (err)
        return false;
    return work(stamp);
}

} // namespace amb::archives
