// The demo's documents still to invoice, listed and imported by invoice issuing.
#include "common/ambinc/ambxord.h"
#include "common/archives/counters_file.h"
#include "common/archives/rows_file.h"
#include "common/fatturapa/testing/fatturapa_check.h"
#include "common/launch/launch.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/ddt.h"
#include "common/records/invoice.h"
#include "common/records/movement.h"
#include "common/records/supplier.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "sales/ambemf/ambemf.h"
#include "sales/ambemf/ambemff.h"
#include "sales/ambemf/ambemfr.h"
#include "sales/ambemf/ambemft.h"
#include "sales/ambemf/ambemfx.h"
#include "sales/ambemf/program.h"
#include "shell/ambdemo/demo_installation.h"
#include "shell/ambdemo/demo_invoices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <unistd.h>
#include <vector>

namespace {

// A demo installation of its own in the temporary folder, removed afterwards.
class DemoGoods : public ::testing::Test
{
protected:
    // The folder's name joins the process id and the running test's name, so tests of this fixture
    // don't meet in one folder even when run in parallel. The test's name can be read here because
    // the fixture is constructed while its test is current.
    DemoGoods()
        : root(std::filesystem::temp_directory_path() /
               ("ambdemo-goods-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          install(root.string())
    {
    }
    void SetUp() override
    {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        const auto outcome = ambdemo::makeDemoInstallation(install);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // company only partly made.
        ASSERT_EQ(outcome.result, ambdemo::DemoResult::Created) << outcome.failure;
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // Declared before install, which is built from it: the order of these two members is the order
    // of their initialisation.
    const std::filesystem::path root;
    const vb::Installation install;
};

// Follows one invoice through three imports that share its rows: the DDT fills rows 1 to 3, the
// receipt is refused and adds nothing, and the quote continues from row 4. The order matters,
// because the refusal depends on the net rows the DDT has already put there.
TEST_F(DemoGoods, InvoiceIssuingListsAndImportsTheFirstCustomersDdtReceiptAndQuote)
{
    {
        vb::Err err;
        vb::Archive<amb::records::RecCliente> cli(err);
        cli.open(install.companyFile(0, "ambrelo.cli"));
        // The name is read from the archive instead of being written here, so the search finds
        // customer 1 whatever the demo calls it.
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
        // Reads the program's rows afresh at each call, so it shows what the latest import left
        // there.
        auto description = [&](int r) {
            return vb::trim(program.righe()[static_cast<size_t>(r)].descrizione);
        };

        rows.comando[ambemf::comandoDdt].click();
        EXPECT_EQ(program.ambemfb().elenco.textMatrix(1, 0), "1");
        // A blank second row shows that the list offers this customer a single DDT.
        EXPECT_EQ(program.ambemfb().elenco.textMatrix(2, 0), "");
        program.ambemfb().bottone[0].click();
        // Only the beginning is compared, since the document's date follows it.
        EXPECT_EQ(description(1).rfind("Documento trasporto n.1 del ", 0), 0u) << description(1);
        EXPECT_EQ(description(2), "Bullone testa esagonale M8x40 zincato");
        EXPECT_DOUBLE_EQ(program.righe()[2].quantita, 100);
        // evaso comes in equal to the quantity, 100 of 100: the goods were already delivered with
        // the DDT.
        EXPECT_DOUBLE_EQ(program.righe()[2].evaso, 100);
        EXPECT_DOUBLE_EQ(program.righe()[2].prezzo, 0.19);

        // The demo receipt's prices include VAT, the DDT's rows are net: the receipt is refused
        // and the rows keep their meaning.
        rows.comando[ambemf::comandoRicevute].click();
        EXPECT_EQ(program.ambemfr().elenco.textMatrix(1, 0), "1");
        program.ambemfr().bottone[0].click();
        EXPECT_NE(host.lastMessage().text.find("ha prezzi comprensivi di iva mentre le righe"),
                  std::string::npos)
            << host.lastMessage().text;
        // Row 4 is the first free one after the DDT's heading and its two articles, so it would
        // show a receipt row that slipped in despite the refusal.
        EXPECT_EQ(description(4), "");
        EXPECT_EQ(rows.scorporo.value(), forms::CheckBox::Unchecked);

        rows.comando[ambemf::comandoPreventivo].click();
        // Clicking the quote's cell is enough to import it; the DDT and receipt lists are
        // confirmed with a button instead.
        program.ambemfp().elenco.userClickCell(1, 0);
        EXPECT_EQ(description(4), "Trapano avvitatore 18 V con due batterie");
        EXPECT_EQ(description(5), "Intervento di manutenzione (ora)");
        EXPECT_DOUBLE_EQ(program.righe()[5].quantita, 2);
    }
}

// The receipt still to invoice went through the receipt writer as the others: its amounts,
// its rows file and its stock issue under its stamp.
TEST_F(DemoGoods, TheReceiptToInvoiceHasItsAmountsAndItsStockIssue)
{
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecFattura> ric(err);
    vb::Archive<amb::records::RecMovMag> mag(err);
    vb::Archive<amb::records::RecArticolo> art(err);
    ASSERT_TRUE(tot.open(install.companyFile(0, "ambrelo.tot")));
    ASSERT_TRUE(ric.open(install.companyFile(0, "ambrelo.ric")));
    ASSERT_TRUE(mag.open(install.companyFile(0, "ambrelo.mag")));
    ASSERT_TRUE(art.open(install.companyFile(0, "ambrelo.art")));
    // The first record is the receipt still to invoice. In this archive notacredito tells that
    // state, with 1 for to invoice, while among the issued invoices the same field holds the
    // document's kind.
    const amb::records::RecFattura r = ric.get(1);
    EXPECT_EQ(vb::trim(r.numero), "1");
    EXPECT_EQ(r.numcli, 1);
    EXPECT_EQ(r.notacredito, 1) << "to invoice";
    EXPECT_EQ(r.saldata, 0);
    // Taxable and exempt amounts are summed over all the VAT slots, so the check doesn't depend on
    // which slot the receipt's row fell into.
    double imponibile = 0, imposta = 0;
    for (size_t i = 0; i < r.imponibile.size(); ++i) {
        imponibile += r.imponibile[i] + r.esente[i];
        imposta += r.imposta[i];
    }
    // One set of spanners at its list price, with its VAT.
    EXPECT_NEAR(imponibile, art.get(4).prezzo1, 0.01);
    EXPECT_GT(imposta, 0);
    // The first instalment carries the whole amount, net plus VAT: a net of 100 with 22 of VAT
    // would need 122 here, within half a cent.
    EXPECT_NEAR(r.rata[0], imponibile + imposta, 0.005);
    // The stamp must be set before it can serve as the link below; at 0 it would match any
    // movement that carries no stamp.
    EXPECT_GT(r.marcatempo, 0);
    // The rows file is found through link, not through the receipt's number.
    EXPECT_TRUE(std::filesystem::exists(install.companyFile(
        0, amb::archives::goodsFileName(amb::archives::GoodsKind::Receipt, r.link))));
    std::vector<amb::records::RecMovMag> issues;
    for (long n = 1; n <= tot.read(amb::records::CounterSlot::MovimentiMagazzino).count; ++n) {
        const amb::records::RecMovMag m = mag.get(n);
        if (m.marcatempo == r.marcatempo)
            issues.push_back(m);
    }
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].articolo, 4);
    EXPECT_EQ(issues[0].quantita, 1);
    EXPECT_NE(issues[0].tipo, 0) << "an issue";
}

// Each article's available quantity against its movements in force: loads less issues.
void expectStockFollowsMovements(const vb::Installation& install)
{
    using amb::records::CounterSlot;
    // Opens the archives itself, so each call compares what is stored at that moment. Its ASSERT
    // lines return from this helper alone; the calling test goes on, already marked as failed.
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecArticolo> art(err);
    vb::Archive<amb::records::RecMovMag> mag(err);
    ASSERT_TRUE(tot.open(install.companyFile(0, "ambrelo.tot")));
    ASSERT_TRUE(art.open(install.companyFile(0, "ambrelo.art")));
    ASSERT_TRUE(mag.open(install.companyFile(0, "ambrelo.mag")));
    // Net quantity by article number. An article with no movement gets 0 from the map, so its
    // stock must be 0 as well.
    std::map<long, double> moved;
    const long movements = tot.read(CounterSlot::MovimentiMagazzino).count;
    for (long n = 1; n <= movements; ++n) {
        // Annulled movements are passed over; type 0 adds and the other types subtract. A load of
        // 10 and an issue of 4 give 6, which the article may hold as 5 available and 1 committed.
        const amb::records::RecMovMag m = mag.get(n);
        if (m.annullato == 0)
            moved[m.articolo] += m.tipo == 0 ? m.quantita : -m.quantita;
    }
    const long articles = tot.read(CounterSlot::Articoli).count;
    // Without at least one article the loop below would check nothing and the test would pass
    // idle.
    ASSERT_GT(articles, 0);
    // The open demo order holds part of the stock committed.
    for (long n = 1; n <= articles; ++n)
        EXPECT_DOUBLE_EQ(art.get(n).disponibile + art.get(n).impegnato, moved[n])
            << "articolo " << n;
}

} // namespace

// The demo DDT's goods left the stock with their movements, which carry the DDT's stamp; the
// invoice made from the DDT moves nothing more, so every article's stock still adds up.
TEST_F(DemoGoods, TheDdtsGoodsLeaveTheStockOnceAndEveryArticleAddsUp)
{
    vb::Err err;
    vb::Archive<amb::records::RecDdt> bol(err);
    vb::Archive<amb::records::RecMovMag> mag(err);
    ASSERT_TRUE(bol.open(install.companyFile(0, "ambrelo.bol")));
    ASSERT_TRUE(mag.open(install.companyFile(0, "ambrelo.mag")));
    const amb::records::RecDdt ddt = bol.get(1);
    EXPECT_EQ(ddt.noscarico, 0);
    // The movements are matched to the DDT by this stamp, so a DDT without one would gather
    // movements that aren't its own.
    ASSERT_NE(ddt.marcatempo, 0);
    // Quantities are summed by article and the whole map is compared, so a missing article, a
    // wrong total and an article the DDT doesn't have all fail the same check.
    std::map<int, double> issued;
    for (long n = 1; n <= mag.records(); ++n) {
        const amb::records::RecMovMag m = mag.get(n);
        if (m.marcatempo == ddt.marcatempo) {
            EXPECT_EQ(m.tipo, static_cast<int16_t>(amb::records::TipoMovimento::Scarico));
            EXPECT_EQ(m.anagrafica, ddt.cliente);
            issued[m.articolo] += m.quantita;
        }
    }
    EXPECT_EQ(issued, (std::map<int, double>{{1, 100}, {2, 100}}));
    // Checked once before invoicing, so that a failure of the same check at the end points to the
    // invoice and not to the demo's own stock.
    expectStockFollowsMovements(install);
    // Movements are added at the end, so the records beyond this number are those written while
    // the invoice was issued.
    const long before = mag.records();

    ambtest::HeadlessHost host;
    host.setAutoAcknowledge(true);
    ambemf::Program program(host, install,
                            amb::launch::moduleArguments(amb::launch::readTokens(install), 0));
    program.start();
    vb::Archive<amb::records::RecCliente> cli(err);
    ASSERT_TRUE(cli.open(install.companyFile(0, "ambrelo.cli")));
    program.ambemf().nome.setText(vb::trim(cli.get(1).ragsoc1));
    program.ambemf().b_cerca.click();
    program.ambemf().bottone[ambemf::bottoneFattura].click();
    ASSERT_EQ(program.documento().numcliente, 1);
    program.ambemfx().comando[ambemf::comandoDdt].click();
    program.ambemfb().bottone[0].click();
    // The quantity must arrive as already delivered before the invoice is issued; otherwise the
    // stock checks below would be testing an ordinary invoice.
    ASSERT_DOUBLE_EQ(program.righe()[2].evaso, 100);
    program.ambemfx().comando[ambemf::comandoAvanti].click();
    ASSERT_TRUE(program.ambemft().visible());
    // Queued just before issuing, which asks its question during the click.
    host.answerNext(forms::MsgResult::No);
    program.ambemft().comando[ambemf::comandoEmetti].click();
    EXPECT_FALSE(program.ambemft().visible());
    // Issuing marks the DDT as invoiced.
    EXPECT_EQ(bol.get(1).fatturato, 1);
    // Article 1 is one of the DDT's two, so a new movement of it would take the same goods out
    // twice. With no new record the loop has nothing to run over, which is also right.
    for (long n = before + 1; n <= mag.records(); ++n)
        EXPECT_NE(mag.get(n).articolo, 1) << n;
    expectStockFollowsMovements(install);
}

// A new person on the demo: an invoice and a credit note to the first customer, then an
// electronic invoice to the public-administration customer whose XML file is made from the
// finalisation before it is issued. Each is stored with its kind; only the last takes an
// electronic-invoice progressive.
TEST_F(DemoGoods, InvoiceIssuingIssuesAnInvoiceACreditNoteAndAnElectronicInvoice)
{
    using amb::records::CounterSlot;
    // Opens the counters file anew at each call and closes it on return, so it reads what the
    // program has stored and keeps no hold on the file while invoices are issued.
    auto counter = [&](CounterSlot slot) {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        EXPECT_TRUE(tot.open(install.companyFile(0, "ambrelo.tot")));
        return tot.read(slot).count;
    };
    const long invoices = counter(CounterSlot::FattureEmesse);
    const long progressives = counter(CounterSlot::FatturaPA);

    ambtest::HeadlessHost host;
    host.setAutoAcknowledge(true);
    ambemf::Program program(host, install,
                            amb::launch::moduleArguments(amb::launch::readTokens(install), 0));
    program.start();
    struct Case
    {
        // An empty name leaves the customer the window already shows; otherwise the customer is
        // searched for first.
        const char* customer;
        int button;
        // The value expected in the stored invoice's notacredito: 0 invoice, 1 credit note, 7
        // electronic invoice.
        int16_t kind;
    };
    const Case cases[] = {
        {"", ambemf::bottoneFattura, 0},
        {"", ambemf::bottoneNotaCredito, 1},
        {"COMUNE DI VALLEVERDE", ambemf::bottoneFatturaPA, 7},
    };
    // Filled by the electronic invoice's turn and kept outside the loop, because the file's
    // contents are checked after all three have been issued.
    std::string xml;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(program.ambemf().visible());
        if (*c.customer) {
            program.ambemf().nome.setText(c.customer);
            program.ambemf().b_cerca.click();
            // Makes sure the search really chose this customer, before a document is opened in its
            // name.
            ASSERT_EQ(program.ambemf().Text2[0].text(), c.customer);
        }
        program.ambemf().bottone[c.button].click();
        ASSERT_TRUE(program.ambemfx().visible());
        // Rows count from 1. A quantity of 2 at 50 gives the taxable 100 that is looked for later,
        // both in the archive and in the XML.
        amb::docedit::RigaDoc& l = program.righe()[1];
        l.descrizione = "Consulenza tecnica";
        l.quantita = 2;
        l.prezzo = 50;
        l.iva = 1;
        program.ambemfx().comando[ambemf::comandoAvanti].click();
        ambemf::Ambemft& f = program.ambemft();
        ASSERT_TRUE(f.visible());
        if (c.kind == 7) {
            f.ccomando[0].click();
            f.ccomando[1].click();
            // Emptied so that the single message expected next can only come from making the XML
            // file.
            host.clearMessages();
            f.comando[ambemf::comandoFatturaPA].click();
            ASSERT_EQ(host.messages().size(), 1u);
            const std::string& text = host.lastMessage().text;
            ASSERT_NE(text.find(" è stato creato all'interno della cartella "), std::string::npos)
                << text;
            // The file's name is cut out of the message: it starts after the first 8 characters
            // and ends at the next space. With that space at position 20, the name is the 12
            // characters from 8 to 19.
            xml = install.resolve(ambdemo::cartellaFatturePa) + "/" +
                  text.substr(8, text.find(' ', 8) - 8);
            // Checked before the issue command, since the file is made from the finalisation
            // window while the invoice is still unissued.
            ASSERT_TRUE(std::filesystem::exists(xml)) << xml;
        }
        host.answerNext(forms::MsgResult::No);
        f.comando[ambemf::comandoEmetti].click();
        EXPECT_FALSE(f.visible());
        // The invoice's ledger movement is offered next; going back leaves it unrecorded.
        ASSERT_TRUE(program.ambxord().visible());
        program.ambxord().bottone[0].click();
    }
    EXPECT_EQ(counter(CounterSlot::FattureEmesse), invoices + 3);
    // Three invoices raise the invoice counter by 3 but the progressive by 1, since the ordinary
    // invoice and the credit note take none.
    EXPECT_EQ(counter(CounterSlot::FatturaPA), progressives + 1);
    vb::Err err;
    vb::Archive<amb::records::RecFattura> fte(err);
    vb::Archive<amb::records::RecFattura2> f2e(err);
    ASSERT_TRUE(fte.open(install.companyFile(0, "ambrelo.fte")));
    ASSERT_TRUE(f2e.open(install.companyFile(0, "ambrelo.f2e")));
    // The new invoices follow the old ones in the order of the cases. If there were 10 before,
    // they are records 11, 12 and 13, and the last alone has a progressive; the others hold -1.
    for (int i = 0; i < 3; ++i) {
        const auto h = fte.get(invoices + 1 + i);
        EXPECT_EQ(h.notacredito, cases[i].kind);
        EXPECT_DOUBLE_EQ(h.imponibile[0], 100);
        EXPECT_DOUBLE_EQ(f2e.get(invoices + 1 + i).numeropa, i == 2 ? progressives + 1 : -1);
    }
    ambtest::expectWellFormedXml(xml);
    std::ifstream in(xml, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<Denominazione>COMUNE DI VALLEVERDE</Denominazione>"), std::string::npos);
    EXPECT_NE(text.find("<ImponibileImporto>100.00</ImponibileImporto>"), std::string::npos);
    // Placed after the text checks, so those run whether or not xmllint is installed.
    AMB_NEED_TOOLS("xmllint");
    ambtest::expectAcceptedFatturaPa(xml);
}

// The goods receipt has a supplier on sale price 2 and a purchase at cost in the register:
// counted in the purchase progressives, with the drills' last purchase price and a stock that
// still adds up.
TEST_F(DemoGoods, ThePurchaseAtCostMovesTheArticlesPurchaseFields)
{
    vb::Err err;
    vb::Archive<amb::records::RecFornitore> fornitori(err);
    ASSERT_TRUE(fornitori.open(install.companyFile(0, "ambrelo.for")));
    // The sale price is stored as a text code, in which "1" stands for price 2.
    EXPECT_EQ(fornitori.get(1).tipoprezzo, "1");
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecMovMag> mag(err);
    vb::Archive<amb::records::RecArticolo> art(err);
    ASSERT_TRUE(tot.open(install.companyFile(0, "ambrelo.tot")));
    ASSERT_TRUE(mag.open(install.companyFile(0, "ambrelo.mag")));
    ASSERT_TRUE(art.open(install.companyFile(0, "ambrelo.art")));
    const long count = tot.read(amb::records::CounterSlot::MovimentiMagazzino).count;
    std::vector<amb::records::RecMovMag> purchases;
    for (long n = 1; n <= count; ++n)
        if (const amb::records::RecMovMag m = mag.get(n);
            vb::trim(m.descrizione) == "Carico per acquisto")
            purchases.push_back(m);
    // Exactly one purchase is required, which also makes it certain that front() below has an
    // element.
    ASSERT_EQ(purchases.size(), 1u);
    const amb::records::RecMovMag& last = purchases.front();
    EXPECT_EQ(last.tipo, 0);
    EXPECT_EQ(last.progressivi, 1);
    // anagrafica holds the supplier's number on this load, whereas on the DDT's issues it holds
    // the customer's.
    EXPECT_EQ(last.anagrafica, 1);
    // The article is taken from the movement itself, so the check follows the purchase to
    // whichever article it loaded.
    const amb::records::RecArticolo drill = art.get(last.articolo);
    EXPECT_DOUBLE_EQ(drill.prezzoacquisto, 62.5);
    // At least 4, not exactly 4, because the progressive sums all the purchases of the article.
    EXPECT_GE(drill.qtaacquistata, 4);
    expectStockFollowsMovements(install);
}
