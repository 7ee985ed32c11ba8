// The cash book's window: a receipt into a bank and a payment in cash stored and listed, the
// first changed, the second annulled; a movement the form cannot store is refused with nothing
// written.

#include "accounting/ambcas/tests/ambcas_fixture.h"

#include "common/records/account.h"
#include "common/records/counters.h"
#include "platform/testing/cent_amounts.h"
#include "platform/vb/strings.h"

namespace {

using amb::records::CounterSlot;

TEST_F(CashBookProgram, AReceiptAndAPaymentAreStoredListedChangedAndAnnulled)
{
    // The chart holds the second bank, the cash and the generic cost; the revenue position 3
    // is no account of it and moves nothing.
    putAccounts({"25010002", "25019999", "52019999"});
    using P = std::pair<long long, long long>;
    auto progressives = [&](long n) {
        const auto a = readRecord<amb::records::RecConto>("ambrelo.con", n);
        return P(ambtest::inCents(a.progdare), ambtest::inCents(a.progavere));
    };
    startProgram();
    ambcas::Ambcas& w = window();
    EXPECT_EQ(w.caption(), "Gestione prima nota");
    EXPECT_EQ(w.mezzo.list(0), "000 Cassa");
    EXPECT_EQ(w.mezzo.list(2), "002 BANCA DUE");
    EXPECT_EQ(w.contropartita.list(0), "000 Contropartita generica");
    EXPECT_EQ(w.contropartita.list(1), "003 Vendite al minuto");

    // A receipt of 150,00 from counter-part 3 into bank 2.
    w.descrizione.setText("Incasso vendite");
    w.importo.setText("150,00");
    choose(w.contropartita, "003");
    choose(w.mezzo, "002");
    w.bottone[ambcas::bottoneSalva].click();
    EXPECT_EQ(host.lastMessage().text, "Movimento n. 1 memorizzato");

    // A payment of 40,00 in cash to the generic counter-part: the list of a payment offers the
    // cost texts.
    w.uscita.click();
    EXPECT_EQ(w.contropartita.list(1), "005 Spese varie");
    w.descrizione.setText("Cancelleria");
    w.importo.setText("40");
    w.bottone[ambcas::bottoneSalva].click();
    EXPECT_EQ(counter(CounterSlot::MovimentiContabili).count, 2);

    ASSERT_EQ(w.numeri(), (std::vector<long>{1, 2}));
    EXPECT_EQ(w.elenco.textMatrix(1, 1), "15/05/2024");
    EXPECT_EQ(w.elenco.textMatrix(1, 3), "150,00");
    EXPECT_EQ(w.elenco.textMatrix(1, 4), "Entrata");
    EXPECT_EQ(w.elenco.textMatrix(2, 4), "Uscita");

    amb::records::RecMovimento e = entry(1);
    EXPECT_EQ(e.tipo, 100);
    EXPECT_EQ(e.riga(1).segno, 1);
    EXPECT_EQ(e.riga(1).conto, "51010003");
    EXPECT_EQ(e.riga(2).segno, 0);
    EXPECT_EQ(e.riga(2).conto, "25010002");
    e = entry(2);
    EXPECT_EQ(e.riga(1).conto, "52019999");
    EXPECT_EQ(e.riga(2).conto, "25019999");
    EXPECT_EQ(e.riga(2).importo, 40);
    EXPECT_EQ(progressives(1), P(15000, 0));
    EXPECT_EQ(progressives(2), P(0, 4000));
    EXPECT_EQ(progressives(3), P(4000, 0));

    // The first changed to 160,00: the form shows it as stored, the number stays.
    w.elenco.userClickCell(1, 2);
    EXPECT_EQ(w.numero(), 1);
    EXPECT_TRUE(w.entrata.value());
    EXPECT_EQ(w.contropartita.text(), "003 Vendite al minuto");
    EXPECT_EQ(w.mezzo.text(), "002 BANCA DUE");
    EXPECT_EQ(w.importo.text(), "150,00");
    w.importo.setText("160,00");
    w.bottone[ambcas::bottoneSalva].click();
    EXPECT_EQ(entry(1).importo1, 160);
    EXPECT_EQ(entry(1).importo2, 160);
    EXPECT_EQ(counter(CounterSlot::MovimentiContabili).count, 2);
    EXPECT_EQ(progressives(1), P(16000, 0));

    // The second annulled after the question: it leaves the list.
    w.elenco.userClickCell(2, 2);
    host.answerNext(forms::MsgResult::Yes, "Confermi l'eliminazione del movimento n. 2?");
    w.bottone[ambcas::bottoneElimina].click();
    EXPECT_EQ(entry(2).annullato, 1);
    EXPECT_EQ(vb::trim(entry(2).descrizione), "Movimento annullato");
    EXPECT_EQ(w.numeri(), std::vector<long>{1});
    EXPECT_EQ(progressives(2), P(0, 0));
    EXPECT_EQ(progressives(3), P(0, 0));
    EXPECT_EQ(progressives(1), P(16000, 0));
}

TEST_F(CashBookProgram, AMovementWithoutAmountIsRefusedAndNothingIsWritten)
{
    startProgram();
    window().descrizione.setText("Senza importo");
    window().importo.setText("abc");
    window().bottone[ambcas::bottoneSalva].click();
    EXPECT_EQ(host.lastMessage().text, "Indicare l'importo del movimento");
    EXPECT_EQ(counter(CounterSlot::MovimentiContabili).count, 0);
    EXPECT_EQ(readBytes(companyFile("ambrelo.gio")).size(), 0u);
}

} // namespace
