// The annual communication on a new user's demo: the register settings class each exemption at
// its own code of the code tables, and the received invoice on the code deductible at 40 %
// (500 at 22 %, VAT 110) leaves 110 - 44 = 66.00 of the year's VAT not deductible.
#include "common/archives/code_tables.h"
#include "common/archives/vat_register_settings.h"
#include "platform/testing/headless_host.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/testing/demo_test.h"
#include "tax/ambdiva/ambdiva.h"
#include "tax/ambdiva/figures.h"
#include "tax/ambdiva/program.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using DemoDiva = ambdemo::testing::DemoTest;
using amb::archives::FlagCodiciIva;
using amb::archives::TipoOperazione;

TEST_F(DemoDiva, EachExemptionIsClassedAtItsOwnCodeAndThePartialDeductionCounts)
{
    // The demo has to be written first: the tables, the flags and the program below all read its
    // files.
    makeDemo();
    amb::archives::CodeTables tables;
    tables.leggitabelle(companyFile("ambrelo.tab"));
    FlagCodiciIva ilx;
    vb::Err err;
    ASSERT_TRUE(ilx.leggi(err, companyFile("ambrelo.ilx"))) << err.description();
    int nonImponibili = 0;
    for (int k = 1; k <= 16; ++k)
        for (int lato = 0; lato < 2; ++lato) {
            SCOPED_TRACE("code " + std::to_string(k) + " side " + std::to_string(lato));
            const auto tipo = (lato == 0 ? tables.exemptionIssued(k) : tables.exemptionReceived(k)).tipo;
            const int classe = FlagCodiciIva::numero(
                ilx.flagesenzioni[static_cast<std::size_t>(k)][static_cast<std::size_t>(lato)]);
            // Comparing the two truth values checks both directions: a non-taxable code must have
            // that class, and no other code may have it.
            EXPECT_EQ(classe == FlagCodiciIva::nonImponibile, tipo == TipoOperazione::NonImponibile);
            EXPECT_EQ(classe == FlagCodiciIva::esente, tipo == TipoOperazione::Esente);
            nonImponibili += classe == FlagCodiciIva::nonImponibile ? 1 : 0;
        }
    // Without a single non-taxable code, the comparisons above could also hold on tables and flags
    // that are both blank.
    EXPECT_GT(nonImponibili, 0);

    ambtest::HeadlessHost host;
    host.setAutoAcknowledge(true);
    ambdiva::Program program(host, install, args());
    program.start();
    ASSERT_TRUE(program.ambdiva().visible());
    EXPECT_DOUBLE_EQ(program.codiciiva.detraibilita[ambdemo::codiceDetraibileParziale], 40);
    ambdiva::DivaFiles& files = program.files();
    // The computation reads the archives the program already holds, for the year shown in its
    // window; the null pointer means no comparison company.
    const ambdiva::Fonti in{program.settings(), files.corrente, nullptr, install, 0,
                            program.ambdiva().anno.text(), program.codiciiva};
    ambdiva::Cifre c;
    ASSERT_TRUE(ambdiva::calcolaimporti(program.err(), in, c));
    // The 40 % code leaves 60 % of 110 undeducted, so the demo's other purchases must add nothing
    // to D.
    EXPECT_NEAR(c.passive.D, 66, 1e-9);
    // The expected box is worked out from V, so it follows the demo's fully deductible purchases
    // if they change; rounding comes once, after the subtraction.
    EXPECT_EQ(program.ambdiva().Text1[ambdiva::ivadetratta].text(),
              std::to_string(ambdiva::arrotondaeuro(c.passive.V - 66)));
}

} // namespace
