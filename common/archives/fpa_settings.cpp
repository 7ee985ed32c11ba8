/*
 * Changes the first record of a settings file in one locked step: read, let the caller's function
 * alter it, write back.
 */
#include "common/archives/fpa_settings.h"

#include "platform/vb/files.h"
#include "platform/vb/lock.h"
#include "platform/vb/optional_file.h"

#include <algorithm>

namespace amb::archives {

EsitoImpostazioni
aggiornaimpostazioni(vb::Err& err, const std::string& path, records::RecFatturaPA& ora,
                     const std::function<bool(records::RecFatturaPA& ora)>& cambia)
{
    // The lock of the file the name holds now: the write renames a new file over the name.
    const vb::FileLock lock = vb::lockFileAt(err, path);
    if (!lock.locked())
        return EsitoImpostazioni::Fallite;
    std::string file = vb::readFile(err, path, vb::settingsFileLimit);
    if (err) {
        // Only a missing file counts as blank settings; going on after another failure would
        // overwrite settings that were never read.
        if (!vb::isMissing(err))
            return EsitoImpostazioni::Fallite;
        err.dismiss("nothing there yet: the settings start blank");
        file.clear();
    }
    ora = records::RecFatturaPA{};
    // A short file fills just the front of the record, and the rest keeps its blank bytes.
    const std::size_t held = std::min(file.size(), ora.bytes.size());
    ora.bytes.replace(0, held, file, 0, held);
    if (!cambia(ora))
        return EsitoImpostazioni::Conflitto;
    // A file shorter than the record grows to its full length; a longer one keeps its tail.
    if (file.size() < ora.bytes.size())
        file = ora.bytes;
    else
        file.replace(0, ora.bytes.size(), ora.bytes);
    return vb::writeFile(err, path, file) ? EsitoImpostazioni::Scritte : EsitoImpostazioni::Fallite;
}

} // namespace amb::archives
