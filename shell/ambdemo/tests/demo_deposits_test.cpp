// The demo's goods on deposit as the deposit writer stored them.
#include "common/archives/counters_file.h"
#include "common/archives/custody_documents.h"
#include "common/records/movement.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "shell/ambdemo/testing/demo_test.h"

#include <gtest/gtest.h>

using DemoDeposits = ambdemo::testing::DemoTest;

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
    ASSERT_EQ(tot.read(amb::records::CounterSlot::ContiDeposito).count, 2);
    const amb::archives::Ordine open = amb::archives::leggiordine(dep, 1);
    const amb::archives::Ordine annulled = amb::archives::leggiordine(dep, 2);
    EXPECT_EQ(open.eliminato, 0);
    EXPECT_EQ(annulled.eliminato, 1);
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
        if (m.marcatempo == annulled.dataora && m.annullato == 1)
            ++cancelled;
    }
    EXPECT_EQ(inForce, 2);
    EXPECT_EQ(cancelled, 1);
}
