#pragma once
// Installing downloaded program packages: `amb*.lha` files in the install root, each the
// whole new program file of one module, named by the program number.
//
// A package is installed only when its detached Ed25519 signature (the file beside it with
// ".sig" added, 64 bytes) verifies against the maker's public key kept in the program folder
// (`ambrelo.pub`, 32 bytes). The replacement is written beside the program file and renamed
// over it, so the program file is always either the old one or the whole new one.

#include <string>
#include <vector>

#include "platform/vb/error.h"
#include "platform/vb/installation.h"

namespace ambrelo {

class PackageVerifier
{
public:
    explicit PackageVerifier(const vb::Installation& install);
    static constexpr const char* keyFileName = "ambrelo.pub";
    static std::string signaturePath(const std::string& package) { return package + ".sig"; }
    // Whether the maker's public key could be read.
    bool hasKey() const { return key_.size() == 32; }
    // Whether the package's signature verifies over its whole content.
    bool verify(const std::string& package) const;

private:
    std::string key_;
};

// Copies `package` over `target` through a file beside it that is renamed in place. On any
// failure the old target stays whole and the error is recorded.
bool replaceProgramFile(vb::Err& err, const std::string& package, const std::string& target);

// A package found in the install root.
struct FoundPackage
{
    std::string name;      // as listed
    std::string path;      // full path on disk
    std::string shownPath; // "\AMBWIN\" and the name, in capitals
    long number = 0;       // the three characters before ".LHA", as a number
};

// The packages of the install root in the listing's order; at most `limit` of them.
std::vector<FoundPackage> findPackages(const vb::Installation& install, size_t limit = 1000);

} // namespace ambrelo
