#include "shell/ambrelo/users.h"

#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <sodium.h>

#include <vector>

namespace ambrelo {

namespace {

std::vector<std::string> usersLines(vb::Err& err, const vb::Installation& install)
{
    return vb::readTextFile(err, install.programFile("ambrelo.pxd"));
}

}  // namespace

bool UsersFile::read(const vb::Installation& install)
{
    vb::Err err;
    const std::vector<std::string> lines = usersLines(err, install);
    profili = {};
    if (err || lines.size() < static_cast<size_t>(userSlots * 5))
        return false;
    for (int n = 0; n < userSlots; ++n)
        for (int l = 0; l < 5; ++l)
            profili[n][l] = lines[static_cast<size_t>(n * 5 + l)];
    return true;
}

int UsersFile::findUser(std::string_view typed) const
{
    for (int n = 0; n < userSlots; ++n) {
        const std::string& stored = profili[n][1];
        if (vb::len(stored) >= 2 && passwordMatches(stored, typed))
            return n + 1;
    }
    return 0;
}

int contautenti(const vb::Installation& install)
{
    UsersFile users;
    if (!users.read(install))
        return 0;
    int count = 0;
    for (const UserEntry& e : users.profili)
        if (!vb::trim(e[0]).empty())
            ++count;
    return count;
}

std::string privilegeString(const vb::Installation& install, int user)
{
    std::string rights;
    if (user >= 2 && user <= userSlots) {
        vb::Err err;
        const std::vector<std::string> lines = usersLines(err, install);
        const size_t line = static_cast<size_t>(user * 5 - 1);
        if (line < lines.size())
            rights = lines[line];
    }
    return vb::padRight(rights, privilegeLength);
}

bool passwordMatches(const std::string& storedLine, std::string_view typed)
{
    if (sodium_init() < 0)
        return false;
    const std::string password = vb::trim(typed);
    if (password.empty())
        return false;
    const std::string stored = vb::trim(storedLine);
    return crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0;
}

int userNumberOf(std::string_view nuserCaption)
{
    return static_cast<int>(vb::val(vb::left(nuserCaption, 3)));
}

}  // namespace ambrelo
