#include "platform/forms/file_error.h"

#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"

namespace forms {

std::string fileErrorText(const vb::Err& err, std::string_view file)
{
    const std::string name = err.file().empty() ? std::string(file) : err.file();
    std::string text = "Operazione non riuscita";
    if (!name.empty())
        text += " sul file " + name;
    // A refusal that recorded no error (a file that was not read whole, say) has no reason.
    if (err)
        text += ": " + err.description() + " (errore " + std::to_string(err.number()) + ")";
    return text + ".";
}

bool showFileError(Application& app, const vb::Err& err, std::string_view file)
{
    app.msgBox(fileErrorText(err, file), MsgStyle::OkOnly | MsgIcon::Critical, titleAttenzione);
    return false;
}

bool showFileError(Application& app, std::string_view file)
{
    return showFileError(app, vb::Err{}, file);
}

std::string saveConflictText(std::string_view document, bool feminine, std::string_view remedy)
{
    const char* changed = feminine ? " è stata modificata" : " è stato modificato";
    const char* open = feminine ? " mentre era aperta" : " mentre era aperto";
    return std::string(document) + changed + " da un altro programma" + open +
           ": le modifiche non sono state memorizzate, per non cancellare quelle dell'altro "
           "programma. " +
           std::string(remedy);
}

bool showSaveConflict(Application& app, std::string_view document, bool feminine,
                      std::string_view remedy)
{
    app.msgBox(saveConflictText(document, feminine, remedy),
               MsgStyle::OkOnly | MsgIcon::Exclamation, titleAttenzione);
    return false;
}

} // namespace forms
