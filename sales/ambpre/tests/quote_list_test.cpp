// The quote list window: its view options, sorting and the compaction of the quote archive.

#include "sales/ambpre/tests/ambpre_fixture.h"

#include "common/archives/company_use.h"
#include "common/testing/blocks_in_force.h"
#include "common/printing/settings.h"
#include "platform/testing/kill_points.h"

#include <algorithm>
#include <optional>

namespace {

using amb::records::RecRigaPrev;
using forms::MsgResult;

constexpr forms::Color rossochiaro = 0x00C0C0FF;
constexpr forms::Color verdechiaro = 0x00C0FFC0;

class QuoteList : public QuoteProgram
{
protected:
    // Only the first record of each block: all the list reads. Block n's number is "Q<n>".
    void putFirstRecords(long count, const std::function<void(long, RecRigaPrev&)>& change = {})
    {
        vb::Err err;
        vb::Archive<RecRigaPrev> prv(err);
        prv.open(companyFile("ambrelo.prv"));
        for (long n = 1; n <= count; ++n) {
            RecRigaPrev r;
            r.numero = "Q" + std::to_string(n);
            r.datapreventivo = "20240315";
            r.datascadenza = "20240415";
            r.cliente = 1;
            if (change)
                change(n, r);
            ASSERT_TRUE(prv.put(amb::archives::primorecordpreventivo(n), r));
        }
        setCount(Slot::Preventivi, count);
    }
    void storeViewCode(int16_t code)
    {
        amb::printing::Settings s(install(), 0);
        s.caricaconfig();
        s.generale.vistapreventivi = code;
        vb::Err err;
        ASSERT_TRUE(s.scrivegnr(err));
    }
    std::string cell(int r, int c) { return vb::trim(list().elenco.textMatrix(r, c)); }
};

TEST_F(QuoteList, ViewCodesChooseTheFirstListedBlock)
{
    struct Case
    {
        int16_t code;
        long count;
        std::string firstRow;
        int rowsInUse;
    };
    const Case cases[] = {
        {1, 1200, "201", 1001},  // the last 1000
        {1, 800, "1", 801},      // fewer than 1000: all
        {2, 1200, "1", 1201},    // the last 5000 of 1200
        {0, 1200, "1", 1201},    // all
        {7, 1200, "1", 1201},    // a code that names no choice: all, from the first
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
    }
}

TEST_F(QuoteList, ViewOptionClickStoresItsCodeAndListsFromTheEnd)
{
    putCustomer(1, "ROSSI MARIO");
    struct Case
    {
        long count;
        int topRow;
    };
    // 22 listed quotes stay at the top; 23 put the first visible row at 4.
    for (const Case& k : {Case{22, 1}, Case{23, 4}}) {
        SCOPED_TRACE(k.count);
        putFirstRecords(k.count);
        storeViewCode(0);
        startProgram();
        list().visua[1].click();
        EXPECT_EQ(program->settings().generale.vistapreventivi, 10);
        amb::printing::Settings stored(install(), 0);
        stored.caricaconfig();
        EXPECT_EQ(stored.generale.vistapreventivi, 10);
        EXPECT_EQ(list().elenco.rows(), 26);
        EXPECT_EQ(list().elenco.topRow(), k.topRow);
    }
}

TEST_F(QuoteList, SortButtonsReorderTheListedRowsWithTheirColours)
{
    putCustomer(1, "ROSSI MARIO");
    putCustomer(2, "BIANCHI ANNA");
    putCustomer(3, "VERDI LUCA");
    putFirstRecords(3, [](long n, RecRigaPrev& r) {
        static const char* const dates[] = {"", "20240510", "20231201", "20240101"};
        r.datapreventivo = dates[n];
        r.cliente = static_cast<int16_t>(n);
        r.numero = std::to_string(4 - n);
        r.evaso = n == 1 ? 1 : 0;
    });
    startProgram();
    forms::FlexGrid& g = list().elenco;
    auto column0 = [&] { return cell(1, 0) + cell(2, 0) + cell(3, 0); };
    struct Case
    {
        int button;
        std::string order; // blocks top to bottom
    };
    const Case cases[] = {
        {3, "213"}, // customer name
        {0, "123"}, // block number
        {1, "321"}, // quote number
        {2, "231"}, // date, by the stored yyyymmdd
        {5, "231"}, // no sort
        {7, "231"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.button);
        list().srx[k.button].click();
        EXPECT_EQ(column0(), k.order);
        // The blank rows stay below, the grid keeps its 26 rows.
        EXPECT_EQ(g.rows(), 26);
        EXPECT_EQ(cell(4, 0), "");
        // The accepted quote's light-red cell travels with its row.
        const int accepted = static_cast<int>(k.order.find('1')) + 1;
        EXPECT_EQ(g.cellBackColorAt(accepted, ambpre::colonnaAccetta), rossochiaro);
        EXPECT_EQ(cell(accepted, 5), "EVASO");
        for (int r = 1; r <= 3; ++r) {
            if (r != accepted) {
                EXPECT_EQ(g.cellBackColorAt(r, ambpre::colonnaAccetta), verdechiaro);
            }
        }
    }
}

class QuoteCompaction : public QuoteList
{
protected:
    void SetUp() override
    {
        QuoteList::SetUp();
        putCustomer(1, "ROSSI MARIO");
        // Block 2 deleted, block 3 accepted.
        putFirstRecords(4, [](long n, RecRigaPrev& r) {
            r.eliminato = n == 2 ? 1 : 0;
            r.evaso = n == 3 ? 1 : 0;
        });
        vb::Err err;
        amb::archives::CountersFile tot(err);
        tot.open(companyFile("ambrelo.tot"));
        auto slot = tot.read(Slot::Preventivi);
        slot.deleted = 1;
        slot.lastNumber = 4;
        EXPECT_TRUE(tot.write(Slot::Preventivi, slot));
        startProgram();
    }
    amb::records::RecContatore slot()
    {
        return readRecord<amb::records::RecContatore>("ambrelo.tot",
                                                      static_cast<long>(Slot::Preventivi));
    }
    std::string listed()
    {
        std::string s;
        for (int r = 1; r < list().righepresenti(); ++r)
            s += cell(r, 1) + " ";
        return s;
    }
};

TEST_F(QuoteCompaction, DropsDeletedQuotesAndOnAYesAcceptedOnesToo)
{
    struct Case
    {
        MsgResult alsoAccepted;
        std::string listed;
        int count;
    };
    const Case cases[] = {
        {MsgResult::No, "Q1 Q3 Q4 ", 3},
        {MsgResult::Yes, "Q1 Q4 ", 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.count);
        if (&k != cases) {
            // A fresh archive for the next case.
            TearDown();
            SetUp();
        }
        host.answerNext(k.alsoAccepted, "Eliminare anche i preventivi evasi?");
        host.answerNext(MsgResult::Yes, "Confermi?");
        list().srtt[1].click();
        EXPECT_EQ(host.lastMessage().title, "Compattazione archivio");
        EXPECT_EQ(listed(), k.listed);
        EXPECT_EQ(slot().count, k.count);
        EXPECT_EQ(slot().deleted, 0);
        EXPECT_EQ(slot().lastNumber, 4);
        EXPECT_EQ(cell(k.count, 0), std::to_string(k.count)); // new block numbers
        for (int i = 0; i < ambpre::bottoniPreventivi; ++i)
            EXPECT_TRUE(list().bottone[i].visible());
        EXPECT_FALSE(list().srt.visible());
        // The program's archive is open on the compacted file.
        EXPECT_EQ(
            vb::trim(program->files().prv.get(amb::archives::primorecordpreventivo(2)).numero),
            k.count == 3 ? "Q3" : "Q4");
    }
}

// The compaction killed at each of its changes, cut by a power failure there and failing at each
// write, flush and some reads: each quote that stays is in the archive once under its count,
// and the compaction made again lists the quotes that stay in order.
TEST_F(QuoteCompaction, ACompactionKilledAnywhereLeavesEachQuoteOnce)
{
    program.reset(); // each run starts its own
    const auto quotes = [&] {
        return ambtest::blocksInForce<RecRigaPrev>(companyFile("ambrelo.prv"), slot().count,
                                                   amb::archives::primorecordpreventivo);
    };
    const auto prepare = [&] {
        startProgram();
        host.answerNext(MsgResult::No, "Eliminare anche i preventivi evasi?");
        host.answerNext(MsgResult::Yes, "Confermi?");
    };
    const auto work = [&] {
        list().srtt[1].click();
        return slot().count == 3 && listed() == "Q1 Q3 Q4 ";
    };
    const ambtest::FolderSnapshot before(root());
    const int changes = ambtest::killedAtEachChange(before, prepare, work, [&] {
        EXPECT_EQ(quotes(), (std::vector<std::string>{"Q1", "Q3", "Q4"}));
        prepare();
        EXPECT_TRUE(work()) << listed();
        program.reset();
    });
    // The work copy, its rename, the count.
    EXPECT_GE(changes, 3);
}

TEST_F(QuoteCompaction, OnlyAYesToConfirmStartsAndOtherProgramsRefuseIt)
{
    const std::string before = readBytes(companyFile("ambrelo.prv"));
    host.answerNext(MsgResult::Yes, "Eliminare anche i preventivi evasi?");
    host.answerNext(MsgResult::No, "Confermi?");
    list().srtt[0].click();
    EXPECT_EQ(slot().count, 4);

    // Another program holds the company; a window of a program that holds nothing of it
    // would keep nothing out.
    vb::Err otherErr;
    std::optional<vb::FileLock> other =
        amb::archives::useCompany(otherErr, companyFile("ambrelo.tot"));
    ASSERT_TRUE(other->locked());
    host.clearMessages();
    list().srtt[1].click();
    EXPECT_EQ(host.lastMessage().text,
              "Prima di procedere alla compattazione è necessario chiudere i programmi di Ambrelo "
              "in uso sull'azienda 000, anche sugli altri computer.");
    EXPECT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(slot().count, 4);
    EXPECT_EQ(slot().deleted, 1);
    EXPECT_TRUE(readBytes(companyFile("ambrelo.prv")) == before);
    EXPECT_EQ(listed(), "Q1  Q3 Q4 ");
}

} // namespace
