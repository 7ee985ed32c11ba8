#pragma once
// Installing downloaded program packages: `amb*.lha` files in the install root, each the
// whole new program file of one module, named by the program number.
//
// A package is installed only when the maker's signature beside it verifies against the key
// installed beside the executables, never one of the shared folder (amb::service::Verifier,
// common/service/signature.h), the two read and deleted under the pair's lock the assistance
// client places them under. The replacement is written beside the program file and renamed
// over it, so the program file is always either the old one or the whole new one.
//
// What is signed names the program and the version: the package's file name vouches for
// nothing. A package whose signed manifest names another program than the one its name would
// replace is refused, and so is one older than the version installed last, which is kept
// beside the program file (its name and ".ver": one line, the version) and compared and
// written under the program's own lock (its name and ".lck"). That record lies beside the
// installed program file, not in the shared folder; a program no package has installed yet,
// or one recorded older than the build, is of the build's own version
// (amb::service::builtVersion) and takes no older package.

#include <string>
#include <vector>

#include "common/service/signature.h"

#include "platform/vb/error.h"
#include "platform/vb/installation.h"
#include "platform/vb/lock.h"

namespace ambrelo {

// What became of a package.
enum class Installed {
    Done,
    NotAuthentic, // its signature is missing or does not verify: the target is untouched
    OtherProgram, // what is signed names another program: the target is untouched
    Older,        // what is signed is older than the version installed: the target is untouched
    Failed,       // the pair could not be locked, the package read or the target written: the
                  // error is recorded
    HeldByAnother, // another program held the pair for the whole wait (a client placing it,
                   // another desk installing it): nothing read, the error recorded
    NotRemoved,   // installed, and the package or its signature asked to go could not be read
                  // or deleted: the error is recorded
};

// A package and its signature read as one pair under the pair's lock (Verifier::lockPair),
// which the object holds until it ends. The assistance client places a pair under the same
// lock, the package first and its signature last, so a pair is read only once whole, and no
// newer pair is placed over it until it is installed and, when asked, deleted.
class PackagePair
{
public:
    // Locks the pair of `package`, waiting for it as `wait` says, and reads it. When the lock
    // cannot be had or the package cannot be read, nothing is read (read() is false) and the
    // error is in `err`; a signature that cannot be read is none, so the package is not
    // authentic.
    PackagePair(vb::Err& err, const std::string& package, vb::LockWait wait = {});
    bool read() const { return read_; }
    // Whether nothing was read because another program held the pair for the whole wait: a
    // client placing it, or another desk installing it.
    bool heldByAnother() const { return !lock_.locked() && lock_.heldByAnother(); }
    // Installs the package read over `target`, the file of `program` (its code, any case),
    // when the signature read verifies over it and over a manifest naming `program` at a
    // version not older than the installed one: the bytes verified are the bytes written,
    // through a file beside the target renamed in place, so on any failure the old target
    // stays whole; then the version is recorded.
    Installed install(vb::Err& err, const amb::service::Verifier& verifier,
                      const std::string& target, const std::string& program) const;
    // The manifest of the package read, once install() found its signature good.
    const amb::service::PackageManifest& manifest() const { return manifest_; }
    // The version recorded as installed when install() refused an older package.
    const std::string& installedVersion() const { return installed_; }
    // Deletes the package, then its signature, while the two hold the bytes read: a pair put
    // there since by other means (without the lock) is not the one read, and stays whole.
    // False with the error recorded when one of them cannot be read or deleted.
    [[nodiscard]] bool remove(vb::Err& err) const;

private:
    vb::FileLock lock_;
    std::string package_;
    std::string content_;
    std::string signature_;
    bool read_ = false;
    mutable amb::service::PackageManifest manifest_;
    mutable std::string installed_;
};

// The version recorded as installed beside the program file `target` ("" when none is).
// False, with the failure in `err`, when the record is there and cannot be read.
[[nodiscard]] bool installedVersion(vb::Err& err, const std::string& target, std::string& version);

// What becomes of a pair once its package is installed.
enum class AfterInstall { KeepPair, RemovePair };

// Installs `package` over `target`, the file of `program`, when the maker's signature beside
// it verifies and names that program at a version not older than the installed one, and
// then, when asked, deletes the pair, all under the pair's lock (PackagePair): a package that
// the assistance client replaces meanwhile is never installed unchecked nor deleted
// uninstalled. `refused`, when given, receives the manifest and the installed version of a
// package refused as another program's or as older.
struct Refusal
{
    amb::service::PackageManifest manifest;
    std::string installed;
};
// The pair's lock is waited for as `wait` says.
Installed installPackage(vb::Err& err, const amb::service::Verifier& verifier,
                         const std::string& package, const std::string& target,
                         const std::string& program, AfterInstall after = AfterInstall::KeepPair,
                         Refusal* refused = nullptr, vb::LockWait wait = {});

// A package found in the install root.
struct FoundPackage
{
    std::string name;      // as listed
    std::string path;      // full path on disk
    std::string shownPath; // "\AMBWIN\" and the name, in capitals
    long number = 0;       // the three characters before ".LHA", as a number
};

// The packages of the install root in the listing's order; at most `limit` of them. A root
// that is there and cannot be listed gives none with the failure in `err`: it is not a root
// without packages.
std::vector<FoundPackage> findPackages(vb::Err& err, const vb::Installation& install,
                                       size_t limit = 1000);

} // namespace ambrelo
