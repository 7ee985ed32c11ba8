/*
 * Prepares the bytes of an import file and guards the chart of accounts while it changes. The
 * bytes can be tested for a foreign encoding, cut into records by line ends or by a fixed length,
 * and their numeric fields converted, with a message text for each kind of bad record.
 * ChartRollback copies the accounts when constructed and puts them back when destroyed, unless it
 * was committed.
 */
#include "common/masters/import_run.h"

#include "platform/vb/numbers.h"

#include <cctype>

namespace amb::masters {

// True for a zero byte, a byte order mark, or text whose high bytes all form UTF-8 sequences. One
// high byte that does not fit settles it as false: E0 followed by a blank is a CP1252 letter.
// Plain ASCII is false too.
bool looksLikeOtherEncoding(const std::string& b)
{
    if (b.find('\0') != std::string::npos)
        return true;
    if (b.rfind("\xEF\xBB\xBF", 0) == 0 || b.rfind("\xFF\xFE", 0) == 0 ||
        b.rfind("\xFE\xFF", 0) == 0)
        return true;
    bool high = false;
    for (size_t i = 0; i < b.size(); ++i) {
        auto c = static_cast<unsigned char>(b[i]);
        if (c < 0x80)
            continue;
        high = true;
        // Number of continuation bytes the lead byte announces: C3 gives 1, E2 gives 2, and a
        // stray continuation byte such as A0 gives -1.
        int follow = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (follow < 0 || c == 0xC0 || c == 0xC1 || i + static_cast<size_t>(follow) >= b.size())
            return false;
        for (int k = 1; k <= follow; ++k)
            if ((static_cast<unsigned char>(b[i + static_cast<size_t>(k)]) & 0xC0) != 0x80)
                return false;
        i += static_cast<size_t>(follow);
    }
    return high;
}

std::vector<std::string> splitImportRecords(const std::string& bytes, const ImportLayout& s,
                                            bool& shortLast)
{
    std::vector<std::string> records;
    shortLast = false;
    if (s.crlf) {
        size_t p = 0;
        while (p < bytes.size()) {
            // CR, LF and CRLF each end a record, so "a\r\n\r\nb" gives "a", "" and "b". A line end
            // at the very end adds no empty record.
            size_t e = bytes.find_first_of("\r\n", p);
            if (e == std::string::npos) {
                records.push_back(bytes.substr(p));
                break;
            }
            records.push_back(bytes.substr(p, e - p));
            p = e + ((bytes[e] == '\r' && e + 1 < bytes.size() && bytes[e + 1] == '\n') ? 2 : 1);
        }
        return records;
    }
    // A length below one byte cuts no record (the window refuses it before the run); a length
    // beyond the file is one short record.
    if (!(s.recordLength >= 1))
        return records;
    // The comparison comes before the cast, because a double too large for size_t has no defined
    // conversion. One more than the file's size is enough to make the whole file short.
    const size_t length = s.recordLength > static_cast<double>(bytes.size())
                              ? bytes.size() + 1
                              : static_cast<size_t>(s.recordLength);
    for (size_t p = 0; p < bytes.size(); p += length) {
        // 25 bytes at length 10 give two records; the last 5 bytes are reported through shortLast,
        // not returned.
        if (bytes.size() - p < length) {
            shortLast = true;
            break;
        }
        records.push_back(bytes.substr(p, length));
    }
    return records;
}

bool importNumber(const std::string& text, int16_t& out)
{
    std::string t = vb::trim(text);
    if (t.empty()) {
        out = 0;
        return true;
    }
    size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(t[i])))
            digits = true;
        else if (t[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    if (!digits)
        return false;
    // Halves go to the even number: 2.5 gives 2 and 3.5 gives 4. The range is tested after
    // rounding, so 32767.4 is accepted and 32767.5 refused. A refusal leaves out as it was.
    double v = vb::roundHalfEven(vb::val(t));
    if (v < -32768 || v > 32767)
        return false;
    out = static_cast<int16_t>(v);
    return true;
}

std::string badNumberProblem(long record, const std::string& label)
{
    return "Record " + std::to_string(record) + ": il campo \"" + label +
           "\" non contiene un numero valido";
}

std::string badAddressProblem(long record, const std::string& address)
{
    return "Record " + std::to_string(record) + ": " + mail::msgBadAddress + address;
}

std::string shortRecordProblem(long record)
{
    return "Record " + std::to_string(record) + ": più corto della lunghezza del record indicata";
}

ChartRollback::ChartRollback(archives::CountersFile& counters,
                             vb::Archive<records::RecConto>& chart)
    : counters_(counters), chart_(chart)
{
    count_ = counters_.read(records::CounterSlot::Conti).count;
    records::RecConto account;
    for (long i = 1; i <= count_; ++i) {
        // An account that cannot be read would be put back empty: no copy to put back.
        if (chart_.read(i, account) == vb::ReadStatus::Failed) {
            // Marking it committed makes the destructor do nothing, so an incomplete copy is never
            // written back.
            accounts_.clear();
            taken_ = false;
            committed_ = true;
            return;
        }
        accounts_.push_back(account);
    }
}

ChartRollback::~ChartRollback()
{
    if (committed_)
        return;
    // Records count from 1, the copies from 0. The accounts go back before the count, and a failed
    // write stops here with the count not yet restored.
    for (size_t i = 0; i < accounts_.size(); ++i)
        if (!chart_.put(static_cast<long>(i) + 1, accounts_[i]))
            return;
    static_cast<void>(counters_.update(records::CounterSlot::Conti, [&](records::RecContatore& s) {
        s.count = count_;
        return true;
    }));
}

} // namespace amb::masters
