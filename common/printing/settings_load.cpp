/*
 * Loads the settings for a window and hands the path of an unreadable general record to the file
 * error message.
 */
#include "common/printing/settings_load.h"

#include "platform/forms/file_error.h"

namespace amb::printing {

bool caricaconfig(forms::Application& app, Settings& settings)
{
    settings.caricaconfig();
    if (settings.generaleIlleggibile.empty())
        return true;
    return forms::showFileError(app, settings.generaleIlleggibile);
}

} // namespace amb::printing
