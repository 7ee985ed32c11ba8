// The saved entries of the annual VAT communication against a hand-made file, and the
// defaults of a missing or short file.
#include "common/archives/annual_vat_entries.h"

#include "platform/testing/fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using amb::archives::DatiComunicazioneIva;

// Each test gets its own path() in the company folder to write to, while fixture() is the
// reference file and is only ever read. compilati() states that file's contents once, so reading
// and writing are checked against the same values.
class AnnualVatEntriesTest : public ambtest::InstallationTest
{
protected:
    std::string path() const { return companyFile("ambrelo.tlm"); }
    static std::string fixture()
    {
        return std::string(AMB_ARCHIVES_TEST_DATA) + "/comunicazione.tlm";
    }
    // The entries the hand-made file holds.
    static DatiComunicazioneIva compilati()
    {
        DatiComunicazioneIva d;
        d.tipofornitore = 5;
        d.sessofor = 1;
        // Flags not listed keep their default; the order of the indexes has no effect.
        for (int f : {0, 6, 12, 14, 17, 1})
            d.flag[static_cast<std::size_t>(f)] = true;
        // The accented letter in FORLÌ makes the comparisons cover how text beyond ASCII is
        // stored, not just plain characters.
        d.Text2 = {"RSSMRA80A01H501U", "ROSSI", "MARIO", "01/01/1980", "FORLÌ", "FC", "ROMA",
                   "RM", "VIA ROMA 1", "00100"};
        d.Text3 = {"ROSSI SRL", "", "", "01234567897", "01234567897", "471100",
                   "RSSMRA80A01H501U", "", "1", "", "123", "05/03/2015", ""};
        d.filemodello = "C:\\AMBWIN\\AMBWIN\\COMIVA.PDF";
        d.spostamentox = "-4";
        d.spostamentoy = "2";
        return d;
    }
};

TEST_F(AnnualVatEntriesTest, TheHandMadeFileReadsAndIsWrittenByteForByte)
{
    vb::Err err;
    DatiComunicazioneIva d;
    // Reading and writing are each checked against the hand-made file, not against each other, so
    // the same mistake made in both directions cannot cancel out.
    ASSERT_TRUE(amb::archives::leggidatisalvati(err, fixture(), d));
    EXPECT_EQ(d, compilati());
    ASSERT_TRUE(amb::archives::scrivedatisalvati(err, path(), compilati()));
    EXPECT_EQ(readBytes(path()), readBytes(fixture()));
}

TEST_F(AnnualVatEntriesTest, AMissingFileGivesTheDefaultsAndAnEmptyOneReadsBackTheSame)
{
    vb::Err err;
    // Starts filled in, so the comparison with a new object proves that a missing file resets the
    // old entries.
    DatiComunicazioneIva d = compilati();
    ASSERT_TRUE(amb::archives::leggidatisalvati(err, path(), d));
    EXPECT_EQ(d, DatiComunicazioneIva{});
    // The literal path pins the default itself: the comparison above would still pass if the
    // default changed.
    EXPECT_EQ(d.filemodello, "C:\\AMBWIN\\AMBWIN\\COMIVA.PDF");
    // Everything empty: an empty line 50 is a model file read, the default does not come back.
    DatiComunicazioneIva vuoto;
    vuoto.filemodello.clear();
    ASSERT_TRUE(amb::archives::scrivedatisalvati(err, path(), vuoto));
    EXPECT_EQ(readText(path()).size(), 53u);
    // d still holds the default model file here, so equality with vuoto shows that the empty line
    // replaced it.
    ASSERT_TRUE(amb::archives::leggidatisalvati(err, path(), d));
    EXPECT_EQ(d, vuoto);
}

TEST_F(AnnualVatEntriesTest, ValuesAreReadAsTheirNumbersAndTextsTrimmed)
{
    struct Case
    {
        std::vector<std::string> righe;
        int tipo, sesso;
        bool flag0, flag1;
        std::string cffornitore, modello;
    };
    std::vector<std::string> righe49(49);
    righe49[0] = " 7 "; // neither 0 nor 5: the option stays as it was (the first)
    righe49[1] = "x";
    righe49[2] = " 3 "; // any number but 0 ticks
    righe49[12] = "  RSSMRA80A01H501U  ";
    // In the second case the file ends after three lines: "abc" has no numeric value and leaves
    // flag 0 unticked, and the entries beyond the end keep their defaults.
    const Case cases[] = {
        {righe49, 0, 0, true, false, "RSSMRA80A01H501U", amb::archives::modelloPredefinito},
        {{" 5 ", " 1 ", "abc"}, 5, 1, false, false, "", amb::archives::modelloPredefinito},
    };
    for (const Case& c : cases) {
        writeText(path(), c.righe);
        vb::Err err;
        // A new object for each case, so no value carries over from the previous one.
        DatiComunicazioneIva d;
        ASSERT_TRUE(amb::archives::leggidatisalvati(err, path(), d));
        EXPECT_EQ(d.tipofornitore, c.tipo);
        EXPECT_EQ(d.sessofor, c.sesso);
        EXPECT_EQ(d.flag[0], c.flag0);
        EXPECT_EQ(d.flag[1], c.flag1);
        EXPECT_EQ(d.Text2[0], c.cffornitore);
        EXPECT_EQ(d.filemodello, c.modello);
    }
}

TEST_F(AnnualVatEntriesTest, AFileThatIsThereAndCannotBeReadOrWrittenIsAFailureNamingIt)
{
    // A folder under the file's name exists but cannot be read as a file, which separates this
    // failure from the missing file that yields defaults.
    std::filesystem::create_directories(path());
    vb::Err err;
    DatiComunicazioneIva d;
    EXPECT_FALSE(amb::archives::leggidatisalvati(err, path(), d));
    EXPECT_NE(err.file().find("ambrelo.tlm"), std::string::npos);
    // Cleared so that the name checked next can only come from the failed write.
    err.clear();
    EXPECT_FALSE(amb::archives::scrivedatisalvati(err, path(), d));
    EXPECT_NE(err.file().find("ambrelo.tlm"), std::string::npos);
}

} // namespace
