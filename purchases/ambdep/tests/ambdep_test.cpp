// The deposit register: its rows and states, the views, the re-sort and the compaction.

#include "purchases/ambdep/tests/ambdep_fixture.h"
#include "platform/testing/failing_reads.h"

#include "common/archives/company_use.h"
#include "common/printing/settings.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using amb::records::RecRigaOrd;
using forms::MsgResult;

class DepositRegister : public DepositProgram
{
protected:
    // Only the first record of each block: all the register reads. Deposit n is "D<n>" of
    // customer 1, dated 1 March and expiring on the (30 - n)th of June.
    void putDeposits(long count, const std::function<void(long, RecRigaOrd&)>& change = {})
    {
        vb::Err err;
        vb::Archive<RecRigaOrd> dep(err);
        ASSERT_TRUE(dep.open(companyFile("ambrelo.dep")));
        for (long n = 1; n <= count; ++n) {
            RecRigaOrd r;
            r.numero = "D" + std::to_string(n);
            r.data = "20240301";
            r.dataevasione = "202406" + std::to_string(30 - n);
            r.cliente = 1;
            r.testo1 = "DEPOSITO " + std::to_string(n);
            if (change)
                change(n, r);
            ASSERT_TRUE(dep.put(amb::archives::primorecordordine(n), r));
        }
        setCount(Slot::ContiDeposito, count);
    }
};

TEST_F(DepositRegister, RowsShowEachStateAndTheExpiryButtonSortsByTheStoredDate)
{
    putDeposits(3, [](long n, RecRigaOrd& r) {
        r.ordineevaso = n == 1 ? 1 : 0;
        r.eliminato = n == 3 ? 1 : 0;
    });
    startProgram();
    EXPECT_EQ(list().caption(), "Gestione c/deposito");
    const std::vector<std::vector<std::string>> expected = {
        {"1", "D1", "01/03/2024", "ROSSI MARIO", "DEPOSITO 1", "ESTINTO"},
        {"2", "D2", "01/03/2024", "ROSSI MARIO", "DEPOSITO 2", "28/06/2024"},
        {"3", "", "", "", "C/deposito annullato", ""},
    };
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(cell(r, c), expected[static_cast<size_t>(r - 1)][static_cast<size_t>(c)])
                << r << "," << c;
    // The extinguished deposit sorts by its stored expiry (29 June) after the open one.
    list().srx[5].click();
    EXPECT_EQ(cell(1, 0), "2");
    EXPECT_EQ(cell(2, 0), "1");
}

// A deposit that cannot be read ends the list there and is said naming the archive.
TEST_F(DepositRegister, ADepositThatCannotBeReadIsSaidNamingTheArchive)
{
    putDeposits(2);
    startProgram();
    ASSERT_EQ(cell(2, 0), "2");
    ambtest::failReads(program->files().arc.file());
    host.clearMessages();
    host.setAutoAcknowledge(true);
    list().caricadepositi();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.lastMessage().text.find(companyFile("ambrelo.dep")), std::string::npos)
        << host.lastMessage().text;
    EXPECT_EQ(cell(1, 0), "");
    EXPECT_FALSE(program->files().arc.file().err());
}

// A listed deposit that can no longer be read when it is clicked is said naming the archive and
// not opened as an empty deposit.
TEST_F(DepositRegister, AClickedDepositThatCannotBeReadIsSaidAndNotOpened)
{
    putDeposits(1);
    startProgram();
    ASSERT_EQ(cell(1, 0), "1");
    ambtest::failReads(program->files().arc.file());
    host.clearMessages();
    host.setAutoAcknowledge(true);
    list().elenco.userClickCell(1, 0);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.lastMessage().text.find(companyFile("ambrelo.dep")), std::string::npos)
        << host.lastMessage().text;
    EXPECT_FALSE(editor().visible());
    EXPECT_TRUE(list().visible());
    EXPECT_FALSE(program->files().arc.file().err());
}

TEST_F(DepositRegister, TheLimitedViewsListTheLastHundredAndFiveHundred)
{
    putDeposits(520);
    startProgram();
    EXPECT_EQ(list().selvis[1].caption(), "Visualizza solo le ultime 100 registrazioni");
    EXPECT_EQ(list().selvis[2].caption(), "Visualizza solo le ultime 500 registrazioni");
    struct Case
    {
        int option;
        std::string first;
        int16_t stored;
    };
    for (const Case& k : {Case{1, "421", 1}, Case{2, "21", 2}, Case{0, "1", 0}}) {
        SCOPED_TRACE(k.option);
        list().selvis[k.option].setValue(true);
        EXPECT_EQ(cell(1, 0), k.first);
        amb::printing::Settings s(install(), 0);
        s.caricaconfig();
        EXPECT_EQ(s.generale.vistaordini, k.stored);
    }
}

TEST_F(DepositRegister, CompactionOfTheSecondAndFourthOfFiveLeavesThree)
{
    putDeposits(5, [](long n, RecRigaOrd& r) {
        r.eliminato = n == 2 ? 1 : 0;
        r.ordineevaso = n == 4 ? 1 : 0;
    });
    startProgram();
    host.answerNext(MsgResult::Yes, "Eliminare anche i depositi estinti?");
    host.answerNext(MsgResult::Yes, "Confermi?");
    list().srtt[1].click();
    EXPECT_EQ(counter(Slot::ContiDeposito).count, 3);
    EXPECT_EQ(counter(Slot::ContiDeposito).deleted, 0);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(cell(r, 1),
                  std::vector<std::string>({"D1", "D3", "D5"})[static_cast<size_t>(r - 1)]);
    EXPECT_EQ(cell(4, 0), "");

    // Another program holds the company; a window of a program that holds nothing of it
    // would keep nothing out.
    vb::Err otherErr;
    std::optional<vb::FileLock> other =
        amb::archives::useCompany(otherErr, companyFile("ambrelo.tot"));
    ASSERT_TRUE(other->locked());
    host.answerNext(MsgResult::Ok,
                    "Prima di procedere alla compattazione è necessario chiudere i programmi di "
                    "Ambrelo in uso sull'azienda 000, anche sugli altri computer.");
    list().srtt[1].click();
    EXPECT_EQ(counter(Slot::ContiDeposito).count, 3);
    other.reset();
    host.setOtherWindows({"Gestione ordini clienti"});
}

TEST_F(DepositRegister, NewDepositWithoutCustomersAndAnAnnulledDepositAreRefused)
{
    putDeposits(1, [](long, RecRigaOrd& r) { r.eliminato = 1; });
    setCount(Slot::Clienti, 0);
    startProgram();
    host.answerNext(MsgResult::Ok, "Nessun cliente memorizzato");
    list().bottone[ambdep::bottoneNuovo].click();
    EXPECT_TRUE(list().visible());
    EXPECT_FALSE(header().visible());
    host.answerNext(MsgResult::Ok, "Deposito annullato");
    list().elenco.userClickCell(1, 0);
    EXPECT_FALSE(editor().visible());
}

} // namespace
