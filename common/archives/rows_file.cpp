#include "common/archives/rows_file.h"

#include "platform/vb/codepage.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace amb::archives {

namespace {

// Cells of an invoice row written and read by their leading number, and the two that take a
// comma as decimal point.
bool isIntegerCell(int column)
{
    return column == 0 || column == 5 || column == 6 || column == 7;
}
bool isCommaCell(int column)
{
    return column == 8 || column == 9;
}

// Whether a number cell or line is empty or "0": so are most of a file's 500 rows, and their
// value 0 is taken and written without parsing or formatting.
bool isZero(std::string_view text)
{
    return text.size() <= 1 && (text.empty() || text[0] == '0');
}
bool isZero(const std::string& cell)
{
    const size_t size = cell.size();
    return size == 0 || (size == 1 && *cell.data() == '0');
}
// Whether a cell is exactly "0".
bool isZeroText(const std::string& cell)
{
    return cell.size() == 1 && *cell.data() == '0';
}

// The cell of an invoice row's line as the reader gives it, by the kind of its column: a
// whole number, a number with the decimal comma, a text.
void wholeCell(std::string_view line, std::string& cell)
{
    const std::string_view v = vb::trimView(line);
    if (isZero(v))
        cell = "0";
    else
        cell = cellNumber(vb::val(v));
}
void commaCell(std::string_view line, std::string& cell)
{
    const std::string_view v = vb::trimView(line);
    if (isZero(v))
        cell = "0";
    else
        cell = cellNumber(valvirgola(v));
}
void textCell(std::string_view line, std::string& cell)
{
    vb::fromCp1252(vb::trimView(line), cell);
}
void invoiceCell(int column, std::string_view line, std::string& cell)
{
    if (isIntegerCell(column))
        wholeCell(line, cell);
    else if (isCommaCell(column))
        commaCell(line, cell);
    else
        textCell(line, cell);
}

// The lines of a rows file, taken in their order from the file's own bytes, at most `limit` of
// them: only the lines kept as texts are converted, and no line is copied to be looked at.
class Lines
{
public:
    Lines(std::string_view bytes, int limit) : cursor_(bytes), limit_(limit) {}
    // The next line, untrimmed, in Windows-1252; false past the end (or the limit).
    bool next(std::string_view& line)
    {
        if (taken_ >= limit_ || !cursor_.next(line))
            return false;
        ++taken_;
        return true;
    }
    // The next line as a number by its leading value, or as a trimmed text; `to` stays as it
    // is past the end.
    void number(double& to)
    {
        std::string_view line;
        if (next(line))
            to = vb::val(vb::trimView(line));
    }
    void text(std::string& to)
    {
        std::string_view line;
        if (next(line))
            textCell(line, to);
    }
    // Passes over `count` lines that are exactly `bytes` (see vb::LineCursor::skip).
    bool skip(std::string_view bytes, int count)
    {
        if (taken_ + count > limit_ || !cursor_.skip(bytes))
            return false;
        taken_ += count;
        return true;
    }
    int taken() const { return taken_; }
    // Whether no line is left to take.
    bool atEnd() const { return taken_ >= limit_ || cursor_.atEnd(); }

private:
    vb::LineCursor cursor_;
    int limit_;
    int taken_ = 0;
};

// The lines a writer puts for an invoice row with nothing in it (every number cell empty or
// "0", every text cell empty), for a fee-note row as it stands in a new document and as it
// is once read back, and ten empty lines (an empty row of a goods document, or of an invoice
// by another writer): most of a file's rows are these, written and taken back whole, and
// read as the cells below.
constexpr std::string_view emptyInvoiceRow =
    " 0 \r\n\r\n\r\n\r\n\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n";
constexpr std::string_view newFeeRow = "\r\n\r\n\r\n\r\n\r\n";
constexpr std::string_view emptyFeeRow = "\r\n\r\n0\r\n0\r\n0\r\n";
constexpr std::string_view emptyGoodsRow = "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
// A row that stands empty in the file, as the reader gives it: its number cells "0", its
// texts empty. The row is that of a new document, every cell empty, so only the number cells
// are put.
const std::string zeroCell = "0";
void emptyInvoiceCells(std::array<std::string, invoiceRowCells>& row)
{
    std::string* cell = row.data();
    cell[0] = cell[5] = cell[6] = cell[7] = cell[8] = cell[9] = zeroCell;
}
void emptyFeeCells(std::array<std::string, feeRowCells>& row)
{
    std::string* cell = row.data();
    cell[2] = cell[3] = cell[4] = zeroCell;
}

// `row` written `count` times.
std::string repeated(std::string_view row, int count)
{
    std::string all;
    all.reserve(row.size() * static_cast<size_t>(count));
    for (int r = 0; r < count; ++r)
        all.append(row);
    return all;
}

// An empty form of a row and the same form for every row of the file.
struct EmptyForm
{
    std::string_view row;
    std::string_view rows;
};

// The rows of a file cell by cell, by `cell` (column, line, cell), and a row that stands as one
// of the two empty forms by `emptyCells`; a row that the file cuts short ends the reading. The
// rows are those of a new document. The rows after the first of a run of empty rows are most
// often empty to the end of the file: when they are, they are passed over in one step.
template <size_t Cells, size_t Rows, typename Cell>
void rowsOf(Lines& f, std::array<std::array<std::string, Cells>, Rows>& rows, EmptyForm empty,
            EmptyForm otherEmpty, void (*emptyCells)(std::array<std::string, Cells>&), Cell cell)
{
    std::string_view line;
    bool afterEmpty = false;
    for (size_t r = 0; r < Rows; ++r) {
        const EmptyForm* form = f.skip(empty.row, Cells)        ? &empty
                                : f.skip(otherEmpty.row, Cells) ? &otherEmpty
                                                                : nullptr;
        if (form) {
            emptyCells(rows[r]);
            const size_t rest = Rows - 1 - r;
            if (!afterEmpty &&
                f.skip(form->rows.substr(0, rest * form->row.size()), rest * Cells)) {
                for (size_t k = r + 1; k < Rows; ++k)
                    emptyCells(rows[k]);
                return;
            }
            afterEmpty = true;
            continue;
        }
        afterEmpty = false;
        for (size_t c = 0; c < Cells; ++c) {
            if (!f.next(line))
                return;
            cell(static_cast<int>(c), line, rows[r][c]);
        }
    }
}

// Every row of an invoice or a fee-note file in each of the empty forms, made on first use.
const std::string& emptyInvoiceRows()
{
    static const std::string rows = repeated(emptyInvoiceRow, invoiceRowCount);
    return rows;
}
const std::string& otherEmptyInvoiceRows()
{
    static const std::string rows = repeated(emptyGoodsRow, invoiceRowCount);
    return rows;
}
const std::string& emptyFeeRows()
{
    static const std::string rows = repeated(emptyFeeRow, feeRowCount);
    return rows;
}
const std::string& newFeeRows()
{
    static const std::string rows = repeated(newFeeRow, feeRowCount);
    return rows;
}

bool isEmptyInvoiceRow(const std::array<std::string, invoiceRowCells>& row)
{
    // The texts first, by their length together: most rows that hold something have one.
    const std::string* cell = row.data();
    return cell[1].size() + cell[2].size() + cell[3].size() + cell[4].size() == 0 &&
           isZero(cell[0]) && isZero(cell[5]) && isZero(cell[6]) && isZero(cell[7]) &&
           isZero(cell[8]) && isZero(cell[9]);
}

// The text of a rows file being written: every line followed by CR LF, in one buffer.
struct RowsText
{
    // Room for a file of mostly empty rows (under four bytes a line); one with longer rows grows.
    explicit RowsText(int lines) { text.reserve(static_cast<size_t>(lines) * 4); }
    void line(std::string_view s) { text.append(s).append("\r\n", 2); }
    void number(double value) { line(rowsNumber(value)); }
    // A cell of a number column, by its leading number or by valvirgola.
    void whole(const std::string& cell)
    {
        if (isZero(cell))
            line(" 0 ");
        else
            number(vb::val(cell));
    }
    void comma(const std::string& cell)
    {
        if (isZero(cell))
            line(" 0 ");
        else
            number(valvirgola(cell));
    }
    std::string text;
};

// The 15 heading lines that the invoice and the receipt rows files share.
template <class Doc>
void headingLines(RowsText& out, const Doc& doc, const std::string& scorporo)
{
    out.number(doc.numcliente);
    out.number(doc.tipodoc);
    for (const std::string& s : doc.spedizione)
        out.line(s);
    out.number(doc.causale);
    out.number(doc.aspetto);
    out.line(doc.sped);
    out.line(scorporo);
    out.line(doc.numero);
    out.line(doc.dataemissione);
    out.line(doc.dataregistrazione);
}

} // namespace

double valvirgola(std::string_view text)
{
    const std::string_view trimmed = vb::trimView(text);
    const size_t comma = trimmed.find(',');
    if (comma == std::string_view::npos)
        return vb::val(trimmed);
    // Thousands points stand only before the decimal comma.
    std::string s(trimmed);
    s.erase(std::remove(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(comma), '.'),
            s.begin() + static_cast<std::ptrdiff_t>(comma));
    std::replace(s.begin(), s.end(), ',', '.');
    return vb::val(s);
}

std::string rowsNumber(double value)
{
    // A number too large for a double (a file's "1D999") is no amount: it is written as 0.
    return vb::str(std::isfinite(value) ? value : 0.0) + " ";
}

std::string cellNumber(double value)
{
    // The text of vb::str without its blanks; a number too large for a double reads as 0.
    return vb::numberText(std::isfinite(value) ? value : 0.0, vb::Precision::Double, '.', false);
}

std::string rowsFileName(RowsKind kind, float link)
{
    // Written as the whole number it holds: a Single's own text turns 7-digit links and above
    // into exponent form ("1.677722E+07"), which would name the same file for many links.
    return (kind == RowsKind::FeeNote ? "p" : "f") + vb::trim(vb::str(static_cast<double>(link)));
}

std::string olderRowsFileName(RowsKind kind, std::string_view numero, std::string_view issueDate)
{
    return (kind == RowsKind::FeeNote ? "par" : "ftr") + vb::trim(vb::str(vb::val(numero))) + ".a" +
           vb::mid(issueDate, 9, 2);
}

std::string invoiceRowsText(const InvoiceRows& doc)
{
    RowsText out(invoiceFileLines);
    headingLines(out, doc, doc.scorporo);
    // A run of empty rows is put in one step.
    const std::string& allEmpty = emptyInvoiceRows();
    size_t empty = 0; // empty rows not yet put
    auto putEmpty = [&] {
        out.text.append(allEmpty, 0, empty * emptyInvoiceRow.size());
        empty = 0;
    };
    for (const auto& row : doc.righe) {
        if (isEmptyInvoiceRow(row)) {
            ++empty;
            continue;
        }
        putEmpty();
        out.whole(row[0]);
        out.line(row[1]);
        out.line(row[2]);
        out.line(row[3]);
        out.line(row[4]);
        out.whole(row[5]);
        out.whole(row[6]);
        out.whole(row[7]);
        out.comma(row[8]);
        out.comma(row[9]);
    }
    putEmpty();
    return std::move(out.text);
}

std::string feeRowsText(const FeeRows& doc)
{
    RowsText out(feeFileLines);
    out.number(doc.numcliente);
    out.number(doc.tipodoc);
    for (const std::string& s : doc.pratica)
        out.line(s);
    out.number(doc.ivaant);
    out.number(doc.ivaspe);
    out.number(doc.ivaono);
    out.line(doc.numero);
    out.line(doc.dataemissione);
    out.line(doc.dataregistrazione);
    for (const auto& row : doc.righe) {
        // A row of a new document, or one read back empty, is put as its lines whole.
        if (row[0].empty() && row[1].empty()) {
            if (row[2].empty() && row[3].empty() && row[4].empty()) {
                out.text.append(newFeeRow);
                continue;
            }
            if (isZeroText(row[2]) && isZeroText(row[3]) && isZeroText(row[4])) {
                out.text.append(emptyFeeRow);
                continue;
            }
        }
        for (const std::string& cell : row)
            out.line(cell);
    }
    return std::move(out.text);
}

bool writeInvoiceRows(vb::Err& err, const std::string& path, const InvoiceRows& doc,
                      vb::WorkName naming)
{
    return vb::writeTextFileText(err, path, invoiceRowsText(doc), naming);
}

bool writeFeeRows(vb::Err& err, const std::string& path, const FeeRows& doc, vb::WorkName naming)
{
    return vb::writeTextFileText(err, path, feeRowsText(doc), naming);
}

namespace {

// The file's lines into a new InvoiceRows.
void parseInto(std::string_view bytes, InvoiceRows& doc)
{
    Lines f(bytes, invoiceFileLines);
    f.number(doc.numcliente);
    f.number(doc.tipodoc);
    for (std::string& s : doc.spedizione)
        f.text(s);
    f.number(doc.causale);
    f.number(doc.aspetto);
    f.text(doc.sped);
    f.text(doc.scorporo);
    f.text(doc.numero);
    f.text(doc.dataemissione);
    f.text(doc.dataregistrazione);
    rowsOf(f, doc.righe, {emptyInvoiceRow, emptyInvoiceRows()},
           {emptyGoodsRow, otherEmptyInvoiceRows()}, emptyInvoiceCells, invoiceCell);
    doc.lines = f.taken();
}

} // namespace

InvoiceRows parseInvoiceRows(std::string_view bytes)
{
    InvoiceRows doc;
    parseInto(bytes, doc);
    return doc;
}

std::optional<InvoiceRows> readInvoiceRows(vb::Err& err, const std::string& path)
{
    vb::TextReader in(err);
    if (!in.open(path))
        return std::nullopt;
    // Made in place: a document of thousands of cells is not moved to be given back.
    std::optional<InvoiceRows> doc(std::in_place);
    parseInto(in.bytes(), *doc);
    return doc;
}

namespace {

// The file's lines into a new FeeRows.
void parseInto(std::string_view bytes, FeeRows& doc)
{
    Lines f(bytes, feeFileLines);
    f.number(doc.numcliente);
    f.number(doc.tipodoc);
    for (std::string& s : doc.pratica)
        f.text(s);
    f.number(doc.ivaant);
    f.number(doc.ivaspe);
    f.number(doc.ivaono);
    f.text(doc.numero);
    f.text(doc.dataemissione);
    f.text(doc.dataregistrazione);
    rowsOf(f, doc.righe, {emptyFeeRow, emptyFeeRows()}, {newFeeRow, newFeeRows()}, emptyFeeCells,
           [](int c, std::string_view line, std::string& cell) {
               if (c < 2)
                   textCell(line, cell);
               else
                   commaCell(line, cell);
           });
    doc.lines = f.taken();
}

} // namespace

FeeRows parseFeeRows(std::string_view bytes)
{
    FeeRows doc;
    parseInto(bytes, doc);
    return doc;
}

std::optional<FeeRows> readFeeRows(vb::Err& err, const std::string& path)
{
    vb::TextReader in(err);
    if (!in.open(path))
        return std::nullopt;
    // Made in place: a document of thousands of cells is not moved to be given back.
    std::optional<FeeRows> doc(std::in_place);
    parseInto(in.bytes(), *doc);
    return doc;
}

int goodsHeaderLines(GoodsKind kind)
{
    return kind == GoodsKind::Ddt ? ddtHeaderLines : receiptHeaderLines;
}

int goodsFileLines(GoodsKind kind)
{
    return goodsHeaderLines(kind) + goodsRowCount * goodsRowCells +
           (kind == GoodsKind::Ddt ? ddtTrailerLines : 0);
}

std::string goodsFileName(GoodsKind kind, float serial)
{
    return (kind == GoodsKind::Ddt ? "b" : "r") + vb::trim(vb::str(static_cast<double>(serial)));
}

std::string olderDdtFileName(bool closing, double key, std::string_view yyyymmdd)
{
    return (closing ? "blr" : "bll") + vb::trim(vb::str(key)) + ".a" + vb::mid(yyyymmdd, 3, 2);
}

bool writeGoodsRows(vb::Err& err, const std::string& path, GoodsKind kind, const GoodsRows& doc,
                    vb::WorkName naming)
{
    RowsText out(goodsFileLines(kind));
    auto some = [&out](const std::vector<std::string>& from, int count) {
        for (int i = 0; i < count; ++i)
            out.line(static_cast<size_t>(i) < from.size() ? std::string_view(from[static_cast<size_t>(i)])
                                                           : std::string_view());
    };
    some(doc.testata, goodsHeaderLines(kind));
    for (const auto& row : doc.righe)
        for (const std::string& cell : row)
            out.line(cell);
    if (kind == GoodsKind::Ddt && doc.conCoda)
        some(doc.coda, ddtTrailerLines);
    return vb::writeTextFileText(err, path, out.text, naming);
}

namespace {

// The file's lines into a new GoodsRows.
void parseInto(std::string_view bytes, GoodsKind kind, GoodsRows& doc)
{
    Lines f(bytes, goodsFileLines(kind));
    const int header = goodsHeaderLines(kind);
    doc.testata.resize(static_cast<size_t>(header));
    for (std::string& s : doc.testata)
        f.text(s);
    // The cells of a new GoodsRows are empty, as those of an empty row and past the end are.
    for (auto& row : doc.righe) {
        if (f.atEnd())
            break;
        if (!f.skip(emptyGoodsRow, goodsRowCells))
            for (std::string& cell : row)
                f.text(cell);
    }
    if (kind == GoodsKind::Ddt) {
        doc.coda.resize(ddtTrailerLines);
        for (std::string& s : doc.coda)
            f.text(s);
    }
    doc.lines = f.taken();
}

} // namespace

GoodsRows parseGoodsRows(std::string_view bytes, GoodsKind kind)
{
    GoodsRows doc;
    parseInto(bytes, kind, doc);
    return doc;
}

std::optional<GoodsRows> readGoodsRows(vb::Err& err, const std::string& path, GoodsKind kind)
{
    vb::TextReader in(err);
    if (!in.open(path))
        return std::nullopt;
    // Made in place: a document of thousands of cells is not moved to be given back.
    std::optional<GoodsRows> doc(std::in_place);
    parseInto(in.bytes(), kind, *doc);
    return doc;
}

std::optional<GoodsRows> readDdtBody(vb::Err& err,
                                     const std::function<std::string(const std::string&)>& pathOf,
                                     float serial, bool closing, double key,
                                     std::string_view yyyymmdd)
{
    if (auto doc = readGoodsRows(err, pathOf(goodsFileName(GoodsKind::Ddt, serial)), GoodsKind::Ddt))
        return doc;
    // Only a body missing under its name is looked for under the older one: one that is
    // there and cannot be read stays the failure.
    vb::clearIfMissing(err);
    if (err)
        return std::nullopt;
    return readGoodsRows(err, pathOf(olderDdtFileName(closing, key, yyyymmdd)), GoodsKind::Ddt);
}

int receiptFileVat(int rowCode)
{
    if (rowCode >= 1 && rowCode <= 8)
        return rowCode;
    if (rowCode >= 13 && rowCode <= 20)
        return rowCode - 4;
    return 0;
}

int receiptRowVat(int fileCode)
{
    return fileCode >= 9 && fileCode <= 16 ? fileCode + 4 : fileCode;
}

bool receiptVatHeld(int rowCode)
{
    return rowCode == 0 || receiptFileVat(rowCode) != 0;
}

std::string commaNumber(double value)
{
    std::string s = rowsNumber(value);
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

std::string receiptRowsText(const ReceiptRows& doc)
{
    RowsText out(goodsFileLines(GoodsKind::Receipt));
    headingLines(out, doc, doc.scorporo ? "1" : "0");
    const ReceiptRow vuota;
    for (int r = 0; r < goodsRowCount; ++r) {
        const size_t i = static_cast<size_t>(r);
        const ReceiptRow& row = i < doc.righe.size() ? doc.righe[i] : vuota;
        out.number(static_cast<double>(row.numart));
        out.line(vb::padRight(row.riferimento, 15));
        out.line(vb::padRight(row.codice, 15));
        out.line(vb::padRight(row.descrizione, 60));
        out.line(vb::padRight(row.um, 2));
        out.number(row.sconto1);
        out.number(row.sconto2);
        out.number(receiptFileVat(row.iva));
        out.line(commaNumber(row.quantita));
        out.line(commaNumber(row.prezzo));
    }
    return std::move(out.text);
}

bool writeReceiptRows(vb::Err& err, const std::string& path, const ReceiptRows& doc,
                      vb::WorkName naming)
{
    return vb::writeTextFileText(err, path, receiptRowsText(doc), naming);
}

std::optional<ReceiptRows> readReceiptRows(vb::Err& err, const std::string& path)
{
    const std::optional<GoodsRows> read = readGoodsRows(err, path, GoodsKind::Receipt);
    if (!read)
        return std::nullopt;
    const std::vector<std::string>& t = read->testata;
    ReceiptRows doc;
    doc.numcliente = vb::val(t[0]);
    doc.tipodoc = vb::val(t[1]);
    for (size_t i = 0; i < doc.spedizione.size(); ++i)
        doc.spedizione[i] = t[2 + i];
    doc.causale = vb::val(t[8]);
    doc.aspetto = vb::val(t[9]);
    doc.sped = t[10];
    doc.scorporo = vb::val(t[receiptScorporoLine - 1]) == 1;
    doc.numero = t[12];
    doc.dataemissione = t[13];
    doc.dataregistrazione = t[14];
    for (const auto& c : read->righe) {
        ReceiptRow r;
        r.numart = static_cast<long>(vb::val(c[0]));
        r.riferimento = c[1];
        r.codice = c[2];
        r.descrizione = c[3];
        r.um = c[4];
        r.sconto1 = static_cast<int>(vb::val(c[5]));
        r.sconto2 = static_cast<int>(vb::val(c[6]));
        r.iva = receiptRowVat(static_cast<int>(vb::val(c[7])));
        r.quantita = valvirgola(c[8]);
        r.prezzo = valvirgola(c[9]);
        doc.righe.push_back(std::move(r));
    }
    return doc;
}

} // namespace amb::archives
