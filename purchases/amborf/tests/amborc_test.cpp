// The supplier-order register: its list over `ambrelo.orf` with the suppliers' names, the
// supplier check of its buttons, a deleted order refused, and the compaction of the archive.

#include "common/archives/company_use.h"
#include "purchases/amborf/tests/amborf_fixture.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using amb::docedit::ordiniEvasione;
using amb::docedit::ordiniNuovo;
using amb::records::RecRigaOrd;
using forms::MsgResult;

class SupplierRegister : public SupplierOrderProgram
{
};

TEST_F(SupplierRegister, ListsTheOrdersWithTheirSuppliers)
{
    putSupplier(1, "FORNITORE UNO SPA");
    putSupplier(2, "FORNITORE DUE SRL");
    // A customer of the same record number must not give its name.
    putCustomer(1, "CLIENTE ROSSI");
    putOrders(4, [](long n, RecRigaOrd& r) {
        r.cliente = n == 1 ? 2 : n == 4 ? 7 : 1; // 7: past the suppliers' count
        r.eliminato = n == 2 ? 1 : 0;
        r.ordineevaso = n == 3 ? 1 : 0;
    });
    startProgram();
    EXPECT_EQ(list().caption(), "Gestione ordini fornitori");
    EXPECT_EQ(list().bottone[amb::docedit::ordiniSchede].caption(), "Schede fornitori");
    const std::vector<std::string> headings = {"Registr.",           "Ordine",  "Data", "Fornitore",
                                               "Descrizione ordine", "Evasione"};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(cell(0, c), headings[static_cast<size_t>(c)]);
    struct Row
    {
        std::string registr, numero, data, fornitore, descrizione, evasione;
    };
    const Row rows[] = {
        {"1", "F1", "15/03/2024", "FORNITORE DUE SRL", "ORDINE 1", "15/04/2024"},
        {"2", "", "", "Ordine eliminato", "", ""},
        {"3", "F3", "15/03/2024", "FORNITORE UNO SPA", "ORDINE 3", "EVASO"},
        {"4", "F4", "15/03/2024", "", "ORDINE 4", "15/04/2024"},
    };
    for (int r = 1; r <= 4; ++r) {
        SCOPED_TRACE(r);
        const Row& w = rows[r - 1];
        const std::string want[6] = {w.registr,   w.numero,      w.data,
                                     w.fornitore, w.descrizione, w.evasione};
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(cell(r, c), want[c]);
    }
    EXPECT_EQ(list().righepresenti(), 5);
}

// The buttons that need a supplier check the suppliers' count, not the customers'.
TEST_F(SupplierRegister, NewOrderAndReceiptNeedAStoredSupplier)
{
    putCustomer(1, "CLIENTE ROSSI");
    startProgram();
    for (int b : {ordiniNuovo, ordiniEvasione}) {
        SCOPED_TRACE(b);
        const size_t shown = host.messages().size();
        list().bottone[b].click();
        ASSERT_EQ(host.messages().size(), shown + 1);
        EXPECT_EQ(host.lastMessage().text, "Nessun fornitore memorizzato");
        EXPECT_EQ(host.lastMessage().title, "Attenzione");
        EXPECT_TRUE(list().visible());
    }
}

TEST_F(SupplierRegister, AClickOnADeletedOrderOrAnEmptyRowOpensNothing)
{
    putSupplier(1, "FORNITORE UNO SPA");
    putOrders(2, [](long n, RecRigaOrd& r) { r.eliminato = n == 2 ? 1 : 0; });
    startProgram();
    list().elenco.userClickCell(2, 1);
    EXPECT_EQ(host.lastMessage().text, "Ordine annullato");
    const size_t shown = host.messages().size();
    list().elenco.userClickCell(3, 1); // a blank row of the filled grid
    EXPECT_EQ(host.messages().size(), shown);
    EXPECT_EQ(program->ordinecorrente, 0);
}

// Three orders: live, deleted, fulfilled. The kept blocks move down over the dropped ones, the
// rest of the file keeps its bytes, slot 15 counts what is left; the customer orders and their
// slot are not touched.
TEST_F(SupplierRegister, CompactionMovesTheKeptBlocksOfTheSupplierArchive)
{
    putSupplier(1, "FORNITORE UNO SPA");
    constexpr long block = 200L * RecRigaOrd::length;
    struct Case
    {
        MsgResult ancheEvasi;
        std::vector<int> kept; // the former blocks, in their new order
    };
    const Case cases[] = {{MsgResult::No, {1, 3}}, {MsgResult::Yes, {1}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.ancheEvasi == MsgResult::Yes);
        putOrders(3, [](long n, RecRigaOrd& r) {
            r.eliminato = n == 2 ? 1 : 0;
            r.ordineevaso = n == 3 ? 1 : 0;
        });
        setCount(Slot::OrdiniClienti, 5);
        const std::string before = readBytes(companyFile("ambrelo.orf"));
        ASSERT_EQ(before.size(), static_cast<size_t>(3 * block));
        std::string expected = before;
        for (size_t i = 0; i < k.kept.size(); ++i)
            expected.replace(i * block, block, before.substr((k.kept[i] - 1) * block, block));
        // The places freed up to the old count: empty orders marked deleted.
        RecRigaOrd deleted;
        deleted.eliminato = 1;
        for (size_t r = k.kept.size() * 200; r < 3 * 200; ++r)
            expected.replace(r * RecRigaOrd::length, RecRigaOrd::length, vb::encodeRecord(deleted));
        startProgram();
        host.answerNext(k.ancheEvasi, "Eliminare anche gli ordini evasi?");
        host.answerNext(MsgResult::Yes, "Confermi?");
        list().srtt[1].click();
        EXPECT_EQ(readBytes(companyFile("ambrelo.orf")), expected);
        EXPECT_EQ(counter(Slot::OrdiniFornitori).count, static_cast<long>(k.kept.size()));
        EXPECT_EQ(counter(Slot::OrdiniClienti).count, 5);
        EXPECT_EQ(cell(1, 1), "F1");
        EXPECT_EQ(cell(2, 1), k.kept.size() > 1 ? "F3" : "");
    }
}

TEST_F(SupplierRegister, CompactionIsRefusedWhileAnotherProgramRuns)
{
    putSupplier(1, "FORNITORE UNO SPA");
    putOrders(2, [](long n, RecRigaOrd& r) { r.eliminato = n == 2 ? 1 : 0; });
    startProgram();
    const std::string before = readBytes(companyFile("ambrelo.orf"));
    // Another program holds the company; a window of a program that holds nothing of it
    // would keep nothing out.
    vb::Err otherErr;
    std::optional<vb::FileLock> other =
        amb::archives::useCompany(otherErr, companyFile("ambrelo.tot"));
    ASSERT_TRUE(other->locked());
    list().srtt[1].click();
    EXPECT_EQ(host.lastMessage().text,
              "Prima di procedere alla compattazione è necessario chiudere i programmi di Ambrelo "
              "in uso sull'azienda 000, anche sugli altri computer.");
    EXPECT_EQ(readBytes(companyFile("ambrelo.orf")), before);
    EXPECT_EQ(counter(Slot::OrdiniFornitori).count, 2);
}

} // namespace
