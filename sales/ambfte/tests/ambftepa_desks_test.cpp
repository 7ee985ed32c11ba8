// Two desks on the company's electronic-invoice settings: desk A opens the electronic-invoice
// window; meanwhile desk B, with the settings window open from before, makes an XML with a
// higher sending progressive, then stores a new address in the settings; A then makes its XML.
// The address B stored and the progressive B reached stay.

#include "sales/ambfte/tests/ambftepa_fixture.h"

#include "platform/testing/headless_host.h"
#include "platform/testing/two_processes.h"
#include "shell/tables/ambkfpa.h"
#include "shell/tables/main_window.h"
#include "shell/tables/table_forms.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using PaDesks = patest::PaFormOn<ambtest::HeadlessHost>;
using patest::R;

TEST_F(PaDesks, AnXmlKeepsTheSettingsAndTheHigherProgressiveAnotherDeskStored)
{
    store();
    const std::string opened = root() + "/a.opened";
    const std::string stored = root() + "/b.stored";
    const std::string fpa = companyFile("ambrelo.fpa");
    const auto made = [this](const std::string& progressivo) {
        if (!progressivo.empty())
            form().Text2[16].userEdit(progressivo);
        form().dsca[1].userEdit("04/03/2026"); // the transport document needs its date
        host.clearMessages();
        form().comando[1].click();
        return host.lastMessage().title == "Fattura elettronica PA";
    };
    const auto done = ambtest::inTwoProcesses([&](int process) {
        host.setAutoAcknowledge(true);
        if (process == 1) {
            openStored();
            // The window read the settings: progressive 0, the old address.
            if (!form().visible() || !ambtest::markStep(opened) || !ambtest::waitForStep(stored))
                return false;
            return made("");
        }
        if (!ambtest::waitForStep(opened))
            return false;
        // Desk B: the settings window open first, then an XML with progressive 7, then a new
        // address confirmed in the settings window.
        ambtest::HeadlessHost tablesHost;
        tablesHost.setAutoAcknowledge(true);
        forms::Application app{tablesHost};
        amb::tables::StandaloneMainWindow main{app, install()};
        amb::tables::TableForms tables{main};
        app.start();
        tables.show("ambkfpa");
        amb::tables::Ambkfpa& settings = tables.ambkfpa();
        if (!settings.visible())
            return false;
        openStored();
        if (!form().visible() || !made("7"))
            return false;
        settings.Text2[6].userEdit("VIA MANZONI 7");
        settings.bottone[1].click();
        return !settings.loaded() && ambtest::markStep(stored);
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    vb::Err err;
    const std::optional<R> now = amb::fatturapa::leggifpa(err, fpa);
    ASSERT_TRUE(now.has_value());
    EXPECT_EQ(trimmed(*now, R::sedeIndirizzo), "VIA MANZONI 7");
    EXPECT_EQ(trimmed(*now, R::progressivoInvio), "7");
    EXPECT_EQ(trimmed(*now, R::denominazione), "AMBRELO PROVA SRL");
    EXPECT_EQ(trimmed(*now, R::cartellaXml), "C:\\fatture");
}

} // namespace
