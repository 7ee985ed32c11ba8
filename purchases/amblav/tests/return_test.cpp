// The return of processed goods: the customer's open entry rows chosen, handed to the DDT rows
// form with one "Rif. Vs. DDT" line per entry, and written at its confirmation only.

#include "purchases/amblav/tests/amblav_fixture.h"

#include "common/archives/rows_file.h"
#include "common/fulfilment/ddt_rows.h"
#include "common/records/ddt.h"
#include "purchases/amblav/amborca.h"
#include "purchases/amblav/amborcc.h"
#include "purchases/amblav/amborcr.h"

#include "platform/vb/numbers.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using amb::fulfilment::colonnaDaEvadere;
using amb::fulfilment::colonnaEvaso;
using amb::records::RecMovMag;
using forms::MsgResult;

// A loaded entry of customer 2, with 10 STAMPO and 4 PIASTRA, is stored through the program's own
// windows before a test begins. The tests then go from the register to the customer choice, the
// row choice and the DDT rows form, and look at stock, movements and entry rows in the archives.
// Nothing is written before the form is confirmed, so they check both sides of that step, along
// with its cancelling and a second program working on the same files.
class Return : public LavProgram
{
protected:
    void SetUp() override
    {
        LavProgram::SetUp();
        putCustomer(1, "ROSSI MARIO");
        putCustomer(2, "VERDI LUCA");
        putArticle(1, "STAMPO", 0);
        // These two quantities start at values other than 0, so a return that touched them would
        // show.
        putArticle(2, "PIASTRA", 0, [](amb::records::RecArticolo& a) {
            a.impegnato = 7;
            a.ordinatoclienti = 9;
        });
        startProgram();
        toNewRows(2, "DDT 77/24");
        putRow(rows(), 1, 1, "STAMPO", 10);
        putRow(rows(), 2, 2, "PIASTRA", 4);
        rows().comando[amblav::comandoConferma].click();
        ASSERT_EQ(stock(1), 10);
    }
    amblav::Amborcr& choice() { return program->amborcr(); }
    amblav::Amborca& ddt() { return program->amborca(); }
    // From the register to the row choice of customer 2.
    void openChoice()
    {
        list().bottone[amblav::bottoneScarico].click();
        ASSERT_TRUE(program->amborcc().visible());
        // The scroll bar selects the customer by number, here VERDI LUCA.
        program->amborcc().HScroll1.setValue(2);
        program->amborcc().bottone[1].click();
        ASSERT_TRUE(choice().visible());
    }
    // A click on the cell opens the quantity box, and key 13, Return, submits the text. A refused
    // quantity leaves the box open.
    void typeQuantity(int r, const std::string& text)
    {
        choice().elenco.userClickCell(r, colonnaEvaso);
        ASSERT_TRUE(choice().quantita.visible());
        choice().quantita.setText(text);
        choice().quantita.userKeyPress(13);
    }
    // 6 of the 10 STAMPO and the 4 PIASTRA handed to the rows form.
    void handOver()
    {
        openChoice();
        typeQuantity(1, "6");
        // A click in this column takes what is left of the row, the 4 PIASTRA, with no quantity
        // typed.
        choice().elenco.userClickCell(2, colonnaDaEvadere);
        choice().bottone[1].click();
        ASSERT_TRUE(ddt().visible());
    }
};

TEST_F(Return, TwoRowsOfOneEntryGetOneReferenceLine)
{
    handOver();
    // This grid has no heading row, so row 0 is the first line of the DDT.
    EXPECT_EQ(vb::trim(ddt().elenco.textMatrix(0, 1)), "Rif. Vs. DDT DDT 77/24");
    // The reference line has no article number; the goods below it carry 1 and 2.
    EXPECT_EQ(vb::trim(ddt().elenco.textMatrix(0, 0)), "");
    EXPECT_EQ(vb::trim(ddt().elenco.textMatrix(1, 0)), "1");
    EXPECT_EQ(vb::val(ddt().elenco.textMatrix(1, 2)), 6);
    EXPECT_EQ(vb::trim(ddt().elenco.textMatrix(2, 0)), "2");
    EXPECT_EQ(vb::val(ddt().elenco.textMatrix(2, 2)), 4);
    // The two rows come from the same entry, so no second reference follows.
    EXPECT_EQ(vb::trim(ddt().elenco.textMatrix(3, 1)), "");
    // Nothing is written at the hand-over.
    EXPECT_EQ(readEntry(1).righe[1].evaso, 0);
    EXPECT_EQ(stock(1), 10);
}

TEST_F(Return, ConfirmIssuesTheGoodsAndRecordsTheReturnedQuantities)
{
    handOver();
    // Answers are queued in the order of the questions: yes to the document, then no to starting
    // the print.
    host.answerNext(MsgResult::Yes, "Stampare il documento di trasporto?");
    host.answerNext(MsgResult::No, "Iniziare la stampa?");
    ddt().comando[amb::fulfilment::comandoConferma].click();
    ASSERT_TRUE(list().visible());
    // 10 less 6 leaves 4 STAMPO, and 4 less 4 leaves no PIASTRA.
    EXPECT_EQ(stock(1), 4);
    EXPECT_EQ(stock(2), 0);
    const amb::archives::Ordine o = readEntry(1);
    EXPECT_EQ(o.righe[1].evaso, 6);
    EXPECT_EQ(o.righe[2].evaso, 4);
    // The entry stays open, since 4 STAMPO are still held.
    EXPECT_EQ(o.ordineevaso, 0);
    // The entry raised neither quantity: the return leaves both.
    vb::Err err;
    vb::Archive<amb::records::RecArticolo> art(err);
    ASSERT_TRUE(art.open(companyFile("ambrelo.art")));
    EXPECT_EQ(art.get(2).impegnato, 7);
    EXPECT_EQ(art.get(2).ordinatoclienti, 9);
    // Not to be invoiced: kind 0, value 0, and the DDT says so.
    const auto m = movements();
    // Two movements from the load and two from the return. The list counts from 0, so m[2] is the
    // issue of the 6 STAMPO.
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[2].progressivi, 0);
    EXPECT_EQ(m[2].prezzo, 0);
    EXPECT_EQ(m[2].tipo, 1);
    EXPECT_EQ(m[2].quantita, 6);
    ASSERT_EQ(counter(Slot::DocumentiTrasporto).count, 1);
    vb::Archive<amb::records::RecDdt> bol(err);
    ASSERT_TRUE(bol.open(companyFile("ambrelo.bol")));
    EXPECT_EQ(bol.get(1).fatturare,
              static_cast<int16_t>(amb::records::StatoFatturazione::NonFatturare));
}

TEST_F(Return, ADdtToInvoiceIssuesAtTheNetPriceAsASale)
{
    handOver();
    // Row 1 is the reference line, so row 2 is the STAMPO: 10 less 10% gives the 9 expected in the
    // movement.
    ddt().righe.righe[2].prezzo = 10;
    ddt().righe.righe[2].sconto1 = 10;
    ddt().fatturare.setValue(forms::CheckBox::Checked);
    host.answerNext(MsgResult::No, "Stampare il documento di trasporto?");
    ddt().comando[amb::fulfilment::comandoConferma].click();
    const auto m = movements();
    ASSERT_EQ(m.size(), 4u);
    // To be invoiced, the issue has kind 1 where the plain return has 0.
    EXPECT_EQ(m[2].progressivi, 1);
    EXPECT_EQ(m[2].prezzo, 9);
}

TEST_F(Return, WhatIsHeldIsReturnedAtMostAndAllReturnedFulfilsTheEntry)
{
    openChoice();
    // One more than the 10 held: the quantity is refused and the box stays open to be corrected.
    typeQuantity(1, "11");
    EXPECT_EQ(host.lastMessage().text,
              "La quantità evasa non può superare la quantità ancora da evadere");
    EXPECT_TRUE(choice().quantita.visible());
    choice().quantita.setText("10");
    choice().quantita.userKeyPress(13);
    choice().elenco.userClickCell(2, colonnaDaEvadere);
    choice().bottone[1].click();
    host.answerNext(MsgResult::No, "Stampare il documento di trasporto?");
    ddt().comando[amb::fulfilment::comandoConferma].click();
    // 10 of 10 and 4 of 4 have gone back, so the confirmation also marks the entry as fulfilled.
    EXPECT_EQ(readEntry(1).ordineevaso, 1);
    list().bottone[amblav::bottoneAggiorna].click();
    EXPECT_EQ(cell(1, 5), "EVASO");
}

// Between "Continua" and "Conferma" another desk, with its own program, returns entries from
// its own list: an entry it returned whole is left out of this return, its reference line
// with it, and named; the goods go back once and, with nothing left, no second DDT is made.
TEST_F(Return, EntriesAnotherDeskReturnedSinceTheListAreNotReturnedTwice)
{
    const std::string intestazione =
        "Queste righe sono cambiate da quando sono state elencate e non sono state evase:\n";
    struct Case
    {
        const char* what;
        // Rows 1 and 2 of the grid belong to the first entry and row 3 to the second, hence {1}
        // and {1, 3}.
        std::vector<int> elsewhere; // the grid rows of the entries the other desk returns
        long ddt;
        std::vector<std::string> lines; // this desk's DDT, when it makes one
        std::string said;
    };
    const Case cases[] = {
        {"the first entry",
         {1},
         2,
         {"Rif. Vs. DDT DDT 78/24", "STAMPO"},
         intestazione + "Lavoro 1: già evaso da un'altra postazione\n"
                        "Sono state registrate solo le altre righe."},
        {"both entries",
         {1, 3},
         1,
         {},
         intestazione + "Lavoro 1: già evaso da un'altra postazione\n"
                        "Lavoro 2: già evaso da un'altra postazione\n"
                        "Non è stato registrato nulla."},
    };
    // A second entry of customer 2: 5 STAMPO.
    toNewRows(2, "DDT 78/24");
    putRow(rows(), 1, 1, "STAMPO", 5);
    rows().comando[amblav::comandoConferma].click();
    ASSERT_EQ(stock(1), 15);
    // Kept with both entries loaded and nothing returned, so the cases start from the same
    // archives.
    const KeptFiles initial =
        keep({"ambrelo.lav", "ambrelo.art", "ambrelo.tot", "ambrelo.mag", "ambrelo.bol"});
    // Yes to the shortage question lets an issue through even without stock. Goods returned twice
    // would then drive the stock below zero, where the checks see it, instead of being held back
    // by the question.
    const auto answers = [](ambtest::HeadlessHost& h) {
        h.answerWhenShown("Stampare il documento di trasporto?", MsgResult::No);
        for (const char* a : {"STAMPO Articolo STAMPO", "PIASTRA Articolo PIASTRA"})
            h.answerWhenShown("La giacenza dell' articolo " + std::string(a) +
                                  " è insufficiente. Lo si deve scaricare ugualmente?",
                              MsgResult::Yes);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old program is gone before its files are replaced, and the new one starts on the
        // restored ones.
        program.reset();
        putBack(initial);
        // The files with the DDT rows are not among those kept, so they are removed; otherwise a
        // case could read the rows of the one before.
        std::remove(companyFile("b1").c_str());
        std::remove(companyFile("b2").c_str());
        startProgram();
        answers(host);
        openChoice();
        // A click in the order column takes the whole entry: row 1 for the first, row 3 for the
        // second.
        choice().elenco.userClickCell(1, amb::fulfilment::colonnaOrdine);
        choice().elenco.userClickCell(3, amb::fulfilment::colonnaOrdine);
        choice().bottone[1].click();
        ASSERT_TRUE(ddt().visible());
        {
            // The second program lives only in this block and is declared after its host, so it is
            // destroyed before it. Its return is complete when this desk confirms a choice made
            // earlier.
            ambtest::HeadlessHost otherHost;
            std::unique_ptr<amblav::Program> other;
            ambtest::startModule(other, otherHost, install(), {}, ambtest::Messages::Acknowledged);
            answers(otherHost);
            other->amblav().bottone[amblav::bottoneScarico].click();
            other->amborcc().HScroll1.setValue(2);
            other->amborcc().bottone[1].click();
            ASSERT_TRUE(other->amborcr().visible());
            for (const int g : c.elsewhere)
                other->amborcr().elenco.userClickCell(g, amb::fulfilment::colonnaOrdine);
            other->amborcr().bottone[1].click();
            other->amborca().comando[amb::fulfilment::comandoConferma].click();
            ASSERT_TRUE(other->amblav().visible());
        }
        // The other desk took DDT 1.
        program->amborcc().Text3[0].setText("2");
        // Earlier messages are dropped, so the last one can only come from this confirmation.
        host.clearMessages();
        ddt().comando[amb::fulfilment::comandoConferma].click();
        ASSERT_TRUE(list().visible());
        EXPECT_EQ(host.lastMessage().text, c.said);
        // Every STAMPO and PIASTRA went back to the customer once.
        EXPECT_EQ(stock(1), 0);
        EXPECT_EQ(stock(2), 0);
        // Three loads and three returns, STAMPO 10, PIASTRA 4 and STAMPO 5, whichever desk made
        // them.
        EXPECT_EQ(movements().size(), 3u + 3u);
        EXPECT_EQ(readEntry(1).righe[1].evaso, 10);
        EXPECT_EQ(readEntry(2).righe[1].evaso, 5);
        // When the other desk returned both entries, its DDT stays the only one.
        ASSERT_EQ(counter(Slot::DocumentiTrasporto).count, c.ddt);
        if (c.ddt == 2) {
            vb::Err err;
            const auto body =
                amb::archives::readGoodsRows(err, companyFile("b2"), amb::archives::GoodsKind::Ddt);
            ASSERT_TRUE(body);
            // Runs one row past the expected lines and wants that one empty, so a leftover
            // reference or goods line would be caught.
            for (size_t i = 0; i <= c.lines.size(); ++i)
                EXPECT_EQ(vb::trim(body->righe[i][3]),
                          i < c.lines.size() ? c.lines[i] : std::string())
                    << i;
        }
    }
}

TEST_F(Return, CancelWritesNothing)
{
    handOver();
    host.answerNext(MsgResult::Yes, "Confermi l'annullamento del movimento di magazzino?");
    ddt().comando[amb::fulfilment::comandoAnnulla].click();
    EXPECT_EQ(readEntry(1).righe[1].evaso, 0);
    EXPECT_EQ(stock(1), 10);
    // Only the two movements of the load are there.
    EXPECT_EQ(movements().size(), 2u);
}

TEST_F(Return, AnEntryWithReturnedGoodsIsNotDeleted)
{
    handOver();
    host.answerNext(MsgResult::No, "Stampare il documento di trasporto?");
    ddt().comando[amb::fulfilment::comandoConferma].click();
    openEntry(1);
    // The question comes before the refusal, so even a Yes must not delete the entry.
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    entry().comando[amblav::modificaElimina].click();
    // A match found at position 0 means that the message starts with this text; the reason after
    // the colon is left open.
    EXPECT_EQ(host.lastMessage().text.rfind("Non è possibile eliminare la lavorazione: ", 0), 0u)
        << host.lastMessage().text;
    EXPECT_EQ(readEntry(1).eliminato, 0);
    // The refused deletion moves no goods: the 4 left after the return are still in stock.
    EXPECT_EQ(stock(1), 4);
}

} // namespace
