#pragma once
// What a window says of a file it has just written: its name and the folder it lies in, as the
// computer names it (the programs' "C:" is a folder of the installation), so that the person
// can find it.
//
//     app.msgBox(forms::fileCreato(path), ...);   // "Il file x.txt è stato creato all'interno
//                                                  //  della cartella /home/anna/ambrelo"

#include <string>

namespace forms {

// "Il file <name> è stato creato all'interno della cartella <folder>" for the file at `path`;
// `come` goes after "creato" ("correttamente" gives "è stato creato correttamente all'interno").
std::string fileCreato(const std::string& path, const std::string& come = {});

} // namespace forms
