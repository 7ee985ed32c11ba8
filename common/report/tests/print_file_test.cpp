#include "common/report/print_file.h"

#include "print_file_reader.h"

#include "platform/testing/fixture.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace reporttest
