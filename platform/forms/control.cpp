/*
 * Holds the state that controls share and turns user actions into events. Setters store a value in
 * common_ and tell the host what kind of property changed, many of them loading the form first.
 * Mouse actions run through beginPress and userRelease, linked by press_. Keys pass the form's
 * preview handlers, then the control's own, then its array's, and what they leave goes to keyChar.
 * The raise functions do nothing until the form is loaded, and run handlers through
 * Application::dispatch. saveDesign and restoreDesign copy common_ to design_ and back.
 */
#include "platform/forms/control.h"

#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/host.h"
#include "platform/vb/codepage.h"

namespace forms {

namespace {

// Key code of the key that types a character, or 0 when it has none of its own.
int keyCodeOfChar(char32_t cp)
{
    // Both cases of a letter share the capital's code: 'q' (113) gives 113 - 97 + 65 = 81.
    // Accented letters and punctuation give 0, and type then sends them without KeyDown or KeyUp.
    if (cp >= 'a' && cp <= 'z')
        return static_cast<int>(cp - 'a' + 'A');
    if ((cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9') || cp == ' ')
        return static_cast<int>(cp);
    return 0;
}

// The character a key gives on its own, or 0.
int charOfKey(int keyCode)
{
    switch (keyCode) {
    case Key::Enter:
    case Key::Escape:
    case Key::Back:
        return keyCode;
    default:
        return 0;
    }
}

} // namespace

Control::Control(Form& form, std::string name, Rect rect, Control* container)
    : form_(form), name_(std::move(name)), container_(container)
{
    // Written directly, since setRect would load the form while the control is still being built.
    common_.rect = rect;
    form_.registerControl(*this);
}

Control::~Control()
{
    // The derived part is already destroyed here, so nothing called from this destructor may rely
    // on a derived class's overrides.
    app().controlGone(*this);
    if (form_.loaded())
        form_.host().controlRemoved(*this);
    form_.unregisterControl(*this);
}

Application& Control::app() const
{
    return form_.app();
}

void Control::setContainer(Control* container)
{
    container_ = container;
    // The rectangle is relative to the container, so the same numbers now mean another place.
    notify(Prop::Geometry);
}

void Control::setLeft(int v)
{
    Rect r = common_.rect;
    r.left = v;
    setRect(r);
}

void Control::setTop(int v)
{
    Rect r = common_.rect;
    r.top = v;
    setRect(r);
}

void Control::setWidth(int v)
{
    Rect r = common_.rect;
    r.width = v;
    setRect(r);
}

void Control::setHeight(int v)
{
    Rect r = common_.rect;
    r.height = v;
    setRect(r);
}

void Control::move(int left, int top, int width, int height)
{
    setRect({left, top, width, height});
}

void Control::setRect(const Rect& r)
{
    touch();
    // A negative size rejects the whole rectangle, position included: move(100, 100, -5, 200)
    // changes nothing.
    if (r.width < 0 || r.height < 0 || common_.rect == r)
        return;
    common_.rect = r;
    notify(Prop::Geometry);
}

void Control::setVisible(bool v)
{
    touch();
    if (common_.visible == v)
        return;
    common_.visible = v;
    notify(Prop::Visible);
}

void Control::zOrder()
{
    touch();
    inFront_ = true;
    // Sent even when the control was already in front, because another one may have been raised
    // since.
    notify(Prop::ZOrder);
}

void Control::setEnabled(bool v)
{
    touch();
    if (common_.enabled == v)
        return;
    common_.enabled = v;
    notify(Prop::Enabled);
    // The hook runs last, when the new value is stored and the host knows it.
    enabledChanged();
}

bool Control::shownOnScreen() const
{
    if (!common_.visible || !form_.visible())
        return false;
    // The test climbs the containers, so one hidden frame hides everything nested in it while each
    // control keeps its own visible flag.
    return container_ ? container_->shownOnScreen() : true;
}

bool Control::effectivelyEnabled() const
{
    if (!common_.enabled || !form_.enabled())
        return false;
    return container_ ? container_->effectivelyEnabled() : true;
}

void Control::setToolTipText(std::string v)
{
    common_.toolTip = std::move(v);
    notify(Prop::Style);
}

void Control::setFont(const Font& f)
{
    touch();
    if (common_.font == f)
        return;
    common_.font = f;
    notify(Prop::Font);
}

void Control::setFontName(const std::string& v)
{
    Font f = common_.font;
    f.name = v;
    setFont(f);
}

void Control::setFontSize(double v)
{
    Font f = common_.font;
    f.size = v;
    setFont(f);
}

void Control::setFontBold(bool v)
{
    Font f = common_.font;
    f.bold = v;
    setFont(f);
}

void Control::setFontItalic(bool v)
{
    Font f = common_.font;
    f.italic = v;
    setFont(f);
}

void Control::setFontUnderline(bool v)
{
    Font f = common_.font;
    f.underline = v;
    setFont(f);
}

void Control::setForeColor(Color c)
{
    touch();
    if (common_.foreColor == c)
        return;
    common_.foreColor = c;
    notify(Prop::Colors);
}

void Control::setBackColor(Color c)
{
    touch();
    if (common_.backColor == c)
        return;
    common_.backColor = c;
    notify(Prop::Colors);
}

bool Control::hasFocus() const
{
    return app().focusedControl() == this;
}

void Control::setFocus()
{
    // Loading comes first because userFocus then tests visibility and enabling, which loading may
    // change.
    touch();
    userFocus();
}

void Control::userFocus()
{
    if (!canTakeFocus() || !shownOnScreen() || !effectivelyEnabled())
        return;
    // activate is given only the form, so the form must already know which control is to have the
    // focus.
    form_.setActiveControl(this);
    if (app().activeForm() != &form_)
        app().activate(&form_);
    else
        app().moveFocus(this);
}

bool Control::takesUserInput() const
{
    return shownOnScreen() && effectivelyEnabled() && app().acceptsInput(form_);
}

void Control::click()
{
    if (!takesUserInput())
        return;
    userPress();
    userRelease();
}

void Control::dblClick()
{
    // The usual order is MouseDown, MouseUp, Click, MouseDown, DblClick, MouseUp. When
    // secondClickIsClick holds, the first three simply come twice.
    click();
    userDoublePress();
    userRelease();
}

void Control::beginPress(Press kind, int button, int shift, int x, int y)
{
    if (!takesUserInput())
        return;
    // The focus moves before MouseDown, so the LostFocus handler of the control being left runs
    // before this control's mouse handlers.
    app().personPressed(form_);
    if (focusOnPress())
        userFocus();
    else if (app().activeForm() != &form_)
        app().activate(&form_);
    // A press whose release never came (the window went meanwhile) is over.
    if (press_ != Press::None)
        pressChanged(false);
    // Set before the hook and the handlers, so that pressed() is already true for them.
    press_ = kind;
    pressChanged(true);
    userMouseDown(button, shift, x, y);
    if (kind == Press::Double)
        raise(DblClick, &ArrayEvents::DblClick);
}

void Control::userPress(int button, int shift, int x, int y)
{
    beginPress(Press::Single, button, shift, x, y);
}

void Control::userDoublePress(int button, int shift, int x, int y)
{
    beginPress(secondClickIsClick() ? Press::Single : Press::Double, button, shift, x, y);
}

void Control::userRelease(int button, int shift, int x, int y, bool inside)
{
    if (press_ == Press::None)
        return;
    // The press is cleared before any handler runs, so a release sent from inside one finds
    // nothing to release and cannot raise Click twice.
    const Press kind = press_;
    press_ = Press::None;
    pressChanged(false);
    userMouseUp(button, shift, x, y);
    // Input is tested again because the MouseUp handler may have hidden or disabled the control,
    // or opened a modal form.
    if (kind != Press::Single || !inside || button != MouseButton::Left || !takesUserInput())
        return;
    // The effect comes before the event, so a Click handler sees the new state.
    if (clickEffect())
        raise(Click, &ArrayEvents::Click);
}

int Control::userKeyDown(int keyCode, int shift)
{
    if (form_.keyPreview() && form_.KeyDown) {
        // The handler is copied so that it stays alive while running, even if it assigns a new one
        // to the form. The code goes by reference: a replacement reaches the control's handlers,
        // and 0 stops it here.
        auto h = form_.KeyDown;
        app().dispatch([&] { h(keyCode, shift); });
        if (keyCode == 0)
            return 0;
    }
    raiseKeyCode(KeyDown, &ArrayEvents::KeyDown, keyCode, shift);
    return keyCode;
}

int Control::userKeyPress(int keyAscii)
{
    if (form_.keyPreview() && form_.KeyPress) {
        auto h = form_.KeyPress;
        app().dispatch([&] { h(keyAscii); });
        if (keyAscii == 0)
            return 0;
    }
    // This receives the character as the form left it: if the preview turned 97 ('a') into 65
    // ('A'), the control's handlers get 65.
    raiseKey(KeyPress, &ArrayEvents::KeyPress, keyAscii);
    return keyAscii;
}

void Control::userKeyUp(int keyCode, int shift)
{
    if (form_.keyPreview() && form_.KeyUp) {
        auto h = form_.KeyUp;
        app().dispatch([&] { h(keyCode, shift); });
        if (keyCode == 0)
            return;
    }
    raiseKeyCode(KeyUp, &ArrayEvents::KeyUp, keyCode, shift);
}

void Control::pressKey(int keyCode, int shift)
{
    if (!effectivelyEnabled() || !app().acceptsInput(form_))
        return;
    int k = userKeyDown(keyCode, shift);
    // The code left by the handlers decides, not the key pressed, so a handler can swallow Tab or
    // turn another key into it.
    if (k == Key::Tab) {
        form_.focusNext((shift & ShiftMask::Shift) != 0);
        return;
    }
    if (k != 0) {
        int ch = charOfKey(k);
        if (ch != 0) {
            // Enter and Escape go to the form's default and cancel buttons when it has them.
            for (Control* c : form_.controls()) {
                // The first matching button in the form's order wins. A button that has the focus
                // itself is passed over and gets the character through KeyPress.
                auto* b = dynamic_cast<CommandButton*>(c);
                if (b && b != this && b->shownOnScreen() && b->effectivelyEnabled() &&
                    ((ch == Key::Enter && b->isDefault()) ||
                     (ch == Key::Escape && b->isCancel()))) {
                    // click works as a mouse click does, focus change included. Returning at once
                    // also keeps the loop off a list that the click's handlers may have changed.
                    b->click();
                    return;
                }
            }
            int left = userKeyPress(ch);
            if (left != 0)
                keyChar(left);
        }
    }
    // The key comes up where the focus is now: a handler may have moved it.
    Control* now = app().focusedControl();
    (now && &now->form() == &form_ ? now : this)->userKeyUp(keyCode, shift);
}

void Control::type(const std::string& utf8)
{
    if (!effectivelyEnabled() || !app().acceptsInput(form_))
        return;
    size_t pos = 0;
    while (pos < utf8.size()) {
        // The loop relies on this call to move pos past the character it read.
        char32_t cp = vb::nextCodePoint(utf8, pos);
        int code = keyCodeOfChar(cp);
        int shift = (cp >= 'A' && cp <= 'Z') ? ShiftMask::Shift : 0;
        // Only 0 matters here: another code put in by a handler does not change the character
        // typed. A swallowed key still comes up.
        if (code != 0 && userKeyDown(code, shift) == 0) {
            userKeyUp(code, shift);
            continue;
        }
        // A character with no byte in the code page is typed as '?'. A newline becomes the Enter
        // character and goes to this control, not to the form's default button as in pressKey.
        int byte = vb::cp1252Byte(cp);
        if (cp == '\n')
            byte = Key::Enter;
        int left = userKeyPress(byte < 0 ? '?' : byte);
        if (left != 0)
            keyChar(left);
        if (code != 0)
            userKeyUp(code, shift);
    }
}

void Control::userMouseDown(int button, int shift, int x, int y)
{
    raiseMouse(MouseDown, &ArrayEvents::MouseDown, button, shift, x, y);
}

void Control::userMouseUp(int button, int shift, int x, int y)
{
    raiseMouse(MouseUp, &ArrayEvents::MouseUp, button, shift, x, y);
}

void Control::userMouseMove(int button, int shift, int x, int y)
{
    raiseMouse(MouseMove, &ArrayEvents::MouseMove, button, shift, x, y);
}

void Control::attachToArray(ArrayEvents* events, int index)
{
    // The pointer is kept, not the handlers, so those assigned to the array later still work; the
    // array must outlive its use here.
    arrayEvents_ = events;
    index_ = index;
}

void Control::saveDesign()
{
    design_ = common_;
}

void Control::restoreDesign()
{
    common_ = design_;
    // Without this, the first press after a reload would begin by releasing the old one.
    press_ = Press::None;
}

void Control::raise(const std::function<void()>& own, std::function<void(int)> ArrayEvents::*arr)
{
    // With no handler set, nothing is dispatched at all.
    bool hasArray = arr && arrayEvents_ && (arrayEvents_->*arr);
    if ((!own && !hasArray) || !form_.loaded())
        return;
    app().dispatch([&] {
        if (own) {
            // The copy keeps the running handler alive if it replaces itself. The array is tested
            // again afterwards, since this handler may have changed it.
            auto h = own;
            h();
        }
        if (arr && arrayEvents_ && (arrayEvents_->*arr)) {
            auto h = arrayEvents_->*arr;
            h(index_);
        }
    });
}

void Control::raiseKey(const std::function<void(int&)>& own,
                       std::function<void(int, int&)> ArrayEvents::*arr, int& key)
{
    bool hasArray = arr && arrayEvents_ && (arrayEvents_->*arr);
    if ((!own && !hasArray) || !form_.loaded())
        return;
    app().dispatch([&] {
        if (own) {
            auto h = own;
            h(key);
        }
        // Unlike the form's preview, a 0 left by the control's own handler does not stop the
        // array's, which is called with key 0.
        if (arr && arrayEvents_ && (arrayEvents_->*arr)) {
            auto h = arrayEvents_->*arr;
            h(index_, key);
        }
    });
}

void Control::raiseKeyCode(const std::function<void(int&, int)>& own,
                           std::function<void(int, int&, int)> ArrayEvents::*arr, int& key,
                           int shift)
{
    bool hasArray = arr && arrayEvents_ && (arrayEvents_->*arr);
    if ((!own && !hasArray) || !form_.loaded())
        return;
    app().dispatch([&] {
        if (own) {
            auto h = own;
            // The code can be changed by the handler; shift is passed by value and reaches the
            // array's handler unchanged.
            h(key, shift);
        }
        if (arr && arrayEvents_ && (arrayEvents_->*arr)) {
            auto h = arrayEvents_->*arr;
            h(index_, key, shift);
        }
    });
}

void Control::raiseMouse(const std::function<void(int, int, int, int)>& own,
                         std::function<void(int, int, int, int, int)> ArrayEvents::*arr, int button,
                         int shift, int x, int y)
{
    bool hasArray = arr && arrayEvents_ && (arrayEvents_->*arr);
    if ((!own && !hasArray) || !form_.loaded())
        return;
    app().dispatch([&] {
        if (own) {
            auto h = own;
            h(button, shift, x, y);
        }
        if (arr && arrayEvents_ && (arrayEvents_->*arr)) {
            auto h = arrayEvents_->*arr;
            h(index_, button, shift, x, y);
        }
    });
}

void Control::notify(Prop p)
{
    // Before loading, changes are only stored, and the host is not called.
    if (form_.loaded())
        form_.host().controlChanged(*this, p);
}

void Control::touch()
{
    form_.touch();
}

void Control::keyChar(int) {}

} // namespace forms
