#pragma once
// The heading lines of the VAT printouts: lines 1 to 3 of the company's `ambrelo.itv` take the
// place of the printing module's heading lines, each where the file has it; a missing file or
// line leaves the line as it was. A file that is there but cannot be read is shown naming it.

#include <string>

namespace amb::printing {
class Settings;
}

namespace forms {
class Application;
}

namespace amb::vat {

void leggiIntestazioneIva(forms::Application& app, amb::printing::Settings& settings,
                          const std::string& path);

} // namespace amb::vat
