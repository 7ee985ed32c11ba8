#pragma once
// The check a program makes on its printing settings before it prints or works out an amount:
// a company header or global settings file that is there and could not be read leaves blank
// heading lines and the default currency settings, which may be the wrong currency.
//
//     settings.caricaconfig();
//     if (!amb::report::impostazioniLette(app, settings))
//         return;   // said, naming the file: nothing printed or worked out

#include "common/printing/settings.h"

#include <string>

namespace forms {
class Application;
}

namespace amb::report {

// The message for the file `path` that could not be read.
std::string testoImpostazioniIlleggibili(const std::string& path);

// True when the header and the global settings were read (or are missing: their defaults);
// otherwise says the first that could not be read, naming it, and gives false.
bool impostazioniLette(forms::Application& app, const printing::Settings& settings);

} // namespace amb::report
