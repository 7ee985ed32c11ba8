/*
 * Tests the date picker through a calling form with one date box, on a host without a screen.
 * pick() hands the host an action before it calls sceglidata(), which blocks; the action then runs
 * while the picker waits for events and plays the person at the calendar. The fixture sets the
 * working date to 17 March 2024, so the starting date does not depend on the clock.
 */
#include "common/ambdata/ambdata.h"

#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/working_date.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using amb::ambdata::Ambdata;
using amb::ambdata::DateValues;
using amb::ambdata::sceglidata;

// A calling form with one date box.
class Caller : public forms::Form
{
public:
    explicit Caller(forms::Application& app) : forms::Form(app, "ambstcf", {0, 0, 6000, 4000}) {}
    forms::TextBox data{*this, "data", {120, 120, 1500, 315}};
};

class DatePicker : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        vb::Err err;
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(17, 3, 2024)));
        app.start();
        caller.show();
    }
    // The caller's date box after a pick during which the person does `action`.
    std::string pick(const std::string& typed, std::function<void()> action)
    {
        caller.data.setText(typed);
        // Must be set before sceglidata(), which does not return until the action has picked a
        // date or closed the picker.
        host.atDoEvents(std::move(action));
        caller.data.setText(sceglidata(picker, values, caller.data.text()));
        return caller.data.text();
    }

    ambtest::HeadlessHost host;
    forms::Application app{host};
    DateValues values;
    Caller caller{app};
    Ambdata picker{app, values, install()};
};

TEST_F(DatePicker, OpensOnTheTypedDateAndReturnsTheClickedDay)
{
    std::string shown;
    EXPECT_EQ(pick("28/02/2023",
                   [&] {
                       shown = picker.nuovadata.value().text();
                       picker.nuovadata.userClickDate({2023, 3, 3});
                   }),
              "03/03/2023");
    EXPECT_EQ(shown, "28/02/2023");
    EXPECT_FALSE(picker.loaded());
    EXPECT_EQ(values.datascelta, "03/03/2023");
    EXPECT_EQ(values.datainiziale, "28/02/2023");
}

TEST_F(DatePicker, AnInputThatIsNoDateOpensOnTheWorkingDate)
{
    // Empty text, a day that February lacks and a plain word all count as no date.
    for (const char* typed : {"", "31/02/2024", "domani"}) {
        std::string shown;
        EXPECT_EQ(pick(typed,
                       [&] {
                           shown = picker.nuovadata.value().text();
                           picker.nuovadata.userClickDate({2024, 3, 5});
                       }),
                  "05/03/2024");
        EXPECT_EQ(shown, "17/03/2024") << typed;
    }
}

TEST_F(DatePicker, MovingToAnotherMonthKeepsThePickerOpen)
{
    int step = 0;
    // Runs twice: the first step changes the month and queues itself again, the second clicks a
    // day. It is captured by reference because it has to name itself.
    std::function<void()> person = [&] {
        if (step++ == 0) {
            picker.nuovadata.userShowMonth(2024, 6);
            EXPECT_TRUE(picker.loaded());
            host.atDoEvents(person);
        } else {
            picker.nuovadata.userClickDate({2024, 6, 9});
        }
    };
    EXPECT_EQ(pick("1/3/2024", person), "09/06/2024");
}

TEST_F(DatePicker, LeavingTheCalendarReturnsItsCurrentDate)
{
    // Changing the month keeps the day, so 10/01 becomes 10/02, and that date is returned when the
    // calling form takes the focus without any click.
    EXPECT_EQ(pick("10/01/2024",
                   [&] {
                       picker.nuovadata.userShowMonth(2024, 2);
                       caller.userActivate();
                   }),
              "10/02/2024");
    EXPECT_FALSE(picker.loaded());
}

TEST_F(DatePicker, APickerClosedWithoutADateLeavesTheBoxAsItWas)
{
    // The month is changed first to show that the calendar's own date is not taken when the window
    // is closed.
    EXPECT_EQ(pick("10/01/2024",
                   [&] {
                       picker.nuovadata.userShowMonth(2024, 2);
                       picker.userClose();
                   }),
              "10/01/2024");
    EXPECT_EQ(values.datascelta, "");
}

}  // namespace
