// The import pick list over a quote archive written record by record: which quotes it lists
// and how, the answer of a pick, of "Esci" and of the close box.

#include "common/ambpref/ambpref.h"

#include "platform/testing/failing_reads.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/unreadable_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using amb::ambpref::Ambpref;
using amb::records::CounterSlot;
using amb::records::RecCliente;
using amb::records::RecContatore;
using amb::records::RecRigaPrev;

class PickList : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        ASSERT_TRUE(prv.open(companyFile("ambrelo.prv")));
        ASSERT_TRUE(cli.open(companyFile("ambrelo.cli")));
        // Customer 3 is the one record in the customer file, and the blocks written by quotes()
        // all refer to it.
        RecCliente c;
        c.ragsoc1 = "ROSSI SRL";
        ASSERT_TRUE(cli.put(3, c));
    }
    // Quote blocks 1 to n, block b numbered "Q<b>", dated 15/03/2024, for customer 3;
    // `deleted` blocks carry the deleted mark, `accepted` blocks the accepted one.
    void quotes(int n, std::vector<int> deleted = {}, std::vector<int> accepted = {})
    {
        for (int b = 1; b <= n; ++b) {
            RecRigaPrev r;
            r.numero = "Q" + std::to_string(b);
            r.datapreventivo = "20240315";
            r.cliente = 3;
            r.testo1 = "PREVENTIVO " + std::to_string(b);
            r.eliminato = std::find(deleted.begin(), deleted.end(), b) != deleted.end() ? 1 : 0;
            r.evaso = std::find(accepted.begin(), accepted.end(), b) != accepted.end() ? 1 : 0;
            // A block spans 200 record numbers and only its first one is written here: block 1 at
            // record 1, block 2 at 201, block 7 at 1201.
            ASSERT_TRUE(prv.put((b - 1) * 200 + 1, r));
        }
        RecContatore k;
        // Every call overwrites the count, so quotes(0) declares an archive without quotes and a
        // later call with a larger n extends the same files.
        k.count = static_cast<int16_t>(n);
        ASSERT_TRUE(tot.write(CounterSlot::Preventivi, k));
    }
    Ambpref& list()
    {
        // The new list is built before the assignment destroys the previous one, so a reference
        // returned by an earlier call is dead afterwards. The archives are read when the lambda
        // runs, not here.
        list_ = app.make<Ambpref>(
            app, amb::ambpref::preventivi, generale,
            [this] { return amb::ambpref::elencopreventivi(tot, prv, cli); }, risposta, numfat);
        return *list_;
    }

    // Declared ahead of the three files because their initialisers take it.
    vb::Err err;
    amb::archives::CountersFile tot{err};
    vb::Archive<RecRigaPrev> prv{err};
    vb::Archive<RecCliente> cli{err};
    amb::records::RecGenerale generale;

    ambtest::HeadlessHost host;
    forms::Application app{host};
    // The caller's side: its window with the wait label, and the answer text.
    forms::Form caller{app, "ambpres", {0, 0, 3000, 3000}, "Gestione preventivi"};
    forms::Label numfat{caller, "numfat", {0, 0, 100, 100}};
    // A value that is neither a block number nor the empty answer, so a test can tell a written
    // answer from an untouched one.
    std::string risposta = "unset";
    std::unique_ptr<Ambpref> list_;
};

TEST_F(PickList, ListsTheStoredQuotesInBlockOrderLeavingOutTheDeletedOnes)
{
    // Eight blocks less 2 and 6 leave six rows; block 4 is accepted and must still be listed.
    quotes(8, {2, 6}, {4});
    Ambpref& l = list();
    app.start();
    l.show();
    const forms::FlexGrid& g = l.elenco;
    ASSERT_EQ(g.rows(), 28);
    const std::vector<std::string> blocks{" 1", " 3", " 4", " 5", " 7", " 8"};
    for (size_t i = 0; i < blocks.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        SCOPED_TRACE(r);
        EXPECT_EQ(g.textMatrix(r, 4), blocks[i]);
        // The number is padded to 10 characters: for " 3" the expected text is "Q3" and 8 blanks.
        EXPECT_EQ(g.textMatrix(r, 0),
                  "Q" + blocks[i].substr(1) + std::string(10 - blocks[i].size(), ' '));
        EXPECT_EQ(g.textMatrix(r, 1), "15/03/2024");
        // Name and description are fixed at 40 characters: 9 of "ROSSI SRL" and 31 blanks here, 12
        // and 28 for the description below.
        EXPECT_EQ(g.textMatrix(r, 3), "ROSSI SRL" + std::string(31, ' '));
    }
    EXPECT_EQ(g.textMatrix(1, 2), "PREVENTIVO 1" + std::string(28, ' '));
    for (int r = 7; r < 28; ++r)
        EXPECT_EQ(g.textMatrix(r, 4), "") << r;
}

TEST_F(PickList, PadsToTheHeadingAnd27RowsAndNeverCutsALongerList)
{
    struct Case
    {
        int quotes;
        int rows;
    };
    // One heading row plus at least 27: no quotes and 27 quotes both give 28 rows, 30 quotes give
    // 31.
    for (const Case c : {Case{0, 28}, Case{27, 28}, Case{30, 31}}) {
        SCOPED_TRACE(c.quotes);
        quotes(c.quotes);
        Ambpref& l = list();
        app.start();
        l.show();
        EXPECT_EQ(l.elenco.rows(), c.rows);
        if (c.quotes > 0) {
            // With nothing deleted, row n holds block n, so this checks that the last quote is
            // present. The block number is written with a leading blank.
            EXPECT_EQ(l.elenco.textMatrix(c.quotes, 4), " " + std::to_string(c.quotes));
        }
        l.unload();
    }
}

TEST_F(PickList, APickHandsBackTheBlockNumberAndAnEmptyRowIsNoChoice)
{
    quotes(7, {6}, {5});
    Ambpref& l = list();
    // The script is registered beforehand because sceglidocumento returns only once the modal list
    // has closed; the clicks happen inside that call.
    host.whenModal("ambpref", [](forms::Form& f) {
        auto& p = static_cast<Ambpref&>(f);
        // A padding row does nothing: the list stays open.
        p.elenco.userClickCell(20, 1);
        EXPECT_TRUE(p.visible());
        // Row 6 is block 7, since block 6 is deleted.
        p.elenco.userClickCell(6, 2);
    });
    app.start();
    caller.show();
    EXPECT_EQ(amb::ambpref::sceglidocumento(l, numfat, risposta), " 7");
    EXPECT_EQ(numfat.caption(), "1");
    EXPECT_FALSE(l.loaded());
}

TEST_F(PickList, AnAcceptedQuoteCanBePicked)
{
    // All five blocks are listed, so the accepted block 5 is also row 5.
    quotes(5, {}, {5});
    Ambpref& l = list();
    host.whenModal("ambpref",
                   [](forms::Form& f) { static_cast<Ambpref&>(f).elenco.userClickCell(5, 0); });
    app.start();
    caller.show();
    EXPECT_EQ(amb::ambpref::sceglidocumento(l, numfat, risposta), " 5");
    EXPECT_EQ(risposta, " 5");
}

TEST_F(PickList, EsciAndTheCloseBoxHandBackTheEmptyAnswer)
{
    quotes(3);
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        Ambpref& l = list();
        host.whenModal("ambpref", [closeBox](forms::Form& f) {
            auto& p = static_cast<Ambpref&>(f);
            if (closeBox)
                p.userClose();
            else
                p.bottone[0].click();
        });
        app.start();
        caller.show();
        // Set again on each pass, otherwise the second would find the empty answer left by the
        // first and prove nothing.
        risposta = "unset";
        EXPECT_EQ(amb::ambpref::sceglidocumento(l, numfat, risposta), "");
        EXPECT_EQ(risposta, "");
        EXPECT_EQ(numfat.caption(), "1");
        EXPECT_FALSE(l.loaded());
    }
}

TEST_F(PickList, RowsAreBandedOnlyWhenTheGeneralRecordAsksForIt)
{
    quotes(3);
    // The two colours must differ, or banded rows would look the same as plain ones.
    generale.colore1 = 255;
    generale.colore2 = 65280;
    for (const char* duecolori : {"1", "0"}) {
        SCOPED_TRACE(duecolori);
        generale.duecolori = duecolori;
        Ambpref& l = list();
        app.start();
        l.show();
        const bool banded = std::string(duecolori) == "1";
        // Rows 1 and 2 are neighbours, so their backgrounds differ exactly when banding is on.
        EXPECT_EQ(l.elenco.cellBackColorAt(1, 0) != l.elenco.cellBackColorAt(2, 0), banded);
        l.unload();
    }
}

// A quote or a customer the list cannot read is said once naming its file and the grid lists
// no document (none without its number or name); readable again, the list is whole.
TEST_F(PickList, ARecordThatCannotBeReadIsSaidAndNothingIsListed)
{
    quotes(3);
    const std::vector<ambtest::ArchiveCase> cases = {
        {"the quote", "ambrelo.prv", prv.file()},
        {"the customer", "ambrelo.cli", cli.file()},
    };
    host.setAutoAcknowledge(true);
    for (const ambtest::ArchiveCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Reads are made to fail after the records are stored and before the list is shown, so the
        // failure meets the fill itself.
        ambtest::failReads(c.archive);
        host.clearMessages();
        Ambpref& l = list();
        app.start();
        l.show();
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile(c.file)));
        // Row 0 is left out since it carries the headings; padding rows are checked along with the
        // rest.
        for (int r = 1; r < l.elenco.rows(); ++r)
            for (int col = 0; col < 5; ++col)
                EXPECT_EQ(l.elenco.textMatrix(r, col), "") << r << "," << col;
        EXPECT_FALSE(c.archive.err());
        l.unload();
        // Reopening ends the failing reads. The customer case depends on it too, as it needs the
        // quotes readable again.
        ASSERT_TRUE(c.archive.open(c.archive.path()));
        host.clearMessages();
        Ambpref& again = list();
        again.show();
        EXPECT_TRUE(host.messages().empty());
        EXPECT_EQ(again.elenco.textMatrix(3, 4), " 3");
        EXPECT_EQ(again.elenco.textMatrix(3, 3), "ROSSI SRL" + std::string(31, ' '));
        again.unload();
    }
}

} // namespace
