#pragma once
// What the ledger floors share: a file's records in runs read into one buffer kept from run
// to run, and an account code as stored read as its number by hand.

#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/numbers.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace bench {

// Records 1 .. n of a file in rising order, read in runs of 1,024 into one buffer whose memory
// is kept from one run to the next (as our scans keep theirs).
class KeptRuns
{
public:
    KeptRuns(const std::string& path, int length) : file_(err_, length), length_(length)
    {
        if (!file_.open(path, vb::Access::Read))
            throw std::runtime_error("cannot open " + path);
    }
    // Record n's bytes, n rising; empty past the end.
    std::string_view record(long n)
    {
        if (!loaded_ || n < first_ || n >= first_ + perRun) {
            loaded_ = true;
            first_ = n;
            file_.readRun(n, perRun, run_);
            if (err_)
                throw std::runtime_error("cannot read " + file_.path());
        }
        const size_t at = static_cast<size_t>(n - first_) * static_cast<size_t>(length_);
        return at < run_.size() ? std::string_view(run_).substr(at, static_cast<size_t>(length_))
                                : std::string_view();
    }

private:
    static constexpr long perRun = 1024;
    vb::Err err_;
    vb::RandomFile file_;
    int length_;
    long first_ = 0;
    bool loaded_ = false;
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
