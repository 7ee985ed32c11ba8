// Another desk acting on a listed DDT between the list and the run: it invoices the DDT into an
// immediate invoice (marking it under its lock, as the import does), deletes it,
// changes it, re-sorts or shortens the register. The definitive run reads each DDT again under
// its lock as it stores its invoice: a customer one of whose DDT changed gets no invoice and is
// named at the end, the other customers are invoiced and their DDT marked at once, and a No to
// the closing question takes off only the marks the run set.

#include "sales/ambemx/tests/ambemx_fixture.h"

#include "common/archives/ddt_register.h"
#include "common/archives/write_guard.h"
#include "common/records/invoice.h"
#include "platform/testing/failing_reads.h"
#include "platform/vb/archive.h"

#include <cctype>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace {

using amb::records::RecDdt;
using amb::records::RecFattura;
using forms::MsgResult;

// BIANCHI SPA (customer 2) has DDT 15 at record 1; ROSSI SRL (customer 1) DDT 12 and 13 at
// records 2 and 3. The other desk acts on DDT 13, the second DDT of ROSSI's invoice.
class OtherDesk : public EmxProgram
{
public:
    // For the rows of the table below, which act on the fixture they are given.
    std::string file(const std::string& name) const { return companyFile(name); }
    void changeDdt13(const std::function<void(RecDdt&)>& change)
    {
        RecDdt d = ddt(3);
        change(d);
        writeRecord("ambrelo.bol", 3, d);
    }

protected:
    void SetUp() override
    {
        EmxProgram::SetUp();
        putBillableCustomer(1, "ROSSI SRL");
        putBillableCustomer(2, "BIANCHI SPA");
        putDdt(1, 15, 2, {row("RONDELLA", "1", "100")});
        putDdt(2, 12, 1, {row("VITE", "3", "5,00")});
        putDdt(3, 13, 1, {row("DADO", "2", "10")});
    }
    // What the other desk does is done through files of its own, as another program's.
    void onConfirmation(std::function<void()> act)
    {
        host.whileShown(confirmation, std::move(act));
    }
    // The other desk's immediate invoice of a DDT: marked under its lock, refused when marked.
    amb::archives::EsitoMarca invoiceElsewhere(long n)
    {
        vb::Err err;
        vb::Archive<RecDdt> bol(err);
        EXPECT_TRUE(bol.open(companyFile("ambrelo.bol")));
        amb::archives::WriteGuard guard;
        const amb::archives::Marcatura m = amb::archives::segnaddtfatturato(bol, n, &guard, 0);
        guard.commit();
        return m.esito;
    }
    std::string refusalOfRossi(const std::string& why) const
    {
        return why + ": la fattura del cliente ROSSI SRL non è stata fatta e i suoi altri "
                     "documenti di trasporto restano da fatturare.";
    }
    // Only BIANCHI's invoice was stored, of DDT 15, and ROSSI's DDT 12 is still to invoice.
    void expectOnlyBianchiInvoiced()
    {
        EXPECT_EQ(counter(Slot::FattureEmesse).count, 1);
        EXPECT_EQ(readRecord<RecFattura>("ambrelo.fte", 1).numcli, 2);
        EXPECT_EQ(vb::trim(readText(companyFile("f1"))[2]), "15");
        EXPECT_EQ(ddt(1).fatturato, 1);
        EXPECT_EQ(ddt(2).fatturato, 0);
    }
};

TEST_F(OtherDesk, ADdtInvoicedElsewhereAfterTheListIsNotInvoicedAgainAndIsNamed)
{
    startProgram();
    // BIANCHI's line and ROSSI's two, each block with its separator.
    ASSERT_EQ(window().righeelenco(), 6);
    onConfirmation([&] { EXPECT_EQ(invoiceElsewhere(3), amb::archives::EsitoMarca::Segnato); });
    // While the closing question is open the run's DDT are marked already: another desk finds
    // DDT 15 invoiced.
    bool markedBeforeTheQuestion = false;
    host.whileShown(closingQuestion, [&] {
        markedBeforeTheQuestion = ddt(1).fatturato == 1;
        EXPECT_EQ(invoiceElsewhere(1), amb::archives::EsitoMarca::Rifiutato);
    });
    runDefinitive(MsgResult::Yes);

    EXPECT_TRUE(markedBeforeTheQuestion);
    expectOnlyBianchiInvoiced();
    EXPECT_EQ(ddt(3).fatturato, 1);
    EXPECT_EQ(messagesHolding(refusalOfRossi("Il documento di trasporto n. 13 è già stato "
                                             "fatturato da un'altra postazione")),
              1);
    // ROSSI's DDT 12 is listed again, alone.
    ASSERT_EQ(window().righeelenco(), 3);
    EXPECT_EQ(window().lista().righe[0][ambemx::colonnaRecordDdt], "2");
}

TEST_F(OtherDesk, NoToTheClosingQuestionTakesOffOnlyTheRunsMarks)
{
    startProgram();
    onConfirmation([&] { EXPECT_EQ(invoiceElsewhere(3), amb::archives::EsitoMarca::Segnato); });
    runDefinitive(MsgResult::No, askedAgain("1", true), MsgResult::No);

    // BIANCHI's invoice stays stored, its DDT to invoice again; the other desk's mark stays.
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 1);
    EXPECT_EQ(ddt(1).fatturato, 0);
    EXPECT_EQ(ddt(2).fatturato, 0);
    EXPECT_EQ(ddt(3).fatturato, 1);
}

// A register that cannot be read as the run marks a DDT stops the run, naming the file and the
// customer: it is no refusal, after which the run would go on to the next customer.
TEST_F(OtherDesk, ARegisterThatCannotBeReadAsItsDdtAreMarkedStopsTheRun)
{
    startProgram();
    onConfirmation([&] { ambtest::failReads(program->files().bol.file()); });
    runDefinitive(MsgResult::Yes);

    EXPECT_EQ(counter(Slot::FattureEmesse).count, 0);
    EXPECT_EQ(messagesHolding("Impossibile leggere il file " + companyFile("ambrelo.bol") +
                              " (record 2): la fattura del cliente ROSSI SRL non è stata fatta\n"
                              "La fatturazione automatica è stata interrotta."),
              1);
    EXPECT_EQ(messagesHolding("BIANCHI SPA"), 0);
    program.reset();
    for (long n : {1L, 2L, 3L})
        EXPECT_EQ(ddt(n).fatturato, 0) << n;
}

// What another desk does to DDT 13 between the list and the run, and what the run says of it.
struct Change
{
    const char* what;
    std::function<void(OtherDesk&)> act;
    const char* told;
};

void PrintTo(const Change& c, std::ostream* os)
{
    *os << c.what;
}

class ChangedMeanwhile : public OtherDesk, public testing::WithParamInterface<Change>
{
};

TEST_P(ChangedMeanwhile, LeavesTheCustomersInvoiceOutAndNamesTheDdt)
{
    const std::string bol = companyFile("ambrelo.bol");
    startProgram();
    onConfirmation([&] { GetParam().act(*this); });
    runDefinitive(MsgResult::Yes);

    expectOnlyBianchiInvoiced();
    // "%name" in the text stands for the path of the company file `name`.
    std::string told = GetParam().told;
    if (const auto at = told.find('%'); at != std::string::npos) {
        const auto end = told.find(' ', at);
        told.replace(at, end - at, companyFile(told.substr(at + 1, end - at - 1)));
    }
    EXPECT_EQ(messagesHolding(refusalOfRossi(told)), 1) << [&] {
        std::string all;
        for (const auto& m : host.messages())
            all += m.text + "\n";
        return all;
    }();
    // Nothing appended to a register shortened meanwhile, nor any DDT written back from
    // what the list holds.
    EXPECT_LE(std::filesystem::file_size(bol), 3u * RecDdt::length);
}

const Change changes[] = {
    {"deleted",
     [](OtherDesk& t) {
         t.changeDdt13([](RecDdt& d) {
             d.fatturare = 0;
             d.eliminato = 1;
         });
     },
     "Il documento di trasporto n. 13 è stato eliminato da un'altra postazione"},
    {"not to invoice", [](OtherDesk& t) { t.changeDdt13([](RecDdt& d) { d.fatturare = 0; }); },
     "Il documento di trasporto n. 13 è stato modificato da un'altra postazione"},
    {"another customer", [](OtherDesk& t) { t.changeDdt13([](RecDdt& d) { d.cliente = 2; }); },
     "Il documento di trasporto n. 13 è stato modificato da un'altra postazione"},
    {"its rows",
     [](OtherDesk& t) {
         amb::archives::GoodsRows body;
         body.testata = {"1"};
         body.righe[0] = OtherDesk::row("DADO", "5", "10");
         vb::Err err;
         EXPECT_TRUE(amb::archives::writeGoodsRows(err, t.file("b103"),
                                                   amb::archives::GoodsKind::Ddt, body));
     },
     "Il documento di trasporto n. 13 è stato modificato da un'altra postazione"},
    {"its row taken out",
     [](OtherDesk& t) {
         amb::archives::GoodsRows body;
         body.testata = {"1"};
         vb::Err err;
         EXPECT_TRUE(amb::archives::writeGoodsRows(err, t.file("b103"),
                                                   amb::archives::GoodsKind::Ddt, body));
     },
     "Il documento di trasporto n. 13 è stato modificato da un'altra postazione"},
    {"its rows file gone", [](OtherDesk& t) { std::filesystem::remove(t.file("b103")); },
     "Impossibile leggere il file %b103 delle righe del documento di trasporto n. 13"},
    {"the register re-sorted",
     [](OtherDesk& t) {
         t.changeDdt13([](RecDdt& d) {
             d.numero = 14;
             d.serial = 104;
         });
     },
     "Il documento di trasporto n. 13 è stato modificato da un'altra postazione"},
    {"the register shortened",
     [](OtherDesk& t) { std::filesystem::resize_file(t.file("ambrelo.bol"), 2 * RecDdt::length); },
     "Il documento di trasporto n. 13 non è più nel file %ambrelo.bol (è stato tolto da un altro "
     "programma)"},
};

INSTANTIATE_TEST_SUITE_P(Desks, ChangedMeanwhile, testing::ValuesIn(changes),
                         [](const testing::TestParamInfo<Change>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

} // namespace
