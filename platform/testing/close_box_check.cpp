#include "platform/testing/close_box_check.h"

#include "platform/forms/application.h"

namespace ambtest {

namespace {

std::string nameOf(const forms::Control& c)
{
    return c.index() >= 0 ? c.name() + "(" + std::to_string(c.index()) + ")" : c.name();
}

// Whether `box` took a character typed into it at its end.
bool takesTyping(forms::Form& form, forms::TextBox& box)
{
    if (box.locked() || !box.shownOnScreen() || !box.effectivelyEnabled())
        return false;
    box.setFocus();
    if (form.app().focusedControl() != &box || !form.visible())
        return false;
    const std::string before = box.text();
    box.setSelStart(static_cast<int>(before.size()));
    box.type("7");
    return box.text() != before;
}

// `given` when it took typing, else (none given) the first box of the tab order bound to a
// record's field that took it; or null.
forms::TextBox* typedInto(forms::Form& form, forms::TextBox* given)
{
    if (given)
        return takesTyping(form, *given) ? given : nullptr;
    for (forms::Control* c : form.tabOrder()) {
        auto* box = dynamic_cast<forms::TextBox*>(c);
        if (box && box->storedWidth() != 0 && takesTyping(form, *box))
            return box;
    }
    return nullptr;
}

// What the sweep of one close box found: its faults, and whether the window asked.
struct Sweep
{
    std::vector<std::string> faults;
    bool asked = false;
};

struct Closed
{
    bool asked = false; // a question of two buttons or more was shown
    bool gone = false;  // the window is unloaded or hidden
};

// The close box pressed, each question answered as Escape answers it (the host answers so
// already).
Closed closeAsEscape(forms::Form& form, HeadlessHost& host)
{
    const size_t before = host.messages().size();
    form.userClose();
    host.setAnswerAsEscape(false);
    Closed c;
    for (size_t i = before; i < host.messages().size(); ++i)
        c.asked = c.asked || host.messages()[i].buttons != forms::MsgStyle::OkOnly;
    c.gone = !form.loaded() || !form.visible();
    return c;
}

Sweep sweepCloseBox(forms::Form& form, HeadlessHost& host,
                    const std::function<bool(const std::string&)>& stored,
                    forms::TextBox* given = nullptr)
{
    if (!form.loaded() || !form.visible())
        return {{form.name() + " is not shown"}};
    host.setAnswerAsEscape(true);
    forms::TextBox* box = typedInto(form, given);
    if (!box) {
        host.setAnswerAsEscape(false);
        if (given)
            return {{form.name() + " takes no typing into " + nameOf(*given)}};
        return {};
    }
    const std::string typed = box->text();
    const std::string what = form.name() + " drops what was typed into " + nameOf(*box);
    const auto [asked, gone] = closeAsEscape(form, host);
    if (gone && !asked && stored && stored(typed))
        return {};
    if (gone)
        return {{what + (asked ? " after No was answered" : " without asking")}, asked};
    if (box->text() != typed)
        return {{what + " and stays"}, asked};
    return {{}, asked};
}

// The sweep of the close box of a window holding a change the test made.
Sweep sweepChange(forms::Form& form, HeadlessHost& host, const std::function<bool()>& kept)
{
    if (!form.loaded() || !form.visible())
        return {{form.name() + " is not shown"}};
    host.setAnswerAsEscape(true);
    const auto [asked, gone] = closeAsEscape(form, host);
    if (gone)
        return {{form.name() + " drops the change " +
                 (asked ? "after No was answered" : "without asking")},
                asked};
    if (!kept())
        return {{form.name() + " stays without the change"}, asked};
    return {{}, asked};
}

// The close box pressed again, its question answered Yes: the window goes.
std::vector<std::string> closedOnYes(forms::Form& form, HeadlessHost& host, const Sweep& sweep)
{
    if (form.loaded() && form.visible()) {
        if (sweep.asked)
            host.answerNext(forms::MsgResult::Yes);
        form.userClose();
        if (form.loaded() && form.visible())
            return {form.name() + " stays after Yes"};
    }
    return {};
}

// The sweep of the close box, then the way back to `opener`.
std::vector<std::string> wayBack(forms::Form& form, forms::Form& opener, HeadlessHost& host,
                                 const Sweep& sweep)
{
    if (!sweep.faults.empty())
        return sweep.faults;
    if (std::vector<std::string> faults = closedOnYes(form, host, sweep); !faults.empty())
        return faults;
    forms::Form* active = form.app().activeForm();
    if (active != &opener || !opener.visible())
        return {form.name() + " goes back to " + (active ? active->name() : "no window") +
                ", not to " + opener.name()};
    return {};
}

} // namespace

std::vector<std::string> closeBoxFaults(forms::Form& form, HeadlessHost& host,
                                        const std::function<bool(const std::string&)>& stored)
{
    return sweepCloseBox(form, host, stored).faults;
}

std::vector<std::string> closeBoxFaults(forms::Form& form, forms::Form& opener, HeadlessHost& host)
{
    return wayBack(form, opener, host, sweepCloseBox(form, host, {}));
}

std::vector<std::string> closeBoxFaults(forms::Form& form, forms::TextBox& box, forms::Form& opener,
                                        HeadlessHost& host)
{
    return wayBack(form, opener, host, sweepCloseBox(form, host, {}, &box));
}

std::vector<std::string> closeBoxFaults(forms::Form& form, forms::TextBox& box, HeadlessHost& host)
{
    return sweepCloseBox(form, host, {}, &box).faults;
}

std::vector<std::string> changedCloseBoxFaults(forms::Form& form, HeadlessHost& host,
                                               const std::function<bool()>& kept)
{
    const Sweep sweep = sweepChange(form, host, kept);
    if (!sweep.faults.empty())
        return sweep.faults;
    return closedOnYes(form, host, sweep);
}

std::vector<std::string> changedCloseBoxFaults(forms::Form& form, forms::Form& opener,
                                               HeadlessHost& host, const std::function<bool()>& kept)
{
    return wayBack(form, opener, host, sweepChange(form, host, kept));
}

} // namespace ambtest
