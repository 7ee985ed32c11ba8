/*
 * Keeps a formatted document, a selection counted in characters and a format for the text typed
 * next, and lets program code, the window and the keyboard change them. An edit builds a changed
 * copy of doc_ and hands it to assign, which compares it with the present content, stores it,
 * settles the undo state and raises Change. Methods that move the caret do so before that call, so
 * a Change handler already sees the new position. Only undo and restoreDesign write doc_
 * themselves, because they manage the undo state in their own way.
 */
#include "platform/forms/rich_text_box.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/text_util_private.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"

namespace forms {

RichTextBox::RichTextBox(Form& form, std::string name, Rect rect, Control* container)
    : Control(form, std::move(name), rect, container)
{
}

// Read afresh at each call, so a later change of the box's font or colour affects only content set
// after it; runs already in doc_ keep theirs.
CharFormat RichTextBox::baseFormat() const
{
    CharFormat f;
    f.fontName = font().name;
    f.size = font().size;
    f.bold = font().bold;
    f.italic = font().italic;
    f.underline = font().underline;
    f.strikethrough = font().strikethrough;
    f.color = foreColor();
    return f;
}

// Normalized first, so that the same content split into different runs compares equal. The
// selection is cut to the new length even when nothing else changes: with selection 8 to 10 and a
// new length of 5, it becomes start 5, length 0. Equal content returns before the undo state is
// touched, so a set that changes nothing neither raises Change nor forgets the undo.
void RichTextBox::assign(RichText d, bool fromWindow, bool byPerson)
{
    d.normalize();
    int n = d.length();
    selStart_ = std::min(selStart_, n);
    selLength_ = std::min(selLength_, n - selStart_);
    if (d == doc_)
        return;
    // Remembered before Change runs, so that a handler that sets the content forgets it.
    canUndo_ = byPerson;
    // Must copy doc_ before the next line overwrites it.
    undoDoc_ = byPerson ? doc_ : RichText();
    doc_ = std::move(d);
    if (!fromWindow)
        notify(Prop::Text);
    raise(Change, &ArrayEvents::Change);
}

// The comparison in assign covers formats too, so the same words set after the box's font changed
// still count as a change.
void RichTextBox::setText(const std::string& v)
{
    touch();
    selStart_ = 0;
    selLength_ = 0;
    assign(RichText(v, baseFormat()));
}

void RichTextBox::setTextRtf(const std::string& rtf)
{
    touch();
    selStart_ = 0;
    selLength_ = 0;
    assign(RichText::fromRtf(rtf, baseFormat()));
}

void RichTextBox::setDocument(const RichText& d)
{
    touch();
    assign(d);
}

void RichTextBox::setLocked(bool v)
{
    locked_ = v;
    notify(Prop::Style);
}

// Collapses the selection, so a caller that wants a range sets the start first and the length
// after it. A format chosen for the old caret is dropped.
void RichTextBox::setSelStart(int v)
{
    selStart_ = std::clamp(v, 0, doc_.length());
    selLength_ = 0;
    pendingSet_ = false;
    notify(Prop::Value);
}

void RichTextBox::setSelLength(int v)
{
    selLength_ = std::clamp(v, 0, doc_.length() - selStart_);
    pendingSet_ = false;
    notify(Prop::Value);
}

std::string RichTextBox::selText() const
{
    return detail::charSlice(doc_.text(), selStart_, selLength_);
}

// A pending format wins while nothing is selected. Otherwise the caret takes the character before
// it, or the first character at position 0, and a selection takes its own first character.
CharFormat RichTextBox::selFormat() const
{
    if (selLength_ == 0 && pendingSet_)
        return pending_;
    if (doc_.empty())
        return baseFormat();
    if (selLength_ == 0 && selStart_ > 0)
        return doc_.formatAt(selStart_ - 1);
    return doc_.formatAt(selStart_);
}

void RichTextBox::setSelText(const std::string& v)
{
    touch();
    replaceSelection(v, false);
}

void RichTextBox::replaceSelection(const std::string& v, bool byPerson)
{
    // The format has to be read before the selection and the pending flag change, since both
    // decide it.
    CharFormat f = selFormat();
    RichText d = doc_;
    d.replace(selStart_, selLength_, v, f);
    selStart_ += detail::charCount(v);
    selLength_ = 0;
    pendingSet_ = false;
    assign(std::move(d), false, byPerson);
}

void RichTextBox::undo()
{
    touch();
    if (!canUndo_)
        return;
    // The two contents change places and canUndo_ stays set: after typing "c" behind "ab", undo
    // shows "ab" and holds "abc". Going through assign as a code edit would clear the flag.
    RichText back = std::move(undoDoc_);
    undoDoc_ = doc_;
    selStart_ = back.length();
    selLength_ = 0;
    pendingSet_ = false;
    if (back == doc_)
        return;
    doc_ = std::move(back);
    notify(Prop::Text);
    raise(Change, &ArrayEvents::Change);
}

// With nothing selected the document stays as it is and no Change is raised; the format waits in
// pending_. Otherwise a copy is changed, so that making bold text bold again is found equal in
// assign.
template <class F> void RichTextBox::changeSelection(F change)
{
    touch();
    if (selLength_ == 0) {
        CharFormat f = selFormat();
        change(f);
        pending_ = f;
        pendingSet_ = true;
        return;
    }
    RichText d = doc_;
    d.changeFormat(selStart_, selLength_, change);
    assign(std::move(d));
}

void RichTextBox::setSelBold(bool v)
{
    changeSelection([v](CharFormat& f) { f.bold = v; });
}

void RichTextBox::setSelItalic(bool v)
{
    changeSelection([v](CharFormat& f) { f.italic = v; });
}

void RichTextBox::setSelUnderline(bool v)
{
    changeSelection([v](CharFormat& f) { f.underline = v; });
}

void RichTextBox::setSelFontName(const std::string& v)
{
    changeSelection([&v](CharFormat& f) { f.fontName = v; });
}

void RichTextBox::setSelFontSize(double v)
{
    // A size of zero or less is ignored before anything is touched, pending format included.
    if (v <= 0)
        return;
    changeSelection([v](CharFormat& f) { f.size = v; });
}

void RichTextBox::setSelColor(Color c)
{
    changeSelection([c](CharFormat& f) { f.color = c; });
}

void RichTextBox::setSelStrikethrough(bool v)
{
    changeSelection([v](CharFormat& f) { f.strikethrough = v; });
}

bool RichTextBox::selectionIs(const std::function<bool(const CharFormat&)>& test) const
{
    // The empty case is handled here because RichText knows nothing of pending_.
    if (selLength_ == 0)
        return test(selFormat());
    return doc_.allChars(selStart_, selLength_, test);
}

bool RichTextBox::selectedParagraphsAre(
    const std::function<bool(const ParagraphFormat&)>& test) const
{
    return doc_.allParagraphs(selStart_, selLength_, test);
}

void RichTextBox::setSelAlignment(Alignment a)
{
    touch();
    RichText d = doc_;
    d.changeParagraphs(selStart_, selLength_, [a](ParagraphFormat& p) { p.alignment = a; });
    assign(std::move(d));
}

void RichTextBox::setSelBullet(bool v)
{
    touch();
    RichText d = doc_;
    d.changeParagraphs(selStart_, selLength_, [v](ParagraphFormat& p) { p.bullet = v; });
    assign(std::move(d));
}

bool RichTextBox::loadFile(const std::string& path)
{
    // A file that opens but cannot be read (a folder, a read error) loads nothing either.
    vb::Err err;
    std::string bytes = vb::readFile(err, path);
    if (err)
        return false;
    touch();
    selStart_ = 0;
    selLength_ = 0;
    // RTF carries its own escapes; a plain text file is Windows-1252 like every file of the suite.
    RichText d = RichText::fromRtf(bytes, baseFormat());
    // Looks for the RTF mark at position 0 only. Without it, the bytes are converted from
    // Windows-1252 first; read as UTF-8, a lone byte above 127 would become U+FFFD.
    if (bytes.rfind("{\\rtf", 0) != 0)
        d = RichText(vb::fromCp1252(bytes), baseFormat());
    assign(std::move(d));
    return true;
}

bool RichTextBox::saveFile(const std::string& path) const
{
    // Replaced whole, so that a failed save keeps the document as it was.
    vb::Err err;
    return vb::toldByCaller(err, vb::writeFile(err, path, doc_.toRtf()));
}

void RichTextBox::userEdit(const RichText& d)
{
    assign(d, true, true);
}

// A report of the unchanged selection returns early, which also keeps a pending format alive.
void RichTextBox::userSelect(int start, int length)
{
    int n = doc_.length();
    start = std::clamp(start, 0, n);
    length = std::clamp(length, 0, n - start);
    if (start == selStart_ && length == selLength_)
        return;
    selStart_ = start;
    selLength_ = length;
    pendingSet_ = false;
    raise(SelChange, nullptr);
}

void RichTextBox::keyChar(int keyAscii)
{
    if (locked_)
        return;
    // Backspace with nothing selected first selects the character before the caret, then deletes
    // like any selection; at position 0 it does nothing.
    if (keyAscii == Key::Back) {
        if (selLength_ == 0 && selStart_ > 0) {
            --selStart_;
            selLength_ = 1;
        }
        if (selLength_ > 0)
            replaceSelection("", true);
        return;
    }
    if (keyAscii < 32 && keyAscii != Key::Enter && keyAscii != Key::Tab)
        return;
    std::string ch;
    if (keyAscii == Key::Enter)
        ch = "\n";
    else
        vb::appendUtf8(ch, vb::cp1252CodePoint(static_cast<unsigned char>(keyAscii)));
    // Unlike replaceSelection, typing keeps a pending format for the following keys. The caret
    // moves by one character whatever its UTF-8 length: code 128, the euro sign, is three bytes
    // but one position.
    bool keepPending = pendingSet_;
    CharFormat f = selFormat();
    RichText d = doc_;
    d.replace(selStart_, selLength_, ch, f);
    selStart_ += 1;
    selLength_ = 0;
    pendingSet_ = keepPending;
    pending_ = f;
    assign(std::move(d), false, true);
}

void RichTextBox::saveDesign()
{
    Control::saveDesign();
    designDoc_ = doc_;
}

// Writes doc_ directly, so no Change is raised here, and drops the undo content, which belongs to
// the replaced document.
void RichTextBox::restoreDesign()
{
    Control::restoreDesign();
    doc_ = designDoc_;
    canUndo_ = false;
    undoDoc_ = RichText();
    selStart_ = 0;
    selLength_ = 0;
    pendingSet_ = false;
}

} // namespace forms
