/*
 * Reads and writes the three settings by line position. Reading starts from the defaults and
 * replaces a year only when its line passes the check, so bad or absent year lines leave the
 * default in place.
 */
#include "common/archives/communication_settings.h"

#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <vector>

namespace amb::archives {

bool CommunicationSettings::read(vb::Err& err, const vb::Installation& install, CommunicationSettings& out)
{
    out = CommunicationSettings{};
    const std::vector<std::string> lines =
        vb::readTextFile(err, install.programFile(fileImpostazioniComunicazione));
    vb::clearIfMissing(err);
    if (err)
        return false;
    // A year that is not four digits would select nothing and name no year in the files.
    auto anno = [&](std::size_t line, std::string& into) {
        if (lines.size() <= line)
            return;
        const std::string a = vb::trim(lines[line]);
        const double v = vb::val(a);
        // Both tests are needed: val reads the leading number, so the length rejects 2014x, and
        // the range rejects 0999 or four letters.
        if (vb::len(a) == 4 && v >= 1000 && v <= 9999)
            into = a;
    };
    anno(0, out.annodati);
    if (lines.size() > 1)
        out.produttore = vb::left(vb::trim(lines[1]), 16);
    anno(2, out.annoimposta);
    return true;
}

bool CommunicationSettings::write(vb::Err& err, const vb::Installation& install) const
{
    return vb::writeTextFile(err, install.programFile(fileImpostazioniComunicazione), {annodati, produttore, annoimposta});
}

} // namespace amb::archives
