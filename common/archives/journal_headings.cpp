/*
 * Loads and replaces the journal's heading lines as whole text files, with any file error left in
 * the caller's `err`.
 */
#include "common/archives/journal_headings.h"

#include "platform/vb/textfile.h"

namespace amb::archives {

std::vector<std::string> leggiintestazionigiornale(vb::Err& err, const std::string& path)
{
    std::vector<std::string> lines = vb::readTextFile(err, path);
    // Without this test, resize would pad a two-line file with an empty third line.
    if (lines.size() > static_cast<size_t>(righeIntestazioneGiornale))
        lines.resize(righeIntestazioneGiornale);
    return lines;
}

bool scriviintestazionigiornale(vb::Err& err, const std::string& path,
                                const std::array<std::string, righeIntestazioneGiornale>& righe)
{
    return vb::writeTextFile(err, path, std::vector<std::string>(righe.begin(), righe.end()));
}

} // namespace amb::archives
