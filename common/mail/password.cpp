#include "common/mail/password.h"

#include <sodium.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace amb::mail {

namespace {

constexpr std::size_t keyLength = crypto_secretbox_KEYBYTES;

std::string configFolder()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/')
        return std::string(xdg) + "/ambrelo";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/.config/ambrelo";
}

bool readAll(int fd, unsigned char* out, std::size_t n)
{
    std::size_t got = 0;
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
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == ENOENT && make) {
        const std::string folder = configFolder();
        const std::string parent = folder.substr(0, folder.rfind('/'));
        ::mkdir(parent.c_str(), 0700);
        ::mkdir(folder.c_str(), 0700);
        randombytes_buf(key, keyLength);
        const std::string temp = path + ".new";
        const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (out < 0) {
            if (err != nullptr)
                err->raiseErrno(errno, path);
            return false;
        }
        const bool written = writeAll(out, key, keyLength) && ::fsync(out) == 0;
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
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) {
        if (err != nullptr)
            err->raiseErrno(errno, path);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0)
        ::fchmod(fd, 0600);
    const bool ok = readAll(fd, key, keyLength);
    ::close(fd);
    if (!ok && err != nullptr)
        err->raise(vb::ErrorCode::DeviceIo, path, 0, "chiave di protezione non leggibile");
    return ok;
}

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

std::string passwordKeyPath()
{
    return configFolder() + "/posta.key";
}

bool isProtected(std::string_view text)
{
    return text.substr(0, protectedMarker.size()) == protectedMarker;
}

std::optional<std::string> protectPassword(vb::Err& err, std::string_view clear)
{
    if (clear.empty())
        return std::string();
    if (!sodiumReady()) {
        err.raise(vb::ErrorCode::DeviceIo, passwordKeyPath(), 0, "libsodium non disponibile");
        return std::nullopt;
    }
    unsigned char key[keyLength];
    if (!loadKey(&err, key, true)) {
        sodium_memzero(key, sizeof key);
        return std::nullopt;
    }
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                   clear.size());
    unsigned char* nonce = box.data();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(clear.data()), clear.size(),
                          nonce, key);
    sodium_memzero(key, sizeof key);
    std::string b64(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(b64.data(), b64.size(), box.data(), box.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    b64.resize(b64.find('\0'));
    return std::string(protectedMarker) + b64;
}

std::optional<std::string> unprotectPassword(std::string_view text)
{
    if (!isProtected(text))
        return std::string(text);
    if (!sodiumReady())
        return std::nullopt;
    const std::string_view b64 = text.substr(protectedMarker.size());
    // Shorter than the base64 of a nonce and a seal: nothing to open (and no buffer to fill).
    if (b64.size() < (crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) * 4 / 3)
        return std::nullopt;
    std::vector<unsigned char> box(b64.size());
    std::size_t length = 0;
    if (sodium_base642bin(box.data(), box.size(), b64.data(), b64.size(), nullptr, &length,
                          nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return std::nullopt;
    unsigned char key[keyLength];
    if (!loadKey(nullptr, key, false)) {
        sodium_memzero(key, sizeof key);
        return std::nullopt;
    }
    const std::size_t clearLength =
        length - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES;
    std::string clear(clearLength, '\0');
    const int opened = crypto_secretbox_open_easy(
        reinterpret_cast<unsigned char*>(clear.data()), box.data() + crypto_secretbox_NONCEBYTES,
        length - crypto_secretbox_NONCEBYTES, box.data(), key);
    sodium_memzero(key, sizeof key);
    if (opened != 0)
        return std::nullopt;
    return clear;
}

} // namespace amb::mail
