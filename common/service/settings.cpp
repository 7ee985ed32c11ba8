/*
 * Loads and stores the service settings as "key=value" lines, with one table of key names and
 * member pointers driving both directions. read starts from the defaults in the struct and
 * overwrites those the file names; write puts out the full set, so a key the table doesn't know is
 * lost on the next write.
 */
#include "common/service/settings.h"

#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <utility>
#include <vector>

namespace amb::service {

namespace {

// A setting missing from this table is neither read nor written. The order here is the order of
// the lines in the file.
std::vector<std::pair<const char*, std::string ServiceSettings::*>> fields()
{
    return {{"sito", &ServiceSettings::site},
            {"sitoalternativo", &ServiceSettings::alternativeSite},
            {"lista", &ServiceSettings::listPath},
            {"listaprecedente", &ServiceSettings::olderListPath},
            {"bollettino", &ServiceSettings::bulletinPath},
            {"pagina", &ServiceSettings::sitePage},
            {"automatico", &ServiceSettings::automaticMailbox},
            {"richiamami", &ServiceSettings::callbackMailbox},
            {"teleassistenza", &ServiceSettings::remoteMailbox},
            {"dati", &ServiceSettings::dataMailbox},
            {"supporto", &ServiceSettings::supportMailbox},
            {"prodotto", &ServiceSettings::productCode},
            {"autorita", &ServiceSettings::authorityFile}};
}

} // namespace

ServiceSettings ServiceSettings::read(vb::Err& err, const vb::Installation& install)
{
    ServiceSettings s;
    const std::vector<std::string> lines =
        vb::readTextFile(err, install.programFile(fileName), vb::settingsFileLimit);
    vb::clearIfMissing(err); // no file: the defaults
    for (const std::string& line : lines) {
        const long eq = vb::instr(line, "=");
        // Skips lines without "=" (0) and lines with nothing before it (1).
        if (eq <= 1)
            continue;
        const std::string key = vb::trim(vb::left(line, eq - 1));
        // Splitting at the first "=" lets a value contain others. An empty value still replaces
        // the default.
        const std::string value = vb::trim(vb::mid(line, eq + 1));
        // Keys match exactly, case included; when one is repeated, the last line wins.
        for (const auto& [name, member] : fields())
            if (key == name)
                s.*member = value;
    }
    return s;
}

bool ServiceSettings::write(vb::Err& err, const vb::Installation& install) const
{
    std::string text;
    for (const auto& [name, member] : fields())
        text += vb::toCp1252(std::string(name) + "=" + this->*member) + "\r\n";
    // The owner's alone from its first byte: the mode is set on the work copy, before it takes
    // the file's name.
    vb::WorkCopy copy(err, install.programFile(fileName));
    // The order matters, and the first step that fails stops the rest, so replace runs only after
    // a complete write.
    return copy.keepPrivate() && copy.write(text) && copy.replace();
}

} // namespace amb::service
