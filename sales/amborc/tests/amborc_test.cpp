// The order register: its list and views, the sort buttons, opening an order, the button bar
// and the compaction of the order archive.

#include "sales/amborc/tests/amborc_fixture.h"
#include "platform/testing/failing_reads.h"

#include "common/archives/company_use.h"
#include "common/testing/blocks_in_force.h"
#include "platform/testing/kill_points.h"
#include "sales/amborc/amborcc.h"
#include "sales/amborc/amborcm.h"
#include "sales/amborc/amborcx.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

namespace {

using amb::records::RecRigaOrd;
using forms::MsgResult;

class OrderRegister : public OrderProgram
{
};

TEST_F(OrderRegister, ViewCodesChooseTheFirstListedBlock)
{
    struct Case
    {
        int16_t code;
        long count;
        std::string firstRow;
        int rowsInUse;
        int topRow; // the grid opens on the last rows for codes 10 to 12
    };
    const Case cases[] = {
        {1, 1200, "201", 1001, 1}, // the last 1000: 201 to 1200
        {1, 800, "1", 801, 1},     // fewer than 1000: all
        {2, 1200, "1", 1201, 1},   // the last 5000 of 1200
        {0, 1200, "1", 1201, 1},   // all
        {7, 1200, "1", 1201, 1},   // a code that names no choice: all, from the first
        {11, 1200, "201", 1001, 1001 - 22},
    };
    putCustomer(1, "ROSSI MARIO");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        SCOPED_TRACE(k.count);
        putFirstRecords(k.count);
        storeViewCode(k.code);
        startProgram();
        EXPECT_EQ(cell(1, 0), k.firstRow);
        EXPECT_EQ(list().righepresenti(), k.rowsInUse);
        EXPECT_EQ(cell(k.rowsInUse - 1, 0), std::to_string(k.count));
        EXPECT_EQ(list().elenco.rows(), k.rowsInUse);
        EXPECT_EQ(list().elenco.topRow(), k.topRow);
    }
}

// An archive with more orders than the grid holds: the list stops at its last row and says
// which orders it left out.
// An order that cannot be read ends the list there and is said naming the archive, never
// listed as an empty order.
TEST_F(OrderRegister, AnOrderThatCannotBeReadIsSaidNamingTheArchive)
{
    putCustomer(1, "ROSSI MARIO");
    putFirstRecords(2);
    startProgram();
    ASSERT_EQ(cell(2, 0), "2");
    ambtest::failReads(program->files().orc.file());
    host.clearMessages();
    list().caricaordini();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.lastMessage().text.find(companyFile("ambrelo.orc")), std::string::npos)
        << host.lastMessage().text;
    EXPECT_EQ(cell(1, 0), "");
    EXPECT_FALSE(program->files().orc.file().err());
}

// A listed order that can no longer be read when it is clicked is said naming the archive and
// not opened as an empty order.
TEST_F(OrderRegister, AClickedOrderThatCannotBeReadIsSaidAndNotOpened)
{
    putCustomer(1, "ROSSI MARIO");
    putFirstRecords(1);
    startProgram();
    ASSERT_EQ(cell(1, 0), "1");
    ambtest::failReads(program->files().orc.file());
    host.clearMessages();
    list().elenco.userClickCell(1, 1);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.lastMessage().text.find(companyFile("ambrelo.orc")), std::string::npos)
        << host.lastMessage().text;
    EXPECT_FALSE(program->amborcz().visible());
    EXPECT_TRUE(list().visible());
    EXPECT_FALSE(program->files().orc.file().err());
}

// A company's general record that is there and cannot be read is said naming it when the
// program starts, and no save of the program's settings writes defaults over it.
TEST_F(OrderRegister, AnUnreadableGeneralRecordIsSaidAtTheStart)
{
    std::filesystem::remove(companyFile("ambrelo.gnr"));
    std::filesystem::create_directory(companyFile("ambrelo.gnr"));
    host.setAutoAcknowledge(true);
    startProgram();
    ASSERT_FALSE(host.messages().empty());
    EXPECT_NE(host.messages().front().text.find(companyFile("ambrelo.gnr")), std::string::npos)
        << host.messages().front().text;
    EXPECT_TRUE(std::filesystem::is_directory(companyFile("ambrelo.gnr")));
}

TEST_F(OrderRegister, AFullGridSaysWhichOrdersItLeftOut)
{
    putCustomer(1, "ROSSI MARIO");
    putFirstRecords(32001);
    startProgram();
    EXPECT_EQ(list().righepresenti(), 32000);
    EXPECT_EQ(cell(31999, 0), "31999");
    EXPECT_EQ(host.lastMessage().text, "L'elenco può mostrare 31999 ordini: gli ordini dalla "
                                       "registrazione 32000 alla 32001 non sono elencati");
}

// What a row shows of each kind of order, and the 26 rows of an almost empty list.
TEST_F(OrderRegister, RowsShowTheOrderTheDeletedMarkAndTheFulfilment)
{
    putCustomer(1, "ROSSI MARIO");
    putCustomer(2, "BIANCHI SRL");
    putFirstRecords(6, [](long n, RecRigaOrd& r) {
        r.testo1 = "DESCRIZIONE " + std::to_string(n);
        switch (n) {
        case 2:
            r.eliminato = 1;
            break;
        case 3:
            r.ordineevaso = 1;
            break;
        case 4:
            r.cliente = 0;
            r.dataevasione = "";
            break;
        case 5:
            r.cliente = 3; // past the customer count
            break;
        case 6:
            r.cliente = -2;
            break;
        }
    });
    startProgram();
    struct Row
    {
        const char* cells[6];
        const char* hiddenDate;
    };
    const Row rows[] = {
        {{"1", "O1", "15/03/2024", "ROSSI MARIO", "DESCRIZIONE 1", "15/04/2024"}, "20240315"},
        {{"2", "", "", "Ordine eliminato", "", ""}, ""},
        {{"3", "O3", "15/03/2024", "ROSSI MARIO", "DESCRIZIONE 3", "EVASO"}, "20240315"},
        {{"4", "O4", "15/03/2024", "", "DESCRIZIONE 4", "/  /"}, "20240315"},
        {{"5", "O5", "15/03/2024", "", "DESCRIZIONE 5", "15/04/2024"}, "20240315"},
        {{"6", "O6", "15/03/2024", "", "DESCRIZIONE 6", "15/04/2024"}, "20240315"},
    };
    for (int r = 1; r <= 6; ++r) {
        SCOPED_TRACE(r);
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(cell(r, c), rows[r - 1].cells[c]) << "column " << c;
        EXPECT_EQ(cell(r, amborc::colonnaDataOrdinata), rows[r - 1].hiddenDate);
    }
    EXPECT_EQ(list().elenco.textMatrix(4, 5), "  /  /    ");
    EXPECT_EQ(list().righepresenti(), 7);
    EXPECT_EQ(list().elenco.rows(), 26);
    EXPECT_EQ(cell(7, 0), "");
    EXPECT_EQ(list().elenco.textMatrix(0, 4), "Descrizione ordine");
    EXPECT_EQ(list().elenco.colWidth(5), 14475 - 340 - 13100);
}

TEST_F(OrderRegister, SortButtonsOrderByTheColumnAndTheDateByItsStoredForm)
{
    putCustomer(1, "ROSSI MARIO");
    const char* numbers[] = {"a1", "12", "B2", "9"};
    const char* dates[] = {"20240102", "20231231", "20240315", "20220601"};
    putFirstRecords(4, [&](long n, RecRigaOrd& r) {
        r.numero = numbers[n - 1];
        r.data = dates[n - 1];
    });
    startProgram();
    const auto column = [&](int c) {
        std::vector<std::string> v;
        for (int r = 1; r <= 4; ++r)
            v.push_back(cell(r, c));
        return v;
    };
    list().srx[1].click();
    // Numbers by value before the texts.
    EXPECT_EQ(column(1), (std::vector<std::string>{"9", "12", "a1", "B2"}));
    // 31/12/2023 before 02/01/2024, though its text sorts after it.
    list().srx[2].click();
    EXPECT_EQ(column(2),
              (std::vector<std::string>{"01/06/2022", "31/12/2023", "02/01/2024", "15/03/2024"}));
    EXPECT_EQ(list().elenco.rows(), 26);
    // A click opens the order of its registration number, not of its row.
    list().elenco.userClickCell(2, 3);
    ASSERT_TRUE(program->amborcz().visible());
    EXPECT_EQ(program->ordinecorrente, 2);
    EXPECT_EQ(program->amborcz().ordine().data, "20231231");
}

TEST_F(OrderRegister, ClickOpensTheOrderAndADeletedOneIsRefused)
{
    putCustomer(1, "ROSSI MARIO");
    putCustomer(2, "BIANCHI SRL");
    ASSERT_EQ(storeOrder(order("57", 2, "20240110", "PRIMO")), 1);
    ASSERT_EQ(storeOrder(order("58", 1, "20240111", "SECONDO")), 2);
    {
        vb::Err err;
        vb::Archive<RecRigaOrd> orc(err);
        ASSERT_TRUE(orc.open(companyFile("ambrelo.orc")));
        ASSERT_EQ(amb::archives::eliminaordine(orc, 2), std::nullopt);
    }
    startProgram();
    // A blank row and the heading open nothing.
    list().elenco.userClickCell(5, 1);
    list().elenco.userClickCell(0, 1);
    EXPECT_TRUE(host.messages().empty());
    EXPECT_FALSE(program->amborcz().visible());

    list().elenco.userClickCell(2, 1);
    EXPECT_EQ(host.lastMessage().text, "Ordine annullato");
    EXPECT_TRUE(list().visible());

    list().elenco.userClickCell(1, 4);
    ASSERT_TRUE(program->amborcz().visible());
    EXPECT_FALSE(list().visible());
    EXPECT_EQ(program->ordinecorrente, 1);
    EXPECT_EQ(program->codcliente, 2);
    amborc::Amborcz& z = program->amborcz();
    EXPECT_EQ(vb::trim(z.righe.righe[1].descrizione), "RIGA 57");
    EXPECT_EQ(z.righe.righe[1].quantita, 2);
    EXPECT_EQ(z.righe.righe[1].prezzo, 10);
    EXPECT_EQ(vb::trim(z.righe.ds[0].text()), "RIGA 57");
    EXPECT_EQ(vb::trim(z.righe.righe[2].descrizione), "");
    EXPECT_EQ(program->amborcm().Text3[0].text(), "57");
    EXPECT_EQ(vb::trim(program->amborcm().Text2[0].text()), "BIANCHI SRL");
    z.comando[amborc::comandoChiudi].click();
    EXPECT_TRUE(list().visible());
    EXPECT_FALSE(z.visible());
}

// The deletion writes the mark into the whole block and goes back to the register, which
// lists again and shows the order deleted.
TEST_F(OrderRegister, DeletingTheOpenedOrderMarksItsBlockAndTheListShowsItDeleted)
{
    putCustomer(1, "ROSSI MARIO");
    ASSERT_EQ(storeOrder(order("57", 1, "20240110", "PRIMO")), 1);
    {
        amb::printing::Settings s(install(), 0);
        s.caricaconfig();
        s.generale.autoliste = "1";
        vb::Err err;
        ASSERT_TRUE(s.scrivegnr(err));
    }
    startProgram();
    list().elenco.userClickCell(1, 1);
    amborc::Amborcz& z = program->amborcz();
    host.answerNext(MsgResult::No, "Sei proprio sicuro?");
    z.comando[amborc::comandoElimina].click();
    EXPECT_TRUE(z.visible());
    EXPECT_EQ(readOrder(1).eliminato, 0);
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    z.comando[amborc::comandoElimina].click();
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(readOrder(1).eliminato, 1);
    for (const RecRigaOrd& r : readOrder(1).letti)
        ASSERT_EQ(r.eliminato, 1);
    EXPECT_EQ(cell(1, 3), "Ordine eliminato");
    list().elenco.userClickCell(1, 1);
    EXPECT_EQ(host.lastMessage().text, "Ordine annullato");
}

TEST_F(OrderRegister, ButtonBarChecksTheCustomersAndOpensItsWindows)
{
    startProgram();
    for (int b : {amborc::bottoneNuovo, amborc::bottoneEvasione}) {
        SCOPED_TRACE(b);
        host.clearMessages();
        list().bottone[b].click();
        EXPECT_EQ(host.lastMessage().text, "Nessun cliente memorizzato");
    }
    putCustomer(1, "ROSSI MARIO");
    // The fulfilment header takes the register's place; its close box gives it back.
    host.clearMessages();
    list().bottone[amborc::bottoneEvasione].click();
    EXPECT_TRUE(program->amborcc().visible());
    EXPECT_FALSE(list().visible());
    program->amborcc().userClose();
    EXPECT_TRUE(list().visible());
    // The five reports take the register's place and give it back when they close.
    for (int b = amborc::bottoneElenco; b <= amborc::bottoneSchedeArticoli; ++b) {
        SCOPED_TRACE(b);
        program->primaattivazione = 1;
        list().bottone[b].click();
        EXPECT_EQ(program->primaattivazione, b == amborc::bottoneScadenziario ? 1 : 0);
        EXPECT_TRUE(program->report(b).visible());
        EXPECT_FALSE(list().visible());
        program->report(b).bottone[0].click();
        EXPECT_TRUE(list().visible());
    }
    list().bottone[amborc::bottoneNuovo].click();
    EXPECT_TRUE(program->amborcx().visible());
    EXPECT_FALSE(list().visible());
    program->amborcx().userClose();
    EXPECT_TRUE(list().visible());
    // An order another program stored shows after the reload button.
    ASSERT_EQ(storeOrder(order("1", 1, "20240110", "NUOVO")), 1);
    EXPECT_EQ(cell(1, 0), "");
    list().bottone[amborc::bottoneAggiorna].click();
    EXPECT_EQ(cell(1, 4), "NUOVO");
}

TEST_F(OrderRegister, ActivationListsAgainOnlyWhenASaveAskedAndTheSwitchIsOn)
{
    putCustomer(1, "ROSSI MARIO");
    for (const char* autoliste : {"0", "1"}) {
        SCOPED_TRACE(autoliste);
        amb::printing::Settings s(install(), 0);
        s.caricaconfig();
        s.generale.autoliste = autoliste;
        vb::Err err;
        ASSERT_TRUE(s.scrivegnr(err));
        putFirstRecords(1);
        startProgram();
        putFirstRecords(2);
        list().elenco.userClickCell(1, 1);
        program->aggiornaelenco = 1;
        program->amborcz().comando[amborc::comandoChiudi].click();
        const bool reloads = std::string(autoliste) == "1";
        EXPECT_EQ(cell(2, 0), reloads ? "2" : "");
        EXPECT_EQ(program->aggiornaelenco, reloads ? 0 : 1);
    }
}

// Ten orders, the 2nd, 5th and 9th deleted and the 7th fulfilled: 3 of 10 go, 7 stay in
// order, the next order takes block 8; with the fulfilled ones the 7th goes too.
TEST_F(OrderRegister, CompactionDropsTheDeletedAndOnRequestTheFulfilledOrders)
{
    putCustomer(1, "ROSSI MARIO");
    struct Case
    {
        MsgResult ancheEvasi;
        std::vector<std::string> numbers;
    };
    const Case cases[] = {
        {MsgResult::No, {"O1", "O3", "O4", "O6", "O7", "O8", "O10"}},
        {MsgResult::Yes, {"O1", "O3", "O4", "O6", "O8", "O10"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.ancheEvasi == MsgResult::Yes);
        putFirstRecords(10, [](long n, RecRigaOrd& r) {
            r.eliminato = n == 2 || n == 5 || n == 9 ? 1 : 0;
            r.ordineevaso = n == 7 ? 1 : 0;
        });
        startProgram();
        bool disabledWhileRunning = false;
        host.atDoEvents([&] { disabledWhileRunning = !list().enabled(); });
        host.answerNext(k.ancheEvasi, "Eliminare anche gli ordini evasi?");
        host.answerNext(MsgResult::Yes, "Confermi?");
        list().srtt[1].click();
        EXPECT_TRUE(disabledWhileRunning);
        EXPECT_TRUE(list().enabled());
        EXPECT_FALSE(list().srt.visible());
        EXPECT_TRUE(list().bottone[0].visible());
        const auto n = static_cast<int>(k.numbers.size());
        EXPECT_EQ(counter(Slot::OrdiniClienti).count, n);
        for (int r = 1; r <= n; ++r) {
            EXPECT_EQ(cell(r, 0), std::to_string(r));
            EXPECT_EQ(cell(r, 1), k.numbers[static_cast<size_t>(r - 1)]);
        }
        EXPECT_EQ(cell(n + 1, 0), "");
        EXPECT_EQ(storeOrder(order("99", 1, "20240110", "DOPO")), n + 1);
    }
}

// The compaction killed at each of its changes, cut by a power failure there and failing at each
// write, flush and some reads: each order that stays is in the archive once under its count, and
// the compaction made again lists the orders that stay in order.
TEST_F(OrderRegister, ACompactionKilledAnywhereLeavesEachOrderOnce)
{
    putCustomer(1, "ROSSI MARIO");
    putFirstRecords(6, [](long n, RecRigaOrd& r) { r.eliminato = n == 2 || n == 5 ? 1 : 0; });
    const std::vector<std::string> kept = {"O1", "O3", "O4", "O6"};
    const auto orders = [&] {
        return ambtest::blocksInForce<RecRigaOrd>(companyFile("ambrelo.orc"),
                                                  counter(Slot::OrdiniClienti).count,
                                                  amb::archives::primorecordordine);
    };
    const auto prepare = [&] {
        startProgram();
        host.answerNext(MsgResult::No, "Eliminare anche gli ordini evasi?");
        host.answerNext(MsgResult::Yes, "Confermi?");
    };
    const auto work = [&] {
        list().srtt[1].click();
        return counter(Slot::OrdiniClienti).count == 4 && cell(4, 1) == "O6";
    };
    const ambtest::FolderSnapshot before(root());
    const int changes = ambtest::killedAtEachChange(before, prepare, work, [&] {
        EXPECT_EQ(orders(), kept);
        prepare();
        EXPECT_TRUE(work());
        program.reset();
    });
    // The work copy, its rename, the count.
    EXPECT_GE(changes, 3);
}

TEST_F(OrderRegister, CompactionIsRefusedWhileAnotherProgramRunsOrWhenNotConfirmed)
{
    putCustomer(1, "ROSSI MARIO");
    putFirstRecords(3, [](long n, RecRigaOrd& r) { r.eliminato = n == 2 ? 1 : 0; });
    startProgram();
    const std::string before = readBytes(companyFile("ambrelo.orc"));
    // Another program holds the company; a window of a program that holds nothing of it
    // would keep nothing out.
    vb::Err otherErr;
    std::optional<vb::FileLock> other =
        amb::archives::useCompany(otherErr, companyFile("ambrelo.tot"));
    ASSERT_TRUE(other->locked());
    list().srtt[0].click();
    EXPECT_EQ(host.lastMessage().text,
              "Prima di procedere alla compattazione è necessario chiudere i programmi di Ambrelo "
              "in uso sull'azienda 000, anche sugli altri computer.");
    other.reset();
    host.setOtherWindows({"Gestione documenti di trasporto emessi"});
    host.answerNext(MsgResult::Yes, "Eliminare anche gli ordini evasi?");
    host.answerNext(MsgResult::No, "Confermi?");
    list().srtt[1].click();
    EXPECT_EQ(readBytes(companyFile("ambrelo.orc")), before);
    EXPECT_EQ(counter(Slot::OrdiniClienti).count, 3);
    EXPECT_EQ(cell(2, 3), "Ordine eliminato");
}

} // namespace
