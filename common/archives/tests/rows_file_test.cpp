// Rows files against hand-made files laid out line by line: the writer must give their bytes,
// the reader their values, whatever form another writer used for the numbers.

#include "common/archives/rows_file.h"
#include "common/archives/tests/company_folder.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using namespace amb::archives;

std::string fixture(const std::string& name)
{
    return std::string(AMB_ARCHIVES_TEST_DATA) + "/" + name;
}

InvoiceRows creditNoteWithTwoRows()
{
    InvoiceRows doc;
    doc.numcliente = 17;
    doc.tipodoc = 1;
    doc.spedizione = {"DDT 5 del 02/03/2024", "Ordine 9", "3", "12,5 kg", "04/03/2024", "08:30"};
    doc.causale = -1;
    doc.aspetto = 2;
    doc.sped = "2";
    doc.scorporo = "1";
    doc.numero = "12";
    doc.dataemissione = "15/03/2024";
    doc.dataregistrazione = "16/03/2024";
    // Quantity with a comma, price below 1, a first discount with a comma (read as 2).
    doc.righe[0] = {"12", "", "A1", "Vite M6 perché", "pz", "10", "", "1", "2,5", "0.5"};
    doc.righe[1] = {"0", "##7", "", "Trasporto", "", "2,5", "", "13", "1", "-3"};
    return doc;
}

FeeRows feeNoteWithOneRow()
{
    FeeRows doc;
    doc.numcliente = 3;
    doc.pratica = {"Causa Rossi", "contro Bianchi", "", ""};
    doc.ivaant = 0;
    doc.ivaspe = 1;
    doc.ivaono = 2;
    doc.numero = "7";
    doc.dataemissione = "01/02/2024";
    doc.dataregistrazione = "05/02/2024";
    doc.righe[0] = {"01/02/2024", "Udienza", "12,5", "10", "200"};
    return doc;
}

class RowsFile : public amb::archives::testing::CompanyFolder
{
};

TEST_F(RowsFile, WritersGiveTheHandMadeFilesByteForByte)
{
    vb::Err err;
    ASSERT_TRUE(writeInvoiceRows(err, path("f42"), creditNoteWithTwoRows()));
    ASSERT_TRUE(writeFeeRows(err, path("p7"), feeNoteWithOneRow()));
    EXPECT_EQ(bytes("f42"), readBytes(fixture("f42_credit_note_two_rows")));
    EXPECT_EQ(bytes("p7"), readBytes(fixture("p7_fee_note_one_row")));
    EXPECT_EQ(lines("f42").size(), 5015u);
    EXPECT_EQ(lines("p7").size(), 1012u);
    EXPECT_EQ(lines("f42")[8], "-1 ");
}

TEST_F(RowsFile, AnExistingFileIsReplacedWhole)
{
    vb::Err err;
    putBytes("f42", std::string(30000, 'x'));
    ASSERT_TRUE(writeInvoiceRows(err, path("f42"), creditNoteWithTwoRows()));
    EXPECT_EQ(bytes("f42"), readBytes(fixture("f42_credit_note_two_rows")));
}

// A process locale whose decimal separator is a comma, in the C++ global locale and, where
// one can be made, in the C library's: the files keep their points and blanks all the same.
class CommaDecimals : public std::numpunct<char>
{
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(RowsFile, NoProcessLocaleChangesWhatIsWritten)
{
    const std::locale before =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    vb::Err err;
    ASSERT_TRUE(writeInvoiceRows(err, path("f42"), creditNoteWithTwoRows()));
    ASSERT_TRUE(writeFeeRows(err, path("p7"), feeNoteWithOneRow()));
    std::locale::global(before);
    EXPECT_EQ(bytes("f42"), readBytes(fixture("f42_credit_note_two_rows")));
    EXPECT_EQ(bytes("p7"), readBytes(fixture("p7_fee_note_one_row")));
}

TEST_F(RowsFile, NoCLibraryLocaleChangesWhatIsWritten)
{
    // An Italian locale compiled into the test's own folder, read through LOCPATH.
    const std::string folder = root() + "/locales";
    const std::string make = "mkdir -p '" + folder + "' && localedef -i it_IT -f UTF-8 '" + folder +
                             "/it_IT.UTF-8' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0 && !exists(folder + "/it_IT.UTF-8"))
        GTEST_SKIP() << "an Italian locale cannot be compiled here";
    ::setenv("LOCPATH", folder.c_str(), 1);
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "it_IT.UTF-8") == nullptr) {
        ::unsetenv("LOCPATH");
        GTEST_SKIP() << "the compiled Italian locale cannot be set";
    }
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    vb::Err err;
    const bool invoice = writeInvoiceRows(err, path("f42"), creditNoteWithTwoRows());
    const bool fee = writeFeeRows(err, path("p7"), feeNoteWithOneRow());
    const double read = valvirgola("2.5");
    std::setlocale(LC_ALL, before.c_str());
    ::unsetenv("LOCPATH");
    ASSERT_TRUE(invoice);
    ASSERT_TRUE(fee);
    EXPECT_EQ(bytes("f42"), readBytes(fixture("f42_credit_note_two_rows")));
    EXPECT_EQ(bytes("p7"), readBytes(fixture("p7_fee_note_one_row")));
    EXPECT_EQ(read, 2.5);
}

TEST_F(RowsFile, AFailedWriteIsReportedWithTheFileName)
{
    vb::Err err;
    const std::string where = path("missing-folder") + "/f42";
    EXPECT_FALSE(writeInvoiceRows(err, where, creditNoteWithTwoRows()));
    EXPECT_TRUE(err);
    EXPECT_NE(err.file().find("f42"), std::string::npos);
    EXPECT_FALSE(exists(where));
}

TEST_F(RowsFile, InvoiceReadBackGivesTheGridTexts)
{
    vb::Err err;
    auto doc = readInvoiceRows(err, fixture("f42_credit_note_two_rows"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->lines, 5015);
    EXPECT_EQ(doc->numcliente, 17);
    EXPECT_EQ(doc->tipodoc, 1);
    EXPECT_EQ(doc->spedizione[3], "12,5 kg");
    EXPECT_EQ(doc->causale, -1);
    EXPECT_EQ(doc->aspetto, 2);
    EXPECT_EQ(doc->sped, "2");
    EXPECT_EQ(doc->scorporo, "1");
    EXPECT_EQ(doc->numero, "12");
    EXPECT_EQ(doc->dataregistrazione, "16/03/2024");
    using Row = std::array<std::string, invoiceRowCells>;
    EXPECT_EQ(doc->righe[0],
              (Row{"12", "", "A1", "Vite M6 perché", "pz", "10", "0", "1", "2.5", ".5"}));
    EXPECT_EQ(doc->righe[1], (Row{"0", "##7", "", "Trasporto", "", "2", "0", "13", "1", "-3"}));
    EXPECT_EQ(doc->righe[499], (Row{"0", "", "", "", "", "0", "0", "0", "0", "0"}));
}

TEST_F(RowsFile, OtherWritersFormsReadTheSame)
{
    // Zero before the point, no blanks, commas, texts padded to their widths, flags written
    // as numbers: the automatic-invoicing and invoice-issuing programs' forms.
    std::vector<std::string> l = readText(fixture("f42_credit_note_two_rows"));
    l[0] = "17";
    l[10] = " 2 ";
    l[15] = "12";
    l[17] = "A1             ";
    l[23] = "2,5";
    l[24] = "0.50";
    // The zeros of row 3 in other forms, and an empty quantity.
    l[35] = "00";
    l[40] = "-0";
    l[41] = "0,0";
    l[42] = "  0  ";
    l[43] = "";
    l[44] = "0.00";
    writeText(path("f9"), l);
    vb::Err err;
    auto other = readInvoiceRows(err, path("f9"));
    auto hand = readInvoiceRows(err, fixture("f42_credit_note_two_rows"));
    ASSERT_TRUE(other && hand);
    EXPECT_EQ(other->numcliente, hand->numcliente);
    EXPECT_EQ(other->sped, "2");
    EXPECT_EQ(other->righe, hand->righe);
}

TEST_F(RowsFile, AShortFileFillsWhatItsLinesReach)
{
    std::vector<std::string> l = readText(fixture("f42_credit_note_two_rows"));
    l.resize(15 + 10 + 4); // header, row 1 and four lines of row 2
    writeText(path("f5"), l);
    vb::Err err;
    auto doc = readInvoiceRows(err, path("f5"));
    ASSERT_TRUE(doc);
    EXPECT_FALSE(err);
    EXPECT_EQ(doc->lines, 29);
    EXPECT_TRUE(doc->reached(29));
    EXPECT_FALSE(doc->reached(30));
    EXPECT_EQ(doc->dataemissione, "15/03/2024");
    EXPECT_EQ(doc->righe[0][9], ".5");
    EXPECT_EQ(doc->righe[1][3], "Trasporto");
    EXPECT_EQ(doc->righe[1][4], "");
    EXPECT_EQ(doc->righe[2][0], "");

    putBytes("f6", "");
    auto empty = readInvoiceRows(err, path("f6"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->lines, 0);
    EXPECT_EQ(empty->causale, -1);
    EXPECT_EQ(empty->righe[0][0], "");
}

TEST_F(RowsFile, AMissingFileReadsAsNone)
{
    vb::Err err;
    EXPECT_FALSE(readInvoiceRows(err, path("f77")));
    EXPECT_EQ(err.code(), vb::ErrorCode::FileNotFound);
    err.clear();
    EXPECT_FALSE(readFeeRows(err, path("p77")));
    EXPECT_EQ(err.code(), vb::ErrorCode::FileNotFound);
}

TEST_F(RowsFile, FeeReadBackTakesAmountsWithEitherSeparator)
{
    std::vector<std::string> l = readText(fixture("p7_fee_note_one_row"));
    l[12 + 5 + 2] = " 12.5 "; // row 2 expenses in the number form
    writeText(path("p8"), l);
    vb::Err err;
    auto doc = readFeeRows(err, path("p8"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->pratica[1], "contro Bianchi");
    EXPECT_EQ(doc->ivaspe, 1);
    EXPECT_EQ(doc->ivaono, 2);
    EXPECT_EQ(doc->dataregistrazione, "05/02/2024");
    using Row = std::array<std::string, feeRowCells>;
    EXPECT_EQ(doc->righe[0], (Row{"01/02/2024", "Udienza", "12.5", "10", "200"}));
    EXPECT_EQ(doc->righe[1], (Row{"", "", "12.5", "0", "0"}));
}

// Empty rows in either of their forms, wherever they stand among rows that hold something,
// read as empty rows; every other row reads as its lines, and the file's text comes back
// from the writer with every empty row in the writer's form. A row is 'E' (the writer's empty
// form), 'G' (the other form: ten empty lines for an invoice, five for a fee note) or 'D' (a
// row that holds something); the rows past those given are past the end of the file.
TEST(RowsFileEmptyRows, ReadAsEmptyWhereverTheyStandAndWrittenBackInTheWritersForm)
{
    // The row letters of each case; "E*" stands for empty rows up to the file's last row.
    const std::vector<std::string> cases{"DE*", "EDE*", "DEEDGE*", "EEGEE*", "DGGGE*",
                                         "DE",  "GD",   "E*D",     "DDGGDD"};
    // One kind of rows file: its heading, the writer's empty row, the other empty form and a
    // row that holds something, then the cells the reader gives for an empty row and for that
    // row, the reader and the writer.
    auto check = [&](const char* kind, const std::string& heading, int headingLines, int count,
                     int cells, const std::string& empty, const std::string& other,
                     const std::string& data, const auto& emptyCells, const auto& dataCells,
                     auto parse, auto text) {
        using Row = std::decay_t<decltype(emptyCells)>;
        for (const std::string& rows : cases) {
            SCOPED_TRACE(std::string(kind) + " " + rows);
            std::string letters = rows;
            const size_t star = letters.find("E*");
            if (star != std::string::npos)
                letters.replace(star, 2, std::string(count - (letters.size() - 2), 'E'));
            std::string file = heading, written = heading;
            for (char c : letters) {
                file += c == 'D' ? data : c == 'G' ? other : empty;
                written += c == 'D' ? data : empty;
            }
            const auto doc = parse(file);
            EXPECT_EQ(doc.lines, headingLines + cells * static_cast<int>(letters.size()));
            for (size_t r = 0; r < doc.righe.size(); ++r)
                EXPECT_EQ(doc.righe[r], r >= letters.size() ? Row{}
                                        : letters[r] == 'D' ? dataCells
                                                            : emptyCells)
                    << "row " << r + 1;
            if (letters.size() == static_cast<size_t>(count)) {
                EXPECT_EQ(text(doc), written);
            }
        }
    };
    using InvoiceRow = std::array<std::string, invoiceRowCells>;
    check("invoice",
          " 17 \r\n 0 \r\n\r\n\r\n\r\n\r\n\r\n\r\n-1 \r\n-1 \r\n0\r\n0\r\n12\r\n15/03/2024\r\n"
          "16/03/2024\r\n",
          invoiceHeaderLines, invoiceRowCount, invoiceRowCells,
          " 0 \r\n\r\n\r\n\r\n\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n",
          "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n",
          " 12 \r\n\r\nA1\r\nVite\r\npz\r\n 10 \r\n 0 \r\n 1 \r\n 2.5 \r\n .5 \r\n",
          InvoiceRow{"0", "", "", "", "", "0", "0", "0", "0", "0"},
          InvoiceRow{"12", "", "A1", "Vite", "pz", "10", "0", "1", "2.5", ".5"}, parseInvoiceRows,
          invoiceRowsText);
    using FeeRow = std::array<std::string, feeRowCells>;
    check("fee note",
          " 3 \r\n 0 \r\nCausa\r\n\r\n\r\n\r\n 0 \r\n 1 \r\n 2 \r\n7\r\n01/02/2024\r\n"
          "05/02/2024\r\n",
          feeHeaderLines, feeRowCount, feeRowCells, "\r\n\r\n0\r\n0\r\n0\r\n",
          "\r\n\r\n\r\n\r\n\r\n",
          "01/02/2024\r\nUdienza\r\n12.5\r\n10\r\n200\r\n", FeeRow{"", "", "0", "0", "0"},
          FeeRow{"01/02/2024", "Udienza", "12.5", "10", "200"}, parseFeeRows, feeRowsText);
}

TEST(RowsFileNames, KindLetterAndLinkOrOlderNumberAndYear)
{
    EXPECT_EQ(rowsFileName(RowsKind::Invoice, 42), "f42");
    EXPECT_EQ(rowsFileName(RowsKind::FeeNote, 7), "p7");
    EXPECT_EQ(rowsFileName(RowsKind::Invoice, 16777216.0f), "f16777216");
    EXPECT_EQ(rowsFileName(RowsKind::Invoice, 10000000.0f), "f10000000");
    EXPECT_EQ(olderRowsFileName(RowsKind::Invoice, "0012", "15/03/2024"), "ftr12.a24");
    EXPECT_EQ(olderRowsFileName(RowsKind::FeeNote, " 7 ", "01/02/2019"), "par7.a19");
}

TEST(RowsFileNumbers, WrittenWithAPointAndBlanksReadWithEitherSeparator)
{
    struct Case
    {
        double value;
        const char* written;
        const char* cell;
    };
    for (const Case& c :
         {Case{2.5, " 2.5 ", "2.5"}, Case{0.5, " .5 ", ".5"}, Case{-0.5, "-.5 ", "-.5"},
          Case{-1, "-1 ", "-1"}, Case{0, " 0 ", "0"}, Case{1234.56, " 1234.56 ", "1234.56"}}) {
        EXPECT_EQ(rowsNumber(c.value), c.written) << c.value;
        EXPECT_EQ(cellNumber(c.value), c.cell) << c.value;
    }
    struct Read
    {
        const char* text;
        double value;
    };
    for (const Read& r :
         {Read{" 2,5 ", 2.5}, Read{"2.5", 2.5}, Read{"12,5 kg", 12.5}, Read{"", 0}, Read{"abc", 0},
          Read{"-,5", -0.5}, Read{"12,50", 12.5}, Read{"12.50", 12.5}, Read{"1.234,56", 1234.56},
          Read{"1.234.567,8", 1234567.8}, Read{"1,5.3", 1.5}})
        EXPECT_EQ(valvirgola(r.text), r.value) << r.text;
}

} // namespace

// The goods documents' rows files: a DDT body and a receipt's rows, their names and the
// older names of DDT bodies.
class GoodsRowsFile : public amb::archives::testing::CompanyFolder
{
protected:
    static GoodsRows receiptWithOneRow()
    {
        GoodsRows doc;
        doc.testata = std::vector<std::string>(15, "");
        doc.testata[0] = "4";
        doc.testata[receiptScorporoLine - 1] = "1";
        doc.righe[0] = {"3", "", "A3", "Dado M6", "pz", "0", "0", "0", "2", "1,20"};
        return doc;
    }
};

TEST_F(GoodsRowsFile, NamesOfTheFilesAndOfTheOlderBodies)
{
    EXPECT_EQ(goodsFileName(GoodsKind::Ddt, 12), "b12");
    EXPECT_EQ(goodsFileName(GoodsKind::Receipt, 16777216.0f), "r16777216");
    EXPECT_EQ(olderDdtFileName(false, 15, "20130417"), "bll15.a13");
    EXPECT_EQ(olderDdtFileName(true, 7, "20240101"), "blr7.a24");
}

TEST_F(GoodsRowsFile, AReceiptIsWrittenLineByLineAndReadBackTrimmed)
{
    vb::Err err;
    GoodsRows doc = receiptWithOneRow();
    doc.righe[1][3] = "  Rondella  ";
    ASSERT_TRUE(writeGoodsRows(err, path("r9"), GoodsKind::Receipt, doc));
    const auto l = lines("r9");
    ASSERT_EQ(l.size(), 2015u);
    EXPECT_EQ(l[11], "1");
    EXPECT_EQ(l[15], "3");
    EXPECT_EQ(l[24], "1,20");
    EXPECT_EQ(l[28], "  Rondella  ");
    const auto back = readGoodsRows(err, path("r9"), GoodsKind::Receipt);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->lines, 2015);
    EXPECT_EQ(back->testata, doc.testata);
    EXPECT_EQ(back->righe[0], doc.righe[0]);
    EXPECT_EQ(back->righe[1][3], "Rondella");
    EXPECT_TRUE(back->coda.empty());
}

TEST_F(GoodsRowsFile, ADdtBodyHasItsShippingLinesAfterTheRows)
{
    vb::Err err;
    GoodsRows doc;
    doc.testata = {"4"};
    doc.righe[199][3] = "ultima";
    doc.coda = {"Mittente"};
    ASSERT_TRUE(writeGoodsRows(err, path("b3"), GoodsKind::Ddt, doc));
    const auto l = lines("b3");
    ASSERT_EQ(l.size(), 2020u);
    EXPECT_EQ(l[0], "4");
    EXPECT_EQ(l[1], "");
    EXPECT_EQ(l[10 + 199 * 10 + 3], "ultima");
    EXPECT_EQ(l[2010], "Mittente");
}

TEST_F(GoodsRowsFile, ADdtBodyIsReadUnderItsOlderNameAndAShortFileLeavesTheRestEmpty)
{
    vb::Err err;
    auto pathOf = [this](const std::string& name) { return path(name); };
    EXPECT_FALSE(readDdtBody(err, pathOf, 5, false, 15, "20130417"));
    EXPECT_TRUE(err);
    putBytes("bll15.a13", "4\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n8\r\n\r\nA8\r\nPerno\r\n");
    const auto doc = readDdtBody(err, pathOf, 5, false, 15, "20130417");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->lines, 14);
    EXPECT_EQ(doc->righe[0][0], "8");
    EXPECT_EQ(doc->righe[0][3], "Perno");
    EXPECT_EQ(doc->righe[0][9], "");
    // The new name wins over the older one.
    GoodsRows fresh;
    fresh.righe[0][3] = "Nuovo";
    ASSERT_TRUE(writeGoodsRows(err, path("b5"), GoodsKind::Ddt, fresh));
    EXPECT_EQ(readDdtBody(err, pathOf, 5, false, 15, "20130417")->righe[0][3], "Nuovo");
    // A deposit closing's older body is named by its closing number.
    putBytes("blr7.a24", "x\r\n");
    EXPECT_TRUE(readDdtBody(err, pathOf, 6, true, 7, "20240101"));
}

// A body that is there under its name and cannot be read is that failure, naming it: the
// older body (an earlier copy) is not shown in its place.
TEST_F(GoodsRowsFile, AnUnreadableDdtBodyIsNotReplacedByItsOlderOne)
{
    putBytes("bll15.a13", "4\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n8\r\n\r\nA8\r\nVecchio\r\n");
    std::filesystem::create_directories(path("b5"));
    vb::Err err;
    EXPECT_FALSE(readDdtBody(
        err, [this](const std::string& name) { return path(name); }, 5, false, 15, "20130417"));
    ASSERT_TRUE(err);
    EXPECT_NE(err.code(), vb::ErrorCode::FileNotFound);
    EXPECT_EQ(err.file(), path("b5"));
}

// The receipt-issuing program's rows file: number lines, the decimal comma whatever the
// locale, padded texts and the exemption codes moved to the file's 9 to 16.
TEST_F(GoodsRowsFile, AnIssuedReceiptIsWrittenWithCommasPaddedTextsAndFileCodes)
{
    ReceiptRows doc;
    doc.numcliente = 4;
    doc.spedizione = {"", "", "2", "3,5", "", ""};
    doc.aspetto = 1;
    doc.sped = "2";
    doc.scorporo = true;
    doc.numero = "12/A";
    doc.dataemissione = "05/03/2026";
    doc.dataregistrazione = "05/03/2026";
    doc.righe.push_back({3, "A3", "Dado M6", "pz", 10, 5, 1, 2.5, 0.5});
    doc.righe.push_back({0, "", "Trasporto", "", 0, 0, 20, 1, 12});
    const std::locale before =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    vb::Err err;
    const bool written = writeReceiptRows(err, path("r9"), doc);
    std::locale::global(before);
    ASSERT_TRUE(written);
    const auto l = lines("r9");
    ASSERT_EQ(l.size(), 2015u);
    const std::vector<std::string> heading{" 4 ", " 0 ", "",     "",           "2",
                                           "3,5", "",    "",     "-1 ",        " 1 ",
                                           "2",   "1",   "12/A", "05/03/2026", "05/03/2026"};
    EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 15), heading);
    const std::vector<std::string> first{" 3 ",
                                         std::string(15, ' '),
                                         vb::padRight("A3", 15),
                                         vb::padRight("Dado M6", 60),
                                         "pz",
                                         " 10 ",
                                         " 5 ",
                                         " 1 ",
                                         " 2,5 ",
                                         " ,5 "};
    EXPECT_EQ(std::vector<std::string>(l.begin() + 15, l.begin() + 25), first);
    EXPECT_EQ(l[15 + 10 + 7], " 16 "); // exemption 8 of the row (code 20)
    EXPECT_EQ(l[15 + 10 + 9], " 12 ");
    // An empty slot, as the last one.
    const std::vector<std::string> empty{" 0 ",
                                         std::string(15, ' '),
                                         std::string(15, ' '),
                                         std::string(60, ' '),
                                         "  ",
                                         " 0 ",
                                         " 0 ",
                                         " 0 ",
                                         " 0 ",
                                         " 0 "};
    EXPECT_EQ(std::vector<std::string>(l.end() - 10, l.end()), empty);
    // Read back as the other programs read it: quantity and price by the comma reader, the
    // file's code back to the row's code.
    const auto back = readGoodsRows(err, path("r9"), GoodsKind::Receipt);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->righe[0][2], "A3");
    EXPECT_EQ(valvirgola(back->righe[0][8]), 2.5);
    EXPECT_EQ(valvirgola(back->righe[0][9]), 0.5);
    EXPECT_EQ(receiptRowVat(static_cast<int>(vb::val(back->righe[1][7]))), 20);
}

// A receipt's rows file read back whoever wrote it: the issuer's commas and padded texts, the
// receipts' editor's points, a row's reference, and the older files' codes 17 to 20.
TEST_F(GoodsRowsFile, AReceiptRowsFileReadsTheSameWhoeverWroteIt)
{
    ReceiptRows doc;
    doc.numcliente = 4;
    doc.spedizione = {"DDT 1", "", "2", "3,5", "", ""};
    doc.causale = 3;
    doc.sped = "1";
    doc.scorporo = true;
    doc.numero = "12/A";
    doc.righe.push_back({3, "A3", "Dado M6", "pz", 10, 5, 1, 2.5, 0.5, "ORD 7"});
    doc.righe.push_back({0, "", "Trasporto", "", 0, 0, 20, 1, 12});
    vb::Err err;
    ASSERT_TRUE(writeReceiptRows(err, path("r9"), doc));
    auto back = readReceiptRows(err, path("r9"));
    ASSERT_TRUE(back);
    EXPECT_DOUBLE_EQ(back->numcliente, 4);
    EXPECT_EQ(back->spedizione, doc.spedizione);
    EXPECT_DOUBLE_EQ(back->causale, 3);
    EXPECT_DOUBLE_EQ(back->aspetto, -1);
    EXPECT_EQ(back->sped, "1");
    EXPECT_TRUE(back->scorporo);
    EXPECT_EQ(back->numero, "12/A");
    ASSERT_EQ(back->righe.size(), 200u);
    EXPECT_EQ(back->righe[0], doc.righe[0]);
    EXPECT_EQ(back->righe[1], doc.righe[1]);
    EXPECT_EQ(back->righe[2], ReceiptRow{});

    // Cells in the point form, and an older file's code 17 (exemption 5).
    auto l = lines("r9");
    l[15 + 8] = "2.5";
    l[15 + 9] = ".5";
    l[15 + 10 + 7] = "17";
    std::string text;
    for (const std::string& x : l)
        text += x + "\r\n";
    putBytes("r9", text);
    back = readReceiptRows(err, path("r9"));
    ASSERT_TRUE(back);
    EXPECT_DOUBLE_EQ(back->righe[0].quantita, 2.5);
    EXPECT_DOUBLE_EQ(back->righe[0].prezzo, 0.5);
    EXPECT_EQ(back->righe[1].iva, 17);
    EXPECT_FALSE(readReceiptRows(err, path("r10")));
    err.clear();
}

TEST(ReceiptVatCodes, OnlyRatesAndExemptionsOneToEightHaveAPlace)
{
    struct Case
    {
        int row, file;
        bool held;
    };
    const Case cases[] = {{0, 0, true},   {1, 1, true},  {8, 8, true},   {9, 0, false},
                          {12, 0, false}, {13, 9, true}, {20, 16, true}, {21, 0, false},
                          {24, 0, false}, {-1, 0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(receiptFileVat(c.row), c.file) << c.row;
        EXPECT_EQ(receiptVatHeld(c.row), c.held) << c.row;
        if (c.held && c.row != 0) {
            EXPECT_EQ(receiptRowVat(c.file), c.row) << c.row;
        }
    }
    // Codes the file does not move stay as they are.
    EXPECT_EQ(receiptRowVat(0), 0);
    EXPECT_EQ(receiptRowVat(17), 17);
}
