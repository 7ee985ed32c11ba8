/*
 * Reads the users file into 99 entries of five lines each and answers questions from them: whom a
 * typed password belongs to, how many users are defined, what a user may do. LoginUsers::read must
 * come first, since findUser and line work on the copy it filled. contautenti and privilegeString
 * read the file afresh at each call.
 */
#include "shell/ambrelo/users.h"

#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#ifdef AMB_HAVE_SHELLSETTINGS
#include "common/users/users_file.h"
#else
#include <sodium.h>
#endif

#include <vector>

namespace ambrelo {

namespace {

bool verify(const std::string& stored, std::string_view typed)
{
#ifdef AMB_HAVE_SHELLSETTINGS
    return amb::settings::verifyPassword(stored, typed);
#else
    const std::string password = vb::trim(typed);
    const std::string hash = vb::trim(stored);
    // sodium_init returns a negative number only on failure; 1 means it was already done, so
    // repeated calls are fine.
    if (password.empty() || vb::len(hash) < 2 || sodium_init() < 0)
        return false;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
#endif
}

} // namespace

bool LoginUsers::read(const vb::Installation& install)
{
    // Emptied first, so a failed read leaves no entries of an earlier one.
    entries_ = {};
#ifdef AMB_HAVE_SHELLSETTINGS
    amb::settings::UsersFile users;
    if (users.read(install) != amb::settings::UsersFile::ReadStatus::Ok)
        return false;
    for (int n = 1; n <= userSlots; ++n)
        for (int l = 0; l < 5; ++l)
            entries_[n][l] = users.utenti[n][l];
    return true;
#else
    vb::Err err;
    const std::vector<std::string> lines =
        vb::readTextFile(err, install.programFile("ambrelo.pxd"));
    if (err || lines.size() < static_cast<size_t>(userSlots * 5))
        return false;
    // Slot 0 stays empty. The password line of user 2 is lines[(2 - 1) * 5 + 1], that is lines[6].
    for (int n = 1; n <= userSlots; ++n)
        for (int l = 0; l < 5; ++l)
            entries_[n][l] = lines[static_cast<size_t>((n - 1) * 5 + l)];
    return true;
#endif
}

int LoginUsers::findUser(std::string_view typed) const
{
    // When two users share a password the lower number wins.
    for (int n = 1; n <= userSlots; ++n)
        if (vb::len(entries_[n][1]) >= 2 && verify(entries_[n][1], typed))
            return n;
    return 0;
}

int contautenti(const vb::Installation& install)
{
    LoginUsers users;
    if (!users.read(install))
        return 0;
    int count = 0;
    for (int n = 1; n <= userSlots; ++n)
        if (!vb::trim(users.line(n, 0)).empty())
            ++count;
    return count;
}

std::string privilegeString(const vb::Installation& install, int user)
{
    std::string rights;
    if (user >= 2 && user <= userSlots) {
        LoginUsers users;
        if (users.read(install))
            rights = users.line(user, 4);
    }
    return vb::padRight(vb::left(rights, privilegeLength), privilegeLength);
}

int userNumberOf(std::string_view nuserCaption)
{
    // A caption " 07 Rossi" gives " 07", hence 7.
    return static_cast<int>(vb::val(vb::left(nuserCaption, 3)));
}

} // namespace ambrelo
