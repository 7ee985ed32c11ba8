// The processing program's report windows opened from the register over the entries: the
// customer cards with the processing texts, received and returned quantities and their
// printouts; the list, the schedule and the article cards with the processing texts; each
// window closing back to the register.

#include "purchases/amblav/tests/amblav_fixture.h"

#include "common/docreports/docreports.h"
#include "common/docreports/tests/custody_checks.h"
#include "common/testing/custody_store.h"
#include "platform/vb/date.h"
#include "platform/vb/working_date.h"

namespace {

using custodytest::cellOf;
using custodytest::Finestra;

class ProcessingReports : public custodytest::ReportsOf<LavProgram>
{
protected:
    // Entry L1 of ROSSI MARIO: six moulds, two of them returned; entry L2 of VERDI LUCA:
    // annulled.
    void SetUp() override
    {
        ReportsOf::SetUp();
        vb::Err err;
        // The working date is fixed before the program starts, so the tests do not depend on the
        // day they run.
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(15, 3, 2024)));
        putCustomer(1, "ROSSI MARIO");
        putCustomer(2, "VERDI LUCA");
        putArticle(1, "STAMPO", 0);
        auto d = ambtest::custodia("L1", 1, "20240315", "DDT CLIENTE 9");
        d.documento.righe[1].articolo = 1;
        d.documento.righe[1].quantita = 6;
        const auto& v = amb::archives::varianteLavorazione;
        // The value returned is the entry's number, 1 here and 2 for the next; the record numbers
        // changed below rest on these.
        ASSERT_EQ(ambtest::storeCustody(install(), v, "ambrelo.lav", d), 1);
        d = ambtest::custodia("L2", 2, "20240316", "DDT CLIENTE 10");
        // This row has a description and no article, so the cards show the bare text, against
        // "STAMPO Articolo STAMPO" for the first entry.
        d.documento.righe[1].descrizione = "TELAIO";
        d.documento.righe[1].quantita = 1;
        ASSERT_EQ(ambtest::storeCustody(install(), v, "ambrelo.lav", d), 2);
        // Returned quantity and annulment are set directly on the records: record 1 is the first
        // row of entry 1, record 201 the first row of entry 2, 200 records further on.
        change("ambrelo.lav", 1, [](amb::records::RecRigaOrd& r) { r.evaso = 2; });
        change("ambrelo.lav", 201, [](amb::records::RecRigaOrd& r) { r.eliminato = 1; });
        startProgram();
        standInPdf();
    }
};

TEST_F(ProcessingReports, TheCustomerCardsTakeTheProcessingTexts)
{
    // The cast to a reference throws if the button opens another kind of window, which fails the
    // test at once.
    auto& w = dynamic_cast<amb::docreports::Ambston&>(open(amblav::bottoneSchedeClienti));
    EXPECT_EQ(w.caption(), "Schede clienti");
    EXPECT_EQ(w.Label1[0].caption(), "Dalla lavorazione  numero");
    EXPECT_EQ(w.Label1[1].caption(), "Alla lavorazione  numero");
    // Until the cards are computed the grid holds instructions for the user, in the wording of
    // this program.
    EXPECT_EQ(cellOf(w, 2, 0), "clienti e/o le lavorazioni e clic sul bottone");
    custodytest::expectHeadings(
        w, {"Cliente", "Lavoro", "Data", "Descrizione", "Articolo", "Quantità", "Evaso"});
    w.bottone[4].click();
    // L1 shows 6 received and 2 returned, with the same figures in its total. The annulled L2 is
    // listed and totalled as well, with its zero returned quantity left blank. The last column
    // carries the entry's number, 1 or 2.
    const std::vector<std::vector<std::string>> expected = {
        {"ROSSI MARIO", "L1", "15/03/2024", "DDT CLIENTE 9", "STAMPO Articolo STAMPO", "6,00",
         "2,00", "", "1"},
        {"", "", "", "Totale", "", "6,00", "2,00", "", ""},
        {"", "", "", "", "", "", "", "", ""},
        {"VERDI LUCA", "L2", "16/03/2024", "DDT CLIENTE 10", "TELAIO", "1,00", "", "", "2"},
        {"", "", "", "Totale", "", "1,00", "", "", ""},
    };
    // Seven rows are the heading, the five lines above and one more that the table does not spell
    // out.
    ASSERT_EQ(w.righe(), 7);
    custodytest::expectRows(w, expected);
    custodytest::expectPrintouts(
        w, host, install(), started,
        {amblav::bottoneSchedeClienti,
         "Schede clienti",
         {},
         "Stampa schede clienti",
         "schedeclienti.pdf"},
        {"Schede clienti", "Lavoro", "Quantità", "Evaso", "ROSSI MARIO", "TELAIO", "6,00"});
    close(w);
}

TEST_F(ProcessingReports, TheListScheduleAndArticleCardsCarryTheProcessingTexts)
{
    // One line per window: its register button, caption, column headings, print title and PDF
    // name. The range label and the entry L1 after the table serve the three windows alike.
    expectWindows(
        {
            {amblav::bottoneElenco,
             "Elenco lavorazioni",
             {"Lavoro", "Data", "Descrizione ordine", "Cliente", "Articolo", "Quantità", "Evaso"},
             "Stampa elenco lavorazioni",
             "elencolavorazioni.pdf"},
            {amblav::bottoneScadenziario,
             "Scadenziario lavorazioni",
             {"Lavoro", "Data", "Descrizione lavorazione", "Evasione", "Cliente", "Articolo",
              "Quantità", "Evaso"},
             "Stampa scadenziario lavorazioni",
             "scadenziariolavorazioni.pdf"},
            {amblav::bottoneSchedeArticoli,
             "Schede articoli",
             {"Articolo", "Lavoro", "Data", "Descrizione", "Cliente", "Quantità", "Evaso"},
             "Stampa schede articoli",
             "schedearticoli.pdf"},
        },
        "Dalla lavorazione  numero", "L1");
    auto& elenco = dynamic_cast<amb::docreports::Ambstoe&>(open(amblav::bottoneElenco));
    // The order matters, since the filters are compared by their index in the combo, 0 to 2.
    const std::vector<std::string> filtri{"Tutte le lavorazioni", "Solo lavorazioni da evadere",
                                          "Solo lavorazioni evase"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(elenco.Combo1.list(i), filtri[static_cast<size_t>(i)]);
    close(elenco);
}

TEST_F(ProcessingReports, TheReportWindowsKeepTheirControlsInsideWithoutCoveringEachOther)
{
    expectLaidOut();
}

} // namespace
