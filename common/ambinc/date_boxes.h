#pragma once
// Date boxes with a date picker of the same index beside each, as the collection window and
// the issued-invoice editor have them: the picker follows the box (the box's date, today when
// the box holds none), a picked date is written into the box, and a box left with a text that
// is no date is refused, naming it, and keeps the focus.
//
//     amb::ambinc::collegadate(dsca, ddsca, install, &sca, true);

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/vb/installation.h"

#include <functional>

namespace amb::ambinc {

// Sets the picker to the box's date when the box holds a valid date, to today otherwise.
void seguidata(const forms::TextBox& box, forms::DatePicker& picker,
               const vb::Installation& install);

// Leaving a date box: forms::leaveDateBox (a date rewritten as dd/mm/yyyy, any other text but
// the empty one refused naming it, the focus kept in the box).
void lasciadata(forms::TextBox& box);

// Installs the handlers of both arrays; the arrays must have the same size. Enter in box i
// is swallowed and moves the focus to box i of `invio` (none: Enter reaches the box); with
// `seguiFocus` the picker follows the box also when the box gets the focus; `cambiata` runs
// after the picker followed a change of box i (the form's own use of the text).
void collegadate(forms::ControlArray<forms::TextBox>& boxes,
                 forms::ControlArray<forms::DatePicker>& pickers, const vb::Installation& install,
                 forms::ControlArray<forms::TextBox>* invio, bool seguiFocus,
                 std::function<void(int)> cambiata = {});

} // namespace amb::ambinc
