/*
 * Encodes sample texts with the mail encoders and has Python's own modules decode them, so that
 * the encoders are measured against an independent reader and not against themselves. Each case
 * goes through a pair of files: the encoded text in, the decoded bytes out. Mailboxes, the date
 * and the message identifier are compared with expected texts directly, without Python.
 */
#include "platform/net/mime_encoding.h"

#include "platform/testing/fixture.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/codepage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// What Python makes of `encoded` with `decoder` (a body reading stdin bytes and writing the
// decoded bytes to stdout).
std::string pythonDecodes(const std::string& encoded, const std::string& decoder)
{
    // The bytes travel in files because they may hold NUL or line ends. The script stands between
    // single quotes in the shell command, so `decoder` must contain none, and it must leave its
    // result as bytes in `r`.
    ambtest::TestInstallation folder;
    const std::string in = folder.root() + "/in";
    const std::string out = folder.root() + "/out";
    folder.writeBytes(in, encoded);
    const ambtest::CommandOutput r = ambtest::runCommand(
        std::string(ambtest::systemPython) + " -c 'import sys,quopri,base64,email.header\n" +
        "d=open(sys.argv[1],\"rb\").read()\n" + decoder + "\nopen(sys.argv[2],\"wb\").write(r)' '" +
        in + "' '" + out + "'");
    EXPECT_EQ(r.status, 0) << decoder;
    return folder.readBytes(out);
}

TEST(MimeEncoding, QuotedPrintableDecodesToTheSameBytes)
{
    AMB_NEED_TOOLS(ambtest::systemPython);
    // The 301-byte case has to be folded and its "=" coded. The case with NUL gives its length,
    // since a plain literal would end at the first character and be empty.
    const std::vector<std::string> cases = {
        "Gentile cliente,\r\nla fattura \xE8 pronta.\r\n",
        std::string(200, 'x') + "=" + std::string(100, 'y'),
        "riga con spazio finale \r\nriga con tab\t\r\n",
        "solo CR\rsolo LF\nfine",
        std::string("\0\x01\xFF", 3),
        "",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.substr(0, 30));
        const std::string qp = net::quotedPrintable(bytes);
        // Measures each line that ends with CR LF, without those two characters; the piece after
        // the last one is not measured.
        for (std::size_t start = 0, end; (end = qp.find("\r\n", start)) != std::string::npos;
             start = end + 2) {
            EXPECT_LE(end - start, 76u);
            EXPECT_NE(qp[end - 1], ' ');
        }
        const std::string decoded = pythonDecodes(qp, "r=quopri.decodestring(d)");
        // Lone CR and LF travel coded; every hard line end is CR LF.
        EXPECT_EQ(decoded, bytes);
    }
}

TEST(MimeEncoding, Base64LinesDecodeToTheSameBytes)
{
    AMB_NEED_TOOLS(ambtest::systemPython);
    // 57 bytes make exactly one full line (57 / 3 * 4 = 76 characters), so 56, 57 and 58 lie
    // around the point where a second line begins.
    for (const std::size_t size : {0u, 1u, 2u, 56u, 57u, 58u, 1000u}) {
        std::string bytes;
        for (std::size_t i = 0; i < size; ++i)
            bytes += static_cast<char>(i * 131);
        const std::string b64 = net::base64Lines(bytes);
        // Length of the first line: 1 byte gives (1 + 2) / 3 * 4 = 4, while 58 bytes give 80, cut
        // to 76.
        EXPECT_EQ(b64.find("\r\n") == std::string::npos ? b64.size() : b64.find("\r\n"),
                  size == 0 ? 0u : std::min<std::size_t>(76, (size + 2) / 3 * 4));
        EXPECT_EQ(pythonDecodes(b64, "r=base64.b64decode(d.replace(b\"\\r\\n\",b\"\"))"), bytes)
            << size;
    }
}

TEST(MimeEncoding, HeaderTextsAreEncodedWordsWithoutLineBreaks)
{
    AMB_NEED_TOOLS(ambtest::systemPython);
    // The CR LF before "Bcc:" must come back as two blanks, so that it stays part of the subject
    // and opens no header.
    const struct
    {
        std::string text, decoded;
    } cases[] = {
        {"Fattura n. 12", "Fattura n. 12"},
        {"Fattura è pronta", "Fattura è pronta"},
        {"Oggetto\r\nBcc: altri@x.it", "Oggetto  Bcc: altri@x.it"},
        {"Città €, àèìòù " + std::string(60, 'z'), "Città €, àèìòù " + std::string(60, 'z')},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string h = net::headerText(c.text);
        // The only line breaks are the folds between encoded words.
        EXPECT_EQ(std::count(h.begin(), h.end(), '\r'), std::count(h.begin(), h.end(), '\n'));
        // With as many LF as CR, and each CR followed by LF and a blank, no LF can stand alone.
        for (std::size_t i = h.find('\r'); i != std::string::npos; i = h.find('\r', i + 1))
            EXPECT_EQ(h.substr(i, 3), "\r\n ");
        const std::string decoded = pythonDecodes(
            h, "r=str(email.header.make_header(email.header.decode_header(d.decode()))).encode()");
        EXPECT_EQ(decoded, c.decoded);
    }
}

TEST(MimeEncoding, MailboxesQuoteOrEncodeTheName)
{
    EXPECT_EQ(net::mailbox("Rossi Srl", "info@rossi.it"), "\"Rossi Srl\" <info@rossi.it>");
    EXPECT_EQ(net::mailbox("", "info@rossi.it"), "<info@rossi.it>");
    EXPECT_EQ(net::mailbox("Il \"Sole\"", "a@b.it"), "\"Il \\\"Sole\\\"\" <a@b.it>");
    // A name outside ASCII becomes an encoded word and then stands without quotes.
    EXPECT_EQ(net::mailbox("Società", "a@b.it"), "=?windows-1252?Q?Societ=E0?= <a@b.it>");
    EXPECT_EQ(net::mailbox("x", "a@b.it>\r\nBcc: c@d.it"), "\"x\" <a@b.it>  Bcc: c@d.it>");
}

TEST(MimeEncoding, DateAndMessageIdHaveTheirForms)
{
    ::setenv("TZ", "Europe/Rome", 1);
    ::tzset();
    // The number is 08:00 UTC; Rome is one hour ahead in December.
    EXPECT_EQ(net::mailDate(1797667200), "Sat, 19 Dec 2026 09:00:00 +0100");
    const std::string a = net::messageId("rossi.it");
    EXPECT_EQ(a.front(), '<');
    EXPECT_EQ(a.substr(a.size() - 10), "@rossi.it>");
    EXPECT_NE(a, net::messageId("rossi.it"));
    ::unsetenv("TZ");
    ::tzset();
}

} // namespace
