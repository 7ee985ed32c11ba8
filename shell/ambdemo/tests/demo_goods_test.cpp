// The demo's documents still to invoice, listed and imported by invoice issuing.
#include "common/launch/launch.h"
#include "common/records/customer.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "sales/ambemf/ambemf.h"
#include "sales/ambemf/ambemff.h"
#include "sales/ambemf/ambemfr.h"
#include "sales/ambemf/ambemfx.h"
#include "sales/ambemf/program.h"
#include "shell/ambdemo/demo_installation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

TEST(DemoGoods, InvoiceIssuingListsAndImportsTheFirstCustomersDdtReceiptAndQuote)
{
    const auto root =
        std::filesystem::temp_directory_path() / ("ambdemo-goods-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    const vb::Installation install(root.string());
    const auto outcome = ambdemo::makeDemoInstallation(install);
    ASSERT_EQ(outcome.result, ambdemo::DemoResult::Created) << outcome.failure;
    {
        vb::Err err;
        vb::Archive<amb::records::RecCliente> cli(err);
        cli.open(install.companyFile(0, "ambrelo.cli"));
        const std::string name = vb::trim(cli.get(1).ragsoc1);

        ambtest::HeadlessHost host;
        host.setAutoAcknowledge(true);
        ambemf::Program program(host, install,
                                amb::launch::moduleArguments(amb::launch::readTokens(install), 0));
        program.start();
        program.ambemf().nome.setText(name);
        program.ambemf().b_cerca.click();
        program.ambemf().bottone[ambemf::bottoneFattura].click();
        ASSERT_EQ(program.documento().numcliente, 1);
        ambemf::Ambemfx& rows = program.ambemfx();
        auto description = [&](int r) {
            return vb::trim(program.righe()[static_cast<size_t>(r)].descrizione);
        };

        rows.comando[ambemf::comandoDdt].click();
        EXPECT_EQ(program.ambemfb().elenco.textMatrix(1, 0), "1");
        EXPECT_EQ(program.ambemfb().elenco.textMatrix(2, 0), "");
        program.ambemfb().bottone[0].click();
        EXPECT_EQ(description(1).rfind("Documento trasporto n.1 del ", 0), 0u) << description(1);
        EXPECT_EQ(description(2), "Bullone testa esagonale M8x40 zincato");
        EXPECT_DOUBLE_EQ(program.righe()[2].quantita, 100);
        EXPECT_DOUBLE_EQ(program.righe()[2].evaso, 100);
        EXPECT_DOUBLE_EQ(program.righe()[2].prezzo, 0.19);

        rows.comando[ambemf::comandoRicevute].click();
        EXPECT_EQ(program.ambemfr().elenco.textMatrix(1, 0), "1");
        program.ambemfr().bottone[0].click();
        EXPECT_EQ(description(5), "Set 12 chiavi combinate");
        EXPECT_EQ(rows.scorporo.value(), forms::CheckBox::Checked);

        rows.comando[ambemf::comandoPreventivo].click();
        program.ambemfp().elenco.userClickCell(1, 0);
        EXPECT_EQ(description(6), "Trapano avvitatore 18 V con due batterie");
        EXPECT_EQ(description(7), "Intervento di manutenzione (ora)");
        EXPECT_DOUBLE_EQ(program.righe()[7].quantita, 2);
    }
    std::filesystem::remove_all(root);
}

} // namespace
