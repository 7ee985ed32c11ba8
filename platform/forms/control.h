#pragma once
// The base of every control: name and array index, container, geometry in twips, visibility,
// focus, the events every control has, and the user actions with which a host (or a test)
// drives it.
//
// Events raised from code follow the rules the programs rely on; each control's header says
// which setter raises what. Every handler runs through Application::dispatch, so an exception
// that escapes the outermost handler is shown in a message box titled "Attenzione" and the
// program goes on.

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/types.h"

namespace forms {

class Application;
class Form;
class Host;
class TimerControl;

// Handlers of a control array: the events of its elements, with the element's index first.
// An element raises its own handler (when set) and then the array's (when set).
struct ArrayEvents
{
    std::function<void(int index)> Click;
    std::function<void(int index)> DblClick;
    std::function<void(int index)> Change;
    std::function<void(int index)> GotFocus;
    std::function<void(int index)> LostFocus;
    std::function<void(int index)> Scroll;
    std::function<void(int index)> Timer;
    std::function<void(int index)> DropDown;
    std::function<void(int index)> CloseUp;
    std::function<void(int index, int& keyAscii)> KeyPress;
    std::function<void(int index, int& keyCode, int shift)> KeyDown;
    std::function<void(int index, int& keyCode, int shift)> KeyUp;
    std::function<void(int index, int button, int shift, int x, int y)> MouseDown;
    std::function<void(int index, int button, int shift, int x, int y)> MouseUp;
    std::function<void(int index, int button, int shift, int x, int y)> MouseMove;
    std::function<void(int index, const Date& date)> DateClick;
};

class Control
{
public:
    // Registers the control with its form, in declaration order (the default tab order).
    // `rect` is relative to `container` (a frame or picture box), or to the form when null.
    Control(Form& form, std::string name, Rect rect = {}, Control* container = nullptr);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // The kind of control, for hosts and diagnostics: "TextBox", "FlexGrid"...
    virtual const char* kind() const = 0;

    const std::string& name() const { return name_; }
    // Index within its control array, or -1 for a single control.
    int index() const { return index_; }
    Form& form() const { return form_; }
    Application& app() const;
    Control* container() const { return container_; }
    void setContainer(Control* container);
    // True for frames and picture boxes: controls that hold other controls.
    virtual bool isContainer() const { return false; }
    // True for controls without a window (timer, common dialog, image list).
    virtual bool isInvisibleAtRunTime() const { return false; }

    // Geometry in twips. Setting it from code loads the form first.
    const Rect& rect() const { return common_.rect; }
    int left() const { return common_.rect.left; }
    int top() const { return common_.rect.top; }
    int width() const { return common_.rect.width; }
    int height() const { return common_.rect.height; }
    void setLeft(int v);
    void setTop(int v);
    void setWidth(int v);
    void setHeight(int v);
    void move(int left, int top, int width, int height);
    void setRect(const Rect& r);

    bool visible() const { return common_.visible; }
    void setVisible(bool v);
    // Brings the control in front of the other controls of its container (ZOrder 0), where it
    // stays; raises no event.
    void zOrder();
    // Whether zOrder put the control in front.
    bool inFront() const { return inFront_; }
    bool enabled() const { return common_.enabled; }
    void setEnabled(bool v);
    // Visible (enabled) itself and in every container up to the form.
    bool shownOnScreen() const;
    bool effectivelyEnabled() const;

    const std::string& tag() const { return common_.tag; }
    void setTag(std::string v) { common_.tag = std::move(v); }
    const std::string& toolTipText() const { return common_.toolTip; }
    void setToolTipText(std::string v);

    const Font& font() const { return common_.font; }
    void setFont(const Font& f);
    void setFontName(const std::string& v);
    void setFontSize(double v);
    void setFontBold(bool v);
    void setFontItalic(bool v);
    void setFontUnderline(bool v);
    Color foreColor() const { return common_.foreColor; }
    void setForeColor(Color c);
    Color backColor() const { return common_.backColor; }
    void setBackColor(Color c);

    int tabIndex() const { return common_.tabIndex; }
    void setTabIndex(int v) { common_.tabIndex = v; }
    bool tabStop() const { return common_.tabStop; }
    void setTabStop(bool v) { common_.tabStop = v; }
    // Whether this kind of control takes the keyboard focus at all.
    virtual bool canTakeFocus() const { return true; }
    // The control as a timer, for the form that starts and stops its timers; none for others.
    virtual TimerControl* asTimer() { return nullptr; }
    // Whether a press of the mouse on it takes the focus too (else only Tab and code do).
    virtual bool focusOnPress() const { return canTakeFocus(); }
    bool hasFocus() const;
    // Moves the focus here (LostFocus of the control that had it, then GotFocus), and makes
    // the form active. Does nothing when the control cannot take the focus now (hidden,
    // disabled, or its form not shown).
    void setFocus();

    // Events every control has.
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void(int& keyCode, int shift)> KeyDown;
    std::function<void(int& keyCode, int shift)> KeyUp;
    std::function<void(int button, int shift, int x, int y)> MouseDown;
    std::function<void(int button, int shift, int x, int y)> MouseUp;
    std::function<void(int button, int shift, int x, int y)> MouseMove;

    // --- User actions: what a host calls when the person acts, and what tests call. ---

    // A left click: userPress, then userRelease over the control. MouseDown, MouseUp, the
    // control's own effect (a check box toggles, an option is chosen) and Click.
    virtual void click();
    // A whole double click: click(), then userDoublePress and userRelease.
    void dblClick();

    // A mouse button goes down on the control: the focus comes here when the control takes it
    // (else its form becomes the active window), the control shows itself pressed (an image
    // button with a pressOffset moves down), then MouseDown. Nothing happens on a hidden or
    // disabled control, or while a modal form is above its form.
    void userPress(int button = MouseButton::Left, int shift = 0, int x = 0, int y = 0);
    // The second press of a double click, the first click having been reported already: as
    // userPress, then DblClick, and the release that follows raises no Click. On the controls
    // whose second click is a click of its own (command buttons, check boxes) it is userPress.
    void userDoublePress(int button = MouseButton::Left, int shift = 0, int x = 0, int y = 0);
    // The pressed button comes up: the control shows itself released, then MouseUp; then, for
    // the left button released over the control (`inside`) after a single press, the
    // control's own effect and Click. Nothing happens without a press before it.
    void userRelease(int button = MouseButton::Left, int shift = 0, int x = 0, int y = 0,
                     bool inside = true);
    // Between userPress (or userDoublePress) and userRelease.
    bool pressed() const { return press_ != Press::None; }
    // The person moved the focus here (by mouse or Tab).
    void userFocus();
    // Key down, through the form first when it previews keys. Returns the key code left by
    // the handlers (0 when one swallowed it).
    int userKeyDown(int keyCode, int shift = 0);
    // A character, through the form first when it previews keys; returns the character left
    // by the handlers (0 when swallowed). The caller applies it (see keyChar).
    int userKeyPress(int keyAscii);
    void userKeyUp(int keyCode, int shift = 0);
    // A whole key stroke as the window system delivers it: KeyDown; then, unless swallowed,
    // KeyPress for the keys that give a character (Enter, Escape, Backspace) and the
    // control's own effect of the character; then KeyUp, on the control that has the focus
    // by then. Tab moves the focus to the next control in tab order.
    void pressKey(int keyCode, int shift = 0);
    // Types text character by character: for each, KeyDown, KeyPress, its effect, KeyUp.
    void type(const std::string& utf8);
    void userMouseDown(int button = MouseButton::Left, int shift = 0, int x = 0, int y = 0);
    void userMouseUp(int button = MouseButton::Left, int shift = 0, int x = 0, int y = 0);
    void userMouseMove(int button = 0, int shift = 0, int x = 0, int y = 0);

    // --- For the model's own use (form, arrays, hosts). ---
    // Makes the control element `index` of an array; a kind whose place depends on its index
    // takes its place again.
    virtual void attachToArray(ArrayEvents* events, int index);
    // Keeps the current properties as those the control returns to when its form unloads.
    virtual void saveDesign();
    // Returns to the properties kept by saveDesign (the form was unloaded).
    virtual void restoreDesign();

protected:
    friend class Application;
    // Raises an event: the control's own handler and then its array's. Events run only while
    // the form is loaded, so that a constructor setting up its controls raises none.
    void raise(const std::function<void()>& own, std::function<void(int)> ArrayEvents::*arr);
    void raiseKey(const std::function<void(int&)>& own,
                  std::function<void(int, int&)> ArrayEvents::*arr, int& key);
    void raiseKeyCode(const std::function<void(int&, int)>& own,
                      std::function<void(int, int&, int)> ArrayEvents::*arr, int& key, int shift);
    void raiseMouse(const std::function<void(int, int, int, int)>& own,
                    std::function<void(int, int, int, int, int)> ArrayEvents::*arr, int button,
                    int shift, int x, int y);
    // Tells the host that a property changed (the form's window mirrors it).
    void notify(Prop p);
    // A property is about to be set from code: the form is loaded first.
    void touch();
    // The effect of a character that reached the control (a text box inserts it).
    virtual void keyChar(int keyAscii);
    // Called after Enabled changed.
    virtual void enabledChanged() {}
    // The effect of a user click before Click is raised; returns false to raise no Click.
    virtual bool clickEffect() { return true; }
    // The control is shown pressed (`down`) or released, before MouseDown or MouseUp.
    virtual void pressChanged(bool /*down*/) {}
    // Whether the second click of a double click is a click like the first (no DblClick).
    virtual bool secondClickIsClick() const { return false; }
    ArrayEvents* arrayEvents() const { return arrayEvents_; }
    // For constructors: a default colour of the kind, set without loading the form.
    void setInitialColors(Color fore, Color back)
    {
        common_.foreColor = fore;
        common_.backColor = back;
    }

private:
    struct Common
    {
        Rect rect;
        bool visible = true;
        bool enabled = true;
        std::string tag;
        std::string toolTip;
        Font font;
        Color foreColor = colorWindowText;
        Color backColor = colorWindow;
        int tabIndex = 0;
        bool tabStop = true;
    };

    enum class Press { None, Single, Double };
    // Whether the person can act on the control now.
    bool takesUserInput() const;
    void beginPress(Press kind, int button, int shift, int x, int y);

    Form& form_;
    std::string name_;
    int index_ = -1;
    Control* container_ = nullptr;
    ArrayEvents* arrayEvents_ = nullptr;
    Common common_;
    Common design_;
    Press press_ = Press::None;
    bool inFront_ = false;
};

} // namespace forms
