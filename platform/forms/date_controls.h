#pragma once
// The date picker (a date box with a drop-down calendar) and the month calendar.

#include <functional>
#include <string>

#include "platform/forms/control.h"

namespace forms {

class DatePicker : public Control
{
public:
    DatePicker(Form& form, std::string name, Rect rect = {}, Control* container = nullptr);
    const char* kind() const override { return "DatePicker"; }

    const Date& value() const { return value_; }
    // Raises Change when the date differs; an invalid date or one outside MinDate..MaxDate
    // is refused.
    void setValue(const Date& d);
    // The date as dd/mm/yyyy.
    std::string text() const { return value_.text(); }
    // Reads the text as a date (setValue); a text that is no date is refused.
    void setText(const std::string& t) { setValue(Date::fromText(t)); }
    const Date& minDate() const { return minDate_; }
    const Date& maxDate() const { return maxDate_; }
    void setMinDate(const Date& d) { minDate_ = d; }
    void setMaxDate(const Date& d) { maxDate_ = d; }

    std::function<void()> Change;
    std::function<void()> DropDown;
    std::function<void()> CloseUp;

    // The person opened the calendar, picked a day and it closed: DropDown, Change (when
    // the date differs), CloseUp.
    void userPick(const Date& d);
    // The person typed a date into the box: Change when it differs.
    void userEdit(const Date& d);

    void saveDesign() override;
    void restoreDesign() override;

private:
    Date value_, designValue_;
    Date minDate_{1601, 1, 1};
    Date maxDate_{9999, 12, 31};
};

class MonthView : public Control
{
public:
    MonthView(Form& form, std::string name, Rect rect = {}, Control* container = nullptr);
    const char* kind() const override { return "MonthView"; }

    const Date& value() const { return value_; }
    // Sets the current date from code; raises no event. An invalid date is refused.
    void setValue(const Date& d);

    std::function<void(const Date& date)> DateClick;
    std::function<void()> SelChange;

    // The person clicked a day: it becomes the current date (SelChange when it moves), then
    // DateClick with it.
    void userClickDate(const Date& d);
    // The person moved to another month with the calendar's arrows: the current date moves to
    // the same day of that month (the last day when shorter), SelChange; no DateClick.
    void userShowMonth(int year, int month);

    void saveDesign() override;
    void restoreDesign() override;

private:
    Date value_, designValue_;
};

} // namespace forms
