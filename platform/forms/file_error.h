#pragma once
// The one message every program shows when a file operation fails: the file's name, the
// reason and the error number, in a critical box titled "Attenzione".
//
//     vb::Err err;
//     if (!vb::writeTextFile(err, path, lines))
//         return forms::showFileError(app(), err, path);   // false: the caller stops there
//
// The text reads "Operazione non riuscita sul file <file>: <reason> (errore <number>).".
// The file is the one the Err recorded, else the one the caller names.

#include <string>
#include <string_view>

namespace vb {
class Err;
}

namespace forms {

class Application;

std::string fileErrorText(const vb::Err& err, std::string_view file = {});

// Shows fileErrorText() and returns false, so that a caller can return the result at once.
bool showFileError(Application& app, const vb::Err& err, std::string_view file = {});
// The same for a writer that keeps its error to itself: only the file is named.
bool showFileError(Application& app, std::string_view file);

// The failure an archive holds (a record of it that a list could not read), said naming its
// file and dropped once said.
template <class Archive> void showArchiveError(Application& app, Archive& archive)
{
    showFileError(app, archive.file().err(), archive.path());
    archive.file().err().clear();
}
// The same failure as a text, for a caller that says it later; dropped from the archive.
template <class Archive> std::string archiveErrorText(Archive& archive)
{
    std::string text = fileErrorText(archive.file().err(), archive.path());
    archive.file().err().clear();
    return text;
}

// What most windows say to do after a refused save: cancel and open the data again.
inline constexpr std::string_view rimedioRiaprire =
    "Annullare e riaprire per vedere i dati attuali.";

// The message of a save refused because another program changed, while the form was open, a
// field the form changed too: "<document> è stato modificato da un altro programma mentre era
// aperto: ...", with "stata modificata ... aperta" for a feminine document ("La fattura 12"),
// ending with what to do in this window (`remedy`).
std::string saveConflictText(std::string_view document, bool feminine = false,
                             std::string_view remedy = rimedioRiaprire);

// Shows saveConflictText() in an exclamation box titled "Attenzione" and returns false.
bool showSaveConflict(Application& app, std::string_view document, bool feminine = false,
                      std::string_view remedy = rimedioRiaprire);

} // namespace forms
