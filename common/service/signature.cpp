/*
 * Checks Ed25519 signatures over files and program packages with libsodium, and reads, writes and
 * compares the manifest and versions that go with packages. A Verifier loads the public key once,
 * when constructed; afterwards verify and verifyPackage both end in verifyBytes, which answers
 * false without a usable key. For a package, the manifest is first parsed from the signature file,
 * then rebuilt and put before the content to form the signed message.
 */
#include "common/service/signature.h"

#include "platform/vb/files.h"
#include "platform/vb/process.h"

#include <sodium.h>

namespace amb::service {

namespace {

constexpr std::string_view manifestHead = "ambrelo-pacchetto 1\n";
constexpr std::string_view programLead = "programma ";
constexpr std::string_view versionLead = "versione ";

// Plain ASCII ranges, so the answer does not depend on the locale. A line feed or space is
// refused, which keeps the value within its manifest line.
bool programCode(std::string_view s)
{
    if (s.empty() || s.size() > 32)
        return false;
    for (const char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '_'))
            return false;
    return true;
}

bool versionText(std::string_view s)
{
    if (s.empty() || s.size() > 32 || s.front() == '.' || s.back() == '.')
        return false;
    char before = ' ';
    for (const char c : s) {
        // A dot is refused right after another dot, anything else unless it is a digit: "15..1"
        // fails at the second dot. Dots at either end were refused above.
        if (c == '.' ? before == '.' : !(c >= '0' && c <= '9'))
            return false;
        before = c;
    }
    return true;
}

// Takes the line that `s` begins with `lead`, up to its LF, off the front of `s`.
std::optional<std::string_view> takeLine(std::string_view& s, std::string_view lead)
{
    // On failure `s` is left as it was; it is shortened only once the whole line, LF included, has
    // been found.
    if (s.substr(0, lead.size()) != lead)
        return std::nullopt;
    const std::size_t end = s.find('\n', lead.size());
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::string_view value = s.substr(lead.size(), end - lead.size());
    s.remove_prefix(end + 1);
    return value;
}

} // namespace

std::string manifestText(const PackageManifest& m)
{
    return std::string(manifestHead) + std::string(programLead) + m.program + "\n" +
           std::string(versionLead) + m.version + "\n";
}

std::string packageMessage(const PackageManifest& manifest, std::string_view content)
{
    return manifestText(manifest) + std::string(content);
}

// Accepts just the form manifestText writes, so rebuilding the text from the result gives back the
// same bytes. verifyPackage depends on this: a looser parser would make the rebuilt message differ
// from the signed one.
std::optional<PackageManifest> parseManifest(std::string_view text)
{
    if (text.substr(0, manifestHead.size()) != manifestHead)
        return std::nullopt;
    text.remove_prefix(manifestHead.size());
    const std::optional<std::string_view> program = takeLine(text, programLead);
    const std::optional<std::string_view> version =
        program ? takeLine(text, versionLead) : std::nullopt;
    // The manifest is the whole text: nothing may follow its last line.
    if (!version || !text.empty() || !programCode(*program) || !versionText(*version))
        return std::nullopt;
    return PackageManifest{std::string(*program), std::string(*version)};
}

std::string_view builtVersion()
{
    return AMB_VERSION;
}

int compareVersions(std::string_view a, std::string_view b)
{
    // Each number read as digits, leading zeros aside, compared by length and then by digits:
    // no number is too long to compare.
    auto next = [](std::string_view& s) {
        const std::size_t dot = s.find('.');
        std::string_view n = s.substr(0, dot);
        // With no dot left the rest becomes empty, and later calls then yield "0". That is how
        // "15.1" equals "15.1.0".
        s = dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1);
        while (n.size() > 1 && n.front() == '0')
            n.remove_prefix(1);
        return n.empty() ? std::string_view("0") : n;
    };
    while (!a.empty() || !b.empty()) {
        const std::string_view x = next(a);
        const std::string_view y = next(b);
        // Without leading zeros, more digits means a larger number: 10 beats 9 here, before the
        // text comparison below could put "10" first.
        if (x.size() != y.size())
            return x.size() < y.size() ? -1 : 1;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

std::string Verifier::keyPath(const std::string& executables)
{
    return (executables.empty() ? vb::runningExecutableFolder() : executables) + "/" + keyFileName;
}

Verifier::Verifier(const std::string& executables) : keyFile_(keyPath(executables))
{
    vb::Err err;
    key_ = vb::readFile(err, keyFile_, vb::settingsFileLimit);
    if (err) {
        err.dismiss("without the key nothing verifies");
        // An empty key makes hasKey false, so a failed read shows up as refusals and not as an
        // error from the constructor.
        key_.clear();
    }
}

// Suits plain signatures only: a package's signature file is longer than 64 bytes, and verifyBytes
// refuses it.
bool Verifier::verify(const std::string& file) const
{
    vb::Err err;
    const vb::FileLock pair = lockPair(err, file);
    if (!pair.locked())
        err.dismiss("read without the lock, a pair being placed does not verify");
    const std::string signature = vb::readFile(err, signaturePath(file), vb::settingsFileLimit);
    if (err) {
        err.dismiss("an unreadable signature does not verify");
        return false;
    }
    const std::string content = vb::readFile(err, file, vb::packageLimit);
    if (err) {
        err.dismiss("an unreadable file does not verify");
        return false;
    }
    return verifyBytes(content, signature);
}

std::optional<PackageManifest> Verifier::verifyPackage(std::string_view content,
                                                       std::string_view signatureFile) const
{
    // Exactly 64 bytes is a bare signature with no manifest behind it, hence "<=" and not "<".
    if (signatureFile.size() <= crypto_sign_BYTES)
        return std::nullopt;
    const std::string_view signature = signatureFile.substr(0, crypto_sign_BYTES);
    const std::optional<PackageManifest> manifest =
        parseManifest(signatureFile.substr(crypto_sign_BYTES));
    // The manifest is unproven until this check passes, because the signature covers it together
    // with the content. Changing the program or version in the signature file makes it fail.
    if (!manifest || !verifyBytes(packageMessage(*manifest, content), signature))
        return std::nullopt;
    return manifest;
}

bool Verifier::verifyBytes(std::string_view content, std::string_view signature) const
{
    // The lengths must be checked before the call below, which takes bare pointers and reads 64
    // signature bytes and 32 key bytes. sodium_init may be called repeatedly; only a negative
    // result is a failure.
    if (!hasKey() || signature.size() != crypto_sign_BYTES || sodium_init() < 0)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.data()),
                                       reinterpret_cast<const unsigned char*>(content.data()),
                                       content.size(),
                                       reinterpret_cast<const unsigned char*>(key_.data())) == 0;
}

} // namespace amb::service
