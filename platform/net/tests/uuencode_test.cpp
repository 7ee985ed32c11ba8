/*
 * Checks the uuencoded block in three ways: its data lines against Python's binascii, the whole
 * block by decoding it with uudecode, and small cases against texts written out by hand. The
 * helpers bring both sides to the same form, a list of lines without their ends. The rest covers
 * names: control characters replaced, and the folder part of a path removed.
 */
#include "platform/net/uuencode.h"

#include "platform/testing/fixture.h"
#include "platform/testing/outside_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// The bytes go to Python as a command argument, which cannot hold NUL, hence hex. Without the
// casts a byte above 127 could be negative and index outside `digits`.
std::string hexOf(std::string_view bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        out += digits[static_cast<unsigned char>(c) >> 4];
        out += digits[static_cast<unsigned char>(c) & 15];
    }
    return out;
}

// The data lines Python's binascii gives for `bytes`, 45 bytes a line, "`" for zero.
std::vector<std::string> pythonLines(std::string_view bytes)
{
    // binascii takes at most 45 bytes a call, so the script cuts the data as the encoder does.
    const std::string script =
        "import binascii,sys; d=bytes.fromhex(sys.argv[1]); "
        "[sys.stdout.write(binascii.b2a_uu(d[i:i+45], backtick=True).decode()) "
        "for i in range(0, len(d), 45)]";
    // The quoted empty text keeps sys.argv[1] present when there are no bytes.
    return ambtest::runCommand(std::string(ambtest::systemPython) + " -c '" + script + "' " +
                               (bytes.empty() ? "''" : hexOf(bytes)))
        .lines;
}

// A lone LF does not split a line here, it stays inside it and makes the comparison fail.
std::vector<std::string> crlfLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    return lines;
}

TEST(Uuencode, DataLinesMatchPythonsBinascii)
{
    AMB_NEED_TOOLS(ambtest::systemPython);
    std::mt19937 random(7);
    // The sizes lie around the group of 3 bytes and the line of 45; 1000 gives 22 full lines and
    // one of 10.
    for (const std::size_t size : {0u, 1u, 2u, 3u, 44u, 45u, 46u, 90u, 1000u}) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        const std::vector<std::string> lines = crlfLines(net::codificauue("f.pdf", bytes));
        // Five lines are the frame of an empty block. The check also keeps the iterators counted
        // back from the end within the list.
        ASSERT_GE(lines.size(), 5u);
        EXPECT_EQ(lines[0], "");
        EXPECT_EQ(lines[1], "begin 666 f.pdf");
        EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
                  (std::vector<std::string>{"`", "end", ""}));
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end() - 3), pythonLines(bytes));
    }
}

TEST(Uuencode, UudecodeGivesTheBytesBackUnderTheirName)
{
    AMB_NEED_TOOLS("uudecode");
    ambtest::TestInstallation folder;
    std::string bytes;
    for (int i = 0; i < 2000; ++i)
        bytes += static_cast<char>((i * 37) % 256);
    folder.writeBytes(folder.root() + "/block.uue", net::codificauue("ambdoc.pdf", bytes));
    // uudecode writes to the name on the begin line, so it runs inside the folder where the result
    // is looked for.
    const ambtest::CommandOutput out =
        ambtest::runCommand("cd '" + folder.root() + "' && uudecode block.uue");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(folder.readBytes(folder.root() + "/ambdoc.pdf"), bytes);
}

TEST(Uuencode, KnownLines)
{
    const std::vector<std::string> abc = crlfLines(net::codificauue("x", "abc"));
    // The length 3 is "#" (3 + 32 = 35). The 24 bits of "abc" split into 24, 22, 9 and 35, which
    // give "8", "6", ")" and "C".
    EXPECT_EQ(abc[2], "#86)C");
    const std::vector<std::string> zeros = crlfLines(net::codificauue("x", std::string(46, '\0')));
    // 45 + 32 = 77 is "M", then 15 groups of four. The 46th byte gets a line of its own, padded
    // with zeros to a whole group.
    EXPECT_EQ(zeros[2], "M" + std::string(60, '`'));
    EXPECT_EQ(zeros[3], "!````");
    EXPECT_EQ(net::codificauue("vuoto.txt", ""), "\r\nbegin 666 vuoto.txt\r\n`\r\nend\r\n\r\n");
}

// The name is one line of the block, whatever the file is called: a line break in it (or another
// control character) cannot open a line of its own in the message body, and the block decodes
// as before.
TEST(Uuencode, ANameWithALineBreakStaysOnItsBeginLine)
{
    // The name with NUL gives its length, 10, or it would end there. The bytes of "è" in UTF-8 are
    // above 127 and stay as they are.
    const struct
    {
        std::string name;
        std::string beginLine;
    } cases[] = {
        {"a\r\nbegin 666 altro.exe", "begin 666 a__begin 666 altro.exe"},
        {"a\nb.pdf", "begin 666 a_b.pdf"},
        {"a\rb.pdf", "begin 666 a_b.pdf"},
        {std::string("a\tb\x01\x7f\0.pdf", 10), "begin 666 a_b___.pdf"},
        {"fattura 12 è.pdf", "begin 666 fattura 12 è.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.beginLine);
        const std::string block = net::codificauue(c.name, "abc");
        const std::vector<std::string> lines = crlfLines(block);
        EXPECT_EQ(lines, (std::vector<std::string>{"", c.beginLine, "#86)C", "`", "end", ""}));
        EXPECT_EQ(std::count(block.begin(), block.end(), '\n'), 6);
    }
}

// Both separators count on any system, and a blank in the name is kept.
TEST(Uuencode, NameIsThePartAfterTheLastSeparator)
{
    EXPECT_EQ(net::attachmentName("c:\\ambwin\\pdf\\ambdoc.pdf"), "ambdoc.pdf");
    EXPECT_EQ(net::attachmentName("/home/anna/fatture/f 12.pdf"), "f 12.pdf");
    EXPECT_EQ(net::attachmentName("solo.pdf"), "solo.pdf");
}

} // namespace
