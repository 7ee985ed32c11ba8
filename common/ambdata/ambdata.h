#pragma once
// The date picker `ambdata`: a borderless window holding one month calendar. The caller puts
// the text of its date box into `datainiziale`, empties `datascelta` and shows the picker;
// a click on a day, or the calendar losing the focus, puts the calendar's date into
// `datascelta` as dd/mm/yyyy and unloads the picker.
//
//     amb::ambdata::DateValues& v = program.dateValues;      // owned by the program
//     Text1.setText(amb::ambdata::sceglidata(program.ambdata, v, Text1.text()));

#include "platform/forms/forms.h"
#include "platform/vb/installation.h"

#include <string>

namespace amb::ambdata {

// The program-wide values of the picker: the date to show and the date picked.
struct DateValues
{
    std::string datainiziale;
    std::string datascelta;
};

class Ambdata : public forms::Form
{
public:
    // `install` gives the working date on which the calendar opens when `datainiziale` is no
    // date.
    Ambdata(forms::Application& app, DateValues& values, const vb::Installation& install);

    forms::MonthView nuovadata{*this, "nuovadata", {0, 0, 2805, 2370}};

private:
    void Form_Load();
    void scegli();

    DateValues& values_;
    const vb::Installation& install_;
};

// The caller's side: shows the picker on `current` and lets window events run until a date
// is picked; returns it. When the picker goes away without a date (closed by the window
// system), returns `current` unchanged rather than waiting for ever.
std::string sceglidata(Ambdata& picker, DateValues& values, const std::string& current);

}  // namespace amb::ambdata
