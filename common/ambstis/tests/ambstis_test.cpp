#include "common/ambstis/ambstis.h"

#include "common/records/journal.h"
#include "common/report/print_file.h"
#include "platform/forms/application.h"
#include "platform/testing/failed_reads_table.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecConto;
using amb::records::RecMovimento;
using amb::records::RigaMovimento;

// The card hosted by a program that is not the customer program: a supplier's account.
class SupplierLedgerCard : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        ambtest::InstallationTest::SetUp();
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        ASSERT_TRUE(con.open(companyFile("ambrelo.con")));
        account(1, "40020003", "BIANCHI FORNITURE");
        account(2, "60010001", "ACQUISTI");
        setCount(CounterSlot::Conti, 2);
        // A purchase invoice credits the supplier, its payment debits it.
        entry(1, "20240115", "FATTURA ACQUISTO 7", {{1, "40020003", 244}, {0, "60010001", 200}});
        entry(2, "20240301", "PAGAMENTO", {{0, "40020003", 44}, {1, "18010001", 44}});
        entry(3, "20240410", "ALTRO CONTO", {{0, "60010001", 5}});
        setCount(CounterSlot::MovimentiContabili, 3);
        settings.caricaconfig();
        card = std::make_unique<amb::ambstis::Ambstis>(amb::ambstis::LedgerCardContext{
            app, install(), company, settings, tot, con, codconto, desconto, run});
    }
    void TearDown() override
    {
        card.reset();
        ambtest::InstallationTest::TearDown();
    }
    void account(long n, const std::string& code, const std::string& name)
    {
        RecConto a;
        a.codice = code;
        a.descrizione = name;
        ASSERT_TRUE(con.put(n, a));
    }
    void setCount(CounterSlot slot, long n)
    {
        auto c = tot.read(slot);
        c.count = static_cast<int16_t>(n);
        ASSERT_TRUE(tot.write(slot, c));
    }
    void entry(long n, const std::string& date, const std::string& text,
               const std::vector<RigaMovimento>& rows)
    {
        RecMovimento e;
        e.data = date;
        e.descrizione = text;
        for (size_t k = 0; k < rows.size(); ++k)
            e.setRiga(static_cast<int>(k) + 1, rows[k]);
        vb::Err err;
        vb::Archive<RecMovimento> gio(err);
        ASSERT_TRUE(gio.open(companyFile("ambrelo.gio")));
        ASSERT_TRUE(gio.put(n, e));
    }
    std::string cell(int r, int c) { return card->elenco.textMatrix(r, c); }

    ambtest::HeadlessHost host;
    forms::Application app{host};
    int company = 0;
    amb::printing::Settings settings{install(), 0};
    vb::Err err;
    amb::archives::CountersFile tot{err};
    vb::Archive<RecConto> con{err};
    std::string codconto = "40020003";
    std::string desconto = "BIANCHI FORNITURE";
    amb::report::ProgramRun run = [](const std::string&) { return vb::ProcessStatus{}; };
    std::unique_ptr<amb::ambstis::Ambstis> card;
};

TEST_F(SupplierLedgerCard, ListsTheSuppliersAccountWithTheOtherRowsOnRequest)
{
    card->show();
    EXPECT_EQ(card->caption(), "40.02.0003 BIANCHI FORNITURE");
    card->text1[0].setText("01/01/2024");
    card->text1[1].setText("31/12/2024");
    card->text1[2].setText("01/01/2024");
    card->regi.setValue(1);
    card->elaboramastrino();
    EXPECT_EQ(cell(1, 2), "Riporto iniziale");
    EXPECT_EQ(cell(2, 0), "1");
    EXPECT_EQ(cell(2, 4), "244,00");
    EXPECT_EQ(cell(2, 5), "-244,00");
    // The other row of the entry, named from the chart.
    EXPECT_EQ(vb::trim(cell(3, 2)), "60.01.0001 ACQUISTI");
    EXPECT_EQ(cell(3, 3), "(200,00)");
    EXPECT_EQ(cell(4, 0), "2");
    EXPECT_EQ(cell(4, 3), "44,00");
    EXPECT_EQ(cell(4, 5), "-200,00");
    // An account missing from the chart is shown by its code alone.
    EXPECT_EQ(vb::trim(cell(5, 2)), "18.01.0001");
    EXPECT_EQ(cell(6, 2), "A riportare");
    EXPECT_EQ(cell(6, 3), "44,00");
    EXPECT_EQ(cell(6, 4), "244,00");
    EXPECT_EQ(card->righe(), 7);
}

// A card without entries in its period still prints its title with the account and the period.
TEST_F(SupplierLedgerCard, ACardWithoutEntriesPrintsItsAccountAndPeriod)
{
    card->show();
    card->text1[0].setText("01/01/2023");
    card->text1[1].setText("31/12/2023");
    card->text1[2].setText("01/01/2023");
    card->elaboramastrino();
    EXPECT_EQ(card->righe(), 1);
    // Into the print file; the PDF program of the test makes no file.
    host.answerNext(forms::MsgResult::Ok, "Il file mastrino.pdf non è stato creato.");
    card->bottone[1].click();
    const std::string printed = readBytes(amb::report::printFilePath(install()));
    for (const char* wanted :
         {"40.02.0003 BIANCHI FORNITURE", "Nessun movimento dal 01/01/2023 al 31/12/2023"})
        EXPECT_NE(printed.find(wanted), std::string::npos) << wanted << "\n" << printed;
}

// A journal that is not there gives an empty card; one that is there but cannot be read gives
// no card and is said, naming the file.
TEST_F(SupplierLedgerCard, AnUnreadableJournalIsSaidAndAMissingOneGivesAnEmptyCard)
{
    for (const bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "missing" : "a folder in its place");
        std::filesystem::remove_all(companyFile("ambrelo.gio"));
        host.clearMessages();
        if (!missing) {
            std::filesystem::create_directory(companyFile("ambrelo.gio"));
            host.answerNext(forms::MsgResult::Ok);
        }
        card->show();
        card->text1[0].setText("01/01/2024");
        card->text1[1].setText("31/12/2024");
        card->text1[2].setText("01/01/2024");
        card->elaboramastrino();
        EXPECT_EQ(cell(1, 2), "");
        if (missing) {
            EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
        } else {
            ASSERT_EQ(host.messages().size(), 1u);
            EXPECT_NE(host.lastMessage().text.find(companyFile("ambrelo.gio")), std::string::npos)
                << host.lastMessage().text;
        }
    }
}

// With the other rows asked for, an account the chart cannot give is said once naming the chart
// and the card shows no line (no other row without its name, no totals); readable again, the
// same card shows them named.
TEST_F(SupplierLedgerCard, AnAccountThatCannotBeReadIsSaidAndNoLineIsShown)
{
    card->show();
    card->text1[0].setText("01/01/2024");
    card->text1[1].setText("31/12/2024");
    card->text1[2].setText("01/01/2024");
    card->regi.setValue(1);
    const ambtest::ArchiveCase cases[] = {{"the chart", "ambrelo.con", con.file()}};
    host.setAutoAcknowledge(true);
    ambtest::eachFailedRead(
        host, cases, [&](const char* f) { return companyFile(f); }, {},
        [&] {
            card->elaboramastrino();
            EXPECT_EQ(card->righe(), 0);
            for (int c = 0; c < 6; ++c)
                EXPECT_EQ(vb::trim(cell(1, c)), "") << c;
        });
    host.setAutoAcknowledge(false);
    host.clearMessages();
    card->elaboramastrino();
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(vb::trim(cell(3, 2)), "60.01.0001 ACQUISTI");
    EXPECT_EQ(card->righe(), 7);
}

} // namespace
