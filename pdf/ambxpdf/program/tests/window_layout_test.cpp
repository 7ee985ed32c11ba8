// The status window as laid out with each of its status lines.

#include "pdf/ambxpdf/program/ambxpdf.h"

#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"

#include <gtest/gtest.h>

namespace {

// One window takes all the texts in turn, so each is laid out after the one before it. The faults
// are compared with an empty list rather than counted, so a failure prints which ones were found
// for which text.
TEST(StatusWindowLayout, EveryStatusLineFitsTheWindow)
{
    ambtest::HeadlessHost host;
    forms::Application app(host);
    ambxpdf::Ambxpdf window(app);
    app.start();
    window.show();
    for (const char* text : {"Attendere - creazione PDF in corso...", "Attendere: acquisizione dati",
                             "Attendere: creazione file PDF", "Attendere: invio e.mail"}) {
        SCOPED_TRACE(text);
        window.status(text);
        EXPECT_EQ(ambtest::layoutFaults(window), std::vector<std::string>{});
    }
}

} // namespace
