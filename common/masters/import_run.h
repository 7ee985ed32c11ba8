#pragma once
// The import of a text file into a master archive, shared by the master programs: the
// encoding check, the cutting of the file into records and fields by a field map, the
// checked conversion into records, and the all-or-nothing write.
//
//     const amb::masters::ImportField<RecCliente> fields[] = {{}, {"Nome", &R::ragsoc1, 40}};
//     auto reading = amb::masters::readImportRecords<RecCliente>(bytes, layout, fields, start,
//                                                                length, values, {}, {});
//     auto wrote = amb::masters::appendImported<CustomerMaster>(tot, cli, src, con,
//                                                               reading.records, {}, {});
//
// The reading is checked before anything is written: a file in another encoding gives no
// record at all; a record that is shorter than the record length (fixed-length files) or
// whose numeric field holds no number is left out and named in the problems, so an import
// writes exactly the records that a test run lists.

#include "common/archives/counters_file.h"
#include "common/mail/address.h"
#include "common/archives/master_archive.h"
#include "common/records/account.h"
#include "platform/vb/archive.h"
#include "platform/vb/codepage.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace amb::masters {

inline constexpr int maxImportRecordLength = 1024;
// A partial test run stops after this many records.
inline constexpr size_t partialImportRecords = 21;

// Whether the bytes look like a text in another encoding than Windows-1252: NUL bytes, a
// byte-order mark, or characters above 127 that all form UTF-8 sequences.
bool looksLikeOtherEncoding(const std::string& bytes);

// How the file is cut into records.
struct ImportLayout
{
    double recordLength = 0; // bytes of a record; the limit of the fields in CR LF files too
    bool crlf = false;       // records end at CR LF (or a lone CR or LF)
    bool skipFirst = false;  // the first record holds headings
    bool partial = false;    // stop after partialImportRecords records
};

// Whether a field the map places at `start` (from 1) for `length` bytes is read from records of
// `recordLength` bytes: both are set and start plus length does not exceed the record length,
// so a field that ends on the record's last byte is not read, as the import always did.
inline bool fieldInRecord(double start, double length, double recordLength)
{
    return start > 0 && length > 0 && start + length <= recordLength;
}

// The records of the file. Fixed-length records: a length below one byte cuts none; a last
// piece shorter than the length is left out and `shortLast` set.
std::vector<std::string> splitImportRecords(const std::string& bytes, const ImportLayout& layout,
                                            bool& shortLast);

// The number a numeric field holds: blanks (0), or a number (sign, digits, decimal point)
// that rounds into 16 bits. Anything else is no number.
bool importNumber(const std::string& text, int16_t& out);

// The problem line of a record left out because of field `label`, of one whose address is no
// mailbox, and of a short last record.
std::string badNumberProblem(long record, const std::string& label);
std::string badAddressProblem(long record, const std::string& address);
std::string shortRecordProblem(long record);

// One importable field of a record: a text cut to `width` characters, a 16-bit number, or a
// Double read by the leading-number rule (a text without a number reads as 0). A field with
// none of the three is only cut: the caller's `finish` converts it. A text that is an e-mail
// address (`mailAddress`) is one mailbox or blank (common/mail/address.h).
template <class Rec> struct ImportField
{
    const char* label = "";
    std::string Rec::*text = nullptr; // null for a number
    int width = 0;
    int16_t Rec::*number = nullptr;
    double Rec::*real = nullptr;
    bool mailAddress = false;
};

// The labels of a field table (place 0 unused) kept as texts for the rows of the map; the
// label of a field number outside the table is empty.
class ImportLabels
{
public:
    template <class Rec, size_t N> explicit ImportLabels(const ImportField<Rec> (&fields)[N])
    {
        labels_.reserve(N);
        for (const ImportField<Rec>& f : fields)
            labels_.emplace_back(f.label);
    }
    const std::string& at(int n) const
    {
        static const std::string none;
        return n >= 1 && static_cast<size_t>(n) < labels_.size() ? labels_[static_cast<size_t>(n)]
                                                                 : none;
    }

private:
    std::vector<std::string> labels_;
};

template <class Rec> struct ImportReading
{
    bool wrongEncoding = false;
    std::vector<Rec> records;
    std::vector<std::string> problems; // one line per record left out
};

// Cuts `bytes` into records of `Rec`. `fields`, `start`, `length` and `values` are indexed by
// field number, place 0 unused: each record updates the values of the fields the map places
// inside the record length (a field the map does not place keeps its value from the record
// before), `replace` may then put the caller's replacements into the values, and each value
// goes into its field. `finish` sets the fields the import does not read.
template <class Rec>
ImportReading<Rec> readImportRecords(const std::string& bytes, const ImportLayout& layout,
                                     std::span<const ImportField<Rec>> fields,
                                     std::span<const double> start, std::span<const double> length,
                                     std::span<std::string> values,
                                     const std::function<void(std::span<std::string>)>& replace,
                                     const std::function<void(Rec&)>& finish)
{
    ImportReading<Rec> out;
    if (looksLikeOtherEncoding(bytes)) {
        out.wrongEncoding = true;
        return out;
    }
    bool shortLast = false;
    const std::vector<std::string> records = splitImportRecords(bytes, layout, shortLast);
    const size_t count = fields.size();
    bool skipped = false;
    long number = 0;
    auto full = [&] { return layout.partial && out.records.size() >= partialImportRecords; };
    for (const std::string& record : records) {
        ++number;
        for (size_t n = 1; n < count; ++n) {
            const double st = start[n];
            const double ln = length[n];
            if (fieldInRecord(st, ln, layout.recordLength)) {
                const size_t from = static_cast<size_t>(st) - 1;
                values[n] = vb::fromCp1252(from < record.size()
                                               ? record.substr(from, static_cast<size_t>(ln))
                                               : std::string());
            }
        }
        if (replace)
            replace(values);
        if (layout.skipFirst && !skipped) {
            skipped = true;
            continue;
        }
        Rec r;
        std::string bad;
        std::string badAddress;
        bool addressRefused = false;
        for (size_t n = 1; n < count; ++n) {
            const ImportField<Rec>& f = fields[n];
            if (f.text)
                r.*f.text = vb::left(values[n], f.width);
            else if (f.real)
                r.*f.real = vb::val(values[n]);
            else if (f.number && !importNumber(values[n], r.*f.number) && bad.empty())
                bad = f.label;
            if (f.text && f.mailAddress && !addressRefused) {
                // The address as it would be stored, and as every sender reads it, trimmed.
                const std::string address = vb::trim(r.*f.text);
                if (!address.empty() && !mail::validAddress(address)) {
                    badAddress = address;
                    addressRefused = true;
                }
            }
        }
        if (!bad.empty()) {
            out.problems.push_back(badNumberProblem(number, bad));
            continue;
        }
        if (addressRefused) {
            out.problems.push_back(badAddressProblem(number, badAddress));
            continue;
        }
        if (finish)
            finish(r);
        out.records.push_back(r);
        if (full())
            break;
    }
    if (shortLast && !full())
        out.problems.push_back(shortRecordProblem(number + 1));
    return out;
}

// Keeps the chart of accounts and its count as they were until commit(); destroyed without
// it, puts them back (a write that fails then is recorded in the files' Err, and the count is
// put back only over a chart wholly restored). A chart that cannot be read whole is kept not at
// all (taken() false, the error in the chart's Err) and nothing is put back.
class ChartRollback
{
public:
    ChartRollback(archives::CountersFile& counters, vb::Archive<records::RecConto>& chart);
    ~ChartRollback();
    ChartRollback(const ChartRollback&) = delete;
    ChartRollback& operator=(const ChartRollback&) = delete;
    void commit() { committed_ = true; }
    bool taken() const { return taken_; }

private:
    archives::CountersFile& counters_;
    vb::Archive<records::RecConto>& chart_;
    int16_t count_ = 0;
    std::vector<records::RecConto> accounts_;
    bool committed_ = false;
    bool taken_ = true;
};

enum class ImportOutcome {
    Written,
    TooMany, // the master would pass 32,767 records: nothing written
    Failed,  // the counters slot could not be locked or a record not written
};

struct ImportWrite
{
    ImportOutcome outcome = ImportOutcome::Failed;
    long written = 0;              // records added (0 unless Written)
    records::RecContatore counter; // the master's slot after the run (as read on a failure)
    bool chartUnreadable = false;  // Failed before writing: the chart could not be read to be kept
};

// Appends `records` after the master's count, all under the lock of the master's counters
// slot, so that records another program adds meanwhile are neither overwritten nor counted
// twice: for each record `prepare` (the record's account code, progress on the window), the
// record and its index entry (the name upper-cased) at the next place, then `afterWrite`
// (the record's account in the chart; false stops the run). At the end the count is raised
// and the index marked to sort. A run that stops leaves the count and the chart of accounts
// as they were, so the import adds all the records or none; a chart that cannot be read to be
// kept so stops it before anything is written (Failed, the error in the chart's Err).
template <class M>
ImportWrite
appendImported(archives::CountersFile& counters, vb::Archive<typename M::Record>& archive,
               vb::Archive<typename M::Entry>& index, vb::Archive<records::RecConto>& chart,
               std::vector<typename M::Record>& records,
               const std::function<void(typename M::Record&)>& prepare,
               const std::function<bool(const typename M::Record&, long)>& afterWrite)
{
    ImportWrite result;
    ChartRollback rollback(counters, chart);
    if (!rollback.taken()) {
        result.chartUnreadable = true;
        result.counter = counters.read(M::slot);
        return result;
    }
    bool tooMany = false;
    const bool written = counters.update(M::slot, [&](records::RecContatore& slot) {
        const long base = slot.count;
        if (base + static_cast<long>(records.size()) > 32767) {
            tooMany = true;
            return false;
        }
        long n = 0;
        for (auto& r : records) {
            if (prepare)
                prepare(r);
            const long at = base + n + 1;
            typename M::Entry e;
            M::key(e) = vb::ucase(M::name(r));
            M::number(e) = static_cast<int16_t>(at);
            if (!archive.put(at, r) || !index.put(at, e))
                return false;
            if (afterWrite && !afterWrite(r, at))
                return false;
            ++n;
        }
        slot.count = static_cast<int16_t>(base + n);
        slot.changed = 1;
        result.written = n;
        return true;
    });
    if (written) {
        rollback.commit();
        result.outcome = ImportOutcome::Written;
    } else {
        result.written = 0;
        result.outcome = tooMany ? ImportOutcome::TooMany : ImportOutcome::Failed;
    }
    result.counter = counters.read(M::slot);
    return result;
}

} // namespace amb::masters
