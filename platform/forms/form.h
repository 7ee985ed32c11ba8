#pragma once
// A form: a window of the program with its controls as members. A program's form class
// derives from Form, declares its controls with their geometry in twips (in the order the
// program lists them, which is the default tab order), and wires the events in its
// constructor:
//
//   class Ambcli : public forms::Form {
//   public:
//       explicit Ambcli(Program& p);
//       forms::HScrollBar HScroll1{*this, "HScroll1", {120, 7400, 9000, 255}};
//       forms::TextBox nome{*this, "nome", {120, 7700, 4500, 315}};
//       forms::ControlArray<forms::ImageButton> bottone{*this, "bottone", 14};
//   };
//
// Life of a form: it is loaded by show(), showModal(), load(), or by code that sets a
// property of it or of one of its controls once the application has started (Load runs
// first, then the property is set); it is shown and hidden; it unloads through unload() or
// the person's close box (QueryUnload, then Unload, each of which may cancel), and its
// controls then return to the properties they had when it was first loaded.
//
// Constructors declare and wire only. Forms built before the application starts, or built
// through Application::make once it runs, never run their Load handler while they are built.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/drawing.h"
#include "platform/forms/types.h"

namespace forms {

class Application;
class Control;
class ControlArrayBase;
class Host;
class Menu;

enum class UnloadMode : int {
    FormControlMenu = 0, // the person closed the window
    FormCode = 1,        // the program unloaded it
    AppWindows = 2,      // the session ends
    AppTaskManager = 3,
    FormOwner = 5,
};

enum class BorderStyle : int {
    None = 0,
    FixedSingle = 1,
    Sizable = 2,
    FixedDialog = 3,
    FixedToolWindow = 4,
    SizableToolWindow = 5
};
enum class WindowState : int { Normal = 0, Minimized = 1, Maximized = 2 };

class Form
{
public:
    Form(Application& app, std::string name, Rect rect = {}, std::string caption = {});
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const { return name_; }
    Application& app() const { return app_; }
    Host& host() const;

    // --- Properties (setting one from code loads the form first) ---
    const std::string& caption() const { return s_.caption; }
    void setCaption(const std::string& v);
    const Rect& rect() const { return s_.rect; }
    int left() const { return s_.rect.left; }
    int top() const { return s_.rect.top; }
    int width() const { return s_.rect.width; }
    int height() const { return s_.rect.height; }
    void setLeft(int v);
    void setTop(int v);
    void setWidth(int v);
    void setHeight(int v);
    void move(int left, int top, int width, int height);
    // The inner area, without border and title bar.
    int scaleWidth() const;
    int scaleHeight() const;
    // The inner area the window shows. A window of fixed size grows to show its visible
    // controls whole (the form's height counts a title bar and border whose size differs
    // between desktops), by at most 600 twips each way, so that a control parked outside the
    // window on purpose stays outside: only controls that begin inside the form's outer size
    // count. A sizable window shows scaleWidth x scaleHeight.
    Size shownInnerSize() const;
    // Centres the window on the screen the host reports.
    void centre();
    bool enabled() const { return s_.enabled; }
    void setEnabled(bool v);
    BorderStyle borderStyle() const { return s_.borderStyle; }
    void setBorderStyle(BorderStyle b);
    WindowState windowState() const { return s_.windowState; }
    void setWindowState(WindowState w);
    bool controlBox() const { return s_.controlBox; }
    void setControlBox(bool v) { s_.controlBox = v; }
    bool minButton() const { return s_.minButton; }
    void setMinButton(bool v) { s_.minButton = v; }
    bool maxButton() const { return s_.maxButton; }
    void setMaxButton(bool v) { s_.maxButton = v; }
    bool showInTaskbar() const { return s_.showInTaskbar; }
    void setShowInTaskbar(bool v) { s_.showInTaskbar = v; }
    // The window stays under the other windows on the desktop, even when clicked: the main
    // window of the suite, which fills the screen, under the module windows and their boxes.
    // Set before the form is first shown.
    bool staysBelow() const { return s_.staysBelow; }
    void setStaysBelow(bool v) { s_.staysBelow = v; }
    // Centred on the screen when first shown.
    bool startCentred() const { return s_.startCentred; }
    void setStartCentred(bool v) { s_.startCentred = v; }
    // Key events reach the form's handlers before the control's.
    bool keyPreview() const { return s_.keyPreview; }
    void setKeyPreview(bool v) { s_.keyPreview = v; }
    // The background picture, stretched over the form.
    const Picture& picture() const { return s_.picture; }
    void setPicture(const Picture& p);
    Color backColor() const { return s_.backColor; }
    void setBackColor(Color c);
    const Font& font() const { return s_.font; }
    void setFont(const Font& f) { s_.font = f; }
    MousePointer mousePointer() const { return s_.mousePointer; }
    void setMousePointer(MousePointer p);
    // The drawing on the form's surface, under the controls (gone when the form unloads).
    const std::vector<DrawOp>& drawing() const { return s_.drawing; }
    void clearDrawing();
    void draw(DrawOp op);

    // --- Life ---
    bool loaded() const { return loaded_; }
    bool visible() const { return visible_; }
    bool isModal() const { return modal_; }
    // Loads the form when it is not loaded: its window is made, then Load runs.
    void load();
    // Loads, shows and activates the form (Activate when it becomes the active window).
    void show();
    // As show(), then waits in the host's modal loop until the form is hidden or unloaded.
    // The other forms take no input meanwhile.
    void showModal();
    // Hides the form; it stays loaded. A modal showModal() returns.
    void hide();
    // Unloads by code: QueryUnload (FormCode), Unload; returns false when a handler
    // cancelled. The form is hidden, its window goes, its controls return to their first
    // properties and its array elements loaded at run time go.
    bool unload();
    void setVisible(bool v) { v ? show() : hide(); }

    // --- Controls ---
    // Every control, in declaration order.
    const std::vector<Control*>& controls() const { return controls_; }
    // The control of that name (and index, for an array element), or null.
    Control* find(const std::string& name, int index = -1) const;
    // The top-level menus, in declaration order.
    std::vector<Menu*> menus() const;
    // The control that has (or will have, when the form is active) the focus.
    Control* activeControl() const { return activeControl_; }
    // Moves the focus to the next (previous) control in tab order that can take it.
    void focusNext(bool backwards = false);
    // Controls that can take the focus now, in tab order.
    std::vector<Control*> tabOrder() const;

    // --- Events ---
    std::function<void()> Load;
    std::function<void()> Activate;
    std::function<void()> Deactivate;
    std::function<void(bool& cancel, UnloadMode mode)> QueryUnload;
    std::function<void(bool& cancel)> Unload;
    std::function<void()> Resize;
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void(int& keyCode, int shift)> KeyDown;
    std::function<void(int& keyCode, int shift)> KeyUp;
    std::function<void(int button, int shift, int x, int y)> MouseDown;
    std::function<void(int button, int shift, int x, int y)> MouseUp;
    std::function<void(int button, int shift, int x, int y)> MouseMove;
    // The pointer left the window's surface (to the menu bar or out of the window); moving onto
    // one of its controls is no leaving.
    std::function<void()> MouseLeave;

    // --- User actions (hosts, tests) ---
    // The person closed the window with its close box: QueryUnload (FormControlMenu),
    // Unload. Returns whether the form unloaded.
    bool userClose();
    // The person made this window the active one (Deactivate of the one before, Activate).
    void userActivate();
    // The person resized or moved the window: Resize after a size change.
    void userResize(int width, int height);
    void userMove(int left, int top);
    void userClick();
    // The pointer moved over the window's surface, outside every control (twips), or left it.
    void userMouseMove(int button, int shift, int x, int y);
    void userMouseLeave();

    // --- For the model's own use ---
    // A property is set from code: loads the form first once the application has started.
    void touch();
    void registerControl(Control& c);
    void unregisterControl(Control& c);
    void registerArray(ControlArrayBase& a);
    void unregisterArray(ControlArrayBase& a);
    void setActiveControl(Control* c) { activeControl_ = c; }
    void notify(Prop p);
    // Unloads without events (the application ends).
    void discard();

private:
    bool unloadWith(UnloadMode mode);
    // Hides and resets an unloading form; returns whether it was the active one.
    bool finishUnload();
    struct State
    {
        std::string caption;
        Rect rect;
        bool enabled = true;
        BorderStyle borderStyle = BorderStyle::Sizable;
        WindowState windowState = WindowState::Normal;
        bool controlBox = true;
        bool minButton = true;
        bool maxButton = true;
        bool showInTaskbar = true;
        bool staysBelow = false;
        bool startCentred = true;
        bool keyPreview = false;
        Picture picture;
        Color backColor = colorButtonFace;
        Font font;
        MousePointer mousePointer = MousePointer::Default;
        std::vector<DrawOp> drawing;
    };

    Application& app_;
    std::string name_;
    State s_, design_;
    bool loaded_ = false;
    bool loading_ = false;
    bool unloading_ = false;
    bool visible_ = false;
    bool modal_ = false;
    bool shownOnce_ = false;
    Control* activeControl_ = nullptr;
    std::vector<Control*> controls_;
    std::vector<ControlArrayBase*> arrays_;
};

} // namespace forms
