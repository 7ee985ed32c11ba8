#pragma once
// The users file `ambrelo.pxd` of the program folder and the stored form of passwords.
//
//     amb::settings::UsersFile users;
//     if (users.read(install) == UsersFile::ReadStatus::Ok) {
//         int user = amb::settings::findUser(users, typed);   // 0: no user has that password
//         users.utenti[user][1] = amb::settings::setPassword("nuova");
//         users.write(install);                                // all 495 lines, safe rewrite
//     }
//
// The file holds 99 entries of five lines (495 lines, no header): name, password, two lines
// that every writer keeps, the rights string. Line 2 holds a salted, slow hash of the password
// (the standard "$argon2id$..." string), never the password itself nor a reversible code of
// it; a user without a password has the single character `unsetPassword` there. A line of
// fewer than two characters never matches, so a user without a password cannot log in.
//
// Passwords are trimmed of blanks at both ends before they are hashed or checked.

#include "platform/vb/error.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace vb {
class Installation;
}

namespace amb::settings {

inline constexpr int userCount = 99;
inline constexpr int linesPerUser = 5;
inline constexpr int usersFileLines = userCount * linesPerUser;
inline constexpr int rightsLength = 500;
inline constexpr const char* usersFileName = "ambrelo.pxd";
// The password line of a user without a password.
inline constexpr const char* unsetPassword = "-";

struct UsersFile
{
    enum class ReadStatus {
        Ok,         // all 495 lines read
        Missing,    // no file: the password system is off
        Short,      // fewer than 495 lines: counts as missing, every text empty
        Unreadable, // exists but could not be read: every text empty, must not be rewritten
    };

    // utenti[user][line]: users 1 .. 99, lines 0 .. 4 (file lines 1 .. 5); user 0 is empty.
    std::array<std::array<std::string, linesPerUser>, userCount + 1> utenti{};

    // Reads the whole file. Anything but Ok leaves every text empty.
    ReadStatus read(const vb::Installation& install);
    // Rewrites all 495 lines through a temporary file renamed over the old one; false (and
    // the old file kept) when the write failed.
    [[nodiscard]] bool write(const vb::Installation& install) const;
    // Deletes the file: the password system is switched off. A missing file is no error.
    static bool remove(const vb::Installation& install);
    static std::string path(const vb::Installation& install);

    // Rewrites the file after `change` put the writer's own fields into it as it stands now:
    // the file is read again under the users lock, so what another program wrote meanwhile
    // stays. `change` is told whether the file was there whole (Ok) or is made anew (Missing,
    // Short: every text empty); when it returns false nothing is written and `failure` is
    // what it said. False, with `failure` said in words naming the file, also when the lock
    // could not be taken, the file could not be read or could not be written.
    using Change = std::function<bool(UsersFile& now, ReadStatus was, std::string& failure)>;
    static bool update(const vb::Installation& install, const Change& change,
                       std::string& failure);
    // Puts `rights` as the rights line of `user` (1 .. 99) into the file as it stands now:
    // the file is read again under the users lock and only that line changes, so a password
    // or a user written meanwhile by another program stays. False, with `failure` said in
    // words naming the file, when the lock could not be taken, the file could not be read
    // whole or could not be written.
    static bool putRights(const vb::Installation& install, int user, const std::string& rights,
                          std::string& failure);
};

// The lock taken by the writers that re-read the users file before they rewrite it.
inline constexpr const char* usersLockFileName = "ambrelo.pxd.lck";

// The stored line of a typed password: its hash, or `unsetPassword` when the trimmed text is
// empty. Throws std::runtime_error when the hash cannot be made (out of memory).
std::string setPassword(std::string_view typed);

// Whether `typed` (trimmed, not empty) is the password whose hash is `storedLine`. A line of
// fewer than two characters, or one that is no hash, verifies nothing.
bool verifyPassword(std::string_view storedLine, std::string_view typed);

// Whether the stored line holds a password (two characters or more once trimmed).
bool passwordIsSet(std::string_view storedLine);

// The first user (1 .. 99) whose password line verifies `typed`; 0 when none does.
int findUser(const UsersFile& users, std::string_view typed);

// The initial administrator password: the setting "passwordiniziale" of `ambutenti.cfg` in
// the program folder ("key=value" lines). Empty when the file or the key is missing, in which
// case the users table starts with an administrator without password; empty too when the
// file is there and cannot be read, whose failure is left in `err` for the caller to say.
inline constexpr const char* usersSettingsFileName = "ambutenti.cfg";
std::string initialAdminPassword(const vb::Installation& install, vb::Err& err);
// Writes the setting (the installation does it once); false when the write failed.
bool setInitialAdminPassword(const vb::Installation& install, const std::string& password);

} // namespace amb::settings
