#pragma once
// Naming what a copy of a folder left out: a copy, a restore or a sending of a company's files
// takes ordinary files only, never what a symbolic link points at, and says at its end which
// entries it left out, and which sub-folders it passed over.
//
//     app.msgBox("Copia terminata" + amb::archives::leftOutNote(leftOut, "dalla copia"), ...);

#include <string>
#include <vector>

namespace amb::archives {

// "" when nothing was left out; else a line of its own: "Esclusi " + `from` + " perché non
// sono file ordinari: " and the names (`from`: "dalla copia", "dal ripristino", "dall'invio"...).
std::string leftOutNote(const std::vector<std::string>& leftOut, const std::string& from);

// The same for the sub-folders a copy passed over, for a copy is flat: "" when none; else a line
// of its own: "Escluse " + `from` + " perché sono cartelle: " and the names.
std::string passedOverNote(const std::vector<std::string>& folders, const std::string& from);

} // namespace amb::archives
