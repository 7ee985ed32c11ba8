#include "common/program/telematic_output.h"

#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_error.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"

namespace amb::program {

namespace {

// The name of the file without its folder (either slash).
std::string_view nomeFile(std::string_view path)
{
    const std::size_t p = path.find_last_of("/\\");
    return p == std::string_view::npos ? path : path.substr(p + 1);
}

} // namespace

std::string domandaSostituzione(std::string_view path)
{
    return "Nella cartella scelta esiste già il file " + std::string(nomeFile(path)) + " (" +
           std::string(path) + "), forse scritto da un'altra comunicazione. Volete sostituirlo?";
}

EsitoTelematico scriviFileTelematico(forms::Application& app, const std::string& path,
                                     std::string_view bytes)
{
    return scriviFileTelematicoInParti(app, path, std::span<const std::string_view>(&bytes, 1));
}

EsitoTelematico scriviFileTelematicoInParti(forms::Application& app, const std::string& path,
                                            std::span<const std::string_view> parts)
{
    vb::Err err;
    app.setMousePointer(forms::MousePointer::Hourglass);
    vb::WorkCopy copia(err, path);
    for (std::string_view part : parts)
        if (!copia.write(part))
            break;
    // The pointer goes back once the copy is in place.
    return mettiFileTelematico(app, copia, err, path);
}

EsitoTelematico mettiFileTelematico(forms::Application& app, vb::WorkCopy& copia, vb::Err& err,
                                    const std::string& path)
{
    app.setMousePointer(forms::MousePointer::Hourglass);
    // A new file is linked into place only when no file of that name is there: another
    // program that wrote the same name meanwhile makes it a replacement, asked for below.
    bool scritto = copia.create();
    app.setMousePointer(forms::MousePointer::Default);
    if (!scritto && err.code() == vb::ErrorCode::FileExists) {
        err.dismiss("the file there is the one the question below is about");
        if (app.msgBox(domandaSostituzione(path), forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                       "Creazione file") != forms::MsgResult::Yes) {
            copia.discard();
            return EsitoTelematico::Rinunciato;
        }
        app.setMousePointer(forms::MousePointer::Hourglass);
        // The work copy, whole, renamed over the old file; a failure removes it and leaves
        // the old file as it was.
        scritto = copia.replace();
        app.setMousePointer(forms::MousePointer::Default);
    }
    if (!scritto) {
        forms::showFileError(app, err, path);
        return EsitoTelematico::Fallito;
    }
    return EsitoTelematico::Scritto;
}

std::optional<std::string> sceglicartella(forms::CommonDialog& dialog, const std::string& titolo)
{
    dialog.fileName.clear();
    dialog.dialogTitle = titolo;
    if (!dialog.showFolder() || vb::trim(dialog.fileName).empty())
        return std::nullopt;
    std::string cartella = vb::trim(dialog.fileName);
    const char separatore = cartella.find('\\') != std::string::npos ? '\\' : '/';
    if (cartella.back() != separatore)
        cartella += separatore;
    return cartella;
}

} // namespace amb::program
