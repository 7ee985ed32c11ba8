#pragma once
// The program's only window: a small borderless status window titled "Ambrelo PDF", centred
// on the screen and not shown in the task bar, whose status line tells what the program is
// doing. The person cannot act on it.

#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <string>

namespace ambxpdf {

class Ambxpdf : public forms::Form
{
public:
    explicit Ambxpdf(forms::Application& app);

    forms::Label Label1{
        *this, "Label1", {120, 90, 4140, 255}, nullptr, "Attendere - creazione PDF in corso..."};
    forms::Label versionLabel{
        *this, "versionLabel", {3300, 375, 960, 195}, nullptr, "Versione 1.0"};
    // The replies of the mail server, kept hidden.
    forms::ListBox List1{*this, "List1", {0, 0, 1200, 300}};

    // Shows `text` in the status line and lets the window repaint.
    void status(const std::string& text);
};

} // namespace ambxpdf
