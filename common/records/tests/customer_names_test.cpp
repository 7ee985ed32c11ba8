#include "common/records/customer_names.h"

#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "platform/vb/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using amb::records::CustomerNames;
using amb::records::RecCliente;

class CustomerNamesTest : public vbtest::TempFolder
{
};

TEST_F(CustomerNamesTest, NamesAreThoseOfTheWholeRecords)
{
    vb::Err err;
    vb::Archive<RecCliente> cli(err);
    ASSERT_TRUE(cli.open(path("ambrelo.cli")));
    const char* const names[] = {"Rossi Mario", "Città di Castello S.p.A.", "",
                                 "Nome lungo che riempie i quaranta caratteri e oltre"};
    for (long n = 1; n <= 4; ++n) {
        RecCliente c;
        c.ragsoc1 = names[n - 1];
        c.ragsoc2 = "seconda riga";
        c.email = "cliente@example.com";
        ASSERT_TRUE(cli.put(n, c));
    }
    CustomerNames cache(cli);
    // Each asked twice, in scattered order; past the end as well.
    for (long n : {2L, 1L, 4L, 2L, 3L, 7L, 1L, 4L, 7L, 3L})
        EXPECT_EQ(cache.name(n), cli.get(n).ragsoc1) << "customer " << n;
    // No customer: no name, and no read of a record 0 or below.
    for (long n : {0L, -1L, 0L})
        EXPECT_EQ(cache.name(n), "") << "customer " << n;
    EXPECT_FALSE(err) << err.description();
    EXPECT_EQ(vb::trim(cache.name(2)), "Città di Castello S.p.A.");
    EXPECT_EQ(vb::trim(cache.name(4)), std::string(names[3]).substr(0, 40));
    EXPECT_EQ(cache.name(7), "");
}

// Customers whose numbers fall on the same place among the names met last (3, 67, 131 and the
// number -61), asked in turns, each give their own name; the cache moved gives them too.
TEST_F(CustomerNamesTest, NumbersSharingAPlaceAmongTheNamesMetLastGiveTheirOwn)
{
    vb::Err err;
    vb::Archive<RecCliente> cli(err);
    ASSERT_TRUE(cli.open(path("ambrelo.cli")));
    for (long n : {3L, 67L, 131L}) {
        RecCliente c;
        c.ragsoc1 = "Cliente " + std::to_string(n);
        ASSERT_TRUE(cli.put(n, c));
    }
    CustomerNames cache(cli);
    const auto expected = [](long n) { return n < 1 ? "" : "Cliente " + std::to_string(n); };
    for (long n : {3L, 67L, 3L, 131L, -61L, 67L, 131L, 3L, -61L})
        EXPECT_EQ(vb::trim(cache.name(n)), expected(n)) << "customer " << n;
    CustomerNames moved(std::move(cache));
    for (long n : {67L, 3L, 131L, 3L})
        EXPECT_EQ(vb::trim(moved.name(n)), expected(n)) << "customer " << n;
    EXPECT_FALSE(err) << err.description();
}

} // namespace
