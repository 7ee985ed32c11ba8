// The address fill of the customer and supplier lists and of the address labels: which masters
// it lists and what each row shows.
#include "common/reportprogram/master_list.h"
#include "common/testing/archives_fixture.h"
#include "platform/forms/application.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using amb::records::RecFornitore;
using amb::records::RecIndice;

class AddressFill : public ambtest::ArchivesTest
{
protected:
    void SetUp() override
    {
        ambtest::ArchivesTest::SetUp();
        putSupplier(1, "ALFA", [](RecFornitore& s) {
            s.indirizzo = "VIA UNO 1";
            s.cap = "20100";
            s.citta = "MILANO";
            s.nomeamm = "ALFA AMMINISTRAZIONE";
            s.capamm = "00000";
            s.cittaamm = "PAVIA";
            s.etichettesecondario = "1";
        });
        putSupplier(2, "BETA", [](RecFornitore& s) {
            s.cap = "     ";
            s.citta = "ROMA";
            s.nomeamm = "BETA SEDE";
        });
        putSupplier(3, "GAMMA", [](RecFornitore& s) { s.eliminato = 1; });
        putSupplier(4, "DELTA");
        // An index entry that names no record.
        putNameIndex("ambrelo.srf", 5, "ZETA", 0);
        setCount(Slot::Fornitori, 5);
    }

    // Filters that keep every live master.
    static amb::report::Filtri all()
    {
        amb::report::Filtri f;
        f.nomi = amb::report::NameRange::of("", "");
        return f;
    }

    // The rows the fill writes with room for `room` of them: columns 0 to 5 of each.
    std::vector<std::string> fill(int room, const char*& failed,
                                  const amb::report::Filtri& filters = all())
    {
        vb::Err err;
        vb::Archive<RecIndice> srf(err);
        vb::Archive<RecFornitore> forn(err);
        EXPECT_TRUE(srf.open(companyFile("ambrelo.srf")));
        EXPECT_TRUE(forn.open(companyFile("ambrelo.for")));
        forms::Form form(app, "prova", {0, 0, 6000, 3000});
        forms::FlexGrid elenco(form, "elenco", {0, 0, 5000, 2000});
        elenco.setCols(6);
        elenco.setRows(10);
        int r = 0;
        failed = amb::reportprogram::elaboraetichette(
            elenco, srf, forn, 5, filters, "ambrelo.srf", "ambrelo.for",
            [&] { return r < room ? ++r : -1; }, "1");
        std::vector<std::string> rows;
        for (int k = 1; k <= r; ++k) {
            std::string row;
            for (int c = 0; c < 6; ++c)
                row += (c ? "|" : "") + vb::trim(elenco.textMatrix(k, c));
            rows.push_back(row);
        }
        return rows;
    }

    ambtest::HeadlessHost host;
    forms::Application app{host};
};

TEST_F(AddressFill, TheLiveMastersOfTheIndexWithTheAddressTheirLabelFlagChooses)
{
    const char* failed = nullptr;
    EXPECT_EQ(fill(9, failed), (std::vector<std::string>{
                                   "ALFA AMMINISTRAZIONE|||PAVIA|1|1",
                                   "BETA|||ROMA|1|2",
                                   "DELTA||||1|4",
                               }));
    EXPECT_EQ(failed, nullptr);
    // A full grid ends the walk at the rows it holds.
    EXPECT_EQ(fill(1, failed).size(), 1u);
}

TEST_F(AddressFill, TheFiltersChooseTheMastersAndEachRowShowsItsOwnMaster)
{
    // A name range leaving out masters before and between the kept ones, and a filter on
    // another member that the range alone does not decide.
    struct Case
    {
        const char* what;
        amb::report::Filtri filters;
        std::vector<std::string> rows;
    };
    amb::report::Filtri fromB = all(), roma = all();
    fromB.nomi = amb::report::NameRange::of("b", "E");
    roma.citta = "ROMA";
    for (const Case& c : {Case{"names from B to E", fromB, {"BETA|||ROMA|1|2", "DELTA||||1|4"}},
                          Case{"city", roma, {"BETA|||ROMA|1|2"}}}) {
        SCOPED_TRACE(c.what);
        const char* failed = nullptr;
        EXPECT_EQ(fill(9, failed, c.filters), c.rows);
        EXPECT_EQ(failed, nullptr);
    }
}

} // namespace
