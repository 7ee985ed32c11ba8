/*
 * Gives the status window its fixed look and changes its status line.
 */
#include "pdf/ambxpdf/program/ambxpdf.h"

#include "platform/forms/application.h"

namespace ambxpdf {

Ambxpdf::Ambxpdf(forms::Application& app)
    : forms::Form(app, "ambxpdf", {0, 0, 4380, 615}, "Ambrelo PDF")
{
    setBorderStyle(forms::BorderStyle::None);
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    setStartCentred(true);
    Label1.setTransparent(true);
    versionLabel.setTransparent(true);
    versionLabel.setAlignment(forms::Alignment::Right);
    List1.setVisible(false);
}

void Ambxpdf::status(const std::string& text)
{
    Label1.setCaption(text);
    // The conversion and the mailing go on working right after status() returns, so the new
    // caption needs its chance to be painted here.
    app().doEvents();
}

} // namespace ambxpdf
