/*
 * Turns the settings' record of an unreadable file into one critical message and a false result,
 * so that a caller can stop before printing or computing.
 */
#include "common/report/unread_settings.h"

#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"

namespace amb::report {

std::string testoImpostazioniIlleggibili(const std::string& path)
{
    return "Impossibile leggere il file " + path +
           ": non si stampa e non si calcola nulla con le impostazioni predefinite, che "
           "potrebbero non essere quelle dell'azienda. Controllare il file e riavviare il "
           "programma.";
}

bool impostazioniLette(forms::Application& app, const printing::Settings& settings)
{
    // An empty path means that nothing was unreadable, and no message is shown.
    const std::string file = settings.illeggibile();
    if (file.empty())
        return true;
    app.msgBox(testoImpostazioniIlleggibili(file),
               forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
    return false;
}

} // namespace amb::report
