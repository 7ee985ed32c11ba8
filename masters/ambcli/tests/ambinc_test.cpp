#include "masters/ambcli/ambinc.h"
#include "masters/ambcli/tests/ambcli_fixture.h"

#include "common/records/invoice.h"

using forms::MsgResult;
using namespace amb::records;

class InvoiceList : public CustomerProgram
{
protected:
    void SetUp() override
    {
        writeText(programFile("ambrelo.prg"), {"=INC"});
        putCustomer(1, "BIANCHI");
        putCustomer(2, "ROSSI SPA");
        invoice(1, 2, "1", 100, 40, 0, 0, 0);
        invoice(2, 2, "NC1", 30, 0, 1, 0, 0);
        invoice(3, 2, "3", 50, 50, 0, 0, 1);
        invoice(4, 2, "4", 10, 0, 0, 1, 0);
        invoice(5, 1, "5", 99, 0, 0, 0, 0);
        setCount(Slot::FattureEmesse, 5);
        // The previous-year company: one uncovered and one collected invoice of customer 2.
        installation().addCompany(1, "AZIENDA 2023", 2023);
        invoice(1, 2, "P1", 70, 0, 0, 0, 0, 1);
        invoice(2, 2, "P2", 20, 20, 0, 0, 0, 1);
        vb::Err err;
        amb::archives::CountersFile tot(err);
        tot.open(companyFile("ambrelo.tot", 1));
        RecContatore c;
        c.count = 2;
        tot.write(Slot::FattureEmesse, c);
        putCustomerIn(1, 2, "ROSSI SPA 2023");
        startProgram();
        form().HScroll1.userScroll(2);
        form().bottone[7].click();
    }
    void invoice(long n, int16_t customer, const std::string& number, double due, double paid,
                 int16_t kind, int16_t cancelled, int16_t settled, int company = 0)
    {
        RecFattura f;
        f.numcli = customer;
        f.numero = number;
        f.dataemissione = "20240301";
        f.dataregistrazione = "20240302";
        f.rata[0] = due;
        f.pagato[0] = paid;
        f.datapagamento[0] = paid != 0 ? "05032024" : "";
        f.notacredito = kind;
        f.eliminata = cancelled;
        f.saldata = settled;
        vb::Err err;
        vb::Archive<RecFattura> a(err);
        a.open(companyFile("ambrelo.fte", company));
        a.put(n, f);
    }
    void putCustomerIn(int company, long n, const std::string& name)
    {
        vb::Err err;
        vb::Archive<RecCliente> a(err);
        a.open(companyFile("ambrelo.cli", company));
        RecCliente r;
        r.ragsoc1 = name;
        a.put(n, r);
    }
    ambcli::Ambinc& list() { return program->ambinc(); }
    std::string cell(int r, int c) { return list().elenco.textMatrix(r, c); }
};

TEST_F(InvoiceList, ListsTheCustomersInvoicesWithWhatIsStillToCollect)
{
    ASSERT_TRUE(list().visible());
    EXPECT_EQ(cell(1, 0), "1");
    EXPECT_EQ(cell(1, 1), "01/03/2024");
    EXPECT_EQ(cell(1, 3), "02/03/2024");
    EXPECT_EQ(vb::trim(cell(1, 4)), "ROSSI SPA");
    EXPECT_EQ(cell(1, 5), "100,00");
    EXPECT_EQ(cell(1, 6), "60,00");
    EXPECT_EQ(cell(2, 5), "-30,00");
    EXPECT_EQ(cell(2, 6), "-30,00");
    EXPECT_EQ(cell(3, 6), ""); // completely collected
    EXPECT_EQ(cell(4, 4), "Fattura eliminata");
    EXPECT_EQ(list().righeelenco(), 5);
    EXPECT_EQ(list().elenco.rows(), 26);

    list().paga.setValue(1);
    list().bottone[1].click();
    EXPECT_EQ(cell(3, 0), "4");
    EXPECT_EQ(list().righeelenco(), 4);
}

TEST_F(InvoiceList, PreviousYearCompanyAddsOnlyItsUncoveredInvoices)
{
    ASSERT_EQ(list().Combo1.listCount(), 2);
    list().Combo1.userSelect(1);
    list().prec.click();
    EXPECT_EQ(list().prec.value(), 1);
    EXPECT_EQ(cell(5, 2), "P1");
    EXPECT_EQ(vb::trim(cell(5, 4)), "ROSSI SPA 2023");
    EXPECT_EQ(cell(5, 7), "1");
    EXPECT_EQ(cell(6, 0), "");

    // Choosing the current company as the second one switches it off again.
    list().Combo1.userSelect(0);
    EXPECT_EQ(list().prec.value(), 0);
    EXPECT_EQ(cell(5, 0), "");
}

TEST_F(InvoiceList, ClearingTheCollectionOfASettledInvoiceResetsBothRecords)
{
    host.answerNext(MsgResult::Yes, "Fattura saldata. Vuoi azzerare il pagamento?");
    host.answerNext(MsgResult::Ok);
    list().elenco.userClickCell(3, 0);
    auto f = readRecord<RecFattura>("ambrelo.fte", 3);
    EXPECT_EQ(f.saldata, 0);
    EXPECT_EQ(f.pagato[0], 0);
    EXPECT_EQ(vb::trim(f.datapagamento[0]), "");
    EXPECT_EQ(readRecord<RecFattura2>("ambrelo.f2e", 3).marcatore, 999);
    EXPECT_EQ(cell(3, 6), "50,00");

    host.answerNext(MsgResult::Ok, "Fattura annullata");
    list().elenco.userClickCell(4, 0);
}
