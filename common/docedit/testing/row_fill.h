#pragma once
// Lines of a rows window filled straight into its editor, for tests and benchmarks that post
// many rows at once without typing them:
//
//     amb::docedit::testing::fillRows(rows().righe, 200, [](int r) { return 1 + (r - 1) % 20; },
//                                     2, 10);

#include "common/docedit/line_editor.h"

#include <functional>
#include <string>

namespace amb::docedit::testing {

// Lines 1 .. `count`: line r on article `article(r)` (code "A" and its number), `quantita`
// pieces at `prezzo`, VAT code 1.
inline void fillRows(LineEditor& editor, int count, const std::function<int(int r)>& article,
                     double quantita, double prezzo)
{
    for (int r = 1; r <= count; ++r) {
        RigaDoc& l = editor.righe[static_cast<size_t>(r)];
        l.numart = static_cast<int16_t>(article(r));
        l.codice = "A" + std::to_string(l.numart);
        l.quantita = quantita;
        l.prezzo = prezzo;
        l.iva = 1;
    }
}

} // namespace amb::docedit::testing
