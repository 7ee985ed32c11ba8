/*
 * Two date controls, a picker and a month view, each hold one date that the program sets through a
 * setter and the person changes through the user methods, which raise the events. Picker typing
 * runs through userType on each new text and ends in userSettle, which reports a text that gives
 * no acceptable date. Plain text boxes holding dates get a similar check from leaveDateBox, and
 * both paths share refuseDate for the message. Saving and restoring the design covers the date as
 * well as the base state.
 */
#include "platform/forms/date_controls.h"

#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace forms {

// ---------------------------------------------------------------- DatePicker

DatePicker::DatePicker(Form& form, std::string name, Rect rect, Control* container)
    : Control(form, std::move(name), rect, container), value_{2000, 1, 1}
{
}

void DatePicker::setValue(const Date& d)
{
    touch();
    if (!takes(d) || d == value_)
        return;
    // A date set by the program ends the person's typing: the box shows it.
    typing_ = false;
    typed_.clear();
    value_ = d;
    notify(Prop::Value);
    raise(Change, &ArrayEvents::Change);
}

// DropDown and CloseUp are raised even when the picked date is out of range or unchanged. The date
// is tested only after DropDown, so limits or a value changed by that handler count.
void DatePicker::userPick(const Date& d)
{
    if (!shownOnScreen() || !effectivelyEnabled() || !app().acceptsInput(form()))
        return;
    userFocus();
    typing_ = false;
    typed_.clear();
    raise(DropDown, &ArrayEvents::DropDown);
    if (d.valid() && d >= minDate_ && d <= maxDate_ && d != value_) {
        value_ = d;
        raise(Change, &ArrayEvents::Change);
    }
    raise(CloseUp, &ArrayEvents::CloseUp);
}

void DatePicker::userEdit(const Date& d)
{
    if (!takes(d) || d == value_)
        return;
    value_ = d;
    raise(Change, &ArrayEvents::Change);
}

// The date from before the typing is kept once, at the first call. A text that gives no acceptable
// date puts it back, so a half-typed date never stays as the value.
void DatePicker::userType(const std::string& text)
{
    if (!typing_) {
        typing_ = true;
        before_ = value_;
    }
    typed_ = text;
    const Date d = Date::fromText(text);
    userEdit(takes(d) ? d : before_);
}

bool DatePicker::userSettle()
{
    if (!typing_)
        return true;
    // Cleared before the message, so another call returns true until typing starts again.
    typing_ = false;
    const std::string text = std::move(typed_);
    typed_.clear();
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos || takes(Date::fromText(text)))
        return true;
    refuseDate(app(), text.substr(first, text.find_last_not_of(' ') + 1 - first), value_);
    return false;
}

void DatePicker::saveDesign()
{
    Control::saveDesign();
    designValue_ = value_;
}

void refuseDate(Application& app, const std::string& typed, const Date& kept)
{
    std::string named = typed;
    // Eight bare digits get separators for the message: 31022023 is shown as 31/02/2023.
    if (named.size() == 8 && named.find_first_not_of("0123456789") == std::string::npos)
        named = named.substr(0, 2) + "/" + named.substr(2, 2) + "/" + named.substr(4);
    std::string text = "La data " + named + " non è valida";
    if (kept.valid())
        text += ": resta il " + kept.text() + ".";
    app.msgBox(text, MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
}

// Blank text passes. A valid date is rewritten in its standard form; otherwise the focus returns
// to the box and false is returned.
bool leaveDateBox(TextBox& box)
{
    const std::string& text = box.text();
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return true;
    const std::string typed = text.substr(first, text.find_last_not_of(' ') + 1 - first);
    const Date d = Date::fromText(typed);
    if (d.valid()) {
        box.setText(d.text());
        return true;
    }
    refuseDate(box.app(), typed);
    box.setFocus();
    return false;
}

void DatePicker::restoreDesign()
{
    Control::restoreDesign();
    value_ = designValue_;
    // Drops unfinished typing, so a later userSettle has nothing to refuse.
    typing_ = false;
    typed_.clear();
}

// ---------------------------------------------------------------- MonthView

MonthView::MonthView(Form& form, std::string name, Rect rect, Control* container)
    : Control(form, std::move(name), rect, container), value_{2000, 1, 1}
{
}

void MonthView::setValue(const Date& d)
{
    touch();
    if (!d.valid() || d == value_)
        return;
    value_ = d;
    notify(Prop::Value);
}

void MonthView::userClickDate(const Date& d)
{
    if (!d.valid() || !shownOnScreen() || !effectivelyEnabled() || !app().acceptsInput(form()))
        return;
    userFocus();
    if (d != value_) {
        value_ = d;
        raise(SelChange, nullptr);
    }
    if (DateClick) {
        // Handler and date are copied, so the call is unaffected if the handler replaces DateClick
        // or moves the value.
        auto h = DateClick;
        Date picked = value_;
        app().dispatch([&] { h(picked); });
    }
    if (arrayEvents() && arrayEvents()->DateClick) {
        auto h = arrayEvents()->DateClick;
        Date picked = value_;
        app().dispatch([&] { h(index(), picked); });
    }
}

void MonthView::userShowMonth(int year, int month)
{
    if (month < 1 || month > 12)
        return;
    Date d{year, month, value_.day};
    // Shortens the day to fit the month: from 31, February 2023 gives 28.
    while (!d.valid() && d.day > 28)
        --d.day;
    if (!d.valid() || d == value_)
        return;
    value_ = d;
    notify(Prop::Value);
    raise(SelChange, nullptr);
}

void MonthView::saveDesign()
{
    Control::saveDesign();
    designValue_ = value_;
}

void MonthView::restoreDesign()
{
    Control::restoreDesign();
    value_ = designValue_;
}

} // namespace forms
