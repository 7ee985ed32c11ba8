// Two desks accepting one quote at the same moment: the quote is accepted once, its goods are
// issued once and one DDT is registered; the other desk is told and issues nothing.

#include "sales/ambpre/tests/acceptance_fixture.h"

#include "common/records/article.h"
#include "common/records/ddt.h"
#include "common/records/movement.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"

#include <chrono>
#include <thread>

namespace {

using amb::records::RecArticolo;
using amb::records::RecContatore;

constexpr const char* refusal = "Il preventivo n. 7 è già stato accettato da un'altra "
                                "postazione: la merce non viene scaricata e il documento di "
                                "trasporto non viene emesso";

class AcceptanceDesks : public AcceptanceTest
{
protected:
    // Both desks have read the list before either accepts.
    void bothReady(int process)
    {
        writeBytes(companyFile("ready" + std::to_string(process)), "1");
        const std::string other = companyFile("ready" + std::to_string(3 - process));
        for (int i = 0; i < 1000 && !vb::fileExists(other); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One desk: the list, the "Accetta" cell of quote 1, then the transport dialog and the
    // confirmation when the acceptance went through. True when the desk ended as it should.
    bool desk(int process)
    {
        startProgram();
        for (const char* question :
             {"Confermi l'accettazione del preventivo",
              "Desideri emettere il documento di trasporto", "Stampare il documento di trasporto?",
              "La giacenza dell' articolo A001 VITI A TESTA PIANA è insufficiente. Lo si deve "
              "scaricare ugualmente?",
              "La giacenza dell' articolo B002 BULLONI è insufficiente. Lo si deve scaricare "
              "ugualmente?"})
            host.answerWhenShown(question, forms::MsgResult::Yes);
        host.answerWhenShown("Iniziare la stampa?", forms::MsgResult::No);
        host.answerWhenShown("Stampa altra copia?", forms::MsgResult::No);
        bothReady(process);
        list().elenco.userClickCell(1, ambpre::colonnaAccetta);
        if (!transport().visible())
            return !host.messages().empty() && host.lastMessage().text == refusal;
        transport().bottone[1].click();
        rows().comando[ambpre::accettaConferma].click();
        return !rows().visible() && list().visible();
    }
};

TEST_F(AcceptanceDesks, TwoDesksAcceptingOneQuoteAcceptItOnceAndIssueItsGoodsOnce)
{
    storeQuote(quote());
    const auto done = ambtest::inTwoProcesses([&](int process) { return desk(process); });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    EXPECT_EQ(readQuote(1).evaso, 1);
    // The quote's two article rows were issued once, with one DDT.
    EXPECT_EQ(readRecord<RecContatore>("ambrelo.tot", 11).count, 2);
    EXPECT_EQ(readRecord<RecContatore>("ambrelo.tot", 12).count, 1);
    EXPECT_EQ(readRecord<RecArticolo>("ambrelo.art", 1).disponibile, -2.5);
    EXPECT_EQ(readRecord<RecArticolo>("ambrelo.art", 2).disponibile, -1);
    EXPECT_EQ(readRecord<amb::records::RecDdt>("ambrelo.bol", 2).numero, 0);
}

// A desk whose list still offers a quote another desk has accepted meanwhile is refused
// with the quote's number and leaves stock and DDTs alone.
TEST_F(AcceptanceDesks, AQuoteAcceptedElsewhereSinceTheListWasReadIsRefused)
{
    storeQuote(quote());
    startProgram();
    {
        vb::Err err;
        vb::Archive<amb::records::RecRigaPrev> prv(err);
        ASSERT_TRUE(prv.open(companyFile("ambrelo.prv")));
        ASSERT_EQ(amb::archives::accettapreventivo(prv, 1), std::nullopt);
        EXPECT_EQ(amb::archives::accettapreventivo(prv, 1), std::optional<std::string>(refusal));
    }
    const std::string tot = readBytes(companyFile("ambrelo.tot"));
    const std::string art = readBytes(companyFile("ambrelo.art"));
    host.answerNext(forms::MsgResult::Yes, "Confermi l'accettazione del preventivo");
    host.answerNext(forms::MsgResult::Ok, refusal);
    list().elenco.userClickCell(1, ambpre::colonnaAccetta);
    EXPECT_FALSE(transport().visible());
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(host.lastMessage().title, "Attenzione");
    EXPECT_EQ(readBytes(companyFile("ambrelo.tot")), tot);
    EXPECT_EQ(readBytes(companyFile("ambrelo.art")), art);
}

} // namespace
