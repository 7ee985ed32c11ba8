#pragma once
// The agents, customers and invoices the analyses of the agents are tried on; the working
// date is 17/03/2024, so the default period is the year 2024.
//
// Agents: ALFA link "7", BETA link "07", GAMMA no link, DELTA link "0", ZERO link "5", and the
// deleted VERDI with link "7". Customers: UNO (agent 7), NESSUNO (agent 0), CINQUE (agent 5).

#include "masters/ambage/tests/ambage_fixture.h"

#include "platform/testing/failing_reads.h"
#include "platform/vb/working_date.h"

#include <functional>
#include <string>
#include <vector>

class AgentAnalysisTest : public AgentProgram
{
protected:
    void SetUp() override
    {
        vb::Err err;
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(17, 3, 2024)));
        putAgent(1, "ALFA", "7");
        putAgent(2, "BETA", "07");
        putAgent(3, "DELTA", "0");
        putAgent(4, "GAMMA", "");
        putAgent(5, "ZERO", "5");
        putAgent(6, "VERDI", "7", true);
        putCustomer(1, "CLIENTE UNO", 7, "ANCONA");
        putCustomer(2, "CLIENTE NESSUNO", 0, "BARI");
        putCustomer(3, "CLIENTE CINQUE", 5, "COMO");
        // Half collected: the commission of 10 becomes 5 when recomputed on what was paid.
        putInvoice(1, {.customer = 1,
                       .numero = "1",
                       .taxable = 100,
                       .vat = 22,
                       .collected = 61,
                       .commission = 10,
                       .percent = "10"});
        // A credit note wholly collected: its amounts go negative.
        putInvoice(2, {.customer = 1,
                       .numero = "2",
                       .taxable = 50,
                       .vat = 11,
                       .collected = 61,
                       .commission = 4,
                       .percent = "4,5",
                       .creditNote = true});
        // A customer with agent code 0 belongs to no agent, not even to the link code "0".
        putInvoice(3, {.customer = 2, .numero = "3", .taxable = 1000});
        // An invoice marked deleted is left out.
        putInvoice(4, {.customer = 1, .numero = "4", .taxable = 500, .deleted = true});
        // Issued in the period but registered before it.
        putInvoice(5, {.customer = 1, .numero = "5", .registered = "20231231", .taxable = 300});
        // Registered in the period, issued before it; line 9 lies in the second record.
        putInvoice(6, {.customer = 1,
                       .numero = "6",
                       .registered = "20240102",
                       .issued = "20231220",
                       .taxable = 150,
                       .vat = 44,
                       .commission = 20,
                       .taxableLine9 = 50});
        // An invoice and a credit note of the same amount: a total of exactly 0.
        putInvoice(7, {.customer = 3, .numero = "7", .taxable = 80});
        putInvoice(8, {.customer = 3, .numero = "8", .taxable = 80, .creditNote = true});
        startProgram();
    }
    // An analysis computed with reads failing in each archive an invoice's figures come from
    // (its head, its second record, its customer): no row is shown and one message names the
    // file.
    void expectUnreadableInvoicesNamed(const std::function<void()>& compute,
                                       const std::function<bool()>& nothingShown)
    {
        for (const std::string file : {"ambrelo.fte", "ambrelo.f2e", "ambrelo.cli"}) {
            SCOPED_TRACE(file);
            ambage::AgentFiles& f = program->files();
            f.close();
            ASSERT_TRUE(program->openArchives());
            ambtest::failReads(file == "ambrelo.fte"   ? f.fte.file()
                               : file == "ambrelo.f2e" ? f.f2e.file()
                                                       : f.cli.file());
            host.clearMessages();
            host.answerNext(forms::MsgResult::Ok);
            compute();
            EXPECT_TRUE(nothingShown());
            ASSERT_EQ(host.messages().size(), 1u);
            EXPECT_NE(host.lastMessage().text.find(companyFile(file)), std::string::npos)
                << host.lastMessage().text;
            EXPECT_FALSE(f.err);
        }
    }
    std::vector<std::vector<std::string>> rows(const forms::FlexGrid& grid, int used, int cols)
    {
        std::vector<std::vector<std::string>> out;
        for (int r = 1; r < used; ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < cols; ++c)
                row.push_back(vb::trim(grid.textMatrix(r, c)));
            out.push_back(row);
        }
        return out;
    }
};
