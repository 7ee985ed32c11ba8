// Two payment windows on one list of withholding instalments: the second desk pays one of
// them after the first desk listed it and before the first desk records the payment. Each
// instalment is paid once, keeps the date of whoever paid it first, and goes into one entry.

#include "tax/ambkracc/tests/ambkracc_fixture.h"

#include "common/ambinc/ambxord.h"
#include "platform/testing/cent_amounts.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/strings.h"

namespace {

using ambtest::fattura;
using forms::MsgResult;

constexpr const char* conferma =
    "Confermi il versamento delle ritenute d'acconto per le fatture selezionate?";
constexpr const char* registrazione =
    "Operazione eseguita. Desideri generare la registrazione in contabilità ordinaria?";
constexpr const char* giaversate =
    "Nel frattempo un altro programma ha già versato le ritenute seguenti, che non sono state "
    "versate di nuovo:\nfattura F1, rata 1, versata il 10/06/2024";

class PaymentDesks : public ambtest::WithholdingProgram
{
protected:
    void SetUp() override
    {
        putPaymentSetting();
        putReceived({fattura(1, "F1", 1000, {200, 0, 0, 0}, {"05062024"}),
                     fattura(1, "F2", 500, {100, 0, 0, 0}, {"05062024"})});
    }
    std::string step(const char* name) const { return root() + "/" + name; }

    // A desk of its own: the withholding program started, its payment window opened on the
    // two instalments.
    struct Desk
    {
        ambtest::HeadlessHost host;
        std::unique_ptr<ambkracc::Program> program;
        ambkracc::AmbkraccV& window() { return program->ambkraccV(); }
    };
    bool open(Desk& d)
    {
        d.host.setAutoAcknowledge(true);
        d.host.answerWhenShown(conferma, MsgResult::Yes);
        d.host.answerWhenShown(registrazione, MsgResult::Yes);
        ambtest::startModule(d.program, d.host, install(), {}, ambtest::Messages::Acknowledged);
        d.program->ambkracc().bottone[ambkracc::bottoneVersamento].click();
        return d.window().visible() && d.window().numerorighe == 3;
    }
    // "Registra", then the proposed entry of `expected` stored through the movement form.
    static bool recordAndPost(Desk& d, const std::string& expected)
    {
        d.window().bottone[ambkracc::versamentoRegistra].click();
        amb::ambinc::Ambxord& m = d.program->ambxord();
        if (d.window().visible() || !m.visible() || m.dare[0].text() != expected ||
            m.avere[1].text() != expected)
            return false;
        m.bottone[1].click();
        return !m.visible();
    }

    // The second desk: once the first has listed, the first instalment alone paid on
    // 10/06/2024 with its entry.
    bool payTheFirstMeanwhile()
    {
        Desk d;
        if (!ambtest::waitForStep(step("listed")) || !open(d))
            return false;
        d.window().text1[2].setText("10/06/2024");
        d.window().elenco.setTextMatrix(2, ambkracc::colonnaVersa, "NO");
        return recordAndPost(d, "200") && ambtest::markStep(step("paid"));
    }

    // The first desk: both instalments listed and marked; "Registra" once the other desk paid.
    bool payBothListed()
    {
        Desk d;
        if (!open(d) || !ambtest::markStep(step("listed")) || !ambtest::waitForStep(step("paid")))
            return false;
        const bool posted = recordAndPost(d, "100");
        int told = 0;
        for (const ambtest::ShownMessage& m : d.host.messages())
            told += m.text == giaversate ? 1 : 0;
        return posted && told == 1 && ambtest::inCents(d.window().totaleversato()) == 10000;
    }
};

TEST_F(PaymentDesks, AnInstalmentPaidMeanwhileByAnotherDeskIsNeitherPaidNorPostedAgain)
{
    const auto done = ambtest::inTwoProcesses(
        [&](int process) { return process == 1 ? payBothListed() : payTheFirstMeanwhile(); });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);

    EXPECT_EQ(second(1).versritenuta[0], "10062024");
    EXPECT_EQ(second(2).versritenuta[0], "15062024");
    // One entry each: 200 by the second desk, 100 by the first; the withholding account
    // debited 300 in all.
    ASSERT_EQ(counter(Slot::MovimentiContabili).count, 2);
    const auto a = readRecord<amb::records::RecMovimento>("ambrelo.gio", 1);
    const auto b = readRecord<amb::records::RecMovimento>("ambrelo.gio", 2);
    EXPECT_EQ(a.data, "20240610");
    EXPECT_EQ(ambtest::inCents(a.riga(1).importo), 20000);
    EXPECT_EQ(b.data, "20240615");
    EXPECT_EQ(ambtest::inCents(b.riga(1).importo), 10000);
    const auto ritenute = readRecord<amb::records::RecConto>("ambrelo.con", 2);
    EXPECT_EQ(ambtest::inCents(ritenute.progdare), 30000);
}

TEST_F(PaymentDesks, WhenEveryMarkedInstalmentWasPaidMeanwhileTheWindowStaysOnTheNewList)
{
    startProgram();
    main().bottone[ambkracc::bottoneVersamento].click();
    ASSERT_EQ(payment().numerorighe, 3);
    payment().elenco.setTextMatrix(2, ambkracc::colonnaVersa, "NO");
    // Another program pays the first instalment after the list was made.
    {
        vb::Err err;
        vb::Archive<amb::records::RecFattura2> f2r(err);
        ASSERT_TRUE(f2r.open(companyFile("ambrelo.f2r")));
        amb::records::RecFattura2 r = f2r.get(1);
        r.versritenuta[0] = "10062024";
        ASSERT_TRUE(f2r.put(1, r));
    }
    const std::string before = readBytes(companyFile("ambrelo.f2r"));
    host.answerNext(MsgResult::Yes, conferma);
    payment().bottone[ambkracc::versamentoRegistra].click();

    EXPECT_EQ(host.lastMessage().text, giaversate);
    EXPECT_TRUE(readBytes(companyFile("ambrelo.f2r")) == before);
    EXPECT_EQ(ambtest::inCents(payment().totaleversato()), 0);
    // No entry proposed; the list shows only the instalment still due.
    EXPECT_TRUE(payment().visible());
    EXPECT_FALSE(program->ambxord().visible());
    ASSERT_EQ(payment().numerorighe, 2);
    EXPECT_EQ(cell(payment().elenco, 1, 0), "F2");
}

} // namespace
