// The boxes where a person types an amount, a quantity, a price, a discount or a rate, on the
// demo: each reads the Italian way ("1,5", "1.234,50", "12,50") and the plain way (".5"), and a
// text with no number is 0. A discount is then kept whole, as its record holds it.
#include "accounting/ambcas/ambcas.h"
#include "accounting/ambcas/program.h"
#include "accounting/ambpia/ambpia.h"
#include "accounting/ambpia/program.h"
#include "common/archives/order_archive.h"
#include "common/archives/rows_file.h"
#include "common/archives/takings_file.h"
#include "common/fulfilment/order_choice.h"
#include "common/invoices/editor_boxes.h"
#include "common/launch/launch.h"
#include "common/orders/order_windows.h"
#include "common/records/account.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "common/records/order_row.h"
#include "common/records/takings.h"
#include "masters/ambcli/ambcli.h"
#include "masters/ambcli/program.h"
#include "masters/ambfor/ambfor.h"
#include "masters/ambfor/program.h"
#include "masters/ambpro/ambpro.h"
#include "masters/ambpro/ambproc.h"
#include "masters/ambpro/program.h"
#include "masters/ambpro/selpre.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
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
#include "sales/ambcor/ambcor.h"
#include "sales/ambcor/program.h"
#include "sales/ambemp/ambemp.h"
#include "sales/ambemp/ambempt.h"
#include "sales/ambemp/ambempx.h"
#include "sales/ambemp/fee_save.h"
#include "sales/ambemp/program.h"
#include "sales/ambfte/ambftea.h"
#include "sales/ambfte/invoice_save.h"
#include "sales/ambfte/program.h"
#include "sales/ambmag/ambmag.h"
#include "sales/ambmag/ambmagc.h"
#include "sales/ambmag/ambmagm.h"
#include "sales/ambmag/ambmags.h"
#include "sales/ambmag/program.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/amborcc.h"
#include "sales/amborc/program.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/testing/demo_test.h"
#include "tax/ambkf24/ambf24.h"
#include "tax/ambkf24/f24_boxes.h"
#include "tax/ambkf24/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using DemoTypedAmounts = ambdemo::testing::DemoTest;

// A box and what its form makes of the text typed into it; a discount box keeps the number
// whole (halves to even).
struct Box
{
    // Printed with the typed text when a reading is wrong, as all the boxes go through the same
    // check.
    std::string name;
    // A reference to the control on its form: the program that owns the form has to outlive the
    // Box.
    forms::TextBox& box;
    // More than a getter for some boxes: it may save the form, read the file and open the form
    // again for the next text. It is meant to be called once after each text.
    std::function<double()> read;
    // Chooses which of the two expected values of a text applies; only the discount boxes set it.
    bool whole = false;
};

// Record n of an archive as it stands in the file.
template <class R> R recordAt(const std::string& path, long n)
{
    // The archive is opened anew at each call, so the record comes from the file and not from what
    // a form still holds.
    vb::Err err;
    vb::Archive<R> archive(err);
    // A fatal check cannot be used here, because those need a function that returns nothing.
    EXPECT_TRUE(archive.open(path)) << path;
    return archive.get(n);
}

} // namespace

// Works in three steps. First each program is started and brought to the form that holds the box,
// with a small function beside it that gives back what the form makes of the text. Then all boxes
// are put in one table with their functions. Last, every text is typed into every box and the
// number compared. The programs are locals declared before the table, so the references and
// captures in it stay valid to the end.
TEST_F(DemoTypedAmounts, EveryBoxOfAnAmountQuantityPriceOrRateReadsTheDecimalComma)
{
    makeDemo();
    // One host serves all the programs of the test, which stay open side by side.
    ambtest::HeadlessHost host;
    host.setAutoAcknowledge(true);

    // The received-invoice editor on a new invoice.
    ambftr::Program received(host, install, args());
    received.start();
    // The new invoice is reached in two clicks: the main window opens a second one, whose button
    // leads to the editor.
    received.ambftr().bottone[3].click();
    received.ambftem().bottone[1].click();
    ambftr::Ambftea& editor = received.ambftea();
    ASSERT_TRUE(editor.visible());
    // A field of the two invoice records that `fill` makes of a form's boxes.
    auto filled = [](auto fill, auto field) {
        // Both functions are captured by value because the lambda is called long after filled has
        // returned. The two records start out new at every call, so nothing of an earlier text can
        // remain in them.
        return [fill, field] {
            amb::records::RecFattura r;
            amb::records::RecFattura2 e;
            fill(r, e);
            return field(r, e);
        };
    };
    // Turns a field of the two records into a reader for the received-invoice editor: the record
    // is compiled from the boxes as they stand, and nothing is saved.
    auto stored = [&received, &filled](auto field) {
        return filled([&received](auto& r, auto& e) { ambftr::compilaRecord(received, r, e); },
                      field);
    };
    using F = const amb::records::RecFattura&;
    using E = const amb::records::RecFattura2&;

    // A new supplier order's rows.
    amborf::Program orders(host, install, args());
    orders.start();
    // The new order also passes through a window in between before its rows are shown.
    orders.amborc().bottone[amb::docedit::ordiniNuovo].click();
    orders.amborcx().bottone[1].click();
    amborf::Amborcs& rows = orders.amborcs();
    ASSERT_TRUE(rows.visible());

    // The composition sheet of the demo's product.
    ambpro::Program sheets(host, install, args());
    sheets.start();
    sheets.ambpro().nome.setText(ambdemo::demoProductSheet.product);
    sheets.ambpro().b_cerca.click();
    sheets.ambpro().bottone[1].click();
    ambpro::Ambproc& sheet = sheets.ambproc();
    ASSERT_TRUE(sheet.visible());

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
    // The same for the issued invoice, where the boxes are first read from the form and the
    // records then compiled from them.
    auto kept = [&record, &filled](auto field) {
        return filled(
            [&record](auto& r, auto& e) {
                amb::invoices::compilaFattura(ambfte::leggiCaselle(record), {}, r, e);
            },
            field);
    };

    // The quantity to ship of the first open row of the demo's open order 1, in the customer
    // orders' fulfilment: typed into the row's box, taken by Enter, shown in the row's cell.
    vb::Err err;
    vb::Archive<amb::records::RecRigaOrd> orc(err);
    vb::Archive<amb::records::RecCliente> cli(err);
    ASSERT_TRUE(orc.open(companyFile("ambrelo.orc")) && cli.open(companyFile("ambrelo.cli")));
    const amb::archives::Ordine openOrder = amb::archives::leggiordine(orc, 1);
    // An order already fulfilled would not serve here, as the test needs a row still open to ship.
    ASSERT_EQ(openOrder.ordineevaso, 0);
    amborc::Program customerOrders(host, install, args());
    customerOrders.start();
    customerOrders.amborc().bottone[amborc::bottoneEvasione].click();
    amborc::Amborcc& header = customerOrders.amborcc();
    // The customer is looked up by the name in its record, so the test does not depend on how the
    // demo calls it.
    header.nome.setText(vb::trim(cli.get(openOrder.cliente).ragsoc1));
    header.b_cerca.click();
    header.bottone[1].click();
    amb::fulfilment::SceltaRighe& choice = customerOrders.amborcr();
    ASSERT_TRUE(choice.visible());
    // A click on the cell of row 1 opens the quantity box over it.
    auto openQuantity = [&choice] {
        choice.elenco.userClickCell(1, amb::fulfilment::colonnaEvaso);
    };
    // Opened once here, so that the box is ready for the first text; after that, each reading
    // opens it again.
    openQuantity();
    ASSERT_TRUE(choice.quantita.visible());
    // Enter, key 13, takes the text into the cell. The cell is read before the box is opened
    // again, and its text is turned back into a number by the reader that knows the decimal comma.
    auto shipped = [&choice, &openQuantity] {
        choice.quantita.userKeyPress(13);
        const double q =
            amb::archives::valvirgola(choice.elenco.textMatrix(1, amb::fulfilment::colonnaEvaso));
        openQuantity(); // the box open again for the next text
        return q;
    };

    // The discounts of a new customer and of a new supplier, as each is stored.
    ambcli::Program customers(host, install, args());
    customers.start();
    ambcli::Ambcli& customer = customers.ambcli();
    ambfor::Program suppliers(host, install, args());
    suppliers.start();
    ambfor::Ambfor& supplier = suppliers.ambfor();
    // Shared by the customers and the suppliers, so every record added has a name of its own: the
    // first customer gets 1, the first supplier 2.
    int added = 0;
    auto newCustomer = [&] {
        customer.bottone[1].click();
        customer.Text2[0].setText("Cliente degli sconti " + std::to_string(++added));
    };
    auto newSupplier = [&] {
        supplier.bottone[1].click();
        supplier.Text2[0].setText("Fornitore degli sconti " + std::to_string(++added));
    };
    // Both forms are put on a new record before the table is run, as each reading begins by saving
    // the record already being entered.
    newCustomer();
    newSupplier();
    ASSERT_EQ(customer.modo(), amb::masters::Modo::New);
    ASSERT_EQ(supplier.modo(), amb::masters::Modo::New);
    // Makes the reader of a discount for either form. It saves, checks that the form has gone back
    // to browsing, takes the stored field and starts the next record. The field is read before
    // next is called, since next replaces the record on the form. Each text therefore adds one
    // customer or supplier to the demo.
    auto storedDiscount = [](auto& form, auto field, auto next) {
        return [&form, field, next] {
            form.bottone[9].click();
            EXPECT_EQ(form.modo(), amb::masters::Modo::Browsing);
            const double kept = field(form);
            next();
            return kept;
        };
    };
    // Passes on the way to start another customer; the copy of newCustomer still refers to the one
    // form and the one counter.
    auto customerDiscount = [&](auto field) {
        return storedDiscount(customer, field, newCustomer);
    };
    auto supplierDiscount = [&](auto field) {
        return storedDiscount(supplier, field, newSupplier);
    };

    // The warehouse register's change form on its first movement: "Conferma" stores the
    // movement and goes back to the register, whose row opens it again.
    ambmag::Program register_(host, install, args());
    register_.start();
    ambmag::Ambmag& movements = register_.ambmag();
    movements.elenco.userClickCell(1, ambmag::colonnaMovimento);
    ambmag::Ambmagm& change = register_.ambmagm();
    ASSERT_TRUE(change.visible());
    // The movement's number is noted now, because each reading leaves the form and comes back
    // through the register's first row.
    const long changed = register_.numeromovimento;
    ASSERT_GT(changed, 0);
    // Confirms the change, reads the movement from the file and opens it again for the next text.
    // The field function is captured by value since it is a parameter that ends with this call;
    // the rest are locals of the test.
    auto changedMovement = [&](auto field) {
        return [&, field] {
            change.bottone[ambmag::modificaConferma].click();
            EXPECT_TRUE(movements.visible());
            const double kept =
                field(recordAt<amb::records::RecMovMag>(companyFile("ambrelo.mag"), changed));
            movements.elenco.userClickCell(1, ambmag::colonnaMovimento);
            EXPECT_TRUE(change.visible());
            // Makes sure that the first row still opens the same movement; otherwise the next text
            // would go into another one while this record was read.
            EXPECT_EQ(register_.numeromovimento, changed);
            return kept;
        };
    };
    using M = const amb::records::RecMovMag&;

    // The register's manual load and issue, each of its own program, on their first row.
    ambmag::Program loads(host, install, args());
    loads.start();
    loads.ambmag().bottone[ambmag::bottoneCarico].click();
    ambmag::Ambmagc& load = loads.ambmagc();
    ASSERT_TRUE(load.visible());
    ambmag::Program issues(host, install, args());
    issues.start();
    issues.ambmag().bottone[ambmag::bottoneScarico].click();
    ambmag::Ambmags& issue = issues.ambmags();
    ASSERT_TRUE(issue.visible());

    // The instalments of a new fee note of the first customer, as the note's header takes them.
    ambemp::Program fees(host, install, args());
    fees.start();
    fees.ambemp().bottone[ambemp::bottoneParcella].click();
    ASSERT_TRUE(fees.ambempx().visible());
    // The fee note gets a first amount of 100, and confirming it leads on to the header with the
    // instalments.
    fees.ambempx().prezzo[0].setText("100");
    fees.ambempx().comando[ambemp::comandoConferma].click();
    ambemp::Ambempt& feeHeader = fees.ambempt();
    ASSERT_TRUE(feeHeader.visible());
    // Compiles the note's records from the header's boxes without saving the note.
    auto instalment = [&feeHeader, &filled](auto field) {
        return filled(
            [&feeHeader](auto& r, auto& e) {
                amb::invoices::compilaTestata(ambemp::caselleTestata(feeHeader), {}, {}, r, e);
            },
            field);
    };

    // The balances of an account of the chart, changed and confirmed, its row clicked again.
    ambpia::Program chart(host, install, args());
    chart.start();
    ambpia::Ambpia& accounts = chart.ambpia();
    // Gives the row of an account code, or of the first account when the code is empty, and -1
    // when there is none.
    auto accountRow = [&accounts](const std::string& code) {
        for (int r = 1; r < accounts.elenco.rows(); ++r) {
            const std::string record =
                vb::trim(accounts.elenco.textMatrix(r, ambpia::colonnaRecord));
            const std::string c = vb::trim(accounts.elenco.textMatrix(r, ambpia::colonnaCodice));
            // Passes over the rows that are not accounts: those with no record number, with 99999
            // in its place, or with no code.
            if (!record.empty() && record != "99999" && !c.empty() && (code.empty() || c == code))
                return r;
        }
        return -1;
    };
    const int firstAccount = accountRow({});
    ASSERT_GT(firstAccount, 0);
    // Code and record number are both kept: the code finds the row again in the grid after a
    // change, the number finds the record in the file.
    const std::string accountCode =
        vb::trim(accounts.elenco.textMatrix(firstAccount, ambpia::colonnaCodice));
    const long accountRecord =
        static_cast<long>(vb::val(accounts.elenco.textMatrix(firstAccount, ambpia::colonnaRecord)));
    accounts.elenco.userClickCell(firstAccount, ambpia::colonnaDescrizione);
    // The caption shows that the boxes are set to change an account that exists, not to create
    // one.
    ASSERT_NE(accounts.newconto.caption(), ambpia::creaConto);
    // Confirms the account, reads its record from the file, then finds its row by code and clicks
    // it, so that the boxes are ready for the next text.
    auto balance = [&](auto field) {
        return [&, field] {
            accounts.xbottone[ambpia::confermaConto].click();
            const double kept =
                field(recordAt<amb::records::RecConto>(companyFile("ambrelo.con"), accountRecord));
            const int r = accountRow(accountCode);
            EXPECT_GT(r, 0) << accountCode;
            accounts.elenco.userClickCell(r, ambpia::colonnaDescrizione);
            return kept;
        };
    };

    // The day's takings, saved and read back from the day's record of the year's file.
    ambcor::Program takings(host, install, args());
    takings.start();
    ambcor::Ambcor& day = takings.ambcor();
    // Makes a reader for one line of one kind of takings. It saves the day, then finds the file by
    // year and kind and the record by the date on the form.
    auto takenOn = [&](amb::archives::TakingsKind kind, int line) {
        return [&, kind, line] {
            day.bottone[ambcor::bottoneSalva].click();
            const forms::Date d = day.giorno.value();
            const auto name = amb::archives::takingsFileName(vb::zeroPad(d.year, 4), kind);
            const auto n = amb::archives::takingsDayRecord(d.year, d.month, d.day);
            EXPECT_TRUE(name && n);
            // If there is no file name or no record, the check above has failed already, and -1 is
            // a value that none of the texts stands for.
            return name && n
                       ? recordAt<amb::records::RecCorrispettivo>(install.companyFile(0, *name), *n)
                             .importo[static_cast<size_t>(line)]
                       : -1.0;
        };
    };

    // A new cash movement, saved: the amount of the movement stored; a text with no amount is
    // refused and stores none.
    ambcas::Program cash(host, install, args());
    cash.start();
    ambcas::Ambcas& cashEntry = cash.ambcas();
    // The highest number in the list, or 0 when it is empty. The maximum is taken so that the
    // order of the list does not matter.
    auto lastCashMovement = [&cashEntry] {
        const std::vector<long>& n = cashEntry.numeri();
        return n.empty() ? 0L : *std::max_element(n.begin(), n.end());
    };
    // Tells a stored movement from a refused one by the highest number before and after saving.
    // For "abc" the number stays the same and the result is 0, as expected; for "1,5" it rises and
    // the new record's amount is read. The description is set before every save.
    auto cashStored = [&] {
        const long before = lastCashMovement();
        cashEntry.descrizione.setText("Importo digitato");
        cashEntry.bottone[ambcas::bottoneSalva].click();
        const long after = lastCashMovement();
        return after > before
                   ? recordAt<amb::records::RecMovimento>(companyFile("ambrelo.gio"), after)
                         .importo1
                   : 0.0;
    };

    // The first debit and credit boxes of each section of a new F24: what each adds to its
    // section's balance (the balance with the box, less the balance with the box empty).
    ambkf24::Program f24(host, install,
                         amb::launch::kitArguments(amb::launch::readTokens(install), 0));
    f24.start();
    ambkf24::Ambf24& f24form = f24.ambf24();
    ASSERT_TRUE(f24form.visible());
    // The balance is noted with the text in the box and again with the box emptied; the difference
    // is what the box adds. A credit lowers the balance, so its sign is -1: 12,50 moves it by
    // -12.5, which gives 12.5. The box is left empty, so it adds nothing while the others are
    // tried.
    auto share = [&f24](forms::TextBox& box, int saldo, double sign) {
        return [&f24, &box, saldo, sign] {
            const double with = f24.saldi[static_cast<size_t>(saldo)];
            box.setText("");
            return sign * (with - f24.saldi[static_cast<size_t>(saldo)]);
        };
    };

    // The indexes differ by form: the first boxes of the order, load and issue rows have index 0
    // but fill row 1 of their data, while the composition sheet's lines count from 0 on both
    // sides. The boxes of a fifth instalment, index 4, are read from item 0 of the second record.
    // The last entries, marked true, are the discounts.
    std::vector<Box> boxes{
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
        {"amborcs quantita", rows.righe.quantita[0], [&] { return rows.righe.righe[1].quantita; }},
        {"ambproc quantita", sheet.quantita[0], [&] { return sheet.lines().righe[0].quantita; }},
        {"ambproc prezzo", sheet.prezzo[0], [&] { return sheet.lines().righe[0].prezzo; }},
        {"selpre pre(0)", sheets.ambpro().selpre.pre[0],
         [&] { return sheets.ambpro().selpre.options().raise; }},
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
        {"amborcr quantita", choice.quantita, shipped},
        {"ambmagm quantita", change.Text1[ambmag::casellaQuantita],
         changedMovement([](M m) { return m.quantita; })},
        {"ambmagm prezzo", change.Text1[ambmag::casellaPrezzo],
         changedMovement([](M m) { return m.prezzo; })},
        {"ambmagc quantita", load.righe.quantita[0], [&] { return load.righe.righe[1].quantita; }},
        {"ambmagc prezzo", load.righe.prezzo[0], [&] { return load.righe.righe[1].prezzo; }},
        {"ambmags quantita", issue.righe.quantita[0],
         [&] { return issue.righe.righe[1].quantita; }},
        {"ambmags prezzo", issue.righe.prezzo[0], [&] { return issue.righe.righe[1].prezzo; }},
        {"ambpia dare precedente", accounts.Text5[1],
         balance([](const amb::records::RecConto& c) { return c.dareprec; })},
        {"ambpia avere precedente", accounts.Text5[2],
         balance([](const amb::records::RecConto& c) { return c.avereprec; })},
        {"ambcas importo", cashEntry.importo, cashStored},
        {"amborcs sc1", rows.righe.sc1[0], [&] { return rows.righe.righe[1].sconto1; }, true},
        {"amborcs sc2", rows.righe.sc2[0], [&] { return rows.righe.righe[1].sconto2; }, true},
        {"ambcli sconto1", customer.Text2[23],
         customerDiscount([](const ambcli::Ambcli& f) { return f.reccliente().sconto1; }), true},
        {"ambcli sconto2", customer.Text2[24],
         customerDiscount([](const ambcli::Ambcli& f) { return f.reccliente().sconto2; }), true},
        {"ambfor sconto1", supplier.Text2[16],
         supplierDiscount([](const ambfor::Ambfor& f) { return f.recfornitore().sconto1; }), true},
        {"ambfor sconto2", supplier.Text2[17],
         supplierDiscount([](const ambfor::Ambfor& f) { return f.recfornitore().sconto2; }), true},
    };
    // Every instalment of the fee note, every line of the takings and every debit and credit
    // box of the F24.
    for (int i = 0; i < ambemp::rateDocumento; ++i) {
        const auto k = static_cast<size_t>(i);
        // The first four instalments are in the invoice record and the others in the second one:
        // box 3 is read from item 3 of the first, box 4 from item 0 of the second.
        boxes.push_back({"ambempt sca " + std::to_string(i), feeHeader.sca[i],
                         instalment([k](F r, E e) { return k < 4 ? r.rata[k] : e.rata[k - 4]; })});
    }
    for (int k = 0; k < ambcor::righe; ++k) {
        const std::string line = std::to_string(k);
        // Takings with VAT and takings without it are stored in separate files, so each line of
        // the form gives two boxes, each read from its own file.
        boxes.push_back({"ambcor importoiva " + line, day.importoiva[k],
                         takenOn(amb::archives::TakingsKind::ConIva, k)});
        boxes.push_back({"ambcor importoesenti " + line, day.importoesenti[k],
                         takenOn(amb::archives::TakingsKind::SenzaIva, k)});
    }
    for (const ambkf24::Sezione& s : ambkf24::sezioni)
        for (int r = 0; r < s.righe; ++r) {
            const std::string row =
                "ambf24 section " + std::to_string(s.saldo) + " row " + std::to_string(r);
            // The section says which boxes of the form belong to a row, so the loop follows the
            // table of sections and needs no list of its own.
            forms::TextBox& debit = f24form.casella(s.quadro, s.debito(r));
            forms::TextBox& credit = f24form.casella(s.quadro, s.credito(r));
            // Both boxes of a row act on the same balance, the debit raising it and the credit
            // lowering it, hence the opposite signs.
            boxes.push_back({row + " debit", debit, share(debit, s.saldo, 1)});
            boxes.push_back({row + " credit", credit, share(credit, s.saldo, -1)});
        }
    struct Typed
    {
        const char* text;
        double value;
        double whole; // the value kept as a whole number, halves to even
    };
    // The point separates thousands in "1.234,50" but decimals in ".5". The halves show the
    // rounding: 12,50 gives 12 and 13,5 gives 14, so neither always rounding up nor cutting off
    // would pass, and 12,6 gives 13 as usual. "abc" comes last, after .5, so a box that kept its
    // earlier number would be noticed.
    const std::vector<Typed> typed{{"1,5", 1.5, 2},     {"1.234,50", 1234.5, 1234},
                                   {"12,50", 12.5, 12}, {"12,6", 12.6, 13},
                                   {"13,5", 13.5, 14},  {".5", 0.5, 0},
                                   {"abc", 0, 0}};
    // A box goes through all the texts before the next box is tried.
    for (const Box& b : boxes)
        for (const Typed& t : typed) {
            b.box.setText(t.text);
            // The reader is called once for each text, since it may save the form. The comparison
            // allows a few last-place units, enough for the F24 figures found by subtraction.
            EXPECT_DOUBLE_EQ(b.read(), b.whole ? t.whole : t.value)
                << b.name << " given \"" << t.text << "\"";
        }
}
