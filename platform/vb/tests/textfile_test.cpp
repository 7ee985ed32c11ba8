/*
 * Checks the reading and writing of line files: text is UTF-8 in memory and Windows-1252 on disk,
 * and written lines end in CR LF. Most tests put raw bytes in a temporary folder and read them
 * back by line, by value or as bytes, or write lines and compare the bytes. Readers and writers
 * record failures in the Err they were made with, so tests clear it between the failures they
 * expect. The rewrite tests also count the folder's entries, to show that no work copy stays
 * behind.
 */
#include "platform/vb/textfile.h"

#include "platform/testing/peak_memory.h"
#include "platform/vb/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using TextFileTest = vbtest::TempFolder;

TEST_F(TextFileTest, WrittenLinesAreWindows1252WithCrLf)
{
    vb::Err err;
    ASSERT_TRUE(vb::writeTextFile(err, path("t.txt"), {"Città è", "€ 5", ""}));
    EXPECT_EQ(bytesOf("t.txt"), "Citt\xE0 \xE8\r\n\x80 5\r\n\r\n");

    // Output mode starts the existing file afresh. write adds no line end, so the two parts join
    // into one line that writeLine() closes.
    vb::TextWriter out(err);
    ASSERT_TRUE(out.open(path("t.txt"), vb::TextMode::Output));
    out.write("perch");
    out.write("é");
    out.writeLine();
    EXPECT_TRUE(out.close());
    EXPECT_EQ(bytesOf("t.txt"), "perch\xE9\r\n");

    ASSERT_TRUE(vb::appendTextFile(err, path("t.txt"), {"più"}));
    // Appending to a file that does not exist creates it.
    ASSERT_TRUE(vb::appendTextFile(err, path("nuovo.txt"), {"a"}));
    EXPECT_EQ(bytesOf("t.txt"), "perch\xE9\r\npi\xF9\r\n");
    EXPECT_EQ(bytesOf("nuovo.txt"), "a\r\n");
    EXPECT_FALSE(err);
}

TEST_F(TextFileTest, LinesEndAtCrLfLfOrCr)
{
    // The last line has no end and still counts.
    putBytes("r.txt", "uno\r\ndue\nTr\xE8\rquattro");
    vb::Err err;
    EXPECT_EQ(vb::readTextFile(err, path("r.txt")),
              (std::vector<std::string>{"uno", "due", "Trè", "quattro"}));
    EXPECT_FALSE(err);

    // Two ends make two empty lines; nothing after the last end means no third.
    putBytes("e.txt", "\r\n\n");
    EXPECT_EQ(vb::readTextFile(err, path("e.txt")), (std::vector<std::string>{"", ""}));
}

TEST_F(TextFileTest, LinesReadTogetherUpToALimitLeaveTheRestToTheNextRead)
{
    // CR CR LF is two ends, a lone CR and then a CR LF pair, so an empty line stands between uno
    // and due.
    putBytes("r.txt", "uno\r\r\ndue\ntre\rquattro\n");
    vb::Err err;
    vb::TextReader in(err);
    ASSERT_TRUE(in.open(path("r.txt")));
    EXPECT_EQ(in.readLine(), "uno");
    EXPECT_EQ(in.readLines(2), (std::vector<std::string>{"", "due"}));
    EXPECT_EQ(in.readLine(), "tre");
    EXPECT_EQ(in.readLines(), (std::vector<std::string>{"quattro"}));
    EXPECT_TRUE(in.eof());
    // At the end a read of many lines gives an empty list and no error, while a single read there
    // records InputPastEnd.
    EXPECT_TRUE(in.readLines().empty());
    EXPECT_FALSE(err);
}

// A list of a file's lines costs tens of bytes a line however short, and a line can be one CR:
// a file of one-byte lines within its bound of bytes is listed within the bound of lines that
// goes with it, or refused naming it before any line is listed, in memory bounded by the file's
// bytes (16 MiB of CR listed took some 800 MB).
TEST_F(TextFileTest, AFileOfOneByteLinesIsListedWithinTheBoundOfItsLinesOrRefused)
{
    using Read = std::size_t (*)(vb::Err&, const std::string&, long long);
    // Lambdas without captures convert to the plain function pointer, so the three ways of reading
    // share one table. Each gives back only the number of lines, and 0 if the file does not open.
    const std::pair<const char*, Read> readers[] = {
        {"readTextFile", [](vb::Err& err, const std::string& p,
                            long long limit) { return vb::readTextFile(err, p, limit).size(); }},
        {"readLines",
         [](vb::Err& err, const std::string& p, long long limit) {
             vb::TextReader in(err);
             return in.open(p, limit) ? in.readLines().size() : std::size_t{0};
         }},
        {"readLineBytes",
         [](vb::Err& err, const std::string& p, long long limit) {
             vb::TextReader in(err);
             return in.open(p, limit) ? in.readLineBytes().size() : std::size_t{0};
         }},
    };
    struct Case
    {
        const char* what;
        long long limit;
        std::size_t lines; // of one CR each
        bool listed;
    };
    // The bound of lines is derived from the bound of bytes; the exact numbers are fixed here
    // because the cases below sit right at them. The 16 MiB case has 16777216 lines, twice the
    // 8388608 allowed.
    const std::size_t settingsLines = vb::lineLimit(vb::settingsFileLimit);
    EXPECT_EQ(settingsLines, 32768u);
    EXPECT_EQ(vb::lineLimit(vb::textFileLimit), 8388608u);
    const Case cases[] = {
        {"settings: as many lines as its bound", vb::settingsFileLimit, settingsLines, true},
        {"settings: one line more", vb::settingsFileLimit, settingsLines + 1, false},
        {"settings: one line a byte up to its bound", vb::settingsFileLimit,
         static_cast<std::size_t>(vb::settingsFileLimit), false},
        {"text: 16 MiB of one-byte lines", vb::textFileLimit, std::size_t{16} << 20, false},
    };
    for (const Case& c : cases) {
        putBytes("righe.txt", std::string(c.lines, '\r'));
        for (const auto& [name, read] : readers) {
            SCOPED_TRACE(std::string(c.what) + ", " + name);
            vb::Err err;
            std::size_t got = 0;
            // The rise is measured around the read alone; a negative value means that it could not
            // be measured.
            const long long rise =
                ambtest::peakMemoryRise([&] { got = read(err, path("righe.txt"), c.limit); });
            ASSERT_GE(rise, 0) << "the peak of resident memory cannot be read";
            if (c.listed) {
                EXPECT_EQ(got, c.lines);
                EXPECT_FALSE(err);
                continue;
            }
            // Refused as a whole: no partial list comes back, and the error names the file and the
            // bound that was passed.
            EXPECT_EQ(got, 0u);
            EXPECT_EQ(err.code(), vb::ErrorCode::PathFileAccess);
            EXPECT_EQ(err.file(), path("righe.txt"));
            EXPECT_EQ(err.description(), "File troppo grande: più di " +
                                             std::to_string(vb::lineLimit(c.limit)) + " righe");
            // The file's bytes, and nothing a line.
            EXPECT_LT(rise, 3 * static_cast<long long>(c.lines) + (16LL << 20)) << rise;
        }
    }
}

TEST_F(TextFileTest, ALineCursorSplitsTextsAsTheReaderSplitsTheirFiles)
{
    // Each text as the reader's line by line reading of its file gives it.
    const char* const texts[] = {"",
                                 "x",
                                 "\r",
                                 "\n",
                                 "\r\n",
                                 "a\r",
                                 "a\n\r",
                                 "a\r\rb",
                                 "a\r\n\r\nb\r\n",
                                 "\n\n\r",
                                 "uno\r\r\ndue\ntre\rquattro\n",
                                 "a\rb\rc",
                                 " 0 \r\n\r\n 0 "};
    for (const char* text : texts) {
        // PrintToString shows CR and LF as escapes, so the failing text can be read in the
        // message.
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        putBytes("c.txt", text);
        vb::Err err;
        vb::TextReader in(err);
        ASSERT_TRUE(in.open(path("c.txt")));
        // The expected lines come from the reader, not from a fixed list: the test holds the two
        // splitters together, whatever they give.
        std::vector<std::string> expected;
        while (!in.eof())
            expected.push_back(in.readLine());
        vb::LineCursor cursor(text);
        std::vector<std::string> lines;
        std::string_view line;
        while (cursor.next(line))
            lines.emplace_back(line);
        EXPECT_EQ(lines, expected);
        EXPECT_TRUE(cursor.atEnd());
        // The position counts bytes, line ends included, so it ends at the size of the text.
        EXPECT_EQ(cursor.position(), std::string_view(text).size());
        EXPECT_FALSE(cursor.next(line));
    }
}

TEST_F(TextFileTest, LinesTakenAsBytesEndWhereverTheyStandInTheText)
{
    // Lines of every length up to 19, with each kind of end, of bytes that lie next to CR and
    // LF (and to them with the high bit), and NUL, but end nothing.
    const std::string filler =
        std::string("a\x8D\x0C\x8A\x0E\xE8\x0B \x09\0\x8Dz\x0F\xFF\x0A\x0D", 16);
    // The order matters: the lone CR comes last, and the line after it has at least one filler
    // byte. With CR before LF, the two empty lines would run together into one CR LF end.
    const char* const ends[] = {"\r\n", "\n", "\r"};
    std::string text;
    std::vector<std::string> expected;
    for (size_t length = 0; length <= 19; ++length)
        for (const char* end : ends) {
            std::string line;
            // The filler's last two bytes are LF and CR themselves; the modulus of 14 leaves them
            // out, so no line holds an end. Starting at the line's length shifts the bytes from
            // one length to the next.
            for (size_t i = 0; i < length; ++i)
                line.push_back(filler[(i + length) % (filler.size() - 2)]);
            expected.push_back(line);
            text += line + end;
        }
    expected.push_back("ultima senza fine");
    text += expected.back();
    putBytes("b.txt", text);
    vb::Err err;
    vb::TextReader in(err);
    ASSERT_TRUE(in.open(path("b.txt")));
    std::vector<std::string> lines;
    std::string_view line;
    // The loop stops on the failed read past the last line, which is what records InputPastEnd.
    while (in.readLineBytes(line))
        lines.emplace_back(line);
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(err.code(), vb::ErrorCode::InputPastEnd);
    err.clear();
    // The same lines taken several at a time: a short count only at the end, said by the
    // next single read.
    for (const size_t run : {1, 3, 8, 100}) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(in.open(path("b.txt")));
        lines.clear();
        std::vector<std::string_view> views(run);
        size_t read = 0;
        while ((read = in.readLineBytes(views.data(), run)) == run)
            lines.insert(lines.end(), views.begin(), views.end());
        // Only the first views, as many as were read, belong to this round; those after them may
        // be left from the round before.
        lines.insert(lines.end(), views.begin(), views.begin() + static_cast<long>(read));
        EXPECT_EQ(lines, expected);
        EXPECT_FALSE(err);
        EXPECT_FALSE(in.readLineBytes(line));
        EXPECT_EQ(err.code(), vb::ErrorCode::InputPastEnd);
        err.clear();
    }
}

TEST_F(TextFileTest, ALineCursorPassesOverExactlyTheLinesItIsGiven)
{
    vb::LineCursor cursor("a\r\nb\r\nc");
    // The first line matches and the second does not: skip moves over all of the given text or not
    // at all, so the position is still 0 below.
    EXPECT_FALSE(cursor.skip("a\r\nx\r\n"));
    EXPECT_FALSE(cursor.skip("a\r\nb\r\nc\r\n")); // longer than what is left
    EXPECT_EQ(cursor.position(), 0u);
    EXPECT_TRUE(cursor.skip("a\r\n"));
    std::string_view line;
    ASSERT_TRUE(cursor.next(line));
    EXPECT_EQ(line, "b");
    // The last line has no end, so it is skipped without one.
    EXPECT_TRUE(cursor.skip("c"));
    EXPECT_TRUE(cursor.atEnd());
    EXPECT_FALSE(cursor.next(line));
}

TEST_F(TextFileTest, ReadPastTheEndRecordsAnErrorAndLeavesTheTextAsItWas)
{
    putBytes("r.txt", "solo\r\n");
    vb::Err err;
    vb::TextReader in(err);
    ASSERT_TRUE(in.open(path("r.txt")));
    // The old value shows whether a read touched the text: a good read replaces it, a failed one
    // leaves it.
    std::string line = "prima";
    EXPECT_TRUE(in.readLine(line));
    EXPECT_EQ(line, "solo");
    EXPECT_TRUE(in.eof());
    EXPECT_FALSE(err);
    EXPECT_FALSE(in.readLine(line));
    EXPECT_EQ(line, "solo");
    EXPECT_EQ(err.code(), vb::ErrorCode::InputPastEnd);
    err.clear();
    std::string value = "resta";
    EXPECT_FALSE(in.readValue(value));
    EXPECT_EQ(value, "resta");
    EXPECT_EQ(err.code(), vb::ErrorCode::InputPastEnd);
}

TEST_F(TextFileTest, MissingFileGivesEmptyReadsAndFileNotFound)
{
    vb::Err err;
    vb::TextReader in(err);
    // Reading goes on after the failed open on purpose: the reads give empty texts and the error
    // stays set.
    EXPECT_FALSE(in.open(path("manca.eur")));
    EXPECT_EQ(err.code(), vb::ErrorCode::FileNotFound);
    EXPECT_EQ(err.file(), path("manca.eur"));
    EXPECT_EQ(in.readLine(), "");
    EXPECT_EQ(in.readValue(), "");
    EXPECT_TRUE(err);

    err.clear();
    // Here the folder itself is missing, which is told apart from a missing file in a folder that
    // exists.
    EXPECT_TRUE(vb::readTextFile(err, path("manca/x.txt")).empty());
    EXPECT_EQ(err.code(), vb::ErrorCode::PathNotFound);
}

TEST_F(TextFileTest, ValueReadsSplitAtCommasAndLineEnds)
{
    struct Case
    {
        const char* bytes;
        std::vector<std::string> values; // then the next read fails
    };
    // Blanks and tabs around a value are dropped, but a comma between quotes belongs to the value.
    // What follows a closing quote is passed over up to the next comma or line end, and a quote
    // left open ends with its line. An empty line or two commas in a row give an empty value,
    // while a line end at the very end gives none.
    const Case cases[] = {
        {"1\r\n1936.27\r\nITL\r\nEUR\r\n2\r\n", {"1", "1936.27", "ITL", "EUR", "2"}},
        {"1,\"1936.27\",ITL , EUR,2", {"1", "1936.27", "ITL", "EUR", "2"}},
        {"  \"a, b\" , c\r\nd", {"a, b", "c", "d"}},
        {"\"x\"junk,y\n", {"x", "y"}},
        {"\r\nz", {"", "z"}},
        {"a,,b", {"a", "", "b"}},
        {"\"aperto\r\ndopo", {"aperto", "dopo"}},
        {"Citt\xE0,\x80\n", {"Città", "€"}},
        {"  &hFFFFFF  \r\n", {"&hFFFFFF"}},
        {"\t7\t,8", {"7", "8"}},
    };
    for (const Case& c : cases) {
        putBytes("v.txt", c.bytes);
        vb::Err err;
        vb::TextReader in(err);
        ASSERT_TRUE(in.open(path("v.txt")));
        std::vector<std::string> got;
        std::string value;
        while (in.readValue(value))
            got.push_back(value);
        EXPECT_EQ(got, c.values) << c.bytes;
        // The loop must have stopped because the values ran out, not through some other failure.
        EXPECT_EQ(err.code(), vb::ErrorCode::InputPastEnd) << c.bytes;
    }
}

TEST_F(TextFileTest, FailedRewriteKeepsTheOldFile)
{
    putBytes("ambrelo.tab", "vecchio\r\n");
    // With CR LF this makes 2000 x 62 = 124000 bytes, far more than the child may write.
    const std::vector<std::string> lines(2000, std::string(60, 'x'));
    // The child may write at most 4 KB per file, so the rewrite fails part-way.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The limit is set in a child because it would otherwise hold for the rest of the test run.
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
    // process.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        vb::Err err;
        // The result travels in the exit status: 0 if the rewrite went through, 1 for DiskFull, 2
        // for any other error. _exit ends the child at once, so it runs neither the fixture's
        // TearDown, which would remove the parent's folder, nor the remaining tests.
        const bool ok = vb::writeTextFile(err, path("ambrelo.tab"), lines);
        ::_exit(ok ? 0 : (err.code() == vb::ErrorCode::DiskFull ? 1 : 2));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit status has a meaning only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(bytesOf("ambrelo.tab"), "vecchio\r\n");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++entries;
    EXPECT_EQ(entries, 1) << "the temporary file was left behind";

    // The same rewrite without the limit goes through, so it was the limit that made the child
    // fail.
    vb::Err err;
    EXPECT_TRUE(vb::writeTextFile(err, path("ambrelo.tab"), lines));
    EXPECT_EQ(bytesOf("ambrelo.tab").size(), 2000u * 62u);
}

// A rewrite given up keeps the old file and leaves no work copy; in Output mode what was
// written stays.
TEST_F(TextFileTest, ARewriteDiscardedKeepsTheOldFile)
{
    putBytes("ambrelo.tab", "vecchio\r\n");
    vb::Err err;
    vb::TextWriter out(err);
    ASSERT_TRUE(out.open(path("ambrelo.tab"), vb::TextMode::Replace));
    EXPECT_TRUE(out.writeLine(std::string(70000, 'x')));
    EXPECT_TRUE(out.writeLine("nuovo"));
    // discard takes the place of close; the same writer is opened again below.
    out.discard();
    EXPECT_EQ(bytesOf("ambrelo.tab"), "vecchio\r\n");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++entries;
    EXPECT_EQ(entries, 1) << "the temporary file was left behind";

    ASSERT_TRUE(out.open(path("ambrelo.tab"), vb::TextMode::Output));
    EXPECT_TRUE(out.writeLine("scritto"));
    out.discard();
    EXPECT_EQ(bytesOf("ambrelo.tab"), "scritto\r\n");
    EXPECT_FALSE(err);
}

TEST_F(TextFileTest, RewriteIntoAMissingFolderFailsWithoutCreatingIt)
{
    vb::Err err;
    EXPECT_FALSE(vb::writeTextFile(err, path("manca/x.txt"), {"a"}));
    EXPECT_EQ(err.code(), vb::ErrorCode::PathNotFound);
    // The missing folder must not appear as a side effect of the failed write.
    EXPECT_FALSE(std::filesystem::exists(path("manca")));
}

} // namespace
