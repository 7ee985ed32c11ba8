// The demo's goods on deposit as the deposit writer stored them.
#include "common/archives/counters_file.h"
#include "common/archives/custody_documents.h"
#include "common/archives/rows_file.h"
#include "common/records/ddt.h"
#include "common/records/movement.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "shell/ambdemo/testing/demo_test.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

using DemoDeposits = ambdemo::testing::DemoTest;

// Reads the archives directly, with no program open. A stock movement belongs to a deposit when
// its marcatempo equals the deposit's dataora; block 1 is the open deposit and block 2 the
// annulled one.
TEST_F(DemoDeposits, AnOpenDepositHoldsItsUnloadsAndTheAnnulledOneGaveItsStockBack)
{
    makeDemo();
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecRigaOrd> dep(err);
    vb::Archive<amb::records::RecMovMag> mag(err);
    ASSERT_TRUE(tot.open(install.companyFile(0, "ambrelo.tot")));
    ASSERT_TRUE(dep.open(install.companyFile(0, "ambrelo.dep")));
    ASSERT_TRUE(mag.open(install.companyFile(0, "ambrelo.mag")));
    // Asserted because blocks 1 and 2 are read straight after, and the test has nothing to compare
    // unless both were stored.
    ASSERT_EQ(tot.read(amb::records::CounterSlot::ContiDeposito).count, 2);
    const amb::archives::Ordine open = amb::archives::leggiordine(dep, 1);
    const amb::archives::Ordine annulled = amb::archives::leggiordine(dep, 2);
    EXPECT_EQ(open.eliminato, 0);
    EXPECT_EQ(annulled.eliminato, 1);
    // With equal keys, a movement would match both deposits and the two counts below would mean
    // nothing.
    EXPECT_NE(open.dataora, annulled.dataora);
    // Each deposit's own unloads carry its key; only the open one's are in force.
    long inForce = 0;
    long cancelled = 0;
    for (long n = 1; n <= tot.read(amb::records::CounterSlot::MovimentiMagazzino).count; ++n) {
        const amb::records::RecMovMag m = mag.get(n);
        // The demo's processing entries post kind-99 loads of their own.
        if (m.progressivi != amb::archives::tipoPropri ||
            (m.marcatempo != open.dataora && m.marcatempo != annulled.dataora))
            continue;
        EXPECT_EQ(vb::trim(m.descrizione), "Scarico c/deposito");
        if (m.marcatempo == open.dataora && m.annullato == 0)
            ++inForce;
        // A cancelled one of no quantity is a change's marker the count took in.
        if (m.marcatempo == annulled.dataora && m.annullato == 1 && m.quantita != 0)
            ++cancelled;
    }
    // Two unloads of the open deposit stand. For the annulled one, a single cancelled unload with
    // a quantity is expected; its markers of quantity 0 are left out of the count.
    EXPECT_EQ(inForce, 2);
    EXPECT_EQ(cancelled, 1);
}

// Each deposit's creation registered its DDT: linked by the deposit's key, not to be invoiced,
// numbered as its unloads name it, its body file holding the deposit's rows.
TEST_F(DemoDeposits, EachDepositCarriesItsOwnDdt)
{
    makeDemo();
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecRigaOrd> dep(err);
    vb::Archive<amb::records::RecMovMag> mag(err);
    vb::Archive<amb::records::RecDdt> bol(err);
    ASSERT_TRUE(tot.open(install.companyFile(0, "ambrelo.tot")));
    ASSERT_TRUE(dep.open(install.companyFile(0, "ambrelo.dep")));
    ASSERT_TRUE(mag.open(install.companyFile(0, "ambrelo.mag")));
    ASSERT_TRUE(bol.open(install.companyFile(0, "ambrelo.bol")));
    // Gathers the number of each deposit's DDT. A set drops duplicates, so a size of 2 at the end
    // proves that the two numbers differ.
    std::set<int16_t> numbers;
    // The annulled deposit goes through the same checks as the open one: annulling it leaves its
    // DDT registered and still not to be invoiced.
    for (long block : {1L, 2L}) {
        SCOPED_TRACE(block);
        const amb::archives::Ordine o = amb::archives::leggiordine(dep, block);
        // Every match is collected instead of stopping at the first, so a deposit that registered
        // two DDTs fails as surely as one that registered none.
        std::vector<amb::records::RecDdt> own;
        for (long n = 1; n <= tot.read(amb::records::CounterSlot::DocumentiTrasporto).count; ++n)
            if (bol.get(n).marcatempo == o.dataora)
                own.push_back(bol.get(n));
        ASSERT_EQ(own.size(), 1u);
        const amb::records::RecDdt& d = own[0];
        numbers.insert(d.numero);
        EXPECT_EQ(d.cliente, o.cliente);
        EXPECT_EQ(d.data, o.data);
        EXPECT_EQ(d.fatturare, static_cast<int16_t>(amb::records::StatoFatturazione::NonFatturare));
        EXPECT_EQ(d.noscarico, 0);
        // Matches by key alone, with no filter on annullato or quantita, so cancelled movements
        // and markers must name the DDT too.
        for (long n = 1; n <= tot.read(amb::records::CounterSlot::MovimentiMagazzino).count; ++n) {
            if (mag.get(n).marcatempo != o.dataora)
                continue;
            EXPECT_EQ(vb::trim(mag.get(n).documento), "DDT " + std::to_string(d.numero));
        }
        // The body file is named from the DDT's serial, not from the numero printed on the
        // document.
        const std::string body = install.companyFile(
            0, amb::archives::goodsFileName(amb::archives::GoodsKind::Ddt, d.serial));
        // Read as raw bytes, since only a piece of text is looked for. A file that can't be opened
        // gives an empty text, and the check below then fails and prints the path.
        std::ifstream in(body, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        EXPECT_NE(text.find(vb::trim(o.righe[1].descrizione)), std::string::npos) << body;
    }
    EXPECT_EQ(numbers.size(), 2u);
}
