/*
 * Tells the person why a folder did not open, taking the kind of failure from the folder itself
 * rather than from the error.
 */
#include "shell/company/refused_folder.h"

#include "common/archives/own_folders.h"
#include "platform/forms/file_error.h"

namespace amb::company {

bool sayFolderNotOpened(forms::Application& app, vb::Err& err, const vb::OpenFolder& folder,
                        const std::string& outcome)
{
    app.setMousePointer(forms::MousePointer::Default);
    if (!folder.linkRefused())
        return forms::showFileError(app, err, folder.path());
    // `err` is closed here because the message box, unlike showFileError, is not handed it.
    err.dismiss("said now, naming the folder");
    app.msgBox(archives::linkedFolderText(folder.path()) + outcome,
               forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
    return false;
}

} // namespace amb::company
