/*
 * Gives the form its name, size and caption, then disables minimising and maximising and centres
 * it at start.
 */
#include "pdf/ambypdf/ambypdf_window.h"

#include "platform/forms/application.h"

namespace ambypdf {

AmbypdfWindow::AmbypdfWindow(forms::Application& app)
    : forms::Form(app, "ambxpdf", {0, 0, 6000, 2760}, "Ambrelo DRUMO per Windows")
{
    setMinButton(false);
    setMaxButton(false);
    setStartCentred(true);
}

} // namespace ambypdf
