#pragma once
// What the main program reads of the users file `ambrelo.pxd`: the five lines of each of the
// 99 entries, the count of defined users, the privilege string of a user and the password
// check of the login.
//
// The password line holds the password's salted, slow hash as the users table writes it; the
// login compares a typed password with it through the hash's own verification.

#include <array>
#include <string>
#include <string_view>

#include "platform/vb/installation.h"

namespace ambrelo {

inline constexpr int userSlots = 99;
inline constexpr int privilegeLength = 500;

using UserEntry = std::array<std::string, 5>;

struct UsersFile
{
    std::array<UserEntry, userSlots> profili{};

    // All 495 lines: true. A file that is missing or ends early: false, every text empty.
    bool read(const vb::Installation& install);
    // The first slot (1 to 99) whose password line is at least 2 characters long and verifies
    // the typed password with its blanks at both ends removed; 0 when none does.
    int findUser(std::string_view typed) const;
};

// The number of entries whose name line, trimmed, is not empty; 0 when the file cannot be
// read whole.
int contautenti(const vb::Installation& install);

// The privilege string of user `user` (0 to 99): exactly 500 characters, blanks for user 0,
// user 1, a missing file or an entry beyond its end.
std::string privilegeString(const vb::Installation& install, int user);

// Whether `storedLine` is the hash of `typed` (blanks at both ends of `typed` removed).
bool passwordMatches(const std::string& storedLine, std::string_view typed);

// The user number of a `nuser` caption: the numeric value of its first three characters.
int userNumberOf(std::string_view nuserCaption);

}  // namespace ambrelo
