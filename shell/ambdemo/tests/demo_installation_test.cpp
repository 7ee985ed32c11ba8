/*
 * Builds a complete demo installation in a temporary folder and reads it back in two ways:
 * directly, through the readers of archives, code tables, layouts and mail texts, and through the
 * real customer, supplier, article, agent, invoice, quote and order programs running on a headless
 * host. A fixture owns the folder and makes the demo on first use, so tests share helpers but no
 * files. A program test starts its program from the demo's launch tokens, queues answers to the
 * questions to come, clicks through the forms and then looks at the screen or the stored records.
 * Expected values are partly taken from the demo's own data tables and partly written out here, so
 * a change in the demo data may need its row numbers, counts and amounts changed here too.
 */
#include "shell/ambdemo/demo_installation.h"
#include "shell/ambdemo/demo_service.h"

#include "common/service/settings.h"

#include "common/ambnote/ambnote.h"
#include "common/ambstis/ambstis.h"
#include "common/archives/rows_file.h"
#include "common/archives/chart.h"
#include "common/archives/code_tables.h"
#include "common/archives/companies.h"
#include "common/archives/counters_file.h"
#include "common/archives/order_archive.h"
#include "common/archives/pdf_settings.h"
#include "common/archives/quote_archive.h"
#include "common/fatturapa/testing/fatturapa_check.h"
#include "common/launch/launch.h"
#include "common/layouts/document_kinds.h"
#include "common/layouts/grid_file.h"
#include "common/layouts/layout_file.h"
#include "common/records/agent.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/supplier.h"
#include "common/users/users_file.h"
#include "common/report/document_tables.h"
#include "common/report/print_file.h"
#include "masters/ambage/ambage.h"
#include "masters/ambage/ambagec.h"
#include "masters/ambage/program.h"
#include "masters/ambart/ambart.h"
#include "masters/ambart/program.h"
#include "masters/ambcli/ambcli.h"
#include "masters/ambcli/program.h"
#include "masters/ambfor/ambfor.h"
#include "masters/ambfor/program.h"
#include "platform/forms/picture_file.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "platform/vb/working_date.h"
#include "sales/ambfte/ambfte.h"
#include "sales/ambfte/ambftea.h"
#include "sales/ambfte/ambftek.h"
#include "sales/ambfte/ambftepa.h"
#include "sales/ambfte/ambftex.h"
#include "sales/ambfte/program.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/amborcm.h"
#include "sales/amborc/amborcs.h"
#include "sales/amborc/amborcx.h"
#include "sales/amborc/amborcz.h"
#include "sales/amborc/program.h"
#include "sales/ambpre/ambpre.h"
#include "sales/ambpre/ambprea.h"
#include "sales/ambpre/ambprec.h"
#include "sales/ambpre/ambprem.h"
#include "sales/ambpre/ambpres.h"
#include "sales/ambpre/ambprex.h"
#include "sales/ambpre/ambprez.h"
#include "sales/ambpre/program.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/demo_forms.h"
#include "shell/ambdemo/demo_invoices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

using amb::archives::CodeTables;
using amb::records::CounterSlot;

// Gives each test a folder of its own, with the demo made inside it at the first call of demo().
// The helpers that read files go through demo(), directly or by way of companyFile(), so a test
// may begin with whichever it needs and still find the demo in place.
class DemoTest : public ::testing::Test
{
protected:
    // Joins the process number and the name of the running test into the folder name, so that
    // tests in parallel processes, or one after the other, do not meet in one folder.
    // current_test_info() has a value here because gtest constructs a new fixture for each test
    // while that test is the current one.
    DemoTest()
        : root(std::filesystem::temp_directory_path() /
               ("ambdemo-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          install(root.string())
    {
    }
    void SetUp() override
    {
        // A run that was killed leaves its folder behind, and a later process can get the same
        // number. The demo maker reports AlreadyThere on a root that holds a demo, so an old
        // folder would make the first demo() of the test fail.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on to
        // make its files under an empty root.
        ASSERT_FALSE(install.root().empty());
    }
    // gtest calls this after a failed test body too. By then the body has returned, and its local
    // programs and archives are destroyed before their files are removed.
    void TearDown() override { std::filesystem::remove_all(root); }

    // Makes the demo installation once per test; later calls give the same one.
    const vb::Installation& demo()
    {
        // The flag is set whatever the outcome: a failed making is recorded once, with its reason,
        // and later calls hand out the same installation without a second attempt.
        if (!made) {
            const ambdemo::DemoOutcome outcome = ambdemo::makeDemoInstallation(install);
            EXPECT_EQ(outcome.result, ambdemo::DemoResult::Created) << outcome.failure;
            made = true;
        }
        return install;
    }
    // Path of a file of company 0. Because it asks demo() for the installation, just naming a file
    // is enough to have the demo made first.
    std::string companyFile(const char* name) { return demo().companyFile(0, name); }
    // Reads the code tables from two files into one object, ambrelo.tab first and ambrelo.ilm
    // after it. A failed read is recorded with EXPECT and the object is returned all the same,
    // since gtest's ASSERT macros can only be used in functions that return nothing.
    CodeTables tables()
    {
        CodeTables t;
        EXPECT_EQ(t.leggitabelle(companyFile("ambrelo.tab")), CodeTables::ReadStatus::Ok);
        EXPECT_EQ(t.readIlm(companyFile("ambrelo.ilm")), CodeTables::ReadStatus::Ok);
        return t;
    }
    // Reads the customers in record order. Records are numbered from 1 while the vector starts at
    // 0, so customer n is found at customers()[n - 1]. Each call opens the files again and
    // therefore shows their state at that moment.
    std::vector<amb::records::RecCliente> customers()
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<amb::records::RecCliente> cli(err);
        EXPECT_TRUE(tot.open(companyFile("ambrelo.tot")));
        EXPECT_TRUE(cli.open(companyFile("ambrelo.cli")));
        std::vector<amb::records::RecCliente> out;
        // The number of records in use comes from the counters file, not from the archive's size,
        // and is read once before the loop. With a count of 0 the loop does not run and the list
        // stays empty.
        for (long i = 1, n = tot.read(CounterSlot::Clienti).count; i <= n; ++i)
            out.push_back(cli.get(i));
        return out;
    }
    // The quote program started on the demo by its launch command line, its messages
    // acknowledged unless a test scripts their answers.
    std::unique_ptr<ambpre::Program> quoteProgram(ambtest::HeadlessHost& host)
    {
        // Set before start(), so that it already holds for messages shown while the program
        // starts. Acknowledged messages stay in the host's list, where expectOnlyQuestions() can
        // look at them afterwards.
        host.setAutoAcknowledge(true);
        // The callers declare the host before they take the program, so the program is destroyed
        // first and the host outlives it.
        auto program = std::make_unique<ambpre::Program>(
            host, demo(), amb::launch::moduleArguments(amb::launch::readTokens(demo()), 0));
        program->start();
        return program;
    }
    // Fails the test for each message shown that is not one of the questions it asks.
    static void expectOnlyQuestions(const ambtest::HeadlessHost& host,
                                    std::initializer_list<std::string_view> questions)
    {
        // Compares whole texts, so a question with a changed wording counts as unexpected.
        // ADD_FAILURE does not stop the loop, and one run reports each stray message. A question
        // that was listed but not asked is not noticed here; the tests show that by the effect of
        // its answer.
        for (const auto& m : host.messages())
            if (std::find(questions.begin(), questions.end(), m.text) == questions.end())
                ADD_FAILURE() << "message: " << m.text;
    }
    // The same reading as customers(), with the agents' slot of the counters file and the agents'
    // archive.
    std::vector<amb::records::RecAgente> agents()
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<amb::records::RecAgente> age(err);
        EXPECT_TRUE(tot.open(companyFile("ambrelo.tot")));
        EXPECT_TRUE(age.open(companyFile("ambrelo.age")));
        std::vector<amb::records::RecAgente> out;
        for (long i = 1, n = tot.read(CounterSlot::Agenti).count; i <= n; ++i)
            out.push_back(age.get(i));
        return out;
    }

    // Has to stay above install: members are initialised in the order of their declaration, and
    // install is built from this path.
    std::filesystem::path root;
    vb::Installation install;
    // Starts as false in each test, since gtest does not reuse a fixture object.
    bool made = false;
};

// The chart of accounts of the demo company as the programs read it.
class Chart
{
public:
    // Opens the counters, the accounts and the ledger names of company 0, all reporting to the one
    // error object. EXPECT is used because gtest's fatal assertions cannot be used in a
    // constructor; a file that does not open is recorded and the tests' own checks go on.
    explicit Chart(const vb::Installation& install) : tot(err), con(err), mas(err)
    {
        EXPECT_TRUE(tot.open(install.companyFile(0, "ambrelo.tot")));
        EXPECT_TRUE(con.open(install.companyFile(0, "ambrelo.con")));
        EXPECT_TRUE(mas.open(install.companyFile(0, "ambrelo.mas")));
    }
    // Read from the counters file at each call. It is the upper bound that account() gives to the
    // search for a code.
    long count() { return tot.read(CounterSlot::Conti).count; }
    // The account with `code`, which must stand under a named ledger of a named group.
    std::optional<amb::records::RecConto> account(const std::string& code)
    {
        // Record numbers start at 1, and 0 means that the code was not found. The result is empty
        // for a missing code and also for an account whose group or ledger has no name, so a test
        // that asks for a value checks both at once.
        const long at = amb::archives::findAccount(con, count(), code);
        if (at == 0 || !ledgerNamed(code))
            return std::nullopt;
        return con.get(at);
    }
    // Takes characters 1 and 2 of the code as the group and characters 3 and 4 as the ledger:
    // "0202" gives group 2 and ledger 2, "2802" gives group 28 and ledger 2. Further characters
    // are ignored, so a four-digit ledger code and an eight-digit account code can both be passed.
    // The group's own name and the ledger's name must both be more than blanks.
    bool ledgerNamed(const std::string& code)
    {
        const int group = static_cast<int>(vb::val(vb::mid(code, 1, 2)));
        const int ledger = static_cast<int>(vb::val(vb::mid(code, 3, 2)));
        return !vb::trim(mas.get(amb::archives::nameRecord(group)).nome).empty() &&
               !vb::trim(mas.get(amb::archives::nameRecord(group, ledger)).nome).empty();
    }

    // Declared before the archives because their constructors take it.
    vb::Err err;
    amb::archives::CountersFile tot;
    vb::Archive<amb::records::RecConto> con;
    vb::Archive<amb::records::RecMastro> mas;
};

// Makes the demo on an empty root, looks at the company list it leaves, then runs the maker again
// on the same root, which must say that the demo is there and change nothing in the customer file.
TEST_F(DemoTest, MakesCompanyZeroOnAnEmptyRootAndLeavesItAloneAfterwards)
{
    demo();
    amb::archives::CompaniesList list;
    vb::Err listErr;
    ASSERT_TRUE(list.read(listErr, install.programFile("ambrelo.azi")));
    EXPECT_FALSE(list.isFree(0));
    EXPECT_EQ(amb::archives::CompaniesList::split(list.line(0)).name, "AZIENDA DIMOSTRATIVA SRL");
    // 001 holds the previous year, which the demo company names; no other company.
    EXPECT_FALSE(list.isFree(1));
    EXPECT_TRUE(list.isFree(2));

    vb::Err err;
    // The file is kept as raw bytes, so a second making that rewrote it shows even where a record
    // by record reading would look the same.
    const std::string before = vb::readFile(err, companyFile("ambrelo.cli"));
    // Twelve customers of 752 bytes each make 9024 bytes, and the file holds nothing besides.
    // Another record length or another number of demo customers changes this figure.
    EXPECT_EQ(before.size(), 12u * 752u);
    // Calls the maker itself, because demo() would return without making anything the second time.
    EXPECT_EQ(ambdemo::makeDemoInstallation(install).result, ambdemo::DemoResult::AlreadyThere);
    EXPECT_EQ(vb::readFile(err, companyFile("ambrelo.cli")), before);
}

// Users stand in utenti from index 1, with the name in column 0. The blank name in the fourth
// place shows that the demo stops after the administrator and two users.
TEST_F(DemoTest, TheAdministratorAndTwoUsersLogInWithTheirPasswords)
{
    demo();
    amb::settings::UsersFile users;
    ASSERT_EQ(users.read(install), amb::settings::UsersFile::ReadStatus::Ok);
    EXPECT_EQ(users.utenti[1][0], "Amministratore");
    EXPECT_EQ(users.utenti[2][0], "Mario Rossi");
    EXPECT_EQ(users.utenti[3][0], "Lucia Bianchi");
    EXPECT_EQ(users.utenti[4][0], "");
    // findUser() gives the index in utenti of the user it matched, so these three results have to
    // agree with the names checked above: 1 is the administrator, 2 and 3 the two users.
    EXPECT_EQ(amb::settings::findUser(users, "admin"), 1);
    EXPECT_EQ(amb::settings::findUser(users, "rossi"), 2);
    EXPECT_EQ(amb::settings::findUser(users, "bianchi"), 3);
    // The column is compared in full: exactly 500 characters, each of them a zero. A shorter
    // string would fail as well as one with another character in it.
    EXPECT_EQ(users.utenti[2][4], std::string(500, '0'));
}

TEST_F(DemoTest, TheAssistanceServiceKnowsTheDemoByItsProductCode)
{
    demo();
    vb::Err err;
    const amb::service::ServiceSettings s = amb::service::ServiceSettings::read(err, install);
    EXPECT_FALSE(err);
    EXPECT_EQ(s.productCode, ambdemo::demoProductCode);
    // Compared with a default-constructed object rather than a written-out value: the demo sets
    // its product code and leaves the site as the settings have it by default.
    EXPECT_EQ(s.site, amb::service::ServiceSettings{}.site);
}

TEST_F(DemoTest, AFolderThatCannotBeMadeIsNamed)
{
    // The drive root is a file: no program folder can be made under it.
    const std::string file = (root / "file").string();
    // The stream is a temporary object and closes at the end of this statement, so the file is on
    // disk before an installation is built on its path.
    std::ofstream(file) << "x";
    const vb::Installation blocked(file);
    // Works on an installation of its own and does not call demo(), which would expect the making
    // to succeed.
    const ambdemo::DemoOutcome outcome = ambdemo::makeDemoInstallation(blocked);
    EXPECT_EQ(outcome.result, ambdemo::DemoResult::Failed);
    // Looks only for the path of the program folder inside the failure text, so the words around
    // it may change.
    EXPECT_NE(outcome.failure.find(blocked.programFolder()), std::string::npos) << outcome.failure;
}

// Walks the sixteen VAT codes twice. The first pass gathers the rates of the issued and of the
// received side; the second checks that a code is, on each side by itself, a named rate, an
// exemption or unused.
TEST_F(DemoTest, CodeTablesHoldTheItalianVatCodesAndTheExemptionKinds)
{
    const CodeTables t = tables();
    std::set<std::string> issuedRates, receivedRates;
    // Codes count from 1. A code without a rate is passed over in this loop, because it may stand
    // for an exemption, which is the concern of the loop further down.
    for (int code = 1; code <= 16; ++code) {
        const auto issued = t.vatCodeIssued(code);
        const auto received = t.vatCodeReceived(code);
        if (!issued.iva.empty())
            issuedRates.insert(issued.iva);
        if (!received.iva.empty()) {
            receivedRates.insert(received.iva);
            // One received code, the ordinary rate of a company car's costs, is deductible at
            // 40 %; every other in full.
            EXPECT_EQ(received.detr, code == ambdemo::codiceDetraibileParziale ? "40" : "100")
                << code;
        }
    }
    // The sets say that these four rates occur and no others, not how many codes carry each. The
    // received side needs that, since its ordinary rate also has the code that is deductible in
    // part.
    const std::set<std::string> rates{"22", "10", "5", "4"};
    EXPECT_EQ(issuedRates, rates);
    EXPECT_EQ(receivedRates, rates);
    // The ordinary rate is code 1, the default VAT code of new document rows.
    EXPECT_EQ(t.vatCodeIssued(1).iva, "22");
    EXPECT_TRUE(t.applicaIva());
    EXPECT_FALSE(t.ivaDifferita());

    std::set<amb::archives::TipoOperazione> kinds;
    for (int code = 1; code <= 16; ++code) {
        // Pairs the exemption entry of a code with the rate of the same code on the same side. The
        // sides are judged apart, as a code may be a rate on one of them and have no rate on the
        // other.
        const std::pair<amb::archives::ExemptionCode, std::string> sides[] = {
            {t.exemptionIssued(code), t.vatCodeIssued(code).iva},
            {t.exemptionReceived(code), t.vatCodeReceived(code).iva}};
        for (const auto& [e, rate] : sides) {
            // A rate has its register name, without law reference or kind of operation: the
            // registers' summaries name its lines by it.
            if (!vb::trim(rate).empty()) {
                EXPECT_FALSE(vb::trim(e.descrizione).empty()) << code;
                EXPECT_LE(vb::len(e.descrizione), 18) << e.descrizione;
                EXPECT_TRUE(vb::trim(e.articolo).empty()) << e.descrizione;
                EXPECT_FALSE(e.tipo.has_value()) << e.descrizione;
                continue;
            }
            // Neither rate nor description: the code is not in use on this side.
            if (vb::trim(e.descrizione).empty())
                continue;
            // A code with an exemption has no rate on its side: the editor captions its line
            // by one.
            ASSERT_TRUE(e.tipo.has_value()) << e.descrizione;
            EXPECT_FALSE(vb::trim(e.articolo).empty()) << e.descrizione;
            EXPECT_LE(vb::len(e.descrizione), 40) << e.descrizione;
            // The ASSERT above has already left the test for a code without a kind, so the
            // optional holds a value here. The set counts a kind once, however many codes on
            // either side share it.
            kinds.insert(*e.tipo);
        }
    }
    EXPECT_EQ(kinds.size(), 5u); // excluded, not subject, not taxable, exempt, margin scheme
    EXPECT_EQ(t.interestRate(), "1");
}

// Looks up six payment terms by name and compares their parsed rules with the expected months,
// month-end flag and kind of payment.
TEST_F(DemoTest, PaymentTermsCoverDirectRemittanceTransfersAndBankReceipts)
{
    const CodeTables t = tables();
    // One expected term. mesi holds the months to each instalment, with 0 in the places that are
    // not used.
    struct Expected
    {
        const char* descrizione;
        std::array<int, 6> mesi;
        bool fineMese;
        amb::archives::TipoPagamento tipo;
    };
    using amb::archives::TipoPagamento;
    // Terms named in days are stored in months: 30 days are 1 and 60 days are 2, so "30/60"
    // becomes {1, 2, 0, 0, 0, 0}, two instalments. Direct remittance has no months and no month
    // end.
    const Expected expected[] = {
        {"RIMESSA DIRETTA", {0, 0, 0, 0, 0, 0}, false, TipoPagamento::Contanti},
        {"BONIFICO 30 GG D.F.F.M.", {1, 0, 0, 0, 0, 0}, true, TipoPagamento::Bonifico},
        {"BONIFICO 60 GG D.F.F.M.", {2, 0, 0, 0, 0, 0}, true, TipoPagamento::Bonifico},
        {"RI.BA. 30 GG D.F.F.M.", {1, 0, 0, 0, 0, 0}, true, TipoPagamento::Riba},
        {"RI.BA. 60 GG D.F.F.M.", {2, 0, 0, 0, 0, 0}, true, TipoPagamento::Riba},
        {"RI.BA. 30/60 GG D.F.F.M.", {1, 2, 0, 0, 0, 0}, true, TipoPagamento::Riba},
    };
    // Collected by name so that the test does not depend on the row in which a term stands. If two
    // rows had the same name, the later one would replace the earlier.
    std::map<std::string, amb::archives::PaymentRule> byName;
    for (int row = 1; row <= 60; ++row) {
        const auto term = t.paymentTerm(row);
        if (term.descrizione.empty())
            continue;
        // A stored rule is a string of fixed length, 23 characters. The length is checked before
        // parseRule() takes the string apart, so a rule of the wrong size is reported under the
        // name of its term.
        EXPECT_EQ(term.regola.size(), 23u) << term.descrizione;
        byName[term.descrizione] = CodeTables::parseRule(term.regola);
    }
    for (const Expected& e : expected) {
        // Has to come before the index below: operator[] of a map adds an entry for a missing key,
        // and the test would then compare an empty rule instead of reporting the missing term.
        ASSERT_TRUE(byName.count(e.descrizione)) << e.descrizione;
        const auto& rule = byName[e.descrizione];
        EXPECT_EQ(rule.mesi, e.mesi) << e.descrizione;
        EXPECT_EQ(rule.fineMese, e.fineMese) << e.descrizione;
        // The extra days are 0 in each expected term; their distance is given by the months and
        // the month-end flag alone.
        EXPECT_EQ(rule.giorni, 0) << e.descrizione;
        EXPECT_EQ(rule.tipo, e.tipo) << e.descrizione;
    }
    EXPECT_FALSE(t.augustShift().attivo);
    EXPECT_FALSE(t.decemberShift().attivo);
}

// Follows the account codes kept in the code tables into the chart of accounts, so that a default
// account or a bank account which the chart does not have is found here and not when a document is
// posted.
TEST_F(DemoTest, DefaultAccountsAndBanksPointIntoTheChart)
{
    const CodeTables t = tables();
    Chart chart(demo());
    using amb::archives::DefaultAccount;
    // These two defaults are ledgers, four digits without an account, so only the names of group
    // and ledger can be checked. The defaults in the loop below are full accounts of eight digits
    // and are looked up in the chart.
    for (DefaultAccount which : {DefaultAccount::MastroClienti, DefaultAccount::MastroFornitori})
        EXPECT_TRUE(chart.ledgerNamed(t.defaultAccount(which))) << t.defaultAccount(which);
    EXPECT_EQ(t.defaultAccount(DefaultAccount::MastroClienti), "0202");
    EXPECT_EQ(t.defaultAccount(DefaultAccount::MastroFornitori), "2802");
    // Goes through the enumeration by number from Ricavi to Cassa, so a default account added
    // between the two is checked without a change here. It relies on the values forming one
    // unbroken run.
    for (int which = static_cast<int>(DefaultAccount::Ricavi);
         which <= static_cast<int>(DefaultAccount::Cassa); ++which) {
        const std::string code = t.defaultAccount(static_cast<DefaultAccount>(which));
        EXPECT_EQ(code.size(), 8u) << which;
        EXPECT_TRUE(chart.account(code)) << "default account " << which << ": " << code;
    }
    for (int which = 1; which <= 11; ++which)
        EXPECT_FALSE(
            t.postingDescription(static_cast<amb::archives::PostingDescription>(which)).empty())
            << which;

    int banks = 0;
    // The table has 30 rows, and a blank description marks one that is not in use. Only the rows
    // in use are counted and checked.
    for (int row = 1; row <= 30; ++row) {
        const auto bank = t.bank(row);
        if (vb::trim(bank.descrizione).empty())
            continue;
        ++banks;
        // With one character for the CIN, these lengths make up the Italian account number: 1 + 5
        // + 5 + 12 = 23 characters. The check of the numbers by the outside tool joins the same
        // four fields in that order.
        EXPECT_EQ(bank.abi.size(), 5u) << row;
        EXPECT_EQ(bank.cab.size(), 5u) << row;
        EXPECT_EQ(bank.numeroConto.size(), 12u) << row;
        // The account of a bank is stored in three parts, which are joined into the eight-digit
        // code the chart is searched by.
        EXPECT_TRUE(chart.account(bank.gruppo + bank.mastro + bank.conto)) << row;
    }
    EXPECT_EQ(banks, 2);
    EXPECT_EQ(t.creditorFiscalCode(), "04827310154");

    // The chart holds the accounts in code order, as every reader expects.
    for (long i = 2; i <= chart.count(); ++i)
        EXPECT_LT(chart.con.get(i - 1).codice, chart.con.get(i).codice) << i;
}

// Checks the link between customers and chart from both ends: the customer names an account, and
// that account must carry the customer's number and name.
TEST_F(DemoTest, EveryCustomerHasItsOwnLedgerAccount)
{
    const auto list = customers();
    ASSERT_EQ(list.size(), 12u);
    Chart chart(demo());
    // insert() reports false for a code that is already in the set, so two customers on one
    // account fail at the second of them, under its name.
    std::set<std::string> codes;
    int publicAdministration = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& c = list[i];
        const std::string name = vb::trim(c.ragsoc1);
        EXPECT_TRUE(codes.insert(c.contocliente).second) << name;
        EXPECT_EQ(vb::left(c.contocliente, 4), "0202") << name;
        const auto account = chart.account(c.contocliente);
        ASSERT_TRUE(account) << name;
        // The account refers to its customer by record number, which starts at 1, while i starts
        // at 0: the first customer in the list must be number 1 in the chart.
        EXPECT_EQ(account->cliente, static_cast<int16_t>(i + 1)) << name;
        EXPECT_EQ(vb::trim(account->descrizione), name);
        // The accounts a customer brings into its documents, for revenue, VAT and exempt amounts,
        // must exist as well, each under a named group and ledger.
        for (const std::string& code : {c.contoricavi, c.contoiva, c.contoesenti})
            EXPECT_TRUE(chart.account(code)) << name << " " << code;
        EXPECT_GE(c.pagamento, 1) << name;
        // Only a customer marked for bank receipts has to have a bank code; for the others a blank
        // field is accepted.
        if (c.riba == 1) {
            EXPECT_FALSE(vb::trim(c.abi).empty()) << name;
        }
        // This flag is a text, unlike the number in riba. A public body needs an office code of
        // exactly six characters, the length that electronic invoices to the administration use.
        if (c.pa == "1") {
            ++publicAdministration;
            EXPECT_EQ(vb::len(vb::trim(c.codiceufficio)), 6) << name;
        }
    }
    EXPECT_EQ(publicAdministration, 1);
}

// The supplier side of the customer test above, but read through the running program: the records
// come from its form as it is scrolled, not from the archive.
TEST_F(DemoTest, TheSupplierProgramBrowsesTheDemoSuppliersEachWithItsOwnLedgerAccount)
{
    ambtest::HeadlessHost host;
    ambfor::Program program(host, demo(),
                            amb::launch::moduleArguments(amb::launch::readTokens(demo()), 0));
    program.start();
    ambfor::Ambfor& form = program.ambfor();
    const long n = program.files().suppliers.count();
    ASSERT_EQ(n, 4);
    Chart chart(demo());
    std::set<std::string> codes;
    for (int p = 1; p <= n; ++p) {
        // Scrolling is what brings a supplier into the form. The record is therefore read after
        // it, in each round.
        form.HScroll1.userScroll(p);
        const amb::records::RecFornitore& s = form.recfornitore();
        const std::string name = vb::trim(s.nome);
        EXPECT_EQ(form.Text2[0].text(), name);
        EXPECT_TRUE(codes.insert(s.contofornitore).second) << name;
        EXPECT_EQ(vb::left(s.contofornitore, 4), "2802") << name;
        const auto account = chart.account(s.contofornitore);
        ASSERT_TRUE(account) << name;
        // Compared with the number of the record on show and not with the scroll position p,
        // because the order in which the form browses need not be the order of the records.
        EXPECT_EQ(account->fornitore, static_cast<int16_t>(form.recordcorrente())) << name;
        EXPECT_EQ(vb::trim(account->descrizione), name);
        for (const std::string& code : {s.contocosti, s.contoiva, s.contoesenti})
            EXPECT_TRUE(chart.account(code)) << name << " " << code;
        EXPECT_FALSE(form.Combo1.text().empty()) << name;
    }
    // This host is not told to acknowledge messages and no answer is queued: browsing the demo
    // must not bring up any message.
    for (const auto& m : host.messages())
        ADD_FAILURE() << "message: " << m.text;
}

TEST_F(DemoTest, TheCustomerProgramShowsEachDemoCustomersLedgerCard)
{
    // The main program lists the installed chart of accounts in the installed programs.
    vb::Err err;
    // Written before the program is constructed, so that the list is already there when it starts.
    // The button for the ledger card is then expected to be visible.
    ASSERT_TRUE(vb::writeTextFile(err, demo().programFile("ambrelo.prg"), {"=PIA"}));
    ambtest::HeadlessHost host;
    host.setAutoAcknowledge(true);
    ambcli::Program program(host, demo(),
                            amb::launch::moduleArguments(amb::launch::readTokens(demo()), 0));
    program.start();
    ambcli::Ambcli& form = program.ambcli();
    ASSERT_TRUE(form.bottone[11].visible());
    // Taken from the archive, so the loop covers as many positions as there are customers on file.
    const long n = static_cast<long>(customers().size());
    for (int p = 1; p <= n; ++p) {
        form.HScroll1.userScroll(p);
        const std::string name = vb::trim(form.Text2[0].text());
        // The form shows the account in three boxes, for group, ledger and account. Joined with
        // dots, its first six characters are "02.02." for a customer, the same ledger that is
        // stored as 0202.
        const std::string code =
            form.Text2[31].text() + "." + form.Text2[32].text() + "." + form.Text2[33].text();
        EXPECT_EQ(vb::left(code, 6), "02.02.") << name;
        form.bottone[11].click();
        ASSERT_TRUE(program.ambstis().visible()) << name;
        // The title is compared exactly, with the name filled up to 40 characters, so the trimmed
        // name has to be padded again.
        EXPECT_EQ(program.ambstis().caption(), code + " " + vb::padRight(name, 40));
        // Closed before the next round; otherwise visible() would still be true from this customer
        // and would not show that the next click opened the card.
        program.ambstis().unload();
    }
    for (const auto& m : host.messages())
        ADD_FAILURE() << "message: " << m.text;
}

// The article program browses the demo articles in code order with their categories, barcodes
// and the stock of their initial loads.
TEST_F(DemoTest, TheArticleProgramShowsTheDemoArticlesWithTheirStock)
{
    ambtest::HeadlessHost host;
    host.setAutoAcknowledge(true);
    ambart::Program program(host, demo(),
                            amb::launch::moduleArguments(amb::launch::readTokens(demo()), 0));
    program.start();
    ambart::Ambart& form = program.ambart();
    const auto articles = ambdemo::demoArticles();
    const long n = static_cast<long>(articles.size());
    // One scroll position for each article of the demo data. The loop below runs over the same
    // number.
    ASSERT_EQ(form.HScroll1.max(), n);
    // The goods the demo DDT delivered left the stock: their issues, by article code.
    vb::Err err;
    vb::Archive<amb::records::RecMovMag> mag(err);
    ASSERT_TRUE(mag.open(companyFile("ambrelo.mag")));
    vb::Archive<amb::records::RecArticolo> art(err);
    ASSERT_TRUE(art.open(companyFile("ambrelo.art")));
    amb::archives::CountersFile tot(err);
    ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
    const long movements = tot.read(CounterSlot::MovimentiMagazzino).count;
    // The warehouse register's own receipts add to the stock; a cancelled one moves nothing.
    std::map<std::string, double> issued;
    long loads = 0;
    for (long m = 1; m <= movements; ++m) {
        const amb::records::RecMovMag mov = mag.get(m);
        const std::string code = vb::trim(art.get(mov.articolo).codice);
        // Left out before either sum, so a cancelled movement does not count as a load, a receipt
        // or an issue.
        if (mov.annullato == 1)
            continue;
        // A type other than 0 takes goods out. A receipt is either an initial load, which is only
        // counted because its quantity is already the article's giacenza, or a later one, which
        // reduces what has left. With a giacenza of 50, an issue of 8 and a later receipt of 3,
        // issued becomes 5 and a stock of 45 is expected.
        if (mov.tipo != 0)
            issued[code] += mov.quantita;
        else if (vb::rtrim(mov.descrizione) == "Carico iniziale")
            ++loads;
        else
            issued[code] -= mov.quantita;
    }
    // An article has an initial load exactly when the demo gives it a stock, so the two counts
    // must agree.
    EXPECT_EQ(loads, std::count_if(articles.begin(), articles.end(),
                                   [](const auto& a) { return a.giacenza > 0; }));
    // Without any movement besides the loads, the comparison of stocks below would say nothing
    // about issues.
    EXPECT_FALSE(issued.empty());
    // The open demo order holds part of the stock committed.
    std::map<std::string, double> committed;
    {
        // Opens the archive a second time with its own error object. The names hide the outer ones
        // inside this block, and both objects are gone before the form is scrolled.
        vb::Err e;
        vb::Archive<amb::records::RecArticolo> art(e);
        ASSERT_TRUE(art.open(companyFile("ambrelo.art")));
        for (long k = 1; k <= n; ++k)
            committed[vb::trim(art.get(k).codice)] = art.get(k).impegnato;
    }
    std::vector<std::string> codes;
    for (int p = 1; p <= n; ++p) {
        form.HScroll1.userScroll(p);
        codes.push_back(form.Text2[0].text());
        // The demo data is searched by the code on the form, since the program browses by code and
        // the data need not be listed that way.
        const auto d = std::find_if(articles.begin(), articles.end(), [&](const auto& a) {
            return form.Text2[0].text() == a.codice;
        });
        ASSERT_NE(d, articles.end()) << form.Text2[0].text();
        EXPECT_EQ(form.Combo1[1].text(), ambdemo::demoCategories()[d->categoria]);
        // The form shows the stock still available, with the committed goods already taken off.
        // Adding them back must give the initial stock less the issues: with 45 in the warehouse
        // and 10 committed the form would show 35, and 35 + 10 = 45.
        EXPECT_EQ(vb::val(form.Text2[17].text()) + committed[d->codice],
                  d->giacenza - issued[d->codice])
            << d->codice;
        // An article with a barcode shows 13 digits, any other an empty box.
        EXPECT_EQ(form.Text2[2].text().size(), d->barcode ? 13u : 0u) << d->codice;
    }
    // Confirms the browsing order from the codes gathered while scrolling.
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    for (const auto& m : host.messages())
        ADD_FAILURE() << "message: " << m.text;
}

// Browses the three agents and then opens the window that links agents and customers, whose rows
// must follow the order of names on both levels.
TEST_F(DemoTest, TheAgentsProgramShowsTheAgentsInNameOrderAndTheirCustomers)
{
    ambtest::HeadlessHost host;
    ambage::Program program(host, demo(),
                            amb::launch::moduleArguments(amb::launch::readTokens(demo()), 0));
    program.start();
    ambage::Ambage& form = program.ambage();
    EXPECT_EQ(form.HScroll1.max(), 3);
    std::vector<std::string> names;
    for (int p = 1; p <= 3; ++p) {
        form.HScroll1.userScroll(p);
        names.push_back(form.Text2[0].text());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"GALLI ANNA", "NERI CARLO", "VERDI LUCA"}));
    // After the browsing, the agents' archive must not be waiting to have its index sorted.
    EXPECT_EQ(program.files().agents.needsSort(), false);

    form.bottone[6].click();
    const ambage::Ambagec& links = program.ambagec();
    ASSERT_TRUE(links.visible());
    std::vector<std::string> rows;
    // Row 0 is the heading. An agent's name stands only in the first row of the group, so its
    // further customers give a text that begins with "|". An agent without customers still has one
    // row, which says so.
    for (int r = 1; r < links.righe(); ++r)
        rows.push_back(vb::trim(links.elenco.textMatrix(r, 0)) + "|" +
                       vb::trim(links.elenco.textMatrix(r, 2)));
    // The customers come in the order of their index on disk, which the demo leaves sorted.
    EXPECT_EQ(rows, (std::vector<std::string>{"GALLI ANNA|Nessun cliente collegato",
                                              "NERI CARLO|TECNOSERVIZI ADRIATICA SRL",
                                              "|VERDI & FIGLI SNC", "VERDI LUCA|BIANCHI SRL",
                                              "|FERRARI LUCIA", "|ROSSI MARIO"}));
    EXPECT_TRUE(host.messages().empty());
}

// The demo's notes: the first agent's page, as its notes window shows it, and none for the
// others.
TEST_F(DemoTest, TheFirstAgentsNotesOpenFromTheAgentsProgram)
{
    ambtest::HeadlessHost host;
    ambage::Program program(host, demo(),
                            amb::launch::moduleArguments(amb::launch::readTokens(demo()), 0));
    program.start();
    ambage::Ambage& form = program.ambage();
    amb::ambnote::Ambnote& note = program.ambnote();
    int pages = 0;
    // Opens the notes window for each agent in turn. The agents are browsed by name, so the one
    // with the notes may stand at any position.
    for (int p = 1; p <= 3; ++p) {
        form.HScroll1.userScroll(p);
        form.bottone[10].click();
        ASSERT_TRUE(note.visible());
        EXPECT_EQ(vb::trim(note.caption()), "Scheda:" + form.Text2[0].text());
        // The window is recognised by its file, in which the number is not the scroll position.
        // Counting the matches shows that the file came up for exactly one of the three agents.
        if (note.file() == demo().companyFile(0, "amb1.age")) {
            ++pages;
            EXPECT_EQ(note.testo.text(), "Zona: Marche e Abruzzo.\nVisite il martedì.");
            // The text is stored with its formatting: the first character must come back bold.
            EXPECT_TRUE(note.testo.document().formatAt(0).bold);
        } else {
            EXPECT_EQ(note.testo.text(), "");
        }
        // The window has to agree to close, with nothing to ask, before the next agent's notes are
        // opened in it.
        EXPECT_TRUE(note.unload());
    }
    EXPECT_EQ(pages, 1);
    // The demo has a customer's notes file too. It is only checked to exist, as this program has
    // no customer form to open it from.
    EXPECT_TRUE(vb::fileExists(demo().companyFile(0, "amb1.cli")));
    EXPECT_TRUE(host.messages().empty());
}

// Checks of tax codes, VAT numbers and IBANs by an implementation outside the suite. Without
// it the test is skipped, unless AMB_REQUIRE_TOOLS=1 asks for every outside tool.
TEST_F(DemoTest, TaxCodesVatNumbersAndIbansPassAnIndependentCheck)
{
    // Each entry becomes one line of the script's input, and the second word of the pair goes back
    // into the comparison of its answer. The kind decides which check the script applies.
    std::vector<std::pair<std::string, std::string>> items; // kind, value
    for (const auto& c : customers()) {
        items.push_back({"cf", vb::trim(c.codicefiscale)});
        items.push_back({"iva", vb::trim(c.partitaiva)});
        // Customers without an IBAN have a blank country field. The others are joined from five
        // fields, of which ibanpaese carries the country and the check digits: 4 + 1 + 5 + 5 + 12
        // = 27 characters.
        if (!vb::trim(c.ibanpaese).empty())
            items.push_back({"iban", c.ibanpaese + c.cin + c.abi + c.cab + c.contocorrente});
    }
    for (const auto& a : agents()) {
        items.push_back({"cf", vb::trim(a.codicefiscale)});
        items.push_back({"iva", vb::trim(a.partitaiva)});
    }
    {
        vb::Err err;
        vb::Archive<amb::records::RecFornitore> suppliers(err);
        ASSERT_TRUE(suppliers.open(companyFile("ambrelo.for")));
        for (long i = 1; i <= 4; ++i)
            items.push_back({"iva", vb::trim(suppliers.get(i).partitaiva)});
    }
    amb::archives::CompanyHeader header;
    ASSERT_TRUE(header.read(companyFile("ambrelo.int")));
    items.push_back({"cf", header.lines[amb::archives::CompanyHeader::CodiceFiscale]});
    items.push_back({"iva", header.lines[amb::archives::CompanyHeader::PartitaIva]});
    const CodeTables t = tables();
    for (int row = 1; row <= 30; ++row) {
        const auto bank = t.bank(row);
        // The company's banks are joined without country and check digits, which the script works
        // out itself; hence a kind of their own.
        if (!vb::trim(bank.descrizione).empty())
            items.push_back({"bban", bank.cin + bank.abi + bank.cab + bank.numeroConto});
    }

    const std::string input = (root / "numbers.txt").string();
    {
        // The block closes the stream, so that the lines are written out before the script opens
        // the file. Each line must have exactly two words: an empty value would stop the script at
        // its split and show as a bad exit status.
        std::ofstream out(input);
        for (const auto& [kind, value] : items)
            out << kind << ' ' << value << '\n';
    }
    // stdnum has no Italian BBAN check: the CIN is computed here by its published rule.
    const std::string script = R"PY(
import sys
import stdnum.it.codicefiscale as cf, stdnum.it.iva as iva, stdnum.iban as iban
odd = [1,0,5,7,9,13,15,17,19,21,2,4,18,20,11,3,6,8,12,14,16,10,22,25,24,23]
def value(c): return int(c) if c.isdigit() else ord(c) - 65
def cin_ok(bban):
    s = bban[1:]
    total = sum(odd[value(c)] if i % 2 == 0 else value(c) for i, c in enumerate(s))
    return len(s) == 22 and chr(65 + total % 26) == bban[0]
for line in open(sys.argv[1]):
    kind, number = line.split()
    if kind == 'cf': ok = cf.is_valid(number)
    elif kind == 'iva': ok = iva.is_valid(number)
    elif kind == 'iban': ok = iban.is_valid(number) and cin_ok(number[4:])
    else:
        full = 'IT' + iban.calc_check_digits('IT00' + number) + number
        ok = iban.is_valid(full) and cin_ok(number)
    print(kind, number, 'OK' if ok else 'WRONG')
)PY";
    // In cin_ok the 22 characters after the CIN are added up, those at index 0, 2, 4 and so on
    // through the table odd, the others at their own value. The remainder by 26 names the letter:
    // a total of 53 leaves 1, which is B.
    const std::string scriptFile = (root / "check.py").string();
    std::ofstream(scriptFile) << script;
    // The need for the Python module is declared only here, so the reading of all those records
    // has been gone through even where the test is then skipped.
    AMB_NEED(ambtest::missingPythonModule("stdnum", "python3-stdnum"));
    const auto out =
        ambtest::runCommand(std::string(ambtest::systemPython) + " " + scriptFile + " " + input);
    EXPECT_EQ(out.status, 0);
    const std::vector<std::string>& lines = out.lines;
    // Has to be fatal, since the loop below uses one index for both lists.
    ASSERT_EQ(lines.size(), items.size());
    // The script repeats kind and number in its answer, so a line out of step with its item fails
    // as well as one marked WRONG.
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(lines[i], items[i].first + " " + items[i].second + " OK");
    // 12 customers' tax codes and VAT numbers, 4 customers' IBANs, 4 suppliers' VAT numbers,
    // the 3 agents' tax codes and VAT numbers, the company's two, its two banks.
    EXPECT_EQ(items.size(), 12u * 2 + 4 + 4 + 3 * 2 + 2 + 2);
}

} // namespace

// The issued documents: the invoice program lists them with their totals, opens an invoice
// with its rows from its rows file and the fee note with its fee rows.
TEST_F(DemoTest, TheInvoiceProgramListsTheDemoDocumentsAndOpensTheirRows)
{
    // Works through three documents one after the other in the same program. Each is opened from
    // the list, its rows are shown, and the first two are left again before the next click on the
    // list.
    ambtest::HeadlessHost host;
    host.setAutoAcknowledge(true);
    // The modules list the main program writes when it starts: the rows need the invoicing.
    vb::Err err;
    ASSERT_TRUE(vb::writeTextFile(err, demo().programFile("ambrelo.prg"), {"=FTE", "=EMF"}));
    ambfte::Program program(host, demo(),
                            amb::launch::moduleArguments(amb::launch::readTokens(demo()), 0));
    program.start();
    forms::FlexGrid& list = program.ambfte().elenco;
    // The seven documents, the deleted one among them, and the empty row.
    ASSERT_EQ(program.ambfte().rigalista(), 8);
    // 3 x 60 + 10 x 4.50 less 10 % = 220.50 at 22 % (48.51): 269.01.
    EXPECT_EQ(list.textMatrix(1, 5), "269,01");
    EXPECT_EQ(list.textMatrix(3, 5), "-10,98");
    // The fee note: 1000 fees and 100 expenses with their 4 % contribution (1144) at 22 %
    // (251.68), 50 advances exempt.
    EXPECT_EQ(list.textMatrix(4, 5), "1.445,68");
    EXPECT_TRUE(std::filesystem::exists(companyFile("ambrelo.tpr")));

    // The path used for each document: a click in column 2 opens its editor, and button 2 of the
    // editor opens the rows. comando[0] of the rows and bottone[0] of the editor lead back to the
    // list.
    list.userClickCell(1, 2);
    ASSERT_TRUE(program.ambftea().visible());
    program.ambftea().bottone[2].click();
    ASSERT_TRUE(program.ambftex().visible());
    EXPECT_EQ(program.ambftex().righe.ds[0].text(), "Consulenza tecnica");
    // The caption ends with a blank after the amount, and the comparison is exact.
    EXPECT_EQ(program.ambftex().tota[1].caption(), "269,01 ");
    program.ambftex().comando[0].click();
    program.ambftea().bottone[0].click();

    // The second invoice sells an article with a barcode; a row typed by barcode finds it.
    list.userClickCell(2, 2);
    ASSERT_TRUE(program.ambftea().visible());
    program.ambftea().bottone[2].click();
    ambfte::Ambftex& rows = program.ambftex();
    ASSERT_TRUE(rows.visible());
    // Its three rows, the article fourth.
    const long articolo = rows.righe.righe[4].numart;
    ASSERT_GT(articolo, 0);
    const auto article = program.files().art.get(articolo);
    EXPECT_EQ(vb::trim(rows.righe.righe[4].codice), vb::trim(article.codice));
    // With this box ticked, what is typed in a row is searched among the barcodes instead of the
    // article codes. It has to be set before the typing.
    rows.righe.barcode.setValue(1);
    // Input boxes count from 0 and stored rows from 1, so artic[5] fills row 6.
    rows.righe.artic[5].userFocus();
    rows.righe.artic[5].type(vb::trim(article.codicebarre));
    rows.righe.artic[5].pressKey(forms::Key::Enter);
    // Both rows lead to the same article, but each keeps what it was entered by: row 4 holds the
    // article code and row 6 the barcode.
    EXPECT_EQ(rows.righe.righe[6].numart, articolo);
    EXPECT_EQ(vb::trim(rows.righe.righe[6].codice), vb::trim(article.codicebarre));
    rows.comando[0].click();
    program.ambftea().bottone[0].click();

    list.userClickCell(4, 2);
    ASSERT_TRUE(program.ambftea().visible());
    // The same button opens another window here: the fee note has its rows in ambftek, not in
    // ambftex.
    program.ambftea().bottone[2].click();
    ASSERT_TRUE(program.ambftek().visible());
    EXPECT_EQ(program.ambftek().tota[2].caption(), "1.000,00 ");
    EXPECT_EQ(program.ambftek().List1.list(0), "CONSULENZA");
    for (const auto& m : host.messages())
        ADD_FAILURE() << "message: " << m.text;
}

// Opens the second quote, changes a quantity, saves, prints and asks for the PDF, then looks for
// the change in the archive and for the text row in the print file.
TEST_F(DemoTest, TheQuoteProgramOpensTheDemoQuoteAndSavesAChange)
{
    ambtest::HeadlessHost host;
    const auto running = quoteProgram(host);
    ambpre::Program& program = *running;
    ambpre::Ambpre& list = program.ambpre();
    // The goods documents' quote comes first, then the quote with discounts and a text row,
    // then an accepted and a deleted one.
    ASSERT_EQ(list.righepresenti(), 5);
    EXPECT_EQ(vb::trim(list.elenco.textMatrix(2, 4)), "Offerta per la fornitura di materiale");
    EXPECT_EQ(vb::trim(list.elenco.textMatrix(2, 3)), vb::trim(customers()[0].ragsoc1));
    list.elenco.userClickCell(2, ambpre::colonnaModifica);
    ambpre::Ambprez& q = program.ambprez();
    ASSERT_TRUE(q.visible());
    EXPECT_GT(q.righe.righe[1].numart, 0);
    // The screen counts from 0 and the stored rows from 1: quantita[0] belongs to righe[1]. The 10
    // is checked here so that the 12 found after saving can only come from the edit.
    EXPECT_EQ(q.righe.quantita[0].text(), "10");
    EXPECT_EQ(vb::trim(q.righe.righe[3].descrizione), "Consegna entro 15 giorni dall'ordine");
    EXPECT_NE(q.tota[1].caption(), " ");
    q.righe.quantita[0].setText("12");
    // Saved, printed on the demo's quote layout and handed to the PDF program.
    std::vector<std::string> started;
    // Both ways of starting another program are replaced by a recorder that returns a default
    // status, so no process runs and its command line can be inspected. It must be in place before
    // the save, which leads on to the PDF.
    program.runProgram = program.startProgram = [&](const std::string& line) {
        started.push_back(line);
        return vb::ProcessStatus{};
    };
    // Queued before the click, because the whole chain of questions runs inside it. The order is
    // that of the dialogue: print, start the printing, no second copy, then the PDF.
    host.answerNext(forms::MsgResult::Yes, "Stampare il preventivo?");
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(forms::MsgResult::No, "Stampa altra copia?");
    host.answerNext(forms::MsgResult::Yes,
                    "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?");
    q.comando[ambpre::comandoSalva].click();
    EXPECT_TRUE(list.visible());
    vb::Err err;
    vb::Archive<amb::records::RecRigaPrev> prv(err);
    ASSERT_TRUE(prv.open(companyFile("ambrelo.prv")));
    // Read from an archive opened after the save, so the 12 comes from the file and not from the
    // form.
    EXPECT_EQ(amb::archives::leggipreventivo(prv, 2).righe[1].quantita, 12);
    const std::string rto = vb::readFile(err, amb::report::printFilePath(demo()));
    EXPECT_NE(rto.find("Consegna entro 15 giorni dall'ordine"), std::string::npos);
    // Exactly one program is started in the whole run, and its command line names the demo's PDF
    // folder.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find(ambdemo::demoPdfFolder), std::string::npos) << started[0];
    expectOnlyQuestions(host,
                        {"Stampare il preventivo?", "Iniziare la stampa?", "Stampa altra copia?",
                         "Generare il file PDF ed eventualmente inviarlo tramite posta "
                         "elettronica?"});
}

// The transport document's forms as the quote acceptance reads them: the DDT layout rather
// than the defaults, its grid with the logo, its PDF entry and its e-mail text.
TEST_F(DemoTest, TheTransportDocumentHasItsLayoutPdfEntryAndMailText)
{
    std::array<std::string, 84> impostazionipdf{};
    amb::printing::Settings settings{demo(), 0};
    const CodeTables t = tables();
    const amb::report::TabelleDocumento ddt =
        amb::report::leggetabelledoc(demo(), 0, t, impostazionipdf, settings, amb::report::tipoDdt);
    // The same layout file read straight from disk. It must be complete before the comparison, so
    // that the table built for the document is measured against a full layout.
    const auto stored = amb::layouts::readLayout(companyFile("ambrelo.lyb"));
    ASSERT_TRUE(stored.complete);
    EXPECT_EQ(ddt.tracciato, stored.layout);
    EXPECT_EQ(
        ddt.tracciato.record(amb::layouts::printGridRecord)[amb::layouts::layoutval::position],
        "1");
    EXPECT_EQ(settings.config[7], ambdemo::demoPdfFolder);
    EXPECT_EQ(settings.config[9], "0");
    const amb::layouts::Grid grid = amb::report::leggelayout(demo(), 0, amb::report::tipoDdt);
    ASSERT_GT(grid.count(), 1);
    // Grid items count from 1, so count() is also the index of the last one. That item is the
    // logo, stored with its full path.
    EXPECT_EQ(grid.text(grid.count(), amb::layouts::gridtext::text),
              companyFile(ambdemo::demoLogo));

    const amb::layouts::EmailText mail = amb::layouts::readEmailText(companyFile("ambrelo.lxb"));
    EXPECT_EQ(mail.subject, "Documento di trasporto");
    EXPECT_NE(mail.body.find("documento di trasporto"), std::string::npos) << mail.body;
    EXPECT_NE(mail.body.find(ambdemo::demoCompany().denominazione), std::string::npos);
}

// The list shows the three states of a quote from the demo: open, accepted, deleted. The
// deleted one is offered for recovery, and a compaction that keeps the accepted ones drops it.
TEST_F(DemoTest, TheQuoteListShowsOpenAcceptedAndDeletedQuotes)
{
    // Follows the list through three steps: the states as the demo leaves them, an offer of
    // recovery that is declined, and a compaction that drops the deleted quote only.
    ambtest::HeadlessHost host;
    const auto running = quoteProgram(host);
    ambpre::Program& program = *running;
    ambpre::Ambpre& list = program.ambpre();
    // One more than the number of quotes, as the list ends with an empty row: 5 for the four of
    // the demo, 4 when the compaction has left three.
    ASSERT_EQ(list.righepresenti(), 5);
    const auto cell = [&](int r, int c) { return vb::trim(list.elenco.textMatrix(r, c)); };
    // Takes the customer number as the quotes store it, from 1, and turns it into an index of the
    // vector.
    const auto customer = [&](int n) {
        return vb::trim(customers()[static_cast<size_t>(n - 1)].ragsoc1);
    };
    // A quote is valid for 30 days from its issue.
    const auto validity = [&](int r) {
        // Works on day numbers, so month ends need no care: an issue on 20 January gives 19
        // February. The date is taken from the list itself, which keeps the test independent of
        // the day it runs on.
        return vb::Date::fromSerial(vb::Date::parseYmd(cell(r, 8)).serial() + 30).format();
    };
    // The expected cells of one list row. An empty text requires a blank cell and does not mean
    // that the cell is left unchecked.
    struct Row
    {
        int row;
        std::string numero, cliente, descrizione, validita, modifica, accetta;
    };
    const std::string accepted = "Attrezzatura per l'officina";
    // An accepted quote shows EVASO where an open one has its last day of validity, and offers no
    // second acceptance. A deleted one has its notice in the customer column and blanks in the
    // others.
    for (const Row& r : {Row{2, "2", customer(1), "Offerta per la fornitura di materiale",
                             validity(2), "clic qui", "clic qui"},
                         Row{3, "3", customer(2), accepted, "EVASO", "clic qui", ""},
                         Row{4, "", "Preventivo eliminato", "", "", "", ""}}) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(cell(r.row, 0), std::to_string(r.row));
        EXPECT_EQ(cell(r.row, 1), r.numero);
        EXPECT_EQ(cell(r.row, 3), r.cliente);
        EXPECT_EQ(cell(r.row, 4), r.descrizione);
        EXPECT_EQ(cell(r.row, 5), r.validita);
        EXPECT_EQ(cell(r.row, ambpre::colonnaModifica), r.modifica);
        EXPECT_EQ(cell(r.row, ambpre::colonnaAccetta), r.accetta);
    }
    // The accepted and the deleted quote were issued before the open ones (on the same day when
    // the demo is made on 1 January, no day of the demo lying before it).
    const vb::Date today = vb::Date::systemToday();
    if (today.day() != 1 || today.month() != 1) {
        EXPECT_LT(cell(3, 8), cell(2, 8));
    } else {
        EXPECT_EQ(cell(3, 8), cell(2, 8));
    }
    vb::Err err;
    vb::Archive<amb::records::RecRigaPrev> prv(err);
    ASSERT_TRUE(prv.open(companyFile("ambrelo.prv")));
    const amb::archives::Preventivo deleted = amb::archives::leggipreventivo(prv, 4);
    // Deleting leaves the customer and the rows on file, which is what makes the recovery offered
    // below possible.
    EXPECT_EQ(deleted.cliente, 3);
    EXPECT_GT(deleted.righe[1].articolo, 0);
    EXPECT_EQ(amb::archives::leggipreventivo(prv, 3).evaso, 1);

    // Recovery offered from "Modifica"; No keeps it deleted.
    host.answerNext(forms::MsgResult::No, "Preventivo eliminato: lo desideri recuperare?");
    list.elenco.userClickCell(4, ambpre::colonnaModifica);
    // After the answer No the row is as it was, and the list is still in front instead of the
    // quote's editor.
    EXPECT_EQ(cell(4, 3), "Preventivo eliminato");
    EXPECT_TRUE(list.visible());

    // Compaction keeping the accepted quotes: the deleted one goes, the others stay in order.
    host.answerNext(forms::MsgResult::No, "Eliminare anche i preventivi evasi?");
    host.answerNext(forms::MsgResult::Yes, "Confermi?");
    // The two answers above are used up inside this click: No keeps the accepted quotes, Yes
    // confirms the compaction.
    list.srtt[1].click();
    ASSERT_EQ(list.righepresenti(), 4);
    EXPECT_EQ(cell(3, 4), accepted);
    EXPECT_EQ(cell(3, 5), "EVASO");
    amb::archives::CountersFile tot(err);
    ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
    // The counter on disk falls from 4 to 3 with the compaction, in step with the list.
    EXPECT_EQ(tot.read(CounterSlot::Preventivi).count, 3);
    expectOnlyQuestions(host, {"Preventivo eliminato: lo desideri recuperare?",
                               "Eliminare anche i preventivi evasi?", "Confermi?"});
}

// Accepting the open demo quote with a DDT: the transport dialog proposes the DDT after the
// demo's own and lists the demo's transport reasons, goods appearances and carriers; the
// acceptance rows form takes the quote's rows.
TEST_F(DemoTest, AcceptingTheOpenDemoQuoteLeadsToTheDdtWithTheTransportTables)
{
    // Goes from the list to the transport dialog and on to the rows form, but does not save the
    // DDT.
    ambtest::HeadlessHost host;
    const auto running = quoteProgram(host);
    ambpre::Program& program = *running;
    // The scripted answers lead first to the acceptance and then to the transport dialog, which
    // the click on the list is expected to leave open.
    host.answerNext(forms::MsgResult::Yes, "Confermi l'accettazione del preventivo");
    host.answerNext(forms::MsgResult::Yes, "Desideri emettere il documento di trasporto");
    program.ambpre().elenco.userClickCell(2, ambpre::colonnaAccetta);
    ambpre::Ambprec& d = program.ambprec();
    ASSERT_TRUE(d.visible());
    EXPECT_EQ(d.Text2[0].text(), vb::trim(customers()[0].ragsoc1));
    EXPECT_EQ(d.Text3[ambpre::casellaNumeroDdt].text(), "6");
    // Combo lists count from 0, so these are the first and the fourth transport reason, the first
    // appearance of the goods and the second carrier.
    EXPECT_EQ(d.Combo1.list(0), "VENDITA");
    EXPECT_EQ(d.Combo1.list(3), "RIPARAZIONE");
    EXPECT_EQ(d.Combo2.list(0), "SCATOLE");
    EXPECT_EQ(d.Combo3.list(1), "AUTOTRASPORTI BRAMBILLA SNC");

    d.bottone[1].click();
    ambpre::Ambprea& rows = program.ambprea();
    ASSERT_TRUE(rows.visible());
    const auto& righe = rows.righe.righe;
    // The rows arrive from the quote with article, quantity and first discount, and the text row
    // comes over as a row of its own.
    EXPECT_EQ(righe[1].numart, 1);
    EXPECT_EQ(righe[1].quantita, 10);
    EXPECT_EQ(righe[1].sconto1, 10);
    EXPECT_EQ(righe[2].numart, 2);
    EXPECT_EQ(vb::trim(righe[3].descrizione), "Consegna entro 15 giorni dall'ordine");
    EXPECT_EQ(rows.Text1[1].text(), "DDT n.6");
    vb::Err err;
    vb::Archive<amb::records::RecRigaPrev> prv(err);
    ASSERT_TRUE(prv.open(companyFile("ambrelo.prv")));
    // The quote is marked as accepted on disk while the form with the DDT rows is still open: the
    // mark does not wait for the DDT to be saved.
    EXPECT_EQ(amb::archives::leggipreventivo(prv, 2).evaso, 1);
    expectOnlyQuestions(host, {"Confermi l'accettazione del preventivo",
                               "Desideri emettere il documento di trasporto"});
}

// A new quote on the demo: a row by article code and a row by barcode, stored at the end.
TEST_F(DemoTest, ANewQuoteTakesDemoArticlesByCodeAndByBarcode)
{
    // Enters one row by article code and one by barcode, saves, and reads the new quote back from
    // the end of the archive.
    ambtest::HeadlessHost host;
    const auto running = quoteProgram(host);
    ambpre::Program& program = *running;
    program.ambpre().bottone[ambpre::bottoneNuovo].click();
    ambpre::Ambprex& header = program.ambprex();
    ASSERT_TRUE(header.visible());
    header.HScroll1.setValue(2);
    header.bottone[1].click();
    ambpre::Ambpres& rows = program.ambpres();
    ASSERT_TRUE(rows.visible());
    // The record number of the customer found at scroll position 2. It is taken from the program
    // because the position says nothing about the record.
    const long chosen = program.numscelto;
    ASSERT_GT(chosen, 0);

    const ambdemo::DemoArticle* withBarcode = nullptr;
    // Picks the first article of the demo data that has a barcode.
    for (const ambdemo::DemoArticle& a : ambdemo::demoArticles())
        if (a.barcode && !withBarcode)
            withBarcode = &a;
    ASSERT_NE(withBarcode, nullptr);
    vb::Err err;
    vb::Archive<amb::records::RecArticolo> art(err);
    ASSERT_TRUE(art.open(companyFile("ambrelo.art")));
    // Stays 0 if no record has the code; the loop ends at the first match. The record number is
    // needed because the quote's rows store it in place of the code.
    long barcodeRecord = 0;
    for (long n = 1; n <= art.records() && barcodeRecord == 0; ++n)
        if (vb::trim(art.get(n).codice) == withBarcode->codice)
            barcodeRecord = n;
    ASSERT_GT(barcodeRecord, 0);
    const std::string barcode = vb::trim(art.get(barcodeRecord).codicebarre);
    ASSERT_EQ(barcode.size(), 13u);

    auto& ed = rows.righe;
    const ambdemo::DemoArticle& last = ambdemo::demoArticles().back();
    // Typing alone does not look the article up; the Enter key does, and it fills in the code and
    // the price from the article's first price list.
    ed.artic[0].setFocus();
    ed.artic[0].type(last.codice);
    ed.artic[0].pressKey(forms::Key::Enter);
    EXPECT_EQ(vb::trim(ed.righe[1].codice), last.codice);
    EXPECT_EQ(ed.righe[1].prezzo, last.prezzo1);
    ed.quantita[0].userEdit("2");
    // Ticked only after the first row is entered, since it changes how the next entry is looked
    // up.
    ed.barcode.setValue(forms::CheckBox::Checked);
    ed.artic[1].setFocus();
    ed.artic[1].type(barcode);
    ed.artic[1].pressKey(forms::Key::Enter);
    EXPECT_EQ(ed.righe[2].numart, barcodeRecord);
    EXPECT_EQ(ed.artic[1].text(), barcode);
    ed.quantita[1].userEdit("1");

    host.answerNext(forms::MsgResult::No, "Stampare il preventivo?");
    rows.comando[ambpre::comandoSalva].click();
    ASSERT_TRUE(program.ambpre().visible());
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecRigaPrev> prv(err);
    ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
    ASSERT_TRUE(prv.open(companyFile("ambrelo.prv")));
    const long block = tot.read(CounterSlot::Preventivi).count;
    // The demo has four quotes, so a new one is stored as the fifth, at the end. Had it been
    // written over the deleted one, the count would still be 4.
    EXPECT_EQ(block, 5);
    const amb::archives::Preventivo q = amb::archives::leggipreventivo(prv, block);
    EXPECT_EQ(q.cliente, chosen);
    EXPECT_EQ(q.righe[1].quantita, 2);
    EXPECT_EQ(q.righe[2].articolo, barcodeRecord);
    EXPECT_EQ(q.righe[2].quantita, 1);
    // The new quote starts out neither accepted nor deleted, the same state the list shows as
    // open.
    EXPECT_EQ(q.evaso, 0);
    EXPECT_EQ(q.eliminato, 0);
    expectOnlyQuestions(host, {"Stampare il preventivo?"});
}

// The invoice to the public administration: its electronic-invoice window opens on the demo's
// settings and data, and its XML file is created in the settings' folder.
TEST_F(DemoTest, TheInvoiceToThePublicAdministrationGetsItsXmlFile)
{
    // Stands first, so that the demo is not even made where xmllint is needed and not installed.
    AMB_NEED_TOOLS("xmllint");
    ambtest::HeadlessHost host;
    host.setAutoAcknowledge(true);
    vb::Err err;
    ASSERT_TRUE(vb::writeTextFile(err, demo().programFile("ambrelo.prg"), {"=FTE", "=EMF"}));
    ambfte::Program program(host, demo(),
                            amb::launch::moduleArguments(amb::launch::readTokens(demo()), 0));
    program.start();
    // The fifth document of the list is the one to the public administration; its editor has a
    // title of its own and a button for the electronic invoice.
    program.ambfte().elenco.userClickCell(5, 2);
    ambfte::Ambftea& editor = program.ambftea();
    ASSERT_TRUE(editor.visible());
    EXPECT_EQ(editor.caption(), "Modifica dati fatturaPA emessa");
    ASSERT_TRUE(editor.bottone[10].visible());
    // Kept to be compared at the end: creating the file must not move the document's progressive
    // number on.
    const double progressivo = program.documento().progressivopa;
    EXPECT_GE(progressivo, 1);
    editor.bottone[10].click();
    ambfte::Ambftepa& form = program.ambftepa();
    ASSERT_TRUE(form.visible());
    EXPECT_EQ(form.Text2[20].text(), "COMUNE DI VALLEVERDE");
    EXPECT_EQ(vb::trim(form.fatturapa().get(amb::records::RecFatturaPA::codiceDestinatario)),
              "UFK7P3");
    EXPECT_EQ(form.Text2[16].text(), "1");
    form.comando[1].click();
    ASSERT_FALSE(host.messages().empty());
    EXPECT_EQ(host.lastMessage().title, "Fattura elettronica PA") << host.lastMessage().text;
    // The setting holds the folder as the programs write it, and resolve() turns it into the place
    // on this disk.
    const std::string folder = demo().resolve(ambdemo::cartellaFatturePa);
    // The name is made up of the country, the company's tax number and, after the underscore, a
    // number for the file.
    const std::string file = folder + "/IT04827310154_5.xml";
    ASSERT_TRUE(std::filesystem::exists(file)) << host.lastMessage().text;
    // Well-formed XML comes first, then the checks of the electronic-invoice format on the same
    // file.
    ambtest::expectWellFormedXml(file);
    ambtest::expectAcceptedFatturaPa(file);
    // Six instalments, the file's fourth carrying the last three: a payment in instalments.
    const std::string xml = vb::readFile(err, file);
    EXPECT_NE(xml.find("<CondizioniPagamento>TP01</CondizioniPagamento>"), std::string::npos);
    EXPECT_EQ(ambtest::leggiFatturaPa(xml).pagamenti.size(), 4u);
    EXPECT_EQ(program.documento().progressivopa, progressivo);
    // Drops the message that announced the file, which was expected. The loop at the end then sees
    // only what comes up while the window is closed.
    host.clearMessages();
    form.comando[4].click();
    EXPECT_TRUE(editor.visible());
    for (const auto& m : host.messages())
        ADD_FAILURE() << "message: " << m.text;
}

// The printed forms: the demo invoice prints through its layout and grid with the logo, and
// its PDF goes to the company's PDF folder; the fee note has its own layout and grid.
TEST_F(DemoTest, TheDemoInvoicePrintsWithItsLayoutGridAndLogoIntoThePdfFolder)
{
    const std::string logo = companyFile(ambdemo::demoLogo);
    vb::Err logoErr;
    // The logo must be a picture whose size can be read, 96 by 48 pixels, and not merely a file of
    // the right name.
    EXPECT_EQ(forms::pictureSize(vb::readFile(logoErr, logo)), (forms::PixelSize{96, 48}));
    EXPECT_FALSE(logoErr);
    for (int kind : {1, 2, 3, 5, 7}) {
        const auto layout =
            amb::layouts::readLayout(demo().companyFile(0, amb::layouts::layoutFileName(kind)));
        EXPECT_TRUE(layout.complete) << kind;
        EXPECT_EQ(
            layout.layout.record(amb::layouts::printGridRecord)[amb::layouts::layoutval::position],
            "1");
        const auto grid =
            amb::layouts::readGrid(demo().companyFile(0, amb::layouts::gridFileName(kind)));
        ASSERT_TRUE(grid.complete) << kind;
        // Items count from 1, so this is the index of the last one. In each of these grids the
        // logo must come last, as a picture with its full path.
        const int last = grid.grid.count();
        EXPECT_GT(last, 1);
        EXPECT_EQ(grid.grid.kind(last), amb::layouts::GridItemKind::Picture);
        EXPECT_EQ(grid.grid.text(last, amb::layouts::gridtext::text), logo);
    }
    const auto pdf = amb::archives::PdfSettings::read(demo(), 0);
    EXPECT_TRUE(pdf.complete);
    // Every kind, the customer orders and the reports and listings included.
    for (int kind = 1; kind <= static_cast<int>(amb::archives::PdfKind::Prospetti); ++kind)
        EXPECT_EQ(pdf.folder(static_cast<amb::archives::PdfKind>(kind)), ambdemo::demoPdfFolder)
            << kind;
    // The settings store the folder in the form the programs use. It has to exist on disk as well,
    // once resolved.
    EXPECT_TRUE(vb::folderExists(demo().resolve(ambdemo::demoPdfFolder)));

    ambtest::HeadlessHost host;
    vb::Err err;
    ASSERT_TRUE(vb::writeTextFile(err, demo().programFile("ambrelo.prg"), {"=FTE", "=EMF"}));
    ambfte::Program program(host, demo(),
                            amb::launch::moduleArguments(amb::launch::readTokens(demo()), 0));
    std::vector<std::string> started;
    // Records the command line in place of running it, and is set before the program starts.
    program.runProgram = program.startProgram = [&](const std::string& line) {
        started.push_back(line);
        return vb::ProcessStatus{};
    };
    program.start();
    program.ambfte().elenco.userClickCell(1, 2);
    ASSERT_TRUE(program.ambftea().visible());
    // Both answers are queued before the print button is clicked, as the questions come up inside
    // that click.
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(forms::MsgResult::Yes,
                    "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?");
    program.ambftea().bottone[5].click();
    EXPECT_EQ(program.ambftea().stampaeseguita, 1);
    vb::Err readErr;
    const std::string bytes = vb::readFile(readErr, amb::report::printFilePath(demo()));
    // The logo is the page's first drawing, a picture at its place, then the rows.
    EXPECT_NE(bytes.find("\r\n" + logo + "\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("Consulenza tecnica"), std::string::npos);
    EXPECT_NE(bytes.find("269,01"), std::string::npos);
    ASSERT_EQ(started.size(), 1u);
    // The command line separates its parts with commas: the print file, then the PDF to be made,
    // which begins with the demo's PDF folder. Each doubled backslash in the source stands for a
    // single one.
    EXPECT_NE(started[0].find(",c:\\ambdoc.rto,\\ambwin\\pdf\\ftr"), std::string::npos)
        << started[0];

    // The first due date and its amount are printed on the first line of the due dates' box
    // (240 to 257 mm, beside the VAT summary), the date at its left and the amount at its right.
    amb::report::PrintFileReader in(readErr);
    ASSERT_TRUE(in.open(amb::report::printFilePath(demo())));
    std::vector<std::string> dueLine;
    std::vector<std::string> dueX;
    std::vector<amb::report::RecStampa> boxes;
    std::vector<amb::report::RecStampa> texts;
    amb::report::RecStampa r;
    // Goes once through the print records: rectangles are kept as possible frames, texts as
    // possible captions, and texts at height 244 also as the line of the first due date.
    // Coordinates are stored as text, hence the comparison with "244".
    while (in.read(r)) {
        // Empty for a type that is not known. An empty optional is unequal to both kinds, so such
        // a record is passed over.
        const std::optional<amb::report::RecordKind> kind = amb::report::kindOf(r.tipo);
        if (kind == amb::report::RecordKind::Rectangle)
            boxes.push_back(r);
        if (kind != amb::report::RecordKind::Text)
            continue;
        texts.push_back(r);
        if (vb::trim(r.y1) == "244") {
            dueLine.push_back(vb::trim(r.testo));
            dueX.push_back(vb::trim(r.x1));
        }
    }
    EXPECT_FALSE(in.truncated());
    if (readErr.code() == vb::ErrorCode::InputPastEnd)
        readErr.clear(); // the end of the file
    // The expected date is the working date of the installation, asked from the demo, and not
    // directly that of the system.
    const std::string today = vb::today(demo()).format();
    // Fields in their order: the amount, ending at 190 mm, then the date from 124 mm.
    ASSERT_EQ(dueLine, (std::vector<std::string>{"269,01", today}));
    // The amount is aligned to the right, so its left edge depends on the width of the digits. It
    // is only required to lie between 170 and 190, while the date has the fixed start 124.
    const double amountX = amb::archives::valvirgola(dueX[0]);
    EXPECT_GT(amountX, 170);
    EXPECT_LT(amountX, 190);
    EXPECT_EQ(dueX[1], "124");

    // Both inside one frame of the page, under its captions "Scadenze" and "Importo".
    auto mm = [](const std::string& v) { return amb::archives::valvirgola(v); };
    // Says whether a point lies inside a box. The comparisons are strict, so a point on the border
    // is outside.
    auto holds = [&](const amb::report::RecStampa& box, double x, double y) {
        return mm(box.x1) < x && x < mm(box.x2) && mm(box.y1) < y && y < mm(box.y2);
    };
    // One box has to hold both points. The date is tested at 124.5, half a millimetre into its
    // text, so that a frame whose left side is at 124 still counts. If several boxes fit, the last
    // one is used.
    const amb::report::RecStampa* frame = nullptr;
    for (const amb::report::RecStampa& b : boxes)
        if (holds(b, 124.5, 244) && holds(b, amountX, 244))
            frame = &b;
    ASSERT_NE(frame, nullptr) << "no frame around the due date and its amount";
    for (const char* caption : {"Scadenze", "Importo"}) {
        // A caption must have the exact text and start inside the same frame, again tested half a
        // millimetre in from its left edge.
        const auto t = std::find_if(texts.begin(), texts.end(), [&](const auto& x) {
            return vb::trim(x.testo) == caption && holds(*frame, mm(x.x1) + 0.5, mm(x.y1));
        });
        ASSERT_NE(t, texts.end()) << caption << " is not inside the frame";
        // Heights grow down the page, so the smaller value stands higher.
        EXPECT_LT(mm(t->y1), 244) << caption << " stands above the first due date";
    }
}

// Every kind of document has its mail text, naming its own document and signed by the
// company, so that a mailed PDF goes with a subject and a body.
TEST_F(DemoTest, EveryDocumentKindHasItsOwnMailText)
{
    // Collects the subjects so that a text used for two kinds of document fails at the second.
    std::set<std::string> subjects;
    // A kind without a mail text has an empty file name and is passed over.
    for (int kind = 1; kind <= 11; ++kind) {
        const std::string name = amb::layouts::emailFileName(kind);
        if (name.empty())
            continue;
        SCOPED_TRACE(kind);
        const amb::layouts::EmailText mail = amb::layouts::readEmailText(companyFile(name.c_str()));
        EXPECT_FALSE(mail.subject.empty());
        EXPECT_TRUE(subjects.insert(mail.subject).second) << mail.subject;
        // Searching backwards from position 0 can only match at the very beginning, so this asks
        // whether the body starts with the greeting.
        EXPECT_EQ(mail.body.rfind("Gentile ", 0), 0u) << mail.body;
        EXPECT_NE(mail.body.find(ambdemo::demoCompany().denominazione), std::string::npos);
    }
    // Different subjects alone would not show two texts stored under each other's names; this ties
    // one file to its document.
    EXPECT_EQ(amb::layouts::readEmailText(companyFile("ambrelo.lxf")).subject, "Fattura");
}

// The order register on the demo shows an order in each state, stored through the order
// writer: open, fulfilled (its rows delivered), deleted, and a second open one whose goods are
// not committed; a compaction that keeps the fulfilled orders drops the deleted one.
TEST_F(DemoTest, TheOrderRegisterShowsOpenFulfilledAndDeletedOrders)
{
    // Reads the orders both from the list and from the archive, then compacts and reads the list
    // and the counters again.
    ambtest::HeadlessHost host;
    host.setAutoAcknowledge(true);
    amborc::Program program(host, demo(),
                            amb::launch::moduleArguments(amb::launch::readTokens(demo()), 0));
    program.start();
    amborc::Amborc& list = program.amborc();
    // Four orders and the empty row at the end.
    ASSERT_EQ(list.righepresenti(), 5);
    const auto cell = [&](int r, int c) { return vb::trim(list.elenco.textMatrix(r, c)); };
    const auto customer = [&](int n) {
        return vb::trim(customers()[static_cast<size_t>(n - 1)].ragsoc1);
    };
    EXPECT_EQ(cell(1, 1), "1");
    EXPECT_EQ(cell(1, 3), customer(1));
    EXPECT_EQ(cell(1, 4), "Ordine materiale per cantiere");
    EXPECT_EQ(cell(2, 1), "2");
    EXPECT_EQ(cell(2, 3), customer(2));
    EXPECT_EQ(cell(2, 5), "EVASO");
    EXPECT_EQ(cell(3, 3), "Ordine eliminato");
    EXPECT_EQ(cell(4, 1), "4");
    EXPECT_EQ(cell(4, 3), customer(4));
    EXPECT_EQ(cell(4, 4), "Ordine per ristrutturazione negozio");
    vb::Err err;
    vb::Archive<amb::records::RecRigaOrd> orc(err);
    ASSERT_TRUE(orc.open(companyFile("ambrelo.orc")));
    const amb::archives::Ordine open = amb::archives::leggiordine(orc, 1);
    EXPECT_GT(open.righe[1].articolo, 0);
    // The set of keys, taken with its extended description's line below it.
    EXPECT_EQ(open.righe[3].articolo, 4);
    // Article 0 means a row with text only. The description follows the article it belongs to, and
    // the delivery note comes after it as row 5.
    EXPECT_EQ(open.righe[4].articolo, 0);
    EXPECT_EQ(open.righe[4].descrizione, "Misure da 6 a 22 mm, in astuccio");
    EXPECT_EQ(open.righe[5].descrizione, "Consegna in cantiere");
    const amb::archives::Ordine fulfilled = amb::archives::leggiordine(orc, 2);
    EXPECT_GT(fulfilled.righe[1].quantita, 0);
    // In an order evaso is a quantity for each row, not a yes or no as in a quote: the row is
    // fulfilled when all that was ordered has been delivered.
    EXPECT_EQ(fulfilled.righe[1].evaso, fulfilled.righe[1].quantita);
    // The mark of deletion is on each record that was read for the order, not on the first alone.
    for (const auto& r : amb::archives::leggiordine(orc, 3).letti)
        ASSERT_EQ(r.eliminato, 1);
    const amb::archives::Ordine second = amb::archives::leggiordine(orc, 4);
    EXPECT_FALSE(second.impegnati);
    EXPECT_EQ(second.righe[1].articolo, 3);

    host.answerNext(forms::MsgResult::No, "Eliminare anche gli ordini evasi?");
    host.answerNext(forms::MsgResult::Yes, "Confermi?");
    list.srtt[1].click();
    ASSERT_EQ(list.righepresenti(), 4);
    // The order in row 2 stays where it is, and the fourth moves up into the place of the deleted
    // one.
    EXPECT_EQ(cell(2, 5), "EVASO");
    EXPECT_EQ(cell(3, 4), "Ordine per ristrutturazione negozio");
    amb::archives::CountersFile tot(err);
    ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
    EXPECT_EQ(tot.read(CounterSlot::OrdiniClienti).count, 3);
    // The count of records falls to 3, but the last number given stays 4: compacting does not turn
    // the numbering back.
    EXPECT_EQ(tot.read(CounterSlot::OrdiniClienti).lastNumber, 4);
    expectOnlyQuestions(host, {"Eliminare anche gli ordini evasi?", "Confermi?"});
}

// On the demo, as a new user would: a new order from "Selezione cliente" that imports the
// open demo order's lines and is saved; a stored order given another customer; a compaction.
TEST_F(DemoTest, AnOrderIsWrittenFromAnImportedOrderAndAnotherGetsANewCustomer)
{
    ambtest::HeadlessHost host;
    host.setAutoAcknowledge(true);
    amborc::Program program(host, demo(),
                            amb::launch::moduleArguments(amb::launch::readTokens(demo()), 0));
    program.start();
    amborc::Amborc& list = program.amborc();
    list.bottone[amborc::bottoneNuovo].click();
    amborc::Amborcx& header = program.amborcx();
    ASSERT_TRUE(header.visible());
    // The number proposed follows the last one given in the demo, 4.
    EXPECT_EQ(header.Text3[0].text(), "5");
    header.Text3[3].setText("ORDINE DAL DEMO");
    header.bottone[1].click();
    amborc::Amborcs& rows = program.amborcs();
    ASSERT_TRUE(rows.visible());
    // The form for choosing an order is modal, so it opens and closes inside the click on the
    // import. What to do in it must be registered beforehand, under the form's name, and the cast
    // relies on that name belonging to this type.
    host.whenModal("ambpref", [](forms::Form& f) {
        static_cast<amb::ambpref::Ambpref&>(f).elenco.userClickCell(1, 1);
    });
    rows.comando[amborc::righeImportaOrdine].click();
    // Row 5 of the first demo order is now row 5 here, so the text rows are imported along with
    // the articles.
    EXPECT_EQ(vb::trim(rows.righe.righe[5].descrizione), "Consegna in cantiere");
    host.answerNext(forms::MsgResult::No, "Stampare l'ordine?");
    rows.comando[amborc::righeSalva].click();
    ASSERT_TRUE(list.visible());
    vb::Err err;
    vb::Archive<amb::records::RecRigaOrd> orc(err);
    ASSERT_TRUE(orc.open(companyFile("ambrelo.orc")));
    const amb::archives::Ordine written = amb::archives::leggiordine(orc, 5);
    EXPECT_EQ(written.numero, "5");
    EXPECT_EQ(written.testi[0][0], "ORDINE DAL DEMO");
    // Compared with the source order instead of a fixed number, so the check holds whichever
    // article the demo puts first.
    EXPECT_EQ(written.righe[1].articolo, amb::archives::leggiordine(orc, 1).righe[1].articolo);
    EXPECT_EQ(vb::trim(list.elenco.textMatrix(5, 4)), "ORDINE DAL DEMO");

    // The open demo order goes to the second customer.
    list.elenco.userClickCell(1, 1);
    program.amborcz().comando[amborc::comandoCliente].click();
    const int16_t before = program.codcliente;
    // Goes to position 2 from position 1 and to position 1 from anywhere else. The choice
    // therefore differs from the present customer without knowing where that one stands.
    program.amborcm().HScroll1.setValue(program.amborcm().HScroll1.value() == 1 ? 2 : 1);
    program.amborcm().bottone[1].click();
    const int16_t chosen = program.codcliente;
    EXPECT_NE(chosen, before);
    host.answerNext(forms::MsgResult::No, "Stampare l'ordine?");
    program.amborcz().comando[amborc::comandoSalva].click();
    ASSERT_TRUE(list.visible());
    // Read through the archive opened before this save, which must show the order as it is now
    // stored.
    EXPECT_EQ(amb::archives::leggiordine(orc, 1).cliente, chosen);

    host.answerNext(forms::MsgResult::No, "Eliminare anche gli ordini evasi?");
    host.answerNext(forms::MsgResult::Yes, "Confermi?");
    list.srtt[1].click();
    // Five orders less the deleted one are four, and the empty row makes five. The new order moves
    // up from row 5 to row 4.
    EXPECT_EQ(list.righepresenti(), 5);
    EXPECT_EQ(vb::trim(list.elenco.textMatrix(4, 4)), "ORDINE DAL DEMO");
    expectOnlyQuestions(host,
                        {"Stampare l'ordine?", "Eliminare anche gli ordini evasi?", "Confermi?"});
}

