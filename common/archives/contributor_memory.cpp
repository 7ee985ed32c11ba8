/*
 * Locates, creates, reads and replaces the text file holding one company's contributor boxes, and
 * maps a box number to its record field. Nothing is kept between calls: paths are rebuilt from the
 * installation and company, while reading and writing work on the path they are given. Failures
 * come back as false with the error in the caller's `vb::Err`.
 */
#include "common/archives/contributor_memory.h"

#include "platform/vb/files.h"
#include "platform/vb/textfile.h"

#include <string_view>
#include <vector>

namespace amb::archives {

std::string cartellaF24(const vb::Installation& install, int company)
{
    return install.companyFolder(company) + "/ff24";
}

std::string fileContribuente(const vb::Installation& install, int company)
{
    return cartellaF24(install, company) + "/ambrelo.chk";
}

namespace {

// The record fields in box order.
constexpr std::string records::RecF24::*campi[righeContribuente] = {
    &records::RecF24::codicefiscale,
    &records::RecF24::annodiverso,
    &records::RecF24::cognome,
    &records::RecF24::nome,
    &records::RecF24::datanascita,
    &records::RecF24::sesso,
    &records::RecF24::comunenascita,
    &records::RecF24::provnascita,
    &records::RecF24::comune,
    &records::RecF24::prov,
    &records::RecF24::indirizzo,
    &records::RecF24::codicefiscalecoobbligato,
    &records::RecF24::codiceidentificativo};

} // namespace

// `box` indexes the table unchecked, so it must be 0 to 12; box 5 gives `sesso`. Assigning through
// the reference changes the record itself.
std::string& campoContribuente(records::RecF24& record, int box)
{
    return record.*campi[box];
}

const std::string& campoContribuente(const records::RecF24& record, int box)
{
    return record.*campi[box];
}

bool predisponiContribuente(vb::Err& err, const vb::Installation& install, int company)
{
    const std::string path = fileContribuente(install, company);
    if (vb::fileExists(path))
        return true;
    if (!vb::makeFolders(err, cartellaF24(install, company)))
        return false;
    std::string empty;
    for (int k = 0; k < righeContribuenteVuoto; ++k)
        empty += "\r\n";
    if (vb::createFile(err, path, empty))
        return true;
    // The file can appear between the check above and the creation; that counts as success, so the
    // error is dismissed before returning true.
    if (err.code() == vb::ErrorCode::FileExists && vb::fileExists(path)) {
        err.dismiss("another program made the memory at the same moment");
        return true;
    }
    return false;
}

bool leggiContribuente(vb::Err& err, const std::string& path, ContributorLines& lines)
{
    lines = {};
    // A memory whose folder is missing is as missing as one whose folder is there.
    if (!vb::fileExists(path) && !vb::folderExists(path)) {
        err.raise(vb::ErrorCode::FileNotFound, path);
        return false;
    }
    // A separate Err keeps an error already in `err` from being taken for a failure of this read.
    vb::Err read;
    const std::vector<std::string> got = vb::readTextFile(read, path);
    if (read) {
        err = std::move(read);
        return false;
    }
    // Stops at the shorter side: 12 lines read leave `lines[12]` empty from the reset above, and
    // lines beyond the 13th are ignored.
    for (size_t k = 0; k < lines.size() && k < got.size(); ++k)
        lines[k] = got[k];
    return true;
}

bool scriviContribuente(vb::Err& err, const std::string& path, const ContributorLines& lines)
{
    return vb::writeTextFile(err, path, std::vector<std::string>(lines.begin(), lines.end()));
}

} // namespace amb::archives
