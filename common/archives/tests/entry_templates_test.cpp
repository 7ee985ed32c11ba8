// The template file's reader and writer: slots 1 .. 200 only, a slot never written read as
// a blank template, and a failed write said with the file's name.

#include "common/archives/entry_templates.h"

#include "common/archives/tests/company_folder.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/hand_bytes.h"

#include <gtest/gtest.h>

namespace {

using amb::archives::leggimodello;
using amb::archives::scrivimodello;
using amb::archives::testing::CompanyFolder;
using amb::records::RecModello;

class EntryTemplatesFile : public CompanyFolder
{
protected:
    void SetUp() override
    {
        CompanyFolder::SetUp();
        ASSERT_TRUE(aut.open(path("ambrelo.aut")));
    }
    vb::Err err;
    vb::Archive<RecModello> aut{err};
};

TEST_F(EntryTemplatesFile, OnlySlotsOneToTwoHundredAreWritten)
{
    RecModello m;
    m.identificativo = "ULTIMO";
    // The two numbers just outside the range; both must be refused before the file gains a byte.
    for (long n : {0L, 201L}) {
        SCOPED_TRACE(n);
        const auto failed = scrivimodello(aut, n, m);
        ASSERT_TRUE(failed.has_value());
        EXPECT_EQ(*failed, "Impossibile scrivere il file " + path("ambrelo.aut") +
                               ": il modello non è stato memorizzato");
    }
    EXPECT_EQ(bytes("ambrelo.aut"), "");
    EXPECT_EQ(scrivimodello(aut, 200, m), std::nullopt);
    const std::string all = bytes("ambrelo.aut");
    // Writing slot 200 first stretches the empty file to its full 200 * 170 = 34,000 bytes. The
    // slot itself starts at 199 * 170 = 33,830 with the 30 characters of its name.
    ASSERT_EQ(all.size(), 200u * 170u);
    EXPECT_EQ(all.substr(199 * 170, 30), ambtest::pad("ULTIMO", 30));
    // The two refusals came back as messages only; the archive's Err holds nothing.
    EXPECT_EQ(err.number(), 0);
}

TEST_F(EntryTemplatesFile, ASlotNeverWrittenReadsAsABlankTemplate)
{
    RecModello m;
    m.setRiga(1, {"02060001", 1});
    ASSERT_EQ(scrivimodello(aut, 3, m), std::nullopt);
    RecModello hole;
    ASSERT_TRUE(leggimodello(aut, 2, hole)); // zero bytes before record 3
    // Text fields come back at full width in blanks, not as the NUL bytes on file, so callers can
    // compare and show them like those of a written template.
    EXPECT_EQ(hole.identificativo, std::string(30, ' '));
    EXPECT_EQ(hole.descrizione, std::string(40, ' '));
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(hole.riga(k).conto, std::string(8, ' ')) << k;
        EXPECT_EQ(hole.riga(k).sezione, 0) << k;
    }
    RecModello back;
    ASSERT_TRUE(leggimodello(aut, 3, back));
    EXPECT_EQ(back.riga(1).conto, "02060001");
    EXPECT_EQ(back.riga(1).sezione, 1);
}

TEST_F(EntryTemplatesFile, AFailedWriteIsSaidAndLeavesNoErrorBehind)
{
    RecModello m;
    // A template takes 170 bytes, so the very first write cannot fit in 100.
    ambtest::FileSizeLimit limit(100);
    ASSERT_TRUE(limit.active());
    const auto failed = scrivimodello(aut, 1, m);
    ASSERT_TRUE(failed.has_value());
    EXPECT_NE(failed->find(path("ambrelo.aut")), std::string::npos);
    // The failure travels in the returned message, and the writer leaves Err clear; a caller that
    // looks only at Err would miss it.
    EXPECT_EQ(err.number(), 0);
}

} // namespace
