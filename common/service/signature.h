#pragma once
// The maker's signature over a downloaded file: a detached Ed25519 signature (the file beside
// it with ".sig" added, 64 bytes) checked against the maker's public key kept in the program
// folder (`ambrelo.pub`, 32 bytes). Every file that comes from the assistance site, and every
// program package before it is installed, passes here.
//
//     amb::service::Verifier verifier(install);
//     if (!verifier.verify(package)) ... not installed ...
//     if (!verifier.verifyBytes(content, signature)) ... not put in place ...

#include "platform/vb/installation.h"
#include "platform/vb/lock.h"

#include <string>
#include <string_view>

namespace amb::service {

class Verifier
{
public:
    explicit Verifier(const vb::Installation& install);
    static constexpr const char* keyFileName = "ambrelo.pub";
    static std::string signaturePath(const std::string& file) { return file + ".sig"; }
    // The lock under which a file and its signature are put in place, and read, as one pair:
    // two clients placing two versions at once never leave one's file beside the other's
    // signature. Through a file of its own beside them (".lck" added).
    static vb::FileLock lockPair(vb::Err& err, const std::string& file)
    {
        return vb::FileLock(err, file + ".lck");
    }
    // Whether the maker's public key could be read.
    bool hasKey() const { return key_.size() == 32; }
    // Whether the signature beside `file` verifies over its whole content, the two read under
    // lockPair() (without it when it cannot be had: a pair being placed then does not verify).
    bool verify(const std::string& file) const;
    // Whether `signature` verifies over `content`.
    bool verifyBytes(std::string_view content, std::string_view signature) const;

private:
    std::string key_;
};

} // namespace amb::service
