/*
 * Reads and writes a one-record form file, telling a missing file from an unreadable one.
 */
#include "common/archives/f24_file.h"

#include "platform/vb/files.h"
#include "platform/vb/records.h"

namespace amb::archives {

LetturaF24 leggiF24(vb::Err& err, const std::string& path, records::RecF24& record)
{
    if (!vb::fileExists(path)) {
        err.raise(vb::ErrorCode::FileNotFound, path);
        return LetturaF24::Mancante;
    }
    // A separate error, so that one already standing in `err` is not taken for a failure of this
    // read.
    vb::Err read;
    std::string bytes = vb::readFileRange(read, path, 0, records::RecF24::length);
    if (read) {
        err = std::move(read);
        return LetturaF24::Illeggibile;
    }
    // Decoding gets the full length: a file of 4,000 bytes is padded with 593 NULs.
    bytes.resize(records::RecF24::length, '\0');
    record = vb::decodeRecord<records::RecF24>(bytes);
    return LetturaF24::Letto;
}

bool scriviF24(vb::Err& err, const std::string& path, const records::RecF24& record)
{
    return vb::writeFile(err, path, vb::encodeRecord(record));
}

} // namespace amb::archives
