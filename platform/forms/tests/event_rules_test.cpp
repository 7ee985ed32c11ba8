// The event rules the programs rely on, as a table: what code or the person does, and which
// events run, in which order.

#include <functional>
#include <ostream>

#include <gtest/gtest.h>

#include "platform/testing/headless_host.h"
#include "sample_form.h"

namespace formstest {
namespace {

// Runs the rows of a table against a sample form in a headless host and compares the events logged
// with the expected list. The form writes its events as text into the log it shares with the
// fixture. A row's setup brings the form to its starting state, the log is then emptied, and what
// the action raises must match in order and in number. A separate test checks the events of
// showing the form, which are cleared away before a row's action runs.
struct Case
{
    // Serves twice: as the printed form of the parameter and as the message added when the
    // comparison fails.
    const char* what;
    // May be nullptr when the freshly shown form is already the right starting state.
    std::function<void(SampleForm&)> setup;
    // Called without a check, so a row must supply one: an empty std::function would throw when
    // called.
    std::function<void(SampleForm&)> action;
    // An empty list is a real expectation: the action must raise nothing at all.
    Log expected;
};

// Shows the case's description in the test output.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.what;
}

// GoogleTest builds a new fixture for every row, so texts, positions and hidden controls left by
// one row never reach the next.
class EventRules : public ::testing::TestWithParam<Case>
{
protected:
    // The order of these members matters: the application takes the host, and the form takes the
    // application and the log. They are built from top to bottom and destroyed in reverse, so the
    // log outlives the form that writes to it.
    ambtest::HeadlessHost host;
    forms::Application app{host};
    Log log;
    SampleForm form{app, log};
};

TEST_P(EventRules, RaiseTheEventsInOrder)
{
    const Case& c = GetParam();
    // Showing the form leaves the focus on nome. That is why rows without a setup that click
    // another focusable control, such as barcode, expect nome.LostFocus first.
    app.start();
    form.show();
    if (c.setup)
        c.setup(form);
    // Drops the Load, Activate and GotFocus of showing the form along with whatever the setup
    // raised. Setting "ROSSI" in a setup logs a nome.Change, for example, which would otherwise
    // head the list of the row that sets the same text again.
    log.clear();
    c.action(form);
    // Compares the whole log, so an extra, missing or repeated event fails the row just as a wrong
    // order does.
    EXPECT_EQ(log, c.expected) << c.what;
}

// The first control in tab order takes the focus when the form is shown.
TEST_F(EventRules, ShowingTheFormFocusesTheFirstControl)
{
    // This test shares the fixture but runs once, outside the table, so it must not call GetParam:
    // there is no row behind it.
    app.start();
    form.show();
    // The log is not cleared here, so the list holds everything raised since the form was built.
    EXPECT_EQ(log, (Log{"campione.Load", "campione.Activate", "nome.GotFocus"}));
    EXPECT_TRUE(form.nome.hasFocus());
}

// Rows do not depend on one another and may be added anywhere. To show that a repeated value
// raises nothing, a row sets it once in the setup, where the event is cleared away, and once more
// in the action. Where the form already starts with the value, as with prezz[0] chosen or barcode
// unchecked, no setup is needed.
const Case cases[] = {
    {"setting a different text raises Change",
     nullptr,
     [](SampleForm& f) { f.nome.setText("ROSSI"); },
     {"nome.Change"}},
    {"setting the same text raises nothing",
     [](SampleForm& f) { f.nome.setText("ROSSI"); },
     [](SampleForm& f) { f.nome.setText("ROSSI"); },
     {}},
    {"emptying a text raises Change",
     [](SampleForm& f) { f.nome.setText("ROSSI"); },
     [](SampleForm& f) { f.nome.setText(""); },
     {"nome.Change"}},
    {"setting a list position raises Click",
     nullptr,
     [](SampleForm& f) { f.List1.setListIndex(1); },
     {"List1.Click"}},
    {"setting the same list position raises nothing",
     [](SampleForm& f) { f.List1.setListIndex(1); },
     [](SampleForm& f) { f.List1.setListIndex(1); },
     {}},
    {"a list position past the end is refused",
     nullptr,
     [](SampleForm& f) { f.List1.setListIndex(3); },
     {}},
    {"setting a combo position raises Click",
     nullptr,
     [](SampleForm& f) { f.Combo1.setListIndex(2); },
     {"Combo1.Click"}},
    {"choosing a drop-down list item by its text raises Click",
     nullptr,
     [](SampleForm& f) { f.Combo1.setText("04"); },
     {"Combo1.Click"}},
    {"a text that is no item of a drop-down list is refused",
     nullptr,
     [](SampleForm& f) { f.Combo1.setText("99"); },
     {}},
    {"setting an editable combo's text raises Change",
     nullptr,
     [](SampleForm& f) { f.Combo2.setText("x"); },
     {"Combo2.Change"}},
    {"setting a check box value raises Click",
     nullptr,
     [](SampleForm& f) { f.barcode.setValue(forms::CheckBox::Checked); },
     {"barcode.Click"}},
    {"setting a check box to the value it has raises nothing",
     nullptr,
     [](SampleForm& f) { f.barcode.setValue(forms::CheckBox::Unchecked); },
     {}},
    {"choosing an option raises its Click",
     nullptr,
     [](SampleForm& f) { f.prezz[2].setValue(true); },
     {"prezz(2).Click"}},
    {"choosing the option already chosen raises nothing",
     nullptr,
     [](SampleForm& f) { f.prezz[0].setValue(true); },
     {}},
    {"setting a scroll value raises Change",
     nullptr,
     [](SampleForm& f) { f.HScroll1.setValue(5); },
     {"HScroll1.Change"}},
    {"a scroll value outside Min..Max is refused",
     nullptr,
     [](SampleForm& f) { f.HScroll1.setValue(11); },
     {}},
    {"lowering Max under the value moves it, raising Change",
     [](SampleForm& f) { f.HScroll1.setValue(8); },
     [](SampleForm& f) { f.HScroll1.setMax(5); },
     {"HScroll1.Change"}},
    {"dragging the bar raises Scroll, releasing it Change",
     nullptr,
     [](SampleForm& f) {
         // The second argument true marks a drag still under way, so these two steps log Scroll
         // and no Change.
         f.HScroll1.userScroll(3, true);
         f.HScroll1.userScroll(4, true);
         // The release passes the same 4 as the last drag step, and Change must still be logged,
         // once for the whole drag.
         f.HScroll1.userScroll(4);
     },
     {"HScroll1.Scroll", "HScroll1.Scroll", "HScroll1.Change"}},
    {"an arrow click on the bar raises Change",
     nullptr,
     [](SampleForm& f) { f.VScroll1.userStep(1); },
     {"VScroll1.Change"}},
    {"clicking a button moves the focus, then the mouse events and Click",
     [](SampleForm& f) { f.nome.setFocus(); },
     [](SampleForm& f) { f.conferma.click(); },
     {"nome.LostFocus", "conferma.GotFocus", "conferma.MouseDown", "conferma.MouseUp",
      "conferma.Click"}},
    {"an image button takes no focus",
     [](SampleForm& f) { f.nome.setFocus(); },
     [](SampleForm& f) { f.esci.click(); },
     {"esci.MouseDown", "esci.MouseUp", "esci.Click"}},
    {"an array element raises its own handler, then the array's with its index",
     nullptr,
     [](SampleForm& f) { f.bottone[2].click(); },
     {"bottone(2).MouseDown", "bottone(2).MouseUp", "bottone(2).Click", "bottone[2]"}},
    {"a release outside the control raises MouseUp and no Click",
     nullptr,
     [](SampleForm& f) {
         f.esci.userPress();
         // The final false makes this a release outside the control. MouseUp is still logged,
         // because the press was made on it.
         f.esci.userRelease(forms::MouseButton::Left, 0, 0, 0, false);
     },
     {"esci.MouseDown", "esci.MouseUp"}},
    {"the right button raises the mouse events and no Click",
     nullptr,
     [](SampleForm& f) {
         // The log entries do not name the button, so what sets this row apart from a left click
         // is the missing Click.
         f.esci.userPress(forms::MouseButton::Right);
         f.esci.userRelease(forms::MouseButton::Right);
     },
     {"esci.MouseDown", "esci.MouseUp"}},
    {"a release without a press raises nothing",
     nullptr,
     [](SampleForm& f) { f.esci.userRelease(); },
     {}},
    {"a press on a hidden control raises nothing, nor does its release",
     [](SampleForm& f) { f.esci.setVisible(false); },
     [](SampleForm& f) {
         f.esci.userPress();
         // Made visible again before the release, so that the release stays silent because its
         // press was not taken, and not because the control is hidden.
         f.esci.setVisible(true);
         f.esci.userRelease();
     },
     {}},
    {"the second press of a double click raises DblClick and its release no Click",
     nullptr,
     [](SampleForm& f) {
         // Only the second press of a double click, without the click before it. The next row
         // plays the whole sequence, where the first click's MouseDown, MouseUp and Click come
         // ahead of this one's events.
         f.etichetta.userDoublePress();
         f.etichetta.userRelease();
     },
     {"etichetta.MouseDown", "etichetta.DblClick", "etichetta.MouseUp"}},
    {"a whole double click on a picture: one Click, then DblClick",
     nullptr,
     [](SampleForm& f) { f.bottone[3].dblClick(); },
     {"bottone(3).MouseDown", "bottone(3).MouseUp", "bottone(3).Click", "bottone[3]",
      "bottone(3).MouseDown", "bottone(3).DblClick", "bottone(3).MouseUp"}},
    {"the second click of a double click on a check box is a click of its own",
     nullptr,
     [](SampleForm& f) { f.barcode.dblClick(); },
     {"nome.LostFocus", "barcode.GotFocus", "barcode.MouseDown", "barcode.MouseUp", "barcode.Click",
      "barcode.MouseDown", "barcode.MouseUp", "barcode.Click"}},
    {"a hidden button does nothing",
     [](SampleForm& f) { f.bottone[1].setVisible(false); },
     [](SampleForm& f) { f.bottone[1].click(); },
     {}},
    {"a button in a disabled frame's form does nothing",
     [](SampleForm& f) { f.Frame1.setEnabled(false); },
     [](SampleForm& f) { f.prezz[1].click(); },
     {}},
    {"the person clicking a check box toggles it, then Click",
     nullptr,
     [](SampleForm& f) { f.barcode.click(); },
     {"nome.LostFocus", "barcode.GotFocus", "barcode.MouseDown", "barcode.MouseUp",
      "barcode.Click"}},
    {"the person clicking the chosen option raises no Click",
     nullptr,
     [](SampleForm& f) { f.prezz[0].click(); },
     {"nome.LostFocus", "prezz(0).GotFocus", "prezz(0).MouseDown", "prezz(0).MouseUp"}},
    {"typing raises KeyDown, KeyPress, Change and KeyUp per character",
     [](SampleForm& f) { f.nome.setFocus(); },
     [](SampleForm& f) { f.nome.type("a"); },
     {"nome.KeyDown 65", "nome.KeyPress 97", "nome.Change", "nome.KeyUp 65"}},
    {"Enter reaches KeyPress with code 13 and changes no text",
     [](SampleForm& f) { f.nome.setFocus(); },
     [](SampleForm& f) { f.nome.pressKey(forms::Key::Enter); },
     {"nome.KeyDown 13", "nome.KeyPress 13", "nome.KeyUp 13"}},
    {"the person's edit in the window raises Change once",
     nullptr,
     [](SampleForm& f) {
         f.nome.userEdit("RO", 2);
         // The same text a second time is no change: the first call takes nome to "RO" and logs
         // Change, and this one must add nothing.
         f.nome.userEdit("RO", 2);
     },
     {"nome.Change"}},
    {"the person's edit of an editable combo raises Change",
     nullptr,
     [](SampleForm& f) { f.Combo2.userEdit("nuovo"); },
     {"Combo2.Change"}},
    {"a control in a hidden frame takes no click",
     [](SampleForm& f) { f.Frame1.setVisible(false); },
     [](SampleForm& f) { f.prezz[2].click(); },
     {}},
    {"choosing a list row raises Click once",
     nullptr,
     [](SampleForm& f) { f.List1.userSelect(2); },
     {"nome.LostFocus", "List1.GotFocus", "List1.MouseDown", "List1.Click", "List1.MouseUp"}},
    {"choosing from a drop-down list raises DropDown, then Click",
     nullptr,
     [](SampleForm& f) { f.Combo1.userSelect(1); },
     {"nome.LostFocus", "Combo1.GotFocus", "Combo1.DropDown", "Combo1.Click"}},
    {"clicking a grid cell moves the current cell, then Click",
     nullptr,
     [](SampleForm& f) { f.elenco.userClickCell(2, 1); },
     {"nome.LostFocus", "elenco.GotFocus", "elenco.MouseDown", "elenco.RowColChange",
      "elenco.MouseUp", "elenco.Click"}},
    {"setting the grid's current row from code raises RowColChange",
     nullptr,
     [](SampleForm& f) { f.elenco.setRow(3); },
     {"elenco.RowColChange"}},
    {"picking from the date picker's calendar",
     nullptr,
     [](SampleForm& f) {
         // The focus moves before the calendar opens, and Change falls between DropDown and
         // CloseUp, so a Change handler runs before CloseUp is raised.
         f.data.userPick({2024, 3, 5});
     },
     {"nome.LostFocus", "data.GotFocus", "data.DropDown", "data.Change", "data.CloseUp"}},
    {"setting the date picker's value raises Change",
     nullptr,
     [](SampleForm& f) { f.data.setText("05/03/2024"); },
     {"data.Change"}},
    {"a text that is no date leaves the date picker alone",
     nullptr,
     [](SampleForm& f) { f.data.setText("31/02/2024"); },
     {}},
    {"clicking a day of the month calendar",
     nullptr,
     [](SampleForm& f) {
         // SelChange comes ahead of DateClick, whose entry also carries the date clicked. Showing
         // another month, in the next row, gives SelChange alone.
         f.nuovadata.userClickDate({2023, 3, 3});
     },
     {"nome.LostFocus", "nuovadata.GotFocus", "nuovadata.SelChange",
      "nuovadata.DateClick 03/03/2023"}},
    {"moving the calendar to another month raises no DateClick",
     nullptr,
     [](SampleForm& f) { f.nuovadata.userShowMonth(2023, 4); },
     {"nuovadata.SelChange"}},
    {"a menu item raises Click",
     nullptr,
     [](SampleForm& f) { f.mnuStampa.click(); },
     {"mnuStampa.Click"}},
    {"an item under a hidden menu does nothing",
     [](SampleForm& f) { f.mnuFile.setVisible(false); },
     [](SampleForm& f) { f.mnuStampa.click(); },
     {}},
    {"a toolbar button raises ButtonClick with its index and key",
     nullptr,
     [](SampleForm& f) { f.Toolbar1.userClickButton(2); },
     {"Toolbar1.ButtonClick 2 stampa"}},
    {"a disabled toolbar button does nothing",
     [](SampleForm& f) { f.Toolbar1.setButtonEnabled(1, false); },
     [](SampleForm& f) { f.Toolbar1.userClickButton(1); },
     {}},
    {"setting rich text raises Change",
     nullptr,
     [](SampleForm& f) { f.note.setText("Nota"); },
     {"note.Change"}},
    {"resizing the form from code raises Resize",
     nullptr,
     [](SampleForm& f) { f.setWidth(12000); },
     {"campione.Resize"}},
    {"the close box asks QueryUnload and Unload",
     nullptr,
     [](SampleForm& f) { f.userClose(); },
     {"campione.QueryUnload 0", "campione.Unload"}},
    {"unloading by code passes the code mode",
     nullptr,
     [](SampleForm& f) { f.unload(); },
     {"campione.QueryUnload 1", "campione.Unload"}},
};

// ValuesIn copies the array, and each row becomes a test numbered by its position from 0.
// Inserting a row renumbers those after it, which matters to anyone running a single row by name.
INSTANTIATE_TEST_SUITE_P(Table, EventRules, ::testing::ValuesIn(cases));

} // namespace
} // namespace formstest
