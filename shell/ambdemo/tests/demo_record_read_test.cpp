#include "shell/ambdemo/demo_failures.h"

#include "common/records/customer.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/fixture.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

namespace {

using amb::records::RecCliente;

// A demo step reads a record to write from it: one that cannot be read stops the step with the
// failure naming the file, never an empty record written on; past the end it is an empty one.
class DemoRecordRead : public ambtest::InstallationTest
{
};

TEST_F(DemoRecordRead, AFailedReadNamesTheFileAndGivesNoRecord)
{
    vb::Err err;
    vb::Archive<RecCliente> cli(err);
    ASSERT_TRUE(cli.open(companyFile("ambrelo.cli")));
    RecCliente stored;
    stored.ragsoc1 = "ROSSI SRL";
    ASSERT_TRUE(cli.put(1, stored));

    RecCliente read;
    EXPECT_EQ(ambdemo::readDemoRecord(cli, 1, read), std::nullopt);
    EXPECT_EQ(vb::trim(read.ragsoc1), "ROSSI SRL");
    EXPECT_EQ(ambdemo::readDemoRecord(cli, 2, read), std::nullopt) << "past the end";
    EXPECT_EQ(vb::trim(read.ragsoc1), "");

    ambtest::failReads(cli.file());
    read.ragsoc1 = "KEPT";
    const auto failure = ambdemo::readDemoRecord(cli, 1, read);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->rfind(
                  "Non è stato possibile leggere il file " + companyFile("ambrelo.cli") + " (", 0),
              0u)
        << *failure;
    EXPECT_EQ(vb::trim(read.ragsoc1), "") << "no record to go on with";
    EXPECT_FALSE(err) << "said through the failure handed back";
}

} // namespace
