#pragma once
// The company's withholding tribute codes `ambrelo.trb`: ten text lines, each ended by CR LF,
// line k the text of tribute code k as typed (no fixed width, an empty line an entry without
// text). An invoice stores the number k in `codicetributo` of its second record, so the lines
// never move. Written whole by the withholding program's table; read by it and by the invoice
// record editors.
//
//     vb::Err err;
//     auto codes = TributeCodes::read(err, install.companyFile(company, "ambrelo.trb"));
//     if (!codes) ...             // the file is there but cannot be read: say it
//     codes->righe[0]             // tribute code 1

#include "platform/vb/error.h"

#include <array>
#include <optional>
#include <string>

namespace amb::archives {

struct TributeCodes
{
    static constexpr int count = 10;
    static constexpr const char* fileName = "ambrelo.trb";

    // Line k + 1 of the file, as stored.
    std::array<std::string, count> righe;

    // The ten entries; a missing file gives ten empty entries, and so do the lines after the
    // end of a shorter file. nullopt, the cause in `err`, when the file cannot be read.
    static std::optional<TributeCodes> read(vb::Err& err, const std::string& path);
    // Rewrites the file with exactly ten lines; false, the cause in `err` and the old file
    // kept, when it cannot be written.
    [[nodiscard]] bool write(vb::Err& err, const std::string& path) const;
};

} // namespace amb::archives
