#pragma once
// What the main program reads of the users file `ambrelo.pxd`: the entries for the login,
// the count of defined users, the privilege string of a user and the user number of the user
// box. The file and its password hashes belong to the users table's library; when it is
// linked its reader and its password check are used, otherwise an equivalent reading of the
// same file with the same standard hash verification.

#include <array>
#include <string>
#include <string_view>

#include "platform/vb/installation.h"

namespace ambrelo {

inline constexpr int userSlots = 99;
inline constexpr int privilegeLength = 500;

class LoginUsers
{
public:
    // All 495 lines: true. A missing, unreadable or short file: false, every text empty.
    bool read(const vb::Installation& install);
    // The first user (1 to 99) whose password line (two characters or more) verifies the
    // typed password with its blanks at both ends removed; 0 when none does.
    int findUser(std::string_view typed) const;
    // Line `line` (0 to 4) of user `user` (1 to 99).
    const std::string& line(int user, int line) const { return entries_[user][line]; }

private:
    std::array<std::array<std::string, 5>, userSlots + 1> entries_{};
};

// The number of entries whose name line, trimmed, is not empty; 0 when the file cannot be
// read whole.
int contautenti(const vb::Installation& install);

// The privilege string of user `user` (0 to 99): exactly 500 characters; blanks for user 0,
// user 1 and a users file that cannot be read whole.
std::string privilegeString(const vb::Installation& install, int user);

// The user number of a `nuser` caption: the numeric value of its first three characters.
int userNumberOf(std::string_view nuserCaption);

} // namespace ambrelo
