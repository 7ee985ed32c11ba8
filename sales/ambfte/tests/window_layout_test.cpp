// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "sales/ambfte/ambftec.h"
#include "sales/ambfte/ambftek.h"
#include "sales/ambfte/ambftex.h"
#include "sales/ambfte/tests/ambfte_fixture.h"

#include <string>
#include <vector>

using ambtest::layoutFaults;

class WindowLayout : public InvoiceProgram
{
protected:
    void expectLaidOut(const forms::Form& f, const std::string& state)
    {
        SCOPED_TRACE(f.name() + " " + state);
        ASSERT_TRUE(f.visible());
        EXPECT_EQ(layoutFaults(f), std::vector<std::string>{});
    }
};

TEST_F(WindowLayout, ControlsStayInsideTheirFramesAndTheWindowWithoutCoveringEachOther)
{
    putCustomer(1, "ROSSI SPA");
    amb::records::RecFattura fee = invoice(1, "2", 0, 0);
    fee.flagparcella = 1;
    putInvoice(1, invoice(1, "1", 10, 2.2), second());
    putInvoice(2, fee, second());
    startProgram();
    expectLaidOut(browser(), "list");
    browser().bottone[2].click();
    expectLaidOut(browser(), "reorder choices");
    browser().bottone[1].click();
    browser().mostracomandi();

    browser().bottone[3].click();
    expectLaidOut(header(), "new invoice");
    header().bottone[1].click();
    expectLaidOut(editor(), "new invoice");
    for (int p : {0, 1, 2, 3}) {
        editor().mostrapannello(static_cast<ambfte::Pannello>(p));
        expectLaidOut(editor(), "panel " + std::to_string(p));
    }
    editor().bottone[2].click();
    expectLaidOut(program->ambftex(), "rows");
    program->ambftex().comando[0].click();
    editor().bottone[0].click();

    browser().elenco.userClickCell(2, 2);
    editor().bottone[6].click();
    expectLaidOut(header(), "stored fee note");
    header().bottone[1].click();
    editor().bottone[2].click();
    expectLaidOut(program->ambftek(), "fee rows");
}

// The deferred VAT's and the withholding tax's columns stand under their headings.
TEST_F(WindowLayout, TheDeferredVatAndWithholdingColumnsStandUnderTheirHeadings)
{
    putCustomer(1, "ROSSI SPA");
    startProgram();
    browser().bottone[3].click();
    header().bottone[1].click();
    ambfte::Ambftea& e = editor();
    const struct
    {
        int panel;
        std::vector<std::pair<const forms::Control*, std::string>> columns;
    } cases[] = {
        {1,
         {{&e.tmese[0], "Periodo di competenza iva differita"},
          {&e.tanno[7], "Periodo di competenza iva differita"},
          {&e.timp[0], "Importo pagato"},
          {&e.tiva[0], "Quota iva di competenza"}}},
        {2,
         {{&e.raimpo[0], "Imponibile rit.acconto"},
          {&e.raimp[0], "Importo rit.acconto"},
          {&e.rascad[0], "Scadenza versamento"},
          {&e.ravers[0], "Data versamento"}}},
    };
    for (const auto& c : cases) {
        e.mostrapannello(static_cast<ambfte::Pannello>(c.panel));
        expectLaidOut(e, "panel " + std::to_string(c.panel));
        for (const auto& [box, heading] : c.columns)
            EXPECT_EQ(ambtest::headingOver(e, *box), heading) << box->name();
    }
}

TEST_F(WindowLayout, TheStoredDocumentsMailBoxAndPdfPanelFitTheEditor)
{
    putCustomer(1, "ROSSI SPA");
    putInvoice(1, invoice(1, "1", 10, 2.2), second());
    startProgram();
    browser().elenco.userClickCell(1, 2);
    ASSERT_TRUE(editor().postael.visible());
    expectLaidOut(editor(), "stored invoice");
    editor().bottone[3].click();
    ASSERT_TRUE(editor().pdf.visible());
    expectLaidOut(editor(), "PDF panel");
}

TEST_F(WindowLayout, TheSelfInvoiceMarkAndTheDeferredSwitchShowTogether)
{
    writeTables([](amb::archives::CodeTables& t) {
        t.setVatSwitches(false, true); // the company defers VAT: the switch shows
        t.setCell(4, 0, 0, "1");
    });
    putCustomer(1, "ROSSI SPA");
    amb::records::RecFattura2 b = second();
    b.marcaacquisto = 1;
    putInvoice(1, invoice(1, "1", 10, 2.2), b);
    startProgram();
    browser().elenco.userClickCell(1, 2);
    ASSERT_TRUE(editor().esig.visible());
    ASSERT_TRUE(editor().Label3.visible());
    expectLaidOut(editor(), "integrated self-invoice");
}

// The close boxes of the editor and of the windows it opens ask before they drop an invoice or
// rows being typed; those windows go back to the editor, as their "Annulla" and "Esci" do.
TEST_F(WindowLayout, NoCloseBoxDropsWhatWasTypedWithoutAsking)
{
    putCustomer(1, "ROSSI SPA");
    putInvoice(1, invoice(1, "1", 10, 2.2), second());
    startProgram();
    browser().elenco.userClickCell(1, 2);
    editor().bottone[6].click();
    ASSERT_TRUE(header().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(header(), editor(), host), std::vector<std::string>{})
        << "header";
    editor().bottone[0].click();
    ASSERT_TRUE(browser().visible());

    browser().bottone[3].click();
    header().bottone[1].click();
    ASSERT_TRUE(editor().visible());
    editor().bottone[2].click();
    ASSERT_TRUE(program->ambftex().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(program->ambftex(), editor(), host),
              std::vector<std::string>{})
        << "rows";
    ASSERT_TRUE(editor().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(editor(), host), std::vector<std::string>{}) << "new";
}

// A fee note's rows go back to the editor by their close box; the ledger entry that follows a
// save goes back to the browser, as its "Indietro" does, asking first when it was typed into.
TEST_F(WindowLayout, TheFeeRowsAndTheLedgerEntryCloseBoxesGoWhereTheirWayBackGoes)
{
    putCustomer(1, "ROSSI SPA");
    amb::records::RecFattura fee = invoice(1, "2", 0, 0);
    fee.flagparcella = 1;
    putInvoice(1, fee, second());
    startProgram();
    browser().elenco.userClickCell(1, 2);
    editor().bottone[2].click();
    ASSERT_TRUE(program->ambftek().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(program->ambftek(), editor(), host),
              std::vector<std::string>{})
        << "fee rows";
    editor().bottone[0].click();
    ASSERT_TRUE(browser().visible());

    browser().bottone[3].click();
    header().bottone[1].click();
    editor().Text2[0].setText("3");
    editor().impon[0].setText("100");
    editor().dsca[0].setText("15/04/2024");
    editor().sca[0].setText(vb::trim(vb::str(editor().totaledoc())));
    editor().bottone[1].click();
    ASSERT_TRUE(program->ambftec().visible()) << host.lastMessage().text;
    EXPECT_EQ(ambtest::closeBoxFaults(program->ambftec(), browser(), host),
              std::vector<std::string>{})
        << "ledger entry";
}
