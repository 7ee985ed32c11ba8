#pragma once
// The one way a telematic file reaches its folder: written whole to a work copy that is then
// renamed over the target, so the folder holds the old file or the new one, never a part. A
// file of that name already there (the annual VAT communication and the goods-granted
// communication both write `ambrelo.txt`) is replaced only after the person answers Yes to a
// question naming it; a failure is said naming the file.
//
//     switch (amb::program::scriviFileTelematico(app(), cartella + "ambrelo.txt", bytes)) {
//     case amb::program::EsitoTelematico::Scritto: ... // "Operazione eseguita..."
//     default: return;                               // declined, or the failure already said
//     }

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace forms {
class Application;
class CommonDialog;
} // namespace forms

namespace vb {
class Err;
class WorkCopy;
} // namespace vb

namespace amb::program {

enum class EsitoTelematico {
    Scritto,    // the file is in place, whole
    Rinunciato, // a file of that name was there and the person kept it
    Fallito,    // the write failed: said naming the file, nothing left behind
};

// The question asked when the file is there already.
std::string domandaSostituzione(std::string_view path);

// Writes `bytes` as the file `path` as said above; shows its question and its failure itself
// (title "Creazione file" for the question, the file-error box for a failure).
EsitoTelematico scriviFileTelematico(forms::Application& app, const std::string& path,
                                     std::string_view bytes);
// The same for a file made of `parts` one after the other (a large file kept in parts).
EsitoTelematico scriviFileTelematicoInParti(forms::Application& app, const std::string& path,
                                            std::span<const std::string_view> parts);
// The same for a file already written, as it was made, into `copia`, the work copy of `path`
// whose failures `err` holds: put in place as above (the question first when a file of that
// name is there), or removed; a write of it that failed is said now, without the question.
EsitoTelematico mettiFileTelematico(forms::Application& app, vb::WorkCopy& copia, vb::Err& err,
                                    const std::string& path);

// The folder the person picks for a telematic file in the desktop's folder dialog titled
// `titolo`, ending with its separator; none when the dialog is cancelled or gives no folder.
std::optional<std::string> sceglicartella(forms::CommonDialog& dialog, const std::string& titolo);

} // namespace amb::program
