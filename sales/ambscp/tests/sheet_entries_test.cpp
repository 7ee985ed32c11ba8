// The sheet's procedures: the pick of a service, insert and delete, and the records a stored
// sheet takes.

#include "sales/ambscp/sheet_entries.h"

#include "platform/testing/fixture.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

namespace {

using namespace ambscp;

TEST(ServicePick, TheAmountsGoToTheLastLineAndLinesPast200StayIn200)
{
    const std::string w10 = "abcdefghi ";
    amb::archives::Servizio s{"CONS", w10 + w10 + w10 + w10 + w10 + w10 + w10 + w10 + w10 + w10 +
                                          w10 + w10,
                              "12,50", "1.234,50", "100"};
    Scheda sheet;
    sheet[5].data = "01/02/2024";
    sheet[6].data = "02/02/2024";
    EXPECT_EQ(inserisciprestazione(sheet, 5, s), 7);
    EXPECT_EQ(sheet[5].data, "");
    EXPECT_EQ(sheet[6].data, "02/02/2024");
    EXPECT_EQ(sheet[7].descrizione, "abcdefghi abcdefghi");
    EXPECT_EQ(sheet[5].anticipazioni, 0);
    EXPECT_EQ(sheet[7].anticipazioni, 12.5);
    EXPECT_EQ(sheet[7].spese, 1234.5);
    EXPECT_EQ(sheet[7].onorari, 100);
    // From entry 199 the third line goes into 200 after the second.
    EXPECT_EQ(inserisciprestazione(sheet, 199, s), 200);
    EXPECT_EQ(sheet[199].descrizione.substr(0, 9), "abcdefghi");
    EXPECT_EQ(sheet[200].descrizione, "abcdefghi abcdefghi");
    EXPECT_EQ(sheet[200].onorari, 100);
    // A reference without a description: only its amounts, into the entry itself.
    Scheda other;
    EXPECT_EQ(inserisciprestazione(other, 3, {"SPESE", "", "", "8", ""}), 3);
    EXPECT_EQ(other[3].spese, 8);
    EXPECT_EQ(other[3].descrizione, "");
}

TEST(SheetRows, InsertIsRefusedWhenTheLastEntryHoldsSomething)
{
    Scheda sheet;
    sheet[3].descrizione = "TERZA";
    sheet[199].descrizione = "PENULTIMA";
    ASSERT_TRUE(inseriscivoce(sheet, 3));
    EXPECT_EQ(sheet[3].descrizione, "");
    EXPECT_EQ(sheet[4].descrizione, "TERZA");
    EXPECT_EQ(sheet[200].descrizione, "PENULTIMA");
    EXPECT_FALSE(inseriscivoce(sheet, 3));
    EXPECT_EQ(sheet[4].descrizione, "TERZA");
    eliminavoce(sheet, 3);
    EXPECT_EQ(sheet[3].descrizione, "TERZA");
    EXPECT_EQ(sheet[199].descrizione, "PENULTIMA");
    EXPECT_TRUE(sheet[200].vuota());
    EXPECT_EQ(importoMostrato(0), "");
    EXPECT_EQ(importoMostrato(1234.5), "1234.5");
}

class SheetStore : public ambtest::InstallationTest
{
};

// Customer 3's entry 2 is record 402 with the marker at 84; the block of 200 records is
// written whole; an entry another program changed meanwhile keeps its change.
TEST_F(SheetStore, EachEntryIsWrittenByTheRecordRuleIntoTheCustomersBlock)
{
    vb::Err err;
    vb::Archive<amb::records::RecScheda> sch(err);
    ASSERT_TRUE(sch.open(companyFile("ambrelo.sch")));
    Scheda sheet;
    ASSERT_TRUE(caricaschedacliente(sch, 3, sheet));
    sheet[2] = {"15/03/2024", "Consulenza", 1.5, 2.5, 100};
    ASSERT_TRUE(scrivischeda(sch, 3, sheet).scritta);
    const std::string bytes = readBytes(companyFile("ambrelo.sch"));
    ASSERT_EQ(bytes.size(), 600u * 86u);
    // Records 1 .. 400 belong to customers 1 and 2: never written, zeros.
    EXPECT_EQ(bytes.substr(0, 400 * 86), std::string(400 * 86, '\0'));
    const std::string r402 = bytes.substr(401 * 86, 86);
    EXPECT_EQ(r402.substr(0, 10), "15/03/2024");
    EXPECT_EQ(r402.substr(10, 50), "Consulenza" + std::string(40, ' '));
    EXPECT_EQ(static_cast<unsigned char>(r402[84]), 99u);
    EXPECT_EQ(r402[85], '\0');
    // Every record of the block carries the marker, the empty ones blank.
    const std::string r600 = bytes.substr(599 * 86, 86);
    EXPECT_EQ(r600.substr(0, 60), std::string(60, ' '));
    EXPECT_EQ(static_cast<unsigned char>(r600[84]), 99u);

    // The fee-note program empties entry 2 meanwhile; this sheet changes entry 3 only.
    ASSERT_TRUE(caricaschedacliente(sch, 3, sheet));
    amb::records::RecScheda emptied = sch.get(402);
    emptied.data = "";
    emptied.descrizione = "";
    emptied.onorari = 0;
    ASSERT_TRUE(sch.put(402, emptied));
    sheet[3].descrizione = "Sopralluogo";
    ASSERT_TRUE(scrivischeda(sch, 3, sheet).scritta);
    EXPECT_EQ(vb::trim(sch.get(402).descrizione), "");
    EXPECT_EQ(sch.get(402).onorari, 0);
    EXPECT_EQ(vb::trim(sch.get(403).descrizione), "Sopralluogo");
    EXPECT_EQ(sheet[2].descrizione, "");
    // Another program writes entry 2 while this sheet changes it too: a conflict, the entry
    // left and taken back as stored, the others written.
    ASSERT_TRUE(caricaschedacliente(sch, 3, sheet));
    emptied.descrizione = "ALTRO";
    ASSERT_TRUE(sch.put(402, emptied));
    sheet[2].descrizione = "Consulenza rivista";
    sheet[4].descrizione = "Quarta";
    const auto esito = scrivischeda(sch, 3, sheet);
    EXPECT_EQ(esito.inConflitto, std::vector<int>{2});
    EXPECT_FALSE(esito.scritta);
    EXPECT_EQ(vb::trim(sch.get(402).descrizione), "ALTRO");
    EXPECT_EQ(sheet[2].descrizione, "ALTRO");
    EXPECT_EQ(vb::trim(sch.get(404).descrizione), "Quarta");
    EXPECT_TRUE(scrivischeda(sch, 3, sheet).scritta);
}

} // namespace
