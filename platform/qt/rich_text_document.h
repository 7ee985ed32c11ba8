#pragma once
// Conversion between the model's formatted text and a Qt text document, for the rich-text
// box's editor.

#include "platform/forms/rich_text.h"

#include <QFont>
#include <QTextCharFormat>

class QTextDocument;

namespace qthost {

QTextCharFormat charFormat(const forms::CharFormat& format);
// The model's format of a Qt character format; what the format leaves unset comes from `base`.
forms::CharFormat modelCharFormat(const QTextCharFormat& format, const QFont& base);

// Replaces the document's content with the runs; line breaks become paragraphs.
void writeDocument(QTextDocument& doc, const forms::RichText& text);
// The document's content as runs; paragraphs become line breaks.
forms::RichText readDocument(const QTextDocument& doc);

} // namespace qthost
