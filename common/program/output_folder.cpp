/*
 * Turns the folder dialog's answer into a path to which a file name can be appended directly.
 */
#include "common/program/output_folder.h"

#include "platform/forms/dialogs.h"
#include "platform/vb/strings.h"

namespace amb::program {

std::string cartellaConSeparatore(const std::string& path)
{
    std::string cartella = vb::trim(path);
    if (cartella.empty())
        return cartella;
    // One backslash anywhere decides: C:\dati gains "\", while /home/dati, or C: alone, gains "/".
    const char separatore = cartella.find('\\') != std::string::npos ? '\\' : '/';
    if (cartella.back() != separatore)
        cartella += separatore;
    return cartella;
}

bool sceglicartella(forms::CommonDialog& dialog, const std::string& title, std::string& cartella)
{
    dialog.fileName.clear();
    dialog.dialogTitle = title;
    if (!dialog.showFolder())
        return false;
    const std::string scelta = cartellaConSeparatore(dialog.fileName);
    // A blank choice counts as a cancel, before the caller's folder is touched.
    if (scelta.empty())
        return false;
    cartella = scelta;
    return true;
}

} // namespace amb::program
