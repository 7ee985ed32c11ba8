// Two desks on the company's electronic-invoice settings and its sending progressive. The
// progressive an electronic-invoice window proposes at opening is taken for good only as its
// XML is made, under slot 5's lock: two windows open at once give their invoices two
// progressives, and a window whose proposal another desk took meanwhile proposes the next free
// one. After an XML the window holds the settings as the file does, another desk's changes kept.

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

// The create command with the box's progressive (or `progressivo` typed): true when the file
// was made, as the window's box that says so tells.
bool made(PaDesks& t, const std::string& progressivo = {})
{
    if (!progressivo.empty())
        t.form().Text2[16].userEdit(progressivo);
    t.form().dsca[1].userEdit("04/03/2026"); // the transport document needs its date
    t.host.clearMessages();
    t.form().comando[1].click();
    return t.host.lastMessage().title == "Fattura elettronica PA";
}

// The refusal of a progressive another desk took, and the box proposing the next free one.
bool refusedFor(PaDesks& t, int progressivo, int proposto)
{
    return t.host.lastMessage().text ==
               "Il progressivo invio " + std::to_string(progressivo) +
                   " è già stato dato a un'altra fattura elettronica: si propone il progressivo " +
                   std::to_string(proposto) + ". Il file XML non è stato creato" &&
           t.form().Text2[16].text() == std::to_string(proposto) && t.form().visible();
}

// Desk A opens the electronic-invoice window on invoice 15/A, desk B on invoice 16/A: both
// propose progressive 1. A makes its XML first and B then: B is told that 1 went to another
// invoice and 2 is proposed, which its next create takes. The two files carry 1 and 2, and
// slot 5 counts 2 as the last one given, each invoice's data file named by its own.
TEST_F(PaDesks, TwoWindowsOpenAtOnceGiveTheirInvoicesTwoProgressives)
{
    store();
    patest::RecFattura other = fattura;
    other.numero = "16/A";
    other.link = 13;
    putInvoice(2, other, fattura2);
    amb::archives::InvoiceRows rows = righe;
    rows.numero = "16/A";
    vb::Err err;
    ASSERT_TRUE(amb::archives::writeInvoiceRows(err, companyFile("f13"), rows));
    const std::string aOpened = root() + "/a.opened", bOpened = root() + "/b.opened";
    const std::string aMade = root() + "/a.made";
    const auto open = [this](int row, const std::string& numero) {
        startProgram();
        if (browser().elenco.textMatrix(row, 2) != numero)
            return false;
        browser().elenco.userClickCell(row, 2);
        if (!editor().visible())
            return false;
        editor().bottone[10].click();
        return form().visible() && form().Text2[16].text() == "1";
    };
    const auto done = ambtest::inTwoProcesses([&](int process) {
        host.setAutoAcknowledge(true);
        if (process == 1) {
            return open(1, "15/A") && ambtest::markStep(aOpened) && ambtest::waitForStep(bOpened) &&
                   made(*this) && ambtest::markStep(aMade);
        }
        if (!ambtest::waitForStep(aOpened) || !open(2, "16/A") || !ambtest::markStep(bOpened) ||
            !ambtest::waitForStep(aMade))
            return false;
        return !made(*this) && refusedFor(*this, 1, 2) && made(*this);
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    const std::string first = readBytes(fatture() + "/IT00743110157_15-A.xml");
    const std::string next = readBytes(fatture() + "/IT00743110157_16-A.xml");
    EXPECT_NE(first.find("<ProgressivoInvio>1</ProgressivoInvio>"), std::string::npos) << first;
    EXPECT_NE(next.find("<ProgressivoInvio>2</ProgressivoInvio>"), std::string::npos) << next;
    EXPECT_EQ(counter(Slot::FatturaPA).count, 2);
    EXPECT_EQ(trimmed(datiSalvati(1), R::numeroDocumento), "15/A");
    EXPECT_EQ(trimmed(datiSalvati(2), R::numeroDocumento), "16/A");
}

// Desk A opens the electronic-invoice window (progressive 0 and the old address in the settings,
// 1 proposed); meanwhile desk B, with the settings window open from before, makes an XML with
// progressive 7 and then stores a new address. A's create is refused, 8 proposed; its next
// create makes the file with 8 and the new address, the settings keep it and every other
// setting, slot 5 counts 8, and A's window holds the settings as the file does.
TEST_F(PaDesks, AnXmlKeepsTheSettingsAnotherDeskStoredAndTakesTheNextProgressive)
{
    store();
    const std::string opened = root() + "/a.opened";
    const std::string stored = root() + "/b.stored";
    const std::string fpa = companyFile("ambrelo.fpa");
    const auto done = ambtest::inTwoProcesses([&](int process) {
        host.setAutoAcknowledge(true);
        if (process == 1) {
            openStored();
            if (!form().visible() || form().Text2[16].text() != "1" ||
                trimmed(form().aziendapa(), R::sedeIndirizzo) != "VIA GARIBALDI 12" ||
                !ambtest::markStep(opened) || !ambtest::waitForStep(stored))
                return false;
            if (made(*this) || !refusedFor(*this, 1, 8) || !made(*this))
                return false;
            const std::string xml = readBytes(fileXml());
            return xml.find("<ProgressivoInvio>8</ProgressivoInvio>") != std::string::npos &&
                   xml.find("<Indirizzo>VIA MANZONI 7</Indirizzo>") != std::string::npos &&
                   form().aziendapa().bytes == readBytes(fpa);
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
        if (!form().visible() || !made(*this, "7"))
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
    EXPECT_EQ(counter(Slot::FatturaPA).count, 8);
    EXPECT_EQ(trimmed(*now, R::denominazione), "AMBRELO PROVA SRL");
    EXPECT_EQ(trimmed(*now, R::cartellaXml), "C:\\fatture");
}

} // namespace
