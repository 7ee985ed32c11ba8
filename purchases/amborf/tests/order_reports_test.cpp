// The supplier orders' report windows opened from the register: the schedule's default period
// (today to 31 December), the suppliers' names in every window, the cards' totals, the list,
// the valuation and the supplier cards, and the rows of deleted orders in the article cards and
// the schedule, and the detailed schedule printed on both routes.

#include "purchases/amborf/tests/amborf_fixture.h"

#include "common/docedit/order_register.h"
#include "common/docreports/docreports.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/date.h"
#include "platform/vb/working_date.h"
#include "reports/testing/carried_pages.h"

#include <string>
#include <tuple>
#include <vector>

namespace {

using amb::records::RecRigaOrd;

class SupplierReports : public SupplierOrderProgram
{
protected:
    void SetUp() override
    {
        SupplierOrderProgram::SetUp();
        vb::Err err;
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(17, 3, 2024)));
        putSupplier(1, "FORNITORE UNO SPA");
        putSupplier(2, "FORNITORE DUE SRL");
        putArticle(1, "VITE", 0);
        putArticle(2, "DADO", 0);
    }
    // Order n of `supplier`, due `evasione`: one row of `article`, 10 ordered at 2.50,
    // `evaso` received; `eliminato` marks it deleted.
    void putOrder(long n, int16_t supplier, const std::string& evasione, int16_t article,
                  double evaso, int16_t eliminato = 0)
    {
        for (int k = 1; k <= 200; ++k) {
            RecRigaOrd r;
            r.numero = "F" + std::to_string(n);
            r.data = "20240301";
            r.dataevasione = evasione;
            r.cliente = supplier;
            r.testo1 = k == 1 ? "ORDINE " + std::to_string(n) : "";
            if (k == 1) {
                r.articolo = article;
                r.descrizione = "RIGA";
                r.quantita = 10;
                r.evaso = evaso;
                r.prezzo = 2.5;
                r.eliminato = eliminato;
            }
            writeRecord("ambrelo.orf", amb::archives::primorecordordine(n) + k - 1, r);
        }
        setCount(Slot::OrdiniFornitori, n);
    }
    static std::string at(const amb::docreports::DocReport& w, int r, int c)
    {
        return vb::trim(w.elenco.textMatrix(r, c));
    }
};

TEST_F(SupplierReports, TheScheduleListsTheOpenOrdersDueFromTodayToTheEndOfTheYear)
{
    putOrder(1, 1, "20240316", 1, 0);  // yesterday
    putOrder(2, 2, "20240317", 1, 0);  // today
    putOrder(3, 1, "20241231", 2, 4);  // 31 December
    putOrder(4, 1, "20240320", 2, 10); // received whole
    startProgram();
    list().bottone[amb::docedit::ordiniScadenziario].click();
    auto& scad = program->scadenziario();
    ASSERT_TRUE(scad.visible());
    EXPECT_EQ(scad.caption(), "Scadenziario ordini");
    EXPECT_EQ(scad.text2[0].value().text(), "17/03/2024");
    EXPECT_EQ(scad.text2[1].value().text(), "31/12/2024");
    EXPECT_EQ(scad.elenco.textMatrix(0, 4), "Fornitore");
    EXPECT_EQ(at(scad, 1, 0), "F2");
    EXPECT_EQ(at(scad, 1, 4), "FORNITORE DUE SRL");
    EXPECT_EQ(at(scad, 2, 0), "F3");
    EXPECT_EQ(at(scad, 2, 3), "31/12/2024");
    EXPECT_EQ(at(scad, 2, 4), "FORNITORE UNO SPA");
    EXPECT_EQ(at(scad, 3, 0), "");
    scad.Combo2.setListIndex(1); // "Analitico"
    EXPECT_EQ(at(scad, 2, 5), "DADO Articolo DADO");
    EXPECT_EQ(at(scad, 2, 6), "10,00");
    EXPECT_EQ(at(scad, 2, 7), "4,00");
    scad.bottone[0].click();
    EXPECT_TRUE(list().visible());
}

TEST_F(SupplierReports, TheArticleCardsTotalEachArticlesRowsWithTheirSuppliers)
{
    putOrder(1, 1, "20240316", 1, 3);
    putOrder(2, 2, "20240317", 1, 0);
    putOrder(3, 7, "20240317", 2, 0); // a supplier past the count: no name
    startProgram();
    list().bottone[amb::docedit::ordiniSchedeArticoli].click();
    auto& schede = program->schedeArticoli();
    ASSERT_TRUE(schede.visible());
    schede.bottone[4].click();
    EXPECT_EQ(schede.elenco.textMatrix(0, 4), "Fornitore");
    EXPECT_EQ(at(schede, 1, 0), "VITE Articolo VITE");
    EXPECT_EQ(at(schede, 1, 1), "F1");
    EXPECT_EQ(at(schede, 1, 4), "FORNITORE UNO SPA");
    EXPECT_EQ(at(schede, 2, 4), "FORNITORE DUE SRL");
    EXPECT_EQ(at(schede, 3, 3), "Totale");
    EXPECT_EQ(at(schede, 3, 5), "20,00");
    EXPECT_EQ(at(schede, 3, 6), "3,00");
    EXPECT_EQ(at(schede, 5, 0), "DADO Articolo DADO");
    EXPECT_EQ(at(schede, 5, 4), "");
    schede.bottone[0].click();
    EXPECT_TRUE(list().visible());
}

TEST_F(SupplierReports, TheListTheValuationAndTheSupplierCardsOpenFromTheRegister)
{
    putOrder(1, 1, "20240316", 1, 0);
    putOrder(2, 2, "20240317", 2, 4);
    putOrder(3, 2, "20240317", 2, 0, 1); // deleted: none of these three lists it
    startProgram();
    struct Case
    {
        int bottone;
        const char* caption;
        // Cells after the refresh: row, column, text.
        std::vector<std::tuple<int, int, std::string>> celle;
    };
    const std::vector<Case> cases = {
        {amb::docedit::ordiniElenco,
         "Elenco ordini",
         {{0, 3, "Fornitore"},
          {1, 0, "F1"},
          {1, 3, "FORNITORE UNO SPA"},
          {2, 0, "F2"},
          {2, 3, "FORNITORE DUE SRL"},
          {3, 0, ""}}},
        {amb::docedit::ordiniValorizzazione,
         "Valorizzazione ordini",
         {{0, 3, "Fornitore"},
          {1, 3, "FORNITORE UNO SPA"},
          {1, 4, "25,00"},
          {2, 3, "FORNITORE DUE SRL"},
          {3, 2, "Importo complessivo"},
          {3, 4, "50,00"}}},
        // By the supplier name index: UNO (position 1) before DUE.
        {amb::docedit::ordiniSchede,
         "Schede fornitori",
         {{0, 0, "Fornitore"},
          {1, 0, "FORNITORE UNO SPA"},
          {1, 1, "F1"},
          {2, 3, "Totale"},
          {2, 5, "10,00"},
          {4, 0, "FORNITORE DUE SRL"},
          {4, 1, "F2"},
          {5, 3, "Totale"},
          {5, 6, "4,00"},
          {7, 0, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        host.clearMessages();
        list().bottone[c.bottone].click();
        EXPECT_TRUE(host.messages().empty());
        amb::docreports::DocReport& w = program->report(c.bottone);
        ASSERT_TRUE(w.visible());
        EXPECT_FALSE(list().visible());
        EXPECT_EQ(w.caption(), c.caption);
        w.bottone[4].click();
        for (const auto& [r, col, text] : c.celle)
            EXPECT_EQ(at(w, r, col), text) << r << "," << col;
        w.bottone[0].click();
        EXPECT_TRUE(list().visible());
    }
}

TEST_F(SupplierReports, TheRowsOfADeletedOrderStayInTheArticleCardsAndTheSchedule)
{
    putOrder(1, 1, "20240320", 1, 3);
    putOrder(2, 2, "20240320", 1, 0, 1); // deleted, still waiting for its goods
    startProgram();
    list().bottone[amb::docedit::ordiniSchedeArticoli].click();
    auto& schede = program->schedeArticoli();
    schede.bottone[4].click();
    EXPECT_EQ(at(schede, 1, 1), "F1");
    EXPECT_EQ(at(schede, 2, 1), "F2");
    EXPECT_EQ(at(schede, 2, 3), "ORDINE 2");
    EXPECT_EQ(at(schede, 2, 4), "FORNITORE DUE SRL");
    EXPECT_EQ(at(schede, 2, 5), "10,00");
    EXPECT_EQ(at(schede, 3, 3), "Totale");
    EXPECT_EQ(at(schede, 3, 5), "20,00");
    EXPECT_EQ(at(schede, 3, 6), "3,00");
    schede.bottone[0].click();

    list().bottone[amb::docedit::ordiniScadenziario].click();
    auto& scad = program->scadenziario();
    EXPECT_EQ(at(scad, 1, 0), "F1");
    EXPECT_EQ(at(scad, 2, 0), "F2");
    EXPECT_EQ(at(scad, 2, 4), "FORNITORE DUE SRL");
    EXPECT_EQ(at(scad, 3, 0), "");
    scad.bottone[0].click();
}

// A supplier, an article or an index entry the report cannot read is said once naming its
// file and the grid lists nothing (no row without its supplier or article); readable again,
// the same refresh lists the rows.
TEST_F(SupplierReports, ARecordTheReportCannotReadIsSaidAndNothingIsListed)
{
    putOrder(1, 1, "20240316", 1, 0);
    startProgram();
    auto& f = program->files();
    struct Case
    {
        int bottone;
        ambtest::ArchiveCase archivio;
        int colonna; // where row 1 shows `testo` once readable
        const char* testo;
    };
    const std::vector<Case> cases = {
        {amb::docedit::ordiniElenco,
         {"the supplier", "ambrelo.for", f.forn.file()},
         3,
         "FORNITORE UNO SPA"},
        {amb::docedit::ordiniSchede,
         {"the supplier", "ambrelo.for", f.forn.file()},
         0,
         "FORNITORE UNO SPA"},
        {amb::docedit::ordiniSchede,
         {"the supplier index", "ambrelo.srf", f.srf.file()},
         0,
         "FORNITORE UNO SPA"},
        {amb::docedit::ordiniSchedeArticoli,
         {"the article", "ambrelo.art", f.art.file()},
         0,
         "VITE Articolo VITE"},
        {amb::docedit::ordiniSchedeArticoli,
         {"the article index", "ambrelo.sra", f.sra.file()},
         0,
         "VITE Articolo VITE"},
        {amb::docedit::ordiniSchedeArticoli,
         {"the supplier", "ambrelo.for", f.forn.file()},
         4,
         "FORNITORE UNO SPA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.archivio.what) + " in " + std::to_string(c.bottone));
        list().bottone[c.bottone].click();
        amb::docreports::DocReport& w = program->report(c.bottone);
        ASSERT_TRUE(w.visible());
        ambtest::failReads(c.archivio.archive);
        host.clearMessages();
        host.setAutoAcknowledge(true);
        w.bottone[4].click();
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile(c.archivio.file)));
        for (int col = 0; col < w.elenco.cols(); ++col)
            EXPECT_EQ(at(w, 1, col), "") << col;
        EXPECT_FALSE(c.archivio.archive.err());
        ASSERT_TRUE(c.archivio.archive.open(c.archivio.archive.path()));
        host.setAutoAcknowledge(false);
        host.clearMessages();
        w.bottone[4].click();
        EXPECT_TRUE(host.messages().empty());
        EXPECT_EQ(at(w, 1, c.colonna), c.testo);
        w.bottone[0].click();
        EXPECT_TRUE(list().visible());
    }
}

// The schedule in detail keeps of each article only its cell: an article it cannot read is
// said once naming its file and the grid lists nothing; readable again, the row is listed.
TEST_F(SupplierReports, TheDetailedScheduleSaysAnArticleItCannotReadAndListsNothing)
{
    putOrder(1, 1, "20240317", 1, 0);
    putOrder(2, 2, "20240318", 2, 0);
    startProgram();
    list().bottone[amb::docedit::ordiniScadenziario].click();
    auto& scad = program->scadenziario();
    scad.Combo2.setListIndex(1); // "Analitico"
    EXPECT_EQ(at(scad, 1, 5), "VITE Articolo VITE");
    EXPECT_EQ(at(scad, 2, 5), "DADO Articolo DADO");
    vb::RandomFile& art = program->files().art.file();
    ambtest::failReads(art);
    host.clearMessages();
    host.setAutoAcknowledge(true);
    scad.bottone[4].click();
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.art")));
    for (int col = 0; col < scad.elenco.cols(); ++col)
        EXPECT_EQ(at(scad, 1, col), "") << col;
    EXPECT_FALSE(art.err());
    ASSERT_TRUE(art.open(art.path()));
    host.setAutoAcknowledge(false);
    host.clearMessages();
    scad.bottone[4].click();
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(at(scad, 1, 5), "VITE Articolo VITE");
    EXPECT_EQ(at(scad, 2, 5), "DADO Articolo DADO");
}

// The detailed schedule on both print routes over more than one sheet: fifty open orders of
// three lines each, the suppliers and articles taken in turn; every row of the grid printed in
// order, the quantities at the cent as text.
TEST_F(SupplierReports, TheDetailedSchedulePrintsEveryRowOnBothRoutesOverMoreThanOneSheet)
{
    constexpr long orders = 50;
    constexpr int lines = 3;
    // "12,05" for 1205 cents (the quantities stay below 1.000).
    auto cents = [](long c) {
        return std::to_string(c / 100) + (c % 100 < 10 ? ",0" : ",") + std::to_string(c % 100);
    };
    // Names that fit the printed column whole on either route.
    const std::string names[] = {"VERDI SRL", "ROSSI SPA"};
    putSupplier(1, names[0]);
    putSupplier(2, names[1]);
    const std::string articles[] = {"VITE Articolo VITE", "DADO Articolo DADO"};
    std::vector<std::string> expected;
    {
        vb::Err err;
        vb::Archive<RecRigaOrd> orf(err);
        ASSERT_TRUE(orf.open(companyFile("ambrelo.orf")));
        for (long n = 1; n <= orders; ++n) {
            const std::string day = (n % 28 < 9 ? "0" : "") + std::to_string(1 + n % 28);
            for (int k = 1; k <= 200; ++k) {
                RecRigaOrd r;
                r.numero = "F" + std::to_string(n);
                r.data = "20240301";
                r.dataevasione = "202406" + day;
                r.cliente = static_cast<int16_t>(1 + n % 2);
                r.testo1 = k == 1 ? "ORDINE " + std::to_string(n) : "";
                if (k <= lines) {
                    // Line k orders n and k hundredths, and has received a quarter for
                    // each line before it (none on the first: that cell stays empty).
                    r.articolo = static_cast<int16_t>(1 + (n + k) % 2);
                    r.descrizione = "RIGA " + std::to_string(k);
                    r.quantita = static_cast<double>(100 * n + k) / 100;
                    r.evaso = (k - 1) * 0.25;
                    std::string row = k == 1 ? "F" + std::to_string(n) + " | 01/03/2024 | ORDINE " +
                                                   std::to_string(n) + " | " + day + "/06/2024 | " +
                                                   names[n % 2] + " | "
                                             : "";
                    row += articles[(n + k) % 2] + " | " + cents(100 * n + k);
                    if (k > 1)
                        row += " | " + cents(25 * (k - 1));
                    expected.push_back(row);
                }
                ASSERT_TRUE(orf.put(amb::archives::primorecordordine(n) + k - 1, r));
            }
        }
    }
    setCount(Slot::OrdiniFornitori, orders);
    startProgram();
    list().bottone[amb::docedit::ordiniScadenziario].click();
    auto& scad = program->scadenziario();
    scad.Combo2.setListIndex(1); // "Analitico"
    ASSERT_EQ(scad.righe(), orders * lines + 1);
    EXPECT_EQ(at(scad, 1, 6), "1,01");
    EXPECT_EQ(at(scad, 3, 7), "0,50");

    struct Route
    {
        const char* what;
        int button;
    };
    for (const Route& route : {Route{"PDF", 1}, Route{"printer", 2}}) {
        SCOPED_TRACE(route.what);
        std::vector<std::string> started;
        program->runProgram = [&started](const std::string& line) {
            started.push_back(line);
            return vb::ProcessStatus{};
        };
        host.clearMessages();
        host.setAutoAcknowledge(true);
        if (route.button == 2)
            host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
        scad.bottone[route.button].click();
        const auto pages = reportstest::lastPrintout(
            route.button == 1, amb::report::printFilePath(install()), host, "Numero");
        EXPECT_GE(pages.size(), 2u);
        EXPECT_EQ(reportstest::rowTexts(pages), expected);
        if (route.button == 1) {
            ASSERT_EQ(started.size(), 1u);
            EXPECT_NE(started[0].find("scadenziariofornitori.pdf"), std::string::npos)
                << started[0];
        }
    }
}

} // namespace
