// The detail cards (per party in a name range, its instalments, totals) and the withholding
// list (every instalment in archive order, with `scd` and `rac`), their grids and prints.

#include "tax/ambkracc/tests/ambkracc_fixture.h"

#include "platform/vb/strings.h"
#include "tax/ambkracc/ambkracc_e.h"
#include "tax/ambkracc/ambkracc_x.h"

#include <string>
#include <vector>

namespace {

using ambtest::fattura;
using Rows = std::vector<std::vector<std::string>>;

// Checks the grids of the detail cards and of the withholding list against rows worked out by
// hand. Each test fills the archives first, starts the program and opens a window from the main
// one, which computes its grid on opening; later changes to the boxes are followed by a recompute.
// The grids are read back as text, so number and date formats are checked along with the amounts.
// Both windows work from the same invoices but group, filter and total them differently.
class CardsAndList : public ambtest::WithholdingProgram
{
protected:
    ambkracc::AmbkraccX& cards() { return program->ambkraccX(); }
    ambkracc::AmbkraccE& list() { return program->ambkraccE(); }
    // `used` counts the heading row, so the data are rows 1 to used - 1. It comes from the
    // window's own row counter and not from the grid's rows(), which can be larger.
    Rows grid(forms::FlexGrid& g, int used)
    {
        Rows out;
        for (int r = 1; r < used; ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < 7; ++c)
                row.push_back(cell(g, r, c));
            out.push_back(row);
        }
        return out;
    }
    Rows cardRows() { return grid(cards().elenco, cards().numerorighe); }
    Rows listRows() { return grid(list().elenco, list().righe); }
};

TEST_F(CardsAndList, CardsListEachPartysInstalmentsWithItsTotalAndAGrandTotal)
{
    putSupplier(1, "ROSSI");
    putSupplier(2, "ROSSI MARIO");
    // VERDI is deleted but has an invoice, while BIANCHI is in use but has none; neither may get a
    // card.
    putSupplier(3, "VERDI", [](auto& f) { f.eliminato = 1; });
    putSupplier(4, "BIANCHI");
    ambtest::Fattura f1 = fattura(1, "F1", 1000, {100, 50, 0, 0}, {"16022024", "16032024"});
    f1.h2.versritenuta[0] = "16022024";
    ambtest::Fattura nota = fattura(1, "NC", 200, {20, 0, 0, 0}, {"16042024"});
    // A credit note lowers the card's totals: 1000 - 200 = 800 and 100 + 50 - 20 = 130. Its own
    // row shows the withholding as -20,00 but the invoice amount as a plain 200,00.
    nota.h.notacredito = 1;
    putReceived({f1, fattura(2, "M1", 300, {30, 0, 0, 0}, {"16052024"}), nota,
                 fattura(3, "V1", 100, {10, 0, 0, 0}, {"16032024"})});
    startProgram();
    main().bottone[ambkracc::bottoneDettaglio].click();
    EXPECT_EQ(cards().caption(), "Dettaglio ritenute d'acconto");
    EXPECT_EQ(cards().elenco.textMatrix(0, 0), "Fornitore");
    EXPECT_EQ(cards().elenco.colWidth(0), 6095);
    EXPECT_EQ(cards().elenco.textMatrix(0, 6), "Versata il");
    EXPECT_EQ(cards().text1[0].text(), "01/01/2024");
    EXPECT_EQ(cardRows(),
              (Rows{{"ROSSI", "F1", "10/05/2024", "1.000,00", "100,00", "16/02/2024", "16/02/2024"},
                    {"", "", "", "", "50,00", "16/03/2024", ""},
                    {"", "NC", "10/05/2024", "200,00", "-20,00", "16/04/2024", ""},
                    {"", "Totale", "", "800,00", "130,00", "", ""},
                    {"", "", "", "", "", "", ""},
                    {"ROSSI MARIO", "M1", "10/05/2024", "300,00", "30,00", "16/05/2024", ""},
                    {"", "Totale", "", "300,00", "30,00", "", ""},
                    {"", "", "", "", "", "", ""},
                    {"Totale complessivo", "", "", "1.100,00", "160,00", "", ""}}));
    // Ten rows are used, heading included, yet the grid has 28.
    EXPECT_EQ(cards().elenco.rows(), 28);

    struct Case
    {
        const char* from;
        const char* to;
        std::vector<std::string> parties;
    };
    // An empty bound leaves that side of the range open. In the second case VERDI also lies after
    // "rossi m", and is absent because the supplier is deleted.
    const Case cases[] = {
        {"", "ROSSI", {"ROSSI"}},            // a whole name: ROSSI MARIO lies after it
        {"rossi m", "", {"ROSSI MARIO"}},    // lower case as upper case
        {"A", "BZ", {}},                     // BIANCHI has no invoice: no card at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to);
        cards().t_inizio.setText(c.from);
        cards().t_fine.setText(c.to);
        cards().bottone[ambkracc::elencoElabora].click();
        std::vector<std::string> names;
        // The name stands only on the first row of a card, and the grand total's label shares its
        // column, so both blanks and that label are skipped.
        for (const auto& row : cardRows())
            if (!row[0].empty() && row[0] != "Totale complessivo")
                names.push_back(row[0]);
        EXPECT_EQ(names, c.parties);
    }
}

TEST_F(CardsAndList, WithScdACardShowsOnlyTheInstalmentsDueYetItsWholeInvoiceTotal)
{
    putSupplier(1, "ROSSI");
    // For March, F1 keeps only its second instalment, 50, but still counts 1000 in the total. F2
    // falls due in February and April, so it gives no row and its 500 is not added.
    putReceived({fattura(1, "F1", 1000, {100, 50, 0, 0}, {"16022024", "16032024"}),
                 fattura(1, "F2", 500, {40, 40, 0, 0}, {"16022024", "16042024"})});
    startProgram();
    main().bottone[ambkracc::bottoneDettaglio].click();
    // The dates are set before `scd`, because ticking it recomputes with the period as it then
    // stands.
    cards().text1[0].setText("01/03/2024");
    cards().text1[1].setText("31/03/2024");
    cards().scd.setValue(1); // recomputes at once
    EXPECT_EQ(cardRows(),
              (Rows{{"ROSSI", "F1", "10/05/2024", "1.000,00", "50,00", "16/03/2024", ""},
                    {"", "Totale", "", "1.000,00", "50,00", "", ""},
                    {"", "", "", "", "", "", ""},
                    {"Totale complessivo", "", "", "1.000,00", "50,00", "", ""}}));
}

TEST_F(CardsAndList, TheListFollowsScdAndRacAndEndsWithItsTotals)
{
    putSupplier(1, "ROSSI");
    ambtest::Fattura pagate = fattura(1, "P1", 400, {40, 0, 0, 0}, {"16022024"});
    pagate.h2.versritenuta[0] = "16022024";
    ambtest::Fattura eliminata = fattura(1, "EL", 100, {10, 0, 0, 0}, {"16032024"});
    // A deleted invoice is still listed and totalled here, with "Fattura eliminata" in place of
    // the supplier's name.
    eliminata.h.eliminata = 1;
    putReceived({fattura(1, "F1", 1000, {100, 50, 0, 0}, {"16022024", "16052024"}), pagate,
                 eliminata});
    startProgram();
    main().bottone[ambkracc::bottoneElenco].click();
    EXPECT_EQ(list().caption(), "Elenco ritenute acconto");
    EXPECT_TRUE(list().rac.visible());
    list().text1[0].setText("01/01/2024");
    list().text1[1].setText("31/03/2024");
    struct Case
    {
        int scd;
        int rac;
        Rows rows;
    };
    // With `scd` at 1 the 50 due on 16 May lies outside the period, so the total is 100 + 40 + 10
    // = 150. With `scd` at 0 that instalment is listed despite the period's end, giving 200. With
    // `rac` at 1 the paid 40 drops out, giving 110, while the invoice total stays 1000 + 400 + 100
    // = 1500.
    const Case cases[] = {
        {1, 0,
         {{"F1", "10/05/2024", "ROSSI", "1.000,00", "100,00", "16/02/2024", ""},
          {"P1", "10/05/2024", "ROSSI", "400,00", "40,00", "16/02/2024", "16/02/2024"},
          {"EL", "10/05/2024", "Fattura eliminata", "100,00", "10,00", "16/03/2024", ""},
          {"", "", "Totale", "1.500,00", "150,00", "", ""}}},
        {0, 0,
         {{"F1", "10/05/2024", "ROSSI", "1.000,00", "100,00", "16/02/2024", ""},
          {"", "", "", "", "50,00", "16/05/2024", ""},
          {"P1", "10/05/2024", "ROSSI", "400,00", "40,00", "16/02/2024", "16/02/2024"},
          {"EL", "10/05/2024", "Fattura eliminata", "100,00", "10,00", "16/03/2024", ""},
          {"", "", "Totale", "1.500,00", "200,00", "", ""}}},
        // The paid invoice gives no row, yet its amount stays in the total.
        {1, 1,
         {{"F1", "10/05/2024", "ROSSI", "1.000,00", "100,00", "16/02/2024", ""},
          {"EL", "10/05/2024", "Fattura eliminata", "100,00", "10,00", "16/03/2024", ""},
          {"", "", "Totale", "1.500,00", "110,00", "", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scd) + std::to_string(c.rac));
        // Both boxes are set in every case, since the window stays open and would otherwise carry
        // over the previous case's values.
        list().scd.setValue(c.scd);
        list().rac.setValue(c.rac);
        list().bottone[ambkracc::elencoElabora].click();
        EXPECT_EQ(listRows(), c.rows);
    }
}

TEST_F(CardsAndList, FortyRowsFillFortyGridRowsAndIssuedInvoicesHideRac)
{
    putSupplier(1, "ROSSI");
    putCustomer(1, "VERDI");
    std::vector<ambtest::Fattura> many;
    // 38 single instalments plus the heading and the totals row make exactly 40 rows.
    for (int i = 1; i <= 38; ++i)
        many.push_back(fattura(1, "F" + std::to_string(i), 100, {10, 0, 0, 0}, {"16022024"}));
    putReceived(many);
    putInvoices('e', {fattura(1, "E1", 100, {10, 0, 0, 0}, {"16022024"})});
    startProgram();
    main().bottone[ambkracc::bottoneElenco].click();
    EXPECT_EQ(list().righe, 40);
    EXPECT_EQ(list().elenco.rows(), 40);
    list().unload();
    // Index 0 selects the issued invoices, so the reopened list names customers.
    main().Combo1.setListIndex(0);
    main().bottone[ambkracc::bottoneElenco].click();
    EXPECT_EQ(list().elenco.textMatrix(0, 2), "Cliente");
    EXPECT_EQ(list().elenco.colWidth(2), 6800);
    EXPECT_FALSE(list().rac.visible());
    EXPECT_EQ(listRows()[0][2], "VERDI");
    // The heading, E1 and the totals row.
    EXPECT_EQ(list().righe, 3);
}

TEST_F(CardsAndList, PreviousYearInvoicesJoinTheCardOfTheSameVatNumberAndTheListNamesThemAsThere)
{
    installation().addCompany(1, "ANNO PRECEDENTE");
    // The party numbers are crossed on purpose: number 1 is ROSSI VECCHIO in company 1 but BIANCHI
    // in the current one, and number 2 is SOLO PRIMA there but ROSSI here. Matching by number
    // would put OLD1 under BIANCHI and OLD2 under ROSSI; only the VAT number leads OLD1 to ROSSI.
    putSupplierIn(1, 1, "ROSSI VECCHIO", "01234567890");
    putSupplierIn(1, 2, "SOLO PRIMA", "55555555555");
    // The closing argument 1 stores these invoices in company 1, the one later set as the previous
    // year's.
    putReceived({fattura(1, "OLD1", 500, {50, 0, 0, 0}, {"16022023"}),
                 fattura(2, "OLD2", 300, {30, 0, 0, 0}, {"16032023"})},
                1);
    putSupplier(1, "BIANCHI", [](auto& f) { f.partitaiva = "99999999999"; });
    putSupplier(2, "ROSSI", [](auto& f) { f.partitaiva = "01234567890"; });
    putReceived({fattura(2, "NEW", 1000, {100, 0, 0, 0}, {"16022024"})});
    setPreviousYearCompany("001");
    startProgram();
    main().prec.setValue(1);
    main().bottone[ambkracc::bottoneDettaglio].click();
    std::vector<std::string> firstCells;
    for (const auto& row : cardRows())
        firstCells.push_back(row[0] + "|" + row[1]);
    // OLD1 joins ROSSI's card under the current name, while SOLO PRIMA, whose VAT number no
    // current supplier has, gets a card of its own.
    EXPECT_EQ(firstCells, (std::vector<std::string>{"ROSSI|NEW", "|OLD1", "|Totale", "|",
                                                    "SOLO PRIMA|OLD2", "|Totale", "|",
                                                    "Totale complessivo|"}));
    main().bottone[ambkracc::bottoneElenco].click();
    std::vector<std::string> names;
    for (const auto& row : listRows())
        names.push_back(row[0] + "|" + row[2]);
    // The list does not merge parties: the current invoices come first, then the previous year's,
    // each with the name held in its own company.
    EXPECT_EQ(names, (std::vector<std::string>{"NEW|ROSSI", "OLD1|ROSSI VECCHIO",
                                               "OLD2|SOLO PRIMA", "|Totale"}));
}

TEST_F(CardsAndList, AListLongerThanTheGridIsCutKeepingItsTotalsAndSaysSo)
{
    putSupplier(1, "ROSSI");
    std::vector<ambtest::Fattura> many;
    // 12500 invoices with two instalments each need 25000 rows besides the heading and the totals,
    // more than the grid may hold.
    for (int i = 1; i <= 12500; ++i)
        many.push_back(fattura(1, "F" + std::to_string(i), 100, {10, 5, 0, 0},
                               {"16022024", "16032024"}));
    putReceived(many);
    startProgram();
    main().bottone[ambkracc::bottoneElenco].click();
    EXPECT_EQ(list().righe, ambkracc::righeElenchi);
    EXPECT_EQ(list().elenco.rows(), ambkracc::righeElenchi);
    const int last = list().righe - 1;
    EXPECT_EQ(cell(list().elenco, last, 2), "Totale");
    EXPECT_EQ(cell(list().elenco, last, 3), "1.250.000,00") << "every invoice counted";
    // Instalments alternate 10,00 and 5,00 from row 1, so 5,00 here means that an even number of
    // them was kept, right up to the totals row.
    EXPECT_EQ(cell(list().elenco, last - 1, 4), "5,00");
    // 12500 times 15: the instalments cut from the grid still count in the total.
    EXPECT_EQ(cell(list().elenco, last, 4), "187.500,00");
    EXPECT_EQ(host.lastMessage().text,
              "L'elenco può mostrare 24999 righe: le ritenute seguenti non sono elencate");
}

} // namespace
