#pragma once
// The maker's signature over a downloaded file: a detached Ed25519 signature (the file beside
// it with ".sig" added, 64 bytes) checked against the maker's public key (`ambrelo.pub`, 32
// bytes) that the installation of the programs puts beside the installed executables. Every
// file that comes from the assistance site, and every program package before it is installed,
// passes here.
//
// The key is never read from the shared folder: whoever may write there (every desk's account,
// anyone else with access to the share) could put a key of their own beside a package of their
// own. The folder of the executables is the desk's own installation.
//
//     amb::service::Verifier verifier(executablesFolder);     // "" for the running program's
//     if (!verifier.verifyBytes(content, signature)) ... not put in place ...
//     std::optional<PackageManifest> m = verifier.verifyPackage(package, signatureFile);
//     if (!m || m->program != "AMBCLI") ... not installed ...
//
// A program package's signature vouches for more than its bytes: the package is the whole new
// file of one program, and the maker signs with it the manifest that names that program and
// the package's version. The package's ".sig" holds the 64 bytes of the signature over the
// manifest followed by the package's bytes, then the manifest itself:
//
//     ambrelo-pacchetto 1\n
//     programma AMBCLI\n          (the program's code: letters, digits, "_")
//     versione 15.1.2\n           (numbers separated by dots)
//
// so that a genuine package of one program, put under another program's name, or an older
// one put back, is known for what it is (software_update.h refuses both).

#include "platform/vb/lock.h"

#include <optional>
#include <string>
#include <string_view>

namespace amb::service {

// What a package's signature says it is for.
struct PackageManifest
{
    std::string program; // the program's code, as the catalogue spells it ("AMBCLI")
    std::string version; // "15.1.2"
    bool operator==(const PackageManifest&) const = default;
};
// The manifest's text, as signed and as kept after the signature.
std::string manifestText(const PackageManifest& manifest);
// What the maker signs for a package: the manifest's text, then the package's bytes.
std::string packageMessage(const PackageManifest& manifest, std::string_view content);
// The manifest of `text` when it is one, whole, in the form above; nullopt otherwise.
std::optional<PackageManifest> parseManifest(std::string_view text);
// The version of the programs of this build ("15.1.0"): the version of a program no package
// has installed yet.
std::string_view builtVersion();
// -1, 0 or 1 as version `a` comes before, is the same as, or comes after version `b`: number
// by number, a missing number counting as 0 ("15.1" is "15.1.0").
int compareVersions(std::string_view a, std::string_view b);

class Verifier
{
public:
    // Over the key beside the executables in `executables`: the folder of the running
    // executable when empty.
    explicit Verifier(const std::string& executables);
    static constexpr const char* keyFileName = "ambrelo.pub";
    // Where the key of the executables in `executables` lies.
    static std::string keyPath(const std::string& executables);
    static std::string signaturePath(const std::string& file) { return file + ".sig"; }
    // The lock under which a file and its signature are put in place, and read, as one pair:
    // two clients placing two versions at once never leave one's file beside the other's
    // signature. Through a file of its own beside them (".lck" added).
    static vb::FileLock lockPair(vb::Err& err, const std::string& file, vb::LockWait wait = {})
    {
        return vb::FileLock(err, file + ".lck", wait);
    }
    // Whether the maker's public key could be read, and where it is looked for.
    bool hasKey() const { return key_.size() == 32; }
    const std::string& keyFile() const { return keyFile_; }
    // Whether the signature beside `file` verifies over its whole content, the two read under
    // lockPair() (without it when it cannot be had: a pair being placed then does not verify).
    bool verify(const std::string& file) const;
    // Whether `signature` verifies over `content`.
    bool verifyBytes(std::string_view content, std::string_view signature) const;
    // The manifest that a package's signature file `signatureFile` carries, when its signature
    // verifies over that manifest and the package's bytes `content`; nullopt for any other
    // (a plain signature over the bytes alone names no program: it is none for a package).
    std::optional<PackageManifest> verifyPackage(std::string_view content,
                                                 std::string_view signatureFile) const;

private:
    std::string keyFile_;
    std::string key_;
};

} // namespace amb::service
