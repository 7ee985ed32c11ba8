/*
 * Turns a refused folder into one message and the end of the program.
 */
#include "common/launch/held_folders.h"

#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"

namespace amb::launch {

bool foldersRefused(forms::Application& app, const archives::ProgramFolders& folders, int exitCode)
{
    if (folders.refused.empty())
        return false;
    // An application already quitting gets no second box or exit code, yet the caller still hears
    // true.
    if (!app.quitting()) {
        app.msgBox(archives::refusedText(folders),
                   forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
        app.quit(exitCode);
    }
    return true;
}

} // namespace amb::launch
