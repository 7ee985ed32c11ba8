// A new processing entry written byte for byte as the hand-made fixtures of tests/data hold it:
// entry_block.lav, its 200 records (customer 2, number "1", references "LAVORAZIONE STAMPI" and
// the customer's DDT "DDT 77/24", office "VERDI MAGAZZINO" 50100 FIRENZE, carrier "CORRIERE" in
// records 4 to 200, `condizioni` "  20" (payment term position 2, price list 1), the
// commitment flag "1" in every record, zero reserved bytes); entry_loads.mag, its two loads
// "Carico c/lavorazione" (kind 99, direction load, reference "n.DDT 77/24", dated the working
// date 20/05/2024, customer 2, value 0); entry_slot18.tot, counters slot 18 (count 1, last
// number 1). The fixtures hold 0 for the key, which depends on the clock: the test puts the
// written key in before comparing, and checks the key's day apart.

#include "purchases/amblav/tests/amblav_fixture.h"

#include "platform/vb/working_date.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

std::string fixture(const char* name)
{
    std::ifstream in(std::string(AMBLAV_TEST_DATA) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// `bytes` with the key put at `offset` of each record of `length`.
std::string withKey(std::string bytes, int length, int offset, double key)
{
    for (size_t at = 0; at + static_cast<size_t>(length) <= bytes.size();
         at += static_cast<size_t>(length))
        std::memcpy(bytes.data() + at + offset, &key, sizeof key);
    return bytes;
}

class EntryBytes : public LavProgram
{
protected:
    void SetUp() override
    {
        LavProgram::SetUp();
        vb::Err err;
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(20, 5, 2024)));
        putCustomer(1, "ROSSI MARIO");
        putCustomer(2, "VERDI LUCA", [](amb::records::RecCliente& c) {
            c.nomesec1 = "VERDI MAGAZZINO";
            c.capsec = "50100";
            c.cittasec = "FIRENZE";
            c.vettore1 = "CORRIERE";
            c.pagamento = 3;
        });
        putArticle(1, "STAMPO", 5);
        putArticle(2, "PIASTRA", 0);
        startProgram();
    }
};

TEST_F(EntryBytes, TheBlockTheLoadsAndSlot18AreTheHandMadeOnes)
{
    toNewRows(2, "DDT 77/24");
    putRow(rows(), 1, 1, "STAMPO", 10);
    putRow(rows(), 2, 0, "NOTA SENZA ARTICOLO", 3);
    putRow(rows(), 3, 2, "PIASTRA", 4);
    rows().comando[amblav::comandoConferma].click();
    ASSERT_TRUE(list().visible());

    const double key = readEntry(1).dataora;
    // The key is the moment of the save: the working date's day serial and a time of day.
    EXPECT_EQ(std::floor(key), 45432); // 20/05/2024, days since 30/12/1899 (python datetime)
    EXPECT_LT(key - 45432, 1);

    const std::string lav = readBytes(companyFile("ambrelo.lav"));
    ASSERT_EQ(lav.size(), 56800u);
    const std::string expected = withKey(fixture("entry_block.lav"), 284, 249, key);
    ASSERT_EQ(expected.size(), 56800u);
    for (size_t r = 0; r < 200; ++r) {
        SCOPED_TRACE(r + 1);
        EXPECT_EQ(lav.substr(r * 284, 284), expected.substr(r * 284, 284));
    }
    EXPECT_EQ(readBytes(companyFile("ambrelo.mag")),
              withKey(fixture("entry_loads.mag"), 94, 62, key));
    EXPECT_EQ(readBytes(companyFile("ambrelo.tot")).substr(17 * 12, 12),
              fixture("entry_slot18.tot"));
}

} // namespace
