#pragma once
// The program's only window, "Ambrelo DRUMO per Windows": a list of the lines the mail server
// answers while the PDF goes out. It has no buttons; the person sees it while the work runs.

#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace ambypdf {

class AmbypdfWindow : public forms::Form
{
public:
    explicit AmbypdfWindow(forms::Application& app);

    forms::ListBox List1{*this, "List1", {120, 120, 5640, 1980}};
};

} // namespace ambypdf
