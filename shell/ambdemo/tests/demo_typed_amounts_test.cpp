// The boxes where a person types an amount, a quantity, a price or a rate, on the demo: each
// reads the Italian way ("1,5", "1.234,50", "12,50") and the plain way (".5"), and a text with no
// number is 0.
#include "common/invoices/editor_boxes.h"
#include "common/orders/order_windows.h"
#include "common/records/invoice.h"
#include "platform/testing/headless_host.h"
#include "purchases/ambdis/ambdis.h"
#include "purchases/ambdis/ambdiss.h"
#include "purchases/ambdis/program.h"
#include "purchases/ambftr/ambftea.h"
#include "purchases/ambftr/ambftem.h"
#include "purchases/ambftr/ambftr.h"
#include "purchases/ambftr/program.h"
#include "purchases/ambftr/received_save.h"
#include "purchases/amborf/amborc.h"
#include "purchases/amborf/amborcs.h"
#include "purchases/amborf/amborcx.h"
#include "purchases/amborf/program.h"
#include "sales/ambfte/ambftea.h"
#include "sales/ambfte/invoice_save.h"
#include "sales/ambfte/program.h"
#include "shell/ambdemo/testing/demo_test.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using DemoTypedAmounts = ambdemo::testing::DemoTest;

// A box and what its form makes of the text typed into it.
struct Box
{
    std::string name;
    forms::TextBox& box;
    std::function<double()> read;
};

} // namespace

TEST_F(DemoTypedAmounts, EveryBoxOfAnAmountQuantityPriceOrRateReadsTheDecimalComma)
{
    makeDemo();
    ambtest::HeadlessHost host;
    host.setAutoAcknowledge(true);

    // The received-invoice editor on a new invoice.
    ambftr::Program received(host, install, args());
    received.start();
    received.ambftr().bottone[3].click();
    received.ambftem().bottone[1].click();
    ambftr::Ambftea& editor = received.ambftea();
    ASSERT_TRUE(editor.visible());
    auto stored = [&received](auto field) {
        return [&received, field] {
            amb::records::RecFattura r;
            amb::records::RecFattura2 e;
            ambftr::compilaRecord(received, r, e);
            return field(r, e);
        };
    };
    using F = const amb::records::RecFattura&;
    using E = const amb::records::RecFattura2&;

    // A new supplier order's rows.
    amborf::Program orders(host, install, args());
    orders.start();
    orders.amborc().bottone[amb::docedit::ordiniNuovo].click();
    orders.amborcx().bottone[1].click();
    amborf::Amborcs& rows = orders.amborcs();
    ASSERT_TRUE(rows.visible());

    // The bill-of-materials' under-stock analysis.
    ambdis::Program products(host, install, args());
    products.start();
    products.ambdis().bottone[4].click();
    ambdis::Ambdiss& under = products.ambdiss();

    // The issued-invoice record editor on a new invoice of the first customer.
    ambfte::Program issued(host, install, args());
    issued.start();
    issued.documento().nuovo(1, 0);
    ambfte::Ambftea& record = issued.ambftea();
    auto kept = [&record](auto field) {
        return [&record, field] {
            amb::records::RecFattura r;
            amb::records::RecFattura2 e;
            amb::invoices::compilaFattura(ambfte::leggiCaselle(record), {}, r, e);
            return field(r, e);
        };
    };

    const std::vector<Box> boxes{
        {"ambftea impon", editor.impon[0], [&] { return editor.fattura().imponibile[0]; }},
        {"ambftea ivai", editor.ivai[0], [&] { return editor.fattura().imposta[0]; }},
        {"ambftea esent", editor.esent[0], [&] { return editor.fattura().esente[0]; }},
        {"ambftea sca", editor.sca[0], stored([](F r, E) { return r.rata[0]; })},
        {"ambftea sca 5", editor.sca[4], stored([](F, E e) { return e.rata[0]; })},
        {"ambftea Text2(5)", editor.Text2[5], stored([](F r, E) { return r.importovoce2; })},
        {"ambftea Text2(6)", editor.Text2[6], stored([](F r, E) { return r.importovoce3; })},
        {"ambftea timp", editor.timp[0], stored([](F, E e) { return e.ivapagata[0]; })},
        {"ambftea tiva", editor.tiva[0], stored([](F, E e) { return e.ivacompetenza[0]; })},
        {"ambftea raimpo", editor.raimpo[0], stored([](F, E e) { return e.imponibilerit[0]; })},
        {"ambftea raimp", editor.raimp[0], stored([](F, E e) { return e.ritenuta[0]; })},
        {"amborcs prezzo", rows.righe.prezzo[0], [&] { return rows.righe.righe[1].prezzo; }},
        {"ambdiss Text1", under.Text1, [&] { return under.pezzi(); }},
        {"ambftea (issued) sca", record.sca[0], kept([](F r, E) { return r.rata[0]; })},
        {"ambftea (issued) sca 5", record.sca[4], kept([](F, E e) { return e.rata[0]; })},
        {"ambftea (issued) Text2(5)", record.Text2[5], kept([](F r, E) { return r.importovoce2; })},
        {"ambftea (issued) pro(1)", record.pro[1], kept([](F r, E) { return r.provvigione; })},
        {"ambftea (issued) timp", record.timp[0], kept([](F, E e) { return e.ivapagata[0]; })},
        {"ambftea (issued) tiva", record.tiva[0], kept([](F, E e) { return e.ivacompetenza[0]; })},
        {"ambftea (issued) raimpo", record.raimpo[0],
         kept([](F, E e) { return e.imponibilerit[0]; })},
        {"ambftea (issued) raimp", record.raimp[0], kept([](F, E e) { return e.ritenuta[0]; })},
    };
    const std::vector<std::pair<const char*, double>> typed{
        {"1,5", 1.5}, {"1.234,50", 1234.5}, {"12,50", 12.5}, {".5", 0.5}, {"abc", 0}};
    for (const Box& b : boxes)
        for (const auto& [text, value] : typed) {
            b.box.setText(text);
            EXPECT_DOUBLE_EQ(b.read(), value) << b.name << " given \"" << text << "\"";
        }
}
