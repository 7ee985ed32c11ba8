#pragma once
// The exemption codes whose exempt amounts stay out of the communication, per company in the
// text file `ambrelo.ils`: 16 groups of 4 lines, group i (entry i of the code tables) holding
// the sales flag, "0", the purchase flag, "0". A flag is set exactly when its line reads as
// the number 1. This is the file's one reader and writer; the exclusions window and the
// gathering both go through it.

#include "platform/vb/error.h"

#include <array>
#include <string>

namespace amb::archives {

inline constexpr const char* fileEsclusioni = "ambrelo.ils";
inline constexpr int codiciEsclusione = 16; // entries 1 .. 16; the window shows 1 .. 12

enum class Lato : int {
    Vendite = 0,  // issued invoices and fiscal receipts
    Acquisti = 1, // received invoices
};

struct Esclusioni
{
    // escluso[i][lato], i = 1 .. 16; element 0 unused.
    std::array<std::array<bool, 2>, codiciEsclusione + 1> escluso{};

    bool esclude(int codice, Lato lato) const
    {
        return codice >= 1 && codice <= codiciEsclusione &&
               escluso[static_cast<std::size_t>(codice)][static_cast<std::size_t>(lato)];
    }
};

// Reads the flags: a missing file excludes nothing; a line the file lacks reads as not set.
// False, with the error in `err` and nothing excluded, when the file cannot be read.
bool leggiesclusioni(vb::Err& err, const std::string& path, Esclusioni& out);

// Rewrites the 64 lines (entries 13 to 16 always "0") through a work copy renamed in.
[[nodiscard]] bool salvaesclusioni(vb::Err& err, const std::string& path, const Esclusioni& e);

} // namespace amb::archives
