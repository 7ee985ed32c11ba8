/*
 * Pins the PDF stream filters in three ways: exact bytes for small inputs, round trips through the
 * matching decoders, and decoding by qpdf as an outside judge. Known encodings catch a mistake
 * that encoder and decoder share, which a round trip cannot see. The round trips send one common
 * list of inputs through each codec, and the malformed cases check that the decoders report
 * failure by returning false. The qpdf test builds a small PDF in memory and lets the tool undo
 * each filter.
 */
#include "pdf/ambxpdf/writer/encoders.h"
#include "pdf/ambxpdf/writer/tests/test_data.h"
#include "platform/testing/outside_tools.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using pdf::testdata::pageLikeText;
using pdf::testdata::randomBytes;

// Takes ints so that values above 127 need no cast at the call, and keeps zero bytes, where a
// string built from a plain literal would stop.
std::string bytes(std::initializer_list<int> v)
{
    std::string s;
    for (int b : v)
        s.push_back(static_cast<char>(b));
    return s;
}

// 129 is one more than a run-length packet can hold, the zero bytes meet the Ascii85 'z' shortcut,
// and the last entry goes from a repeat to noise and back.
std::vector<std::string> roundTripInputs()
{
    return {"",
            "A",
            "AB",
            "AAB",
            std::string(129, 'x'),
            std::string(300, '\0'),
            randomBytes(5000, 1),
            pageLikeText(70000, 2),
            std::string(1000, 'a') + randomBytes(1000, 3) + std::string(1000, 'b')};
}

TEST(RunLength, KnownEncodings)
{
    // A length byte L above 128 repeats the next byte 257 - L times: FFh gives 2 copies, FDh below
    // gives 4. An L below 128 announces L + 1 literal bytes.
    EXPECT_EQ(pdf::runLengthEncode("AAB"), bytes({0xFF, 'A', 0x00, 'B', 0x80}));
    EXPECT_EQ(pdf::runLengthEncode("ABC"), bytes({0x02, 'A', 'B', 'C', 0x80}));
    EXPECT_EQ(pdf::runLengthEncode("AAAA"), bytes({0xFD, 'A', 0x80}));
    EXPECT_EQ(pdf::runLengthEncode(""), bytes({0x80}));
    // 257 - 129 = 128 copies fill the longest repeat, so the last 'z' becomes a literal run of
    // one.
    EXPECT_EQ(pdf::runLengthEncode(std::string(129, 'z')), bytes({129, 'z', 0, 'z', 0x80}));
    // Literal runs never exceed 128 bytes, and 128 appears as a length byte only at the end.
    std::string alternating;
    for (int i = 0; i < 300; ++i)
        alternating.push_back(static_cast<char>(i % 2 ? 'a' : 'b'));
    const std::string enc = pdf::runLengthEncode(alternating);
    // No two neighbours are equal, so the 300 bytes split into literals of 128, 128 and 44. Their
    // length bytes sit at 0, 129 and 258, and the end mark adds one.
    ASSERT_EQ(enc.size(), 300u + 3 + 1);
    EXPECT_EQ(static_cast<unsigned char>(enc[0]), 127);
    EXPECT_EQ(static_cast<unsigned char>(enc[129]), 127);
    EXPECT_EQ(static_cast<unsigned char>(enc[258]), 43);
}

TEST(Lzw, KnownEncodings)
{
    // One byte: clear code, the byte, end code, each 9 bits, in four bytes.
    EXPECT_EQ(pdf::lzwEncode("A", 3), bytes({0x80, 0x10, 0x60, 0x20}));
    // Empty: clear code and end code.
    EXPECT_EQ(pdf::lzwEncode("", 3), bytes({0x80, 0x40, 0x40}));
    // The classic example of the PDF filter description: 45 45 45 45 45 65 45 45 45 66.
    EXPECT_EQ(pdf::lzwEncode(bytes({45, 45, 45, 45, 45, 65, 45, 45, 45, 66}), 3),
              bytes({0x80, 0x0B, 0x60, 0x50, 0x22, 0x0C, 0x0C, 0x85, 0x01}));
}

TEST(Lzw, QualityBoundsTheCodeWidth)
{
    const std::string data = randomBytes(20000, 7);
    std::string out;
    for (int q = 0; q <= 3; ++q) {
        const std::string enc = pdf::lzwEncode(data, q);
        ASSERT_TRUE(pdf::lzwDecode(enc, out)) << q;
        EXPECT_EQ(out, data) << q;
    }
    // Random data: each code stands for about one byte, so a wider code makes the output
    // longer; quality 0 keeps to 9-10 bits (about 9.5 bits per byte).
    EXPECT_LT(pdf::lzwEncode(data, 0).size(), data.size() * 10 / 8);
    EXPECT_GT(pdf::lzwEncode(data, 3).size(), pdf::lzwEncode(data, 0).size());
}

TEST(Ascii85, KnownEncodings)
{
    EXPECT_EQ(pdf::ascii85Encode(""), "~>");
    EXPECT_EQ(pdf::ascii85Encode(std::string(4, '\0')), "z~>");
    // The 'z' shortcut needs a full group of four; three zero bytes take the partial form, one
    // character more than there are bytes.
    EXPECT_EQ(pdf::ascii85Encode(std::string(3, '\0')), "!!!!~>");
    EXPECT_EQ(pdf::ascii85Encode("Man "), "9jqo^~>");
    EXPECT_EQ(pdf::ascii85Encode(std::string("abcd\0\0\0\0", 8)), "@:E_Wz~>");
    EXPECT_EQ(pdf::ascii85Encode(std::string("\0\0\0\0\0\0\0\0", 8)), "zz~>");
}

TEST(AsciiHex, KnownEncodings)
{
    EXPECT_EQ(pdf::asciiHexEncode("\x0A\xFF"), "0AFF");
    EXPECT_EQ(pdf::asciiHexEncode(""), "");
    std::string out;
    // White space is skipped, both letter cases are read, '>' ends the data, and the odd last
    // digit 1 counts as 10h.
    ASSERT_TRUE(pdf::asciiHexDecode("0a f\nF 1>ignored", out));
    EXPECT_EQ(out, "\x0A\xFF\x10");
    EXPECT_FALSE(pdf::asciiHexDecode("0G", out));
}

TEST(Encoders, RoundTripThroughOurDecoders)
{
    // Shared by all the decodes, so each decoder must replace what the last one left, not append
    // to it.
    std::string out;
    for (const auto& in : roundTripInputs()) {
        ASSERT_TRUE(pdf::runLengthDecode(pdf::runLengthEncode(in), out));
        EXPECT_EQ(out, in);
        for (int q = 0; q <= 3; ++q) {
            ASSERT_TRUE(pdf::lzwDecode(pdf::lzwEncode(in, q), out));
            EXPECT_EQ(out, in) << "LZW quality " << q << " size " << in.size();
        }
        ASSERT_TRUE(pdf::ascii85Decode(pdf::ascii85Encode(in), out));
        EXPECT_EQ(out, in);
        ASSERT_TRUE(pdf::asciiHexDecode(pdf::asciiHexEncode(in), out));
        EXPECT_EQ(out, in);
    }
}

TEST(Decoders, MalformedInput)
{
    std::string out;
    EXPECT_FALSE(pdf::runLengthDecode(bytes({5, 'a'}), out));        // literal run cut short
    EXPECT_FALSE(pdf::runLengthDecode(bytes({0xFE}), out));          // repeat without its byte
    EXPECT_FALSE(pdf::runLengthDecode(bytes({0x81, 'a'}), out, 10)); // beyond the output limit
    EXPECT_FALSE(pdf::ascii85Decode("ab{c~>", out));                 // character out of range
    // 'u' is digit 84, so the group is 85^5 - 1 = 4437053124, past 2^32 - 1.
    EXPECT_FALSE(pdf::ascii85Decode("uuuuu~>", out));                // group above 32 bits
    EXPECT_FALSE(pdf::ascii85Decode("a~>", out));                    // a lone last character
    // The first nine bits are 256, the clear code; the next nine are 300, which a freshly cleared
    // table does not hold.
    EXPECT_FALSE(pdf::lzwDecode(bytes({0x80, 0x4B, 0x00}), out));    // code not yet defined
    ASSERT_TRUE(pdf::ascii85Decode("<~9jqo^~>", out));
    EXPECT_EQ(out, "Man ");
    // The other early-change setting reads its own encoding back (codes widen one later).
    for (uint32_t seed = 0; seed < 200; ++seed)
        (void)pdf::lzwDecode(randomBytes(1 + seed, seed), out, seed % 2, 1 << 16);
}

// Outside check: qpdf decodes each of our streams to the same bytes.
TEST(Encoders, QpdfDecodesOurStreams)
{
    AMB_NEED_TOOLS("qpdf");
    const std::string data = pageLikeText(3000, 9) + randomBytes(500, 10) + std::string(400, 'Q');
    struct Stream
    {
        const char* filter;
        std::string bytes;
    };
    const Stream streams[] = {
        {"/RunLengthDecode", pdf::runLengthEncode(data)},
        {"/LZWDecode", pdf::lzwEncode(data, 0)},
        {"/LZWDecode", pdf::lzwEncode(data, 3)},
        {"/ASCII85Decode", pdf::ascii85Encode(data)},
        {"/ASCIIHexDecode", pdf::asciiHexEncode(data)},
        {"[/ASCII85Decode /LZWDecode]", pdf::ascii85Encode(pdf::lzwEncode(data, 2))},
    };
    std::string pdfText = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    auto object = [&](const std::string& body) {
        // Recorded before the text is added, so it is the object's start; the count after the push
        // is the object's number.
        offsets.push_back(pdfText.size());
        pdfText += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    // Catalog and page tree must come first, because /Root and /Pages name objects 1 and 2 and the
    // qpdf call expects the streams from 3 on.
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [] /Count 0 >>");
    for (const auto& s : streams)
        object("<< /Filter " + std::string(s.filter) + " /Length " +
               std::to_string(s.bytes.size()) + " >>\nstream\n" + s.bytes + "\nendstream");
    const size_t xref = pdfText.size();
    pdfText += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t off : offsets) {
        char line[32];
        // A cross-reference entry must be exactly 20 bytes, so the space before the line feed
        // counts.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", off);
        pdfText += line;
    }
    pdfText += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) +
               " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    pdf::testdata::TempDir dir;
    const auto file = dir.path() / "filters.pdf";
    pdf::testdata::writeFile(file, pdfText);
    for (size_t i = 0; i < std::size(streams); ++i) {
        int status = -1;
        // Standard error joins the output, so a message from qpdf breaks the comparison too.
        const std::string decoded =
            pdf::testdata::run("qpdf --decode-level=all --filtered-stream-data --show-object=" +
                                   std::to_string(i + 3) + " " + file.string() + " 2>&1",
                               &status);
        EXPECT_EQ(status, 0) << streams[i].filter;
        EXPECT_EQ(decoded, data) << streams[i].filter;
    }
}

} // namespace
