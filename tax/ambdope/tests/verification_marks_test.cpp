// The marks of the verification lists: which byte each column writes in each list mode, how a
// stored value shows, the value stored (the rental type kept), and the writing of one mark:
// only its byte changes, what another program wrote meanwhile stays, a record that no longer
// holds the listed document is not written, nor an archive another file has replaced.
#include "tax/ambdope/tests/ambdope_fixture.h"
#include "tax/ambdope/verification_marks.h"

#include "platform/vb/files.h"

#include <string>

namespace {

using ambdope::EsitoSegno;
using amb::records::RecFattura;

class VerificationMarks : public ambtest::DopeProgram
{
protected:
    // Invoice 1 of ambrelo.fte with odd bytes in its payment text and its reserved tail, which
    // a mark must leave as they are.
    std::string putOddInvoice()
    {
        putDoc("fte", 1, ambtest::documento(1, "7", 100, 22));
        std::string bytes = readBytes(companyFile("ambrelo.fte"));
        EXPECT_EQ(bytes.size(), 522u);
        // The payment text and the reserved bytes after the marks: no character of the code
        // page, an unfinished text.
        for (std::size_t i = 356; i < 396; ++i)
            bytes[i] = static_cast<char>(i % 2 == 0 ? 0x81 : 0x00);
        for (std::size_t i = 463; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(0x81);
        writeBytes(companyFile("ambrelo.fte"), bytes);
        return bytes;
    }
};

TEST_F(VerificationMarks, EachColumnWritesItsOwnByteInEachListMode)
{
    struct Case
    {
        int modo;
        int colonna;
        int offset; // -1: no field
    };
    const Case cases[] = {
        {1, 8, 461},  {1, 9, 453},  {1, 10, 462}, {1, 11, 454}, {1, 12, 452}, {1, 7, -1},
        {2, 8, 461},  {2, 9, -1},   {2, 10, -1},  {2, 11, -1},  {2, 12, 452},
        {3, 8, 453},  {3, 9, 462},  {3, 10, 461}, {3, 11, 454}, {3, 12, 452},
    };
    const std::string original = putOddInvoice();
    for (const Case& c : cases) {
        const ambdope::Campo campo = ambdope::camposegno(c.modo, c.colonna);
        ASSERT_EQ(campo == nullptr, c.offset < 0) << c.modo << "/" << c.colonna;
        if (!campo)
            continue;
        writeBytes(companyFile("ambrelo.fte"), original);
        vb::Err err;
        vb::Archive<RecFattura> fte(err);
        ASSERT_TRUE(fte.open(companyFile("ambrelo.fte")));
        const RecFattura listed = fte.get(1);
        ASSERT_EQ(ambdope::scrivisegno(fte, 1, listed.numero, listed.dataregistrazione, campo, "9"), EsitoSegno::Scritto)
            << err.description();
        std::string expected = original;
        expected[static_cast<std::size_t>(c.offset)] = '9';
        EXPECT_EQ(readBytes(companyFile("ambrelo.fte")), expected) << c.modo << "/" << c.colonna;
    }
}

TEST_F(VerificationMarks, StoredValuesShowAndMarksStoreAsTheColumnWants)
{
    struct Shown
    {
        int modo;
        int colonna;
        const char* valore;
        bool si;
    };
    for (const Shown& s : {Shown{1, 12, "1", true}, Shown{1, 12, "2", false},
                           Shown{1, 12, " 1", false}, Shown{1, 8, "3", true},
                           Shown{2, 8, "5", true}, Shown{1, 8, "0", false},
                           Shown{1, 8, "", false}, Shown{3, 10, "1", true},
                           Shown{3, 10, "3", false}, Shown{1, 9, "1", true},
                           Shown{1, 9, "2", false}})
        EXPECT_EQ(ambdope::segnato(s.modo, s.colonna, s.valore), s.si)
            << s.modo << "/" << s.colonna << " '" << s.valore << "'";

    struct Stored
    {
        int modo;
        int colonna;
        bool si;
        const char* tipo;
        const char* valore;
    };
    // NL on again gives back the row's rental type; a row without one gets "1". Reverse
    // charge, at the same byte in received invoices, is only ever "1".
    for (const Stored& s : {Stored{1, 8, true, "3", "3"}, Stored{1, 8, false, "3", "0"},
                            Stored{1, 8, true, "0", "1"}, Stored{2, 8, true, "", "1"},
                            Stored{3, 10, true, "3", "1"}, Stored{1, 12, true, "3", "1"},
                            Stored{1, 12, false, "", "0"}})
        EXPECT_EQ(ambdope::valoresegno(s.modo, s.colonna, s.si, s.tipo), s.valore)
            << s.modo << "/" << s.colonna << " " << s.si << " '" << s.tipo << "'";
}

TEST_F(VerificationMarks, ARecordThatNoLongerHoldsTheListedDocumentIsNotWritten)
{
    const std::string original = putOddInvoice();
    vb::Err err;
    vb::Archive<RecFattura> fte(err);
    ASSERT_TRUE(fte.open(companyFile("ambrelo.fte")));
    const ambdope::Campo elenca = ambdope::camposegno(1, ambdope::colonnaElenca);
    const RecFattura listed = fte.get(1);
    struct Case
    {
        long n;
        std::string numero;
        std::string registrazione;
    };
    std::string otherNumber = listed.numero;
    otherNumber[0] = '8';
    // Another number, another registration date, a record past the end of the archive; the
    // listed document itself is written.
    for (const Case& c : {Case{1, otherNumber, listed.dataregistrazione},
                          Case{1, listed.numero, "20140311"},
                          Case{2, listed.numero, listed.dataregistrazione}}) {
        EXPECT_EQ(ambdope::scrivisegno(fte, c.n, c.numero, c.registrazione, elenca, "0"),
                  EsitoSegno::Cambiato)
            << c.n << " " << c.numero << " " << c.registrazione;
        EXPECT_EQ(readBytes(companyFile("ambrelo.fte")), original);
    }
    // Another program collects the invoice after it was listed: both changes stay.
    RecFattura collected = listed;
    collected.saldata = 1;
    ASSERT_TRUE(fte.put(1, collected));
    EXPECT_EQ(ambdope::scrivisegno(fte, 1, listed.numero, listed.dataregistrazione, elenca, "0"),
              EsitoSegno::Scritto);
    EXPECT_EQ(fte.get(1).spesometro, "0");
    EXPECT_EQ(fte.get(1).saldata, 1);
}

TEST_F(VerificationMarks, AnArchiveWrittenAnewInItsPlaceIsNotWrittenThroughTheOldFile)
{
    const std::string original = putOddInvoice();
    vb::Err err;
    vb::Archive<RecFattura> fte(err);
    ASSERT_TRUE(fte.open(companyFile("ambrelo.fte")));
    const RecFattura listed = fte.get(1);
    const ambdope::Campo elenca = ambdope::camposegno(1, ambdope::colonnaElenca);
    // Another program puts the same bytes in a new file renamed over the archive, as a reorder
    // does: a mark through the file still open would be lost with it.
    ASSERT_TRUE(vb::writeFile(err, companyFile("ambrelo.fte"), original));
    EXPECT_EQ(ambdope::scrivisegno(fte, 1, listed.numero, listed.dataregistrazione, elenca, "0"),
              EsitoSegno::Sostituito);
    EXPECT_EQ(readBytes(companyFile("ambrelo.fte")), original);
    EXPECT_EQ(fte.get(1).spesometro, "1");
    // Opened again, the same mark goes in.
    ASSERT_TRUE(fte.open(companyFile("ambrelo.fte")));
    EXPECT_EQ(ambdope::scrivisegno(fte, 1, listed.numero, listed.dataregistrazione, elenca, "0"),
              EsitoSegno::Scritto);
    std::string expected = original;
    expected[452] = '0';
    EXPECT_EQ(readBytes(companyFile("ambrelo.fte")), expected);
    EXPECT_FALSE(err);
}

} // namespace
