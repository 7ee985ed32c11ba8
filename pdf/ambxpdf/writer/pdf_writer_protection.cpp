// Standard security handler: owner and user entries, the file key, the permission value and
// the per-object keys under which strings and streams are encrypted.

#include "pdf/ambxpdf/writer/pdf_writer_private.h"

#include "pdf/ambxpdf/writer/md5.h"
#include "pdf/ambxpdf/writer/rc4.h"

namespace pdf {

namespace {

// Derives the keys and password entries of an encrypted document and encrypts bytes for a given
// object. SetProtection pads both passwords to 32 bytes, computes the owner entry, then the file
// key from it, and last the user entry. zzObjectKey mixes that file key with an object number, and
// encryptFor uses the result, so SetProtection must run before anything is encrypted.
const std::string& passwordPad()
{
    static const std::string pad = {
        '\x28', '\xBF', '\x4E', '\x5E', '\x4E', '\x75', '\x8A', '\x41', '\x64', '\x00', '\x4E',
        '\x56', '\xFF', '\xFA', '\x01', '\x08', '\x2E', '\x2E', '\x00', '\xB6', '\xD0', '\x68',
        '\x3E', '\x80', '\x2F', '\x0C', '\xA9', '\xFE', '\x64', '\x53', '\x69', '\x7A'};
    return pad;
}

// Cuts longer passwords at 32 bytes; an empty one yields the pad itself.
std::string padded(const std::string& password)
{
    return (password + passwordPad()).substr(0, 32);
}

std::string xorKey(const std::string& key, int value)
{
    std::string r = key;
    for (char& c : r)
        c = static_cast<char>(static_cast<unsigned char>(c) ^ value);
    return r;
}

std::string rehash50(std::string digest)
{
    for (int i = 0; i < 50; ++i)
        digest = md5Bytes(digest.substr(0, 16));
    return digest;
}

}  // namespace

void PdfWriter::SetProtection(int32_t Mode, std::string_view OwnerPwd, std::string_view UserPwd)
{
    Impl& s = *d;
    // Fixed before the keys are derived, because both branches hash it into the file key.
    s.fileId = s.docProducer + kRelease;
    std::string user = toBytes(UserPwd);
    std::string owner = toBytes(OwnerPwd);
    if (trimBlanks(owner).empty())
        owner = user;
    s.protectionOn = true;
    std::string u32 = padded(user), o32 = padded(owner);
    std::string pBytes;
    if (Mode & 4096) {
        s.objectKeyLength = 16;
        s.zzNeedVersion(1);
        // Mode 4100 leaves 4, and 4 - 3904 = -3900, which is 0xF0C4; pBytes becomes C4 F0 FF FF,
        // low byte first.
        auto p = static_cast<int16_t>((Mode & 4095) - 3904);
        s.permissionValue = p;
        auto bits = static_cast<uint16_t>(p);
        pBytes = {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8), '\xFF', '\xFF'};
        std::string ownerKey = rehash50(md5Bytes(o32));
        std::string entry = rc4(ownerKey, u32);
        for (int i = 1; i <= 19; ++i)
            entry = rc4(xorKey(ownerKey, i), entry);
        s.ownerEntry = entry;
        std::string key = rehash50(md5Bytes(u32 + s.ownerEntry + pBytes + s.fileId)).substr(0, 16);
        std::string userEntry = rc4(key, md5Bytes(passwordPad() + s.fileId));
        for (int i = 1; i <= 19; ++i)
            userEntry = rc4(xorKey(key, i), userEntry);
        // The encrypted digest has 16 bytes; the spaces fill the entry to 32.
        s.userEntry = userEntry + std::string(16, ' ');
        s.fileKey = key;
    } else {
        // Mode 4 gives low = 196 and a permission value of -60, whose low-first bytes are C4 FF FF
        // FF.
        int low = (Mode + 192) & 0xFF;
        s.permissionValue = low - 256;
        pBytes = {static_cast<char>(low), '\xFF', '\xFF', '\xFF'};
        // Five key bytes plus the five that zzObjectKey appends.
        s.objectKeyLength = 10;
        s.ownerEntry = rc4(md5Bytes(o32).substr(0, 5), u32);
        s.fileKey = md5Bytes(u32 + s.ownerEntry + pBytes + s.fileId).substr(0, 5);
        s.userEntry = rc4(s.fileKey, passwordPad());
    }
}

// Number 0 stands for the object being written. Object 300 appends 2C 01 00, then two zero bytes
// for the generation.
std::string PdfWriter::Impl::zzObjectKey(int32_t number) const
{
    if (number == 0)
        number = currentObject;
    std::string input = fileKey;
    input.push_back(static_cast<char>(number & 0xFF));
    input.push_back(static_cast<char>((number >> 8) & 0xFF));
    input.push_back(static_cast<char>((number >> 16) & 0xFF));
    input.push_back('\0');
    input.push_back('\0');
    return md5Bytes(input).substr(0, static_cast<size_t>(objectKeyLength));
}

std::string PdfWriter::Impl::encryptFor(int32_t number, std::string_view bytes) const
{
    return rc4(zzObjectKey(number), bytes);
}

}  // namespace pdf
