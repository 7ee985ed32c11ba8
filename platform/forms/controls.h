#pragma once
// The ordinary controls: labels, text boxes, buttons, check and option buttons, frames,
// scroll bars, lists and combos, progress bar, pictures, lines and shapes, timer, the
// drive/folder/file lists and the web-view stand-in.
//
// Events raised by setters from code (the programs rely on these):
//   TextBox::setText            Change, only when the text differs
//   ListBox/ComboBox::setListIndex   Click, when the position changes
//   CheckBox::setValue          Click, when the value changes
//   OptionButton::setValue(true)  Click, when it was not chosen; the other options of the
//                               same container are cleared without events
//   ScrollBar::setValue         Change, when the value changes
//   ComboBox::setText (editable)  Change, when the text differs
// A setter given a value out of range leaves the property as it was.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/control.h"

namespace forms {

class Label : public Control
{
public:
    Label(Form& form, std::string name, Rect rect = {}, Control* container = nullptr,
          std::string caption = {});
    const char* kind() const override { return "Label"; }
    bool canTakeFocus() const override { return false; }

    const std::string& caption() const { return s_.caption; }
    void setCaption(const std::string& v);
    Alignment alignment() const { return s_.alignment; }
    void setAlignment(Alignment a);
    bool autoSize() const { return s_.autoSize; }
    void setAutoSize(bool v);
    bool wordWrap() const { return s_.wordWrap; }
    void setWordWrap(bool v);
    // Transparent background (the form's picture shows through).
    bool transparent() const { return s_.transparent; }
    void setTransparent(bool v);

    void saveDesign() override;
    void restoreDesign() override;

private:
    struct State
    {
        std::string caption;
        Alignment alignment = Alignment::Left;
        bool autoSize = false;
        bool wordWrap = false;
        bool transparent = false;
    };
    State s_, design_;
};

class TextBox : public Control
{
public:
    TextBox(Form& form, std::string name, Rect rect = {}, Control* container = nullptr);
    const char* kind() const override { return "TextBox"; }

    const std::string& text() const { return s_.text; }
    // Raises Change when the text differs from the current one. MaxLength does not cut a
    // text set from code.
    void setText(const std::string& v);
    // Characters typed past this many are refused; 0 is no limit.
    int maxLength() const { return s_.maxLength; }
    void setMaxLength(int v);
    // How many characters the record field holds that the form stores this box's text in; 0
    // when the box is bound to no text field. Set by the form's binding of its boxes to the
    // record's fields; the layout check holds MaxLength to it.
    int storedWidth() const { return storedWidth_; }
    void setStoredWidth(int characters) { storedWidth_ = characters < 0 ? 0 : characters; }
    // When not empty, the first character of it is shown in place of every character.
    const std::string& passwordChar() const { return s_.passwordChar; }
    void setPasswordChar(const std::string& v);
    bool locked() const { return s_.locked; }
    void setLocked(bool v);
    bool multiLine() const { return s_.multiLine; }
    void setMultiLine(bool v);
    Alignment alignment() const { return s_.alignment; }
    void setAlignment(Alignment a);
    // Selection in characters (not bytes). SelStart is clamped into the text and empties the
    // selection; SelLength is clamped to the text after SelStart. The host is told
    // (Prop::Selection) when the selection changes; no event.
    int selStart() const { return s_.selStart; }
    void setSelStart(int v);
    int selLength() const { return s_.selLength; }
    void setSelLength(int v);
    std::string selText() const;
    // Replaces the selection; raises Change when the text differs. The caret follows the
    // new text.
    void setSelText(const std::string& v);

    std::function<void()> Change;

    // The person edited the text in the window (the host passes the whole new text and
    // caret). Raises Change once when the text differs; the host is not told back.
    void userEdit(const std::string& newText, int caret = -1);
    // The person moved the caret or selected text in the window (clamped as by the setters).
    // No event; the host is not told back.
    void userSelect(int start, int length = 0);

    // One level of undo of the person's last edit (typing, or an edit in the window). A text
    // set from code (Text, SelText) forgets it. Undoing puts back the text before that edit
    // (Change, the host told) and keeps the undone text as the next undo, so a second undo
    // redoes; the caret goes to the end of the text.
    bool canUndo() const { return s_.canUndo; }
    void undo();

    void saveDesign() override;
    void restoreDesign() override;

protected:
    void keyChar(int keyAscii) override;

private:
    void assign(const std::string& v, bool fromWindow = false);
    void select(int start, int length, bool fromWindow);
    void replaceSelection(const std::string& v, bool byPerson);
    // Before the person's edit gives the text `after`: remembers the current text as the one
    // to go back to (when the edit changes it).
    void rememberUndo(const std::string& after);
    struct State
    {
        std::string text;
        int maxLength = 0;
        std::string passwordChar;
        bool locked = false;
        bool multiLine = false;
        Alignment alignment = Alignment::Left;
        int selStart = 0;
        int selLength = 0;
        bool canUndo = false;
        std::string undoText;
    };
    State s_, design_;
    int storedWidth_ = 0;
};

class CommandButton : public Control
{
public:
    CommandButton(Form& form, std::string name, Rect rect = {}, Control* container = nullptr,
                  std::string caption = {});
    const char* kind() const override { return "CommandButton"; }
    const std::string& caption() const { return s_.caption; }
    void setCaption(const std::string& v);
    const Picture& picture() const { return s_.picture; }
    void setPicture(const Picture& p);
    // Enter on the form clicks the default button; Escape the cancel button.
    bool isDefault() const { return s_.isDefault; }
    void setDefault(bool v) { s_.isDefault = v; }
    bool isCancel() const { return s_.isCancel; }
    void setCancel(bool v) { s_.isCancel = v; }

    void saveDesign() override;
    void restoreDesign() override;

protected:
    bool secondClickIsClick() const override { return true; }

private:
    struct State
    {
        std::string caption;
        Picture picture;
        bool isDefault = false;
        bool isCancel = false;
    };
    State s_, design_;
};

// A picture (background, logo). Raises the mouse events and Click; takes no focus.
class Image : public Control
{
public:
    Image(Form& form, std::string name, Rect rect = {}, Control* container = nullptr);
    const char* kind() const override { return "Image"; }
    bool canTakeFocus() const override { return false; }
    const Picture& picture() const { return picture_; }
    void setPicture(const Picture& p);
    bool stretch() const { return stretch_; }
    void setStretch(bool v);

    void saveDesign() override;
    void restoreDesign() override;

private:
    Picture picture_, designPicture_;
    bool stretch_ = false, designStretch_ = false;
};

// A picture that works as a button. Where the program has no picture, the host shows a flat
// button with the caption. The pressed look (moving down while the mouse button is held) is
// the program's MouseDown and MouseUp handlers, as the forms set their own pressed and resting
// tops; a non-zero pressOffset makes the control do it by itself instead: its Top moves down
// by that many twips at the press, before MouseDown, and back at the release, before MouseUp.
class ImageButton : public Image
{
public:
    ImageButton(Form& form, std::string name, Rect rect = {}, Control* container = nullptr,
                std::string caption = {});
    const char* kind() const override { return "ImageButton"; }
    // Unlike a plain picture it acts as a button: Tab reaches it, and Enter or Space presses
    // it. A click leaves the focus where it was, as on a picture.
    bool canTakeFocus() const override { return true; }
    bool focusOnPress() const override { return false; }
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& v);
    int pressOffset() const { return pressOffset_; }
    void setPressOffset(int twips) { pressOffset_ = twips; }

    // The flat face shown without a picture: its caption wrapped at blanks inside these
    // margins, at the largest size down to the smallest that fits (see fittingFontSize).
    static constexpr int flatMarginX = 60;
    static constexpr int flatMarginY = 30;
    static constexpr double smallestCaptionSize = 6.5;
    int flatTextWidth() const { return width() - 2 * flatMarginX; }
    int flatTextHeight() const { return height() - 2 * flatMarginY; }
    Font flatCaptionFont() const;

    void saveDesign() override;
    void restoreDesign() override;

protected:
    void pressChanged(bool down) override;

private:
    std::string caption_, designCaption_;
    int pressOffset_ = 0;
    int movedBy_ = 0; // the offset applied at the press, taken back at the release
};

class CheckBox : public Control
{
public:
    enum : int { Unchecked = 0, Checked = 1, Grayed = 2 };
    CheckBox(Form& form, std::string name, Rect rect = {}, Control* container = nullptr,
             std::string caption = {});
    const char* kind() const override { return "CheckBox"; }
    const std::string& caption() const { return s_.caption; }
    void setCaption(const std::string& v);
    int value() const { return s_.value; }
    // Raises Click when the value changes.
    void setValue(int v);

    void saveDesign() override;
    void restoreDesign() override;

protected:
    bool clickEffect() override;
    bool secondClickIsClick() const override { return true; }

private:
    struct State
    {
        std::string caption;
        int value = Unchecked;
    };
    State s_, design_;
};

class OptionButton : public Control
{
public:
    OptionButton(Form& form, std::string name, Rect rect = {}, Control* container = nullptr,
                 std::string caption = {});
    const char* kind() const override { return "OptionButton"; }
    const std::string& caption() const { return s_.caption; }
    void setCaption(const std::string& v);
    bool value() const { return s_.value; }
    // true: chooses this option, clears the others of its container, raises Click when it
    // was not chosen. false: clears it, no event.
    void setValue(bool v);

    void saveDesign() override;
    void restoreDesign() override;

protected:
    bool clickEffect() override;

private:
    struct State
    {
        std::string caption;
        bool value = false;
    };
    State s_, design_;
};

class Frame : public Control
{
public:
    Frame(Form& form, std::string name, Rect rect = {}, Control* container = nullptr,
          std::string caption = {});
    const char* kind() const override { return "Frame"; }
    bool isContainer() const override { return true; }
    bool canTakeFocus() const override { return false; }
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& v);

    void saveDesign() override;
    void restoreDesign() override;

private:
    std::string caption_, designCaption_;
};

class ScrollBar : public Control
{
public:
    enum class Orientation { Horizontal, Vertical };
    ScrollBar(Form& form, std::string name, Orientation o, Rect rect = {},
              Control* container = nullptr);
    const char* kind() const override;
    Orientation orientation() const { return orientation_; }

    int min() const { return s_.min; }
    int max() const { return s_.max; }
    // Min may be above Max (the bar then runs backwards). The value is brought inside the
    // new range, raising Change when it moves.
    void setMin(int v);
    void setMax(int v);
    int value() const { return s_.value; }
    // Raises Change when the value changes; a value outside Min..Max is refused.
    void setValue(int v);
    int smallChange() const { return s_.smallChange; }
    void setSmallChange(int v) { s_.smallChange = v; }
    int largeChange() const { return s_.largeChange; }
    void setLargeChange(int v) { s_.largeChange = v; }

    std::function<void()> Change;
    std::function<void()> Scroll;

    // The person moved the bar to `value` (clamped into range): an arrow or page click, or
    // the end of a drag, raises Change; while dragging (`dragging` true) Scroll is raised.
    void userScroll(int value, bool dragging = false);
    // Arrow and page steps, as clicks on the bar.
    void userStep(int steps);
    void userPage(int pages);

    void saveDesign() override;
    void restoreDesign() override;

private:
    bool inRange(int v) const;
    int clamp(int v) const;
    struct State
    {
        int min = 0;
        int max = 32767;
        int value = 0;
        int smallChange = 1;
        int largeChange = 1;
    };
    Orientation orientation_;
    State s_, design_;
};

class HScrollBar : public ScrollBar
{
public:
    HScrollBar(Form& form, std::string name, Rect rect = {}, Control* container = nullptr)
        : ScrollBar(form, std::move(name), Orientation::Horizontal, rect, container)
    {
    }
};

class VScrollBar : public ScrollBar
{
public:
    VScrollBar(Form& form, std::string name, Rect rect = {}, Control* container = nullptr)
        : ScrollBar(form, std::move(name), Orientation::Vertical, rect, container)
    {
    }
};

// What list boxes and combo boxes share: items with their item data, the current position,
// the sorted insertion.
class ListControl : public Control
{
public:
    ListControl(Form& form, std::string name, Rect rect, Control* container);

    int listCount() const
    {
        if (later_)
            takeLaterItems();
        return static_cast<int>(s_.items.size());
    }
    // Item text; an empty text for a position outside the list.
    std::string list(int i) const;
    void setList(int i, const std::string& text);
    long itemData(int i) const;
    void setItemData(int i, long v);
    // Adds an item at `index` (-1: at the end, or at its sorted place when sorted). Sorted
    // lists compare without regard to case and put an item after those equal to it. Returns
    // the position given (also newIndex()). In a sorted list an item without an index that
    // does not go last waits, with the others added after it, for the list to be next read
    // (any item, position or count of places): they then take their places at once, in the
    // order adding them one by one would give, so that a fill costs n log n rather than a
    // shift of the list for each item. Such an item returns -1; newIndex() gives its place.
    int addItem(const std::string& text, int index = -1);
    void removeItem(int i);
    // Empties the list; the position becomes -1 without Click.
    void clear();
    // Replaces the items at once (positions -1, no Click); a sorted list puts them in the
    // order that adding them one by one would give.
    void setItems(std::vector<std::string> items);
    int newIndex() const
    {
        settle();
        return s_.newIndex;
    }
    bool sorted() const { return s_.sorted; }
    void setSorted(bool v);
    // -1: no item chosen.
    int listIndex() const
    {
        settle();
        return s_.listIndex;
    }
    // Raises Click when the position changes; a position outside -1..listCount-1 is refused.
    void setListIndex(int i);
    int topIndex() const { return s_.topIndex; }
    void setTopIndex(int i);
    // Position of the first item equal to `text` (without regard to case), or -1.
    int findItem(const std::string& text) const;

    const std::vector<std::string>& items() const
    {
        settle();
        return s_.items;
    }
    // The strings of the items the list held before its form was unloaded or its items were
    // last set, their texts unspecified and their room kept, for the next fill to be made in
    // (none after one is taken).
    std::vector<std::string> takeSpareItems() { return std::exchange(spare_, {}); }

    void saveDesign() override;
    void restoreDesign() override;

protected:
    // Called after the position changed, before Click.
    virtual void positionChanged() {}
    // Called after clear().
    virtual void cleared() {}
    void setListIndexSilently(int i);
    // For constructors: items set without loading the form.
    void setInitialItems(std::vector<std::string> items);
    // For constructors: the initial items, made by `items` when the list is first read or
    // changed (a list of a window never shown costs nothing); emptying the list first drops
    // them.
    void setLaterItems(std::function<std::vector<std::string>()> items);

private:
    // Whether the items stand in sorted order (before any that wait).
    enum class Order { Unknown, Sorted, Unsorted };
    struct State
    {
        std::vector<std::string> items;
        std::vector<long> data;
        int listIndex = -1;
        int newIndex = -1;
        int topIndex = 0;
        bool sorted = false;
        Order order = Order::Sorted;
        // The last `waiting` items were added to a sorted list and wait for their places.
        size_t waiting = 0;
    };
    // Whether the items before those waiting are in sorted order (checked once when unknown).
    bool inOrder();
    // Puts the waiting items in their places; the chosen item keeps being chosen, newIndex()
    // becomes the last added item's place. Reading the list does it, so the state is mutable.
    // The later items are taken first.
    void settle() const;
    void takeLaterItems() const;
    mutable State s_;
    State design_;
    mutable std::function<std::vector<std::string>()> later_;
    // The items put back by restoreDesign (see takeSpareItems).
    std::vector<std::string> spare_;
};

class ListBox : public ListControl
{
public:
    ListBox(Form& form, std::string name, Rect rect = {}, Control* container = nullptr);
    const char* kind() const override { return "ListBox"; }
    // Text of the chosen item, or empty.
    std::string text() const { return list(listIndex()); }

    // The person chose an item: the position is set (Click when it changes) and the list
    // takes the focus. A position outside the list does nothing.
    void userSelect(int i);
    // Double click on an item: userSelect, then DblClick.
    void userDblClickItem(int i);
};

class ComboBox : public ListControl
{
public:
    enum class Style { DropDownCombo = 0, Simple = 1, DropDownList = 2 };
    ComboBox(Form& form, std::string name, Rect rect = {}, Control* container = nullptr,
             Style style = Style::DropDownCombo);
    const char* kind() const override { return "ComboBox"; }
    Style style() const { return style_; }
    void setStyle(Style s) { style_ = s; }

    // The edit text (the chosen item's text after a choice).
    const std::string& text() const { return text_; }
    // Editable combo: sets the text, Change when it differs. Drop-down list: chooses the item
    // with that text (Click), and an unknown text is refused.
    void setText(const std::string& v);

    std::function<void()> Change;
    std::function<void()> DropDown;

    // The person chose an item from the list: DropDown, then the choice (Click).
    void userSelect(int i);
    // The person typed into an editable combo: Change once when the text differs.
    void userEdit(const std::string& newText);

    void saveDesign() override;
    void restoreDesign() override;

protected:
    void positionChanged() override;
    void cleared() override;
    void keyChar(int keyAscii) override;

private:
    Style style_;
    std::string text_, designText_;
};

class ProgressBar : public Control
{
public:
    ProgressBar(Form& form, std::string name, Rect rect = {}, Control* container = nullptr);
    const char* kind() const override { return "ProgressBar"; }
    bool canTakeFocus() const override { return false; }
    double min() const { return min_; }
    double max() const { return max_; }
    double value() const { return value_; }
    void setMin(double v);
    void setMax(double v);
    // A value outside Min..Max is refused.
    void setValue(double v);

private:
    double min_ = 0, max_ = 100, value_ = 0;
};

class PictureBox : public Control
{
public:
    PictureBox(Form& form, std::string name, Rect rect = {}, Control* container = nullptr);
    const char* kind() const override { return "PictureBox"; }
    bool isContainer() const override { return true; }
    const Picture& picture() const { return picture_; }
    void setPicture(const Picture& p);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool v) { autoSize_ = v; }
    bool border() const { return border_; }
    void setBorder(bool v);

    void saveDesign() override;
    void restoreDesign() override;

private:
    Picture picture_, designPicture_;
    bool autoSize_ = false;
    bool border_ = true;
};

// A line drawn on the form, between two points in twips.
class Line : public Control
{
public:
    Line(Form& form, std::string name, int x1 = 0, int y1 = 0, int x2 = 0, int y2 = 0,
         Control* container = nullptr);
    const char* kind() const override { return "Line"; }
    bool canTakeFocus() const override { return false; }
    int x1() const { return x1_; }
    int y1() const { return y1_; }
    int x2() const { return x2_; }
    int y2() const { return y2_; }
    void setPoints(int x1, int y1, int x2, int y2);
    Color borderColor() const { return borderColor_; }
    void setBorderColor(Color c);
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int w);

private:
    int x1_, y1_, x2_, y2_;
    Color borderColor_ = colorBlack;
    int borderWidth_ = 1;
};

class Shape : public Control
{
public:
    enum class Kind {
        Rectangle = 0,
        Square = 1,
        Oval = 2,
        Circle = 3,
        RoundedRectangle = 4,
        RoundedSquare = 5
    };
    Shape(Form& form, std::string name, Rect rect = {}, Control* container = nullptr,
          Kind shape = Kind::Rectangle);
    const char* kind() const override { return "Shape"; }
    bool canTakeFocus() const override { return false; }
    Kind shape() const { return shape_; }
    void setShape(Kind k);
    Color borderColor() const { return borderColor_; }
    void setBorderColor(Color c);
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int w);
    // Filled with fillColor when filled, else transparent inside.
    bool filled() const { return filled_; }
    void setFilled(bool v);
    Color fillColor() const { return fillColor_; }
    void setFillColor(Color c);

private:
    Kind shape_;
    Color borderColor_ = colorBlack;
    int borderWidth_ = 1;
    bool filled_ = false;
    Color fillColor_ = colorBlack;
};

// Raises Timer every `interval` milliseconds while enabled and the interval is above 0.
// The host keeps the time; tick() is what it calls when the interval has passed.
class TimerControl : public Control
{
public:
    TimerControl(Form& form, std::string name, int intervalMs = 0);
    const char* kind() const override { return "Timer"; }
    bool canTakeFocus() const override { return false; }
    TimerControl* asTimer() override { return this; }
    bool isInvisibleAtRunTime() const override { return true; }
    int interval() const { return interval_; }
    void setInterval(int ms);
    // Whether the host should run the timer now: enabled, interval above 0, form loaded.
    bool running() const;

    std::function<void()> Timer;

    // The interval passed: raises Timer when running.
    void tick();

    void saveDesign() override;
    void restoreDesign() override;

protected:
    void enabledChanged() override;

private:
    int interval_ = 0, designInterval_ = 0;
};

// Stands in for an embedded web view: navigating opens the address in the desktop browser.
class WebBrowser : public Control
{
public:
    WebBrowser(Form& form, std::string name, Rect rect = {}, Control* container = nullptr);
    const char* kind() const override { return "WebBrowser"; }
    const std::string& locationUrl() const { return url_; }
    // Opens the address with the desktop; returns whether the desktop took it.
    bool navigate(const std::string& url);

private:
    std::string url_;
};

// Lists the drives: "/", the home folder and the mounted file systems (platform/forms/drives.h).
class DriveListBox : public ListControl
{
public:
    DriveListBox(Form& form, std::string name, Rect rect = {}, Control* container = nullptr);
    const char* kind() const override { return "DriveListBox"; }
    const std::string& drive() const { return drive_; }
    // Raises Change when the drive changes.
    void setDrive(const std::string& d);
    std::function<void()> Change;
    void userSelect(int i);

protected:
    void positionChanged() override;

private:
    std::string drive_;
};

// The folders that lead to a folder, then its sub-folders sorted by name.
class DirListBox : public ListControl
{
public:
    DirListBox(Form& form, std::string name, Rect rect = {}, Control* container = nullptr);
    const char* kind() const override { return "DirListBox"; }
    const std::string& path() const { return path_; }
    // Reads the folders that lead to `p` from the root, each indented a step further and `p`
    // the chosen entry, then its sub-folders a step further still (a missing folder gives an
    // empty list); Change when the path changes.
    void setPath(const std::string& p);
    // Full path of the folder at position i, or empty.
    std::string folderPath(int i) const;
    std::function<void()> Change;
    // A double click opens the folder (setPath, Change): a sub-folder, or one that leads to it.
    void userOpen(int i);

private:
    std::string path_;
};

// The files of a folder that match a pattern ("*.*", "*.rtf;*.txt"), sorted by name.
class FileListBox : public ListControl
{
public:
    FileListBox(Form& form, std::string name, Rect rect = {}, Control* container = nullptr);
    const char* kind() const override { return "FileListBox"; }
    const std::string& path() const { return path_; }
    void setPath(const std::string& p);
    const std::string& pattern() const { return pattern_; }
    void setPattern(const std::string& p);
    // Name of the chosen file, or empty.
    std::string fileName() const { return list(listIndex()); }
    // Reads the folder again.
    void refresh();
    std::function<void()> PathChange;
    std::function<void()> PatternChange;
    void userSelect(int i);

private:
    std::string path_;
    std::string pattern_ = "*.*";
};

} // namespace forms
