/*
 * Holds the users as 99 entries of five lines, moves them to and from a flat text file, and hashes
 * and checks their passwords with libsodium. A change that must not undo another program's work
 * goes through `update`, which takes the lock, reads the file afresh, lets a callback edit the
 * entries and writes them all back; `putRights` is built on it. The lock is taken only there:
 * `read`, `write` and `remove` do not ask for it. The initial administrator password lives in a
 * separate settings file.
 */
#include "common/users/users_file.h"

#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/installation.h"
#include "platform/vb/lock.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace amb::settings {

namespace {

constexpr const char* initialPasswordKey = "passwordiniziale";

void initSodium()
{
    // `sodium_init` gives 0 the first time and 1 when the library is already set up, so this may
    // run before every hash; only a negative value is a failure.
    if (sodium_init() < 0)
        throw std::runtime_error("Impossibile inizializzare la libreria crittografica");
}

} // namespace

std::string UsersFile::path(const vb::Installation& install)
{
    return install.programFile(usersFileName);
}

UsersFile::ReadStatus UsersFile::read(const vb::Installation& install)
{
    // Emptied before anything can fail, so no early return leaves entries of a previous read
    // behind.
    utenti = {};
    vb::Err err;
    const std::vector<std::string> lines = vb::readTextFile(err, path(install));
    // The two cases must stay apart: `update` goes on from a missing file but stops at an
    // unreadable one, which would otherwise be replaced by empty entries.
    if (err)
        return err.code() == vb::ErrorCode::FileNotFound ? ReadStatus::Missing
                                                         : ReadStatus::Unreadable;
    if (lines.size() < static_cast<size_t>(usersFileLines))
        return ReadStatus::Short;
    for (int user = 1; user <= userCount; ++user)
        for (int line = 0; line < linesPerUser; ++line)
            utenti[user][line] = lines[static_cast<size_t>((user - 1) * linesPerUser + line)];
    return ReadStatus::Ok;
}

bool UsersFile::write(const vb::Installation& install) const
{
    std::vector<std::string> lines;
    lines.reserve(usersFileLines);
    // Same order as in `read`; entry 0 of the array has no place in the file and is skipped.
    for (int user = 1; user <= userCount; ++user)
        for (int line = 0; line < linesPerUser; ++line)
            lines.push_back(utenti[user][line]);
    vb::Err err;
    return vb::toldByCaller(err, vb::writeTextFile(err, path(install), lines));
}

bool UsersFile::update(const vb::Installation& install, const Change& change,
                       std::string& failure)
{
    const std::string file = path(install);
    vb::Err err;
    // Taken before the read and not just before the write, or another writer using this lock could
    // change the file between the two and lose its change.
    vb::FileLock lock(err, install.programFile(usersLockFileName));
    if (!lock.locked()) {
        failure = "Impossibile bloccare il file " + file + ": " + err.description();
        return false;
    }
    UsersFile now;
    const ReadStatus was = now.read(install);
    if (was == ReadStatus::Unreadable) {
        failure = "Impossibile leggere il file " + file;
        return false;
    }
    // A missing or short file arrives here too, with every text empty; the callback decides from
    // `was` whether to build on that.
    if (!change(now, was, failure))
        return false;
    if (!now.write(install)) {
        failure = "Impossibile scrivere il file " + file;
        return false;
    }
    return true;
}

bool UsersFile::putRights(const vb::Installation& install, int user, const std::string& rights,
                          std::string& failure)
{
    const std::string file = path(install);
    // Index 0 exists in the array but is never written, so rights put there would vanish without a
    // word.
    if (user < 1 || user > userCount) {
        failure = "Utente " + std::to_string(user) + " inesistente nel file " + file;
        return false;
    }
    // Only a whole file takes a rights line: the users are made by the users table.
    return update(
        install,
        [&](UsersFile& now, ReadStatus was, std::string& refusal) {
            if (was != ReadStatus::Ok) {
                refusal = was == ReadStatus::Missing ? "Il file " + file + " non esiste più"
                                                     : "Il file " + file + " è incompleto";
                return false;
            }
            // The last of the five lines, index 4.
            now.utenti[static_cast<size_t>(user)][linesPerUser - 1] = rights;
            return true;
        },
        failure);
}

bool UsersFile::remove(const vb::Installation& install)
{
    const std::string file = path(install);
    if (!vb::fileExists(file))
        return true;
    vb::Err err;
    return vb::toldByCaller(err, vb::deleteFile(err, file));
}

std::string setPassword(std::string_view typed)
{
    const std::string password = vb::trim(typed);
    if (password.empty())
        return unsetPassword;
    initSodium();
    // The string carries its own salt and cost settings, so checking needs nothing else. Hashing
    // the same password twice gives two different strings: stored lines cannot be compared for
    // equality.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("Memoria insufficiente per codificare la password");
    return out;
}

bool passwordIsSet(std::string_view storedLine)
{
    // The mark of an unset password is one character long and so falls below the limit.
    return vb::len(vb::trim(storedLine)) >= 2;
}

bool verifyPassword(std::string_view storedLine, std::string_view typed)
{
    const std::string password = vb::trim(typed);
    const std::string stored = vb::trim(storedLine);
    // Turns away what cannot match before the slow hash runs. `crypto_pwhash_STRBYTES` counts the
    // closing NUL, so a valid stored string is always shorter than it.
    if (password.empty() || vb::len(stored) < 2 || stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    initSodium();
    return crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0;
}

int findUser(const UsersFile& users, std::string_view typed)
{
    // The salt rules out a lookup by hash, so each entry is verified in turn and a password nobody
    // has can cost up to 99 slow checks. When two users share a password, the lower number wins.
    for (int user = 1; user <= userCount; ++user)
        if (verifyPassword(users.utenti[user][1], typed))
            return user;
    return 0;
}

std::string initialAdminPassword(const vb::Installation& install, vb::Err& err)
{
    for (const std::string& line :
         vb::readTextFile(err, install.programFile(usersSettingsFileName))) {
        // Positions count from 1: in "passwordiniziale=abc" `eq` is 17, the key is the first 16
        // characters and the value starts at 18. A line that begins with "=" has no key and is
        // passed over; the first matching line wins.
        const long eq = vb::instr(line, "=");
        if (eq > 1 && vb::trim(vb::left(line, eq - 1)) == initialPasswordKey)
            return vb::trim(vb::mid(line, eq + 1));
    }
    vb::clearIfMissing(err); // no settings file: no initial password; any other failure stays
    return {};
}

bool setInitialAdminPassword(const vb::Installation& install, const std::string& password)
{
    vb::Err err;
    return vb::toldByCaller(err,
                            vb::writeTextFile(err, install.programFile(usersSettingsFileName),
                                              {std::string(initialPasswordKey) + "=" + password}));
}

} // namespace amb::settings
