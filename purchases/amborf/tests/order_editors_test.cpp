// The supplier order written from the header dialog through the rows window into
// `ambrelo.orf`, then reopened, changed (another supplier, other quantities) and deleted, with
// the articles' quantity ordered from suppliers kept in step.

#include "purchases/amborf/tests/amborf_fixture.h"

#include "common/ambpref/ambpref.h"

#include "purchases/amborf/amborcm.h"
#include "purchases/amborf/amborcs.h"
#include "purchases/amborf/amborcx.h"
#include "purchases/amborf/amborcz.h"

#include "platform/testing/hand_bytes.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/numbers.h"
#include "platform/vb/working_date.h"

#include <cmath>
#include <map>

#include <string>
#include <vector>

namespace {

using amb::archives::Ordine;
using amb::archives::SceltaPrezzo;
using amb::records::RecFornitore;
using forms::MsgResult;

constexpr const char* closeQuestion =
    "I dati inseriti non sono stati memorizzati: uscire senza memorizzarli?";

class SupplierOrder : public SupplierOrderProgram
{
protected:
    void SetUp() override
    {
        SupplierOrderProgram::SetUp();
        putSupplier(1, "ACME FORNITURE SPA", [](RecFornitore& f) {
            f.tipoprezzo = "2";
            f.pagamento = "3";
            f.sconto1 = 10;
            f.sconto2 = 5;
            f.nomeamm = "ACME UFFICIO ACQUISTI";
            f.capamm = "20100";
            f.cittaamm = "MILANO";
        });
        putSupplier(2, "BETA SRL", [](RecFornitore& f) {
            f.tipoprezzo = "1";
            f.pagamento = "   ";
            f.nomeamm = "BETA AMMINISTRAZIONE";
        });
        putSupplier(3, "*GAMMA ELIMINATO", [](RecFornitore& f) { f.eliminato = 1; });
        putArticle(1, "VITE", 0, [](amb::records::RecArticolo& a) {
            a.prezzoacquisto = 7;
            a.prezzo2 = 12;
            a.ordinatofornitori = 4;
        });
        putArticle(2, "DADO", 0, [](amb::records::RecArticolo& a) { a.prezzoacquisto = 1.5; });
        amb::records::RecContatore slot;
        slot.count = 0;
        slot.lastNumber = 41;
        writeCounter(Slot::OrdiniFornitori, slot);
        // The saves here are not printed.
        host.answerWhenShown("Stampare l'ordine?", MsgResult::No);
        startProgram();
    }
    amborf::Amborcx& header() { return program->amborcx(); }
    amborf::Amborcs& rows() { return program->amborcs(); }
    amborf::Amborcz& stored() { return program->amborcz(); }
    amborf::Amborcm& change() { return program->amborcm(); }
    // Article `code` into visible row r by its code, then `quantity` typed.
    void typeArticle(amb::docedit::LineEditor& ed, int r, const std::string& code,
                     const std::string& quantity)
    {
        ed.artic[r].setFocus();
        ed.artic[r].type(code);
        ed.artic[r].pressKey(forms::Key::Enter);
        ed.quantita[r].userEdit(quantity);
    }
    // A new order of supplier 1 with 5 VITE and 10 DADO, saved as block 1.
    void saveFirstOrder()
    {
        list().bottone[amb::docedit::ordiniNuovo].click();
        header().Text3[1].setText("15/03/2024");
        header().Text3[2].setText("30/04/2024");
        header().Text3[3].setText("RIORDINO VITERIA");
        header().porto.setListIndex(1);
        header().trasporto.setListIndex(2);
        header().bottone[1].click();
        ASSERT_TRUE(rows().visible());
        typeArticle(rows().righe, 0, "VITE", "5");
        typeArticle(rows().righe, 1, "DADO", "10");
        rows().comando[amb::orders::righeSalva].click();
        ASSERT_TRUE(list().visible());
    }
};

TEST_F(SupplierOrder, TheHeaderShowsTheSupplierItsPaymentAndPriceChoice)
{
    list().bottone[amb::docedit::ordiniNuovo].click();
    ASSERT_TRUE(header().visible());
    EXPECT_EQ(header().caption(), "Selezione fornitore");
    EXPECT_EQ(header().Text3[0].text(), "42");
    EXPECT_EQ(header().Text2[0].text(), "ACME FORNITURE SPA");
    EXPECT_EQ(header().Text2[8].text(), "ACME UFFICIO ACQUISTI");
    EXPECT_EQ(header().Combo1.listIndex(), 2);
    EXPECT_TRUE(header().prezz[2].value());
    // A blank payment keeps the list as the supplier before left it.
    header().HScroll1.setValue(2);
    EXPECT_EQ(header().Text2[0].text(), "BETA SRL");
    EXPECT_EQ(header().Combo1.listIndex(), 2);
    EXPECT_TRUE(header().prezz[1].value());
    // A deleted supplier shows without its marker and cannot be confirmed.
    header().HScroll1.setValue(3);
    EXPECT_EQ(header().Text2[0].text(), "GAMMA ELIMINATO");
    EXPECT_TRUE(header().label2.visible());
    EXPECT_EQ(header().label2.caption(), "Attenzione:questo fornitore è stato eliminato!");
    header().bottone[1].click();
    EXPECT_TRUE(header().visible());
    EXPECT_FALSE(rows().visible());
    // The name search runs over the supplier index.
    header().nome.setText("beta");
    header().b_cerca.click();
    EXPECT_EQ(header().Text2[0].text(), "BETA SRL");
}

TEST_F(SupplierOrder, ANewOrderIsTheNextBlockOfSlot15AndRaisesTheQuantityOnOrder)
{
    saveFirstOrder();
    EXPECT_EQ(counter(Slot::OrdiniFornitori).count, 1);
    EXPECT_EQ(counter(Slot::OrdiniFornitori).lastNumber, 42);
    EXPECT_EQ(counter(Slot::OrdiniClienti).count, 0);
    const Ordine o = readOrder(1);
    EXPECT_EQ(o.numero, "42");
    EXPECT_EQ(o.cliente, 1);
    EXPECT_EQ(o.data, "20240315");
    EXPECT_EQ(o.dataevasione, "20240430");
    EXPECT_EQ(o.testi[0][0], "RIORDINO VITERIA");
    EXPECT_EQ(o.testi[1][0], "ACME UFFICIO ACQUISTI");
    EXPECT_EQ(o.testi[2][0], "20100");
    EXPECT_EQ(o.testi[2][1], "MILANO");
    EXPECT_EQ(o.condizioni, (amb::archives::CondizioniOrdine{1, 2, 2, SceltaPrezzo::Nessuna}));
    EXPECT_FALSE(o.impegnati);
    // "Acquisto": the articles come at their purchase price.
    EXPECT_EQ(o.righe[1].articolo, 1);
    EXPECT_EQ(o.righe[1].prezzo, 7);
    EXPECT_EQ(o.righe[1].quantita, 5);
    EXPECT_EQ(o.righe[2].articolo, 2);
    EXPECT_EQ(o.righe[2].prezzo, 1.5);
    EXPECT_EQ(o.righe[2].quantita, 10);
    EXPECT_EQ(ordinato(1), 4 + 5);
    EXPECT_EQ(ordinato(2), 10);
    EXPECT_EQ(readRecord<amb::records::RecArticolo>("ambrelo.art", 1).ordinatoclienti, 0);
    EXPECT_EQ(cell(1, 3), "ACME FORNITURE SPA");
    EXPECT_EQ(cell(1, 4), "RIORDINO VITERIA");
}

// The stored order: its rows with the received quantities, another supplier confirmed, the
// quantities changed; the articles keep ordered less received of the stored orders.
TEST_F(SupplierOrder, ChangingTheOrderMovesTheOpenQuantitiesAndTakesTheNewSupplier)
{
    saveFirstOrder();
    {
        vb::Err err;
        vb::Archive<amb::records::RecRigaOrd> orf(err);
        ASSERT_TRUE(orf.open(companyFile("ambrelo.orf")));
        amb::records::RecRigaOrd r = orf.get(1);
        r.evaso = 2; // received 2 of 5 VITE
        ASSERT_TRUE(orf.put(1, r));
    }
    list().elenco.userClickCell(1, 1);
    ASSERT_TRUE(stored().visible());
    EXPECT_EQ(stored().caption(), "Modifica ordine fornitori");
    EXPECT_EQ(stored().righe.evaso[0].text(), "2");
    EXPECT_TRUE(stored().prezz[2].value());
    EXPECT_EQ(change().Text2[0].text(), "ACME FORNITURE SPA");
    EXPECT_EQ(change().Text3[3].text(), "RIORDINO VITERIA");

    // Browsing to another supplier without confirming: back in the order, the dialog shows
    // the order's supplier again.
    stored().comando[amb::orders::comandoControparte].click();
    ASSERT_TRUE(change().visible());
    change().HScroll1.setValue(2);
    EXPECT_EQ(change().Text2[0].text(), "BETA SRL");
    change().hide();
    change().show();
    EXPECT_EQ(change().Text2[0].text(), "ACME FORNITURE SPA");
    // Now confirmed.
    change().HScroll1.setValue(2);
    change().bottone[1].click();
    EXPECT_FALSE(change().visible());
    EXPECT_TRUE(stored().visible());
    EXPECT_EQ(program->codcliente, 2);

    stored().righe.quantita[0].userEdit("8");
    stored().comando[amb::orders::comandoSalva].click();
    EXPECT_TRUE(list().visible());
    const Ordine o = readOrder(1);
    EXPECT_EQ(o.cliente, 2);
    EXPECT_EQ(o.numero, "42");
    EXPECT_EQ(o.righe[1].quantita, 8);
    EXPECT_EQ(o.righe[1].evaso, 2);
    // The 9 on order (the received 2 were put straight into the file, not through a receipt):
    // the stored open 5 - 2 taken off, the edited open 8 - 2 added.
    EXPECT_EQ(ordinato(1), 9 - (5 - 2) + (8 - 2));
    EXPECT_EQ(ordinato(2), 10);
    for (long k : {1L, 100L, 200L}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(readRecord<amb::records::RecRigaOrd>("ambrelo.orf", k).cliente, 2);
    }
    EXPECT_EQ(cell(1, 3), "BETA SRL");
}

TEST_F(SupplierOrder, DeletingTheOrderGivesBackTheOpenQuantitiesAndRelistsTheRegister)
{
    saveFirstOrder();
    list().elenco.userClickCell(1, 1);
    ASSERT_TRUE(stored().visible());
    host.answerNext(MsgResult::No, "Sei proprio sicuro?");
    stored().comando[amb::orders::comandoElimina].click();
    EXPECT_TRUE(stored().visible());
    EXPECT_EQ(ordinato(1), 9);
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    stored().comando[amb::orders::comandoElimina].click();
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(ordinato(1), 4);
    EXPECT_EQ(ordinato(2), 0);
    EXPECT_EQ(readRecord<amb::records::RecRigaOrd>("ambrelo.orf", 200).eliminato, 1);
    EXPECT_EQ(cell(1, 3), "Ordine eliminato");
}

// The cells of a supplier order's row under each price choice: 1 at 100.00 with the supplier's
// discounts 10 + 5 proposed under "Vendita 1" makes 85.50; under "Acquisto" the quantity's Enter
// and the discount cells lead to the price, the discount cells grey, and 100.00 stays.
TEST_F(SupplierOrder, RowCellsFollowThePriceChoice)
{
    struct Case
    {
        int option;
        bool toPrice;
        std::string taxable;
    };
    const Case cases[] = {{0, false, "85,50"}, {2, true, "100,00"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.option);
        list().bottone[amb::docedit::ordiniNuovo].click();
        header().prezz[k.option].setValue(true);
        header().bottone[1].click();
        ASSERT_TRUE(rows().visible());
        auto& ed = rows().righe;
        EXPECT_TRUE(rows().prezz[k.option].value());
        EXPECT_EQ(ed.sc1[0].backColor() == 0xDDDDDD, k.toPrice);
        ed.ds[0].setFocus();
        ed.ds[0].userEdit("RIGA LIBERA");
        ed.quantita[0].setFocus();
        ed.quantita[0].userEdit("1");
        ed.quantita[0].pressKey(forms::Key::Enter);
        EXPECT_EQ(ed.prezzo[0].hasFocus(), k.toPrice);
        EXPECT_EQ(ed.sc1[0].hasFocus(), !k.toPrice);
        EXPECT_EQ(ed.sc1[0].text(), k.toPrice ? "" : "10");
        ed.sc2[0].setFocus();
        EXPECT_EQ(ed.prezzo[0].hasFocus(), k.toPrice);
        // The VAT cell is never typed into.
        ed.civ[0].setFocus();
        EXPECT_TRUE(ed.prezzo[0].hasFocus());
        ed.prezzo[0].userEdit("100");
        EXPECT_EQ(vb::trim(rows().tota[0].caption()), k.taxable);
        host.answerNext(MsgResult::Yes, closeQuestion);
        rows().comando[amb::orders::righeChiudi].click();
    }
}

// "Chiudi" over a typed row asks before the new order is dropped: No keeps it as typed, Yes
// goes back to the register with nothing stored. With no row typed it closes at once.
TEST_F(SupplierOrder, ClosingANewOrderWithTypedRowsAsksFirst)
{
    list().bottone[amb::docedit::ordiniNuovo].click();
    header().bottone[1].click();
    ASSERT_TRUE(rows().visible());
    typeArticle(rows().righe, 0, "VITE", "5");
    host.answerNext(MsgResult::No, closeQuestion);
    rows().comando[amb::orders::righeChiudi].click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().title, "Attenzione");
    EXPECT_TRUE(rows().visible());
    EXPECT_FALSE(list().visible());
    EXPECT_EQ(rows().righe.righe[1].quantita, 5);

    host.answerNext(MsgResult::Yes, closeQuestion);
    rows().comando[amb::orders::righeChiudi].click();
    EXPECT_FALSE(rows().visible());
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(counter(Slot::OrdiniFornitori).count, 0);

    host.clearMessages();
    list().bottone[amb::docedit::ordiniNuovo].click();
    header().bottone[1].click();
    ASSERT_TRUE(rows().visible());
    rows().comando[amb::orders::righeChiudi].click();
    EXPECT_TRUE(host.messages().empty());
    EXPECT_TRUE(list().visible());
}

// A typed price reads the point or the decimal comma; on a row without VAT code it brings the
// general record's default code.
TEST_F(SupplierOrder, ATypedPriceBringsTheDefaultVatCode)
{
    list().bottone[amb::docedit::ordiniNuovo].click();
    header().bottone[1].click();
    auto& ed = rows().righe;
    const std::string iva = program->settings().generale.ivadefault;
    ASSERT_FALSE(iva.empty());
    ed.prezzo[0].userEdit("12.50");
    EXPECT_EQ(ed.righe[1].prezzo, 12.5);
    EXPECT_EQ(ed.civ[0].text(), iva);
    EXPECT_EQ(ed.righe[1].iva, static_cast<int16_t>(vb::val(iva)));
    ed.prezzo[1].userEdit("12,50");
    EXPECT_EQ(ed.righe[2].prezzo, 12.5);
    // A row that has its code keeps it.
    ed.righe[3].iva = 13;
    ed.prezzo[2].userEdit("5");
    EXPECT_EQ(ed.righe[3].iva, 13);
}

// The import list shows the stored supplier orders (not the deleted ones) with their
// supplier; the one picked gives its rows to the new order, the list closed without a pick
// gives none.
TEST_F(SupplierOrder, ANewOrderImportsTheRowsOfAStoredOne)
{
    saveFirstOrder();
    {
        vb::Err err;
        vb::Archive<amb::records::RecRigaOrd> orf(err);
        ASSERT_TRUE(orf.open(companyFile("ambrelo.orf")));
        amb::records::RecRigaOrd deleted;
        deleted.numero = "99";
        deleted.eliminato = 1;
        ASSERT_TRUE(orf.put(201, deleted));
    }
    setCount(Slot::OrdiniFornitori, 2);
    for (const bool pick : {false, true}) {
        SCOPED_TRACE(pick);
        list().bottone[amb::docedit::ordiniNuovo].click();
        header().bottone[1].click();
        ASSERT_TRUE(rows().visible());
        std::vector<std::string> listed;
        bool inputWhileOpen = true;
        host.whenModal("ambpref", [&](forms::Form& f) {
            auto& list = static_cast<amb::ambpref::Ambpref&>(f);
            EXPECT_EQ(list.caption(), "Seleziona ordine da importare");
            inputWhileOpen = program->app().acceptsInput(rows());
            for (int r = 1; r < list.elenco.rows(); ++r)
                if (!vb::trim(list.elenco.textMatrix(r, 0)).empty())
                    listed.push_back(vb::trim(list.elenco.textMatrix(r, 0)) + " " +
                                     vb::trim(list.elenco.textMatrix(r, 3)));
            if (pick)
                list.elenco.userClickCell(1, 1);
            else
                list.bottone[0].click();
        });
        rows().comando[amborf::righeImportaOrdine].click();
        EXPECT_FALSE(inputWhileOpen);
        EXPECT_EQ(listed, std::vector<std::string>{"42 ACME FORNITURE SPA"});
        EXPECT_EQ(rows().righe.righe[1].numart, pick ? 1 : 0);
        EXPECT_EQ(rows().righe.righe[2].quantita, pick ? 10 : 0);
        if (pick)
            host.answerNext(MsgResult::Yes, closeQuestion);
        rows().comando[amb::orders::righeChiudi].click();
    }
}

TEST_F(SupplierOrder, AFullSlotIsRefusedNamingTheSupplierArchive)
{
    amb::records::RecContatore full;
    full.count = 32767;
    writeCounter(Slot::OrdiniFornitori, full);
    list().bottone[amb::docedit::ordiniNuovo].click();
    header().bottone[1].click();
    ASSERT_TRUE(rows().visible());
    rows().righe.righe[1].descrizione = "RIGA";
    rows().comando[amb::orders::righeSalva].click();
    EXPECT_NE(host.lastMessage().text.find("ambrelo.orf"), std::string::npos)
        << host.lastMessage().text;
    EXPECT_TRUE(rows().visible());
    EXPECT_EQ(counter(Slot::OrdiniFornitori).count, 32767);
}

// The block of a new order as written at the record's offsets by hand: the header texts of
// records 1 to 4 (record 3 with the choice codes, records 5 to 200 with the carrier lines of
// record 4), a 50-character description split 40 + 10, the reserved bytes zero; and slot 15.
TEST_F(SupplierOrder, ANewOrderIsStoredByteForByte)
{
    const std::string typed = "RIGA LIBERA " + ambtest::repeat("X", 28) + "0123456789";
    list().bottone[amb::docedit::ordiniNuovo].click();
    header().Text3[0].setText("F-77");
    header().Text3[1].setText("15/03/2024");
    header().Text3[2].setText("30/04/2024");
    header().Text3[3].setText("RIORDINO VITERIA");
    header().Text3[5].setText("TERZA RIGA");
    header().Text2[17].setText("TRASPORTI ROSSI");
    header().Text2[19].setText("VIA DEL PORTO 1");
    header().porto.setListIndex(1);
    header().trasporto.setListIndex(2);
    header().bottone[1].click();
    ASSERT_TRUE(rows().visible());
    auto& ed = rows().righe;
    typeArticle(ed, 0, "VITE", "5");
    ed.ds[1].setFocus();
    ed.ds[1].userEdit(typed);
    ed.quantita[1].setFocus();
    ed.quantita[1].userEdit("3");
    ed.prezzo[1].setFocus();
    ed.prezzo[1].userEdit("2.5");
    rows().comando[amb::orders::righeSalva].click();
    ASSERT_TRUE(list().visible());

    const std::string stored = readBytes(companyFile("ambrelo.orf"));
    const size_t L = amb::records::RecRigaOrd::length;
    ASSERT_EQ(stored.size(), 200 * L);
    // The time of the first save is the clock's: today's date, the same in every record.
    const std::string stamp = stored.substr(249, 8);
    const double dataora = readRecord<amb::records::RecRigaOrd>("ambrelo.orf", 1).dataora;
    EXPECT_EQ(static_cast<long>(std::floor(dataora)), vb::today(install()).serial());
    const int16_t vat = static_cast<int16_t>(vb::val(program->settings().generale.ivadefault));
    ASSERT_GT(vat, 0);

    using ambtest::f64;
    using ambtest::i16;
    using ambtest::pad;
    const std::string zeros24(24, '\0');
    const std::string zeros15(15, '\0');
    const std::string texts[4][3] = {{"RIORDINO VITERIA", "", "TERZA RIGA"},
                                     {"ACME UFFICIO ACQUISTI", "", ""},
                                     {"20100", "MILANO", "1222"},
                                     {"TRASPORTI ROSSI", "", "VIA DEL PORTO 1"}};
    std::string expected;
    for (int k = 1; k <= 200; ++k) {
        const auto& t = texts[std::min(k, 4) - 1];
        std::string r =
            pad("F-77", 10) + "20240315" + i16(1) + pad(t[0], 40) + pad(t[1], 40) + pad(t[2], 40);
        if (k == 1) // VITE at its purchase price, the article's VAT code, no discounts
            r += i16(1) + pad("Articolo VITE", 40) + "  " + f64(5) + f64(7);
        else if (k == 2) // free text: the typed price brings the default VAT code
            r += i16(0) + typed.substr(0, 40) + "  " + f64(3) + f64(2.5);
        else
            r += i16(0) + pad("", 40) + "  " + f64(0) + f64(0);
        r += f64(0) + zeros24 + "20240430" + i16(0) + "0";
        r += i16(k == 1 ? 1 : k == 2 ? vat : 0) + i16(0) + i16(0) + stamp;
        r += pad(k == 2 ? typed.substr(40) : "", 10) + zeros15 + i16(0);
        ASSERT_EQ(r.size(), L);
        expected += r;
    }
    EXPECT_TRUE(stored == expected) << ambtest::firstDifference(stored, expected);

    // Slot 15: one order; "F-77" takes no number, so the last number stays the 41 before.
    EXPECT_EQ(bytesAt("ambrelo.tot", amb::records::RecContatore::length, 15, 0, 8),
              i16(1) + i16(0) + i16(0) + i16(41));
}

// Two programs saving 200 orders each into one company: 400 whole blocks, each holding one
// order in all its 200 records, and slot 15 counting them.
TEST_F(SupplierOrder, TwoProgramsSavingTwoHundredOrdersEachStoreWholeBlocks)
{
    constexpr int perProcess = 200;
    const auto done = ambtest::inTwoProcesses([&](int process) {
        // The program opened its files before the fork: each process starts its own.
        program.reset();
        startProgram();
        for (int i = 0; i < perProcess; ++i) {
            const std::string n = std::to_string(process * 1000 + i);
            list().bottone[amb::docedit::ordiniNuovo].click();
            header().Text3[0].setText(n);
            header().Text3[3].setText("ORDINE " + n);
            header().bottone[1].click();
            if (!rows().visible())
                return false;
            typeArticle(rows().righe, 0, "DADO", std::to_string(i + 1));
            rows().comando[amb::orders::righeSalva].click();
            if (!list().visible())
                return false;
        }
        return true;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    const amb::records::RecContatore slot = counter(Slot::OrdiniFornitori);
    ASSERT_EQ(slot.count, 2 * perProcess);
    EXPECT_TRUE(slot.lastNumber == 1199 || slot.lastNumber == 2199) << slot.lastNumber;
    vb::Err err;
    vb::Archive<amb::records::RecRigaOrd> orf(err);
    ASSERT_TRUE(orf.open(companyFile("ambrelo.orf")));
    ASSERT_EQ(readBytes(companyFile("ambrelo.orf")).size(),
              size_t{2 * perProcess * 200} * amb::records::RecRigaOrd::length);
    std::map<int, long> blockOf;
    for (long b = 1; b <= 2 * perProcess; ++b) {
        const Ordine o = readOrder(b);
        const int number = std::atoi(o.numero.c_str());
        ASSERT_TRUE(number / 1000 == 1 || number / 1000 == 2) << "block " << b;
        EXPECT_TRUE(blockOf.emplace(number, b).second) << "order " << number << " twice";
        EXPECT_EQ(o.testi[0][0], "ORDINE " + o.numero) << "block " << b;
        EXPECT_EQ(o.righe[1].quantita, number % 1000 + 1) << "block " << b;
        for (const amb::records::RecRigaOrd& r : o.letti)
            if (vb::trim(r.numero) != o.numero || r.cliente != 1) {
                ADD_FAILURE() << "block " << b << " holds order " << vb::trim(r.numero);
                break;
            }
    }
    EXPECT_EQ(blockOf.size(), static_cast<size_t>(2 * perProcess));
    EXPECT_EQ(ordinato(2), perProcess * (perProcess + 1));
}

} // namespace
