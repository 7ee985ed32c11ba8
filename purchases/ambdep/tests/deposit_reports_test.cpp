// The deposit program's report windows opened from the register over the deposit archive: the
// customer cards with every deposit of each customer, their delivered and returned totals and
// their printouts; the list, the schedule and the article cards with the deposit texts; each
// window closing back to the register.

#include "purchases/ambdep/tests/ambdep_fixture.h"

#include "common/docreports/docreports.h"
#include "common/docreports/tests/custody_checks.h"
#include "common/testing/custody_store.h"
#include "platform/testing/failing_reads.h"
#include "platform/vb/date.h"
#include "platform/vb/working_date.h"

namespace {

using custodytest::cellOf;
using custodytest::Finestra;

class DepositReports : public custodytest::ReportsOf<DepositProgram>
{
protected:
    // Deposit 1 of ROSSI MARIO: ten screws, 4 of them back, and two boxes without article;
    // deposit 2 of VERDI LUCA: three screws, annulled.
    void SetUp() override
    {
        ReportsOf::SetUp();
        vb::Err err;
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(15, 3, 2024)));
        auto d = ambtest::custodia("D1", 1, "20240315", "RIF UNO");
        d.documento.righe[1].articolo = 1;
        d.documento.righe[1].descrizione = "VITE";
        d.documento.righe[1].quantita = 10;
        d.documento.righe[2].descrizione = "IMBALLO";
        d.documento.righe[2].quantita = 2;
        ASSERT_EQ(
            ambtest::storeCustody(install(), amb::archives::varianteDeposito, "ambrelo.dep", d), 1);
        d = ambtest::custodia("D2", 2, "20240316", "RIF DUE");
        d.documento.righe[1].articolo = 1;
        d.documento.righe[1].quantita = 3;
        ASSERT_EQ(
            ambtest::storeCustody(install(), amb::archives::varianteDeposito, "ambrelo.dep", d), 2);
        change("ambrelo.dep", 1, [](amb::records::RecRigaOrd& r) { r.evaso = 4; });
        change("ambrelo.dep", 201, [](amb::records::RecRigaOrd& r) { r.eliminato = 1; });
        startProgram();
        standInPdf();
    }
};

TEST_F(DepositReports, TheCustomerCardsListEveryDepositOfEachCustomerWithItsTotals)
{
    auto& w = dynamic_cast<amb::docreports::Ambston&>(open(ambdep::bottoneSchedeClienti));
    EXPECT_EQ(w.caption(), "Schede clienti");
    EXPECT_EQ(w.Label1[0].caption(), "Dal deposito numero");
    EXPECT_EQ(w.Label1[1].caption(), "Dal deposito numero");
    EXPECT_EQ(w.Label3[0].caption(), "Dal cliente");
    EXPECT_EQ(w.Label3[1].caption(), "Al cliente");
    EXPECT_EQ(w.Text1[0].text(), "1");
    EXPECT_EQ(w.Text1[1].text(), "2");
    EXPECT_EQ(cellOf(w, 2, 0), "clienti e/o i depositi e clic sul bottone");
    EXPECT_EQ(w.elenco.cols(), 9);
    custodytest::expectHeadings(
        w, {"Cliente", "Deposito", "Data", "Descrizione", "Articolo", "Consegnato", "Reso"});

    w.bottone[4].click();
    // The annulled deposit of VERDI LUCA is listed too.
    const std::vector<std::vector<std::string>> expected = {
        {"ROSSI MARIO", "D1", "15/03/2024", "RIF UNO", "VITE Articolo VITE", "10,00", "4,00", "",
         "1"},
        {"", "D1", "15/03/2024", "", "IMBALLO", "2,00", "", "", ""},
        {"", "", "", "Totale", "", "12,00", "4,00", "", ""},
        {"", "", "", "", "", "", "", "", ""},
        {"VERDI LUCA", "D2", "16/03/2024", "RIF DUE", "VITE Articolo VITE", "3,00", "", "", "2"},
        {"", "", "", "Totale", "", "3,00", "", "", ""},
    };
    ASSERT_EQ(w.righe(), 8);
    custodytest::expectRows(w, expected);
    EXPECT_EQ(w.elenco.rows(), 28);

    // Only VERDI from the name bounds; only deposit 1 from the number bounds.
    w.t_inizio.setText("verdi");
    w.bottone[4].click();
    EXPECT_EQ(cellOf(w, 1, 0), "VERDI LUCA");
    EXPECT_EQ(w.righe(), 4);
    w.t_inizio.setText("");
    w.Text1[1].setText("1");
    w.bottone[4].click();
    EXPECT_EQ(cellOf(w, 1, 0), "ROSSI MARIO");
    EXPECT_EQ(w.righe(), 5);

    custodytest::expectPrintouts(w, host, install(), started,
                                 {ambdep::bottoneSchedeClienti,
                                  "Schede clienti",
                                  {},
                                  "Stampa schede clienti",
                                  "schedeclienti.pdf"},
                                 {"Schede clienti", "Cliente", "Deposito", "Descrizione",
                                  "Articolo", "Consegnato", "Reso", "ROSSI MARIO", "RIF UNO",
                                  "IMBALLO", "12,00", "4,00"});
    close(w);
}

// The cards read the name index, the customers, the deposits and the articles: one that cannot
// be read leaves the grid empty and is said naming its archive.
TEST_F(DepositReports, CardsWhoseArchivesCannotBeReadListNothingAndSayTheFile)
{
    auto& files = program->files();
    const ambtest::ArchiveCase cases[] = {{"name index", "ambrelo.src", files.src.file()},
                                          {"customers", "ambrelo.cli", files.cli.file()},
                                          {"deposits", "ambrelo.dep", files.arc.file()},
                                          {"articles", "ambrelo.art", files.art.file()}};
    auto& w = dynamic_cast<amb::docreports::Ambston&>(open(ambdep::bottoneSchedeClienti));
    for (const auto& c : cases) {
        w.bottone[4].click();
        ASSERT_EQ(cellOf(w, 1, 0), "ROSSI MARIO") << c.file;
        ambtest::failReads(c.archive);
        host.clearMessages();
        host.setAutoAcknowledge(true);
        w.bottone[4].click();
        ASSERT_EQ(host.messages().size(), 1u) << c.file;
        EXPECT_NE(host.lastMessage().text.find(companyFile(c.file)), std::string::npos)
            << host.lastMessage().text;
        EXPECT_EQ(cellOf(w, 1, 0), "") << c.file;
        const std::string path = c.archive.path();
        ASSERT_TRUE(c.archive.open(path)) << c.file; // reads work again
    }
    close(w);
}

TEST_F(DepositReports, TheListScheduleAndArticleCardsCarryTheDepositTexts)
{
    expectWindows(
        {
            {ambdep::bottoneElenco,
             "Elenco depositi",
             {"Deposito", "Data", "Descrizione deposito", "Cliente", "Articolo", "Consegnato",
              "reso"},
             "Stampa elenco depositi",
             "elencodepositi.pdf"},
            {ambdep::bottoneScadenziario,
             "Scadenziario depositi",
             {"Deposito", "Data", "Descrizione deposito", "Evasione", "Cliente", "Articolo",
              "Consegnato", "reso"},
             "Stampa scadenziario depositi",
             "scadenziariodepositi.pdf"},
            {ambdep::bottoneSchedeArticoli,
             "Schede articoli",
             {"Articolo", "Deposito", "Data", "Descrizione", "Cliente", "Consegnato", "Reso"},
             "Stampa schede articoli",
             "schedearticoli.pdf"},
        },
        "Dal deposito numero", "D1");
    // The list, line by line: the open deposit's rows, the annulled one left out.
    auto& elenco = dynamic_cast<amb::docreports::Ambstoe&>(open(ambdep::bottoneElenco));
    EXPECT_EQ(elenco.Combo1.text(), "Tutti i depositi");
    elenco.Combo2.setListIndex(1);
    EXPECT_EQ(cellOf(elenco, 1, 0), "D1");
    EXPECT_EQ(cellOf(elenco, 1, 5), "10,00");
    EXPECT_EQ(cellOf(elenco, 1, 6), "4,00");
    EXPECT_EQ(cellOf(elenco, 2, 4), "IMBALLO");
    EXPECT_EQ(cellOf(elenco, 3, 0), "");
    elenco.Combo1.setListIndex(2);
    EXPECT_EQ(elenco.Combo1.text(), "Solo depositi estinti");
    EXPECT_EQ(cellOf(elenco, 1, 0), "");
    close(elenco);
}

TEST_F(DepositReports, TheReportWindowsKeepTheirControlsInsideWithoutCoveringEachOther)
{
    expectLaidOut();
}

} // namespace
