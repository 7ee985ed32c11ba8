#include "common/report/print_file.h"

#include "print_file_reader.h"

#include "platform/testing/fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace reporttest {
namespace {

using namespace amb::report;

class PrintFileWriter : public ambtest::InstallationTest
{
protected:
    std::string path() const { return printFilePath(install()); }
};

TEST_F(PrintFileWriter, RecordsAreElevenLinesWithNumbersAsThePrintStatementWritesThem)
{
    vb::Err err;
    PrintFile file(err);
    ASSERT_TRUE(file.open(path(), 1));
    file.write(textRecord(12, 40, 1, 9, 16777215, " Quantità ", "Arial", 1, 0));
    file.write(lineRecord(5, 31, 205, 31, 0, 1));
    file.write(rectangleRecord(5, 5, 205, 13, 11184810, 1));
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
    EXPECT_EQ(file.records(), 5);
}

TEST_F(PrintFileWriter, LineBreaksInsideATextCannotPutTheFileOutOfStep)
{
    vb::Err err;
    PrintFile file(err);
    ASSERT_TRUE(file.open(path(), 2));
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

TEST_F(PrintFileWriter, AFileThatCannotBeWrittenIsNotReportedAsComplete)
{
    vb::Err err;
    PrintFile never(err);
    never.write(pageEndRecord());
    EXPECT_FALSE(never.close());

    PrintFile file(err);
    EXPECT_FALSE(file.open(root() + "/no/such/folder/ambdoc.rto", 1));
    EXPECT_TRUE(err);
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
    EXPECT_EQ(read, written);
    EXPECT_FALSE(in.truncated());
    EXPECT_FALSE(in.read(r)) << "the end stays the end";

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
    writeBytes(path(), "#FILEFORMAT=ZUL-RTO\r\n"
                       " 4 \r\n"
                       "nessun numero\r\n"
                       " 3 \r\n 6 \r\n 27 \r\n");
    vb::Err err;
    PrintFileReader in(err);
    ASSERT_TRUE(in.open(path()));
    RecStampa r;
    RecStampa alone;
    alone.tipo = " 4 ";
    ASSERT_TRUE(in.read(r));
    EXPECT_EQ(r, alone) << "another number comes alone";
    alone.tipo = "nessun numero";
    ASSERT_TRUE(in.read(r));
    EXPECT_EQ(r, alone);
    EXPECT_FALSE(in.truncated());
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

} // namespace
} // namespace reporttest
