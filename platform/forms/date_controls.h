#pragma once
// The date picker (a date box with a drop-down calendar) and the month calendar.

#include <functional>
#include <string>

#include "platform/forms/control.h"

namespace forms {

class Application;
class TextBox;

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
    // The person's text in the box as it stands after a key: a text that reads as a date the
    // box takes (dd/mm/yyyy, d/m/yyyy, ddmmyyyy) becomes its date, Change when it differs; any
    // other text leaves the box at the date it held when the person began typing (Change when
    // an earlier text of the same typing had moved it), so that an unfinished or impossible
    // text never stands for another day.
    void userType(const std::string& text);
    // The person leaves the box or presses Enter. A text typed that is no date the box takes
    // is refused (refuseDate, naming it and the date kept) and false is returned: the box shows
    // its date again and the caller gives it back the focus. True otherwise, also for a text
    // left empty, which only gives the box back its date.
    bool userSettle();
    // The text the person is typing, empty while not typing.
    const std::string& typed() const { return typed_; }

    void saveDesign() override;
    void restoreDesign() override;

private:
    bool takes(const Date& d) const { return d.valid() && d >= minDate_ && d <= maxDate_; }

    Date value_, designValue_;
    Date minDate_{1601, 1, 1};
    Date maxDate_{9999, 12, 31};
    // While the person types: the text so far and the date the box held before it.
    bool typing_ = false;
    std::string typed_;
    Date before_;
};

// Tells the person that `typed` is no date ("La data 31/02/2027 non è valida"), and the date
// the box keeps when it keeps one (": resta il 15/03/2027."); eight digits typed without
// slashes are named with them. Every date box refuses a text this way, the date pickers and the
// text boxes that hold a date.
void refuseDate(Application& app, const std::string& typed, const Date& kept = {});

// The person leaves a text box that holds a date (a due date beside its picker, a fee row's
// date): a date (dd/mm/yyyy, d/m/yyyy, ddmmyyyy, also with "-" or ".") is rewritten as
// dd/mm/yyyy and true returned; an empty box passes; any other text is refused (refuseDate,
// naming it), the box keeps the focus and its text for the person to put right, and false is
// returned.
bool leaveDateBox(TextBox& box);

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
