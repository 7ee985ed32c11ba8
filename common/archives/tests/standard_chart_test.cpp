/*
 * Checks how accounts enter a company's chart and whether the built-in standard chart is
 * consistent. The fixture keeps the counters file and the account archive open together, because
 * the count in the first tells how many records of the second are in use. The other test needs no
 * files: it walks the tables of names and accounts in memory.
 */
#include "common/archives/chart.h"

#include "common/archives/standard_chart.h"
#include "common/archives/tests/company_folder.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace amb::archives;
using amb::archives::testing::CompanyFolder;
using amb::records::CounterSlot;
using amb::records::RecConto;

class ChartTest : public CompanyFolder
{
protected:
    ChartTest() : tot(err), con(err) {}
    void SetUp() override
    {
        ASSERT_TRUE(tot.open(path("ambrelo.tot")));
        ASSERT_TRUE(con.open(path("ambrelo.con")));
    }
    bool insert(const std::string& code, const std::string& name)
    {
        RecConto a;
        a.codice = code;
        a.descrizione = name;
        return insertAccount(tot, con, a).status == AccountInsert::Created;
    }
    std::vector<std::string> codes()
    {
        std::vector<std::string> out;
        for (long i = 1, n = tot.read(CounterSlot::Conti).count; i <= n; ++i)
            out.push_back(vb::trim(con.get(i).codice));
        return out;
    }
    // Declared before the two files built on it, so it is destroyed after them.
    vb::Err err;
    CountersFile tot;
    vb::Archive<RecConto> con;
};

TEST_F(ChartTest, CustomerAccountIsMadeOnceWithTheCustomersRecordNumber)
{
    ASSERT_TRUE(insert("51010001", "RICAVI"));
    amb::records::RecCliente customer;
    customer.ragsoc1 = "ROSSI MARIO";
    customer.contocliente = "02020001";
    EXPECT_EQ(creacontocli(tot, con, customer, 7).status, AccountInsert::Created);
    customer.ragsoc1 = "ALTRO NOME";
    EXPECT_EQ(creacontocli(tot, con, customer, 8).status, AccountInsert::Existed);
    // The customer's account was added second but stands first: records are kept in code order, so
    // an insertion can move later accounts to higher record numbers.
    EXPECT_EQ(codes(), (std::vector<std::string>{"02020001", "51010001"}));
    EXPECT_EQ(con.get(1).cliente, 7);
    EXPECT_EQ(vb::trim(con.get(1).descrizione), "ROSSI MARIO");
    // The code is found without its leading zero.
    EXPECT_EQ(findAccount(con, 2, "2020001"), 1);
}

TEST(StandardChart, NamesLieUnderTheirGroupsAndAccountsUnderNamedLedgers)
{
    std::set<std::pair<int, int>> named;
    int groups = 0;
    for (const ChartName& n : standardChartNames()) {
        // The set fills as the loop runs, so a group's own name (ledger 0) must come before its
        // ledgers in the table.
        EXPECT_TRUE(n.ledger == 0 || named.count({n.group, 0})) << n.nome;
        EXPECT_TRUE(named.insert({n.group, n.ledger}).second) << n.nome;
        groups += n.ledger == 0;
        EXPECT_LE(vb::len(n.nome), 40) << n.nome;
    }
    EXPECT_EQ(groups, 13);
    EXPECT_EQ(named.size(), 57u);
    for (const ChartAccount& a : standardChartAccounts()) {
        const std::string code = a.codice;
        ASSERT_EQ(code.size(), 8u);
        // Code 51010001 needs the name of group 51, ledger 1.
        EXPECT_TRUE(named.count({std::stoi(code.substr(0, 2)), std::stoi(code.substr(2, 2))}))
            << code;
    }
    // Both ledger figures fit group * 99 + ledger: 28 * 99 + 3 = 2775. A group alone lies at its
    // own number.
    EXPECT_EQ(nameRecord(28, 3), 2775);
    EXPECT_EQ(nameRecord(56, 1), 5545);
    EXPECT_EQ(nameRecord(2), 2);
}

} // namespace
