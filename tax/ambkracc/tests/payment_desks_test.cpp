// Two payment windows on one list of withholding instalments: the second desk pays one of
// them after the first desk listed it and before the first desk records the payment. Each
// instalment is paid once, keeps the date of whoever paid it first, and goes into one entry.

#include "tax/ambkracc/tests/ambkracc_fixture.h"

#include "tax/ambkracc/racc_files.h"

#include "common/ambinc/ambxord.h"
#include "platform/testing/at_write.h"
#include "platform/testing/cent_amounts.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/lock.h"
#include "platform/vb/record_save.h"
#include "platform/vb/strings.h"

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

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

// Two desks on one list of instalments, where the first desk's recording fails part way: the
// other desk holds F2's record past the first desk's wait, and does its own change meanwhile.
class FailingRecordingDesks : public ambtest::WithholdingProgram
{
protected:
    std::string step(const char* name) const { return root() + "/" + name; }

    // The first desk: the payment window opened on its `rows` grid rows, row `unmarked` left
    // unpaid, "Registra" once the other desk holds F2 (`ready` given the program just before
    // it); the recording stops naming the file and nothing is said done.
    bool recordMarked(int rows, int unmarked,
                      const std::function<void(ambkracc::Program&)>& ready = {})
    {
        ambtest::HeadlessHost host;
        std::unique_ptr<ambkracc::Program> program;
        host.setAutoAcknowledge(true);
        host.answerWhenShown(conferma, MsgResult::Yes);
        ambtest::startModule(program, host, install(), {}, ambtest::Messages::Acknowledged);
        program->ambkracc().bottone[ambkracc::bottoneVersamento].click();
        ambkracc::AmbkraccV& window = program->ambkraccV();
        if (!window.visible() || window.numerorighe != rows)
            return false;
        window.elenco.setTextMatrix(unmarked, ambkracc::colonnaVersa, "NO");
        if (!ambtest::waitForStep(step("held")))
            return false;
        if (ready)
            ready(*program);
        window.bottone[ambkracc::versamentoRegistra].click();
        const bool failed = !host.messages().empty() &&
                            host.lastMessage().text.find("ambrelo.f2r") != std::string::npos &&
                            window.visible();
        return ambtest::markStep(step("failed")) && failed;
    }

    // The other desk: F2's record locked until the first desk failed, `meanwhile` done on its
    // own archive of the invoices' second records once it holds F2.
    bool holdF2(const std::function<bool(vb::Archive<amb::records::RecFattura2>&)>& meanwhile)
    {
        vb::Err err;
        vb::Archive<amb::records::RecFattura2> f2r(err);
        if (!f2r.open(companyFile("ambrelo.f2r")))
            return false;
        const vb::FileLock held = vb::lockRecord(f2r, 2);
        if (!held.locked() || !ambtest::markStep(step("held")))
            return false;
        return meanwhile(f2r) && ambtest::waitForStep(step("failed"));
    }
};

// A recording that fails part way, while another desk pays another instalment of an invoice
// it had written: the first desk pays the first instalments of F1 and F2, the other desk holds
// F2's record past the first desk's wait and, in between, pays F1's second instalment into
// the record the first desk has just written.
class FailedPaymentDesks : public FailingRecordingDesks
{
protected:
    void SetUp() override
    {
        putReceived({fattura(1, "F1", 1000, {200, 100, 0, 0}, {"05062024", "05062024"}),
                     fattura(1, "F2", 500, {100, 0, 0, 0}, {"05062024"})});
    }

    // The first desk: F1's first and F2's instalments marked.
    bool recordBoth() { return recordMarked(4, 2); }

    // The other desk: once F1's first instalment bears the first desk's date, F1's second paid
    // on 10/06/2024 under its lock.
    bool holdTheSecondAndPayMeanwhile()
    {
        return holdF2([](vb::Archive<amb::records::RecFattura2>& f2r) {
            // The first desk's write of F1, seen from here.
            bool written = false;
            for (int i = 0; i < 2000 && !written; ++i) {
                written = f2r.get(1).versritenuta[0] == "15062024";
                if (!written)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            if (!written)
                return false;
            // Still the first desk's date under the lock: its recording is not put back yet.
            bool beforePutBack = false;
            return vb::updateRecord(f2r, 1, [&](amb::records::RecFattura2& r) {
                beforePutBack = r.versritenuta[0] == "15062024";
                r.versritenuta[1] = "10062024";
                return beforePutBack;
            });
        });
    }
};

TEST_F(FailedPaymentDesks, AFailedRecordingPutsBackItsOwnDateAndKeepsTheOtherDesksPayment)
{
    const std::string f2Before = readBytes(companyFile("ambrelo.f2r")).substr(838);
    const auto done = ambtest::inTwoProcesses(
        [&](int process) { return process == 1 ? recordBoth() : holdTheSecondAndPayMeanwhile(); });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);

    EXPECT_EQ(vb::trim(second(1).versritenuta[0]), "");
    EXPECT_EQ(second(1).versritenuta[1], "10062024");
    EXPECT_EQ(readBytes(companyFile("ambrelo.f2r")).substr(838), f2Before);
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 0);
}

// A recording that pays two instalments of one invoice writes its record twice, each time read
// again under its lock; another desk asking for that record while the first write holds it is
// let in by the lock's turns exactly between the two writes, and pays the invoice's third
// instalment. The recording then fails on the next invoice (the other desk holds its record
// past the wait) and puts back its own two payments: the other desk's payment stays paid.
class TwoInstalmentsDesks : public FailingRecordingDesks
{
protected:
    void SetUp() override
    {
        putReceived(
            {fattura(1, "F1", 1000, {200, 100, 50, 0}, {"05062024", "05062024", "05062024"}),
             fattura(1, "F2", 500, {100, 0, 0, 0}, {"05062024"})});
    }

    // The first desk: F1's first and second instalments and F2's marked. Once F1's first write
    // is done, still under its lock: "first written", and the write's end waits until the
    // other desk waits in turn for F1.
    bool recordTwoOfF1AndF2()
    {
        bool awaited = false;
        std::optional<ambtest::AtWrite> firstWrite;
        const bool failed = recordMarked(5, 3, [&](ambkracc::Program& program) {
            vb::RandomFile& f2r = program.files().corrente.f2.file();
            firstWrite.emplace(f2r, 1, ambtest::AtWrite::After, [&, file = &f2r] {
                if (!ambtest::markStep(step("first written")))
                    return;
                for (int i = 0; i < 20000 && !awaited; ++i) {
                    awaited = vb::lockAwaited(*file, 0, amb::records::RecFattura2::length);
                    if (!awaited)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            });
        });
        return failed && awaited;
    }

    // The other desk: once the first desk has written F1 once, F1's third instalment paid on
    // 10/06/2024 under F1's lock, waited for in turn.
    bool holdF2AndPayF1sThird()
    {
        return holdF2([&](vb::Archive<amb::records::RecFattura2>& f2r) {
            if (!ambtest::waitForStep(step("first written")))
                return false;
            // Handed over between the first desk's two writes of F1.
            bool between = false;
            const bool paid = vb::updateRecord(f2r, 1, [&](amb::records::RecFattura2& r) {
                between = r.versritenuta[0] == "15062024" && vb::trim(r.versritenuta[1]).empty();
                r.versritenuta[2] = "10062024";
                return true;
            });
            return paid && between;
        });
    }
};

TEST_F(TwoInstalmentsDesks, AFailedRecordingOfTwoInstalmentsOfAnInvoiceKeepsAnotherDesksPaymentOfIt)
{
    const std::string f2Before = readBytes(companyFile("ambrelo.f2r")).substr(838);
    const auto done = ambtest::inTwoProcesses(
        [&](int process) { return process == 1 ? recordTwoOfF1AndF2() : holdF2AndPayF1sThird(); });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);

    // Its own two payments of F1 put back, the other desk's kept.
    const amb::records::RecFattura2 f1 = second(1);
    EXPECT_EQ(vb::trim(f1.versritenuta[0]), "");
    EXPECT_EQ(vb::trim(f1.versritenuta[1]), "");
    EXPECT_EQ(f1.versritenuta[2], "10062024");
    EXPECT_EQ(readBytes(companyFile("ambrelo.f2r")).substr(838), f2Before);
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 0);
}

} // namespace
