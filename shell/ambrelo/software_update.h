#pragma once
// Installing downloaded program packages: `amb*.lha` files in the install root, each the
// whole new program file of one module, named by the program number.
//
// A package is installed only when the maker's signature beside it verifies
// (amb::service::Verifier, common/service/signature.h). The replacement is written beside
// the program file and renamed over it, so the program file is always either the old one or
// the whole new one.

#include <string>
#include <vector>

#include "common/service/signature.h"

#include "platform/vb/error.h"
#include "platform/vb/installation.h"

namespace ambrelo {

// What became of a package.
enum class Installed {
    Done,
    NotAuthentic, // its signature is missing or does not verify: the target is untouched
    Failed,       // the package could not be read or the target written: the error is recorded
};

// Installs `package` over `target` when the maker's signature beside it verifies. The package
// and its signature are read once and the bytes verified are the bytes written, through a file
// beside the target renamed in place: a package that another program replaces meanwhile (the
// assistance client downloading again) is never installed unchecked, and on any failure the
// old target stays whole.
Installed installPackage(vb::Err& err, const amb::service::Verifier& verifier,
                         const std::string& package, const std::string& target);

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
