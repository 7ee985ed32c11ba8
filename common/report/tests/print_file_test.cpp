/*
 * Checks the bytes a PrintFile puts on disk and what a PrintFileReader makes of them. Some tests
 * write records and compare the closed file with a literal, with lines converted one by one, or
 * with a second file written another way. Others lay down raw bytes and hold the reader's narrower
 * passes against a whole read of the same file. Writer and reader report failures into the vb::Err
 * given at construction, so tests that compare errors give each reader its own. Written bytes are
 * compared after close, another open or the writer's end, since records may be held back until
 * then.
 */
#include "common/report/print_file.h"

#include "print_file_reader.h"

#include "platform/vb/optional_file.h"

#include "platform/testing/fixture.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace reporttest {
namespace {

using namespace amb::report;

// path() is the same file throughout one test; opening it for writing again replaces what it held,
// which the round-trip test relies on when it reuses the path.
class PrintFileWriter : public ambtest::InstallationTest
{
protected:
    std::string path() const { return printFilePath(install()); }
};

TEST_F(PrintFileWriter, RecordsAreElevenLinesWithNumbersAsThePrintStatementWritesThem)
{
    vb::Err err;
    PrintFile file(err);
    // The second argument picks the format line: 1 gives the portrait line "#FILEFORMAT=ZUL-RTO",
    // 2 the landscape one ending in "-O".
    ASSERT_TRUE(file.open(path(), 1));
    // The alignment goes to the fifth line, the place of y2, while x2 stays 0: the arguments 12,
    // 40, 1 come out as " 12 ", " 40 ", " 0 ", " 1 ". Numbers get a blank on each side, but texts
    // go out as given, so the blanks around "Quantità" are the value's own.
    file.write(textRecord(12, 40, 1, 9, 16777215, " Quantità ", "Arial", 1, 0));
    file.write(lineRecord(5, 31, 205, 31, 0, 1));
    file.write(rectangleRecord(5, 5, 205, 13, 11184810, 1));
    // A picture keeps its file name in the text line and leaves colour and font empty. Its width
    // of 4.5 is written with a decimal comma, as " 4,5 ".
    file.write(pictureRecord(10, 20, 4.5, 2, "logo.bmp"));
    file.pageEnd();
    ASSERT_TRUE(file.close());
    EXPECT_EQ(readBytes(path()),
              "#FILEFORMAT=ZUL-RTO\r\n"
              " 3 \r\n 12 \r\n 40 \r\n 0 \r\n 1 \r\n 9 \r\n 16777215 \r\n Quantit\xE0 \r\nArial\r\n"
              " 1 \r\n 0 \r\n"
              " 1 \r\n 5 \r\n 31 \r\n 205 \r\n 31 \r\n 0 \r\n 0 \r\n\r\n\r\n 1 \r\n 0 \r\n"
              " 2 \r\n 5 \r\n 5 \r\n 205 \r\n 13 \r\n 0 \r\n 11184810 \r\n\r\n\r\n 1 \r\n 0 \r\n"
              " 0 \r\n 10 \r\n 20 \r\n 4,5 \r\n 2 \r\n 0 \r\n\r\nlogo.bmp\r\n\r\n 0 \r\n 0 \r\n"
              " 9 \r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    // The page end counts as a record, so four drawings and one page end make 5; the format line
    // is not counted.
    EXPECT_EQ(file.records(), 5);
}

TEST_F(PrintFileWriter, LineBreaksInsideATextCannotPutTheFileOutOfStep)
{
    vb::Err err;
    PrintFile file(err);
    ASSERT_TRUE(file.open(path(), 2));
    // A reader finds records by counting eleven lines, so a raw break here would shift everything
    // after it. CR and LF are replaced one for one: CR LF becomes two blanks and LF alone becomes
    // one. The second record, "dopo", shows that the count still holds.
    file.write(textRecord(6, 27, 0, 9, 0, "prima\r\nseconda\nterza", "Arial", 0, 0));
    file.write(textRecord(6, 31, 0, 9, 0, "dopo", "Arial", 0, 0));
    file.pageEnd();
    ASSERT_TRUE(file.close());
    ReadFile read = readPrintFile(readBytes(path()));
    ASSERT_EQ(read.problem, "");
    EXPECT_EQ(read.formatLine, "#FILEFORMAT=ZUL-RTO-O");
    ASSERT_EQ(read.pages.size(), 1u);
    ASSERT_EQ(read.pages[0].size(), 2u);
    EXPECT_EQ(read.pages[0][0].text(), "prima  seconda terza");
    EXPECT_EQ(read.pages[0][1].text(), "dopo");
}

// A value of any length, short ones above all, with a CR or an LF at any place: each one is
// written as a blank, wherever it lies in the words the writer copies and checks.
TEST_F(PrintFileWriter, ALineBreakAtAnyPlaceOfAValueOfAnyLengthIsABlank)
{
    vb::Err err;
    PrintFile file(err);
    ASSERT_TRUE(file.open(path(), 1));
    std::string expected = "#FILEFORMAT=ZUL-RTO\r\n";
    // Lengths 0 to 40 with every position, the one past the end included, give 861 pairs; two
    // marks each make 1722 records. For n = 0 the position loop still runs once, so the empty
    // value is covered too.
    for (std::size_t n = 0; n <= 40; ++n)
        for (std::size_t at = 0; at <= n; ++at)
            for (const char mark : {'\r', '\n'}) {
                // `at == n` puts no break in the value.
                std::string value(n, 'a');
                std::string shown = value;
                if (at < n) {
                    value[at] = mark;
                    shown[at] = ' ';
                }
                // The same value serves as text, font, bold and italic, so each of the four text
                // lines meets every break. Bold and italic given as strings are written without
                // added blanks, which is why the expected lines are just the value and CR LF.
                file.writeText(1, 2, 0, 9, 0, value, value, value, value);
                expected += " 3 \r\n 1 \r\n 2 \r\n 0 \r\n 0 \r\n 9 \r\n 0 \r\n";
                for (int k = 0; k < 4; ++k)
                    expected += shown + "\r\n";
            }
    ASSERT_TRUE(file.close());
    EXPECT_EQ(readBytes(path()), expected);
}

TEST_F(PrintFileWriter, RecordsAreWrittenAsTheirLinesOneByOneWouldBe)
{
    // Each record against its eleven lines written in turn: CR and LF as blanks, the code
    // page's byte for each character and "?" for one it lacks, CR LF after each line. Enough
    // records that the file is written in more than one block.
    RecStampa bold = textRecord(6, 27, 0, 9, 0, "Città € “x”\r\n日本\r", "Arial", 0, 0);
    // Replaces the " 0 " a number would give with bare texts. The "\n0" in the next field must
    // come out as " 0", so breaks are blanked in these two lines as well as in the text.
    bold.grassetto = "0";
    bold.corsivo = "\n0";
    // The third record ends its 300 letters with a lone \xC3, a UTF-8 lead byte with nothing after
    // it. The writer must treat it as it would at the end of a value, and not join it with the
    // line end that follows.
    const std::vector<RecStampa> records = {
        textRecord(12.5, 40, 1, 9, 16777215, " Quantità ", "Arial", 1, 0),
        textRecord(-3, 0.25, 0, 14, 255, "", "Times New Roman", 0, 1),
        textRecord(1e15, -1e-5, 0, 8, 0, std::string(300, 'x') + "\xC3", "Arial", 0, 0),
        bold,
        lineRecord(5, 31, 205, 31, 0, 1),
        rectangleRecord(5, 5, 205, 13, 11184810, 1),
        pictureRecord(10, 20, 4.5, 2, "c:\\ambwin\\logò.bmp"),
        pageEndRecord(),
    };
    std::string expected = "#FILEFORMAT=ZUL-RTO\r\n";
    vb::Err err;
    PrintFile file(err);
    ASSERT_TRUE(file.open(path(), 1));
    for (int round = 0; round < 400; ++round)
        for (const RecStampa& r : records) {
            file.write(r);
            for (std::string line : r.lines()) {
                // Blanking CR and LF before the conversion is sound in UTF-8, where neither byte
                // can be part of a longer character.
                for (char& c : line)
                    if (c == '\r' || c == '\n')
                        c = ' ';
                expected += vb::toCp1252(line) + "\r\n";
            }
        }
    ASSERT_TRUE(file.close());
    // Guards the test itself: 400 rounds of 8 records must pass 196608 bytes, about 492 a round,
    // most of which comes from the 300-letter text. Shortening the records could leave the block
    // boundaries untested.
    ASSERT_GT(expected.size(), 3u * 65536);
    EXPECT_EQ(file.records(), 400 * static_cast<long>(records.size()));
    // Comparing inside EXPECT_TRUE keeps a failure from printing both strings, each of them larger
    // than 196608 bytes.
    EXPECT_TRUE(readBytes(path()) == expected) << "the file differs from the lines written";
}

TEST_F(PrintFileWriter, AFileLeftWithoutCloseKeepsEveryRecordWritten)
{
    // The records are kept a while before they go to the file: a file abandoned for another,
    // or one whose writer ends without close(), still holds every record written to it.
    const std::string closed = root() + "/closed.rto";
    const std::string left = root() + "/left.rto";
    // Only about 1.5 KB of records and no page end, so much or all of it can still be held in
    // memory when the writer is abandoned.
    auto fill = [](PrintFile& f) {
        for (int k = 0; k < 25; ++k)
            f.writeText(6, 27 + k, k % 2, 9, 0, "Città " + std::to_string(k), "Arial", "0", "0");
    };
    vb::Err err;
    {
        PrintFile whole(err);
        ASSERT_TRUE(whole.open(closed, 1));
        fill(whole);
        ASSERT_TRUE(whole.close());
    }
    for (const bool abandoned : {true, false}) {
        SCOPED_TRACE(abandoned ? "another file opened" : "the writer ended");
        {
            // The inner block ends the writer before the bytes are read. In the second round its
            // destructor is the one thing that can bring the held records to the file.
            PrintFile file(err);
            ASSERT_TRUE(file.open(left, 1));
            fill(file);
            if (abandoned) {
                ASSERT_TRUE(file.open(root() + "/next.rto", 1));
                ASSERT_TRUE(file.close());
            }
        }
        EXPECT_EQ(readBytes(left), readBytes(closed));
        // Without this the second round could pass on the file left by the first.
        ASSERT_TRUE(vb::deleteFile(err, left));
    }
}

TEST_F(PrintFileWriter, ATextWrittenFromItsValuesIsTheBytesOfItsRecord)
{
    struct Case
    {
        double x1, y1;
        int alignment;
        double size, colour;
        std::string text;
        const char* font;
        int bold, italic;
        const char* boldText; // the bold and italic lines given as texts, or none
    };
    const Case cases[] = {
        {12, 40, 1, 9, 16777215, " Quantità ", "Arial", 1, 0, nullptr},
        {12.5, -0.25, 0, 7.5, 255, "", "Times New Roman", 0, 1, nullptr},
        {1e15, 1e-5, 0, 8, 0, "prima\r\nseconda\n€ 日本 \xC3", "Arial", 0, 0, nullptr},
        {-3, 999999999999999, 1, 4, 0, std::string(200, 'x'), "Courier\r", 0, 0, nullptr},
        {6, 27, 0, 9, 0, "1.234,56", "Arial", 0, 0, "0"},
        {6, 31, 1, 9, 0, "riga\r", "Arial", 0, 0, "\n0"},
    };
    vb::Err err;
    // Both writers get the same calls in the same order, one as finished records and one as loose
    // values, so any difference in the files comes from how writeText, writeLine, writeRectangle
    // or pageEnd formats them.
    PrintFile byRecord(err), byValues(err);
    ASSERT_TRUE(byRecord.open(path(), 1));
    ASSERT_TRUE(byValues.open(root() + "/values.rto", 1));
    for (const Case& c : cases) {
        RecStampa r =
            textRecord(c.x1, c.y1, c.alignment, c.size, c.colour, c.text, c.font, c.bold, c.italic);
        // Chooses between two overloads of writeText: strings go out as they are, with breaks
        // blanked, while integers are formatted as numbers. The record must have both fields
        // replaced to match, because textRecord takes only numbers for them.
        if (c.boldText) {
            r.grassetto = r.corsivo = c.boldText;
            byValues.writeText(c.x1, c.y1, c.alignment, c.size, c.colour, c.text, c.font,
                               c.boldText, c.boldText);
        } else {
            byValues.writeText(c.x1, c.y1, c.alignment, c.size, c.colour, c.text, c.font, c.bold,
                               c.italic);
        }
        byRecord.write(r);
    }
    // Lines, rectangles and page ends likewise.
    const double shapes[][4] = {{5, 31, 205, 31}, {12.5, -0.25, 1e15, 999999999999999}};
    for (const auto& v : shapes) {
        byValues.writeLine(v[0], v[1], v[2], v[3], 11184810, 1);
        byRecord.write(lineRecord(v[0], v[1], v[2], v[3], 11184810, 1));
        byValues.writeRectangle(v[0], v[1], v[2], v[3], 0.5, 0);
        byRecord.write(rectangleRecord(v[0], v[1], v[2], v[3], 0.5, 0));
    }
    byValues.pageEnd();
    byRecord.write(pageEndRecord());
    ASSERT_TRUE(byRecord.close());
    ASSERT_TRUE(byValues.close());
    // Six texts, two shapes written both as line and as rectangle, and one page end: 6 + 4 + 1 =
    // 11.
    EXPECT_EQ(byValues.records(), static_cast<long>(std::size(cases) + 2 * std::size(shapes) + 1));
    EXPECT_EQ(readBytes(root() + "/values.rto"), readBytes(path()));

    PrintFile never(err);
    // The failed write is not counted, but the writer remembers it until close, which is how a
    // caller that ignores single writes still learns of it.
    never.writeText(1, 1, 0, 9, 0, "x", "Arial", 0, 0);
    EXPECT_EQ(never.records(), 0);
    EXPECT_FALSE(never.close()) << "a text on a file never opened is a failed write";
}

TEST_F(PrintFileWriter, AFileThatCannotBeWrittenIsNotReportedAsComplete)
{
    vb::Err err;
    PrintFile never(err);
    never.write(pageEndRecord());
    EXPECT_FALSE(never.close());

    PrintFile file(err);
    EXPECT_FALSE(file.open(root() + "/no/such/folder/ambdoc.rto", 1));
    EXPECT_TRUE(err);
    // A write after a failed open must not hide that failure: close still answers false.
    file.write(pageEndRecord());
    EXPECT_FALSE(file.close());
}

TEST_F(PrintFileWriter, WhatTheWriterWritesTheReaderGivesBack)
{
    vb::Err err;
    PrintFile file(err);
    ASSERT_TRUE(file.open(path(), 2));
    const std::vector<RecStampa> written = {
        textRecord(12.5, 40, 1, 9, 16777215, " Quantità ", "Times New Roman", 1, 0),
        lineRecord(5, 31, 205, 31, 0, 1),
        rectangleRecord(5, 5, 205, 13, 11184810, 1),
        pictureRecord(10, 20, 4.5, 2, "c:\\ambwin\\logo.bmp"),
        pageEndRecord(),
        textRecord(-3, 0, 0, 14, 255, "", "Arial", 0, 1),
        pageEndRecord(),
    };
    for (const RecStampa& r : written)
        file.write(r);
    ASSERT_TRUE(file.close());

    PrintFileReader in(err);
    ASSERT_TRUE(in.open(path()));
    EXPECT_EQ(in.formatLine(), formatLineLandscape);
    std::vector<RecStampa> read;
    RecStampa r;
    while (in.read(r))
        read.push_back(r);
    // Compares the fields as text, so the blanks around numbers and the decimal comma must survive
    // the round trip, not just the values.
    EXPECT_EQ(read, written);
    EXPECT_FALSE(in.truncated());
    EXPECT_FALSE(in.read(r)) << "the end stays the end";

    // Writer and reader are both reused after a full pass. The read loop has left its past-end
    // error in the shared err, so opening, writing and closing must succeed on their own account,
    // without needing err to be empty.
    ASSERT_TRUE(file.open(path(), 1));
    file.write(textRecord(6, 27, 0, 9, 0, "riga\r\nspezzata", "Arial", 0, 0));
    ASSERT_TRUE(file.close());
    ASSERT_TRUE(in.open(path()));
    EXPECT_EQ(in.formatLine(), formatLinePortrait);
    ASSERT_TRUE(in.read(r));
    EXPECT_EQ(r.testo, "riga  spezzata") << "a line break inside a value went out as blanks";
    EXPECT_EQ(r.font, "Arial");
    // The failure the test made is the one left.
    EXPECT_EQ(err.code(), vb::ErrorCode::InputPastEnd);
    err.clear();
}

TEST(PrintFileKinds, OnlyTheDrawingKindsAreRecognised)
{
    struct Case
    {
        const char* line;
        std::optional<RecordKind> kind;
    };
    // "1,0" and "3,0" count as kinds 1 and 3, yet "0,0" and " 9,0 " are refused: picture and page
    // end accept blanks around the digit but no decimal form. Text and an empty line must give no
    // kind, and must not fall back to 0, which would make them pictures.
    const Case cases[] = {
        {"0", RecordKind::Picture}, {" 0 ", RecordKind::Picture}, {" 9 ", RecordKind::PageEnd},
        {" 1 ", RecordKind::Line},  {"1,0", RecordKind::Line},    {" 2 ", RecordKind::Rectangle},
        {" 3 ", RecordKind::Text},  {"3,0", RecordKind::Text},    {"0,0", std::nullopt},
        {" 9,0 ", std::nullopt},    {" 4 ", std::nullopt},        {"-1", std::nullopt},
        {"testo", std::nullopt},    {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kindOf(c.line), c.kind) << "'" << c.line << "'";
}

TEST_F(PrintFileWriter, OtherKindLinesStandAloneAndACutRecordRepeatsItsLastLine)
{
    // An unrecognised kind takes one line, not eleven. Were " 4 " read as a full record, it would
    // swallow the lines after it and the last text would be lost.
    writeBytes(path(),
               "#FILEFORMAT=ZUL-RTO\r\n"
               " 1 \r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\n 0 \r\n 5 \r\nt\r\nArial\r\n 1 \r\n 0 \r\n"
               " 4 \r\n"
               "nessun numero\r\n"
               " 3 \r\n 6 \r\n 27 \r\n");
    vb::Err err;
    PrintFileReader in(err);
    ASSERT_TRUE(in.open(path()));
    RecStampa r;
    ASSERT_TRUE(in.read(r));
    EXPECT_EQ(r.font, "Arial");
    // r is reused from the full record before, so comparing with an otherwise empty RecStampa
    // shows that each read clears the old values.
    RecStampa alone;
    alone.tipo = " 4 ";
    ASSERT_TRUE(in.read(r));
    EXPECT_EQ(r, alone) << "another number comes alone, nothing left of the record before";
    alone.tipo = "nessun numero";
    ASSERT_TRUE(in.read(r));
    EXPECT_EQ(r, alone);
    EXPECT_FALSE(in.truncated());
    // A cut record is still delivered, with truncated() set. It has three lines, so the eight
    // fields after y1 all repeat the last one, " 27 "; the next read then finds the end.
    ASSERT_TRUE(in.read(r));
    EXPECT_TRUE(in.truncated());
    EXPECT_EQ(r.tipo, " 3 ");
    EXPECT_EQ(r.x1, " 6 ");
    EXPECT_EQ(r.y1, " 27 ");
    EXPECT_EQ(r.x2, " 27 ");
    EXPECT_EQ(r.corsivo, " 27 ");
    EXPECT_FALSE(in.read(r));

    EXPECT_FALSE(in.open(root() + "/manca.rto"));
    EXPECT_EQ(err.code(), vb::ErrorCode::FileNotFound);
}

TEST_F(PrintFileWriter, KindAndFontAreThoseAWholeReadGives)
{
    // A text, a kind alone, a line, and a text cut short before its font line.
    writeBytes(path(), "#FILEFORMAT=ZUL-RTO\r\n"
                       " 3 \r\n 1 \r\n 2 \r\n 0 \r\n 0 \r\n 8 \r\n 0 \r\nCittà\r\nTimes New "
                       "Roman\r\n 0 \r\n 0 \r\n"
                       " 5 \r\n"
                       " 1 \r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\n 0 \r\n 5 \r\n\r\n\r\n 1 \r\n 0 \r\n"
                       " 3 \r\n 6 \r\n 27 \r\n");
    // Two readers walk the file in step, each with its own error, so that position, truncation and
    // the final error can be compared separately.
    vb::Err whole, skim;
    PrintFileReader a(whole), b(skim);
    ASSERT_TRUE(a.open(path()));
    ASSERT_TRUE(b.open(path()));
    RecStampa r, k;
    for (int n = 1; a.read(r); ++n) {
        ASSERT_TRUE(b.readKindAndFont(k)) << n;
        // readKindAndFont must leave every other field empty. The kind alone has an empty font,
        // while the cut text gets " 27 ", the last line repeated, just as in a whole read.
        RecStampa expected;
        expected.tipo = r.tipo;
        expected.font = r.font;
        EXPECT_EQ(k, expected) << n;
        EXPECT_EQ(b.truncated(), a.truncated()) << n;
    }
    // At the end the call empties k but leaves truncated() set from the last record.
    EXPECT_FALSE(b.readKindAndFont(k));
    EXPECT_TRUE(b.truncated());
    EXPECT_EQ(k, RecStampa{});
    // Both read to the end of the file, and say so alike.
    EXPECT_EQ(skim.code(), whole.code());
    vb::clearIfPastEnd(whole);
    vb::clearIfPastEnd(skim);
    EXPECT_FALSE(whole);
    EXPECT_FALSE(skim);
}

TEST_F(PrintFileWriter, ARewoundReaderGivesItsRecordsAgainWithoutTheFile)
{
    writeBytes(
        path(),
        "#FILEFORMAT=ZUL-RTO-O\r\n"
        " 3 \r\n 1 \r\n 2 \r\n 0 \r\n 0 \r\n 8 \r\n 0 \r\nCitt\xE0\r\nArial\r\n 0 \r\n 0 \r\n"
        " 4 \r\n"
        " 1 \r\n 6 \r\n 27 \r\n");
    vb::Err err;
    PrintFileReader in(err);
    ASSERT_TRUE(in.open(path()));
    std::vector<RecStampa> first;
    RecStampa r;
    while (in.read(r))
        first.push_back(r);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_TRUE(in.truncated());
    // With the file gone, the second pass cannot come from opening the path again. The error is
    // cleared next, so the InputPastEnd checked at the end belongs to that second pass.
    ASSERT_TRUE(vb::deleteFile(err, path()));
    err.clear();
    in.rewind();
    EXPECT_EQ(in.formatLine(), formatLineLandscape);
    EXPECT_FALSE(in.truncated());
    std::vector<RecStampa> again;
    while (in.read(r)) {
        again.push_back(r);
        // rewind() resets the flag, and it must turn true again at the cut third record and not
        // before.
        EXPECT_EQ(in.truncated(), again.size() == 3) << again.size();
    }
    EXPECT_EQ(again, first);
    EXPECT_EQ(err.code(), vb::ErrorCode::InputPastEnd);
    err.clear();
}

TEST_F(PrintFileWriter, RecordBytesAreTheLinesAWholeReadGives)
{
    // Texts with other than ASCII bytes, kinds alone (one of them not ASCII), a line, a
    // record cut short after values of its own, and one cut short at its kind line.
    const char* const files[] = {
        "#FILEFORMAT=ZUL-RTO\r\n"
        " 3 \r\n 1 \r\n 2 \r\n 0 \r\n 1 \r\n 8 \r\n 255 \r\nCitt\xE0 \x80\r\nTimes New "
        "Roman\r\n 1 \r\n 0 \r\n"
        " 5 \r\n"
        "\xA0 3\r\n"
        " 1 \r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\n 0 \r\n 5 \r\n\r\n\r\n 1 \r\n 0 \r\n"
        " 3 \r\n 6 \r\n 27 \r\n",
        "#FILEFORMAT=ZUL-RTO-O\r\n"
        " 2 \r\n 5 \r\n 5 \r\n 205 \r\n 13 \r\n 0 \r\n 11184810 \r\n\r\n\r\n 1 \r\n 0 \r\n"
        " 9 \r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
        " 0 \r\n",
    };
    for (const char* file : files) {
        writeBytes(path(), file);
        vb::Err whole, bytes;
        PrintFileReader a(whole), b(bytes);
        ASSERT_TRUE(a.open(path()));
        ASSERT_TRUE(b.open(path()));
        RecStampa r;
        RecordBytes k;
        for (int n = 1; a.read(r); ++n) {
            ASSERT_TRUE(b.readBytes(k)) << n;
            RecStampa converted;
            converted.tipo = vb::fromCp1252(k.tipo);
            // The order must be that of RecordBytes::values, since the loop below pairs the two by
            // index; a value added there needs a pointer here.
            std::string* const values[] = {&converted.x1,     &converted.y1,   &converted.x2,
                                           &converted.y2,     &converted.size, &converted.colore,
                                           &converted.testo,  &converted.font, &converted.grassetto,
                                           &converted.corsivo};
            for (size_t v = 0; v < k.values.size(); ++v)
                *values[v] = vb::fromCp1252(k.values[v]);
            EXPECT_EQ(converted, r) << n;
            // The kind found on the raw bytes must agree with kindOf on the converted text. The
            // line "\xA0 3" tests this: it begins with a no-break space in code page 1252, and
            // although it ends in 3 it stands alone.
            EXPECT_EQ(k.kind, kindOf(r.tipo)) << n;
            EXPECT_EQ(b.truncated(), a.truncated()) << n;
        }
        EXPECT_FALSE(b.readBytes(k));
        EXPECT_TRUE(b.truncated());
        EXPECT_EQ(bytes.code(), whole.code());
        vb::clearIfPastEnd(whole);
        vb::clearIfPastEnd(bytes);
        EXPECT_FALSE(whole);
        EXPECT_FALSE(bytes);
    }
}

TEST_F(PrintFileWriter, TextFontsAreThoseOfTheRecordsAWholeReadGives)
{
    const char* const files[] = {
        // Texts, a kind alone and one not ASCII, a line, and a text cut short after its font.
        "#FILEFORMAT=ZUL-RTO\r\n"
        " 3 \r\n 1 \r\n 2 \r\n 0 \r\n 1 \r\n 8 \r\n 255 \r\nCitt\xE0\r\nTimes New "
        "Roman\r\n 1 \r\n 0 \r\n"
        " 5 \r\n"
        "\xA0 3\r\n"
        " 1 \r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\n 0 \r\n 5 \r\n\r\n\r\n 1 \r\n 0 \r\n"
        " 3 \r\n 6 \r\n 27 \r\n 0 \r\n 0 \r\n 8 \r\n 0 \r\nx\r\nVerd\xE0na\r\n",
        // Lines ended by LF alone and by CR alone, a text cut short before its font line (the
        // last line it has serves), then one cut short at its kind line (the line before it).
        "#FILEFORMAT=ZUL-RTO-O\n"
        " 3 \n 1 \n 2 \r 0 \r 1 \n 8 \n 0 \nt\r\nArial\r 0 \n 0 \n"
        " 2 \n 5 \n 5 \n 205 \n 13 \n 0 \n 11184810 \n\n\n 1 \n 0 \n"
        " 3 \n 6 \n 27 \n 0 \n"
        " 3 \n",
        // A format line alone, and none at all.
        "#FILEFORMAT=ZUL-RTO\r\n",
        "#FILEFORMAT=ZUL-RTO",
    };
    for (const char* file : files) {
        writeBytes(path(), file);
        vb::Err whole, fonts;
        PrintFileReader a(whole), b(fonts);
        ASSERT_TRUE(a.open(path()));
        ASSERT_TRUE(b.open(path()));
        std::vector<std::string> expected;
        RecordBytes k;
        while (a.readBytes(k))
            if (k.kind == RecordKind::Text)
                expected.emplace_back(k.values[RecordBytes::Font]);
        std::vector<std::string> got;
        // Copies each font into a string of its own, so the list does not depend on the view after
        // the callback returns. The bytes stay unconverted, as in "Verd\xE0na".
        b.eachTextFont([&](std::string_view font) { got.emplace_back(font); });
        EXPECT_EQ(got, expected) << file;
        // Unlike the read loop on the other reader, this pass must reach the end without recording
        // a past-end error.
        EXPECT_FALSE(fonts) << "nothing read past the end";
        // The reader is back at the first record.
        EXPECT_FALSE(b.truncated());
        // Only the reader that was read to its end needs rewinding. The other is read straight on,
        // which shows that eachTextFont puts it back at the first record; for a file with no
        // records both reads must fail alike.
        a.rewind();
        RecordBytes first, again;
        EXPECT_EQ(b.readBytes(again), a.readBytes(first)) << file;
        EXPECT_EQ(again.tipo, first.tipo) << file;
        EXPECT_EQ(again.values, first.values) << file;
        vb::clearIfPastEnd(whole);
        vb::clearIfPastEnd(fonts);
        EXPECT_FALSE(whole);
        EXPECT_FALSE(fonts);
    }
}

} // namespace
} // namespace reporttest
