#pragma once
// The page numbering boxes of the VAT printouts: ticking "numera" proposes page 1 of this year
// where no first page is typed; clearing it empties both boxes.

#include "platform/forms/controls.h"
#include "platform/vb/installation.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

namespace ambiva {

inline void proponiNumerazione(const forms::CheckBox& numera, forms::TextBox& pagina,
                               forms::TextBox& anno, const vb::Installation& install)
{
    if (numera.value() == 1) {
        if (vb::val(pagina.text()) == 0) {
            pagina.setText("1");
            anno.setText(vb::zeroPad(vb::today(install).year(), 4));
        }
    } else {
        pagina.setText("");
        anno.setText("");
    }
}

} // namespace ambiva
