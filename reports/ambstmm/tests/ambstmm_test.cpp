// The warehouse movements list over the headless host, with the movements, articles, customers
// and suppliers written straight into the files.
#include "common/records/movement.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstmm/ambstmm.h"
#include "reports/ambstmm/program.h"

#include "reports/testing/fake_pdf_program.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using amb::records::RecMovMag;
using Rows = std::vector<std::string>;

// A test writes its movements first. startProgram then opens the window, sets the year 2024 and
// fills the list again, because the fill made at the start used the dates the window opened with.
class MovementsListTest : public ambtest::ArchivesTest
{
protected:
    // By default a movement is of article 1, names nobody and is not cancelled. Records are
    // numbered in the order of the calls.
    long movement(const std::string& data, const std::string& descrizione, int tipo,
                  double quantita, int articolo = 1, int anagrafica = 0, int annullato = 0)
    {
        RecMovMag m;
        m.data = data;
        m.descrizione = descrizione;
        m.tipo = static_cast<int16_t>(tipo);
        m.quantita = quantita;
        m.articolo = static_cast<int16_t>(articolo);
        m.anagrafica = static_cast<int16_t>(anagrafica);
        m.annullato = static_cast<int16_t>(annullato);
        return putMovement(m);
    }
    void startProgram()
    {
        ambtest::startModule(program, host, install());
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(window().visible());
        window().text1[0].setText("01/01/2024");
        window().text1[1].setText("31/12/2024");
        window().bottone[4].click();
    }
    ambstmm::Ambstmm& window() { return program->ambstmm(); }
    std::string cell(int r, int c) { return vb::trim(window().elenco.textMatrix(r, c)); }
    // Joins columns 0 to 6 of each filled row, the total row included. Column 7 repeats the record
    // number and is checked apart.
    Rows rows()
    {
        Rows out;
        for (int r = 1; r < window().righe(); ++r) {
            std::string line;
            for (int c = 0; c <= 6; ++c)
                line += (c ? " | " : "") + cell(r, c);
            out.push_back(line);
        }
        return out;
    }

    ambtest::HeadlessHost host;
    std::unique_ptr<ambstmm::Program> program;
};

TEST_F(MovementsListTest, ThePeriodsMovementsInRecordOrderWithTheTotalsOfTheQuantitiesShown)
{
    putArticle(1, "A1", 0);
    // Records 1 and 2 lie on the last and the first day of the period, 3 and 4 one day outside it,
    // and 5 is cancelled. The rows left show 1, 2, 6 and 7, the record numbers and not a running
    // count. The loads come to 5 + 0 and the issues to 3 + 2.
    movement("20241231", "Carico", 0, 5);
    movement("20240101", "Vendita", 1, 3);
    movement("20231231", "Prima", 0, 7);
    movement("20250101", "Dopo", 1, 7);
    movement("20240601", "Annullato", 1, 9, 1, 0, 1);
    // A quantity of zero shows as an empty cell and not as 0,00.
    movement("20240602", "Zero", 0, 0);
    // There is no article 99, so its code and description stay empty while its 2,00 still enters
    // the total.
    movement("20240603", "Fuori", 1, 2, 99);
    startProgram();
    EXPECT_EQ(rows(),
              (Rows{"1 | 31/12/2024 | A1 | Articolo A1 | Carico | 5,00 | ",
                    "2 | 01/01/2024 | A1 | Articolo A1 | Vendita |  | 3,00",
                    "6 | 02/06/2024 | A1 | Articolo A1 | Zero |  | ",
                    "7 | 03/06/2024 |  |  | Fuori |  | 2,00", " |  |  | Totale |  | 5,00 | 5,00"}));
    EXPECT_EQ(cell(1, 7), "1");
    // Five rows are filled; the grid is padded to its minimum.
    EXPECT_EQ(window().elenco.rows(), 28);
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
}

TEST_F(MovementsListTest, TheTotalsAddTheQuantitiesAsTheyAreShown)
{
    putArticle(1, "A1", 0);
    // The raw sum is 0.999, which would show as 1,00; the expected 0,99 tells the two ways of
    // adding apart.
    for (int k = 0; k < 3; ++k)
        movement("20240105", "Carico", 0, 0.333);
    startProgram();
    EXPECT_EQ(cell(4, 3), "Totale");
    EXPECT_EQ(cell(4, 5), "0,99");
    EXPECT_EQ(cell(4, 6), "");
}

TEST_F(MovementsListTest, TheDescriptionFilterAndTheNamesBox)
{
    putArticle(1, "A1", 0);
    // Customer and supplier share the number 4, so only the type of the movement can choose the
    // right name.
    putCustomer(4, "CLIENTE QUATTRO");
    putSupplier(4, "FORNITORE QUATTRO");
    movement("20240105", "  vendita banco", 1, 1, 1, 4);
    movement("20240106", "Reso vendita", 0, 1, 1, 4);
    movement("20240107", "VENDITA", 1, 1, 1, 0);
    startProgram();
    struct Case
    {
        const char* filtro;
        bool nomi;
        Rows colonna4;
    };
    // "Reso vendita" holds the filter text, but not at its beginning. In the last case the third
    // movement names nobody, so its cell is empty.
    const Case cases[] = {
        {"", false, {"vendita banco", "Reso vendita", "VENDITA"}},
        {" ven ", false, {"vendita banco", "VENDITA"}},
        {"", true, {"CLIENTE QUATTRO", "FORNITORE QUATTRO", ""}},
    };
    for (const Case& k : cases) {
        window().Text2.setText(k.filtro);
        window().clifor.setValue(k.nomi ? 1 : 0);
        // Changing the controls does not refill the list; the button does.
        window().bottone[4].click();
        Rows colonna4;
        // Stops before the total row.
        for (int r = 1; r < window().righe() - 1; ++r)
            colonna4.push_back(cell(r, 4));
        EXPECT_EQ(colonna4, k.colonna4) << k.filtro << " " << k.nomi;
    }
}

TEST_F(MovementsListTest, ThePdfRouteWritesThePrintFileAndStartsThePdfProgram)
{
    putArticle(1, "A1", 0);
    movement("20240105", "Carico", 0, 5);
    startProgram();
    std::vector<std::string> started;
    program->runProgram = reportstest::fakePdfProgram(install(), started);
    // Lets the message about the finished file close without an answer queued for it.
    host.setAutoAcknowledge(true);
    window().bottone[1].click();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("movimentimagazzino.pdf"), std::string::npos);
    EXPECT_NE(host.lastMessage().text.find("Il file movimentimagazzino.pdf è stato creato"),
              std::string::npos);
}

} // namespace

namespace {

// The register's own bytes read outside the suite: the list's totals are the period's
// quantities as shown, cancelled movements left out.
TEST_F(MovementsListTest, AnOutsideReaderOfTheMovementsFindsTheTotals)
{
    AMB_NEED_TOOLS("python3");
    putArticle(1, "A1", 0);
    // Every ninth movement, starting with the first, falls on the day before the period; those
    // whose i ends in 3 are cancelled, and every fourth is an issue. 10 + i % 19 runs from 10 to
    // 28, so the day has two digits and exists in June.
    for (int i = 0; i < 90; ++i)
        movement(i % 9 == 0 ? "20231231" : "202406" + std::to_string(10 + i % 19), "Movimento",
                 i % 4 == 0 ? 1 : 0, 0.37 * (i + 1), 1, 0, i % 10 == 3 ? 1 : 0);
    startProgram();
    const auto out =
        ambtest::runCommand("python3 '" AMB_STOCK_CARDS "' '" + companyFile("ambrelo.mag") +
                            "' 20240101 20241231 20240101");
    ASSERT_EQ(out.status, 0);
    ASSERT_FALSE(out.lines.empty());
    const int r = window().righe() - 1;
    ASSERT_EQ(cell(r, 3), "Totale");
    // The points go first: 1.234,56 becomes 1234,56 and then 1234.56. In the other order the
    // decimal point would be removed as well.
    auto plain = [](std::string s) { return vb::replace(vb::replace(s, ".", ""), ",", "."); };
    // The reader's last line has to give the loaded total and then the issued one.
    EXPECT_EQ("list|" + plain(cell(r, 5)) + "|" + plain(cell(r, 6)), out.lines.back());
}

} // namespace
