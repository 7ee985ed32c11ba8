#include "masters/ambcli/ambstcb.h"
#include "masters/ambcli/tests/ambcli_fixture.h"

#include "common/records/ddt.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/unreadable_file.h"

#include <filesystem>

using forms::MsgResult;
using namespace amb::records;

class DdtToInvoice : public CustomerProgram
{
protected:
    void SetUp() override
    {
        putCustomer(1, "BIANCHI");
        putCustomer(2, "ROSSI SPA");
        ddt(1, 10, "20240115", 2, 1, 0, 0, "", 7.0f);
        ddt(2, 11, "20240201", 2, 0, 0, 0);
        ddt(3, 12, "20240301", 2, 99, 0, 0);
        ddt(4, 13, "20240310", 2, 1, 1, 0);
        ddt(5, 14, "20240315", 2, 1, 0, 1);
        ddt(6, 15, "20240320", 1, 1, 0, 0);
        ddt(7, 16, "20240401", 2, 1, 0, 0, "R");
        ddt(8, 17, "20231231", 2, 1, 0, 0);
        setCount(Slot::DocumentiTrasporto, 8);
        std::vector<std::string> body(10 + 200 * 10, "");
        auto row = [&](int r, const std::vector<std::string>& v) {
            for (size_t k = 0; k < v.size(); ++k)
                body[10 + static_cast<size_t>(r) * 10 + k] = v[k];
        };
        row(0, {"1", "", "A1", " VITI ", "PZ", "10", "5", "1", "2", "10"});
        row(1, {"0", "", "", "TRASPORTO", "", "0", "0", "1", "0", "12,5"});
        row(2, {"0", "", "", "", "", "0", "0", "0", "0,5", "3"});
        writeText(companyFile("b7"), body);
        startProgram();
        form().HScroll1.userScroll(2);
        form().bottone[13].click();
        list().text1[0].setText("01/01/2024");
        list().text1[1].setText("31/12/2024");
        list().bottone[4].click();
    }
    void ddt(long n, int16_t number, const std::string& date, int16_t customer, int16_t toInvoice,
             int16_t invoiced, int16_t deleted, const std::string& kind = "", float serial = 0)
    {
        RecDdt d;
        d.numero = number;
        d.data = date;
        d.cliente = customer;
        d.fatturare = toInvoice;
        d.fatturato = invoiced;
        d.eliminato = deleted;
        d.tipo = kind;
        d.serial = serial;
        writeRecord("ambrelo.bol", n, d);
    }
    ambcli::Ambstcb& list() { return program->ambstcb(); }
    std::string cell(int r, int c) { return list().elenco.textMatrix(r, c); }
};

TEST_F(DdtToInvoice, OnlyTheDocumentsStillToInvoiceOfThePeriod)
{
    ASSERT_TRUE(list().visible());
    EXPECT_EQ(cell(1, 0), "10");
    EXPECT_EQ(cell(1, 1), "15/01/2024");
    EXPECT_EQ(cell(1, 2), "Da fatturare");
    EXPECT_EQ(cell(2, 0), "12");
    EXPECT_EQ(cell(2, 2), "Non definito");
    EXPECT_EQ(cell(3, 0), "Estinzione c/d");
    EXPECT_EQ(list().righe(), 4);
    EXPECT_EQ(list().elenco.rows(), 28);

    list().fatt.click(); // every DDT of the period that is not deleted
    EXPECT_EQ(cell(2, 2), "Da non fatturare");
    EXPECT_EQ(cell(4, 2), "Fatturato");
    EXPECT_EQ(cell(5, 0), "Estinzione c/d");
    EXPECT_EQ(list().righe(), 6);
}

TEST_F(DdtToInvoice, PeriodIsPickedFromTheCalendarsAndEnterChecksItsOrder)
{
    ASSERT_STREQ(list().text1[0].kind(), "DatePicker");
    auto day = [](int d, int m) { return forms::Date::fromVb(vb::Date::fromDmy(d, m, 2024)); };
    // The document of 15/01/2024 falls out of a period starting in February.
    list().text1[0].userPick(day(1, 2));
    list().bottone[4].click();
    EXPECT_NE(cell(1, 0), "10");
    EXPECT_NE(cell(1, 0), "");

    // A start after the end sends the cursor back to the start.
    list().text1[0].userPick(day(1, 6));
    list().text1[1].userPick(day(1, 5));
    list().text1[1].setFocus();
    list().text1[1].userKeyPress(13);
    EXPECT_EQ(list().activeControl(), &list().text1[0]);
}

TEST_F(DdtToInvoice, DetailListsTheRowsWithAmountsAndTheGrandTotal)
{
    list().dett.click();
    EXPECT_EQ(cell(1, 3), "A1 VITI");
    EXPECT_EQ(cell(1, 4), "2,00");
    EXPECT_EQ(cell(1, 6), "10+5");
    EXPECT_EQ(cell(1, 7), "17,10");
    EXPECT_EQ(cell(2, 0), "");
    EXPECT_EQ(cell(2, 3), "TRASPORTO");
    EXPECT_EQ(cell(2, 4), "");
    EXPECT_EQ(cell(2, 7), "12,50");
    EXPECT_EQ(cell(3, 0), "12"); // the 0,5 row without description is not listed
    EXPECT_EQ(cell(5, 3), "Importo complessivo");
    EXPECT_EQ(cell(5, 7), "29,60");
}

// The DDT archive or a DDT's body that is there but cannot be read is said naming it and the
// detail gives no grand total: a total without a document would be a wrong figure. Readable
// again, the total comes back.
TEST_F(DdtToInvoice, AFileOfTheListThatCannotBeReadIsSaidAndNoTotalIsGiven)
{
    for (const char* file : {"ambrelo.bol", "b7"}) {
        SCOPED_TRACE(file);
        const std::string path = companyFile(file);
        ambtest::FolderInPlace folder(path);
        host.clearMessages();
        host.setAutoAcknowledge(true);
        list().dett.click();
        EXPECT_TRUE(ambtest::saidOnceNaming(host, path));
        for (int r = 1; r < list().elenco.rows(); ++r)
            EXPECT_NE(cell(r, 3), "Importo complessivo") << r;
        folder.restore();
        host.clearMessages();
        list().dett.click(); // the list without detail, read whole again
        list().dett.click();
        EXPECT_TRUE(host.messages().empty());
        EXPECT_EQ(cell(5, 3), "Importo complessivo");
        EXPECT_EQ(cell(5, 7), "29,60");
        list().dett.click();
    }
}

TEST_F(DdtToInvoice, PdfAndPrinterRoutes)
{
    recordStarts();
    host.answerNext(MsgResult::Ok,
                    "Il file venditedafatturare.pdf è stato creato all'interno della cartella " +
                        root());
    list().bottone[1].click();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0],
              "\\ambwin\\ambwin\\ambxpdf ***,c:\\ambdoc.rto,C:\\venditedafatturare.pdf, ***");
    bool title = false;
    for (const auto& l : printFileLines())
        title = title || l == "DDT ROSSI SPA";
    EXPECT_TRUE(title);

    host.answerNext(MsgResult::No, "Iniziare la stampa?");
    list().bottone[2].click();
    EXPECT_TRUE(host.printJobs().empty());
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    list().bottone[2].click();
    EXPECT_EQ(host.printJobs().size(), 1u);
}

// The printed list's title names the customer: a customer that cannot be read is said naming
// the file and nothing is printed or handed to the PDF program; readable again, it prints.
TEST_F(DdtToInvoice, APrintOverACustomerThatCannotBeReadSaysItAndPrintsNothing)
{
    expectNoPrintOverAnUnreadableCustomer([&](int route) { list().bottone[route].click(); },
                                          "DDT ROSSI SPA");
}
