/*
 * Hands each undo question or request on to the text box itself, so no undo state is kept here.
 */
#include "common/word/amb_word.h"

namespace amb::word {

bool puoannullare(const forms::TextBox& box)
{
    return box.canUndo();
}

bool puoannullare(const forms::RichTextBox& box)
{
    return box.canUndo();
}

void annullamodifica(forms::TextBox& box)
{
    box.undo();
}

void annullamodifica(forms::RichTextBox& box)
{
    box.undo();
}

} // namespace amb::word
