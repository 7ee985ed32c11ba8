/*
 * Holds the behaviour behind the controls of a form: captions, texts, lists, scroll bars,
 * pictures, timers. A typical setter stores the new value, passes a Prop to notify(), and then
 * raises an event where the control has one for that change. Calls that stand for the person
 * (userEdit, userSelect, userScroll, keyChar) go through separate methods, because the window may
 * already show the change and input can be refused. saveDesign and restoreDesign copy a control's
 * state to a second set of fields and back, base class first. List controls may put off sorting or
 * fetching their items, so code that depends on an item's place calls settle() first.
 */
#include "platform/forms/controls.h"

#include "platform/forms/text_metrics.h"

#include <algorithm>
#include <utility>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/host.h"
#include "platform/forms/text_util_private.h"
#include "platform/vb/codepage.h"

namespace forms {

// ---------------------------------------------------------------- Label

Label::Label(Form& form, std::string name, Rect rect, Control* container, std::string caption)
    : Control(form, std::move(name), rect, container)
{
    s_.caption = std::move(caption);
    setInitialColors(colorWindowText, colorButtonFace);
}

void Label::setCaption(const std::string& v)
{
    // Runs ahead of the equality test, so that setting the same caption again still counts as a
    // touch of the control.
    touch();
    if (s_.caption == v)
        return;
    s_.caption = v;
    notify(Prop::Text);
}

void Label::setAlignment(Alignment a)
{
    s_.alignment = a;
    notify(Prop::Style);
}

void Label::setAutoSize(bool v)
{
    s_.autoSize = v;
    notify(Prop::Style);
}

void Label::setWordWrap(bool v)
{
    s_.wordWrap = v;
    notify(Prop::Style);
}

void Label::setTransparent(bool v)
{
    s_.transparent = v;
    notify(Prop::Style);
}

// The state is copied as one struct, so a field added to it is saved and restored with no change
// here. Controls that keep loose members instead must copy each one by name.
void Label::saveDesign()
{
    Control::saveDesign();
    design_ = s_;
}

void Label::restoreDesign()
{
    Control::restoreDesign();
    s_ = design_;
}

// ---------------------------------------------------------------- TextBox

TextBox::TextBox(Form& form, std::string name, Rect rect, Control* container)
    : Control(form, std::move(name), rect, container)
{
}

// setText, undo, replaceSelection and userEdit all end here, so Change is raised once for a text
// that differs and not at all for an equal one. The text and selection are stored before Change
// runs, so a handler reads the new state and may set the text again.
void TextBox::assign(const std::string& v, bool fromWindow)
{
    if (s_.text == v)
        return;
    s_.text = v;
    // Selection positions count characters, not bytes. With 8 and 2 selected in a text of 10, a
    // new text of 5 first brings selStart to 5 and then cuts selLength to 0. The start has to be
    // cut first, or the length could come out negative.
    int n = detail::charCount(v);
    if (s_.selStart > n)
        s_.selStart = n;
    if (s_.selStart + s_.selLength > n)
        s_.selLength = n - s_.selStart;
    // A text that came from the window is there already: telling the host would echo it.
    if (!fromWindow)
        notify(Prop::Text);
    raise(Change, &ArrayEvents::Change);
}

void TextBox::setText(const std::string& v)
{
    touch();
    // Code puts the caret at the start, as the window does on a new text.
    if (s_.text != v) {
        s_.selStart = 0;
        s_.selLength = 0;
        // A text set by code leaves nothing to undo. This is done before assign(), so that a
        // Change handler already finds the caret at 0 and the undo gone.
        s_.canUndo = false;
        s_.undoText.clear();
    }
    assign(v);
}

// Keeps the present text as the single undo step, so it must be called while s_.text is still the
// old one. An edit that changes nothing leaves the earlier step in place.
void TextBox::rememberUndo(const std::string& after)
{
    if (s_.text == after)
        return;
    s_.canUndo = true;
    s_.undoText = s_.text;
}

// Exchanges the text with the remembered one, so a second undo brings the first text back: "ab"
// with "a" remembered becomes "a" with "ab" remembered. canUndo stays true for that reason.
void TextBox::undo()
{
    touch();
    if (!s_.canUndo)
        return;
    // A copy is needed, because undoText is overwritten on the next line.
    std::string back = s_.undoText;
    s_.undoText = s_.text;
    s_.selStart = detail::charCount(back);
    s_.selLength = 0;
    assign(back);
    // Sent after the text, since a new text puts the window's caret at the start and would lose a
    // position sent before it.
    notify(Prop::Selection);
}

void TextBox::setMaxLength(int v)
{
    // 0 means no limit, and negative values become 0. A text already longer is not cut; the limit
    // is tested in keyChar.
    s_.maxLength = v < 0 ? 0 : v;
    notify(Prop::Style);
}

void TextBox::setPasswordChar(const std::string& v)
{
    // One character, not one byte, so a mask character outside ASCII is kept whole.
    s_.passwordChar = detail::charSlice(v, 0, 1);
    notify(Prop::Style);
}

void TextBox::setLocked(bool v)
{
    s_.locked = v;
    notify(Prop::Style);
}

void TextBox::setMultiLine(bool v)
{
    s_.multiLine = v;
    notify(Prop::Style);
}

void TextBox::setAlignment(Alignment a)
{
    s_.alignment = a;
    notify(Prop::Style);
}

// Brings any request into the text instead of refusing it: in a text of 5 characters, start 3 and
// length 10 become 3 and 2. The start is clamped first because the room left for the length
// depends on it. A selection reported by the window is stored but not sent back.
void TextBox::select(int start, int length, bool fromWindow)
{
    int n = detail::charCount(s_.text);
    start = std::clamp(start, 0, n);
    length = std::clamp(length, 0, n - start);
    if (start == s_.selStart && length == s_.selLength)
        return;
    s_.selStart = start;
    s_.selLength = length;
    if (!fromWindow)
        notify(Prop::Selection);
}

void TextBox::setSelStart(int v)
{
    touch();
    // Moving the start drops the selection, so code that wants a range sets the start first and
    // the length after it.
    select(v, 0, false);
}

void TextBox::setSelLength(int v)
{
    touch();
    select(s_.selStart, v, false);
}

void TextBox::userSelect(int start, int length)
{
    select(start, length, true);
}

std::string TextBox::selText() const
{
    return detail::charSlice(s_.text, s_.selStart, s_.selLength);
}

void TextBox::setSelText(const std::string& v)
{
    touch();
    replaceSelection(v, false);
}

// Puts v in place of the selection and leaves the caret after it. In "hello" with start 1 and
// length 3, "XY" gives "hXYo" with the caret at 3. An edit by the person can be undone afterwards;
// one by code that changes the text forgets the undo step.
void TextBox::replaceSelection(const std::string& v, bool byPerson)
{
    // The selection counts characters while substr counts bytes, so both ends are converted;
    // cutting at character numbers could split a UTF-8 sequence.
    size_t a = detail::byteOffset(s_.text, s_.selStart);
    size_t b = detail::byteOffset(s_.text, s_.selStart + s_.selLength);
    std::string t = s_.text.substr(0, a) + v + s_.text.substr(b);
    const int start = s_.selStart, length = s_.selLength;
    // The caret is moved before assign(), so that a Change handler sees it behind the inserted
    // text.
    s_.selStart += detail::charCount(v);
    s_.selLength = 0;
    // Worked out before assign(), whose Change handler may move the selection itself.
    const bool moved = s_.selStart != start || s_.selLength != length;
    if (byPerson) {
        rememberUndo(t);
    } else if (t != s_.text) {
        s_.canUndo = false;
        s_.undoText.clear();
    }
    assign(t);
    if (moved)
        notify(Prop::Selection);
}

// Takes an edit the window has already made, so the text is not sent back to it. A negative caret
// means its position is not known, and the stored one is kept as far as the new text allows.
void TextBox::userEdit(const std::string& newText, int caret)
{
    if (caret >= 0) {
        s_.selStart = caret;
        s_.selLength = 0;
    }
    // Remembered before Change runs, so that a handler that sets the text forgets it.
    rememberUndo(newText);
    assign(newText, true);
}

// Applies one typed character, given as a Windows-1252 code, as if the window had handled it. A
// locked box ignores it, and so does a single-line box for Enter. What remains goes through
// replaceSelection as the person's edit, so it can be undone.
void TextBox::keyChar(int keyAscii)
{
    if (s_.locked)
        return;
    if (keyAscii == Key::Back) {
        // With nothing selected, Backspace selects the character before the caret and then deletes
        // it like any other selection. At the start of the text there is none, and nothing
        // happens.
        if (s_.selLength == 0 && s_.selStart > 0) {
            --s_.selStart;
            s_.selLength = 1;
        }
        if (s_.selLength > 0)
            replaceSelection("", true);
        return;
    }
    if (keyAscii == Key::Enter && !s_.multiLine)
        return;
    if (keyAscii < 32 && keyAscii != Key::Enter && keyAscii != Key::Tab)
        return;
    // The selected characters are about to be replaced, so they don't count: with a limit of 5 and
    // a full text, typing over 2 selected characters passes because 3 is below 5.
    if (s_.maxLength > 0 && detail::charCount(s_.text) - s_.selLength >= s_.maxLength)
        return;
    std::string ch;
    if (keyAscii == Key::Enter)
        ch = "\r\n";
    else
        vb::appendUtf8(ch, vb::cp1252CodePoint(static_cast<unsigned char>(keyAscii)));
    replaceSelection(ch, true);
}

void TextBox::saveDesign()
{
    Control::saveDesign();
    design_ = s_;
}

void TextBox::restoreDesign()
{
    Control::restoreDesign();
    s_ = design_;
}

// ---------------------------------------------------------------- CommandButton

CommandButton::CommandButton(Form& form, std::string name, Rect rect, Control* container,
                             std::string caption)
    : Control(form, std::move(name), rect, container)
{
    s_.caption = std::move(caption);
}

void CommandButton::setCaption(const std::string& v)
{
    touch();
    if (s_.caption == v)
        return;
    s_.caption = v;
    notify(Prop::Text);
}

void CommandButton::setPicture(const Picture& p)
{
    touch();
    s_.picture = p;
    notify(Prop::Picture);
}

void CommandButton::saveDesign()
{
    Control::saveDesign();
    design_ = s_;
}

void CommandButton::restoreDesign()
{
    Control::restoreDesign();
    s_ = design_;
}

// ---------------------------------------------------------------- Image, ImageButton

Image::Image(Form& form, std::string name, Rect rect, Control* container)
    : Control(form, std::move(name), rect, container)
{
}

void Image::setPicture(const Picture& p)
{
    touch();
    if (picture_ == p)
        return;
    picture_ = p;
    notify(Prop::Picture);
}

void Image::setStretch(bool v)
{
    stretch_ = v;
    notify(Prop::Style);
}

void Image::saveDesign()
{
    Control::saveDesign();
    designPicture_ = picture_;
    designStretch_ = stretch_;
}

void Image::restoreDesign()
{
    Control::restoreDesign();
    picture_ = designPicture_;
    stretch_ = designStretch_;
}

ImageButton::ImageButton(Form& form, std::string name, Rect rect, Control* container,
                         std::string caption)
    : Image(form, std::move(name), rect, container), caption_(std::move(caption))
{
}

Font ImageButton::flatCaptionFont() const
{
    Font f = font();
    // The lower bound is the smaller of the two sizes, so a font already below smallestCaptionSize
    // is not asked to grow and the bound stays at or under the starting size.
    f.size = fittingFontSize(f, caption_, flatTextWidth(), flatTextHeight(),
                             std::min(f.size, smallestCaptionSize));
    return f;
}

void ImageButton::setCaption(const std::string& v)
{
    touch();
    if (caption_ == v)
        return;
    caption_ = v;
    notify(Prop::Text);
}

// Moves the button while it is held down and back on release. The distance used is kept in
// movedBy_, so the way back is the same even if pressOffset_ changes in between: from top 100 with
// an offset of 15 it goes to 115 and returns to 100.
void ImageButton::pressChanged(bool down)
{
    if (down) {
        movedBy_ = pressOffset_;
        if (movedBy_ != 0)
            setTop(top() + movedBy_);
    } else if (movedBy_ != 0) {
        setTop(top() - movedBy_);
        movedBy_ = 0;
    }
}

void ImageButton::saveDesign()
{
    Image::saveDesign();
    designCaption_ = caption_;
}

void ImageButton::restoreDesign()
{
    Image::restoreDesign();
    caption_ = designCaption_;
    // A press under way is forgotten, so that a release coming later doesn't move the restored
    // button.
    movedBy_ = 0;
}

// ---------------------------------------------------------------- CheckBox

CheckBox::CheckBox(Form& form, std::string name, Rect rect, Control* container, std::string caption)
    : Control(form, std::move(name), rect, container)
{
    s_.caption = std::move(caption);
    // The button face behind the caption, as for labels and frames.
    setInitialColors(colorWindowText, colorButtonFace);
}

void CheckBox::setCaption(const std::string& v)
{
    touch();
    if (s_.caption == v)
        return;
    s_.caption = v;
    notify(Prop::Text);
}

void CheckBox::setValue(int v)
{
    touch();
    // A value outside Unchecked to Grayed is ignored, not brought into range, and an equal one
    // raises no Click.
    if (v < Unchecked || v > Grayed || s_.value == v)
        return;
    s_.value = v;
    notify(Prop::Value);
    raise(Click, &ArrayEvents::Click);
}

// Changes the value for a click but leaves raising Click to the caller. Grayed turns to Checked,
// so a click can't bring the grayed state back. The value differs each time, hence the constant
// true.
bool CheckBox::clickEffect()
{
    s_.value = s_.value == Checked ? Unchecked : Checked;
    notify(Prop::Value);
    return true;
}

void CheckBox::saveDesign()
{
    Control::saveDesign();
    design_ = s_;
}

void CheckBox::restoreDesign()
{
    Control::restoreDesign();
    s_ = design_;
}

// ---------------------------------------------------------------- OptionButton

OptionButton::OptionButton(Form& form, std::string name, Rect rect, Control* container,
                           std::string caption)
    : Control(form, std::move(name), rect, container)
{
    s_.caption = std::move(caption);
    // The button face behind the caption, as for labels and frames.
    setInitialColors(colorWindowText, colorButtonFace);
}

void OptionButton::setCaption(const std::string& v)
{
    touch();
    if (s_.caption == v)
        return;
    s_.caption = v;
    notify(Prop::Text);
}

// Setting True acts as a click, with the rest of the group cleared and Click raised. Setting False
// clears this option alone, without Click, and can leave the group with none chosen.
void OptionButton::setValue(bool v)
{
    touch();
    if (!v) {
        if (s_.value) {
            s_.value = false;
            notify(Prop::Value);
        }
        return;
    }
    if (s_.value)
        return;
    clickEffect();
    raise(Click, &ArrayEvents::Click);
}

// Returns whether the option was newly chosen, false for one that was already set. The others are
// cleared before this one is set, so the host isn't told of two chosen options at once. They get a
// notify but no Click.
bool OptionButton::clickEffect()
{
    // The options of one container form a group: choosing one clears the others.
    for (Control* c : form().controls()) {
        auto* o = dynamic_cast<OptionButton*>(c);
        if (o && o != this && o->container() == container() && o->s_.value) {
            o->s_.value = false;
            o->notify(Prop::Value);
        }
    }
    bool was = s_.value;
    s_.value = true;
    notify(Prop::Value);
    return !was;
}

void OptionButton::saveDesign()
{
    Control::saveDesign();
    design_ = s_;
}

void OptionButton::restoreDesign()
{
    Control::restoreDesign();
    s_ = design_;
}

// ---------------------------------------------------------------- Frame

Frame::Frame(Form& form, std::string name, Rect rect, Control* container, std::string caption)
    : Control(form, std::move(name), rect, container), caption_(std::move(caption))
{
    setInitialColors(colorWindowText, colorButtonFace);
}

void Frame::setCaption(const std::string& v)
{
    touch();
    if (caption_ == v)
        return;
    caption_ = v;
    notify(Prop::Text);
}

void Frame::saveDesign()
{
    Control::saveDesign();
    designCaption_ = caption_;
}

void Frame::restoreDesign()
{
    Control::restoreDesign();
    caption_ = designCaption_;
}

// ---------------------------------------------------------------- ScrollBar

ScrollBar::ScrollBar(Form& form, std::string name, Orientation o, Rect rect, Control* container)
    : Control(form, std::move(name), rect, container), orientation_(o)
{
}

const char* ScrollBar::kind() const
{
    return orientation_ == Orientation::Horizontal ? "HScrollBar" : "VScrollBar";
}

// min may be greater than max, for a bar that runs backwards, so the two are put in order before
// comparing. With min 100 and max 0, a value of 50 is in range.
bool ScrollBar::inRange(int v) const
{
    return v >= std::min(s_.min, s_.max) && v <= std::max(s_.min, s_.max);
}

int ScrollBar::clamp(int v) const
{
    // std::clamp requires its lower bound not to exceed the upper one, which min and max alone
    // don't promise.
    return std::clamp(v, std::min(s_.min, s_.max), std::max(s_.min, s_.max));
}

void ScrollBar::setMin(int v)
{
    touch();
    s_.min = v;
    notify(Prop::Layout);
    // A value left outside the new range follows it through setValue, so Change is raised. With a
    // range of 0 to 10 and a value of 5, a min of 8 moves the value to 8.
    if (!inRange(s_.value))
        setValue(clamp(s_.value));
}

void ScrollBar::setMax(int v)
{
    touch();
    s_.max = v;
    notify(Prop::Layout);
    if (!inRange(s_.value))
        setValue(clamp(s_.value));
}

void ScrollBar::setValue(int v)
{
    touch();
    // Code that asks for a value outside the range is ignored, whereas userScroll brings such a
    // value to the nearest end.
    if (!inRange(v) || v == s_.value)
        return;
    s_.value = v;
    notify(Prop::Value);
    raise(Change, &ArrayEvents::Change);
}

// The person's scrolling, refused while the bar is hidden, disabled or the application takes no
// input for its form. During a drag each new position raises Scroll; the final call, with dragging
// false, raises Change.
void ScrollBar::userScroll(int value, bool dragging)
{
    if (!shownOnScreen() || !effectivelyEnabled() || !app().acceptsInput(form()))
        return;
    value = clamp(value);
    if (dragging) {
        if (value == s_.value)
            return;
        s_.value = value;
        raise(Scroll, &ArrayEvents::Scroll);
        return;
    }
    // The end of a drag raises Change even when the value went back to where it was.
    s_.value = value;
    raise(Change, &ArrayEvents::Change);
}

void ScrollBar::userStep(int steps)
{
    // Steps lead towards max, whichever way the range runs. With min 100, max 0, smallChange 5 and
    // a value of 50, two steps give 40.
    int dir = s_.max >= s_.min ? 1 : -1;
    int v = clamp(s_.value + dir * steps * s_.smallChange);
    if (v != s_.value)
        userScroll(v);
}

void ScrollBar::userPage(int pages)
{
    int dir = s_.max >= s_.min ? 1 : -1;
    int v = clamp(s_.value + dir * pages * s_.largeChange);
    // At the end of the range the clamped value equals the present one, so a further page raises
    // nothing.
    if (v != s_.value)
        userScroll(v);
}

void ScrollBar::saveDesign()
{
    Control::saveDesign();
    design_ = s_;
}

void ScrollBar::restoreDesign()
{
    Control::restoreDesign();
    s_ = design_;
}

// ---------------------------------------------------------------- ListControl

ListControl::ListControl(Form& form, std::string name, Rect rect, Control* container)
    : Control(form, std::move(name), rect, container)
{
}

namespace {

// Texts that differ only in case are equal here: neither is less than the other, so sorting leaves
// them in the order they were added.
bool lessNoCase(const std::string& a, const std::string& b)
{
    return detail::compareNoCase(a, b) < 0;
}

} // namespace

std::string ListControl::list(int i) const
{
    if (i < 0 || i >= listCount())
        return {};
    // An index means a place in the finished order, so waiting items are put in theirs before it
    // is used.
    settle();
    return s_.items[i];
}

void ListControl::setList(int i, const std::string& text)
{
    touch();
    if (i < 0 || i >= listCount())
        return;
    settle();
    s_.items[i] = text;
    // The new text stays at its index even in a sorted list, which may break the order. inOrder()
    // tests it again when it next matters.
    s_.order = Order::Unknown;
    notify(Prop::Items);
}

long ListControl::itemData(int i) const
{
    if (i < 0 || i >= listCount())
        return 0;
    settle();
    return s_.data[i];
}

void ListControl::setItemData(int i, long v)
{
    if (i < 0 || i >= listCount())
        return;
    settle();
    s_.data[i] = v;
}

// Tests the order only when it isn't known, and keeps the answer until a change sets Unknown
// again. Items still waiting at the end are left out, since they have no place yet.
bool ListControl::inOrder()
{
    if (s_.order == Order::Unknown) {
        const auto end = s_.items.end() - static_cast<long>(s_.waiting);
        s_.order =
            std::is_sorted(s_.items.begin(), end, lessNoCase) ? Order::Sorted : Order::Unsorted;
    }
    return s_.order == Order::Sorted;
}

// Returns the new item's index, or -1 when index is beyond the end or the item's place is put off.
// In a sorted list of "b" and "d", adding "e" gives 2 at once; adding "c" appends it as waiting
// and gives -1, and settle() later moves it to 1. This keeps a long fill from shifting the items
// on each addition.
int ListControl::addItem(const std::string& text, int index)
{
    touch();
    int n = listCount();
    if (index > n)
        return -1;
    if (index < 0 && s_.sorted && inOrder()) {
        // Last in a sorted list: its place is known at once. Elsewhere it waits.
        const bool last = s_.waiting == 0 && (n == 0 || !lessNoCase(text, s_.items.back()));
        s_.items.push_back(text);
        s_.data.push_back(0);
        if (last) {
            s_.newIndex = n;
        } else {
            ++s_.waiting;
            n = -1;
        }
        notify(Prop::Items);
        return n;
    }
    settle();
    if (index < 0) {
        if (s_.sorted) {
            // The items are out of order: the place a binary search finds among them.
            auto it = std::upper_bound(s_.items.begin(), s_.items.end(), text, lessNoCase);
            index = static_cast<int>(it - s_.items.begin());
        } else {
            index = n;
        }
    }
    s_.items.insert(s_.items.begin() + index, text);
    s_.data.insert(s_.data.begin() + index, 0);
    if (s_.order != Order::Unsorted) // an item put among unsorted ones leaves them unsorted
        s_.order = Order::Unknown;
    // The selection stays with its item, which has moved down by one.
    if (s_.listIndex >= index)
        ++s_.listIndex;
    s_.newIndex = index;
    notify(Prop::Items);
    return index;
}

// Brings a list with put-off work to the state that adding each item at once would have given:
// later items fetched, waiting ones in place, listIndex and newIndex following their items. It is
// const because reading the list needs it too. With nothing put off it returns at once.
void ListControl::settle() const
{
    if (later_)
        takeLaterItems();
    if (s_.waiting == 0)
        return;
    const size_t n = s_.items.size();
    const size_t first = n - s_.waiting;
    s_.waiting = 0;
    if (first + 1 == n) {
        // One item: its place by binary search, as adding it would have found.
        const auto it =
            std::upper_bound(s_.items.begin(), s_.items.end() - 1, s_.items.back(), lessNoCase);
        // For "a", "c", "d" with "b" waiting, the place is 1. Rotating from there to the end puts
        // "b" in it and shifts "c" and "d" up, and the same turn on the data keeps each number
        // with its text.
        const size_t at = static_cast<size_t>(it - s_.items.begin());
        std::rotate(s_.items.begin() + static_cast<long>(at), s_.items.end() - 1, s_.items.end());
        std::rotate(s_.data.begin() + static_cast<long>(at), s_.data.end() - 1, s_.data.end());
        if (s_.listIndex >= static_cast<int>(at))
            ++s_.listIndex;
        s_.newIndex = static_cast<int>(at);
        return;
    }
    // Items that came in their order (a list filled from an index or a sorted file) stand
    // where adding them one by one puts them: each after those not greater than it.
    if (std::is_sorted(s_.items.begin() + static_cast<std::ptrdiff_t>(first == 0 ? 0 : first - 1),
                       s_.items.end(), lessNoCase)) {
        // Nothing moves, so listIndex still holds, and the item added last is the last in the
        // list.
        s_.newIndex = static_cast<int>(n - 1);
        return;
    }
    // Adding one by one puts each item after those equal to it: the waiting items sorted
    // stably, then merged after equal earlier ones. The earlier items are in order, so when
    // they are no more than the waiting ones the stable order of all of them is that merge,
    // without comparing texts met out of their order one by one.
    std::vector<size_t> order;
    // order[i] is the present index of the item that belongs at place i. For "b", "d" with "c",
    // "a" waiting, it becomes 3, 0, 2, 1.
    if (first <= n - first) {
        order = detail::orderNoCase(s_.items);
    } else {
        auto byText = [this](size_t a, size_t b) { return lessNoCase(s_.items[a], s_.items[b]); };
        std::vector<size_t> earlier(first);
        for (size_t i = 0; i < first; ++i)
            earlier[i] = i;
        std::vector<size_t> added =
            detail::orderNoCase(std::span<const std::string>(s_.items).subspan(first));
        // Indices found in the subspan start at 0, and adding first makes them indices into the
        // whole list.
        for (size_t& i : added)
            i += first;
        order.reserve(n);
        // std::merge takes from its first range when two are equal, which keeps earlier items
        // ahead of added ones of the same text.
        std::merge(earlier.begin(), earlier.end(), added.begin(), added.end(),
                   std::back_inserter(order), byText);
    }
    // The new lists are made item by item in room reserved, not cleared first. Item data all
    // 0 (a list filled without any) read the same in any order: then only the texts move.
    const bool anyData = std::any_of(s_.data.begin(), s_.data.end(), [](long v) { return v != 0; });
    std::vector<std::string> items;
    std::vector<long> data;
    items.reserve(n);
    if (anyData)
        data.reserve(n);
    // Kept apart from s_.listIndex, which the loop goes on comparing with old indices. With no
    // selection, -1 matches none and is carried over.
    int listIndex = s_.listIndex;
    for (size_t i = 0; i < n; ++i) {
        if (i + 8 < n) // taken out of their order: asked of the memory ahead of time
            __builtin_prefetch(&s_.items[order[i + 8]]);
        items.push_back(std::move(s_.items[order[i]]));
        if (anyData)
            data.push_back(s_.data[order[i]]);
        if (static_cast<int>(order[i]) == s_.listIndex)
            listIndex = static_cast<int>(i);
        // The item added last stood at n - 1, and newIndex has to name the place it ended up in.
        if (order[i] == n - 1)
            s_.newIndex = static_cast<int>(i);
    }
    s_.items = std::move(items);
    if (anyData)
        s_.data = std::move(data);
    s_.listIndex = listIndex;
}

// Removing the selected item leaves no selection and raises no Click; removing one above it moves
// listIndex down by one, so the same item stays selected.
void ListControl::removeItem(int i)
{
    touch();
    if (i < 0 || i >= listCount())
        return;
    settle();
    s_.items.erase(s_.items.begin() + i);
    s_.data.erase(s_.data.begin() + i);
    if (s_.listIndex == i)
        s_.listIndex = -1;
    else if (s_.listIndex > i)
        --s_.listIndex;
    notify(Prop::Items);
}

void ListControl::clear()
{
    touch();
    // Drops a fetch still to come, or the next settle() would fill the emptied list again.
    later_ = nullptr;
    s_.items.clear();
    s_.data.clear();
    s_.waiting = 0;
    // An empty list is in order, so additions to a sorted list can take the quick way from the
    // first item on.
    s_.order = Order::Sorted;
    s_.listIndex = -1;
    s_.topIndex = 0;
    notify(Prop::Items);
    // The hook runs last, when the list is already empty; ComboBox uses it to empty its text.
    cleared();
}

void ListControl::setItems(std::vector<std::string> items)
{
    // The strings of the items it held are kept for a next fill, as when its form is unloaded
    // (the larger set of them): a list filled again and again in a form that stays loaded gives
    // back none of them one by one.
    if (s_.items.size() > spare_.size())
        spare_ = std::move(s_.items);
    // Runs after the old strings are moved out, since it would destroy them. It also leaves the
    // order marked Sorted, which the sorted branch below relies on.
    clear();
    if (s_.sorted) {
        // Items given in their order (from an index or a sorted file) are kept as they are.
        if (!std::is_sorted(items.begin(), items.end(), lessNoCase)) {
            // The items are put in their places where they stand, along the cycles of the
            // order: no second vector of them.
            std::vector<size_t> order = detail::orderNoCase(items);
            // Each pass follows one cycle. For "c", "a", "b" the order is 1, 2, 0: "c" is held,
            // "a" moves to 0, "b" to 1, and the cycle closes by putting "c" in 2.
            for (size_t i = 0; i < order.size(); ++i) {
                if (order[i] == i)
                    continue;
                std::string held = std::move(items[i]);
                size_t j = i;
                for (;;) {
                    const size_t from = order[j];
                    // Marks the place as done, so the outer loop skips it when it gets there.
                    order[j] = j;
                    if (from == i) {
                        items[j] = std::move(held);
                        break;
                    }
                    items[j] = std::move(items[from]);
                    j = from;
                }
            }
        }
    } else {
        // The list isn't sorted now, but the items may happen to be in order, which counts if
        // sorting is turned on later.
        s_.order = Order::Unknown;
    }
    s_.data.assign(items.size(), 0);
    s_.items = std::move(items);
    notify(Prop::Items);
}

// Items already there are not rearranged; the setting decides where later ones go. Waiting items
// are placed first, while the rule they were added under still holds.
void ListControl::setSorted(bool v)
{
    settle();
    s_.sorted = v;
}

void ListControl::setListIndex(int i)
{
    touch();
    settle();
    // -1 is accepted and removes the selection. Choosing the selected item again raises no Click.
    if (i < -1 || i >= listCount() || i == s_.listIndex)
        return;
    setListIndexSilently(i);
    // Before Click, so that a combo's text already matches the new item when the handler reads it.
    positionChanged();
    raise(Click, &ArrayEvents::Click);
}

// Stores the index without a range check, positionChanged() or Click; callers check the index and
// do the rest themselves.
void ListControl::setListIndexSilently(int i)
{
    settle();
    s_.listIndex = i;
    notify(Prop::Value);
}

// Fills the list without touch() or notify(). The order is left Unknown, so whether the items are
// sorted is tested only when an addition needs it.
void ListControl::setInitialItems(std::vector<std::string> items)
{
    later_ = nullptr;
    s_.data.assign(items.size(), 0);
    s_.items = std::move(items);
    s_.waiting = 0;
    s_.order = Order::Unknown;
}

// Stores a function that makes the items; it runs in the first settle(), so a list that isn't used
// doesn't pay for them.
void ListControl::setLaterItems(std::function<std::vector<std::string>()> items)
{
    later_ = std::move(items);
}

void ListControl::takeLaterItems() const
{
    // Taken out of later_ before the call, so that a settle() reached from within the function
    // doesn't run it again.
    const auto items = std::exchange(later_, nullptr);
    s_.items = items();
    s_.data.assign(s_.items.size(), 0);
    s_.waiting = 0;
    s_.order = Order::Unknown;
}

void ListControl::setTopIndex(int i)
{
    // The max lets 0 through for an empty list, where the top index is 0 as well.
    if (i < 0 || i >= std::max(1, listCount()))
        return;
    s_.topIndex = i;
    notify(Prop::Value);
}

// Gives the first item equal to text without regard to case, or -1. The order isn't used, so it
// works for unsorted lists and takes time in proportion to their length.
int ListControl::findItem(const std::string& text) const
{
    settle();
    for (int i = 0; i < listCount(); ++i)
        if (detail::compareNoCase(s_.items[i], text) == 0)
            return i;
    return -1;
}

void ListControl::saveDesign()
{
    Control::saveDesign();
    // The saved copy has to hold the items in their final places, so this comes before the copy
    // and also fetches later items.
    settle();
    design_ = s_;
}

void ListControl::restoreDesign()
{
    Control::restoreDesign();
    // The items' strings are kept for a next fill rather than given back one by one (the
    // larger set of them is kept).
    if (s_.items.size() > spare_.size())
        spare_ = std::move(s_.items);
    s_ = design_;
}

// ---------------------------------------------------------------- ListBox

ListBox::ListBox(Form& form, std::string name, Rect rect, Control* container)
    : ListControl(form, std::move(name), rect, container)
{
}

// Plays a whole click in the order a handler expects: focus, mouse down, Click, mouse up. A click
// on the item already selected still gives the mouse events but no Click.
void ListBox::userSelect(int i)
{
    if (i < 0 || i >= listCount() || !shownOnScreen() || !effectivelyEnabled() ||
        !app().acceptsInput(form()))
        return;
    userFocus();
    userMouseDown();
    if (i != listIndex()) {
        setListIndexSilently(i);
        positionChanged();
        raise(Click, &ArrayEvents::Click);
    }
    userMouseUp();
}

void ListBox::userDblClickItem(int i)
{
    userSelect(i);
    // A Click handler may have chosen another item meanwhile; then no DblClick follows.
    if (i == listIndex())
        raise(DblClick, &ArrayEvents::DblClick);
}

// ---------------------------------------------------------------- ComboBox

ComboBox::ComboBox(Form& form, std::string name, Rect rect, Control* container, Style style)
    : ListControl(form, std::move(name), rect, container), style_(style)
{
}

// In a DropDownList the text can only be that of an item: the first exact match, case included, is
// selected and raises Click, and a text not found is ignored. The other styles take any text and
// raise Change.
void ComboBox::setText(const std::string& v)
{
    touch();
    if (style_ == Style::DropDownList) {
        int i = -1;
        for (int k = 0; k < listCount(); ++k)
            if (list(k) == v) {
                i = k;
                break;
            }
        if (i < 0)
            return;
        setListIndex(i);
        return;
    }
    if (text_ == v)
        return;
    text_ = v;
    notify(Prop::Text);
    raise(Change, &ArrayEvents::Change);
}

// Copies the chosen item's text to the combo without raising Change. With no selection a
// DropDownList shows an empty text, while the other styles keep what was typed.
void ComboBox::positionChanged()
{
    std::string t = list(listIndex());
    if (listIndex() < 0 && style_ != Style::DropDownList)
        return;
    if (t != text_) {
        text_ = t;
        notify(Prop::Text);
    }
}

void ComboBox::cleared()
{
    // Emptying a combo empties its text too, without Change.
    if (!text_.empty()) {
        text_.clear();
        notify(Prop::Text);
    }
}

void ComboBox::userSelect(int i)
{
    if (i < 0 || i >= listCount() || !shownOnScreen() || !effectivelyEnabled() ||
        !app().acceptsInput(form()))
        return;
    // The order is focus, DropDown, then Click, as when a person opens the list and picks from it.
    // DropDown comes even if the same item is picked again.
    userFocus();
    raise(DropDown, &ArrayEvents::DropDown);
    if (i != listIndex()) {
        setListIndexSilently(i);
        positionChanged();
        raise(Click, &ArrayEvents::Click);
    }
}

// The window already shows this text, so Change is raised without a notify().
void ComboBox::userEdit(const std::string& newText)
{
    if (style_ == Style::DropDownList || text_ == newText)
        return;
    text_ = newText;
    raise(Change, &ArrayEvents::Change);
}

// There is no caret here: characters are added at the end of the text and Backspace removes the
// last one. The window hasn't seen the key, so unlike userEdit this notifies the host.
void ComboBox::keyChar(int keyAscii)
{
    if (style_ == Style::DropDownList || keyAscii == Key::Enter || keyAscii == Key::Escape)
        return;
    std::string t = text_;
    if (keyAscii == Key::Back) {
        if (t.empty())
            return;
        // Counted in characters, so a letter of two bytes in UTF-8 goes as a whole.
        t = detail::charSlice(t, 0, detail::charCount(t) - 1);
    } else if (keyAscii >= 32) {
        vb::appendUtf8(t, vb::cp1252CodePoint(static_cast<unsigned char>(keyAscii)));
    } else {
        return;
    }
    text_ = t;
    notify(Prop::Text);
    raise(Change, &ArrayEvents::Change);
}

void ComboBox::saveDesign()
{
    ListControl::saveDesign();
    designText_ = text_;
}

void ComboBox::restoreDesign()
{
    ListControl::restoreDesign();
    text_ = designText_;
}

// ---------------------------------------------------------------- ProgressBar

ProgressBar::ProgressBar(Form& form, std::string name, Rect rect, Control* container)
    : Control(form, std::move(name), rect, container)
{
}

void ProgressBar::setMin(double v)
{
    touch();
    min_ = v;
    // The value is raised to a higher minimum: 0 becomes 10 when min is set to 10. No event
    // follows, only the notify().
    if (value_ < min_)
        value_ = min_;
    notify(Prop::Value);
}

void ProgressBar::setMax(double v)
{
    touch();
    max_ = v;
    if (value_ > max_)
        value_ = max_;
    notify(Prop::Value);
}

void ProgressBar::setValue(double v)
{
    touch();
    // Out of range is ignored here, although a change of min or max moves the value into the
    // range.
    if (v < min_ || v > max_ || v == value_)
        return;
    value_ = v;
    notify(Prop::Value);
}

// ---------------------------------------------------------------- PictureBox

PictureBox::PictureBox(Form& form, std::string name, Rect rect, Control* container)
    : Control(form, std::move(name), rect, container)
{
}

void PictureBox::setPicture(const Picture& p)
{
    touch();
    if (picture_ == p)
        return;
    picture_ = p;
    notify(Prop::Picture);
}

void PictureBox::setBorder(bool v)
{
    border_ = v;
    notify(Prop::Style);
}

void PictureBox::saveDesign()
{
    Control::saveDesign();
    designPicture_ = picture_;
}

void PictureBox::restoreDesign()
{
    Control::restoreDesign();
    picture_ = designPicture_;
}

// ---------------------------------------------------------------- Line, Shape

Line::Line(Form& form, std::string name, int x1, int y1, int x2, int y2, Control* container)
    : Control(form, std::move(name),
              {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)},
              container),
      x1_(x1), y1_(y1), x2_(x2), y2_(y2)
{
}

// The ends are kept beside the rectangle, which doesn't tell which diagonal the line takes. From
// (100, 50) to (20, 80) the rectangle is left 20, top 50, width 80, height 30.
void Line::setPoints(int x1, int y1, int x2, int y2)
{
    touch();
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    setRect({std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)});
    // Turning the line to the other diagonal leaves the rectangle as it was, so the change is
    // reported here whatever setRect does.
    notify(Prop::Geometry);
}

void Line::setBorderColor(Color c)
{
    borderColor_ = c;
    notify(Prop::Colors);
}

void Line::setBorderWidth(int w)
{
    // A width below 1 becomes 1, so the border can't be made to vanish by its width.
    borderWidth_ = std::max(1, w);
    notify(Prop::Style);
}

Shape::Shape(Form& form, std::string name, Rect rect, Control* container, Kind shape)
    : Control(form, std::move(name), rect, container), shape_(shape)
{
}

void Shape::setShape(Kind k)
{
    shape_ = k;
    notify(Prop::Style);
}

void Shape::setBorderColor(Color c)
{
    borderColor_ = c;
    notify(Prop::Colors);
}

void Shape::setBorderWidth(int w)
{
    borderWidth_ = std::max(1, w);
    notify(Prop::Style);
}

void Shape::setFilled(bool v)
{
    filled_ = v;
    notify(Prop::Style);
}

void Shape::setFillColor(Color c)
{
    fillColor_ = c;
    notify(Prop::Colors);
}

// ---------------------------------------------------------------- TimerControl

TimerControl::TimerControl(Form& form, std::string name, int intervalMs)
    : Control(form, std::move(name)), interval_(intervalMs < 0 ? 0 : intervalMs)
{
}

void TimerControl::setInterval(int ms)
{
    touch();
    // A negative interval is ignored here, while the constructor turns one into 0.
    if (ms < 0 || ms == interval_)
        return;
    interval_ = ms;
    // The application hears of the timer only while its form is loaded, since running() is false
    // before that whatever the interval.
    if (form().loaded())
        app().timerChanged(*this);
}

// All three must hold, so an interval of 0 stops the timer even when it is enabled.
bool TimerControl::running() const
{
    return enabled() && interval_ > 0 && form().loaded();
}

void TimerControl::tick()
{
    // Tested again at each tick, because the timer may have been disabled, or its form unloaded,
    // after the tick was set up.
    if (running())
        raise(Timer, &ArrayEvents::Timer);
}

void TimerControl::enabledChanged()
{
    if (form().loaded())
        app().timerChanged(*this);
}

void TimerControl::saveDesign()
{
    Control::saveDesign();
    designInterval_ = interval_;
}

void TimerControl::restoreDesign()
{
    Control::restoreDesign();
    // Set directly, without timerChanged(), unlike a change through setInterval.
    interval_ = designInterval_;
}

// ---------------------------------------------------------------- WebBrowser

WebBrowser::WebBrowser(Form& form, std::string name, Rect rect, Control* container)
    : Control(form, std::move(name), rect, container)
{
}

// Shows no page itself: the host is asked to open the address with the desktop, and its answer is
// returned. url_ holds the address even when that answer is false.
bool WebBrowser::navigate(const std::string& url)
{
    touch();
    url_ = url;
    return form().host().openWithDesktop(url);
}

} // namespace forms
