// The header dialogs of the order program: the new order's proposals and confirmation, and the
// change of customer of a stored order saved by the order window.

#include "sales/amborc/tests/amborc_fixture.h"

#include "common/ambsel/ambsel.h"
#include "platform/vb/working_date.h"
#include "sales/amborc/amborcm.h"
#include "sales/amborc/amborcs.h"
#include "sales/amborc/amborcx.h"

namespace {

using amb::archives::Ordine;
using forms::MsgResult;

class OrderHeaders : public OrderProgram
{
protected:
    void putCustomers()
    {
        putCustomer(1, "ROSSI MARIO", [](amb::records::RecCliente& c) {
            c.nomesec1 = "ROSSI SEDE";
            c.pagamento = 3;
        });
        putCustomer(2, "VERDI LUCA", [](amb::records::RecCliente& c) {
            c.nomesec1 = "VERDI MAGAZZINO";
            c.pagamento = 60;
        });
        putCustomer(3, std::string(1, '\xff') + "ZETA SRL",
                    [](amb::records::RecCliente& c) { c.eliminato = 1; });
    }
    amborc::Amborcx& header() { return program->amborcx(); }
    void openNewOrder()
    {
        list().bottone[amborc::bottoneNuovo].click();
        ASSERT_TRUE(header().visible());
    }
    std::string today() { return vb::today(install()).format(); }
};

// The number proposed follows the highest number an order took: an order saved with a lower
// number, or with none, leaves it.
TEST_F(OrderHeaders, NewOrderProposesTheNumberAfterTheLastSavedAndToday)
{
    putCustomers();
    amb::records::RecContatore slot;
    slot.lastNumber = 57;
    writeCounter(Slot::OrdiniClienti, slot);
    startProgram();
    struct Case
    {
        const char* saved; // nullptr: nothing saved before opening
        const char* proposed;
    };
    for (const Case& c :
         {Case{nullptr, "58"}, Case{"100", "101"}, Case{"5", "101"}, Case{"B12", "101"}}) {
        SCOPED_TRACE(c.proposed);
        if (c.saved)
            storeOrder(order(c.saved, 1, "20240110", "ORDINE"));
        openNewOrder();
        EXPECT_EQ(header().Text3[0].text(), c.proposed);
        EXPECT_EQ(header().Text3[1].text(), today());
        EXPECT_EQ(header().Text3[2].text(), today());
        EXPECT_EQ(header().Text3[3].text(), "");
        EXPECT_EQ(vb::trim(header().Text2[0].text()), "ROSSI MARIO");
        header().userClose();
        ASSERT_TRUE(list().visible());
    }
    // The lists: 60 payment terms, the customer's third chosen; the first carriage term and
    // transport.
    openNewOrder();
    EXPECT_EQ(header().Combo1.listCount(), 60);
    EXPECT_EQ(header().Combo1.listIndex(), 2);
    EXPECT_EQ(header().porto.listCount(), 4);
    EXPECT_EQ(header().porto.text(), "Porto franco");
    EXPECT_EQ(header().trasporto.text(), "Mittente");
    EXPECT_EQ(header().Frame3.caption(), "Riferimenti ordine");
}

TEST_F(OrderHeaders, ConfirmWantsBothDatesAsTenCharactersAndALiveCustomer)
{
    putCustomers();
    startProgram();
    openNewOrder();
    struct Case
    {
        const char* data;
        const char* evasione;
        const char* message;
    };
    const Case cases[] = {
        {"1/2/2024", "15/03/2024", "La data dell'ordine non è corretta"}, // a date, 8 characters
        {"31/02/2024", "15/03/2024", "La data dell'ordine non è corretta"},
        {"01/02/2024", "31/12/2024x", "La data presunta di evasione non è corretta"},
        {"01/02/2024", "32/12/2024", "La data presunta di evasione non è corretta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.data) + " " + c.evasione);
        host.clearMessages();
        program->codcliente = 0;
        header().Text3[1].setText(c.data);
        header().Text3[2].setText(c.evasione);
        header().bottone[1].click();
        EXPECT_EQ(host.lastMessage().text, c.message);
        EXPECT_EQ(program->codcliente, 0);
        EXPECT_TRUE(header().visible());
    }
    // A typed date that is no date puts today on its calendar; the box keeps its text.
    header().Text3[2].setText("15/03");
    EXPECT_EQ(header().text5[1].value().toVb().format(), today());
    EXPECT_EQ(header().Text3[2].text(), "15/03");
    header().Text3[2].setText("31/12/2024");
    EXPECT_EQ(header().text5[1].value().toVb().format(), "31/12/2024");

    // The deleted customer, reached by browsing, is shown without its mark and with the
    // warning, and cannot be confirmed.
    header().HScroll1.setValue(3);
    EXPECT_EQ(vb::trim(header().Text2[0].text()), "ZETA SRL");
    EXPECT_TRUE(header().label2.visible());
    host.clearMessages();
    program->codcliente = 0;
    header().bottone[1].click();
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(program->codcliente, 0);

    // Blanks around a good date do not count; the live customer goes on to the rows.
    header().HScroll1.setValue(1);
    header().Text3[1].setText(" 01/02/2024 ");
    header().Text3[2].setText("31/12/2024");
    header().bottone[1].click();
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(program->codcliente, 1);
    EXPECT_FALSE(header().visible());
    EXPECT_TRUE(program->amborcs().visible());
}

TEST_F(OrderHeaders, NameSearchFindsTheNameByItsStartOrKeepsTheCustomerShown)
{
    putCustomers();
    startProgram();
    openNewOrder();
    EXPECT_EQ(header().width(), 14910);
    header().nome.setText("ver");
    header().b_cerca.click();
    EXPECT_EQ(vb::trim(header().Text2[0].text()), "VERDI LUCA");
    EXPECT_EQ(header().Combo1.listIndex(), 59);
    // The focus stays in the name box for the next search.
    EXPECT_EQ(program->app().focusedControl(), &header().nome);
    header().nome.setText("BIANCHI");
    header().b_cerca.click();
    EXPECT_EQ(host.lastMessage().text, "Anagrafica non trovata");
    EXPECT_EQ(vb::trim(header().Text2[0].text()), "VERDI LUCA");
    EXPECT_EQ(header().nome.text(), "");
}

// The selection list opened from either header: a pick writes the name back and the header
// finds it; the list's cancel empties the name box of the header that opened it.
TEST_F(OrderHeaders, TheSelectionListAnswersTheHeaderThatOpenedIt)
{
    putCustomers();
    ASSERT_EQ(storeOrder(order("57", 1, "20240315", "ORDINE")), 1);
    startProgram();
    openNewOrder();
    header().nome.setText("VER");
    header().b_lista.click();
    ASSERT_TRUE(program->ambsel().visible());
    EXPECT_EQ(program->codicechiamante, amborc::codiceAmborcx);
    program->ambsel().indice.click();
    EXPECT_FALSE(program->ambsel().visible());
    EXPECT_EQ(header().nome.text(), "");
    EXPECT_EQ(program->codicechiamante, 0);
    header().userClose();

    list().elenco.userClickCell(1, 1);
    program->amborcz().comando[amborc::comandoCliente].click();
    amborc::Amborcm& m = program->amborcm();
    m.nome.setText("VER");
    m.b_lista.click();
    EXPECT_EQ(program->codicechiamante, amborc::codiceAmborcm);
    program->ambsel().indice.click();
    EXPECT_EQ(m.nome.text(), "");
    EXPECT_EQ(program->codicechiamante, 0);
    EXPECT_EQ(vb::trim(m.Text2[0].text()), "ROSSI MARIO");
}

class ChangeOfCustomer : public OrderHeaders
{
protected:
    void SetUp() override
    {
        OrderHeaders::SetUp();
        putCustomers();
        Ordine o = order("57", 1, "20240315", "PRIMA RIGA");
        o.testi[0][1] = "SECONDA RIGA";
        o.testi[1] = {"SEDE ORDINE", "", "VIA ORDINE 1"};
        o.testi[2] = {"50100", "FIRENZE", ""};
        o.testi[3] = {"VETTORE ORDINE", "", ""};
        o.condizioni = {1, 2, 4, amb::archives::SceltaPrezzo::Prezzo2};
        ASSERT_EQ(storeOrder(o), 1);
        // The register lists again only by its button: the reload flag stays to be seen.
        storeViewCode(0);
        amb::printing::Settings s(install(), 0);
        s.caricaconfig();
        s.generale.autoliste = "0";
        vb::Err err;
        ASSERT_TRUE(s.scrivegnr(err));
        startProgram();
        list().elenco.userClickCell(1, 1);
        ASSERT_TRUE(program->amborcz().visible());
    }
    amborc::Amborcm& dialog() { return program->amborcm(); }
    void openDialog()
    {
        program->amborcz().comando[amborc::comandoCliente].click();
        ASSERT_TRUE(dialog().visible());
    }
    void save()
    {
        host.answerNext(forms::MsgResult::No, "Stampare l'ordine?");
        program->amborcz().comando[amborc::comandoSalva].click();
    }
};

TEST_F(ChangeOfCustomer, ConfirmingAtOnceKeepsTheOrderAsItWas)
{
    const Ordine before = readOrder(1);
    openDialog();
    EXPECT_EQ(dialog().Text3[0].text(), "57");
    EXPECT_EQ(dialog().Text3[1].text(), "15/03/2024");
    EXPECT_EQ(dialog().Text3[2].text(), "31/12/2024");
    EXPECT_EQ(dialog().Text3[4].text(), "SECONDA RIGA");
    EXPECT_EQ(dialog().Text2[8].text(), "SEDE ORDINE");
    EXPECT_EQ(dialog().porto.listIndex(), 1);
    EXPECT_EQ(dialog().trasporto.listIndex(), 2);
    EXPECT_EQ(dialog().Combo1.listIndex(), 4);
    dialog().bottone[1].click();
    EXPECT_FALSE(dialog().visible());
    EXPECT_TRUE(program->amborcz().visible());
    save();
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(program->aggiornaelenco, 1);
    const Ordine after = readOrder(1);
    EXPECT_EQ(after.cliente, 1);
    EXPECT_EQ(after.testi, before.testi);
    EXPECT_EQ(after.condizioni, before.condizioni);
    EXPECT_EQ(after.data, before.data);
    EXPECT_EQ(after.dataevasione, before.dataevasione);
}

// Another customer browsed and confirmed: the order takes its record number, its office and
// payment, and keeps the number, the dates and the references.
TEST_F(ChangeOfCustomer, AnotherCustomerConfirmedIsSavedWithItsOfficeAndPayment)
{
    openDialog();
    dialog().HScroll1.setValue(2);
    EXPECT_EQ(dialog().Text2[8].text(), "VERDI MAGAZZINO");
    dialog().bottone[1].click();
    EXPECT_EQ(program->codcliente, 2);
    save();
    const Ordine after = readOrder(1);
    EXPECT_EQ(after.cliente, 2);
    EXPECT_EQ(after.testi[1][0], "VERDI MAGAZZINO");
    EXPECT_EQ(after.condizioni.pagamento, 59);
    EXPECT_EQ(after.condizioni.porto, 1);
    EXPECT_EQ(after.numero, "57");
    EXPECT_EQ(after.testi[0][0], "PRIMA RIGA");
    for (const auto& r : after.letti)
        ASSERT_EQ(r.cliente, 2);
    list().bottone[amborc::bottoneAggiorna].click();
    EXPECT_EQ(cell(1, 3), "VERDI LUCA");
}

// The close box hides the dialog and keeps its boxes for the save; a deleted customer read
// last cannot be confirmed.
TEST_F(ChangeOfCustomer, CloseBoxKeepsTheEditedBoxesForTheSave)
{
    openDialog();
    dialog().HScroll1.setValue(3);
    EXPECT_TRUE(dialog().label2.visible());
    dialog().bottone[1].click();
    EXPECT_TRUE(dialog().visible());
    EXPECT_EQ(program->codcliente, 1);
    dialog().Text3[3].setText("RIFERIMENTO NUOVO");
    EXPECT_FALSE(dialog().userClose());
    EXPECT_FALSE(dialog().visible());
    EXPECT_TRUE(program->amborcz().visible());
    save();
    const Ordine after = readOrder(1);
    EXPECT_EQ(after.testi[0][0], "RIFERIMENTO NUOVO");
    EXPECT_EQ(after.cliente, 1);
}

// The rows of the stored order are on the line editor: a changed and an added line are
// saved into the same block, the fulfilled quantity another program wrote meanwhile stays.
TEST_F(ChangeOfCustomer, EditedRowsAreSavedIntoTheSameBlock)
{
    amborc::Amborcz& z = program->amborcz();
    ASSERT_EQ(vb::trim(z.righe.righe[1].descrizione), "RIGA 57");
    {
        vb::Err err;
        vb::Archive<amb::records::RecRigaOrd> orc(err);
        ASSERT_TRUE(orc.open(companyFile("ambrelo.orc")));
        amb::records::RecRigaOrd r = orc.get(1);
        r.evaso = 1;
        ASSERT_TRUE(orc.put(1, r));
    }
    z.righe.righe[1].quantita = 5;
    z.righe.righe[2].descrizione = "RIGA AGGIUNTA";
    z.righe.righe[2].quantita = 1;
    save();
    const Ordine after = readOrder(1);
    EXPECT_EQ(after.righe[1].quantita, 5);
    EXPECT_EQ(after.righe[1].evaso, 1);
    EXPECT_EQ(after.righe[2].descrizione, "RIGA AGGIUNTA");
    EXPECT_EQ(after.condizioni.prezzo, amb::archives::SceltaPrezzo::Prezzo2);
    EXPECT_EQ(counter(Slot::OrdiniClienti).count, 1);
}

TEST_F(ChangeOfCustomer, LeavingWithoutSavingDiscardsTheChange)
{
    const std::string before = readBytes(companyFile("ambrelo.orc"));
    openDialog();
    dialog().HScroll1.setValue(2);
    dialog().bottone[1].click();
    program->amborcz().comando[amborc::comandoChiudi].click();
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(readBytes(companyFile("ambrelo.orc")), before);
    EXPECT_EQ(program->aggiornaelenco, 0);
}

} // namespace
