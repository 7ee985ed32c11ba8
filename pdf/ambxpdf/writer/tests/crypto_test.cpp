/*
 * Checks the MD5 and RC4 code against published vectors and against the openssl command. Each
 * algorithm is exercised through its one-call function and through its object form, which must
 * agree. For the outside checks, random data is written to a temporary file, openssl processes
 * that file, and its output is compared with ours. Binary results pass through hex first, so a
 * mismatch prints as readable text.
 */
#include "pdf/ambxpdf/writer/md5.h"
#include "pdf/ambxpdf/writer/rc4.h"
#include "pdf/ambxpdf/writer/tests/test_data.h"
#include "platform/testing/outside_tools.h"

#include <gtest/gtest.h>

namespace {

std::string hex(std::string_view s)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (char c : s) {
        // Without the cast, a byte of 128 or more would be negative where char is signed and would
        // index before the table. Byte D4 gives 13 and 4, so "d4".
        out.push_back(kDigits[static_cast<unsigned char>(c) >> 4]);
        out.push_back(kDigits[static_cast<unsigned char>(c) & 15]);
    }
    return out;
}

TEST(Md5, Rfc1321Vectors)
{
    const std::pair<const char*, const char*> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (auto [in, digest] : vectors)
        EXPECT_EQ(pdf::md5Hex(in), digest) << in;
    EXPECT_EQ(hex(pdf::md5Bytes("abc")), "900150983cd24fb0d6963f7d28e17f72");
}

// Outside check: lengths around the 64-byte block against openssl, and incremental adding.
TEST(Md5, BlockBoundariesAgainstOpenssl)
{
    AMB_NEED_TOOLS("openssl");
    pdf::testdata::TempDir dir;
    // Padding adds one marker byte and an eight-byte length, so 55 bytes just fill one block (55 +
    // 1 + 8 = 64) and 56 need a second. 119 and 120 are the same edge one block later.
    for (size_t len : {55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u, 1000u}) {
        const std::string data = pdf::testdata::randomBytes(len, static_cast<uint32_t>(len));
        const auto file = dir.path() / "in.bin";
        pdf::testdata::writeFile(file, data);
        // With -r the digest comes first and the file name after it, so the first 32 characters
        // are the hex digest.
        const std::string out = pdf::testdata::run("openssl dgst -md5 -r " + file.string());
        EXPECT_EQ(out.substr(0, 32), pdf::md5Hex(data)) << len;
        pdf::Md5 m;
        // Seven does not divide 64, so pieces straddle the block edge: the tenth covers bytes 63
        // to 69. This makes the object carry a partly filled block between calls; substr shortens
        // the last piece.
        for (size_t i = 0; i < len; i += 7)
            m.add(std::string_view(data).substr(i, 7));
        const auto d = m.finish();
        // The length is given explicitly because a digest may contain zero bytes, which would end
        // a C string early.
        EXPECT_EQ(hex(std::string(reinterpret_cast<const char*>(d.data()), 16)), pdf::md5Hex(data))
            << len;
    }
}

TEST(Rc4, KnownVectors)
{
    EXPECT_EQ(hex(pdf::rc4("Key", "Plaintext")), "bbf316e8d940af0ad3");
    EXPECT_EQ(hex(pdf::rc4("Wiki", "pedia")), "1021bf0420");
    EXPECT_EQ(hex(pdf::rc4("Secret", "Attack at dawn")), "4543cb48deea40ac797757fb1333");
    // Deciphering is the same operation; a kept schedule gives the same stream each time.
    const pdf::Rc4 keyed(std::string("\x01\x02\x03\x04\x05", 5));
    const std::string text = pdf::testdata::pageLikeText(3000, 3);
    // This holds only if each apply starts again at the beginning of the key stream; a position
    // carried over from the inner call would garble the text.
    EXPECT_EQ(keyed.apply(keyed.apply(text)), text);
    EXPECT_EQ(keyed.apply(text), pdf::rc4(std::string("\x01\x02\x03\x04\x05", 5), text));
    // The cache keeps the schedule from before any enciphering: same key and data, same output.
    pdf::Rc4Cache cache;
    const std::string first = cache.apply("Key", "Plaintext");
    EXPECT_EQ(cache.apply("Key", "Plaintext"), first);
    EXPECT_EQ(hex(cache.apply("Wiki", "pedia")), "1021bf0420");
    // Another key has been used in between, so this also shows that switching keys does not
    // disturb the result for the first one.
    EXPECT_EQ(cache.apply("Key", "Plaintext"), first);
    // RFC 6229, 40-bit key 0102030405: the first key-stream bytes.
    EXPECT_EQ(hex(keyed.apply(std::string(16, '\0'))), "b2396305f03dc027ccc3524a0a1118a8");
}

// Outside check: openssl's RC4 (legacy provider) gives the same bytes for 40- and 128-bit keys.
TEST(Rc4, AgainstOpenssl)
{
    AMB_NEED_TOOLS("openssl");
    pdf::testdata::TempDir dir;
    const auto file = dir.path() / "plain.bin";
    const std::string data = pdf::testdata::randomBytes(777, 5);
    pdf::testdata::writeFile(file, data);
    for (size_t keyLen : {5u, 16u}) {
        const std::string key =
            pdf::testdata::randomBytes(keyLen, static_cast<uint32_t>(100 + keyLen));
        // Starts as a failure, so a status that is never set cannot pass for success.
        int status = -1;
        // Once a provider is named, openssl no longer loads the default one by itself, so both are
        // listed. -K takes the raw key in hex, with no passphrase derivation, so both sides use
        // identical key bytes.
        const std::string theirs =
            pdf::testdata::run("openssl enc " + std::string(keyLen == 5 ? "-rc4-40" : "-rc4") +
                                   " -provider legacy -provider default -nosalt -K " + hex(key) +
                                   " -in " + file.string() + " 2>/dev/null",
                               &status);
        AMB_NEED(status != 0 ? "openssl's legacy provider (RC4)" : "");
        EXPECT_EQ(hex(pdf::rc4(key, data)), hex(theirs)) << keyLen;
    }
}

} // namespace
