// The tribute codes table: the ten boxes read from and written to `ambrelo.trb`, kept while
// another window is active, and a file that cannot be written said and kept open.

#include "tax/ambkracc/tests/ambkracc_fixture.h"

#include <filesystem>

namespace {

// Drives the table of tribute codes through its boxes, buttons and focus, and checks what is left
// on screen and in `ambrelo.trb`. open() starts the program and reaches the table from the main
// window's button, so a test that needs an existing file writes it first. A save that works hides
// the table; one that fails leaves it visible with its text.
class TributeTable : public ambtest::WithholdingProgram
{
protected:
    ambkracc::AmbkraccZ& table() { return program->ambkraccZ(); }
    void open()
    {
        startProgram();
        main().bottone[ambkracc::bottoneTributi].click();
        ASSERT_TRUE(table().visible());
    }
};

TEST_F(TributeTable, TheBoxesAreReadTrimmedAndSavedAsTyped)
{
    writeText(companyFile("ambrelo.trb"), {" 1040 Lavoro autonomo ", "1038 Provvigioni"});
    open();
    EXPECT_EQ(table().text1[0].text(), "1040 Lavoro autonomo");
    EXPECT_EQ(table().text1[1].text(), "1038 Provvigioni");
    EXPECT_EQ(table().text1[2].text(), "");
    table().text1[2].setText(" 1019 Condomini");
    table().bottone[ambkracc::bottoneSalva].click();
    EXPECT_FALSE(table().visible());
    EXPECT_TRUE(main().visible());
    // Ten boxes give ten lines, each ended by CR LF: three filled, seven empty. The blank typed
    // before 1019 survives, since trimming belongs to reading and not to saving.
    EXPECT_EQ(readBytes(companyFile("ambrelo.trb")),
              "1040 Lavoro autonomo\r\n1038 Provvigioni\r\n 1019 Condomini\r\n\r\n\r\n\r\n\r\n\r\n"
              "\r\n\r\n");
}

TEST_F(TributeTable, ActivatingAnotherWindowKeepsWhatWasTypedAndEnterMovesDown)
{
    open();
    table().text1[0].setText("1040 Lavoro autonomo");
    main().userActivate();
    EXPECT_TRUE(table().visible());
    EXPECT_EQ(table().text1[0].text(), "1040 Lavoro autonomo");
    table().userActivate();
    int key = 13;
    table().text1[0].setFocus();
    table().text1.KeyPress(0, key);
    // A key set back to 0 tells that Enter was used up by the move to the next box.
    EXPECT_EQ(key, 0);
    EXPECT_EQ(table().activeControl(), &table().text1[1]);
    key = 13;
    // The tenth box has no next one, so focus must stay where it is.
    table().text1[9].setFocus();
    table().text1.KeyPress(9, key);
    EXPECT_EQ(table().activeControl(), &table().text1[9]);
    table().bottone[ambkracc::bottoneChiudi].click();
    EXPECT_FALSE(exists(companyFile("ambrelo.trb")));
}

TEST_F(TributeTable, AFileThatCannotBeWrittenIsSaidAndTheTableStaysOpen)
{
    open();
    // A folder with the file's name makes the write fail.
    std::filesystem::create_directories(companyFile("ambrelo.trb"));
    table().text1[0].setText("1040 Lavoro autonomo");
    table().bottone[ambkracc::bottoneSalva].click();
    ASSERT_FALSE(host.messages().empty());
    EXPECT_NE(host.lastMessage().text.find("ambrelo.trb"), std::string::npos);
    EXPECT_TRUE(table().visible());
    EXPECT_EQ(table().text1[0].text(), "1040 Lavoro autonomo");
}

} // namespace
