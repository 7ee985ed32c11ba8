#pragma once
// The load of the printing settings by a window that reads them afresh: a general record that
// is there and cannot be read is said naming its file. Its defaults then serve in memory only
// and are never written over it (scrivegnr refuses).
//
//     amb::printing::caricaconfig(app(), program_.settings());

#include "common/printing/settings.h"

namespace forms {
class Application;
}

namespace amb::printing {

// settings.caricaconfig(), then an unreadable general record said. False when it was.
bool caricaconfig(forms::Application& app, Settings& settings);

} // namespace amb::printing
