// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "platform/testing/layout_check.h"
#include "common/ambinc/ambxord.h"
#include "platform/testing/close_box_check.h"
#include "sales/ambemf/ambemff.h"
#include "sales/ambemf/ambemfr.h"
#include "sales/ambemf/tests/ambemf_fixture.h"

#include <string>
#include <vector>

using ambtest::layoutFaults;

class WindowLayout : public IssueProgram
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
    putCustomer(1, "COMUNE DI PRATO", [](amb::records::RecCliente& c) { c.pa = "1"; });
    setCount(Slot::DocumentiTrasporto, 1);
    setCount(Slot::RicevuteFiscali, 1);
    startProgram();
    expectLaidOut(customers(), "customer");
    startDocument(ambemf::bottoneFattura);
    expectLaidOut(rows(), "new invoice");
    rows().comando[ambemf::comandoAvanti].click();
    expectLaidOut(finish(), "finalisation");
}

// The close box of a new invoice's rows asks before it drops the rows typed into them.
TEST_F(WindowLayout, NoCloseBoxDropsWhatWasTypedWithoutAsking)
{
    putCustomer(1, "ROSSI SPA");
    startProgram();
    startDocument(ambemf::bottoneFattura);
    ASSERT_TRUE(rows().visible());
    const size_t before = host.messages().size();
    EXPECT_EQ(ambtest::closeBoxFaults(rows(), host), std::vector<std::string>{});
    EXPECT_EQ(host.messages().size(), before + 1) << "the close box asked";
}

// The customer window's close box ends the program as "Fine lavoro" does, asking first while the
// shipping data typed or chosen, or the customer's boxes changed since it was shown, would be
// dropped; as set up, another customer chosen, it ends unasked.
TEST_F(WindowLayout, TheCustomerCloseBoxAsksBeforeItDropsTheShippingDataTyped)
{
    putCustomer(1, "ROSSI SPA");
    putCustomer(2, "VERDI SPA");
    for (bool card : {false, true}) {
        startProgram();
        forms::TextBox& box = card ? customers().Text2[8] : customers().Text3[0];
        EXPECT_EQ(ambtest::closeBoxFaults(customers(), box, host), std::vector<std::string>{});
    }

    startProgram();
    customers().sped[1].setValue(true);
    EXPECT_EQ(ambtest::changedCloseBoxFaults(customers(), host,
                                             [this] { return customers().sped[1].value(); }),
              std::vector<std::string>{});

    // Another customer chosen is no change.
    startProgram();
    customers().HScroll1.setValue(2);
    host.clearMessages();
    customers().userClose();
    EXPECT_FALSE(customers().visible());
    EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
}

TEST_F(WindowLayout, TheLedgerMovementWindowWithAndWithoutItsImbalance)
{
    writeTables([](amb::archives::CodeTables& t) {
        t.setVatCodeIssued(1, {"22", "", "", "", ""});
    });
    putCustomer(1, "ROSSI MARIO");
    putArticle();
    compose(ambemf::bottoneFattura, 1, 0, "1");
    issue();
    ambemf::Ambxord& w = program->ambxord();
    EXPECT_EQ(w.width(), 14910);
    EXPECT_EQ(w.height(), 8520);
    expectLaidOut(w, "proposal");
    w.dare[0].setText("100");
    w.calcolasbilancio();
    ASSERT_TRUE(w.Label1[5].visible());
    expectLaidOut(w, "imbalance");
}

// The customer's boxes lie each wholly inside one of the two frames above them, never across
// the border between the legal seat and the administrative data.
TEST_F(WindowLayout, EachCustomerBoxLiesInsideOneFrame)
{
    putCustomer(1, "COMUNE DI PRATO");
    startProgram();
    const forms::Rect frames[2] = {customers().Frame1.rect(), customers().Frame2.rect()};
    auto inside = [](const forms::Rect& box, const forms::Rect& frame) {
        return box.left >= frame.left && box.top >= frame.top &&
               box.left + box.width <= frame.left + frame.width &&
               box.top + box.height <= frame.top + frame.height;
    };
    for (int i = 0; i < ambemf::Ambemf::campiCliente; ++i) {
        const forms::Rect box = ambtest::rectOnForm(customers().Text2[i]);
        EXPECT_TRUE(inside(box, frames[0]) || inside(box, frames[1]))
            << "Text2(" << i << ") at " << box.left << " width " << box.width;
    }
    // The first column, name to VAT number, is the legal seat's.
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(inside(ambtest::rectOnForm(customers().Text2[i]), frames[0])) << i;
}

// Each customer and shipping box stands after its caption on its row, the postcode and the
// town on one row after theirs, the note lines under theirs.
TEST_F(WindowLayout, EachCustomerAndShippingBoxStandsAfterItsCaption)
{
    putCustomer(1, "COMUNE DI PRATO");
    startProgram();
    ambemf::Ambemf& w = customers();
    expectLaidOut(w, "customer");
    const std::pair<const forms::Control*, const char*> boxes[] = {
        {&w.Text2[0], "Intestazione "},
        {&w.Text2[2], "Indirizzo"},
        {&w.Text2[3], "CAP Città"},
        {&w.Text2[5], "Codice fiscale"},
        {&w.Text2[6], "Partita iva"},
        {&w.Text2[8], "Intestazione "},
        {&w.Text2[10], "Indirizzo"},
        {&w.Text2[11], "CAP Città"},
        {&w.Text2[13], "Recapiti telefonici"},
        {&w.Text2[16], "E Mail"},
        {&w.Text2[17], "Vettore usuale"},
        {&w.Combo1, "Causale trasporto"},
        {&w.Combo2, "Aspetto dei beni"},
        {&w.Text3[0], "DDT"},
        {&w.Text3[1], "Ordine"},
        {&w.Text3[2], "Numero colli"},
        {&w.Text3[3], "Peso"},
        {&w.Text3[4], "Inizio trasporto"},
        {&w.Text3[5], "Ora"},
        {&w.Text3[6], "Descrizione magazzino"},
        {&w.sped[0], "Spedizione a mezzo:"},
        {&w.Combo3, "Vettori"},
    };
    // The caption read just before the box (the note caption of the left frame stands on the
    // usual carrier's row too).
    for (const auto& [box, caption] : boxes) {
        const std::vector<std::string> before = ambtest::captionsBefore(w, *box);
        EXPECT_EQ(before.empty() ? "" : before.back(), caption) << box->name();
    }
    for (const int town : {4, 12}) {
        EXPECT_EQ(ambtest::rectOnForm(w.Text2[town]).top, ambtest::rectOnForm(w.Text2[town - 1]).top)
            << town;
        EXPECT_GT(ambtest::rectOnForm(w.Text2[town]).left, ambtest::rectOnForm(w.Text2[town - 1]).left)
            << town;
    }
    EXPECT_EQ(ambtest::headingOver(w, w.Text2[20]), "Note da stampare sui documenti");
}

TEST_F(WindowLayout, TheFinalisationOfAnElectronicInvoiceWithItsSummaryPanel)
{
    putCustomer(1, "COMUNE DI PRATO", [](amb::records::RecCliente& c) { c.pa = "1"; });
    startProgram();
    startDocument(ambemf::bottoneFatturaPA);
    rows().comando[ambemf::comandoAvanti].click();
    expectLaidOut(finish(), "electronic invoice");
    {
        ambemf::Ambemft& f = finish();
        const std::pair<const forms::Control*, const char*> boxes[] = {
            {&f.Text2[0], "Numero del documento"},  {&f.text3[2], "Data di registrazione"},
            {&f.text3[1], "Data di emissione"},     {&f.combo[5], "Numero registro iva"},
            {&f.Text2[4], "Progressivo invio"},     {&f.combo[1], "Tipo di pagamento"},
            {&f.dsca[2], "Rata 3"},                 {&f.pro[0], "Aliquota provvigione"},
            {&f.pro[1], "Importo provvigione"},
        };
        for (const auto& [box, caption] : boxes)
            EXPECT_EQ(ambtest::captionsBefore(f, *box), std::vector<std::string>{caption})
                << box->name();
    }
    finish().ccomando[0].click();
    expectLaidOut(finish(), "summary panel");
    // Each code list stands after its own caption.
    ambemf::Ambemft& f = finish();
    struct Case
    {
        const forms::Control* box;
        std::vector<std::string> captions;
    };
    const Case cases[] = {
        {&f.Combo8[0], {"Tipo documento"}},       {&f.Combo8[3], {"Condizioni pagamento"}},
        {&f.Combo8[4], {"Modalità pagamento"}},   {&f.Combo8[2], {"Tipo ritenuta"}},
        {&f.Combo8[1], {"Causale pagamanto", "(come da modello 770S)"}},
        {&f.combo[6], {"Vettore"}},
        {&f.Text4[14], {"Codice CUP"}},           {&f.Text4[15], {"Codice CIG"}},
        {&f.Text4[1], {"DDT"}},                   {&f.Text4[11], {"Ricezione"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ambtest::captionsBefore(f, *c.box), c.captions) << c.box->name();
    EXPECT_EQ(ambtest::headingOver(f, f.Text4[13]), "Commessa");
    EXPECT_EQ(ambtest::headingOver(f, f.dsca[8]), "Data");
}

TEST_F(WindowLayout, TheImportSelectorsAreLaidOut)
{
    putCustomer(1, "ROSSI SRL");
    setCount(Slot::DocumentiTrasporto, 1);
    setCount(Slot::RicevuteFiscali, 1);
    startProgram();
    startDocument(ambemf::bottoneFattura);
    struct Case
    {
        int button;
        forms::Form& selector;
        forms::ImageButton& leave;
    };
    for (const Case& c :
         {Case{ambemf::comandoDdt, program->ambemfb(), program->ambemfb().bottone[0]},
          Case{ambemf::comandoRicevute, program->ambemfr(), program->ambemfr().bottone[0]},
          Case{ambemf::comandoFattura, program->ambemff(), program->ambemff().bottone[0]},
          Case{ambemf::comandoPreventivo, program->ambemfp(), program->ambemfp().bottone[0]}}) {
        rows().comando[c.button].click();
        expectLaidOut(c.selector, "selector");
        c.leave.click();
        ASSERT_TRUE(rows().visible());
    }
}
