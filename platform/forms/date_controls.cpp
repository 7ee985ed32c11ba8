#include "platform/forms/date_controls.h"

#include "platform/forms/application.h"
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
    if (!d.valid() || d < minDate_ || d > maxDate_ || d == value_)
        return;
    value_ = d;
    notify(Prop::Value);
    raise(Change, &ArrayEvents::Change);
}

void DatePicker::userPick(const Date& d)
{
    if (!shownOnScreen() || !effectivelyEnabled() || !app().acceptsInput(form()))
        return;
    userFocus();
    raise(DropDown, &ArrayEvents::DropDown);
    if (d.valid() && d >= minDate_ && d <= maxDate_ && d != value_) {
        value_ = d;
        raise(Change, &ArrayEvents::Change);
    }
    raise(CloseUp, &ArrayEvents::CloseUp);
}

void DatePicker::userEdit(const Date& d)
{
    if (!d.valid() || d < minDate_ || d > maxDate_ || d == value_)
        return;
    value_ = d;
    raise(Change, &ArrayEvents::Change);
}

void DatePicker::saveDesign()
{
    Control::saveDesign();
    designValue_ = value_;
}

void DatePicker::restoreDesign()
{
    Control::restoreDesign();
    value_ = designValue_;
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
