// The block readers the reports read their documents through: a block that cannot be read is
// never taken for an empty or a missing document.

#include "common/archives/counters_file.h"
#include "common/archives/order_archive.h"
#include "common/archives/quote_archive.h"
#include "common/docreports/document_blocks.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/failing_reads.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using amb::docreports::Blocco;
using amb::docreports::LettoreBlocchi;

class DocumentBlocks : public ambtest::ArchivesTest
{
};

// Block 1 of an archive: its 200 records carry the number and a description.
template <class R> void putBlock(vb::Archive<R>& archive, long first, const std::string& numero)
{
    for (long k = 0; k < amb::docreports::righeBlocco; ++k) {
        R r;
        r.numero = numero;
        r.descrizione = "RIGA " + std::to_string(k + 1);
        ASSERT_TRUE(archive.put(first + k, r));
    }
}

} // namespace

TEST_F(DocumentBlocks, ABlockThatCannotBeReadHoldsNothingAndNamesItsFile)
{
    setCount(Slot::Preventivi, 1);
    setCount(Slot::OrdiniClienti, 1);
    vb::Err err;
    amb::archives::CountersFile tot(err);
    ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
    vb::Archive<amb::records::RecRigaPrev> prv(err);
    ASSERT_TRUE(prv.open(companyFile("ambrelo.prv")));
    vb::Archive<amb::records::RecRigaOrd> orc(err);
    ASSERT_TRUE(orc.open(companyFile("ambrelo.orc")));
    putBlock(prv, amb::archives::primorecordpreventivo(1), "7");
    putBlock(orc, amb::archives::primorecordordine(1), "7");
    struct Case
    {
        const char* file;
        vb::RandomFile& archive;
        LettoreBlocchi leggi;
    } cases[] = {
        {"ambrelo.prv", prv.file(), amb::docreports::lettorePreventivi(prv, tot)},
        {"ambrelo.orc", orc.file(), amb::docreports::lettoreOrdini(orc, tot)},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Blocco letto = c.leggi(1);
        EXPECT_TRUE(letto.letto);
        EXPECT_EQ(letto.illeggibile, "");
        ASSERT_EQ(letto.righe.size(), amb::docreports::righeBlocco + 1u);
        EXPECT_EQ(vb::trim(letto.righe[200].descrizione), "RIGA 200");

        ambtest::failReads(c.archive);
        const Blocco b = c.leggi(1);
        EXPECT_FALSE(b.letto);
        EXPECT_NE(b.illeggibile.find(companyFile(c.file)), std::string::npos) << b.illeggibile;
        EXPECT_TRUE(b.righe.empty());
        // Past the stored documents there is no block and nothing to say.
        const Blocco oltre = c.leggi(2);
        EXPECT_FALSE(oltre.letto);
        EXPECT_EQ(oltre.illeggibile, "");
        ASSERT_TRUE(c.archive.open(c.archive.path()));
        EXPECT_TRUE(c.leggi(1).letto);
    }
}
