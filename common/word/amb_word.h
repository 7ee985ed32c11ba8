#pragma once
// The undo routines of the notes editor, for a plain or a rich text box: whether the box can
// take back the person's last edit, and taking it back.
//
//     if (amb::word::puoannullare(testo))
//         amb::word::annullamodifica(testo);   // the box shows its text before the edit
//     else
//         mnuAnnulla.setEnabled(false);

#include "platform/forms/controls.h"
#include "platform/forms/rich_text_box.h"

namespace amb::word {

// True when the box holds an edit of the person that can be taken back.
bool puoannullare(const forms::TextBox& box);
bool puoannullare(const forms::RichTextBox& box);

// Takes back the box's last edit (a second call takes back the undo); nothing when there is
// none. Raises the box's Change when its text changes.
void annullamodifica(forms::TextBox& box);
void annullamodifica(forms::RichTextBox& box);

} // namespace amb::word
