#pragma once
// The folder into which a communication writes its telematic file, chosen on the desktop's
// folder dialog and shown with its closing separator.
//
//     std::string cartella;
//     if (amb::program::sceglicartella(CMDialog1, "Selezione unità ...", cartella))
//         Label3[1].setCaption(cartella);

#include <string>

namespace forms {
class CommonDialog;
}

namespace amb::program {

// A folder path trimmed, with its separator ("\" in a Windows path, "/" otherwise) added at
// the end when it lacks one; empty for a blank path.
std::string cartellaConSeparatore(const std::string& path);

// Shows the folder dialog under `title`; true with `cartella` the folder chosen (closing
// separator included), false and `cartella` unchanged when it was cancelled or gave nothing.
bool sceglicartella(forms::CommonDialog& dialog, const std::string& title, std::string& cartella);

} // namespace amb::program
