#include "common/service/signature.h"

#include "platform/vb/files.h"

#include <sodium.h>

namespace amb::service {

Verifier::Verifier(const vb::Installation& install)
{
    vb::Err err;
    key_ = vb::readFile(err, install.programFile(keyFileName));
    if (err) {
        err.dismiss("without the key nothing verifies");
        key_.clear();
    }
}

bool Verifier::verify(const std::string& file) const
{
    vb::Err err;
    const vb::FileLock pair = lockPair(err, file);
    if (!pair.locked())
        err.dismiss("read without the lock, a pair being placed does not verify");
    const std::string signature = vb::readFile(err, signaturePath(file));
    if (err) {
        err.dismiss("an unreadable signature does not verify");
        return false;
    }
    const std::string content = vb::readFile(err, file);
    if (err) {
        err.dismiss("an unreadable file does not verify");
        return false;
    }
    return verifyBytes(content, signature);
}

bool Verifier::verifyBytes(std::string_view content, std::string_view signature) const
{
    if (!hasKey() || signature.size() != crypto_sign_BYTES || sodium_init() < 0)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.data()),
                                       reinterpret_cast<const unsigned char*>(content.data()),
                                       content.size(),
                                       reinterpret_cast<const unsigned char*>(key_.data())) == 0;
}

} // namespace amb::service
