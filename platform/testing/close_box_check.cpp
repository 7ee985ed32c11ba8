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
    const size_t before = host.messages().size();
    form.userClose();
    host.setAnswerAsEscape(false);
    bool asked = false;
    for (size_t i = before; i < host.messages().size(); ++i)
        asked = asked || host.messages()[i].buttons != forms::MsgStyle::OkOnly;
    const bool gone = !form.loaded() || !form.visible();
    if (gone && !asked && stored && stored(typed))
        return {};
    if (gone)
        return {{what + (asked ? " after No was answered" : " without asking")}, asked};
    if (box->text() != typed)
        return {{what + " and stays"}, asked};
    return {{}, asked};
}

// The close box pressed after `change`, its questions answered as Escape answers them.
Sweep sweepAfterChange(forms::Form& form, HeadlessHost& host, const std::function<void()>& change)
{
    if (!form.loaded() || !form.visible())
        return {{form.name() + " is not shown"}};
    change();
    host.setAnswerAsEscape(true);
    const size_t before = host.messages().size();
    form.userClose();
    host.setAnswerAsEscape(false);
    bool asked = false;
    for (size_t i = before; i < host.messages().size(); ++i)
        asked = asked || host.messages()[i].buttons != forms::MsgStyle::OkOnly;
    if (!form.loaded() || !form.visible())
        return {{form.name() + " drops what was changed " +
                 (asked ? "after No was answered" : "without asking")},
                asked};
    return {{}, asked};
}

// The sweep of the close box, then the way back to `opener`.
std::vector<std::string> wayBack(forms::Form& form, forms::Form& opener, HeadlessHost& host,
                                 const Sweep& sweep)
{
    if (!sweep.faults.empty())
        return sweep.faults;
    if (form.loaded() && form.visible()) {
        if (sweep.asked)
            host.answerNext(forms::MsgResult::Yes);
        form.userClose();
        if (form.loaded() && form.visible())
            return {form.name() + " stays after Yes"};
    }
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

std::vector<std::string> closeBoxFaultsAfter(forms::Form& form, HeadlessHost& host,
                                             const std::function<void()>& change)
{
    return sweepAfterChange(form, host, change).faults;
}

std::vector<std::string> closeBoxFaultsAfter(forms::Form& form, forms::Form& opener,
                                             HeadlessHost& host,
                                             const std::function<void()>& change)
{
    return wayBack(form, opener, host, sweepAfterChange(form, host, change));
}

} // namespace ambtest
