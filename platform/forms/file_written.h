#pragma once
// What a window says of a file it has just written: its name and the folder it lies in, as the
// computer names it (the programs' "C:" is a folder of the installation), so that the person
// can find it.
//
//     app.msgBox(forms::fileCreato(path), ...);   // "Il file x.txt è stato creato all'interno
//                                                  //  della cartella /home/anna/ambrelo"

#include <string>
#include <vector>

namespace forms {

// "Il file <name> è stato creato all'interno della cartella <folder>" for the file at `path`;
// `come` goes after "creato" ("correttamente" gives "è stato creato correttamente all'interno").
std::string fileCreato(const std::string& path, const std::string& come = {});

// The files at `paths` said once per folder, each folder a sentence ending in ".\n", in the
// order the folders first come: a folder of one file as fileCreato says it, one of several
// "I file a.pdf, b.pdf sono stati creati all'interno della cartella <folder>". A path met twice
// is named once.
std::string fileCreati(const std::vector<std::string>& paths);

} // namespace forms
