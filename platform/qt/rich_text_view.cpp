// The rich-text box as a text editor. Its content goes both ways through the model's
// RichText runs (and so through our own RTF reader and writer): the editor never reads or
// writes RTF itself.

#include "platform/qt/control_view.h"
#include "platform/qt/control_views_private.h"

#include "platform/forms/rich_text_box.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/rich_text_document.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>

namespace qthost {

// Every property is set outright, so text inserted with this format inherits nothing from its
// neighbours. Qt takes only point sizes above zero, so a run of size 0 becomes 10 points and is
// read back as 10.
QTextCharFormat charFormat(const forms::CharFormat& f)
{
    QTextCharFormat format;
    format.setFontFamilies({qstr(f.fontName)});
    format.setFontPointSize(f.size > 0 ? f.size : 10);
    format.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(f.italic);
    format.setFontUnderline(f.underline);
    format.setFontStrikeOut(f.strikethrough);
    format.setForeground(qcolor(f.color));
    return format;
}

// Only the first family is kept. The family and the size fall back to `base`; the other properties
// have fixed fallbacks, such as black for a missing foreground.
forms::CharFormat modelCharFormat(const QTextCharFormat& format, const QFont& base)
{
    forms::CharFormat f;
    const QStringList families = format.fontFamilies().toStringList();
    f.fontName = utf8(families.isEmpty() ? base.family() : families.front());
    f.size = format.fontPointSize() > 0 ? format.fontPointSize() : base.pointSizeF();
    // The model knows only bold or not: a weight of 600 or more counts as bold, a medium 500 does
    // not.
    f.bold = format.fontWeight() >= QFont::DemiBold;
    f.italic = format.fontItalic();
    f.underline = format.fontUnderline();
    f.strikethrough = format.fontStrikeOut();
    f.color = format.hasProperty(QTextFormat::ForegroundBrush)
                  ? modelColor(format.foreground().color())
                  : forms::colorBlack;
    return f;
}

void writeDocument(QTextDocument& doc, const forms::RichText& text)
{
    // Clearing leaves one empty paragraph and drops the undo history.
    doc.clear();
    QTextCursor cursor(&doc);
    bool first = true;
    for (const forms::TextRun& run : text.runs()) {
        const QTextCharFormat format = charFormat(run.format);
        if (first) {
            cursor.setCharFormat(format);
            first = false;
        }
        const QStringList lines = qstr(run.text).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // A run continues the paragraph the previous run ended in; only a line break inside it
            // opens a new one. "a\nb" gives a, a new block, b, while "a\n" gives a and an empty
            // block that later runs fill.
            if (i > 0)
                cursor.insertBlock(QTextBlockFormat(), format);
            if (!lines[i].isEmpty())
                cursor.insertText(lines[i], format);
        }
    }
    // Paragraph formats: the alignment of each block; bulleted neighbours share one list.
    QTextList* list = nullptr;
    int index = 0;
    // This pass comes after all the text, since a paragraph can be made of several runs and
    // `index` counts the finished blocks.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next(), ++index) {
        const forms::ParagraphFormat& p = text.paragraphFormat(index);
        QTextCursor c(block);
        QTextBlockFormat bf = block.blockFormat();
        bf.setAlignment(p.alignment == forms::Alignment::Center  ? Qt::AlignHCenter
                        : p.alignment == forms::Alignment::Right ? Qt::AlignRight
                                                                 : Qt::AlignLeft);
        c.setBlockFormat(bf);
        // A plain paragraph ends the current list: bullet, bullet, plain, bullet makes two lists.
        if (!p.bullet) {
            list = nullptr;
        } else if (list) {
            list->add(block);
        } else {
            list = c.createList(QTextListFormat::ListDisc);
        }
    }
}

forms::RichText readDocument(const QTextDocument& doc)
{
    forms::RichText text;
    const QFont base = doc.defaultFont();
    int pos = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // Breaks stand between paragraphs, so three blocks give two line breaks.
        if (block != doc.begin()) {
            // The break carries the block's own character format, the one writeDocument passes to
            // insertBlock, so its formatting survives the round trip.
            const forms::CharFormat f = modelCharFormat(block.charFormat(), base);
            text.replace(pos, 0, "\n", f);
            ++pos;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            QString chunk = fragment.text();
            // A soft line break inside a block is a separator character of its own in Qt. It is
            // swapped one for one, so the length of `chunk` stays the same.
            chunk.replace(QChar::LineSeparator, QLatin1Char('\n'));
            text.replace(pos, 0, utf8(chunk), modelCharFormat(fragment.charFormat(), base));
            // `pos` advances by UTF-16 units, not by the bytes of the UTF-8 text: "è" counts as
            // one.
            pos += static_cast<int>(chunk.size());
        }
    }
    int index = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next(), ++index) {
        forms::ParagraphFormat p;
        const Qt::Alignment a = block.blockFormat().alignment();
        if (a & Qt::AlignHCenter)
            p.alignment = forms::Alignment::Center;
        else if (a & Qt::AlignRight)
            p.alignment = forms::Alignment::Right;
        // Membership of any list counts as a bullet, whatever the list's style.
        p.bullet = block.textList() != nullptr;
        text.setParagraphFormat(index, p);
    }
    text.normalize();
    return text;
}

namespace {

class RichTextView : public ControlView
{
public:
    RichTextView(QtHost& h, FormWindow& w, forms::RichTextBox& c, QWidget* parent)
        : ControlView(h, w, c), box(c), widget(new QTextEdit(parent))
    {
        setWidget(widget);
        // A QTextEdit is a scroll area, which gets its mouse events on the viewport rather than on
        // itself.
        watch(widget->viewport());
        widget->setAcceptRichText(
            false); // pasted content comes in as text in the format at the caret
        connect(widget, &QTextEdit::textChanged, this, [this] {
            if (!model || host.mirroring())
                return;
            // The document is read before the action starts and held by value, so the model gets
            // the text as it was at this change.
            act([this, d = readDocument(*widget->document())] { box.userEdit(d); });
        });
        // A selection can change without the caret moving (select all from the end).
        auto selected = [this] {
            // Start and end are ordered whichever way the person dragged: from 8 back to 3 gives
            // start 3, length 5.
            const QTextCursor c = widget->textCursor();
            const int start = c.selectionStart();
            const int length = c.selectionEnd() - c.selectionStart();
            // One caret move can raise both signals below; once the model holds the selection, the
            // second stops here.
            if (start == box.selStart() && length == box.selLength())
                return;
            act([this, start, length] { box.userSelect(start, length); });
        };
        connect(widget, &QTextEdit::cursorPositionChanged, this, selected);
        connect(widget, &QTextEdit::selectionChanged, this, selected);
    }

protected:
    void updateOwn(forms::Prop p) override
    {
        if (p == forms::Prop::Text || p == forms::Prop::Value || p == forms::Prop::Cells) {
            // Rewriting an equal document would lose the caret and the undo history, so text the
            // editor already shows, such as what was just typed, is left alone.
            if (!(readDocument(*widget->document()) == box.document()))
                writeDocument(*widget->document(), box.document());
        }
        if (p == forms::Prop::Text || p == forms::Prop::Value) {
            QTextCursor c = widget->textCursor();
            // The count includes the final paragraph separator: "abc" counts 4, and the last caret
            // position is 3.
            const int end = widget->document()->characterCount() - 1;
            c.setPosition(std::min(box.selStart(), end));
            // Both ends are clamped, as Qt refuses a position past the end. With "abc", start 2
            // and length 5 select from 2 to 3.
            c.setPosition(std::min(box.selStart() + box.selLength(), end), QTextCursor::KeepAnchor);
            widget->setTextCursor(c);
        }
        if (p == forms::Prop::Style)
            widget->setReadOnly(box.locked());
    }

private:
    forms::RichTextBox& box;
    QTextEdit* widget;
};

} // namespace

std::unique_ptr<ControlView> makeRichTextView(QtHost& host, FormWindow& window,
                                              forms::RichTextBox& c, QWidget* parent)
{
    return std::make_unique<RichTextView>(host, window, c, parent);
}

} // namespace qthost
