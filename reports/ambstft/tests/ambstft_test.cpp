// The suppliers' address book: the supplier side of the address book window (headings, no
// agent box, the 40-character e-mail address, its own PDF).

#include "reports/ambstft/program.h"
#include "reports/testing/program_fixture.h"

#include "platform/testing/layout_check.h"

#include <algorithm>

using amb::records::RecFornitore;

namespace {

using SupplierBookTest =
    reportstest::ProgramTest<ambstft::Program, amb::reportprogram::AddressBookWindow,
                             &ambstft::Program::ambstft>;

} // namespace

TEST_F(SupplierBookTest, TheSuppliersAreListedWithTheirOwnTextsAndPrintedAsTheirBook)
{
    putSupplier(1, "ALFA", [](RecFornitore& f) {
        f.email = "ordini.alfa@fornitori.example.com";
        f.telefono3 = "333";
    });
    // Marked deleted, so the name column must hold ALFA alone.
    putSupplier(2, "BETA", [](RecFornitore& f) { f.eliminato = 1; });
    startProgram();
    EXPECT_EQ(window().caption(), "Rubrica fornitori");
    EXPECT_EQ(window().Label1.caption(), "Dal fornitore");
    EXPECT_EQ(window().elenco.textMatrix(0, 0), "Fornitore");
    // The agent box has no use for suppliers and must stay hidden.
    EXPECT_FALSE(window().Text3.visible());
    EXPECT_EQ(column(0), (std::vector<std::string>{"ALFA"}));
    EXPECT_EQ(cell(1, 3), "333");
    // The address has 33 characters and the cell 40: it keeps its fixed width, so the size is
    // taken without trimming.
    EXPECT_EQ(window().elenco.textMatrix(1, 4).size(), 40u);
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});

    // Making the PDF must start exactly one program, and its command has to name this book's own
    // file.
    const auto started = makePdf();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("rubricafornitori.pdf"), std::string::npos);
    const auto t = printedTexts();
    // The search compares whole texts, so the address must reach the print file as its 33
    // characters, without the padding of the cell.
    for (const char* s : {"Rubrica fornitori", "Fornitore", "ordini.alfa@fornitori.example.com"})
        EXPECT_NE(std::find(t.begin(), t.end(), s), t.end()) << s;
    // The user must also be told the file's name; all messages are searched, so others may come
    // before or after it.
    bool told = false;
    for (const auto& m : host.messages())
        told = told || m.text.find("rubricafornitori.pdf") != std::string::npos;
    EXPECT_TRUE(told);
}
