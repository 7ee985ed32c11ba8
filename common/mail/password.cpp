/*
 * Seals the mail password for storage and opens it again, with libsodium. Both directions load the
 * user's key file, derive a sealing key from it and pass the normalised server, port and user as
 * additional data, so a difference in one of them makes the opening fail. Only sealing may create
 * the key file. The stored text is the marker and then base64 of nonce, ciphertext and tag, in
 * that order.
 */
#include "common/mail/password.h"

#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <sodium.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace amb::mail {

namespace {

constexpr std::size_t keyLength = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
// The user's key feeds the derivation and the derived key feeds the cipher, both in buffers of
// keyLength, so the two sizes must agree.
static_assert(crypto_kdf_KEYBYTES == keyLength);
constexpr std::size_t nonceLength = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t tagLength = crypto_aead_xchacha20poly1305_ietf_ABYTES;

std::string configFolder()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative or empty value is passed over and the folder under HOME is used instead.
    if (xdg != nullptr && xdg[0] == '/')
        return std::string(xdg) + "/ambrelo";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/.config/ambrelo";
}

bool readAll(int fd, unsigned char* out, std::size_t n)
{
    std::size_t got = 0;
    // A read may return fewer bytes than asked, so it is repeated until n are there. End of file
    // before that counts as failure, which refuses a key file cut short.
    while (got < n) {
        const ssize_t r = ::read(fd, out + got, n - got);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        got += static_cast<std::size_t>(r);
    }
    return true;
}

bool writeAll(int fd, const unsigned char* data, std::size_t n)
{
    std::size_t done = 0;
    // A partial write goes on from where it stopped, and one interrupted by a signal is repeated.
    while (done < n) {
        const ssize_t w = ::write(fd, data + done, n - done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        done += static_cast<std::size_t>(w);
    }
    return true;
}

// Reads the user's key; with `make`, creates it when it is missing. A key file that others
// may read is tightened to the owner alone before it is used.
bool loadKey(vb::Err* err, unsigned char* key, bool make)
{
    const std::string path = passwordKeyPath();
    // With O_NOFOLLOW a symbolic link in the key's place fails to open with an error other than
    // ENOENT, so no new key is made for it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == ENOENT && make) {
        const std::string folder = configFolder();
        // mkdir makes one level at a time, so the parent comes first. The results are not looked
        // at: an existing folder is no obstacle, and a real failure shows when the temporary file
        // is opened.
        const std::string parent = folder.substr(0, folder.rfind('/'));
        ::mkdir(parent.c_str(), 0700);
        ::mkdir(folder.c_str(), 0700);
        randombytes_buf(key, keyLength);
        // The key is written and synced under a second name, and gets its real name only once that
        // has succeeded.
        const std::string temp = path + ".new";
        const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (out < 0) {
            if (err != nullptr)
                err->raiseErrno(errno, path);
            return false;
        }
        const bool written = writeAll(out, key, keyLength) && ::fsync(out) == 0;
        // close() may change errno, so the value of a failed write is kept here. A failed link()
        // comes later and its errno is read directly.
        const int savedErrno = errno;
        ::close(out);
        // link() refuses to replace a key that another program made meanwhile: that one wins.
        if (!written || (::link(temp.c_str(), path.c_str()) != 0 && errno != EEXIST)) {
            if (err != nullptr)
                err->raiseErrno(written ? errno : savedErrno, path);
            ::unlink(temp.c_str());
            return false;
        }
        ::unlink(temp.c_str());
        // The key is read back from the file instead of kept from memory: when another program's
        // key won, its bytes must replace the ones generated above.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) {
        if (err != nullptr)
            err->raiseErrno(errno, path);
        return false;
    }
    struct stat st {};
    // Any permission bit for group or others counts: 0644 & 077 is 044, so the mode becomes 0600.
    if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0)
        ::fchmod(fd, 0600);
    const bool ok = readAll(fd, key, keyLength);
    ::close(fd);
    // A file that ends early sets no errno, so a fixed error code is raised.
    if (!ok && err != nullptr)
        err->raise(vb::ErrorCode::DeviceIo, path, 0, "chiave di protezione non leggibile");
    return ok;
}

bool sodiumReady()
{
    // sodium_init answers 1 when the library was already initialised, which is as good as 0; only
    // a negative result is a failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The key the passwords are sealed with: one derived from the user's key for this use alone.
bool sealingKey(vb::Err* err, unsigned char* key, bool make)
{
    unsigned char userKey[keyLength];
    const bool loaded = loadKey(err, userKey, make);
    // The number 2 and the eight-byte context are part of the derivation: changing either gives
    // another key, and passwords already stored would no longer open.
    if (loaded)
        crypto_kdf_derive_from_key(key, keyLength, 2, "AMBPOSTA", userKey);
    // Wiped after a failure too, since a new or half-read key may be in it.
    sodium_memzero(userKey, sizeof userKey);
    return loaded;
}

// What the seal covers besides the password: the server, the port and the user it is for.
std::string sealedFor(const PasswordUse& use)
{
    // The port counts as a number, so "25" and "25.0" give the same text. The limit keeps llround
    // within range; anything beyond it, or not finite, becomes "?". The zero bytes keep the fields
    // apart, so that "ab" and "c" do not equal "a" and "bc". Altering this text in any way makes
    // stored passwords unopenable.
    const double port = vb::val(use.port);
    std::string text = "ambrelo-posta 2";
    text += '\0';
    text += vb::lcase(vb::trim(use.server));
    text += '\0';
    text += std::isfinite(port) && std::fabs(port) < 1e9 ? std::to_string(std::llround(port))
                                                         : std::string("?");
    text += '\0';
    text += vb::trim(use.userName);
    return text;
}

} // namespace

bool samePasswordUse(const PasswordUse& a, const PasswordUse& b)
{
    // Compares the very texts the seal covers, so this answer cannot drift from what
    // unprotectPassword accepts.
    return sealedFor(a) == sealedFor(b);
}

std::string passwordKeyPath()
{
    return configFolder() + "/posta.key";
}

bool isProtected(std::string_view text)
{
    return text.substr(0, protectedMarker.size()) == protectedMarker ||
           text.substr(0, unboundMarker.size()) == unboundMarker;
}

std::optional<std::string> protectPassword(vb::Err& err, std::string_view clear,
                                           const PasswordUse& use)
{
    // Answered before the key is touched, so an empty password creates no key file.
    if (clear.empty())
        return std::string();
    if (!sodiumReady()) {
        err.raise(vb::ErrorCode::DeviceIo, passwordKeyPath(), 0, "libsodium non disponibile");
        return std::nullopt;
    }
    unsigned char key[keyLength];
    if (!sealingKey(&err, key, true)) {
        sodium_memzero(key, sizeof key);
        return std::nullopt;
    }
    const std::string covered = sealedFor(use);
    // Nonce 24 bytes, tag 16: a password of 8 bytes fills 48, which make 64 base64 characters
    // after the marker.
    std::vector<unsigned char> box(nonceLength + tagLength + clear.size());
    unsigned char* nonce = box.data();
    // A fresh nonce for each sealing, so the same password gives a different text every time.
    randombytes_buf(nonce, nonceLength);
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        box.data() + nonceLength, nullptr, reinterpret_cast<const unsigned char*>(clear.data()),
        clear.size(), reinterpret_cast<const unsigned char*>(covered.data()), covered.size(),
        nullptr, nonce, key);
    sodium_memzero(key, sizeof key);
    std::string b64(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(b64.data(), b64.size(), box.data(), box.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    // The encoded length includes a terminating zero, which must not reach the settings line.
    b64.resize(b64.find('\0'));
    return std::string(protectedMarker) + b64;
}

std::optional<std::string> unprotectPassword(std::string_view text, const PasswordUse& use)
{
    if (!isProtected(text))
        return std::string(text);
    // The earlier form is sealed for no server: whatever server the settings now name, it may
    // not be the one the password was for.
    if (text.substr(0, protectedMarker.size()) != protectedMarker || !sodiumReady())
        return std::nullopt;
    const std::string_view b64 = text.substr(protectedMarker.size());
    // Shorter than the base64 of a nonce and a seal: nothing to open (and no buffer to fill).
    if (b64.size() < (nonceLength + tagLength) * 4 / 3)
        return std::nullopt;
    std::vector<unsigned char> box(b64.size());
    std::size_t length = 0;
    // With no end pointer given, libsodium refuses text it cannot decode to the last character.
    if (sodium_base642bin(box.data(), box.size(), b64.data(), b64.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        length < nonceLength + tagLength)
        return std::nullopt;
    unsigned char key[keyLength];
    // No key is made here, because a new one could not open an existing seal.
    if (!sealingKey(nullptr, key, false)) {
        sodium_memzero(key, sizeof key);
        return std::nullopt;
    }
    const std::string covered = sealedFor(use);
    // Cannot go below zero, as the length was checked after decoding.
    std::string clear(length - nonceLength - tagLength, '\0');
    const int opened = crypto_aead_xchacha20poly1305_ietf_decrypt(
        reinterpret_cast<unsigned char*>(clear.data()), nullptr, nullptr, box.data() + nonceLength,
        length - nonceLength, reinterpret_cast<const unsigned char*>(covered.data()),
        covered.size(), box.data(), key);
    sodium_memzero(key, sizeof key);
    // Another key, another use and damaged bytes all fail alike at the tag, so the caller cannot
    // tell them apart.
    if (opened != 0) {
        sodium_memzero(clear.data(), clear.size());
        return std::nullopt;
    }
    return clear;
}

} // namespace amb::mail
