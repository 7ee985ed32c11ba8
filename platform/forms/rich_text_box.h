#pragma once
// The rich-text box: formatted text with a selection whose format the program reads and
// sets, read and written as RTF.

#include <functional>
#include <string>

#include "platform/forms/control.h"
#include "platform/forms/rich_text.h"

namespace forms {

class RichTextBox : public Control
{
public:
    RichTextBox(Form& form, std::string name, Rect rect = {}, Control* container = nullptr);
    const char* kind() const override { return "RichTextBox"; }

    // Plain text. Setting it replaces everything with text in the box's font; Change when
    // the text differs.
    std::string text() const { return doc_.text(); }
    void setText(const std::string& v);
    std::string textRtf() const { return doc_.toRtf(); }
    // Change when the content differs.
    void setTextRtf(const std::string& rtf);
    const RichText& document() const { return doc_; }
    void setDocument(const RichText& d);
    bool locked() const { return locked_; }
    void setLocked(bool v);

    // Selection in characters.
    int selStart() const { return selStart_; }
    void setSelStart(int v);
    int selLength() const { return selLength_; }
    void setSelLength(int v);
    std::string selText() const;
    // Replaces the selection with text in the format at the selection; Change.
    void setSelText(const std::string& v);
    // Format of the selection: of its first character.
    bool selBold() const { return selFormat().bold; }
    bool selItalic() const { return selFormat().italic; }
    bool selUnderline() const { return selFormat().underline; }
    bool selStrikethrough() const { return selFormat().strikethrough; }
    std::string selFontName() const { return selFormat().fontName; }
    double selFontSize() const { return selFormat().size; }
    Color selColor() const { return selFormat().color; }
    // Set the format of the selected characters (Change when they change); with nothing
    // selected, of the text typed next.
    void setSelBold(bool v);
    void setSelItalic(bool v);
    void setSelUnderline(bool v);
    void setSelFontName(const std::string& v);
    void setSelFontSize(double v);
    void setSelColor(Color c);
    void setSelStrikethrough(bool v);

    // The whole selection: true when every selected character passes `test` (with nothing
    // selected, the format the next typed text takes).
    bool selectionIs(const std::function<bool(const CharFormat&)>& test) const;
    // True when every paragraph that the selection touches passes `test`.
    bool selectedParagraphsAre(const std::function<bool(const ParagraphFormat&)>& test) const;
    // Align or bullet the paragraphs that the selection touches (Change when they change).
    void setSelAlignment(Alignment a);
    void setSelBullet(bool v);

    // Reads an RTF file (or plain text); returns false, leaving the box as it was, when the
    // file cannot be read.
    bool loadFile(const std::string& path);
    // Writes the content as RTF; returns false when the file cannot be written.
    bool saveFile(const std::string& path) const;

    std::function<void()> Change;
    std::function<void()> SelChange;

    // The person edited the content in the window: Change once when it differs; the host is
    // not told back.
    void userEdit(const RichText& d);
    // The person moved the selection: SelChange.
    void userSelect(int start, int length);

    // One level of undo of the person's last edit (typing, or an edit in the window). A
    // content or format set from code forgets it. Undoing puts back the content before that
    // edit (Change, the host told) and keeps the undone content as the next undo, so a second
    // undo redoes; the caret goes to the end.
    bool canUndo() const { return canUndo_; }
    void undo();

    void saveDesign() override;
    void restoreDesign() override;

protected:
    void keyChar(int keyAscii) override;

private:
    CharFormat selFormat() const;
    CharFormat baseFormat() const;
    void assign(RichText d, bool fromWindow = false, bool byPerson = false);
    void replaceSelection(const std::string& v, bool byPerson);
    template <class F> void changeSelection(F change);

    RichText doc_, designDoc_;
    int selStart_ = 0, selLength_ = 0;
    bool locked_ = false;
    bool canUndo_ = false;
    RichText undoDoc_;
    bool pendingSet_ = false;
    CharFormat pending_;
};

} // namespace forms
