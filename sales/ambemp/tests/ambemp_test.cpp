// The customer window of the fee-note program: the VAT regimes it offers from the code
// tables, the customer it shows, the name search, and the document a kind button starts.

#include "sales/ambemp/tests/ambemp_fixture.h"

#include "sales/ambemp/ambempx.h"

#include "common/records/general.h"
#include "platform/vb/strings.h"

#include <string>
#include <vector>

namespace {

using amb::archives::CodeTables;
using amb::archives::VatCodeIssued;
using ambemp::voceRegime;

// The fields are, in order, VAT, withholding (R.A.), C.I. and C.P. VAT is named whatever it holds,
// even "0" or nothing, while the other three drop out when blank or "0": {"22", "20", "0", "4"}
// gives no C.I. part. Blanks around a rate are trimmed, so " 10 " reads as 10%.
TEST(FeeRegime, EachEntryNamesTheRatesThatAreNotZero)
{
    struct Case
    {
        VatCodeIssued codice;
        std::string voce;
    };
    for (const Case& c : {
             Case{{"22", "20", "0", "4", ""}, "Iva 22% - R.A.20% - C.P.4%"},
             Case{{"22", "", "", "", ""}, "Iva 22%"},
             Case{{" 10 ", "20", "4", "", ""}, "Iva 10% - R.A.20% - C.I.4%"},
             Case{{"0", "", "2", "4", ""}, "Iva 0% - C.I.2% - C.P.4%"},
             Case{{"", "", "", "", ""}, "Iva %"},
         }) {
        SCOPED_TRACE(c.voce);
        EXPECT_EQ(voceRegime(c.codice), c.voce);
    }
}

class FeeCustomerWindow : public FeeProgram
{
public:
    void SetUp() override
    {
        // Codes count from 1 and list places from 0: code 1 is place 0, code 12 is place 11, and
        // code 13 has no place in the lists.
        writeTables([](CodeTables& t) {
            t.setVatCodeIssued(1, {"22", "20", "0", "4", ""});
            t.setVatCodeIssued(2, {"10", "", "", "", ""});
            t.setVatCodeIssued(13, {"4", "", "", "", ""}); // beyond the regimes offered
            amb::archives::ExemptionCode e;
            e.articolo = "Art. 15";
            t.setExemptionIssued(3, e);
        });
        putCustomer(1, "BIANCHI LUCA");
        putCustomer(2, "ROSSI MARIO");
    }
};

TEST_F(FeeCustomerWindow, OffersTwelveRegimesAndSelectsTheCompanysDefaultCode)
{
    startProgram();
    for (forms::ComboBox* list : {&customers().ivaspe, &customers().ivaono}) {
        ASSERT_EQ(list->listCount(), ambemp::regimiOfferti);
        EXPECT_EQ(list->list(0), "Iva 22% - R.A.20% - C.P.4%");
        EXPECT_EQ(list->list(1), "Iva 10%");
        EXPECT_EQ(list->listIndex(), 0); // the default code of a new company's settings
    }
    ASSERT_EQ(customers().ivaant.listCount(), ambemp::regimiOfferti);
    // Exemption code 3 stands at place 2 of this list, which takes its texts from the exemptions
    // and not from the VAT regimes.
    EXPECT_EQ(customers().ivaant.list(2), "Art. 15");
    EXPECT_EQ(customers().ivaant.listIndex(), 0);

    // A default code among the regimes is selected for expenses and fees at the next
    // document; one beyond them (an exemption) selects none.
    for (const auto& [codice, voce] :
         std::vector<std::pair<std::string, int>>{{"02", 1}, {"12", 11}, {"13", -1}, {"00", -1}}) {
        SCOPED_TRACE(codice);
        program->settings().generale.ivadefault = codice;
        // With attivato at 0 the hide and show below run the window's set-up again, which is where
        // the default code is turned into a selection.
        shared().attivato = 0;
        // Place 5 is none of the expected results, so a set-up that left the list alone would fail
        // in each case, the two that expect -1 included.
        customers().ivaspe.setListIndex(5);
        customers().hide();
        customers().show();
        EXPECT_EQ(customers().ivaspe.listIndex(), voce);
        EXPECT_EQ(customers().ivaono.listIndex(), voce);
    }
}

TEST_F(FeeCustomerWindow, ShowsTheFirstCustomerInNameOrderAndScrollsToTheNext)
{
    startProgram();
    EXPECT_EQ(customers().Text2[0].text(), "BIANCHI LUCA");
    EXPECT_EQ(customers().clienteattuale(), 1);
    // The bar holds the customer's place in name order, counted from 1. Here it equals the record
    // number because the names were stored in alphabetical order.
    customers().HScroll1.setValue(2);
    EXPECT_EQ(customers().Text2[0].text(), "ROSSI MARIO");
    EXPECT_EQ(customers().clienteattuale(), 2);
    EXPECT_FALSE(customers().label2.visible());
}

TEST_F(FeeCustomerWindow, TheNameSearchFindsAPrefixOrSaysItFoundNone)
{
    startProgram();
    // The window searches the customers, and its heading says so.
    EXPECT_EQ(customers().Lab1.caption(), "Nome/Ragione sociale cliente da cercare:");
    // The search takes the start of a name and ignores case: "ros" finds "ROSSI MARIO". A hit
    // empties the search box; a miss leaves the customer shown as it was.
    customers().nome.setText("ros");
    customers().b_cerca.click();
    EXPECT_EQ(customers().clienteattuale(), 2);
    EXPECT_EQ(customers().nome.text(), "");

    customers().nome.setText("VERDI");
    customers().b_cerca.click();
    EXPECT_EQ(host.lastMessage().text, "Anagrafica non trovata");
    EXPECT_EQ(customers().clienteattuale(), 2);
}

TEST_F(FeeCustomerWindow, EnterInADescriptionLineGoesToTheNextAndStaysInTheLast)
{
    startProgram();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        customers().Text3[i].setFocus();
        int key = 13;
        customers().Text3.KeyPress(i, key);
        EXPECT_EQ(key, 0);
        EXPECT_TRUE(customers().Text3[i < 3 ? i + 1 : 3].hasFocus());
    }
}

TEST_F(FeeCustomerWindow, AKindButtonStartsItsDocumentForTheCustomerShown)
{
    struct Case
    {
        int button;
        int16_t tipodoc;
        std::string caption;
        bool imports;
    };
    for (const Case& c :
         {Case{ambemp::bottoneParcella, ambemp::tipoParcella, "Emissione parcella", true},
          Case{ambemp::bottoneNotaCredito, ambemp::tipoNotaCredito, "Emissione nota credito",
               false},
          Case{ambemp::bottoneProforma, ambemp::tipoProforma, "Emissione parcella proforma",
               true}}) {
        SCOPED_TRACE(c.caption);
        startProgram();
        customers().HScroll1.setValue(2);
        // A step left by an earlier document (9, back to the rows unchanged) must not survive: the
        // button has to put passoNuovo in its place, or the body window would take the new
        // document for a return to the old one.
        shared().passo = 9;
        customers().bottone[c.button].click();
        EXPECT_EQ(shared().tipodoc, c.tipodoc);
        EXPECT_EQ(shared().numcliente, 2);
        EXPECT_EQ(shared().numcliente2, 2);
        EXPECT_EQ(shared().passo, ambemp::passoNuovo);
        EXPECT_FALSE(customers().visible());
        ambemp::Ambempx& rows = program->ambempx();
        ASSERT_TRUE(rows.visible());
        EXPECT_EQ(rows.caption(), c.caption);
        EXPECT_EQ(vb::trim(program->cliente.ragsoc1), "ROSSI MARIO");
        // The two import buttons and their label go together: shown for a fee note and a proforma,
        // hidden for a credit note.
        EXPECT_EQ(rows.comando[ambemp::comandoScheda].visible(), c.imports);
        EXPECT_EQ(rows.comando[ambemp::comandoProforma].visible(), c.imports);
        EXPECT_EQ(rows.Label1.visible(), c.imports);
    }
}

TEST_F(FeeCustomerWindow, NoDocumentStartsForADeletedCustomerOrWithoutOne)
{
    // The stored name of a deleted customer starts with "*", which the window leaves out of the
    // box; label2 shows instead that the customer is deleted.
    putCustomer(2, "*ROSSI MARIO", [](amb::records::RecCliente& c) { c.eliminato = 1; });
    startProgram();
    customers().HScroll1.setValue(2);
    EXPECT_EQ(customers().Text2[0].text(), "ROSSI MARIO");
    EXPECT_TRUE(customers().label2.visible());
    // Cleared first, so that the 0 found after the click proves the button handed over no
    // customer.
    shared().numcliente = 0;
    customers().bottone[ambemp::bottoneParcella].click();
    EXPECT_EQ(shared().numcliente, 0);
    // Still 1, so no window is waiting to run its set-up: the refused click started nothing.
    EXPECT_EQ(shared().attivato, 1);
}

TEST_F(FeeCustomerWindow, WithoutCustomersTheBoxesAreEmptyAndNoDocumentStarts)
{
    // The records written by SetUp stay in the file; the count alone makes the archive empty, and
    // the window must go by it. Record 0 then stands for no customer.
    setCount(Slot::Clienti, 0);
    startProgram();
    EXPECT_EQ(customers().clienteattuale(), 0);
    EXPECT_EQ(customers().Text2[0].text(), "");
    customers().bottone[ambemp::bottoneNotaCredito].click();
    EXPECT_EQ(shared().numcliente, 0);
}

} // namespace
