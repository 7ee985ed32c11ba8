/*
 * Lays the heading lines read from a company's file over those of the printing settings; a failed
 * read is shown to the user and changes nothing.
 */
#include "common/vat/heading_lines.h"

#include "common/archives/vat_register_settings.h"
#include "common/printing/settings.h"
#include "platform/forms/file_error.h"
#include "platform/vb/error.h"

namespace amb::vat {

void leggiIntestazioneIva(forms::Application& app, amb::printing::Settings& settings,
                          const std::string& path)
{
    amb::archives::IntestazioneIva itv;
    vb::Err err;
    if (!itv.leggi(err, path)) {
        forms::showFileError(app, err, path);
        return;
    }
    // `righe[0]` goes to `intestazione[1]`; entry 0 is not touched.
    for (int i = 0; i < itv.lette; ++i)
        settings.intestazione[static_cast<size_t>(i + 1)] = itv.righe[static_cast<size_t>(i)];
}

} // namespace amb::vat
