// The replenishment of deposits: the customer's open deposit rows chosen, sent again as a sale
// with a DDT at the rows form's confirmation, the deposits' rows left as they are.

#include "purchases/ambdep/tests/ambdep_fixture.h"

#include "common/fulfilment/ddt_rows.h"
#include "common/records/ddt.h"
#include "platform/testing/hand_bytes.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/textfile.h"
#include "purchases/ambdep/amborca.h"
#include "purchases/ambdep/amborcc.h"
#include "purchases/ambdep/amborcr.h"

#include <string>
#include <vector>

namespace {

using amb::archives::primorecordordine;
using amb::fulfilment::colonnaDaEvadere;
using amb::fulfilment::colonnaEvaso;
using amb::fulfilment::comandoAnnulla;
using amb::fulfilment::comandoConferma;
using amb::records::RecRigaOrd;
using ambtest::f64;
using ambtest::i16;
using ambtest::pad;
using forms::MsgResult;

class Replenishment : public DepositProgram
{
protected:
    void SetUp() override
    {
        DepositProgram::SetUp();
        amb::records::RecContatore ddts;
        ddts.lastNumber = 11;
        ddts.serial = 4;
        writeCounter(Slot::DocumentiTrasporto, ddts);
        startProgram();
        // Deposit 1 of customer 2: ten at 100.00 less 10 % and 5 %; its DDT is not printed.
        toRows();
        typeTenScrews();
        rows().righe.righe[1].sconto1 = 10;
        rows().righe.righe[1].sconto2 = 5;
        host.answerNext(MsgResult::No, "Stampare il documento di trasporto?");
        rows().comando[ambdep::comandoConferma].click();
        ASSERT_TRUE(list().visible());
        ASSERT_EQ(stock(), 40);
        ASSERT_EQ(counter(Slot::DocumentiTrasporto).count, 0);
    }
    ambdep::Amborcc& testata() { return program->amborcc(); }
    ambdep::Amborcr& choice() { return program->amborcr(); }
    ambdep::Amborca& ddtRows() { return program->amborca(); }
    // Deposit 2 of customer 2, as an extinction of all its goods leaves it: its one article
    // row all returned, a description row left.
    void putEmptyDeposit()
    {
        vb::Err err;
        vb::Archive<RecRigaOrd> dep(err);
        ASSERT_TRUE(dep.open(companyFile("ambrelo.dep")));
        RecRigaOrd vuoto;
        vuoto.numero = "2";
        vuoto.data = "20240301";
        vuoto.cliente = 2;
        for (long k = 1; k <= 200; ++k) {
            RecRigaOrd r = vuoto;
            if (k == 1) {
                r.articolo = 1;
                r.quantita = 4;
                r.evaso = 4;
            } else if (k == 2) {
                r.descrizione = "SOLO NOTA";
            }
            ASSERT_TRUE(dep.put(primorecordordine(2) + k - 1, r));
        }
        amb::records::RecContatore c = counter(Slot::ContiDeposito);
        c.count = 2;
        writeCounter(Slot::ContiDeposito, c);
    }
    // From the register to the deposit rows of customer 2, the DDT dated 20/03/2024.
    void openChoice()
    {
        list().bottone[ambdep::bottoneReintegro].click();
        ASSERT_TRUE(testata().visible());
        EXPECT_EQ(testata().caption(), "Reintegro conto deposito");
        EXPECT_EQ(testata().Text3[0].text(),
                  std::to_string(counter(Slot::DocumentiTrasporto).lastNumber + 1));
        testata().HScroll1.setValue(2);
        testata().Text3[1].setText("20/03/2024");
        testata().bottone[1].click();
        ASSERT_TRUE(choice().visible());
        ASSERT_FALSE(testata().visible());
    }
    // Three of the ten held, typed in "Reintegro", handed to the DDT rows.
    void handOverThree()
    {
        openChoice();
        choice().elenco.userClickCell(1, colonnaEvaso);
        ASSERT_TRUE(choice().quantita.visible());
        choice().quantita.setText("3");
        choice().quantita.userKeyPress(13);
        choice().bottone[1].click();
        ASSERT_TRUE(ddtRows().visible());
        ddtRows().text.setText("20/03/2024");
    }
    std::string bytesOf(const char* name) { return readBytes(companyFile(name)); }
};

TEST_F(Replenishment, TheChoiceListsWhatEachRowHoldsUnderTheDepositHeadings)
{
    putEmptyDeposit();
    openChoice();
    const forms::FlexGrid& g = choice().elenco;
    EXPECT_EQ(choice().caption(), "Reintegro deposito");
    const std::vector<std::string> titoli = {"Deposito", "Data",       "Descrizione ordine",
                                             "Articolo", "Consegnato", "In giacenza",
                                             "Reintegro"};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(g.textMatrix(0, c), titoli[static_cast<size_t>(c)]);
    EXPECT_EQ(vb::trim(g.textMatrix(1, 0)), "1");
    EXPECT_EQ(vb::trim(g.textMatrix(1, 4)), "10,00");
    EXPECT_EQ(vb::trim(g.textMatrix(1, colonnaDaEvadere)), "10,00");
    // The extinguished row is left out; the description row lists its deposit.
    EXPECT_EQ(vb::trim(g.textMatrix(2, 0)), "2");
    EXPECT_EQ(vb::trim(g.textMatrix(2, 3)), "SOLO NOTA");
    EXPECT_EQ(vb::trim(g.textMatrix(3, 0)), "");
    // A click on "In giacenza" takes what the row holds; a typed quantity is not compared with
    // it.
    choice().elenco.userClickCell(1, colonnaDaEvadere);
    EXPECT_EQ(vb::trim(g.textMatrix(1, colonnaEvaso)), "10,00");
    choice().elenco.userClickCell(1, colonnaEvaso);
    EXPECT_TRUE(choice().elenco.enabled());
    EXPECT_FALSE(choice().bottone[1].visible());
    choice().quantita.setText("25");
    choice().quantita.userKeyPress(13);
    EXPECT_EQ(vb::trim(g.textMatrix(1, colonnaEvaso)), "25,00");
    EXPECT_TRUE(choice().bottone[1].visible());
}

// Three at 100.00 less 10 % and 5 %: the stock falls by 3, the sales by 3 x 85.50 = 256.50.
TEST_F(Replenishment, ConfirmIssuesAsASaleAndRegistersTheDdt)
{
    const std::string deposito = bytesOf("ambrelo.dep");
    handOverThree();
    EXPECT_EQ(ddtRows().caption(), "Reintegro deposito - generazione DDT e movimento di magazzino");
    EXPECT_EQ(ddtRows().Text1[1].text(), "DDT n.12");
    EXPECT_EQ(ddtRows().Text1[0].text(), "");
    EXPECT_EQ(ddtRows().scarica.value(), forms::CheckBox::Checked);
    EXPECT_EQ(ddtRows().righe.righe[1].quantita, 3);
    EXPECT_EQ(ddtRows().righe.righe[1].sconto1, 10);
    EXPECT_EQ(ddtRows().righe.righe[1].sconto2, 5);
    host.answerNext(MsgResult::Yes, "Stampare il documento di trasporto?");
    host.answerNext(MsgResult::No, "Iniziare la stampa?");
    ddtRows().comando[comandoConferma].click();
    ASSERT_TRUE(list().visible());
    EXPECT_FALSE(ddtRows().visible());

    vb::Err err;
    vb::Archive<amb::records::RecArticolo> art(err);
    ASSERT_TRUE(art.open(companyFile("ambrelo.art")));
    const amb::records::RecArticolo a = art.get(1);
    EXPECT_EQ(a.disponibile, 37);
    EXPECT_EQ(a.qtavenduta, 3);
    EXPECT_NEAR(a.importovendite, 256.5, 1e-9);

    const amb::records::RecMovMag m = movement(2);
    const double key = m.marcatempo;
    EXPECT_GT(key, 45000);
    EXPECT_EQ(bytesOf("ambrelo.mag").substr(94), "20240320" + pad("", 40) + i16(1) +
                                                     pad("DDT n.12", 12) + f64(key) + i16(1) +
                                                     i16(2) + f64(3) + f64(85.5) + i16(1) + i16(0));
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 2);
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).changed, 1);

    const amb::records::RecContatore s12 = counter(Slot::DocumentiTrasporto);
    EXPECT_EQ(s12.count, 1);
    EXPECT_EQ(s12.lastNumber, 12);
    EXPECT_EQ(s12.serial, 5);
    EXPECT_EQ(bytesOf("ambrelo.bol"), i16(12) + "20240320" + i16(0) + pad("", 15) + pad("", 36) +
                                          ambtest::f32(5) + f64(0) + f64(key) + i16(1) +
                                          pad("", 2) + i16(2) + i16(0) + i16(0) + i16(0) + i16(0));
    const std::vector<std::string> body = vb::readTextFile(err, companyFile("b5"));
    ASSERT_EQ(body.size(), 2020u);
    EXPECT_EQ(body[0], " 2 ");
    EXPECT_EQ(body[1], "12");
    EXPECT_EQ(body[2], "20/03/2024");
    EXPECT_EQ(body[10], " 1 ");
    EXPECT_EQ(body[12], pad("VITE", 15));
    EXPECT_EQ(body[15], " 10 ");
    EXPECT_EQ(body[16], " 5 ");
    EXPECT_EQ(body[18], " 3 ");
    EXPECT_EQ(body[19], " 100 ");
    EXPECT_EQ(body[20], " 0 ");
    // The deposit keeps every byte: neither its quantities nor its returned ones change.
    EXPECT_EQ(bytesOf("ambrelo.dep"), deposito);
}

// Not issued from stock: no date check, no article or movement written, and the DDT carries the
// mark and no movement link. Issued above the stock: the question's No drops the line from the
// movements and the DDT.
TEST_F(Replenishment, WithoutTheStockIssueOrOnNoToTheStockQuestionNothingMoves)
{
    const std::string articoli = bytesOf("ambrelo.art");
    handOverThree();
    ddtRows().scarica.setValue(forms::CheckBox::Unchecked);
    host.answerNext(MsgResult::Yes, "Stampare il documento di trasporto?");
    host.answerNext(MsgResult::No, "Iniziare la stampa?");
    ddtRows().comando[comandoConferma].click();
    ASSERT_TRUE(list().visible());
    EXPECT_EQ(bytesOf("ambrelo.art"), articoli);
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 1);
    EXPECT_EQ(ddt(1).noscarico, 1);
    EXPECT_EQ(ddt(1).marcatempo, 0);

    handOverThree();
    ddtRows().scarica.setValue(forms::CheckBox::Checked);
    ddtRows().righe.righe[1].quantita = 45;
    host.answerNext(MsgResult::No,
                    "La giacenza dell' articolo VITE Articolo VITE è insufficiente. Lo si "
                    "deve scaricare ugualmente?");
    host.answerNext(MsgResult::Yes, "Stampare il documento di trasporto?");
    host.answerNext(MsgResult::No, "Iniziare la stampa?");
    ddtRows().comando[comandoConferma].click();
    ASSERT_TRUE(list().visible());
    EXPECT_EQ(stock(), 40);
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 1);
    ASSERT_EQ(counter(Slot::DocumentiTrasporto).count, 2);
    vb::Err err;
    const std::vector<std::string> body = vb::readTextFile(err, companyFile("b6"));
    ASSERT_EQ(body.size(), 2020u);
    EXPECT_EQ(body[10], " 0 ");
    EXPECT_EQ(body[18], " 0 ");
}

// "Aggiorna dati spedizione cliente" takes the destination and carrier the deposit stored.
TEST_F(Replenishment, TheDepositsShippingDataReplaceTheHeadersWhenAsked)
{
    openChoice();
    testata().Text2[8].setText("ALTRA DESTINAZIONE");
    testata().Text2[17].setText("ALTRO VETTORE");
    choice().aggiorna.setValue(forms::CheckBox::Checked);
    choice().elenco.userClickCell(1, colonnaDaEvadere);
    choice().bottone[1].click();
    ASSERT_TRUE(ddtRows().visible());
    EXPECT_EQ(testata().Text2[8].text(), "VERDI MAGAZZINO");
    EXPECT_EQ(testata().Text2[17].text(), "CORRIERE");
}

// A deposit listed with nothing held is extinguished at "Conferma", not at the hand-over, even
// when none of its rows was chosen; "Annulla" writes nothing at all.
TEST_F(Replenishment, TheEmptyDepositIsMarkedAtConfirmAndCancelWritesNothing)
{
    putEmptyDeposit();
    const std::vector<const char*> files = {"ambrelo.dep", "ambrelo.art", "ambrelo.mag",
                                            "ambrelo.tot", "ambrelo.bol"};
    std::vector<std::string> before;
    for (const char* f : files)
        before.push_back(bytesOf(f));
    handOverThree();
    EXPECT_EQ(readDeposit(2).ordineevaso, 0);
    host.answerNext(MsgResult::No, "Confermi l'annullamento del movimento di magazzino?");
    ddtRows().comando[comandoAnnulla].click();
    EXPECT_TRUE(ddtRows().visible());
    host.answerNext(MsgResult::Yes, "Confermi l'annullamento del movimento di magazzino?");
    ddtRows().comando[comandoAnnulla].click();
    ASSERT_TRUE(list().visible());
    EXPECT_FALSE(ddtRows().visible());
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(bytesOf(files[i]), before[i]) << files[i];

    handOverThree();
    host.answerNext(MsgResult::No, "Stampare il documento di trasporto?");
    ddtRows().comando[comandoConferma].click();
    ASSERT_TRUE(list().visible());
    EXPECT_EQ(readDeposit(2).ordineevaso, 1);
    EXPECT_EQ(readDeposit(1).ordineevaso, 0);
    EXPECT_EQ(readDeposit(1).righe[1].quantita, 10);
    EXPECT_EQ(readDeposit(1).righe[1].evaso, 0);
    EXPECT_EQ(readDeposit(2).righe[1].evaso, 4);
    EXPECT_EQ(stock(), 37);
    // Goods that left the stock have their DDT registered all the same; it is not printed.
    EXPECT_EQ(counter(Slot::DocumentiTrasporto).count, 1);
    EXPECT_EQ(ddt(1).marcatempo, movement(2).marcatempo);
    EXPECT_EQ(vb::trim(list().elenco.textMatrix(2, ambdep::colonnaScadenza)), "ESTINTO");
}

// The deposit's own cells of the DDT rows: the VAT list over the cell, on the row's code kept
// within 1 .. 24, and the list button that switches the stored articles on.
TEST_F(Replenishment, TheVatCellAndTheListButtonOfTheDdtRows)
{
    handOverThree();
    auto& righe = ddtRows().righe;
    struct Case
    {
        int16_t iva;
        int voce;
    };
    for (const Case& k : {Case{5, 4}, Case{0, 0}, Case{30, 23}}) {
        SCOPED_TRACE(k.iva);
        righe.righe[1].iva = k.iva;
        righe.VScroll1_Change();
        righe.civ[0].setFocus();
        EXPECT_TRUE(righe.Combo1.visible());
        EXPECT_EQ(righe.Combo1.listIndex(), k.voce);
        EXPECT_EQ(righe.righe[1].iva, k.iva);
        righe.Combo1.setVisible(false);
    }
    righe.command3d3.click();
    EXPECT_TRUE(righe.List1.visible());
    EXPECT_EQ(program->app().focusedControl(), &righe.artic[righe.rigacorrente]);
}

TEST_F(Replenishment, TheThreeWindowsKeepTheirControlsInsideWithoutCoveringEachOther)
{
    const auto expectLaidOut = [](const forms::Form& f) {
        SCOPED_TRACE(f.name());
        ASSERT_TRUE(f.visible());
        EXPECT_EQ(ambtest::layoutFaults(f), std::vector<std::string>{});
    };
    list().bottone[ambdep::bottoneReintegro].click();
    expectLaidOut(testata());
    testata().HScroll1.setValue(2);
    testata().bottone[1].click();
    expectLaidOut(choice());
    choice().elenco.userClickCell(1, amb::fulfilment::colonnaOrdine);
    choice().bottone[1].click();
    expectLaidOut(ddtRows());
}

TEST_F(Replenishment, WithoutCustomersTheButtonOpensNothing)
{
    setCount(Slot::Clienti, 0);
    host.answerNext(MsgResult::Ok, "Nessun cliente memorizzato");
    list().bottone[ambdep::bottoneReintegro].click();
    EXPECT_TRUE(list().visible());
    EXPECT_FALSE(testata().visible());
}

} // namespace
