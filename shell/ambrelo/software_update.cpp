#include "shell/ambrelo/software_update.h"

#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

namespace ambrelo {

PackagePair::PackagePair(vb::Err& err, const std::string& package, vb::LockWait wait)
    : lock_(amb::service::Verifier::lockPair(err, package, wait)), package_(package)
{
    if (!lock_.locked())
        return;
    content_ = vb::readFile(err, package_, vb::packageLimit);
    if (err)
        return;
    vb::Err sigErr;
    signature_ = vb::readFile(sigErr, amb::service::Verifier::signaturePath(package_),
                              vb::settingsFileLimit);
    if (sigErr) {
        sigErr.dismiss("a package whose signature cannot be read is not authentic: said so");
        signature_.clear();
    }
    read_ = true;
}

bool installedVersion(vb::Err& err, const std::string& target, std::string& version)
{
    version.clear();
    const std::vector<std::string> lines = vb::readTextFile(err, target + ".ver");
    if (vb::isMissing(err)) {
        err.dismiss("no version recorded: no package installed this program yet");
        return true;
    }
    if (err)
        return false;
    version = lines.empty() ? std::string() : vb::trim(lines.front());
    return true;
}

Installed PackagePair::install(vb::Err& err, const amb::service::Verifier& verifier,
                               const std::string& target, const std::string& program) const
{
    if (!read_)
        return Installed::Failed;
    const std::optional<amb::service::PackageManifest> manifest =
        verifier.verifyPackage(content_, signature_);
    if (!manifest)
        return Installed::NotAuthentic;
    manifest_ = *manifest;
    if (vb::ucase(manifest->program) != vb::ucase(vb::trim(program)))
        return Installed::OtherProgram;
    // The version installed is read, compared and written under the program's own lock: two
    // packages of one program installed at once never record the older last.
    const vb::FileLock own(err, target + ".lck");
    if (!own.locked())
        return Installed::Failed;
    if (!ambrelo::installedVersion(err, target, installed_))
        return Installed::Failed;
    // The programs of this build are of its version: a program no package has installed yet,
    // or one recorded before the build, takes no older package.
    const std::string_view built = amb::service::builtVersion();
    if (installed_.empty() || amb::service::compareVersions(built, installed_) > 0)
        installed_ = std::string(built);
    if (amb::service::compareVersions(manifest->version, installed_) < 0)
        return Installed::Older;
    // Written in a work copy beside the target, given a program's mode on its own descriptor and
    // renamed over the target: the mode is never set by the target's name, where a link could
    // stand by then.
    vb::WorkCopy copy(err, target);
    if (!copy.setMode(0755) || !copy.write(content_) || !copy.replace())
        return Installed::Failed;
    if (!vb::writeTextFile(err, target + ".ver", {manifest->version}))
        return Installed::Failed;
    return Installed::Done;
}

bool PackagePair::remove(vb::Err& err) const
{
    if (!read_)
        return false;
    const std::string signaturePath = amb::service::Verifier::signaturePath(package_);
    // What the two hold now; one that is gone is not the pair read either.
    const auto holds = [&](const std::string& path, const std::string& bytes) {
        const std::string now = vb::readFile(err, path);
        if (vb::isMissing(err)) {
            err.dismiss("a file that is gone is not the one read");
            return false;
        }
        return !err && now == bytes;
    };
    const bool same = holds(package_, content_) && holds(signaturePath, signature_);
    if (err)
        return false;
    if (!same)
        return true;
    // The package first: a signature left alone is never taken for a package.
    return vb::deleteFile(err, package_) && vb::deleteFile(err, signaturePath);
}

Installed installPackage(vb::Err& err, const amb::service::Verifier& verifier,
                         const std::string& package, const std::string& target,
                         const std::string& program, AfterInstall after, Refusal* refused,
                         vb::LockWait wait)
{
    const PackagePair pair(err, package, wait);
    if (pair.heldByAnother())
        return Installed::HeldByAnother;
    const Installed done = pair.install(err, verifier, target, program);
    if (refused != nullptr && (done == Installed::OtherProgram || done == Installed::Older))
        *refused = {pair.manifest(), pair.installedVersion()};
    if (done != Installed::Done || after == AfterInstall::KeepPair)
        return done;
    return pair.remove(err) ? Installed::Done : Installed::NotRemoved;
}

std::vector<FoundPackage> findPackages(vb::Err& err, const vb::Installation& install, size_t limit)
{
    std::vector<FoundPackage> found;
    const std::string root = install.ambwinFolder();
    for (const std::string& name : vb::listFolder(err, root, "amb*.lha", vb::ListKind::All)) {
        const std::string upper = vb::ucase(name);
        const long at = vb::instr(upper, ".LHA");
        if (at == 0)
            continue;
        if (found.size() >= limit)
            break;
        FoundPackage p;
        p.name = name;
        p.path = root + "/" + name;
        p.shownPath = "\\AMBWIN\\" + upper;
        p.number = static_cast<long>(
            vb::val(vb::mid(name, at - 3 > 0 ? at - 3 : 1, at - 3 > 0 ? 3 : at - 1)));
        found.push_back(p);
    }
    vb::clearIfMissing(err); // no root folder: no packages
    return found;
}

} // namespace ambrelo
