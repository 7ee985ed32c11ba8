#include "shell/ambrelo/shell_settings.h"

#include "platform/forms/file_error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <vector>

namespace ambrelo {

ShellSettings ShellSettings::read(const vb::Installation& install)
{
    ShellSettings s;
    vb::Err err;
    const std::string path = install.programFile(fileName);
    for (const std::string& line : vb::readTextFile(err, path, vb::settingsFileLimit)) {
        const long eq = vb::instr(line, "=");
        if (eq <= 1)
            continue;
        const std::string key = vb::trim(vb::left(line, eq - 1));
        const std::string value = vb::trim(vb::mid(line, eq + 1));
        if (key == "sito")
            s.site = value;
        else if (key == "reader")
            s.readerDownload = value;
        else if (key == "richiamami")
            s.callbackMailbox = value;
        else if (key == "teleassistenza")
            s.remoteMailbox = value;
        else if (key == "write")
            s.writeProgram = value;
        else if (key == "calc")
            s.calcProgram = value;
        else if (key == "timeout" && vb::val(value) > 0)
            s.downloadSeconds = static_cast<int>(vb::val(value));
        else if (key == "autorita")
            s.authorityFile = value;
    }
    vb::clearIfMissing(err); // no file: the defaults
    if (err)
        s.illeggibile = forms::fileErrorText(err, path);
    return s;
}

bool ShellSettings::write(const vb::Installation& install) const
{
    vb::Err err;
    return vb::toldByCaller(
        err, vb::writeTextFile(err, install.programFile(fileName),
                               {"sito=" + site, "reader=" + readerDownload,
                                "richiamami=" + callbackMailbox, "teleassistenza=" + remoteMailbox,
                                "write=" + writeProgram, "calc=" + calcProgram,
                                "timeout=" + std::to_string(downloadSeconds),
                                "autorita=" + authorityFile}));
}

} // namespace ambrelo
