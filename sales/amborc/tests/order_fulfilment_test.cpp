// An order fulfilment walked as the person would: the DDT header, the customer's open order
// rows and their marks, the rows form, and the confirmation that writes the deliveries with
// the stock issue and the DDT.

#include "sales/amborc/tests/amborc_fixture.h"

#include "common/archives/order_archive.h"
#include "common/archives/rows_file.h"
#include "common/docheader/transport_data.h"
#include "common/records/ddt.h"
#include "common/records/movement.h"
#include "common/testing/quantity_in_force.h"
#include "platform/forms/file_written.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/hand_bytes.h"
#include "platform/testing/installation_copy.h"
#include "platform/testing/kill_points.h"
#include "platform/testing/two_processes.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/numbers.h"
#include "sales/amborc/amborca.h"
#include "sales/amborc/amborcc.h"
#include "sales/amborc/amborcr.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using amb::archives::Ordine;
using amb::records::RecArticolo;
using amb::records::RecDdt;
using amb::records::RecMovMag;
using amb::records::RecRigaOrd;
using forms::MsgResult;

constexpr const char* giacenzaViti =
    "La giacenza dell' articolo A001 VITI è insufficiente. Lo si deve scaricare ugualmente?";

class OrderFulfilment : public OrderProgram
{
protected:
    void SetUp() override
    {
        OrderProgram::SetUp();
        putCustomer(1, "ROSSI MARIO");
        putCustomer(2, "VERDI LUIGI");
        putArticle(1, "A001", "VITI", 5, 1.5);
        putArticle(2, "B002", "BULLONI", 100, 2);
        // Order 1 of customer 1: 8 of A001, a text row, 3 of B002, with its shipping data.
        Ordine o = order("1", 1, "20240110", "PRIMO ORDINE");
        o.righe[1] = {1, "VITI", "PZ", 8, 10, 0, 1, 10, 5};
        o.righe[2] = {0, "CONSEGNA AL PIANO", "", 0, 0, 0, 0, 0, 0};
        o.righe[3] = {2, "BULLONI", "PZ", 3, 4, 0, 1, 0, 0};
        o.testi[1] = {"DESTINAZIONE 1", "DESTINAZIONE 2", "VIA DESTINO 3"};
        o.testi[2] = {"20100", "MILANO", ""};
        o.testi[3] = {"VETTORE A", "VETTORE B", "VETTORE C"};
        o.condizioni.porto = 1;
        o.condizioni.trasporto = 2;
        ASSERT_EQ(storeOrder(o), 1);
        // Another customer's order and a fulfilled one are not listed.
        ASSERT_EQ(storeOrder(order("2", 2, "20240111", "ALTRO CLIENTE")), 2);
        ASSERT_EQ(storeOrder(order("3", 1, "20240112", "EVASO")), 3);
        RecRigaOrd first = readRecord<RecRigaOrd>("ambrelo.orc", 401);
        first.ordineevaso = 1;
        writeRecord("ambrelo.orc", 401, first);
        startProgram();
    }

    void putArticle(long n, const std::string& code, const std::string& description,
                    double available, double weight)
    {
        RecArticolo a;
        a.codice = code;
        a.descrizione = description;
        a.um = "PZ";
        a.codiceiva = 1;
        a.disponibile = available;
        a.peso = weight;
        writeRecord("ambrelo.art", n, a);
        setCount(Slot::Articoli, n);
    }

    amborc::Amborcc& header() { return program->amborcc(); }
    amborc::Amborcr& open() { return program->amborcr(); }
    amborc::Amborca& rows() { return program->amborca(); }
    std::string mark(int r) { return open().elenco.textMatrix(r, amborc::colonnaEvaso); }
    void click(int r, int c) { open().elenco.userClickCell(r, c); }
    // Types `text` into the quantity box of row r and presses Enter.
    void typeQuantity(int r, const std::string& text)
    {
        click(r, amborc::colonnaEvaso);
        ASSERT_TRUE(open().quantita.visible());
        open().quantita.setText(text);
        open().quantita.userKeyPress(13);
    }
    // From the register to the open rows of customer 1.
    void openRows()
    {
        list().bottone[amborc::bottoneEvasione].click();
        ASSERT_TRUE(header().visible());
        header().bottone[1].click();
        ASSERT_TRUE(open().visible());
    }
    std::string files()
    {
        return fileBytes("ambrelo.orc") + fileBytes("ambrelo.art") + fileBytes("ambrelo.tot");
    }
    std::string fileBytes(const std::string& name) { return readBytes(companyFile(name)); }
    // Each of order 1's 200 records changed by `change` (its record number, the record).
    void commitOrder1(const std::function<void(long, RecRigaOrd&)>& change)
    {
        for (long k = 1; k <= 200; ++k) {
            RecRigaOrd r = readRecord<RecRigaOrd>("ambrelo.orc", k);
            change(k, r);
            writeRecord("ambrelo.orc", k, r);
        }
    }
    // A fulfilment started for customer 1 from a program just started: the stock question and
    // the DDT's print question answered, the open rows listed.
    void startToOpenRows()
    {
        startProgram();
        host.answerWhenShown(giacenzaViti, MsgResult::Yes);
        host.answerWhenShown("Stampare il documento di trasporto?", MsgResult::No);
        openRows();
    }
    // The first order listed taken whole, to the rows form.
    void toRowsOfFirstListed()
    {
        startToOpenRows();
        click(1, amborc::colonnaOrdine);
        open().bottone[1].click();
        ASSERT_TRUE(rows().visible());
    }
    // The confirmation of the rows form: whether it ended at the register.
    bool confirm()
    {
        rows().comando[amb::fulfilment::comandoConferma].click();
        return list().visible();
    }
    // Of article n, what the movements in force issued.
    double issued(int16_t n)
    {
        return ambtest::quantityInForce(companyFile("ambrelo.mag"),
                                        counter(Slot::MovimentiMagazzino).count, n);
    }
    void putStock(long n, double disponibile, double impegnato, double ordinato)
    {
        RecArticolo a = readRecord<RecArticolo>("ambrelo.art", n);
        a.disponibile = disponibile;
        a.impegnato = impegnato;
        a.ordinatoclienti = ordinato;
        writeRecord("ambrelo.art", n, a);
    }
};

TEST_F(OrderFulfilment, TheOpenRowsListTheCustomersOpenOrdersAndTheClicksMarkThem)
{
    openRows();
    const forms::FlexGrid& g = open().elenco;
    EXPECT_EQ(g.rows(), amborc::righeMinime);
    EXPECT_EQ(g.textMatrix(1, 0), "1");
    EXPECT_EQ(g.textMatrix(1, 1), "10/01/2024");
    EXPECT_EQ(g.textMatrix(1, 2), "PRIMO ORDINE");
    EXPECT_EQ(vb::trim(g.textMatrix(1, 3)), "A001 VITI");
    EXPECT_EQ(g.textMatrix(1, 5), "8,00");
    EXPECT_EQ(g.textMatrix(2, 0), "");
    EXPECT_EQ(vb::trim(g.textMatrix(2, 3)), "CONSEGNA AL PIANO");
    EXPECT_EQ(g.textMatrix(2, 5), "");
    EXPECT_EQ(g.textMatrix(3, amborc::colonnaRecord), "3");
    // Orders 2 and 3 are another customer's and fulfilled.
    EXPECT_EQ(g.textMatrix(4, amborc::colonnaRecord), "");

    // The order number marks every row of its order, a text row with "*".
    click(3, amborc::colonnaOrdine);
    EXPECT_EQ(mark(1), "8,00");
    EXPECT_EQ(mark(2), "*");
    EXPECT_EQ(mark(3), "3,00");
    struct Case
    {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {{"2,5", "2,50"},    {"*", "*"},      {"0", ""},
                          {"", ""},           {"1.5", "1,50"}, {".5", "0,50"},
                          {"12,50", "12,50"}, {"abc", ""},     {"1.000,5", "1000,50"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeQuantity(1, c.typed);
        EXPECT_FALSE(open().quantita.visible());
        EXPECT_EQ(mark(1), c.shown);
    }
    // A negative quantity is refused and the box stays open.
    host.clearMessages();
    typeQuantity(1, "-2");
    EXPECT_EQ(host.lastMessage().text, "La quantità evasa non può essere negativa");
    EXPECT_TRUE(open().quantita.visible());
    EXPECT_EQ(mark(1), "1000,50");
    // "Da evadere" marks the whole row; a filler row does nothing.
    open().quantita.setText("");
    open().quantita.userKeyPress(13);
    click(1, amborc::colonnaDaEvadere);
    EXPECT_EQ(mark(1), "8,00");
    click(10, amborc::colonnaOrdine);
    EXPECT_EQ(mark(10), "");
}

TEST_F(OrderFulfilment, ContinueHandsTheRowsOverAndACancelWritesNothing)
{
    const std::string before = files();
    openRows();
    typeQuantity(1, "2,5");
    click(2, amborc::colonnaDaEvadere);
    open().aggiorna.setValue(forms::CheckBox::Checked);
    open().bottone[1].click();
    ASSERT_TRUE(rows().visible());
    EXPECT_FALSE(open().visible());
    const amb::docedit::RigaDoc& l1 = rows().righe.righe[1];
    EXPECT_EQ(l1.numart, 1);
    EXPECT_EQ(vb::trim(l1.codice), "A001");
    EXPECT_EQ(l1.quantita, 2.5);
    EXPECT_EQ(l1.prezzo, 10);
    EXPECT_EQ(l1.sconto2, 5);
    EXPECT_EQ(l1.um, "PZ");
    EXPECT_EQ(l1.peso, 1.5);
    const amb::docedit::RigaDoc& l2 = rows().righe.righe[2];
    EXPECT_EQ(l2.numart, 0);
    EXPECT_EQ(vb::trim(l2.descrizione), "CONSEGNA AL PIANO");
    EXPECT_EQ(l2.quantita, 0);
    EXPECT_EQ(vb::trim(rows().righe.righe[3].descrizione), "");
    EXPECT_EQ(vb::trim(rows().Text1[1].text()), "DDT n.1");
    // The order's shipping data replaced the destination, the terms and the carrier.
    EXPECT_EQ(header().Text2[8].text(), "DESTINAZIONE 1");
    EXPECT_EQ(header().Text2[10].text(), "VIA DESTINO 3");
    EXPECT_EQ(header().Text2[12].text(), "MILANO");
    EXPECT_EQ(header().Combo4[0].text(), "Porto assegnato");
    EXPECT_EQ(header().Combo4[1].text(), "Vettore");
    EXPECT_EQ(header().Text2[19].text(), "VETTORE C");
    // Nothing is written before the confirmation, and a cancel writes nothing.
    EXPECT_EQ(files(), before);
    host.answerNext(MsgResult::Yes, "Confermi l'annullamento del movimento di magazzino?");
    rows().comando[amb::fulfilment::comandoAnnulla].click();
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(files(), before);
    // A new fulfilment lists the rows as they were.
    openRows();
    EXPECT_EQ(open().elenco.textMatrix(1, 5), "8,00");
}

// The fulfilment's header starts on the first customer: one that cannot be read is said naming
// its file and no customer is shown; "Conferma" reads it again (said again while it cannot be
// read) and lists the open rows only once it is read.
TEST_F(OrderFulfilment, AFirstCustomerThatCannotBeReadIsSaidAndNoRowsOpen)
{
    vb::RandomFile& cli = program->files().cli.file();
    ambtest::failReads(cli);
    host.clearMessages();
    host.setAutoAcknowledge(true);
    list().bottone[amborc::bottoneEvasione].click();
    ASSERT_TRUE(header().visible());
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.cli")));
    EXPECT_EQ(header().Text2[0].text(), "");
    EXPECT_EQ(header().numerocliente(), 0);
    host.clearMessages();
    header().bottone[1].click();
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.cli")));
    EXPECT_FALSE(open().visible());
    EXPECT_TRUE(header().visible());
    ASSERT_TRUE(cli.open(cli.path())); // reads again
    host.clearMessages();
    header().bottone[1].click();
    EXPECT_TRUE(host.messages().empty());
    ASSERT_TRUE(open().visible());
    EXPECT_EQ(open().elenco.textMatrix(1, 5), "8,00");
}

// The DDT rows of the fulfilment read the articles of the taken rows and the customer: one that
// cannot be read is said naming its file and the rows are not opened (a DDT begun from an empty
// customer or article); nothing is written and, readable again, the rows open.
TEST_F(OrderFulfilment, RowsWhoseCustomerOrArticleCannotBeReadAreSaidAndNotOpened)
{
    const ambtest::ArchiveCase cases[] = {
        {"the customer", "ambrelo.cli", program->files().cli.file()},
        {"an article", "ambrelo.art", program->files().art.file()},
    };
    const std::string before = files();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openRows();
        click(1, amborc::colonnaDaEvadere);
        ambtest::failReads(c.archive);
        host.clearMessages();
        host.setAutoAcknowledge(true);
        open().bottone[1].click();
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile(c.file)));
        EXPECT_FALSE(rows().visible());
        EXPECT_TRUE(list().visible());
        EXPECT_FALSE(c.archive.err());
        EXPECT_EQ(files(), before);
        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
        host.setAutoAcknowledge(false);
    }
    openRows();
    click(1, amborc::colonnaDaEvadere);
    open().bottone[1].click();
    ASSERT_TRUE(rows().visible());
    EXPECT_EQ(vb::trim(rows().righe.righe[1].codice), "A001");
}

TEST_F(OrderFulfilment, TheConfirmationWritesTheDeliveriesTheStockIssueAndTheDdt)
{
    openRows();
    click(1, amborc::colonnaOrdine);
    open().bottone[1].click();
    ASSERT_TRUE(rows().visible());
    // 8 of A001 with 5 in stock: the person issues them anyway; the DDT is not printed.
    host.answerNext(MsgResult::Yes, "La giacenza dell' articolo A001 VITI è insufficiente. Lo si "
                                    "deve scaricare ugualmente?");
    host.answerNext(MsgResult::No, "Stampare il documento di trasporto?");
    rows().comando[amb::fulfilment::comandoConferma].click();
    ASSERT_TRUE(list().visible()) << host.lastMessage().text;

    const RecRigaOrd r1 = readRecord<RecRigaOrd>("ambrelo.orc", 1);
    EXPECT_EQ(r1.evaso, 8);
    EXPECT_EQ(readRecord<RecRigaOrd>("ambrelo.orc", 3).evaso, 3);
    // Every quantity row delivered: the order is fulfilled.
    EXPECT_EQ(r1.ordineevaso, 1);
    const RecArticolo a1 = readRecord<RecArticolo>("ambrelo.art", 1);
    EXPECT_EQ(a1.disponibile, -3);
    EXPECT_EQ(a1.qtavenduta, 8);
    EXPECT_EQ(readRecord<RecArticolo>("ambrelo.art", 2).disponibile, 97);
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 2);
    EXPECT_EQ(counter(Slot::DocumentiTrasporto).count, 1);
    const RecDdt d = readRecord<RecDdt>("ambrelo.bol", 1);
    EXPECT_EQ(d.numero, 1);
    EXPECT_EQ(d.cliente, 1);
    EXPECT_EQ(d.noscarico, 0);
    EXPECT_NE(d.marcatempo, 0);
    EXPECT_EQ(readRecord<RecMovMag>("ambrelo.mag", 1).marcatempo, d.marcatempo);
    EXPECT_EQ(vb::trim(readRecord<RecMovMag>("ambrelo.mag", 1).documento), "DDT n.1");
    // The register shows the order fulfilled, and a new fulfilment no longer lists it.
    list().bottone[amborc::bottoneAggiorna].click();
    EXPECT_EQ(cell(1, amborc::colonnaEvasione), "EVASO");
    openRows();
    EXPECT_EQ(open().elenco.textMatrix(1, amborc::colonnaRecord), "");
}

TEST_F(OrderFulfilment, StockCommittedToTheOrderIsReleasedAndCountsAtTheStockQuestion)
{
    // Row 1 committed its 8 (nothing else available); row 3's mark "0": nothing committed,
    // though article 2 has 3 committed to another order.
    commitOrder1([](long k, RecRigaOrd& r) { r.impegnati = k == 3 ? "0" : "1"; });
    putStock(1, 0, 8, 8);
    RecArticolo a2 = readRecord<RecArticolo>("ambrelo.art", 2);
    a2.impegnato = 3;
    a2.ordinatoclienti = 6;
    writeRecord("ambrelo.art", 2, a2);
    openRows();
    click(1, amborc::colonnaOrdine);
    open().bottone[1].click();
    host.clearMessages();
    host.answerNext(MsgResult::No, "Stampare il documento di trasporto?");
    rows().comando[amb::fulfilment::comandoConferma].click();
    ASSERT_TRUE(list().visible());
    // No stock question: the 8 committed to the order came back for its delivery.
    for (const auto& m : host.messages())
        EXPECT_EQ(m.text.find("giacenza"), std::string::npos) << m.text;
    struct Case
    {
        long article;
        double disponibile, impegnato, ordinato;
    };
    const Case cases[] = {{1, 0, 0, 0}, {2, 97, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.article);
        const RecArticolo a = readRecord<RecArticolo>("ambrelo.art", c.article);
        EXPECT_EQ(a.disponibile, c.disponibile);
        EXPECT_EQ(a.impegnato, c.impegnato);
        EXPECT_EQ(a.ordinatoclienti, c.ordinato);
    }
}

// An order of 2,5 stored with its stock committed, 1,5 of it delivered: the open 1,0 stays
// committed and ordered by the customer, the 1,5 leaves the stock.
TEST_F(OrderFulfilment, APartialDeliveryLeavesTheOpenRestCommittedAndOrdered)
{
    commitOrder1([](long k, RecRigaOrd& r) {
        r.impegnati = "1";
        if (k == 1)
            r.quantita = 2.5;
    });
    putStock(1, 2.5, 2.5, 2.5);
    openRows();
    typeQuantity(1, "1,5");
    EXPECT_EQ(mark(1), "1,50");
    open().bottone[1].click();
    ASSERT_TRUE(rows().visible());
    host.answerNext(MsgResult::No, "Stampare il documento di trasporto?");
    rows().comando[amb::fulfilment::comandoConferma].click();
    ASSERT_TRUE(list().visible()) << host.lastMessage().text;
    EXPECT_EQ(readRecord<RecRigaOrd>("ambrelo.orc", 1).evaso, 1.5);
    EXPECT_EQ(readRecord<RecRigaOrd>("ambrelo.orc", 1).ordineevaso, 0);
    const RecArticolo a = readRecord<RecArticolo>("ambrelo.art", 1);
    EXPECT_DOUBLE_EQ(a.impegnato, 1);
    EXPECT_DOUBLE_EQ(a.ordinatoclienti, 1);
    EXPECT_DOUBLE_EQ(a.disponibile, 2.5);
    EXPECT_DOUBLE_EQ(a.qtavenduta, 1.5);
}

// The fields a fulfilment writes, byte for byte: the order row's fulfilled quantity and the
// order's mark, the article's stock, committed, ordered, sold and sales value, and the DDT body
// file's carriage line and quantity.
TEST_F(OrderFulfilment, AFulfilmentWritesItsFieldsByteForByte)
{
    RecArticolo a2 = readRecord<RecArticolo>("ambrelo.art", 2);
    a2.ordinatoclienti = 3;
    writeRecord("ambrelo.art", 2, a2);
    openRows();
    typeQuantity(3, "2,5");
    open().bottone[1].click();
    ASSERT_TRUE(rows().visible());
    header().Combo4[0].setListIndex(0);
    header().Combo4[1].setListIndex(2);
    host.answerNext(MsgResult::No, "Stampare il documento di trasporto?");
    rows().comando[amb::fulfilment::comandoConferma].click();
    ASSERT_TRUE(list().visible());

    using ambtest::f64;
    using ambtest::i16;
    EXPECT_EQ(bytesAt("ambrelo.orc", RecRigaOrd::length, 3, 200, 8), f64(2.5));
    EXPECT_EQ(bytesAt("ambrelo.orc", RecRigaOrd::length, 1, 240, 2), i16(0));
    EXPECT_EQ(bytesAt("ambrelo.orc", RecRigaOrd::length, 1, 200, 8), f64(0));
    struct Field
    {
        int offset;
        double value;
    };
    // 100 less 2.5; nothing committed; 3 ordered released, 0.5 still open; 2.5 sold at 4.
    const Field fields[] = {{123, 97.5}, {139, 0}, {147, 0.5}, {179, 2.5}, {195, 10}};
    for (const Field& f : fields) {
        SCOPED_TRACE(f.offset);
        EXPECT_EQ(bytesAt("ambrelo.art", RecArticolo::length, 2, f.offset, 8), f64(f.value));
    }
    const std::string body = readBytes(companyFile("b1"));
    std::vector<std::string> lines;
    for (size_t at = 0; at < body.size();) {
        const size_t end = body.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        lines.push_back(body.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_EQ(lines.size(), 2020u);
    EXPECT_EQ(lines[9], "02");
    EXPECT_EQ(lines[10], " 2 ");
    EXPECT_EQ(lines[18], " 2,5 ");
    EXPECT_EQ(lines[19], " 4 ");
}

TEST_F(OrderFulfilment, WithoutStockIssueTheDdtHasNoMovementLink)
{
    openRows();
    typeQuantity(1, "2");
    open().bottone[1].click();
    rows().scarica.setValue(forms::CheckBox::Unchecked);
    host.answerNext(MsgResult::Yes, "Stampare il documento di trasporto?");
    host.answerNext(MsgResult::No, "Iniziare la stampa?");
    rows().comando[amb::fulfilment::comandoConferma].click();
    ASSERT_TRUE(list().visible());
    // The delivery is recorded and the order stays open; no stock leaves.
    EXPECT_EQ(readRecord<RecRigaOrd>("ambrelo.orc", 1).evaso, 2);
    EXPECT_EQ(readRecord<RecRigaOrd>("ambrelo.orc", 1).ordineevaso, 0);
    EXPECT_EQ(readRecord<RecArticolo>("ambrelo.art", 1).disponibile, 5);
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 0);
    ASSERT_EQ(counter(Slot::DocumentiTrasporto).count, 1);
    const RecDdt d = readRecord<RecDdt>("ambrelo.bol", 1);
    EXPECT_EQ(d.marcatempo, 0);
    EXPECT_EQ(d.noscarico, 1);
}

TEST_F(OrderFulfilment, MoreThanTwoHundredTakenRowsAreRefusedBeforeAnythingChanges)
{
    // Two more orders of customer 1 with 101 rows each.
    for (const char* numero : {"4", "5"}) {
        Ordine o = order(numero, 1, "20240113", "GRANDE");
        for (size_t k = 1; k <= 101; ++k)
            o.righe[k] = {2, "BULLONI", "PZ", 1, 1, 0, 1, 0, 0};
        storeOrder(o);
    }
    const std::string before = files();
    openRows();
    // Order 1 has 3 listed rows: rows 4 and 105 open the two large orders.
    click(4, amborc::colonnaOrdine);
    click(105, amborc::colonnaOrdine);
    host.clearMessages();
    open().bottone[1].click();
    EXPECT_NE(host.lastMessage().text.find("al massimo 200 righe"), std::string::npos);
    EXPECT_TRUE(open().visible());
    EXPECT_FALSE(rows().visible());
    EXPECT_EQ(files(), before);
    // One row less goes through.
    click(105, amborc::colonnaEvaso);
    open().quantita.setText("0");
    open().quantita.userKeyPress(13);
    click(106, amborc::colonnaEvaso);
    open().quantita.setText("0");
    open().quantita.userKeyPress(13);
    open().bottone[1].click();
    EXPECT_TRUE(rows().visible());
    EXPECT_EQ(rows().righe.righe[200].numart, 2);
}

} // namespace

namespace {

// The open rows list the customer's orders and their articles: a record that cannot be read is
// said naming its file and nothing is listed (no row offered from an empty record, no order left
// out unsaid); nothing is written and, readable again, the rows are listed.
TEST_F(OrderFulfilment, TheOpenRowsSayARecordTheyCannotReadAndListNothing)
{
    const ambtest::ArchiveCase cases[] = {
        {"an order", "ambrelo.orc", program->files().orc.file()},
        {"an article", "ambrelo.art", program->files().art.file()},
    };
    const std::string before = files();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        list().bottone[amborc::bottoneEvasione].click();
        ASSERT_TRUE(header().visible());
        ambtest::failReads(c.archive);
        host.clearMessages();
        host.setAutoAcknowledge(true);
        header().bottone[1].click();
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile(c.file)));
        ASSERT_TRUE(open().visible());
        for (int r = 1; r < open().elenco.rows(); ++r)
            EXPECT_EQ(open().elenco.textMatrix(r, amborc::colonnaRecord), "") << r;
        EXPECT_FALSE(c.archive.err());
        EXPECT_EQ(files(), before);
        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
        host.setAutoAcknowledge(false);
        open().bottone[0].click();
        ASSERT_TRUE(list().visible());
    }
    openRows();
    EXPECT_EQ(open().elenco.textMatrix(1, 3).substr(0, 9), "A001 VITI");
    EXPECT_EQ(open().elenco.textMatrix(1, 5), "8,00");
}

// "Continua" takes each marked row from the order into the DDT rows: an order record that cannot
// be read then is said naming its file, the rows form does not open over an empty row and the
// choice stays; nothing is written. With the shipping data asked for or not; readable again, the
// rows are handed over.
TEST_F(OrderFulfilment, ContinueSaysAnOrderRowItCannotReadAndHandsNothingOver)
{
    const std::string before = files();
    for (const bool spedizione : {false, true}) {
        SCOPED_TRACE(spedizione);
        openRows();
        click(1, amborc::colonnaDaEvadere);
        open().aggiorna.setValue(spedizione ? forms::CheckBox::Checked
                                            : forms::CheckBox::Unchecked);
        vb::RandomFile& orc = program->files().orc.file();
        ambtest::failReads(orc);
        host.clearMessages();
        host.setAutoAcknowledge(true);
        open().bottone[1].click();
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.orc")));
        EXPECT_FALSE(rows().visible());
        EXPECT_TRUE(open().visible());
        EXPECT_FALSE(orc.err());
        EXPECT_EQ(files(), before);
        ASSERT_TRUE(orc.open(orc.path())); // reads again
        host.setAutoAcknowledge(false);
        host.clearMessages();
        open().bottone[1].click();
        EXPECT_TRUE(host.messages().empty());
        ASSERT_TRUE(rows().visible());
        EXPECT_EQ(vb::trim(rows().righe.righe[1].codice), "A001");
        EXPECT_EQ(rows().righe.righe[1].quantita, 8);
        host.answerNext(MsgResult::Yes, "Confermi l'annullamento del movimento di magazzino?");
        rows().comando[amb::fulfilment::comandoAnnulla].click();
        ASSERT_TRUE(list().visible());
    }
}

// The shipping data an order kept replace the header's destination and carrier only when all
// its three records are read: one that cannot be read is said naming its file and no box changes.
TEST_F(OrderFulfilment, TheOrdersShippingDataAreTakenOnlyWhenRead)
{
    openRows();
    header().Text2[8].setText("DESTINAZIONE DEL CLIENTE");
    header().Text2[17].setText("VETTORE DEL CLIENTE");
    vb::RandomFile& orc = program->files().orc.file();
    ambtest::failReads(orc);
    host.clearMessages();
    host.setAutoAcknowledge(true);
    EXPECT_FALSE(amb::docheader::spedizionedadocumento(header(), program->files().orc, 1));
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.orc")));
    EXPECT_FALSE(orc.err());
    EXPECT_EQ(header().Text2[8].text(), "DESTINAZIONE DEL CLIENTE");
    EXPECT_EQ(header().Text2[17].text(), "VETTORE DEL CLIENTE");
    ASSERT_TRUE(orc.open(orc.path())); // reads again
    const auto condizioni =
        amb::docheader::spedizionedadocumento(header(), program->files().orc, 1);
    ASSERT_TRUE(condizioni);
    EXPECT_EQ(condizioni->porto, 1);
    EXPECT_EQ(condizioni->trasporto, 2);
    EXPECT_EQ(header().Text2[8].text(), "DESTINAZIONE 1");
    EXPECT_EQ(header().Text2[17].text(), "VETTORE A");
}

} // namespace

namespace {

// The confirmation first reads the delivered orders, for the stock their deliveries release
// counts at the stock question: an order that cannot be read then is said naming its file,
// nothing is asked or written and the rows stay; readable again, the confirmation writes.
TEST_F(OrderFulfilment, AConfirmationOverAnOrderItCannotReadAsksAndWritesNothing)
{
    openRows();
    click(1, amborc::colonnaOrdine);
    open().bottone[1].click();
    ASSERT_TRUE(rows().visible());
    const std::string before = files() + fileBytes("ambrelo.mag") + fileBytes("ambrelo.bol");
    vb::RandomFile& orc = program->files().orc.file();
    ambtest::failReads(orc);
    host.clearMessages();
    host.setAutoAcknowledge(true);
    rows().comando[amb::fulfilment::comandoConferma].click();
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.orc")));
    EXPECT_TRUE(rows().visible());
    EXPECT_FALSE(orc.err());
    EXPECT_EQ(files() + fileBytes("ambrelo.mag") + fileBytes("ambrelo.bol"), before);
    ASSERT_TRUE(orc.open(orc.path())); // reads again
    host.setAutoAcknowledge(false);
    host.answerNext(MsgResult::Yes, "La giacenza dell' articolo A001 VITI è insufficiente. Lo si "
                                    "deve scaricare ugualmente?");
    host.answerNext(MsgResult::No, "Stampare il documento di trasporto?");
    rows().comando[amb::fulfilment::comandoConferma].click();
    ASSERT_TRUE(list().visible()) << host.lastMessage().text;
    EXPECT_EQ(readRecord<RecRigaOrd>("ambrelo.orc", 1).evaso, 8);
}

} // namespace

namespace {

constexpr const char* elencoCambiato =
    "Queste righe sono cambiate da quando sono state elencate e non sono state evase:\n";

// Two desks fulfil order 1 from lists both read before either confirms: the second to confirm
// finds the order fulfilled under its lock and writes nothing (no second DDT, no second
// issue), naming the order; the goods leave the stock once.
TEST_F(OrderFulfilment, AnOrderAnotherDeskFulfilledSinceTheListGetsNoSecondDdt)
{
    // Each desk opens its own files after the fork.
    program.reset();
    const auto done = ambtest::inTwoProcesses([&](int process) {
        startProgram();
        host.answerWhenShown(giacenzaViti, MsgResult::Yes);
        host.answerWhenShown("Stampare il documento di trasporto?", MsgResult::No);
        if (process == 2 && !ambtest::waitForStep(companyFile("listed")))
            return false;
        openRows();
        click(1, amborc::colonnaOrdine);
        open().bottone[1].click();
        if (!rows().visible())
            return false;
        if (process == 1) {
            if (!ambtest::markStep(companyFile("listed")) ||
                !ambtest::waitForStep(companyFile("fulfilled")))
                return false;
            // DDT 1 went to the other desk's delivery: this one is numbered 2.
            header().Text3[0].setText("2");
        }
        host.clearMessages();
        rows().comando[amb::fulfilment::comandoConferma].click();
        if (!list().visible())
            return false;
        if (process == 2)
            return ambtest::markStep(companyFile("fulfilled"));
        EXPECT_EQ(host.lastMessage().text, std::string(elencoCambiato) +
                                               "Ordine 1: già evaso da un'altra postazione\n"
                                               "Non è stato registrato nulla.");
        return true;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    EXPECT_EQ(counter(Slot::DocumentiTrasporto).count, 1);
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 2);
    EXPECT_EQ(readRecord<RecArticolo>("ambrelo.art", 1).disponibile, -3);
    EXPECT_EQ(readRecord<RecArticolo>("ambrelo.art", 2).disponibile, 97);
    EXPECT_EQ(readRecord<RecRigaOrd>("ambrelo.orc", 1).evaso, 8);
    EXPECT_EQ(readRecord<RecRigaOrd>("ambrelo.orc", 3).evaso, 3);
    EXPECT_EQ(readRecord<RecRigaOrd>("ambrelo.orc", 1).ordineevaso, 1);
}

// Between "Continua" and "Conferma" another desk changes order 1: a row it delivered on or
// changed (its quantity, price, discount or description) is left out of the deliveries, the
// stock issue and the DDT, and named; an order it
// deleted gives neither DDT nor movement. What stays is delivered once.
TEST_F(OrderFulfilment, RowsAnotherDeskChangedSinceTheListAreLeftOutOfTheDdt)
{
    using amb::archives::ArticoliOrdine;
    using amb::archives::Ordine;
    struct Case
    {
        const char* what;
        std::function<void(vb::Archive<RecRigaOrd>& orc, vb::Archive<RecArticolo>& art)> meanwhile;
        long ddt;                          // DDTs registered
        std::vector<int16_t> ddtArticles;  // the articles of the DDT's lines with a quantity
        std::vector<std::string> ddtLines; // the descriptions of its lines
        double stock1, stock2;             // available after
        double evaso1, evaso3;             // delivered on rows 1 and 3 after
        std::string said;
    };
    // The other desk's save of order 1 with `change` made to it.
    const auto saved = [](void (*change)(Ordine&)) {
        return [change](vb::Archive<RecRigaOrd>& orc, vb::Archive<RecArticolo>& art) {
            const Ordine loaded = amb::archives::leggiordine(orc, 1);
            Ordine edited = loaded;
            change(edited);
            vb::Err err;
            amb::archives::CountersFile tot(err);
            ASSERT_TRUE(tot.open(
                (std::filesystem::path(orc.path()).parent_path() / "ambrelo.tot").string()));
            ASSERT_EQ(amb::archives::salvaordine(tot, orc, ArticoliOrdine{art, 2}, 1, loaded,
                                                 edited)
                          .stato,
                      vb::SaveStatus::Written);
        };
    };
    const Case cases[] = {
        {"row 1 delivered at the other desk",
         [](vb::Archive<RecRigaOrd>& orc, vb::Archive<RecArticolo>&) {
             RecRigaOrd r = orc.get(1);
             r.evaso = 8;
             ASSERT_TRUE(orc.put(1, r));
         },
         1,
         {2},
         {"CONSEGNA AL PIANO", "BULLONI"},
         5,
         97,
         8,
         3,
         std::string(elencoCambiato) + "Ordine 1, riga 1: cambiata da un'altra postazione\n"
                                       "Sono state registrate solo le altre righe."},
        {"row 3's quantity changed at the other desk",
         saved([](Ordine& o) { o.righe[3].quantita = 5; }),
         1,
         {1},
         {"VITI", "CONSEGNA AL PIANO"},
         -3,
         100,
         8,
         0,
         std::string(elencoCambiato) + "Ordine 1, riga 3: cambiata da un'altra postazione\n"
                                       "Sono state registrate solo le altre righe."},
        {"row 3's price changed at the other desk",
         saved([](Ordine& o) { o.righe[3].prezzo = 4.5; }),
         1,
         {1},
         {"VITI", "CONSEGNA AL PIANO"},
         -3,
         100,
         8,
         0,
         std::string(elencoCambiato) + "Ordine 1, riga 3: cambiata da un'altra postazione\n"
                                       "Sono state registrate solo le altre righe."},
        {"row 1's description and discount changed at the other desk",
         saved([](Ordine& o) {
             o.righe[1].descrizione = "VITI INOX";
             o.righe[1].sconto2 = 0;
         }),
         1,
         {2},
         {"CONSEGNA AL PIANO", "BULLONI"},
         5,
         97,
         0,
         3,
         std::string(elencoCambiato) + "Ordine 1, riga 1: cambiata da un'altra postazione\n"
                                       "Sono state registrate solo le altre righe."},
        {"the order deleted at the other desk",
         [](vb::Archive<RecRigaOrd>& orc, vb::Archive<RecArticolo>& art) {
             ASSERT_EQ(amb::archives::eliminaordine(orc, ArticoliOrdine{art, 2}, 1), std::nullopt);
         },
         0,
         {},
         {},
         5,
         100,
         0,
         0,
         std::string(elencoCambiato) + "Ordine 1: eliminato da un'altra postazione\n"
                                       "Non è stato registrato nulla."},
    };
    const KeptFiles initial =
        keep({"ambrelo.orc", "ambrelo.art", "ambrelo.tot", "ambrelo.bol", "ambrelo.mag"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program.reset();
        putBack(initial);
        std::remove(companyFile("b1").c_str());
        startProgram();
        host.answerWhenShown(giacenzaViti, MsgResult::Yes);
        host.answerWhenShown("Stampare il documento di trasporto?", MsgResult::No);
        openRows();
        click(1, amborc::colonnaOrdine);
        open().bottone[1].click();
        ASSERT_TRUE(rows().visible());
        {
            vb::Err err;
            vb::Archive<RecRigaOrd> orc(err);
            vb::Archive<RecArticolo> art(err);
            ASSERT_TRUE(orc.open(companyFile("ambrelo.orc")));
            ASSERT_TRUE(art.open(companyFile("ambrelo.art")));
            c.meanwhile(orc, art);
        }
        host.clearMessages();
        rows().comando[amb::fulfilment::comandoConferma].click();
        ASSERT_TRUE(list().visible()) << host.lastMessage().text;
        EXPECT_EQ(host.lastMessage().text, c.said);
        ASSERT_EQ(counter(Slot::DocumentiTrasporto).count, c.ddt);
        EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, static_cast<long>(c.ddtArticles.size()));
        for (size_t i = 0; i < c.ddtArticles.size(); ++i)
            EXPECT_EQ(readRecord<RecMovMag>("ambrelo.mag", static_cast<long>(i) + 1).articolo,
                      c.ddtArticles[i]);
        if (c.ddt > 0) {
            vb::Err err;
            const auto body =
                amb::archives::readGoodsRows(err, companyFile("b1"), amb::archives::GoodsKind::Ddt);
            ASSERT_TRUE(body);
            std::vector<int16_t> withQuantity;
            for (const auto& row : body->righe)
                if (vb::val(row[8]) != 0)
                    withQuantity.push_back(static_cast<int16_t>(vb::val(row[0])));
            EXPECT_EQ(withQuantity, c.ddtArticles);
            // The lines that go, the order's text row among them, close up; none follows.
            for (size_t i = 0; i <= c.ddtLines.size(); ++i)
                EXPECT_EQ(vb::trim(body->righe[i][3]),
                          i < c.ddtLines.size() ? c.ddtLines[i] : std::string())
                    << i;
        }
        EXPECT_EQ(readRecord<RecArticolo>("ambrelo.art", 1).disponibile, c.stock1);
        EXPECT_EQ(readRecord<RecArticolo>("ambrelo.art", 2).disponibile, c.stock2);
        EXPECT_EQ(readRecord<RecRigaOrd>("ambrelo.orc", 1).evaso, c.evaso1);
        EXPECT_EQ(readRecord<RecRigaOrd>("ambrelo.orc", 3).evaso, c.evaso3);
    }
}

// The PDF of the DDT of a fulfilment, asked for after its one copy, goes into the folder the DDT
// entry of the company's PDF settings names when it is made, and where it went is said: the
// settings changed since the rows form opened (by the PDF kit, or at another desk) take effect,
// as they do for the DDT reprinted from its register.
TEST_F(OrderFulfilment, TheDdtsPdfIsMadeWhereThePdfSettingsSayAndNamed)
{
    const auto putPdfFolder = [&](const std::string& folder) {
        std::vector<std::string> pdf(84);
        pdf[5 * 4 + 2] = folder; // the DDT entry's folder
        writeText(companyFile("ambrelo.pdf"), pdf);
        std::filesystem::create_directories(install().resolve(folder));
    };
    putPdfFolder("\\pdf\\vecchia");
    std::vector<std::string> lines;
    std::string made;
    program->runProgram = [&](const std::string& line) {
        // The PDF program writes the file the line names, its third field.
        lines.push_back(line);
        const size_t first = line.find(','), second = line.find(',', first + 1),
                     third = line.find(',', second + 1);
        made = install().resolve(line.substr(second + 1, third - second - 1));
        writeBytes(made, "%PDF-1.4");
        return vb::ProcessStatus{};
    };
    openRows();
    click(1, amborc::colonnaOrdine);
    open().bottone[1].click();
    ASSERT_TRUE(rows().visible());
    putPdfFolder("\\pdf\\ddt");
    host.answerNext(MsgResult::Yes, giacenzaViti);
    host.answerNext(MsgResult::Yes, "Stampare il documento di trasporto?");
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(MsgResult::No, "Stampa altra copia?");
    host.answerNext(MsgResult::Yes,
                    "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?");
    host.clearMessages();
    rows().comando[amb::fulfilment::comandoConferma].click();
    ASSERT_TRUE(list().visible()) << host.lastMessage().text;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(",\\pdf\\ddt\\bll1.pdf,"), std::string::npos) << lines[0];
    EXPECT_EQ(made, install().resolve("\\pdf\\ddt\\bll1.pdf"));
    EXPECT_EQ(host.lastMessage().text, forms::fileCreato(made));
}

// A fulfilment killed at each of its writes, as a crash or a power cut would stop it: no DDT
// counts without its movements, and no order row stands delivered without the counted DDT of
// its delivery. After the next fulfilment (the person does it again; it undoes what the killed
// one left between its two counts), every movement in force is a counted DDT's, every counted
// DDT has its movements in force, order 1 is delivered once at most, and no work copy is left.
TEST_F(OrderFulfilment, AFulfilmentKilledAtAnyOfItsWritesIsStoredWholeOrLostWhole)
{
    // Order 4, another open order of customer 1: 1 of B002. The next fulfilment takes the first
    // listed order, order 1 while it is open, else this one.
    Ordine other = order("4", 1, "20240113", "ANCORA");
    other.righe[1] = {2, "BULLONI", "PZ", 1, 4, 0, 1, 0, 0};
    ASSERT_EQ(storeOrder(other), 4);
    program.reset();
    const std::filesystem::path folder =
        std::filesystem::path(companyFile("ambrelo.tot")).parent_path();
    // The installation as it was before the fulfilment, put back before each kill.
    const ambtest::FolderSnapshot before(root());
    const auto prepare = [&] { toRowsOfFirstListed(); };
    const auto work = [&] { return confirm(); };
    struct Stato
    {
        long ddts = 0;
        std::vector<double> stamps;   // of the counted DDTs
        std::vector<double> inForce;  // of the movements in force, in record order
        double deliveredOnOrder1 = 0; // rows 1 and 3
    };
    const auto stato = [&] {
        Stato st;
        st.ddts = counter(Slot::DocumentiTrasporto).count;
        for (long n = 1; n <= st.ddts; ++n)
            st.stamps.push_back(readRecord<RecDdt>("ambrelo.bol", n).marcatempo);
        for (long n = 1; n <= counter(Slot::MovimentiMagazzino).count; ++n)
            if (const RecMovMag m = readRecord<RecMovMag>("ambrelo.mag", n); m.annullato == 0)
                st.inForce.push_back(m.marcatempo);
        st.deliveredOnOrder1 = readRecord<RecRigaOrd>("ambrelo.orc", 1).evaso +
                               readRecord<RecRigaOrd>("ambrelo.orc", 3).evaso;
        return st;
    };
    // Every counted DDT has its own movements in force: two for order 1, one for order 4.
    const auto ddtsWhole = [&](const Stato& st) {
        for (const double s : st.stamps)
            EXPECT_GE(std::count(st.inForce.begin(), st.inForce.end(), s), 1) << "DDT " << s;
    };
    // Of article n, what its ordered figure says beyond what the orders' rows still want of it:
    // a delivery takes as much off the one as off the other, the figure after the rows. A kill
    // between the two leaves the figure high; it is never taken off twice.
    const auto beyondOrders = [&](long n) {
        double open = 0;
        for (long r = 1; r <= counter(Slot::OrdiniClienti).count * amb::archives::righeOrdine; ++r)
            if (const RecRigaOrd o = readRecord<RecRigaOrd>("ambrelo.orc", r); o.articolo == n)
                open += std::max(0.0, o.quantita - o.evaso);
        return readRecord<RecArticolo>("ambrelo.art", n).ordinatoclienti - open;
    };
    const double beyond1 = beyondOrders(1), beyond2 = beyondOrders(2);
    bool lost = false, whole = false;
    const int changes = ambtest::killedAtEachChange(before, prepare, work, [&] {
        const Stato killed = stato();
        ASSERT_LE(killed.ddts, 1);
        ddtsWhole(killed);
        // No order delivered without its DDT.
        if (killed.deliveredOnOrder1 > 0) {
            EXPECT_EQ(killed.ddts, 1);
        }
        lost = lost || killed.ddts == 0;
        whole = whole || killed.deliveredOnOrder1 == 11;

        // The next fulfilment.
        toRowsOfFirstListed();
        EXPECT_TRUE(confirm()) << host.lastMessage().text;
        program.reset();
        const Stato after = stato();
        // A DDT counted without the deliveries of order 1 gets no second one: the next
        // fulfilment finishes them instead.
        EXPECT_EQ(after.ddts,
                  killed.ddts + (killed.ddts == 1 && killed.deliveredOnOrder1 == 0 ? 0 : 1));
        ddtsWhole(after);
        // Every movement in force is a counted DDT's: the killed one's left alone are undone.
        for (const double s : after.inForce)
            EXPECT_NE(std::find(after.stamps.begin(), after.stamps.end(), s), after.stamps.end())
                << "movement of " << s;
        // Order 1 delivered whole: by the killed fulfilment once its deliveries were written,
        // else by the next.
        EXPECT_EQ(after.deliveredOnOrder1, 11);
        EXPECT_GE(beyondOrders(1), beyond1);
        EXPECT_GE(beyondOrders(2), beyond2);
        EXPECT_EQ(ambtest::workCopies(folder), std::vector<std::string>{});
    });
    // Movements and articles, the body's copy and name, the register, two counts, the order.
    ASSERT_GE(changes, 9);
    before.putBack();
    EXPECT_TRUE(lost);
    EXPECT_TRUE(whole);
}

// A fulfilment of order 1 (8 VITI, 3 BULLONI) killed at each of its changes, then the next
// fulfilment of order 1 while it is listed, as the person would do it again: the goods of order
// 1 leave the stock once and one DDT to invoice carries them. Killed after its DDT's count and
// before the order's deliveries, the next one finishes those deliveries and names the DDT
// instead of shipping again. A power cut that kept only part of the order's block after the
// count (row 1 delivered, row 3 not) is the same state.
TEST_F(OrderFulfilment, ReviewAFulfilmentKilledAtAnyChangeIsNotShippedAgainByTheNextOne)
{
    program.reset();
    const ambtest::FolderSnapshot before(root());
    const auto prepare = [&] { toRowsOfFirstListed(); };
    const auto work = [&] { return confirm(); };
    // The counted DDTs the deferred run would bill.
    const auto toInvoice = [&] {
        int n = 0;
        for (long k = 1; k <= counter(Slot::DocumentiTrasporto).count; ++k)
            if (const RecDdt d = readRecord<RecDdt>("ambrelo.bol", k);
                d.fatturare == 1 && d.fatturato == 0 && d.eliminato == 0)
                ++n;
        return n;
    };
    // The next fulfilment of order 1, when it is listed; what it said.
    const auto next = [&] {
        std::string said;
        startToOpenRows();
        if (vb::trim(open().elenco.textMatrix(1, amborc::colonnaOrdine)) == "1") {
            click(1, amborc::colonnaOrdine);
            open().bottone[1].click();
            host.clearMessages();
            EXPECT_TRUE(confirm()) << host.lastMessage().text;
            said = host.lastMessage().text;
        }
        program.reset();
        return said;
    };
    const auto shippedOnce = [&] {
        EXPECT_DOUBLE_EQ(issued(1), 8);
        EXPECT_DOUBLE_EQ(issued(2), 3);
        EXPECT_EQ(toInvoice(), 1);
        EXPECT_DOUBLE_EQ(readRecord<RecRigaOrd>("ambrelo.orc", 1).evaso, 8);
        EXPECT_DOUBLE_EQ(readRecord<RecRigaOrd>("ambrelo.orc", 3).evaso, 3);
        EXPECT_EQ(readRecord<RecRigaOrd>("ambrelo.orc", 1).ordineevaso, 1);
    };
    // The first state met that leaves the DDT counted and order 1 undelivered, as it was left.
    std::optional<ambtest::FolderSnapshot> counted;
    const int changes = ambtest::killedAtEachChange(before, prepare, work, [&] {
        const bool left = counter(Slot::DocumentiTrasporto).count == 1 &&
                          readRecord<RecRigaOrd>("ambrelo.orc", 1).evaso == 0;
        if (left && !counted)
            counted.emplace(root());
        const std::string said = next();
        shippedOnce();
        if (left) {
            EXPECT_NE(said.find("Ordine 1, riga 1: già evasa con il DDT n. 1"), std::string::npos)
                << said;
        }
    });
    ASSERT_GE(changes, 9);
    ASSERT_TRUE(counted);

    // The power cut that kept only row 1 of the block as the deliveries' write would have put
    // it, in that state.
    counted->putBack();
    RecRigaOrd first = readRecord<RecRigaOrd>("ambrelo.orc", 1);
    first.evaso = 8;
    first.riserva = {};
    writeRecord("ambrelo.orc", 1, first);
    const std::string said = next();
    shippedOnce();
    EXPECT_NE(said.find("Ordine 1, riga 3: già evasa con il DDT n. 1"), std::string::npos) << said;
}

} // namespace
