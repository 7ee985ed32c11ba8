#include "common/archives/global_settings.h"

#include "platform/vb/error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/textfile.h"

namespace amb::archives {

bool GlobalSettings::read(const std::string& path, vb::Err& err)
{
    vb::TextReader in(err);
    GlobalSettings read;
    bool complete = in.open(path, vb::settingsFileLimit);
    for (std::string* value : {&read.euro, &read.lirePerEuro, &read.vecchiaValuta, &read.valutaEuro,
                               &read.decimaliPrezzi})
        complete = complete && in.readValue(*value);
    if (complete) {
        std::string rest;
        while (in.readLine(rest))
            read.further.push_back(rest);
        *this = read;
    } else {
        *this = GlobalSettings{};
    }
    // One character put in place: gcc 12 takes the assignment of a literal for an overlapping copy
    // (-Wrestrict) where the string may be reallocated.
    euro.assign(1, vb::val(euro) != 0 ? '1' : '0');
    // Missing or incomplete: the defaults, and `complete` says so; any other failure stays
    // in `err` for the caller.
    vb::clearIfPastEnd(err);
    return complete;
}

bool GlobalSettings::write(const std::string& path) const
{
    std::vector<std::string> lines = {euro, lirePerEuro, vecchiaValuta, valutaEuro, decimaliPrezzi};
    lines.insert(lines.end(), further.begin(), further.end());
    vb::Err err;
    return vb::toldByCaller(err, vb::writeTextFile(err, path, lines));
}

} // namespace amb::archives
