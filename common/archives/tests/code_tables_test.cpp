/*
 * Checks CodeTables, which holds the cells of ambrelo.tab and its companion ambrelo.ilm, from the
 * raw order of the lines up to the typed getters and setters that pack several fields into one
 * cell. A cell is addressed by group, row and column, and its line number follows from the fixed
 * order that the first test pins down. The file tests put bytes or fill cells, call scrivitabelle
 * or writeIlm and then look at the lines on disk, often loading them into a second CodeTables so
 * that nothing left in memory can hide a packing mistake. Some tests need no file and work on
 * cells or rule texts alone.
 */
#include "common/archives/code_tables.h"

#include "common/archives/tests/company_folder.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>
#include <functional>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using namespace amb::archives;
using amb::archives::testing::CompanyFolder;

// The folder and the helpers path, putBytes, lines and bytes come from CompanyFolder; this class
// adds numbered content and an error object.
class CodeTablesFile : public CompanyFolder
{
protected:
    // Writes a file whose line n reads "L<n>" (Windows-1252 bytes, CR LF).
    void writeNumbered(int count)
    {
        std::string content;
        for (int n = 1; n <= count; ++n)
            content += "L" + std::to_string(n) + "\r\n";
        putBytes("ambrelo.tab", content);
    }

    // GoogleTest builds the fixture anew for each test, so an error kept here cannot reach the
    // next one.
    vb::Err err;
};

TEST_F(CodeTablesFile, CellsFollowTheFixedLineOrder)
{
    // Five lines more than the tables hold: a longer file must still be read as Ok.
    writeNumbered(935);
    CodeTables tables;
    ASSERT_EQ(tables.leggitabelle(path("ambrelo.tab")), CodeTables::ReadStatus::Ok);
    struct Case
    {
        int group, row, column, line;
    };
    const Case cases[] = {
        {1, 1, 0, 1},     {1, 8, 3, 32},   {2, 1, 0, 33},    {3, 0, 0, 57},   {3, 0, 1, 58},
        {4, 8, 1, 92},    {5, 1, 0, 93},   {5, 30, 1, 152},  {6, 1, 0, 153},  {6, 9, 1, 170},
        {7, 1, 0, 171},   {8, 40, 0, 250}, {9, 1, 0, 251},   {9, 30, 4, 400}, {10, 1, 0, 401},
        {10, 40, 5, 640}, {1, 9, 0, 641},  {2, 16, 2, 696},  {3, 9, 0, 697},  {4, 16, 1, 728},
        {5, 31, 0, 729},  {5, 60, 1, 788}, {6, 10, 0, 789},  {6, 20, 1, 810}, {7, 41, 0, 811},
        {7, 100, 0, 870}, {8, 41, 0, 871}, {8, 100, 0, 930},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tables.cell(c.group, c.row, c.column), "L" + std::to_string(c.line))
            << "group " << c.group << " row " << c.row << " column " << c.column;

    // Written back: the same 930 lines; the lines after 930 are dropped.
    ASSERT_TRUE(tables.scrivitabelle(path("copy.tab"), err));
    // The new variable hides the inherited function of the same name from its own initializer,
    // hence this->.
    std::vector<std::string> lines = this->lines("copy.tab");
    ASSERT_EQ(lines.size(), 930u);
    // ASSERT stops at the first wrong line; a shift would otherwise report hundreds of them.
    for (int n = 1; n <= 930; ++n)
        ASSERT_EQ(lines[static_cast<size_t>(n - 1)], "L" + std::to_string(n));
}

// Guards the data nobody touched: a cell that was not set must go back as it was read, without
// being trimmed or packed again.
TEST_F(CodeTablesFile, ARewriteChangesOnlyTheLinesOfTheEditedCells)
{
    // Every line different, with leading and trailing blanks, accented letters and a packed
    // exemption line, as a real file holds them.
    std::string content;
    for (int n = 1; n <= 930; ++n) {
        // The escapes are single Windows-1252 bytes, so a wrong conversion on either way changes
        // the line, and the blanks at both ends would be lost if a cell were trimmed.
        std::string line = "  riga " + std::to_string(n) + " \xE0\xE8\xF9 ";
        if (n == 68)
            line = std::string("Esente art.10") + std::string(87, ' ') + "3" +
                   std::string(99, ' ') + "*";
        content += line + "\r\n";
    }
    putBytes("ambrelo.tab", content);
    const std::vector<std::string> before = lines("ambrelo.tab");

    CodeTables tables;
    ASSERT_EQ(tables.leggitabelle(path("ambrelo.tab")), CodeTables::ReadStatus::Ok);
    PaymentTerm term;
    term.descrizione = "Rimessa diretta";
    term.regola = CodeTables::formatRule({});
    tables.setPaymentTerm(5, term);
    tables.setBank(30, {"Banca", "01234", "", "RB", "K", "10000", "05", "02", "0001", "123"});
    ASSERT_TRUE(tables.scrivitabelle(path("ambrelo.tab"), err));

    const std::vector<std::string> after = lines("ambrelo.tab");
    ASSERT_EQ(after.size(), 930u);
    // Payment term 5 starts at 93 + 4 * 2 = 101 and takes two lines; bank 30 starts at 251 + 29 *
    // 5 = 396 and takes five.
    const std::vector<int> edited = {101, 102, 396, 397, 398, 399, 400};
    for (int n = 1; n <= 930; ++n) {
        bool isEdited = std::find(edited.begin(), edited.end(), n) != edited.end();
        if (!isEdited) {
            EXPECT_EQ(after[static_cast<size_t>(n - 1)], before[static_cast<size_t>(n - 1)])
                << "line " << n;
        }
    }
    EXPECT_EQ(after[100], "Rimessa diretta");
    EXPECT_EQ(after[101], "000000000000000000N0000");
    EXPECT_EQ(after[396], "01234     RBK");
}

// Missing is an ordinary start: the getters answer with empty text and writing is allowed, unlike
// after Unreadable.
TEST_F(CodeTablesFile, MissingFileGivesEmptyCellsAndAConfirmationWrites930Lines)
{
    CodeTables tables;
    EXPECT_EQ(tables.leggitabelle(path("ambrelo.tab")), CodeTables::ReadStatus::Missing);
    EXPECT_EQ(tables.paymentTerm(1).descrizione, "");
    ASSERT_TRUE(tables.scrivitabelle(path("ambrelo.tab"), err));
    // Empty cells still need their line ends (930 * 2 = 1860 bytes), because a cell is found by
    // its line number alone.
    std::string empty930;
    for (int i = 0; i < 930; ++i)
        empty930 += "\r\n";
    EXPECT_EQ(bytes("ambrelo.tab"), empty930);
}

// Here the folder is absent, not just the file, which a system may report with another error. Both
// readers have to treat the two situations alike.
TEST_F(CodeTablesFile, TablesOfACompanyWhoseFolderIsNotThereAreMissingNotUnreadable)
{
    CodeTables tables;
    EXPECT_EQ(tables.leggitabelle(path("ambaz9/ambrelo.tab")), CodeTables::ReadStatus::Missing);
    EXPECT_EQ(tables.readIlm(path("ambaz9/ambrelo.ilm")), CodeTables::ReadStatus::Missing);
}

// Writing after a failed read would replace the file with empty cells, so the object remembers the
// failure and scrivitabelle refuses.
TEST_F(CodeTablesFile, AFileThatCannotBeReadIsNeverWrittenBack)
{
    vb::Err made;
    ASSERT_TRUE(vb::makeFolder(made, path("ambrelo.tab"))); // exists, cannot be read
    CodeTables tables;
    EXPECT_EQ(tables.leggitabelle(path("ambrelo.tab")), CodeTables::ReadStatus::Unreadable);
    EXPECT_FALSE(tables.scrivitabelle(path("ambrelo.tab"), err));
    // The folder is still in its place, so the refusal came before anything was removed or
    // replaced.
    EXPECT_TRUE(vb::folderExists(path("ambrelo.tab")));
}

// Tables emptied for the next read are new tables whatever they held, a refused read too:
// every cell any group can address, and the refusal that keeps them from being written back.
TEST_F(CodeTablesFile, ClearedTablesAreNewTables)
{
    vb::Err made;
    ASSERT_TRUE(vb::makeFolder(made, path("ambrelo.tab")));
    CodeTables tables;
    ASSERT_EQ(tables.leggitabelle(path("ambrelo.tab")), CodeTables::ReadStatus::Unreadable);
    // The loops cover the widest row and column ranges for every group, although group 1, for one,
    // has only 16 rows of four columns. setCell therefore has to bear addresses outside a group.
    for (int group = 1; group <= 10; ++group)
        for (int row = 0; row <= 100; ++row)
            for (int column = 0; column <= 5; ++column)
                tables.setCell(group, row, column, "x");
    // Without this check a comparison that ignored the cells would let the next one pass.
    ASSERT_FALSE(tables == CodeTables());
    tables.clear();
    EXPECT_TRUE(tables == CodeTables());
    // Written under another name, because ambrelo.tab is still a folder here and would fail for
    // that reason alone.
    EXPECT_TRUE(tables.scrivitabelle(path("copy.tab"), err));
}

// The first content has 5640 lines, of which the reader takes 930, so the first rewrite shortens
// the file to 930 without losing a cell.
TEST_F(CodeTablesFile, FirstContentReadsWithAnEmptySecondPart)
{
    std::vector<std::string> first = CodeTables::firstContent();
    ASSERT_EQ(first.size(), 5640u);
    EXPECT_EQ(first[152], "0202"); // G6 row 1
    EXPECT_EQ(first[153], "2802");
    EXPECT_EQ(first[154], "51010001"); // revenue
    EXPECT_EQ(first[168], "02060001"); // cash, row 9 column 0
    // Rows 1 to 9 of group 6 fill 9 * 2 = 18 lines, indexes 152 to 169; text outside them would
    // turn up as an entry of some other table.
    for (size_t i = 0; i < first.size(); ++i)
        if (i < 152 || i > 169) {
            ASSERT_EQ(first[i], "") << "line " << i + 1;
        }

    std::string content;
    for (const std::string& line : first)
        content += line + "\r\n";
    putBytes("ambrelo.tab", content);
    CodeTables tables;
    ASSERT_EQ(tables.leggitabelle(path("ambrelo.tab")), CodeTables::ReadStatus::Ok);
    EXPECT_EQ(tables.defaultAccount(DefaultAccount::MastroFornitori), "2802");
    EXPECT_EQ(tables.defaultAccount(DefaultAccount::IvaCredito), "02030001");
    EXPECT_EQ(tables.defaultAccount(DefaultAccount::Cassa), "02060001");
    EXPECT_EQ(tables.paymentTerm(31).descrizione, "");
    ASSERT_TRUE(tables.scrivitabelle(path("ambrelo.tab"), err));
    EXPECT_EQ(lines("ambrelo.tab").size(), 930u);
}

// Groups 3 (issued) and 4 (received) pack column 1 alike: 100 characters of description, one for
// the kind and 99 blanks, with a "*" behind them when a kind is set.
TEST_F(CodeTablesFile, ExemptionDescriptionsArePackedWithTheirKind)
{
    CodeTables tables;
    tables.setExemptionIssued(5, {"Art. 10", "Operazioni esenti", TipoOperazione::Esente});
    tables.setExemptionReceived(2, {"Art. 15", "Escluse", std::nullopt});
    // Plain text put in past the packing setter; the last checks read it back.
    tables.setCell(3, 6, 1, "Vecchia descrizione senza tipo");
    ASSERT_TRUE(tables.scrivitabelle(path("ambrelo.tab"), err));
    std::vector<std::string> lines = this->lines("ambrelo.tab");

    const std::string& packed = lines[67]; // G3 row 5 column 1
    ASSERT_EQ(packed.size(), 201u);
    EXPECT_EQ(packed.substr(0, 100), vb::padRight("Operazioni esenti", 100));
    EXPECT_EQ(packed[100], '3');
    EXPECT_EQ(packed.substr(101, 99), std::string(99, ' '));
    EXPECT_EQ(packed.back(), '*');
    const std::string& noKind = lines[79]; // G4 row 2 column 1
    // Without a kind its place stays blank and no "*" follows, hence 200 characters and not 201.
    ASSERT_EQ(noKind.size(), 200u);
    EXPECT_EQ(noKind[100], ' ');

    CodeTables again;
    ASSERT_EQ(again.leggitabelle(path("ambrelo.tab")), CodeTables::ReadStatus::Ok);
    ExemptionCode e = again.exemptionIssued(5);
    EXPECT_EQ(e.articolo, "Art. 10");
    EXPECT_EQ(e.descrizione, "Operazioni esenti");
    EXPECT_EQ(e.tipo, TipoOperazione::Esente);
    EXPECT_FALSE(again.exemptionReceived(2).tipo.has_value());
    EXPECT_EQ(again.exemptionReceived(2).descrizione, "Escluse");
    // Text without the packing is description as a whole, and its kind comes back as no value, not
    // as some default kind.
    ExemptionCode older = again.exemptionIssued(6);
    EXPECT_EQ(older.descrizione, "Vecchia descrizione senza tipo");
    EXPECT_FALSE(older.tipo.has_value());
}

// A rule is six month fields of three digits, "F" or "N" for end of month, three digits of days
// and one of payment type: 18 + 1 + 3 + 1 = 23 characters. "F0100" thus reads as end of month, 010
// days, type 0.
TEST(PaymentRules, ParseAndFormat)
{
    struct Case
    {
        std::string stored;
        std::array<int, 6> mesi;
        bool fineMese;
        int giorni;
        TipoPagamento tipo;
        // Differs from the stored text where that is older, empty or malformed, since formatRule
        // writes the full 23 characters with zeros for what is not set.
        std::string rebuilt;
    };
    // The last case splits into "002", "9e9", "3d9" and days "9e9". Read as numbers with exponents
    // these exceed an int, so the fields count as 0 while the valid "002" is kept.
    const Case cases[] = {
        {"002003004000000000F0100",
         {2, 3, 4, 0, 0, 0},
         true,
         10,
         TipoPagamento::Riba,
         "002003004000000000F0100"},
        {"001000000000000000N0001",
         {1, 0, 0, 0, 0, 0},
         false,
         0,
         TipoPagamento::Bonifico,
         "001000000000000000N0001"},
        // The older layout of four instalments (17 characters) reads as the current one.
        {"002003004000F0100",
         {2, 3, 4, 0, 0, 0},
         true,
         10,
         TipoPagamento::Riba,
         "002003004000000000F0100"},
        {"", {0, 0, 0, 0, 0, 0}, false, 0, TipoPagamento::Riba, "000000000000000000N0000"},
        {"012000000000000000N0304",
         {12, 0, 0, 0, 0, 0},
         false,
         30,
         TipoPagamento::Altro,
         "012000000000000000N0304"},
        // Fields that read beyond any whole number (exponents) are no months or days.
        {"0029e93d9000000000N9e90",
         {2, 0, 0, 0, 0, 0},
         false,
         0,
         TipoPagamento::Riba,
         "002000000000000000N0000"},
    };
    for (const Case& c : cases) {
        PaymentRule rule = CodeTables::parseRule(c.stored);
        EXPECT_EQ(rule.mesi, c.mesi) << c.stored;
        EXPECT_EQ(rule.fineMese, c.fineMese) << c.stored;
        EXPECT_EQ(rule.giorni, c.giorni) << c.stored;
        EXPECT_EQ(rule.tipo, c.tipo) << c.stored;
        EXPECT_EQ(CodeTables::formatRule(rule), c.rebuilt) << c.stored;
    }
    // Six blanks go in behind the twelfth character: 12 + 6 + 5 = 23. They stay blanks here; zeros
    // appear only once the rule has gone through parseRule and formatRule.
    EXPECT_EQ(CodeTables::widenLegacyRule("002003004000F0100"), "002003004000      F0100");
    // Texts of 24 and of 8 characters do not have the older layout and come back unchanged.
    EXPECT_EQ(CodeTables::widenLegacyRule("0020030040000000000F0100"), "0020030040000000000F0100");
    EXPECT_EQ(CodeTables::widenLegacyRule("00200300"), "00200300");
}

// The shift starts at character 24 of the rule cell: one digit for active, then the day. August
// lives in row 1, December in row 2.
TEST_F(CodeTablesFile, DueDateShiftsLiveBehindTheRulesOfRowsOneAndTwo)
{
    CodeTables tables;
    tables.setDueDateShifts({true, "5"}, {false, "10"});
    // With no rule stored, 23 blanks hold its place so that the shift keeps its position; {true,
    // "5"} becomes "1" and "5".
    EXPECT_EQ(tables.cell(5, 1, 1), std::string(23, ' ') + "15");
    EXPECT_EQ(tables.cell(5, 2, 1), std::string(23, ' ') + "010");

    // Storing the term of row 1 keeps the shift; reading it leaves the shift out.
    tables.setPaymentTerm(1, {"30 gg", "001000000000000000N0000"});
    // setPaymentTerm replaces the first 23 characters only; writing the whole cell would wipe out
    // the August shift.
    EXPECT_EQ(tables.cell(5, 1, 1), "001000000000000000N000015");
    EXPECT_EQ(tables.paymentTerm(1).regola, "001000000000000000N0000");
    // An older rule of row 2 with its shift behind it is widened before the shift is read.
    CodeTables older;
    // 17 + 3 = 20 characters, so there is no character 24 until the rule is widened by six. Then
    // "110" reads as active, day "10".
    older.setCell(5, 2, 1, "001000000000N0000" + std::string("110"));
    EXPECT_TRUE(older.decemberShift().attivo);
    EXPECT_EQ(older.decemberShift().giorno, "10");
    older.setDueDateShifts({true, "5"}, {false, "10"});
    // Storing a shift also leaves the rule widened in the cell: 12 digits, six blanks, "N0000",
    // then "0" and "10".
    EXPECT_EQ(older.cell(5, 2, 1), "001000000000      N0000010");

    ASSERT_TRUE(tables.scrivitabelle(path("ambrelo.tab"), err));

    CodeTables again;
    ASSERT_EQ(again.leggitabelle(path("ambrelo.tab")), CodeTables::ReadStatus::Ok);
    EXPECT_TRUE(again.augustShift().attivo);
    EXPECT_EQ(again.augustShift().giorno, "5");
    EXPECT_FALSE(again.decemberShift().attivo);
    EXPECT_EQ(again.decemberShift().giorno, "10");
}

// Column 1 packs 5 + 5 + 2 + 1 characters and column 3 packs 2 + 2 + 4. An empty or short field is
// filled with blanks, otherwise the fields behind it would move.
TEST_F(CodeTablesFile, BanksRoundTripWithTheirPacking)
{
    CodeTables tables;
    tables.setBank(
        1, {"Banca Uno", "01234", "", "RB", "K", "56789", "05", "02", "0001", "000012345678"});
    // This code has no cell of its own: it goes behind the account number of bank 1, cut to 16
    // characters, so "EXTRA" is lost.
    tables.setCreditorFiscalCode("RSSMRA70B01H501ZEXTRA");
    tables.setBank(2, {"Banca Due", "3", "SIA1", "", "", "1", "1", "", "15", "9"});
    ASSERT_TRUE(tables.scrivitabelle(path("ambrelo.tab"), err));
    std::vector<std::string> lines = this->lines("ambrelo.tab");
    EXPECT_EQ(lines[251], "01234     RBK");                 // G9 row 1 column 1
    EXPECT_EQ(lines[253], "05020001");                      // column 3
    EXPECT_EQ(lines[254], "000012345678*RSSMRA70B01H501Z"); // column 4 and "*"
    // "3" and "SIA1" fill five places each, and the two empty fields leave three blanks. Column 3
    // below is "1 ", two blanks and "15  ".
    EXPECT_EQ(lines[256], "3    SIA1    ");
    EXPECT_EQ(lines[258], "1   15  ");

    CodeTables again;
    ASSERT_EQ(again.leggitabelle(path("ambrelo.tab")), CodeTables::ReadStatus::Ok);
    Bank b = again.bank(1);
    EXPECT_EQ(b.descrizione, "Banca Uno");
    EXPECT_EQ(b.abi, "01234");
    EXPECT_EQ(b.sia, "");
    EXPECT_EQ(b.ib, "RB");
    EXPECT_EQ(b.cin, "K");
    EXPECT_EQ(b.cab, "56789");
    EXPECT_EQ(b.gruppo + b.mastro + b.conto, "05020001");
    EXPECT_EQ(b.numeroConto, "000012345678");
    EXPECT_EQ(again.creditorFiscalCode(), "RSSMRA70B01H501Z");
    EXPECT_EQ(again.bank(2).conto, "15");

    // An account number holding "*" itself: the text after its first "*" is the code.
    again.setCell(9, 1, 4, "12*34*ABC");
    EXPECT_EQ(again.bank(1).numeroConto, "12");
    EXPECT_EQ(again.creditorFiscalCode(), "34*ABC");
    // A row-1 line without "*": no code; storing one adds the "*" even when empty.
    again.setCell(9, 1, 4, "777");
    EXPECT_EQ(again.creditorFiscalCode(), "");
    again.setCreditorFiscalCode("");
    EXPECT_EQ(again.cell(9, 1, 4), "777*");
}

// The packed columns are cut by characters: a cell with accented letters (two bytes each in
// the cell) gives the same fields as one of plain letters.
TEST(CodeTablesCells, PackedColumnsAreCutByCharactersNotBytes)
{
    struct Case
    {
        const char* what;
        int group, row, column;
        std::string cell;
        // Each case brings its own getter, so one table can cover banks, cost types and carriers.
        std::function<std::vector<std::string>(const CodeTables&)> fields;
        std::vector<std::string> expected;
    };
    // "0à0" is three characters but four bytes: a cut after two bytes would split the "à" and
    // spoil both fields. The carrier cell is "*", then 2, 16 and 16 characters.
    const std::vector<Case> cases = {
        {"cost type", 8, 10, 0, vb::padRight("Attività più", 95) + "12345",
         [](const CodeTables& t) {
             return std::vector<std::string>{t.costType(10).descrizione,
                                             t.costType(10).detraibilita};
         },
         {"Attività più", "12345"}},
        {"bank coordinates", 9, 3, 1, "àè012SIAÙ1ÉRK",
         [](const CodeTables& t) {
             const Bank b = t.bank(3);
             return std::vector<std::string>{b.abi, b.sia, b.ib, b.cin};
         },
         {"àè012", "SIAÙ1", "ÉR", "K"}},
        {"bank coordinates, plain", 9, 4, 1, "01234SIA01RBK",
         [](const CodeTables& t) {
             const Bank b = t.bank(4);
             return std::vector<std::string>{b.abi, b.sia, b.ib, b.cin};
         },
         {"01234", "SIA01", "RB", "K"}},
        {"bank account, short", 9, 5, 3, "0à0",
         [](const CodeTables& t) {
             const Bank b = t.bank(5);
             return std::vector<std::string>{b.gruppo, b.mastro, b.conto};
         },
         {"0à", "0", ""}},
        {"carrier", 10, 6, 5, "*ÀB" + vb::padRight("é123", 16) + "RSSMRA70B01H501Z",
         [](const CodeTables& t) {
             const CarrierTaxData c = t.carrierTaxData(6);
             return std::vector<std::string>{c.idStato, c.codice, c.codiceFiscale};
         },
         {"ÀB", "é123", "RSSMRA70B01H501Z"}},
    };
    for (const Case& c : cases) {
        CodeTables tables;
        // setCell goes past the packing setters, so only the cutting done by the getters is
        // tested.
        tables.setCell(c.group, c.row, c.column, c.cell);
        EXPECT_EQ(c.fields(tables), c.expected) << c.what;
    }
}

// Several values share one cell here, so a setter may rewrite its own columns only.
TEST(CodeTablesCells, DefaultAccountsDescriptionsAndOtherPackedColumns)
{
    CodeTables tables;
    // These three calls write to the same cell, with the account set between the two texts: a
    // setter that built the cell anew would lose an earlier value. The layout is 40 + 40 + 8 = 88
    // characters.
    tables.setPostingDescription(PostingDescription::FatturaEmessa, "Emessa fattura $D");
    tables.setDefaultAccount(DefaultAccount::RitenutaAcquisti, "04010002");
    tables.setPostingDescription(PostingDescription::NotaCreditoEmessa, "Nota $D");
    const std::string row5 = tables.cell(6, 5, 1);
    ASSERT_EQ(vb::len(row5), 88);
    EXPECT_EQ(vb::left(row5, 40), vb::padRight("Emessa fattura $D", 40));
    EXPECT_EQ(vb::mid(row5, 41, 40), vb::padRight("Nota $D", 40));
    EXPECT_EQ(vb::mid(row5, 81), "04010002");
    EXPECT_EQ(tables.postingDescription(PostingDescription::NotaCreditoEmessa), "Nota $D");
    EXPECT_EQ(tables.defaultAccount(DefaultAccount::RitenutaAcquisti), "04010002");

    tables.setCostType(7, {"Carburanti", "40"});
    // 95 characters of description and 5 of rate.
    EXPECT_EQ(vb::len(tables.cell(8, 7, 0)), 100);
    EXPECT_EQ(tables.costType(7).descrizione, "Carburanti");
    EXPECT_EQ(tables.costType(7).detraibilita, "40");
    // A cell of another writer, shorter than its columns or longer, reads as padded to 100.
    tables.setCell(8, 8, 0, "Cancelleria");
    EXPECT_EQ(tables.costType(8).descrizione, "Cancelleria");
    EXPECT_EQ(tables.costType(8).detraibilita, "");
    // 97 + 2 + 2 + 1 = 102 characters. Places 96 to 100 hold "50" between blanks, which are
    // trimmed, and the "x" at place 102 is not read.
    tables.setCell(8, 9, 0, vb::padRight("Telefonia", 97) + "50" + "  " + "x");
    EXPECT_EQ(tables.costType(9).descrizione, "Telefonia");
    EXPECT_EQ(tables.costType(9).detraibilita, "50");

    tables.setCarrierTaxData(3, {"IT", "01234567890", "RSSMRA70B01H501Z"});
    const std::string col5 = tables.cell(10, 3, 5);
    // The fields end at place 35 (1 + 2 + 16 + 16); the closing "*" stands at place 502.
    ASSERT_EQ(vb::len(col5), 502);
    EXPECT_EQ(vb::left(col5, 3), "*IT");
    EXPECT_EQ(vb::right(col5, 1), "*");
    EXPECT_EQ(tables.carrierTaxData(3).codiceFiscale, "RSSMRA70B01H501Z");
    EXPECT_EQ(tables.carrierTaxData(4).codice, "");

    VatCodeReceived received{"22", "100", TipoIvaAcquisti::Intra};
    tables.setVatCodeReceived(11, received);
    // The kinds of the 16 codes share this cell, one character each, so code 11 has the eleventh
    // place. A blank, as for code 10, reads as Normale.
    EXPECT_EQ(tables.cell(4, 0, 0), std::string(10, ' ') + "2" + std::string(5, ' '));
    EXPECT_EQ(tables.vatCodeReceived(11).tipo, TipoIvaAcquisti::Intra);
    EXPECT_EQ(tables.vatCodeReceived(10).tipo, TipoIvaAcquisti::Normale);

    tables.setVatSwitches(true, false);
    // The two switches are the first two of 20 characters.
    EXPECT_EQ(tables.cell(3, 0, 1), "10" + std::string(18, ' '));
    EXPECT_TRUE(tables.applicaIva());
    EXPECT_FALSE(tables.ivaDifferita());
}

TEST_F(CodeTablesFile, CompanionFileHoldsInterestRateAndAgriculturalRates)
{
    CodeTables tables;
    EXPECT_EQ(tables.readIlm(path("ambrelo.ilm")), CodeTables::ReadStatus::Missing);
    tables.setInterestRate("1");
    // Read, changed and stored as a whole, so that the other fields of the code keep their values.
    VatCodeIssued code16 = tables.vatCodeIssued(16);
    code16.agr = "7,5";
    tables.setVatCodeIssued(16, code16);
    ASSERT_TRUE(tables.writeIlm(path("ambrelo.ilm"), err));
    std::vector<std::string> lines = this->lines("ambrelo.ilm");
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[16], "7,5");

    CodeTables again;
    ASSERT_EQ(again.readIlm(path("ambrelo.ilm")), CodeTables::ReadStatus::Ok);
    EXPECT_EQ(again.interestRate(), "1");
    EXPECT_EQ(again.vatCodeIssued(16).agr, "7,5");
}

} // namespace
