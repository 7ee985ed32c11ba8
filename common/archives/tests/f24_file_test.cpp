// The F24 data file: written whole, read back byte for byte, a short file read as NUL past its
// end, a missing file told apart from an unreadable one.

#include "common/archives/f24_file.h"

#include "common/archives/tests/company_folder.h"
#include "platform/vb/files.h"

#include <gtest/gtest.h>

namespace {

using namespace amb::archives;

class F24File : public amb::archives::testing::CompanyFolder
{
};

TEST_F(F24File, AFormIsWrittenWholeAndReadBackAShortFileAsNulPastItsEnd)
{
    std::string stored(4593, '\0');
    stored.replace(0, 3, "999");
    stored.replace(548, 4, "6031");
    stored.replace(3593, 10, "05/03/2014");
    vb::Err err;
    amb::records::RecF24 r;
    putBytes("modello.f24", stored + "coda di un file più lungo");
    ASSERT_EQ(leggiF24(err, path("modello.f24"), r), LetturaF24::Letto);
    EXPECT_EQ(r.erariotributo.substr(0, 5), std::string("6031") + '\0');
    ASSERT_TRUE(scriviF24(err, path("copia.f24"), r));
    EXPECT_EQ(bytes("copia.f24"), stored);

    putBytes("corto.f24", "999ABC");
    ASSERT_EQ(leggiF24(err, path("corto.f24"), r), LetturaF24::Letto);
    EXPECT_EQ(r.marcatore, "999");
    EXPECT_EQ(r.banca, "ABC" + std::string(57, '\0'));
}

TEST_F(F24File, AMissingFileIsNotAnUnreadableOne)
{
    vb::Err err;
    amb::records::RecF24 r;
    r.banca = "KEPT";
    EXPECT_EQ(leggiF24(err, path("manca.f24"), r), LetturaF24::Mancante);
    EXPECT_EQ(err.code(), vb::ErrorCode::FileNotFound);
    err.dismiss("looked at");
    EXPECT_EQ(r.banca, "KEPT");
    ASSERT_TRUE(vb::makeFolders(err, path("cartella.f24")));
    EXPECT_FALSE(scriviF24(err, path("cartella.f24"), r));
    EXPECT_TRUE(err);
    err.dismiss("looked at");
}

} // namespace
