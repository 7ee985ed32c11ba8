#include "shell/ambrelo/software_update.h"

#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"

#include <sys/stat.h>

namespace ambrelo {

Installed installPackage(vb::Err& err, const amb::service::Verifier& verifier,
                         const std::string& package, const std::string& target)
{
    const std::string content = vb::readFile(err, package);
    if (err)
        return Installed::Failed;
    vb::Err sigErr;
    const std::string signature =
        vb::readFile(sigErr, amb::service::Verifier::signaturePath(package));
    if (sigErr) {
        sigErr.dismiss("a package whose signature cannot be read is not authentic: said so");
        return Installed::NotAuthentic;
    }
    if (!verifier.verifyBytes(content, signature))
        return Installed::NotAuthentic;
    // writeFile goes through a temporary file beside the target renamed over it.
    if (!vb::writeFile(err, target, content))
        return Installed::Failed;
    ::chmod(target.c_str(), 0755);
    return Installed::Done;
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
