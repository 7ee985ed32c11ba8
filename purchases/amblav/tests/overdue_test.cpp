// The overdue report: the entries still holding goods whose expected return date has come by
// the chosen date, in summary or in detail.

#include "purchases/amblav/tests/amblav_fixture.h"

#include "common/archives/counters_file.h"
#include "platform/testing/failing_reads.h"
#include "purchases/amblav/ambstoc.h"

namespace {

using amb::archives::Ordine;

// Four entries are stored straight in the archives, then the program starts over them and the
// report is opened from the register, so a test begins with its window on screen. Tests choose a
// date and a level through compute and read the grid back through at. Grid row 0 is the heading,
// so righe() is one more than the lines listed.
class Overdue : public LavProgram
{
protected:
    void SetUp() override
    {
        LavProgram::SetUp();
        putCustomer(1, "ROSSI MARIO");
        putArticle(1, "STAMPO", 0);
        // 1: due 20/05, 5 held; 2: due 21/05; 3: due 10/05, all returned; 4: due 20/05, its
        // first row returned, the second held.
        store("L1", "20240520", {{1, "STAMPO", "", 5, 0, 0, 0, 0, 0}});
        store("L2", "20240521", {{1, "STAMPO", "", 5, 0, 0, 0, 0, 0}});
        store("L3", "20240510", {{1, "STAMPO", "", 5, 0, 5, 0, 0, 0}});
        store("L4", "20240520",
              {{1, "STAMPO", "", 2, 0, 2, 0, 0, 0}, {0, "CERNIERE", "", 3, 0, 1, 0, 0, 0}});
        startProgram();
        list().bottone[amblav::bottoneScaduto].click();
        ASSERT_TRUE(report().visible());
    }
    void store(const std::string& numero, const std::string& scadenza,
               const std::vector<amb::archives::RigaOrdine>& righe)
    {
        Ordine o;
        o.numero = numero;
        o.cliente = 1;
        o.data = "20240401";
        o.dataevasione = scadenza;
        o.testi[0][0] = "LAVORO " + numero;
        // Rows of an entry count from 1, so the vector's element 0 becomes righe[1].
        for (size_t k = 0; k < righe.size(); ++k)
            o.righe[k + 1] = righe[k];
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<amb::records::RecRigaOrd> lav(err);
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        ASSERT_TRUE(lav.open(companyFile("ambrelo.lav")));
        const auto e = amb::archives::nuovoordine(tot, lav, o, 45000,
                                                  amb::records::CounterSlot::ContiLavorazione);
        // Block 0 would mean that nothing was stored, and the record numbers worked out below
        // would then be wrong.
        ASSERT_NE(e.block, 0) << e.messaggio;
        // The returned quantities, as a return writes them.
        for (size_t k = 0; k < righe.size(); ++k) {
            // Records of a block count from its first one, so here k is added as it is, without
            // the shift by one used for o.righe.
            amb::records::RecRigaOrd r = lav.get(amb::archives::primorecordordine(e.block) + k);
            r.evaso = righe[k].evaso;
            ASSERT_TRUE(lav.put(amb::archives::primorecordordine(e.block) + k, r));
        }
    }
    amblav::Ambstoc& report() { return program->ambstoc(); }
    std::string at(int r, int c) { return vb::trim(report().elenco.textMatrix(r, c)); }
    // Level 0 is the summary and level 1 the detail; button 4 fills the grid from the values set
    // just before.
    void compute(const std::string& giorno, int livello)
    {
        report().text2[0].setText(giorno);
        report().Combo2.setListIndex(livello);
        report().bottone[4].click();
    }
};

TEST_F(Overdue, SummaryListsTheOpenEntriesDueByTheDay)
{
    compute("20/05/2024", 0);
    // The heading, L1 and L4: L2 falls due a day later and L3 holds nothing any more.
    EXPECT_EQ(report().righe(), 3);
    EXPECT_EQ(at(1, 0), "L1");
    EXPECT_EQ(at(1, 1), "01/04/2024");
    EXPECT_EQ(at(1, 2), "20/05/2024");
    EXPECT_EQ(at(1, 3), "LAVORO L1");
    EXPECT_EQ(at(1, 4), "ROSSI MARIO");
    // The summary has one line per entry and leaves the article column empty.
    EXPECT_EQ(at(1, 5), "");
    // One returned row does not close L4: its second row still holds 2 of 3.
    EXPECT_EQ(at(2, 0), "L4");
    // The day after, the entry due then is listed too.
    compute("21/05/2024", 0);
    EXPECT_EQ(report().righe(), 4);
    EXPECT_EQ(at(2, 0), "L2");
    // The day before, none.
    compute("19/05/2024", 0);
    EXPECT_EQ(report().righe(), 1);
}

TEST_F(Overdue, DetailListsEveryRowOfAnOpenEntryWithItsColumnsOnTheFirstLine)
{
    compute("20/05/2024", 1);
    // The heading, one line for L1 and two for L4.
    ASSERT_EQ(report().righe(), 4);
    EXPECT_EQ(at(1, 5), "STAMPO Articolo STAMPO");
    EXPECT_EQ(at(1, 6), "5,00");
    // A quantity of zero is shown as an empty cell: L1 has 5 received and nothing returned.
    EXPECT_EQ(at(1, 7), "");
    EXPECT_EQ(at(2, 0), "L4");
    // This row went back whole, 2 of 2, and is still listed because the other row keeps L4 open.
    EXPECT_EQ(at(2, 7), "2,00");
    EXPECT_EQ(at(3, 0), "");
    EXPECT_EQ(at(3, 5), "CERNIERE");
    EXPECT_EQ(at(3, 6), "3,00");
    EXPECT_EQ(at(3, 7), "1,00");
}

TEST_F(Overdue, AFirstNumberAboveTheLastListsNothing)
{
    // The late date would let the open entries in, so only the range from 3 to 2 can empty the
    // list.
    report().text1[0].setText("3");
    report().text1[1].setText("2");
    compute("31/12/2024", 0);
    EXPECT_EQ(report().righe(), 1);
}

TEST_F(Overdue, AnEntryOrArticleThatCannotBeReadIsToldNamingItsArchive)
{
    struct Case
    {
        const char* archivio;
        int livello;
    };
    // The article archive is tried with the detail, the level whose lines show the article's text.
    for (const Case c : {Case{"ambrelo.lav", 0}, Case{"ambrelo.art", 1}}) {
        SCOPED_TRACE(c.archivio);
        auto& f = program->files();
        ambtest::failReads(std::string(c.archivio) == "ambrelo.lav" ? f.arc.file() : f.art.file());
        // The answer is queued first, since the message comes up while compute is still running.
        host.answerNext(forms::MsgResult::Ok);
        compute("20/05/2024", c.livello);
        // Only the heading is left: a failed reading shows no partial list.
        EXPECT_EQ(report().righe(), 1);
        EXPECT_NE(host.lastMessage().text.find(c.archivio), std::string::npos)
            << host.lastMessage().text;
        // Both archives are opened again, so the next case starts without the failure set in this
        // one.
        ASSERT_TRUE(f.arc.open(companyFile("ambrelo.lav")));
        ASSERT_TRUE(f.art.open(companyFile("ambrelo.art")));
    }
}

} // namespace
