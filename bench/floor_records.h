#pragma once
// What several floors share: a file's records by number from runs, an account code as stored
// read as its number by hand, and the customers a card lists.

#include "bench/bench_company.h"
#include "bench/ours_and_floor.h"
#include "common/records/customer.h"
#include "common/records/name_index.h"
#include "platform/vb/archive.h"
#include "platform/vb/codepage.h"
#include "platform/vb/error.h"
#include "platform/vb/numbers.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bench {

// Records of a file by number, from runs of 1,024 records read into one kept buffer, each run
// read once while the numbers rise.
class RecordsByNumber
{
public:
    RecordsByNumber(const std::string& path, int length) : file_(err_, length), length_(length)
    {
        if (!file_.open(path, vb::Access::Read))
            throw std::runtime_error("cannot open " + path);
    }
    std::string_view record(long n)
    {
        constexpr long perRun = 1024;
        const long at = (n - 1) / perRun * perRun + 1;
        if (first_ != at) {
            first_ = at;
            file_.readRun(at, perRun, run_);
            if (err_)
                throw std::runtime_error("cannot read " + file_.path());
        }
        return recordOf(run_, n - at + 1, length_);
    }

private:
    vb::Err err_;
    vb::RandomFile file_;
    int length_;
    long first_ = 0;
    std::string run_;
};

// The number a stored code reads as: leading blanks, digits and trailing blanks by hand (every
// code the journal holds), anything else as vb::val reads it.
inline double codeByHand(std::string_view code)
{
    size_t i = 0;
    while (i < code.size() && code[i] == ' ')
        ++i;
    double value = 0;
    const size_t first = i;
    while (i < code.size() && code[i] >= '0' && code[i] <= '9')
        value = value * 10 + (code[i++] - '0');
    const size_t digits = i - first;
    while (i < code.size() && code[i] == ' ')
        ++i;
    if (i == code.size() && (digits > 0 || first == code.size()))
        return value;
    return vb::val(code);
}

// The cards' customers: the name index in runs, each customer by number from runs, its
// deletion flag and name; `each(n, name)` for a live one with a name (both name bounds are
// open), in index order.
template <class Each> void cardCustomers(const Company& company, long count, Each each)
{
    FileRuns src(company.companyFile("ambrelo.src"), amb::records::RecIndice::length);
    RecordsByNumber customers(company.companyFile("ambrelo.cli"), amb::records::RecCliente::length);
    for (long e = 1; e <= count; ++e) {
        int16_t n;
        std::memcpy(&n, src.record(e).data() + 40, 2);
        const std::string_view c = customers.record(n);
        int16_t deleted;
        std::memcpy(&deleted, c.data() + 750, 2);
        const std::string name = vb::fromCp1252(c.substr(0, 40));
        if (deleted == 0 && name.find_first_not_of(' ') != std::string::npos)
            each(n, name);
    }
}

} // namespace bench
