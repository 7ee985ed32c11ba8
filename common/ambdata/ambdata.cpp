/*
 * Opens a calendar on a given date and hands back the day chosen, as text. sceglidata() writes the
 * starting date into the shared DateValues, shows the form and runs events until scegli() has
 * stored a date or the form is gone. The two sides meet only through those values, so they must be
 * the same object the form was built with.
 */
#include "common/ambdata/ambdata.h"

#include "platform/vb/date.h"
#include "platform/vb/working_date.h"

namespace amb::ambdata {

Ambdata::Ambdata(forms::Application& app, DateValues& values, const vb::Installation& install)
    : forms::Form(app, "ambdata", {0, 0, 2805, 2370}, "Imposta data"), values_(values),
      install_(install)
{
    setBorderStyle(forms::BorderStyle::None);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    Load = [this] { Form_Load(); };
    nuovadata.DateClick = [this](const forms::Date&) { scegli(); };
    nuovadata.LostFocus = [this] { scegli(); };
}

void Ambdata::Form_Load()
{
    centre();
    forms::Date shown = forms::Date::fromText(values_.datainiziale);
    // Empty text or an impossible date such as 31/02/2024 opens the calendar on the installation's
    // working date.
    if (!shown.valid()) {
        vb::Date today = vb::today(install_);
        shown = forms::Date{today.year(), today.month(), today.day()};
    }
    nuovadata.setValue(shown);
    nuovadata.setFocus();
}

void Ambdata::scegli()
{
    // A click and a loss of focus both come here. Once the form is unloaded, a later event must
    // not overwrite the date already stored.
    if (!loaded())
        return;
    values_.datascelta = nuovadata.value().text();
    unload();
}

std::string sceglidata(Ambdata& picker, DateValues& values, const std::string& current)
{
    values.datainiziale = current;
    // A date left from an earlier pick would end the wait below at once.
    values.datascelta.clear();
    picker.show();
    forms::Application& app = picker.app();
    app.waitUntil([&] { return !values.datascelta.empty() || !picker.loaded(); });
    return values.datascelta.empty() ? current : values.datascelta;
}

} // namespace amb::ambdata
