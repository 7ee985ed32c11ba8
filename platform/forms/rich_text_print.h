#pragma once
// Printing formatted text as the rich-text box renders it on paper: fonts, sizes, styles,
// colours, paragraph alignment and bullets, lines wrapped at blanks to the width of the page
// inside its margins, and new pages as long as the text goes on. Nothing is added: no
// heading, frame or page number.

#include "platform/forms/printer.h"
#include "platform/forms/rich_text.h"

namespace forms {

// The margin on every side of the page, in twips (half an inch).
inline constexpr double richTextMargin = 720;
// How far a bulleted paragraph's text stands from its bullet, and the tab stops, in twips.
inline constexpr double richTextBulletIndent = 360;
inline constexpr double richTextTabStop = 720;

// Draws the text on the printer's open document from the top of its current page, starting
// new pages as needed; the caller ends the document. The printer's scale mode is kept.
void printRichText(Printer& printer, const RichText& text);

} // namespace forms
