// A new order written from the header dialog through the rows window and stored as the next
// block of the order archive with the header's values.

#include "sales/amborc/tests/amborc_fixture.h"

#include "common/ambpref/quote_pick.h"
#include "common/archives/quote_archive.h"
#include "sales/amborc/amborcs.h"
#include "sales/amborc/amborcx.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using amb::archives::Ordine;
using forms::MsgResult;

class NewOrder : public OrderProgram
{
protected:
    void SetUp() override
    {
        OrderProgram::SetUp();
        putCustomer(1, "ROSSI MARIO", [](amb::records::RecCliente& c) { c.pagamento = 12; });
        putCustomer(2, "VERDI LUCA", [](amb::records::RecCliente& c) {
            c.nomesec1 = "VERDI MAGAZZINO";
            c.capsec = "50100";
            c.cittasec = "FIRENZE";
            c.vettore1 = "CORRIERE";
        });
        amb::records::RecContatore slot;
        slot.count = 1;
        slot.lastNumber = 57;
        writeCounter(Slot::OrdiniClienti, slot);
        startProgram();
    }
    amborc::Amborcx& header() { return program->amborcx(); }
    amborc::Amborcs& rows() { return program->amborcs(); }
    // The header opened from the register, customer 2 chosen and confirmed (numbered `numero`
    // when given, else as proposed).
    void toRows(const std::string& numero = {})
    {
        list().bottone[amborc::bottoneNuovo].click();
        if (!numero.empty())
            header().Text3[0].setText(numero);
        header().HScroll1.setValue(2);
        header().Text3[1].setText("15/03/2024");
        header().Text3[2].setText("31/12/2024");
        header().Text3[3].setText("ORDINE TELEFONICO");
        header().porto.setListIndex(1);
        header().trasporto.setListIndex(2);
        header().Combo1.setListIndex(44);
        header().bottone[1].click();
        ASSERT_TRUE(rows().visible());
        ASSERT_FALSE(header().visible());
    }
};

TEST_F(NewOrder, SaveStoresTheHeaderAndRowsAsTheNextBlock)
{
    toRows();
    auto& l1 = rows().righe.righe[1];
    l1.descrizione = "VITI DA LEGNO";
    l1.um = "PZ";
    l1.quantita = 3;
    l1.prezzo = 10;
    l1.sconto1 = 5;
    rows().righe.righe[2].descrizione = "CONSEGNA URGENTE";
    host.answerNext(MsgResult::No, "Stampare l'ordine?");
    rows().comando[amborc::righeSalva].click();
    EXPECT_TRUE(list().visible());
    EXPECT_FALSE(rows().visible());
    EXPECT_FALSE(header().loaded());
    EXPECT_EQ(counter(Slot::OrdiniClienti).count, 2);
    EXPECT_EQ(counter(Slot::OrdiniClienti).lastNumber, 58);
    const Ordine o = readOrder(2);
    EXPECT_EQ(o.numero, "58");
    EXPECT_EQ(o.cliente, 2);
    EXPECT_EQ(o.data, "20240315");
    EXPECT_EQ(o.dataevasione, "20241231");
    EXPECT_EQ(o.testi[0][0], "ORDINE TELEFONICO");
    EXPECT_EQ(o.testi[1][0], "VERDI MAGAZZINO");
    EXPECT_EQ(o.testi[2][1], "FIRENZE");
    EXPECT_EQ(o.testi[3][0], "CORRIERE");
    EXPECT_EQ(o.condizioni,
              (amb::archives::CondizioniOrdine{1, 2, 44, amb::archives::SceltaPrezzo::Prezzo1}));
    EXPECT_EQ(o.righe[1].descrizione, "VITI DA LEGNO");
    EXPECT_EQ(o.righe[1].quantita, 3);
    EXPECT_EQ(o.righe[1].sconto1, 5);
    EXPECT_EQ(o.righe[2].descrizione, "CONSEGNA URGENTE");
    // The save asked for a reload, which the register's activation made.
    EXPECT_EQ(cell(2, 4), "ORDINE TELEFONICO");

    // The next new order proposes the number after the one used; its rows start empty.
    list().bottone[amborc::bottoneNuovo].click();
    EXPECT_EQ(header().Text3[0].text(), "59");
    header().bottone[1].click();
    EXPECT_EQ(rows().righe.righe[1].descrizione.find_first_not_of(' '), std::string::npos);
}

// Two desks open a new order at once, both proposed 58. Desk A stores first; desk B's store is
// refused, saying so, with its rows kept and 59 in its number box, and its next store takes 59.
// An order typed as 10 afterwards is stored without taking the last number below 59.
TEST_F(NewOrder, ANumberAnotherDeskStoredMeanwhileIsRefusedAndTheLastNeverGoesDown)
{
    ambtest::HeadlessHost otherHost;
    std::unique_ptr<amborc::Program> other;
    ambtest::startModule(other, otherHost, install(), {}, ambtest::Messages::Acknowledged);
    other->amborc().bottone[amborc::bottoneNuovo].click();
    ASSERT_EQ(other->amborcx().Text3[0].text(), "58");
    other->amborcx().HScroll1.setValue(1);
    other->amborcx().Text3[1].setText("16/03/2024");
    other->amborcx().bottone[1].click();
    ASSERT_TRUE(other->amborcs().visible());
    other->amborcs().righe.righe[1].descrizione = "RIGA DELLA SECONDA POSTAZIONE";

    toRows();
    host.answerNext(MsgResult::No, "Stampare l'ordine?");
    rows().comando[amborc::righeSalva].click();
    ASSERT_EQ(counter(Slot::OrdiniClienti).count, 2);
    EXPECT_EQ(readOrder(2).numero, "58");

    otherHost.clearMessages();
    other->amborcs().comando[amborc::righeSalva].click();
    EXPECT_EQ(otherHost.lastMessage().text,
              "Il numero 58 è già stato usato da un altro documento: si propone il numero 59");
    EXPECT_TRUE(other->amborcs().visible());
    EXPECT_EQ(other->amborcs().righe.righe[1].descrizione, "RIGA DELLA SECONDA POSTAZIONE");
    EXPECT_EQ(other->amborcx().Text3[0].text(), "59");
    EXPECT_EQ(counter(Slot::OrdiniClienti).count, 2);
    otherHost.answerNext(MsgResult::No, "Stampare l'ordine?");
    other->amborcs().comando[amborc::righeSalva].click();
    EXPECT_FALSE(other->amborcs().visible());
    ASSERT_EQ(counter(Slot::OrdiniClienti).count, 3);
    EXPECT_EQ(readOrder(3).numero, "59");
    EXPECT_EQ(readOrder(3).righe[1].descrizione, "RIGA DELLA SECONDA POSTAZIONE");
    EXPECT_EQ(counter(Slot::OrdiniClienti).lastNumber, 59);

    toRows("10");
    host.answerNext(MsgResult::No, "Stampare l'ordine?");
    rows().comando[amborc::righeSalva].click();
    ASSERT_EQ(counter(Slot::OrdiniClienti).count, 4);
    EXPECT_EQ(readOrder(4).numero, "10");
    EXPECT_EQ(counter(Slot::OrdiniClienti).lastNumber, 59);
    other->endProgram();
}

TEST_F(NewOrder, LeavingStoresNothingAndAFullArchiveKeepsTheRows)
{
    toRows();
    rows().comando[amborc::righeChiudi].click();
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(counter(Slot::OrdiniClienti).count, 1);

    toRows();
    rows().righe.righe[1].descrizione = "RIGA";
    amb::records::RecContatore full;
    full.count = 32767;
    writeCounter(Slot::OrdiniClienti, full);
    rows().comando[amborc::righeSalva].click();
    EXPECT_NE(host.lastMessage().text.find("ambrelo.orc"), std::string::npos)
        << host.lastMessage().text;
    EXPECT_NE(host.lastMessage().text.find("32767 ordini"), std::string::npos);
    EXPECT_TRUE(rows().visible());
    EXPECT_EQ(rows().righe.righe[1].descrizione, "RIGA");
    EXPECT_EQ(counter(Slot::OrdiniClienti).count, 32767);
}

// A stored order picked in the import list gives the new order its lines; the deleted
// orders are not listed, those of every customer are; the back button imports nothing.
TEST_F(NewOrder, AStoredOrderPickedInTheListGivesItsLines)
{
    Ordine stored = order("7", 1, "20240201", "DA COPIARE");
    stored.righe[1].iva = 2;
    stored.righe[1].sconto2 = 3;
    stored.righe[2].descrizione = std::string(40, 'A') + std::string(10, 'B');
    ASSERT_EQ(storeOrder(stored), 2);
    ASSERT_EQ(storeOrder(order("8", 2, "20240202", "ELIMINATO")), 3);
    {
        vb::Err err;
        vb::Archive<amb::records::RecRigaOrd> orc(err);
        ASSERT_TRUE(orc.open(companyFile("ambrelo.orc")));
        ASSERT_EQ(amb::archives::eliminaordine(orc, 3), std::nullopt);
    }
    toRows();
    struct Pick
    {
        int row; // 0: the back button
        std::string firstLine;
    };
    for (const Pick& p : {Pick{0, ""}, Pick{2, "RIGA 7"}}) {
        SCOPED_TRACE(p.row);
        bool inputWhileOpen = true;
        std::vector<std::string> listed;
        host.whenModal("ambpref", [&](forms::Form& f) {
            auto& pick = static_cast<amb::ambpref::Ambpref&>(f);
            inputWhileOpen = program->app().acceptsInput(rows());
            for (int r = 1; r < pick.elenco.rows(); ++r)
                listed.push_back(vb::trim(pick.elenco.textMatrix(r, 0)));
            if (p.row > 0)
                pick.elenco.userClickCell(p.row, 1);
            else
                pick.bottone[0].click();
        });
        rows().comando[amborc::righeImportaOrdine].click();
        EXPECT_FALSE(inputWhileOpen);
        // Block 1 (an empty order of the count set up) and block 2; not the deleted block 3.
        ASSERT_GE(listed.size(), 2u);
        EXPECT_EQ(listed[1], "7");
        EXPECT_EQ(std::count(listed.begin(), listed.end(), "8"), 0);
        EXPECT_EQ(vb::trim(rows().righe.righe[1].descrizione), p.firstLine);
    }
    const auto& l1 = rows().righe.righe[1];
    EXPECT_EQ(l1.quantita, 2);
    EXPECT_EQ(l1.prezzo, 10);
    EXPECT_EQ(l1.iva, 2);
    EXPECT_EQ(l1.sconto2, 3);
    EXPECT_EQ(vb::trim(rows().righe.righe[2].descrizione),
              std::string(40, 'A') + std::string(10, 'B'));
}

// The customer's quotes picked in their list add their lines after the last line in use;
// deleted quotes and those of other customers are not listed; the back button adds nothing.
TEST_F(NewOrder, AQuoteOfTheCustomerPickedInItsListAddsItsLines)
{
    const auto storeQuote = [this](const char* numero, int16_t cliente, bool deleted) {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<amb::records::RecRigaPrev> prv(err);
        EXPECT_TRUE(tot.open(companyFile("ambrelo.tot")));
        EXPECT_TRUE(prv.open(companyFile("ambrelo.prv")));
        amb::archives::Preventivo p;
        p.numero = numero;
        p.datapreventivo = "20240110";
        p.cliente = cliente;
        p.testi[0][0] = std::string("PREVENTIVO ") + numero;
        p.righe[1] = {0, std::string("POSA ") + numero, "H", 2, 40, 10, 0, 1};
        const auto added = amb::archives::nuovopreventivo(tot, prv, p, 45000);
        ASSERT_GT(added.block, 0) << added.messaggio;
        if (deleted) {
            EXPECT_EQ(amb::archives::marcaeliminato(prv, added.block, 1), std::nullopt);
        }
    };
    storeQuote("1", 2, false);
    storeQuote("2", 1, false);
    storeQuote("3", 2, true);
    storeQuote("4", 2, false);
    toRows();
    rows().righe.righe[1].descrizione = "PRIMA RIGA";
    amb::ambpref::SceltaPreventivo& pick = program->amborcb();

    rows().comando[amborc::righeImportaPreventivo].click();
    ASSERT_TRUE(pick.visible());
    EXPECT_FALSE(rows().visible());
    EXPECT_EQ(pick.caption(), "Seleziona preventivo da importare");
    std::vector<std::string> listed;
    for (int r = 1; r < pick.elenco.rows(); ++r)
        listed.push_back(vb::trim(pick.elenco.textMatrix(r, 0)));
    EXPECT_EQ(listed.size(), 27u);
    EXPECT_EQ(std::vector<std::string>(listed.begin(), listed.begin() + 3),
              (std::vector<std::string>{"1", "4", ""}));
    pick.bottone[0].click();
    EXPECT_TRUE(rows().visible());
    EXPECT_EQ(vb::trim(rows().righe.righe[2].descrizione), "");

    rows().comando[amborc::righeImportaPreventivo].click();
    pick.elenco.userClickCell(2, 1);
    EXPECT_FALSE(pick.visible());
    ASSERT_TRUE(rows().visible());
    EXPECT_EQ(vb::trim(rows().righe.righe[1].descrizione), "PRIMA RIGA");
    EXPECT_EQ(vb::trim(rows().righe.righe[2].descrizione), "POSA 4");
    EXPECT_EQ(rows().righe.righe[2].quantita, 2);
    EXPECT_EQ(rows().righe.righe[2].prezzo, 40);
    EXPECT_EQ(rows().righe.righe[2].sconto1, 10);
    // The close box goes back to the rows and adds nothing.
    rows().comando[amborc::righeImportaPreventivo].click();
    pick.userClose();
    EXPECT_TRUE(rows().visible());
    EXPECT_EQ(vb::trim(rows().righe.righe[3].descrizione), "");
}

} // namespace
