#pragma once
// The first step of every program of the suite, before it reads anything: the folders it holds
// (archives::holdProgramFolder, the installation's root first) all held, or the one that could
// not be held said and the program ended.
//
//     folders_(amb::archives::holdProgramFolder(install_)),   // the first member after the app
//     ...
//     int Program::run()
//     {
//         if (amb::launch::foldersRefused(app_, folders_))
//             return app_.exitCode();
//         ...
//     }

#include "common/archives/own_folders.h"

namespace forms {
class Application;
}

namespace amb::launch {

// True when a folder of `folders` could not be held: archives::refusedText() is said, once, in a
// critical box titled "Attenzione", and `app` ends with `exitCode` (a program whose caller reads
// its code as done or not gives the one for not done).
bool foldersRefused(forms::Application& app, const archives::ProgramFolders& folders,
                    int exitCode = 0);

} // namespace amb::launch
