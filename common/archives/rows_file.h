#pragma once
// The rows files of documents: one text file per invoice or fee note in the company folder,
// "f" or "p" followed by the document's link number, one value a line, every line ended by
// CR LF. Written by the issued-invoice, invoice-issuing, automatic-invoicing and fee-note
// programs; read by them, the customer master's cards and the invoice listings.
//
//     InvoiceRows doc;                       // header values and the 500 x 10 grid texts
//     doc.righe[0] = {"12", "", "A1", "Vite", "pz", "10", "", "1", "3", "10"};
//     if (!writeInvoiceRows(err, folder + "/" + rowsFileName(RowsKind::Invoice, 42), doc)) ...
//     auto back = readInvoiceRows(err, path);    // nullopt when the file cannot be read
//
// Invoice file: 15 header lines, then 500 rows of 10 lines (5,015 lines). Fee-note file: 12
// header lines, then 200 rows of 5 lines (1,012 lines). There is no marker and no count. The
// writer puts numbers with a blank (or "-") in front, a decimal point, no zero before the point
// and one blank after (" 2.5 ", " .5 ", "-1 "); readers trim every line and take numbers by
// their leading value, so files of other writers (zero before the point, no blanks, texts
// padded to their widths) read the same. Earlier versions named the files "ftr" / "par" +
// document number + ".a" + two year digits; those are only read.

#include "platform/vb/error.h"
#include "platform/vb/files.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace amb::archives {

enum class RowsKind {
    Invoice, // invoices and credit notes: "f"
    FeeNote, // fee notes: "p"
};

inline constexpr int invoiceRowCount = 500;
inline constexpr int invoiceRowCells = 10;
inline constexpr int invoiceHeaderLines = 15;
inline constexpr int invoiceFileLines = invoiceHeaderLines + invoiceRowCount * invoiceRowCells;
inline constexpr int feeRowCount = 200;
inline constexpr int feeRowCells = 5;
inline constexpr int feeHeaderLines = 12;
inline constexpr int feeFileLines = feeHeaderLines + feeRowCount * feeRowCells;

// The most bytes a rows file of `lines` lines holds: a value a line, a code, a description, a
// number or a date, within 256 bytes with its end. A longer file is none the suite wrote: a save
// that keeps the file to put it back (WriteGuard::writeFile) refuses it rather than hold it.
constexpr long long rowsFileLimit(int lines)
{
    return 256LL * lines;
}

// The value of a number typed the Italian way or the plain way, as every box of an amount,
// quantity, price, discount or rate reads it: trimmed; where a "," stands it is the decimal
// point and the points before it group the thousands ("1.234,56" is 1234.56, "1,5" is 1.5);
// without a "," the point is the decimal point ("12.50" is 12.5). Then the leading number
// (0 when there is none).
double valvirgola(std::string_view text);

// The text of a number in a rows file: " 2.5 ", " .5 ", "-1 ", " 0 ".
std::string rowsNumber(double value);
// The plain decimal text of a grid cell: "2.5", ".5", "-1", "0".
std::string cellNumber(double value);

// "f42" or "p42": the kind letter and the link written in decimal without blanks.
std::string rowsFileName(RowsKind kind, float link);
// "ftr12.a24" or "par12.a24": the older name, from the number box (its numeric value) and the
// issue date as dd/mm/yyyy (its 9th and 10th characters).
std::string olderRowsFileName(RowsKind kind, std::string_view numero, std::string_view issueDate);

// An invoice or credit note as its rows file holds it. Cells are the texts of the hand-over
// grid: columns numart, codice2, codice, descrizione, um, sconto1, sconto2, iva, quantita,
// prezzo.
struct InvoiceRows
{
    double numcliente = 0;                 // line 1
    double tipodoc = 0;                    // line 2: 0 invoice, 1 credit note
    std::array<std::string, 6> spedizione; // lines 3 .. 8: DDT, order, packages, weight, start
                                           // date and time of transport
    double causale = -1;                   // line 9: list position, -1 none
    double aspetto = -1;                   // line 10: list position, -1 none
    std::string sped = "0";                // line 11: "0" sender, "1" recipient, "2" carrier
    std::string scorporo = "0";            // line 12: "1" prices include VAT
    std::string numero;                    // line 13
    std::string dataemissione;             // line 14: dd/mm/yyyy
    std::string dataregistrazione;         // line 15: dd/mm/yyyy
    std::array<std::array<std::string, invoiceRowCells>, invoiceRowCount> righe;
    // On reading: how many lines the file held (a short file fills only what they reach).
    int lines = invoiceFileLines;
    // Whether line n (1-based) was read.
    bool reached(int n) const { return n <= lines; }
};

// A fee note as its rows file holds it. Cells: date, description, expenses, advances, fees.
struct FeeRows
{
    double numcliente = 0;              // line 1
    double tipodoc = 0;                 // line 2
    std::array<std::string, 4> pratica; // lines 3 .. 6: "Descrizione pratica"
    double ivaant = 0;                  // line 7: VAT regime of advances, list position
    double ivaspe = 0;                  // line 8: of expenses
    double ivaono = 0;                  // line 9: of fees
    std::string numero;                 // line 10
    std::string dataemissione;          // line 11
    std::string dataregistrazione;      // line 12
    std::array<std::array<std::string, feeRowCells>, feeRowCount> righe;
    int lines = feeFileLines;
    bool reached(int n) const { return n <= lines; }
};

// The text the writers put in the file (UTF-8; every line ended by CR LF). Invoice cells:
// article, discounts and VAT code by their leading number, quantity and price by valvirgola,
// the other columns exactly as the grid holds them. Fee cells are written exactly as the grid
// holds them.
std::string invoiceRowsText(const InvoiceRows& doc);
std::string feeRowsText(const FeeRows& doc);

// Writes the whole file (created, or replaced in place: no copy of the old one stays). On a
// failure the error names the file and the old file, if any, is kept unchanged. `naming` names
// the work copy it is written through (vb::WorkName: Own for a save that alone writes it).
[[nodiscard]] bool writeInvoiceRows(vb::Err& err, const std::string& path, const InvoiceRows& doc,
                                    vb::WorkName naming = vb::WorkName::Unique);
[[nodiscard]] bool writeFeeRows(vb::Err& err, const std::string& path, const FeeRows& doc,
                                vb::WorkName naming = vb::WorkName::Unique);

// Reads a file back; nullopt (with the error recorded) when it cannot be opened. Texts are
// trimmed; invoice cells of the article, discounts and VAT code become the decimal text of
// their numeric value, quantity and price that of their value by valvirgola; fee amounts the
// decimal text of their value by valvirgola. A file that ends early leaves the later values
// as they are in a fresh InvoiceRows (FeeRows) and says how far it reached in `lines`.
std::optional<InvoiceRows> readInvoiceRows(vb::Err& err, const std::string& path);
std::optional<FeeRows> readFeeRows(vb::Err& err, const std::string& path);
// The same from the bytes of a file already read (Windows-1252).
InvoiceRows parseInvoiceRows(std::string_view bytes);
FeeRows parseFeeRows(std::string_view bytes);

// The rows files of the goods documents: a transport document's body file "b" + its serial
// (10 heading lines, 200 rows of 10 lines, 10 shipping lines) and a fiscal receipt's rows file
// "r" + its link (15 heading lines, line 12 the prices-include-VAT flag, then 200 rows of 10
// lines). A row's lines: article record number, a second code, article code, description,
// unit, first discount, second discount, VAT code, quantity, unit price (quantity and price
// with the decimal comma). Earlier versions named a body file "bll" + DDT number (or, for a
// deposit closing, "blr" + its closing number) + ".a" + the two year digits.
enum class GoodsKind {
    Ddt,     // "b"
    Receipt, // "r"
};

inline constexpr int goodsRowCount = 200;
inline constexpr int goodsRowCells = 10;
inline constexpr int ddtHeaderLines = 10;
inline constexpr int ddtTrailerLines = 10;
inline constexpr int receiptHeaderLines = 15;
// The line of a receipt's heading that holds its prices-include-VAT flag (1-based).
inline constexpr int receiptScorporoLine = 12;

struct GoodsRows
{
    // Heading lines (10 or 15) and, for a DDT, the 10 shipping lines after the rows; on
    // reading every line is trimmed and a line past the end of the file is empty.
    std::vector<std::string> testata;
    std::vector<std::array<std::string, goodsRowCells>> righe =
        std::vector<std::array<std::string, goodsRowCells>>(goodsRowCount);
    std::vector<std::string> coda;
    // On reading: how many lines the file held.
    int lines = 0;
    // On writing a DDT body: false for a body rebuilt from its movements, which ends after its
    // rows.
    bool conCoda = true;
};

int goodsHeaderLines(GoodsKind kind);
int goodsFileLines(GoodsKind kind);
// "b12" or "r12": the kind letter and the serial (link) as a whole number without blanks.
std::string goodsFileName(GoodsKind kind, float serial);
// The older body file of a DDT: "bll15.a13" for DDT 15 of 2013, "blr7.a13" for a deposit
// closing whose closing number is 7; `yyyymmdd` is the DDT's date.
std::string olderDdtFileName(bool closing, double key, std::string_view yyyymmdd);

// Writes the whole file, each line exactly as given; missing heading, row or shipping lines
// are written empty. On a failure the error names the file. `naming` names the work copy it is
// written through (vb::WorkName: Own for a save that alone writes it).
[[nodiscard]] bool writeGoodsRows(vb::Err& err, const std::string& path, GoodsKind kind,
                                  const GoodsRows& doc, vb::WorkName naming = vb::WorkName::Unique);
// Reads a file back (lines trimmed); nullopt when it cannot be opened.
std::optional<GoodsRows> readGoodsRows(vb::Err& err, const std::string& path, GoodsKind kind);
// The same from the bytes of a file already read (Windows-1252).
GoodsRows parseGoodsRows(std::string_view bytes, GoodsKind kind);
// The body file of a DDT under its name, else (missing there) under its older name; nullopt
// when neither opens, or the first is there and cannot be read. `pathOf` gives the path of a file
// of the company folder by its name.
std::optional<GoodsRows> readDdtBody(vb::Err& err,
                                     const std::function<std::string(const std::string&)>& pathOf,
                                     float serial, bool closing, double key,
                                     std::string_view yyyymmdd);

// A fiscal receipt as the receipt-issuing program writes its rows file "r" + link: the 15
// heading lines of the invoice rows file, then 200 rows. Number lines as the rows files write
// them (" 4 ", "-1 "), the quantity and the price with the decimal comma whatever the process
// locale (" 2,5 ", " ,5 "), the texts padded to 15, 15, 60 and 2 characters. The file holds
// VAT codes 1 to 8 and exemptions 1 to 8 as 9 to 16: a row's exemption codes 13 to 20.
//
//     ReceiptRows doc;                          // heading values and rows 1 .. 200
//     doc.righe.push_back({3, "A3", "Dado M6", "pz", 0, 0, 1, 2, 1.2});
//     if (!writeReceiptRows(err, folder + "/" + goodsFileName(GoodsKind::Receipt, 42), doc)) ...
struct ReceiptRow
{
    long numart = 0; // article record number, 0 none
    std::string codice;
    std::string descrizione;
    std::string um;
    int sconto1 = 0;
    int sconto2 = 0;
    int iva = 0; // the row's code: 1 .. 8 rates, 13 .. 20 exemptions, 0 none
    double quantita = 0;
    double prezzo = 0;
    // The reference of a row taken from another document (blank in issued receipts), carried
    // through by the receipts' editor.
    std::string riferimento = {};
    bool operator==(const ReceiptRow&) const = default;
};

struct ReceiptRows
{
    double numcliente = 0;                 // line 1
    double tipodoc = 0;                    // line 2: 0 receipt
    std::array<std::string, 6> spedizione; // lines 3 .. 8: DDT, order, packages, weight, start
                                           // date and time of transport
    double causale = -1;                   // line 9: list position, -1 none
    double aspetto = -1;                   // line 10: list position, -1 none
    std::string sped = "0";                // line 11: "0" sender, "1" recipient, "2" carrier
    bool scorporo = false;                 // line 12: "1" prices include VAT
    std::string numero;                    // line 13
    std::string dataemissione;             // line 14: dd/mm/yyyy
    std::string dataregistrazione;         // line 15: dd/mm/yyyy
    std::vector<ReceiptRow> righe;         // rows 1 .. 200; the slots past them are empty
};

// The code a receipt rows file holds for a row's VAT code: 1 to 8 as they are, exemption codes
// 13 to 20 as 9 to 16; 0 for none and for a code the file has no place for.
int receiptFileVat(int rowCode);
// The row's VAT code of a code read from a receipt rows file: 9 to 16 back to 13 to 20.
int receiptRowVat(int fileCode);
// A number line with the decimal comma: " 2,5 ", " ,5 ", "-1 ", " 0 ".
std::string commaNumber(double value);
// Whether a row's VAT code has a place in the receipt rows file and record (0 to 8, 13 to 20).
bool receiptVatHeld(int rowCode);

// The text of the file's 2,015 lines (UTF-8; every line ended by CR LF).
std::string receiptRowsText(const ReceiptRows& doc);
// Writes the whole file (created or replaced); on a failure the error names the file. `naming`
// names the work copy it is written through (vb::WorkName: Own for a save that alone writes it).
[[nodiscard]] bool writeReceiptRows(vb::Err& err, const std::string& path, const ReceiptRows& doc,
                                    vb::WorkName naming = vb::WorkName::Unique);
// Reads a receipt's rows file, whoever wrote it: lines trimmed, number lines by their leading
// number, quantity and price by valvirgola (comma or point), line 12 prices-include-VAT when it
// reads 1, the file's exemption codes 9 to 16 (17 to 20 in older files) as the rows' 13 to 20;
// all 200 rows. Nullopt when the file cannot be opened.
std::optional<ReceiptRows> readReceiptRows(vb::Err& err, const std::string& path);

} // namespace amb::archives
