#pragma once
// What several floors share: a file's records by number from runs, and an account code as
// stored read as its number by hand.

#include "bench/ours_and_floor.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/numbers.h"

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

} // namespace bench
