/*
 * Turns the positional lines of the tables file into a fixed grid of text cells, reads and packs
 * typed values in those cells, and writes the grid back in the same order. One list of line groups
 * drives the reader, the writer and the merging save, so all three agree on which line is which
 * cell. Typed getters and setters work on the cells in memory only; nothing reaches the disk until
 * scrivitabelle, saveChanges or writeIlm is called. A failed read sets a flag that blocks both
 * ways of saving the main file. The last column of the first table is kept apart: it travels only
 * through readIlm and writeIlm.
 */
#include "common/archives/code_tables.h"

#include "platform/vb/ascii.h"
#include "platform/vb/codepage.h"
#include "platform/vb/error.h"
#include "platform/vb/lock.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

// Every cell is held as the whole line it was read from. The typed getters unpack and the
// typed setters pack one cell at a time, so write() puts back every cell that no setter
// touched exactly as it was read: a program that edits one table leaves the lines of the
// others byte for byte as they were.

namespace amb::archives {

namespace {

// The fields of a cell laid out by character positions, each trimmed as
// vb::trim(vb::mid(cell, start, length)) gives it. A cell of plain ASCII characters (most are)
// is cut by its bytes, which there are its characters, without counting them for each field.
class CellFields
{
public:
    explicit CellFields(std::string_view cell) : cell_(cell), ascii_(vb::isAscii(cell)) {}
    std::string trimmed(long start, long length) const
    {
        // Outside ASCII a character may take several bytes, so positions must be counted by
        // character and the byte cut below would split or shift fields.
        if (!ascii_)
            return vb::trim(vb::mid(cell_, start, length));
        const auto from = static_cast<size_t>(start - 1);
        // A field that starts beyond a short cell is empty. The test also keeps substr from
        // throwing; a field that starts inside the cell but runs past its end is simply cut short
        // there.
        if (from >= cell_.size())
            return {};
        return std::string(vb::trimView(cell_.substr(from, static_cast<size_t>(length))));
    }

private:
    // A view, not a copy: the text given to the constructor must outlive this object. That is why
    // bank() first puts each padded text in a named local instead of passing the temporary.
    std::string_view cell_;
    bool ascii_;
};

struct LineGroup
{
    int group;
    int firstRow;
    int lastRow;
    int columns;
};

// The 18 line groups in file order: part 1 (lines 1 .. 640), then part 2 (641 .. 930).
// The stored files depend on this order.
constexpr LineGroup lineGroups[] = {
    {1, 1, 8, 4},  {2, 1, 8, 3},  {3, 0, 8, 2},   {4, 0, 8, 2},   {5, 1, 30, 2},   {6, 1, 9, 2},
    {7, 1, 40, 1}, {8, 1, 40, 1}, {9, 1, 30, 5},  {10, 1, 40, 6}, {1, 9, 16, 4},   {2, 9, 16, 3},
    {3, 9, 16, 2}, {4, 9, 16, 2}, {5, 31, 60, 2}, {6, 10, 20, 2}, {7, 41, 100, 1}, {8, 41, 100, 1},
};

// The cell (row, column, first character, width) of each default account.
struct AccountSlot
{
    int row;
    int column;
    int start; // 1-based character position within the cell
    int width;
};

// Some cells are shared with descriptionSlot: row 5 column 1 holds two descriptions in characters
// 1-40 and 41-80 and an account in 81-88, and both columns of row 8 are divided the same way. A
// slot that is moved or widened here must not overlap one given there.
AccountSlot accountSlot(DefaultAccount which)
{
    switch (which) {
    case DefaultAccount::MastroClienti:
        return {1, 0, 1, 4};
    case DefaultAccount::MastroFornitori:
        return {1, 1, 1, 4};
    case DefaultAccount::Ricavi:
        return {2, 0, 1, 8};
    case DefaultAccount::Costi:
        return {2, 1, 1, 8};
    case DefaultAccount::IvaDebito:
        return {3, 0, 1, 8};
    case DefaultAccount::IvaCredito:
        return {3, 1, 1, 8};
    case DefaultAccount::EsentiVendite:
        return {4, 0, 1, 8};
    case DefaultAccount::EsentiAcquisti:
        return {4, 1, 1, 8};
    case DefaultAccount::RitenutaVendite:
        return {5, 0, 1, 8};
    case DefaultAccount::RitenutaAcquisti:
        return {5, 1, 81, 8};
    case DefaultAccount::ContributoIntegrativo:
        return {6, 0, 1, 8};
    case DefaultAccount::RivalsaContributi:
        return {7, 0, 1, 8};
    case DefaultAccount::IvaDebitoDifferita:
        return {8, 0, 81, 8};
    case DefaultAccount::IvaCreditoDifferita:
        return {8, 1, 81, 8};
    case DefaultAccount::Cassa:
        return {9, 0, 1, 8};
    }
    // Reached only by a value outside the enumeration, which is then treated as MastroClienti.
    return {1, 0, 1, 4};
}

// Each description takes 40 characters, two to a cell at most, so the second starts at character
// 41. Characters from 81 on belong to accountSlot in the cells that have them.
AccountSlot descriptionSlot(PostingDescription which)
{
    switch (which) {
    case PostingDescription::FatturaEmessa:
        return {5, 1, 1, 40};
    case PostingDescription::NotaCreditoEmessa:
        return {5, 1, 41, 40};
    case PostingDescription::FatturaRicevuta:
        return {6, 1, 1, 40};
    case PostingDescription::NotaCreditoRicevuta:
        return {6, 1, 41, 40};
    case PostingDescription::IncassoFatturaEmessa:
        return {7, 1, 1, 40};
    case PostingDescription::PagamentoNotaCreditoEmessa:
        return {7, 1, 41, 40};
    case PostingDescription::PagamentoFatturaRicevuta:
        return {8, 1, 1, 40};
    case PostingDescription::IncassoNotaCreditoRicevuta:
        return {8, 1, 41, 40};
    case PostingDescription::ChiusuraCorrispettivi:
        return {8, 0, 1, 40};
    case PostingDescription::EmissioneRicevuteBancarie:
        return {8, 0, 41, 40};
    case PostingDescription::VersamentoRitenute:
        return {9, 1, 1, 40};
    }
    return {5, 1, 1, 40};
}

// Replaces characters start .. start + width - 1 of `cell` with `value` fitted to the width,
// padding the cell with blanks first when it is shorter.
void putSlot(std::string& cell, int start, int width, const std::string& value)
{
    // Works on a copy padded up to the end of the slot, so that the new value lands at its
    // position even in a short cell. With a slot at 81 of width 8, a cell of 10 characters is
    // first padded to 88; in a longer cell the text from character 89 on is put back after the
    // value.
    std::string padded = cell;
    if (vb::len(padded) < start - 1 + width)
        padded = vb::padRight(padded, start - 1 + width);
    cell =
        vb::left(padded, start - 1) + vb::padRight(value, width) + vb::mid(padded, start + width);
}

bool validRow(int row, int first, int last)
{
    return row >= first && row <= last;
}

// An exemption cell: trimmed longer than 100 characters means the packed form with the kind
// at character 101.
ExemptionCode unpackExemption(const std::string& articolo, const std::string& packed)
{
    ExemptionCode out;
    out.articolo = articolo;
    // The length decides between the two forms. Text of 100 characters or fewer is a plain
    // description and is passed on as stored, with no kind.
    if (vb::len(vb::trim(packed)) > 100) {
        out.descrizione = vb::trim(vb::left(packed, 100));
        std::string kind = vb::mid(packed, 101, 1);
        out.tipoCarattere = kind.empty() ? ' ' : kind[0];
        // Only digits 0 to 4 have an enumerator. Any other character leaves `tipo` unset, but
        // remains visible in tipoCarattere.
        if (out.tipoCarattere >= '0' && out.tipoCarattere <= '4')
            out.tipo = static_cast<TipoOperazione>(out.tipoCarattere - '0');
    } else {
        out.descrizione = packed;
    }
    return out;
}

std::string packExemption(const ExemptionCode& value)
{
    // With no kind nothing is inserted, and the first of the 99 blanks falls at character 101,
    // where unpackExemption finds a blank. Kind 3 gives 100 characters, "3", 99 blanks and "*",
    // 201 in all; the star keeps the trailing blanks from being trimmed away when the length is
    // tested.
    std::string kind;
    if (value.tipo)
        kind = std::string(1, static_cast<char>('0' + static_cast<int>(*value.tipo)));
    return vb::padRight(value.descrizione, 100) + kind + vb::space(99) + "*";
}

// Reads the first `limit` lines of a text file, telling a missing file from one that cannot be
// read.
CodeTables::ReadStatus readLines(const std::string& path, std::vector<std::string>& lines,
                                 size_t limit = static_cast<size_t>(-1))
{
    // The error object is local, so the caller learns of a failure only from the returned status.
    // A read that breaks off after a successful open also ends in the status below, and `lines`
    // should then not be used.
    vb::Err err;
    vb::TextReader in(err);
    lines.clear();
    if (in.open(path)) {
        lines = in.readLines(limit);
        if (!err)
            return CodeTables::ReadStatus::Ok;
    }
    return vb::isMissing(err) ? CodeTables::ReadStatus::Missing
                              : CodeTables::ReadStatus::Unreadable;
}

} // namespace

std::string* CodeTables::cellPointer(int group, int row, int column)
{
    // The bounds checks live in the const overload alone. Casting the result back is valid because
    // this overload runs only on an object that is not const.
    return const_cast<std::string*>(std::as_const(*this).cellPointer(group, row, column));
}

// The single place where an address is checked; cell, setCell and the file loops depend on its
// null for an address outside the tables. It checks the size of the arrays, not the rows of the
// file, so row 0 is accepted for every group.
const std::string* CodeTables::cellPointer(int group, int row, int column) const
{
    auto pick = [&](const auto& table) -> const std::string* {
        if (row < 0 || row >= static_cast<int>(table.size()))
            return nullptr;
        if (column < 0 || column >= static_cast<int>(table[0].size()))
            return nullptr;
        return &table[row][column];
    };
    switch (group) {
    case 1:
        return pick(g1);
    case 2:
        return pick(g2);
    case 3:
        return pick(g3);
    case 4:
        return pick(g4);
    case 5:
        return pick(g5);
    case 6:
        return pick(g6);
    case 7:
        // Groups 7 and 8 are the two columns of one array, so each has a single column 0 of its
        // own. Stepping from this pointer to the next cell would enter the other group, which is
        // why their entries in lineGroups have one column.
        return column == 0 && row >= 0 && row <= 100 ? &g78[row][0] : nullptr;
    case 8:
        return column == 0 && row >= 0 && row <= 100 ? &g78[row][1] : nullptr;
    case 9:
        return pick(g9);
    case 10:
        return pick(g10);
    default:
        return nullptr;
    }
}

std::string CodeTables::cell(int group, int row, int column) const
{
    const std::string* p = cellPointer(group, row, column);
    return p ? *p : std::string();
}

void CodeTables::setCell(int group, int row, int column, std::string value)
{
    // A cell that lineGroups does not list, such as column 4 of group 1 or row 0 of group 5, can
    // be set here but is not part of what fileText writes.
    if (std::string* p = cellPointer(group, row, column))
        *p = std::move(value);
}

// Needed before an object is used for a second read: leggitabelle does not empty the cells, so a
// shorter file would leave earlier lines after its end. The column filled by readIlm is emptied
// too and has to be read again.
void CodeTables::clear()
{
    unreadable = false;
    const auto empty = [](auto& table) {
        for (auto& row : table)
            for (std::string& cell : row)
                cell.clear();
    };
    empty(g1);
    empty(g2);
    empty(g3);
    empty(g4);
    empty(g5);
    empty(g6);
    empty(g78);
    empty(g9);
    empty(g10);
}

CodeTables::ReadStatus CodeTables::leggitabelle(const std::string& path)
{
    unreadable = false;
    vb::Err err;
    vb::TextReader in(err);
    if (!in.open(path)) {
        // A missing file is not a refusal, so tables can still be created by a later save. Any
        // other failure to open sets the flag that makes scrivitabelle and saveChanges refuse,
        // which keeps empty cells from replacing a file that does exist.
        unreadable = !vb::isMissing(err);
        return unreadable ? ReadStatus::Unreadable : ReadStatus::Missing;
    }
    readFileBytes(in.bytes());
    return ReadStatus::Ok;
}

void CodeTables::readFileBytes(std::string_view bytes)
{
    // Each line straight into its cell, taken where it stands in the bytes.
    vb::LineCursor lines(bytes);
    std::string_view line;
    for (const LineGroup& lg : lineGroups)
        for (int row = lg.firstRow; row <= lg.lastRow; ++row) {
            // The cells of a group's row stand side by side from its first column.
            std::string* cells = cellPointer(lg.group, row, 0);
            for (int column = 0; column < lg.columns; ++column) {
                // The file ended early: the cells from here on are left alone, not cleared.
                if (!lines.next(line))
                    return;
                // The line is consumed even when there is no cell for it, so that the lines after
                // it keep their places.
                if (cells)
                    vb::fromCp1252(line, cells[column]);
            }
        }
}

std::string CodeTables::fileText() const
{
    std::string text;
    // Only a first guess of 16 bytes a line to spare reallocations; longer lines make the text
    // grow as usual.
    text.reserve(static_cast<size_t>(fileLines) * 16);
    for (const LineGroup& lg : lineGroups)
        for (int row = lg.firstRow; row <= lg.lastRow; ++row) {
            // The cells of a group's row stand side by side from its first column.
            const std::string* cells = cellPointer(lg.group, row, 0);
            for (int column = 0; column < lg.columns; ++column) {
                if (cells)
                    text.append(cells[column]);
                // Every listed position gets a line end, even when its cell is empty. Leaving one
                // out would move each later line to another cell on the next read.
                text.append("\r\n", 2);
            }
        }
    return text;
}

bool CodeTables::scrivitabelle(const std::string& path, vb::Err& err) const
{
    // A refusal leaves `err` untouched, so a caller must test the returned value and not `err`
    // alone.
    if (unreadable)
        return false;
    return vb::writeTextFileText(err, path, fileText());
}

// A merge of three states, cell by cell: `read` as it was loaded, this object as edited, and the
// file as it stands now. Only the cells listed in lineGroups take part, so a changed interest rate
// or "%Agr" value is not saved here and needs writeIlm.
CodeTables::SaveStatus CodeTables::saveChanges(const std::string& path, const CodeTables& read,
                                               vb::Err& err) const
{
    if (unreadable || read.unreadable)
        return SaveStatus::Failed;
    // The lock of the file the name holds now: a save renames a new file over the name.
    const vb::FileLock lock = vb::lockFileAt(err, path);
    // The lock is a local held until the function returns, which covers the second read, the
    // comparison and the write. Reading before taking it would let another program save in between
    // and have its lines overwritten.
    if (!lock.locked())
        return SaveStatus::Failed;
    CodeTables merged;
    vb::TextReader in(err);
    if (!in.open(path)) {
        // Nothing there (the lock made the file, empty, or none could be made): no line of
        // another program's to keep.
        if (!vb::isMissing(err))
            return SaveStatus::Failed;
        err.dismiss("a missing file holds no line to keep");
    } else {
        merged.readFileBytes(in.bytes());
    }
    for (const LineGroup& lg : lineGroups)
        for (int row = lg.firstRow; row <= lg.lastRow; ++row)
            for (int column = 0; column < lg.columns; ++column) {
                const std::string* mine = cellPointer(lg.group, row, column);
                const std::string* before = read.cellPointer(lg.group, row, column);
                // A cell not edited here is skipped, so `merged` keeps the file's own text.
                // `before` needs no null test: both objects have the same tables, so an address
                // valid in one is valid in the other.
                if (!mine || *mine == *before)
                    continue;
                std::string& onFile = *merged.cellPointer(lg.group, row, column);
                // Say the cell was read as "22" and changed here to "20". If the file still holds
                // "22", the edit goes in; if it already holds "20", both agree; if it holds "21",
                // the save stops. Nothing has been written by then, since the edits go into
                // `merged` only.
                if (onFile != *before && onFile != *mine)
                    return SaveStatus::Conflict;
                onFile = *mine;
            }
    // `merged` was filled without leggitabelle, so its own refusal flag is still false and the
    // write goes ahead.
    return merged.scrivitabelle(path, err) ? SaveStatus::Written : SaveStatus::Failed;
}

CodeTables::ReadStatus CodeTables::readIlm(const std::string& path)
{
    std::vector<std::string> lines;
    if (ReadStatus status = readLines(path, lines); status != ReadStatus::Ok)
        return status;
    for (size_t row = 0; row < 17 && row < lines.size(); ++row)
        g1[row][4] = lines[row];
    return ReadStatus::Ok;
}

bool CodeTables::writeIlm(const std::string& path, vb::Err& err) const
{
    std::vector<std::string> lines;
    for (int row = 0; row <= 16; ++row)
        lines.push_back(g1[row][4]);
    return vb::writeTextFile(err, path, lines);
}

std::vector<std::string> CodeTables::firstContent()
{
    CodeTables tables;
    auto& g6 = tables.g6;
    g6[1] = {"0202", "2802"};
    g6[2] = {"51010001", "52010001"};
    g6[3] = {"28030001", "02030001"};
    g6[4] = {"51010002", "52010002"};
    g6[5] = {"04010001", ""};
    g6[6] = {"51020002", ""};
    g6[7] = {"51020002", ""};
    // Row 9 column 1 is the description of the withholding payment entry for every reader;
    // the new company gets it empty rather than a second copy of the cash account.
    g6[9] = {"02060001", ""};
    std::vector<std::string> lines;
    for (const LineGroup& lg : lineGroups) {
        // The groups of the first part end at exactly 640 lines, so the test between groups stops
        // before the first group of the second part adds anything.
        if (lines.size() >= firstPartLines)
            break;
        for (int row = lg.firstRow; row <= lg.lastRow; ++row)
            for (int column = 0; column < lg.columns; ++column)
                lines.push_back(tables.cell(lg.group, row, column));
    }
    // Extends the 640 lines with empty ones to 5640. leggitabelle reads the first 930 of them, so
    // the second part comes out as empty cells.
    lines.resize(firstPartLines + firstContentPadLines);
    return lines;
}

VatCodeIssued CodeTables::vatCodeIssued(int code) const
{
    // Row 0 is not a VAT code: its last column holds the interest rate. Letting 0 through would
    // mix that rate with a code's values.
    if (!validRow(code, 1, 16))
        return {};
    const auto& r = g1[code];
    return {r[0], r[1], r[2], r[3], r[4]};
}

void CodeTables::setVatCodeIssued(int code, const VatCodeIssued& value)
{
    if (!validRow(code, 1, 16))
        return;
    // Replaces all five columns, in the order of the fields of VatCodeIssued. `agr` belongs to the
    // companion file, so an edit of it also needs writeIlm, and a value built from scratch must
    // carry the old `agr` or it is lost.
    g1[code] = {value.iva, value.ra, value.ci, value.cp, value.agr};
}

VatCodeReceived CodeTables::vatCodeReceived(int code) const
{
    if (!validRow(code, 1, 16))
        return {};
    VatCodeReceived out{g2[code][0], g2[code][1], TipoIvaAcquisti::Normale};
    // Character number `code` of a single shared cell gives the kind. With "0010002", code 3 is
    // ReverseCharge and code 7 is Intra; a code past the end of the text, or any other character,
    // stays Normale.
    std::string kind = vb::mid(g4[0][0], code, 1);
    if (kind == "1")
        out.tipo = TipoIvaAcquisti::ReverseCharge;
    else if (kind == "2")
        out.tipo = TipoIvaAcquisti::Intra;
    return out;
}

void CodeTables::setVatCodeReceived(int code, const VatCodeReceived& value)
{
    if (!validRow(code, 1, 16))
        return;
    g2[code][0] = value.iva;
    g2[code][1] = value.detr;
    // Padded to one place for each of the 16 codes, so that setting code 9 in an empty cell leaves
    // blanks for the others, which read as Normale.
    std::string kinds = vb::padRight(g4[0][0], 16);
    putSlot(kinds, code, 1, std::to_string(static_cast<int>(value.tipo)));
    g4[0][0] = kinds;
}

ExemptionCode CodeTables::exemptionIssued(int code) const
{
    if (!validRow(code, 1, 16))
        return {};
    return unpackExemption(g3[code][0], g3[code][1]);
}

ExemptionCode CodeTables::exemptionReceived(int code) const
{
    if (!validRow(code, 1, 16))
        return {};
    return unpackExemption(g4[code][0], g4[code][1]);
}

void CodeTables::setExemptionIssued(int code, const ExemptionCode& value)
{
    if (!validRow(code, 1, 16))
        return;
    g3[code][0] = value.articolo;
    g3[code][1] = packExemption(value);
}

void CodeTables::setExemptionReceived(int code, const ExemptionCode& value)
{
    if (!validRow(code, 1, 16))
        return;
    g4[code][0] = value.articolo;
    g4[code][1] = packExemption(value);
}

std::string CodeTables::integrativeContributionDescription() const
{
    return g3[0][0];
}

void CodeTables::setIntegrativeContributionDescription(const std::string& value)
{
    g3[0][0] = vb::trim(value);
}

bool CodeTables::applicaIva() const
{
    // Only a leading 1 switches it on; an empty or blank cell reads as off.
    return vb::val(vb::mid(g3[0][1], 1, 1)) == 1;
}

bool CodeTables::ivaDifferita() const
{
    return vb::val(vb::mid(g3[0][1], 2, 1)) == 1;
}

void CodeTables::setVatSwitches(bool applica, bool differita)
{
    // Rewrites the whole cell as 20 characters: true and false give "10" followed by 18 blanks.
    // Both switches must therefore be passed even when only one changes.
    g3[0][1] = std::string(applica ? "1" : "0") + (differita ? "1" : "0") + vb::space(18);
}

std::string CodeTables::interestRate() const
{
    return g1[0][4];
}

void CodeTables::setInterestRate(const std::string& value)
{
    g1[0][4] = value;
}

std::string CodeTables::widenLegacyRule(const std::string& stored)
{
    long n = vb::len(stored);
    if (n < 12 || n > 21)
        return stored;
    // The older layout has four instalments of three digits, so six blanks stand in for
    // instalments 5 and 6 and move the rest to its present place. "001002003004F0101" (17
    // characters) becomes 23 characters, with "F" at 19, "010" at 20-22 and "1" at 23. At that
    // length a second call changes nothing, so paymentTerm and parseRule can both widen the same
    // rule.
    return vb::left(stored, 12) + vb::space(6) + vb::mid(stored, 13);
}

namespace {

// A number field of a payment rule: a text that reads as a number beyond any int (an exponent,
// "3d9" or "9e9", fits in three characters) is no count of months or days and reads as 0.
int ruleNumber(const std::string& field)
{
    // The range is tested on the double, because converting one that does not fit an int is
    // undefined behaviour. The bounds lie one beyond the int limits since the conversion drops the
    // fraction: 2147483647.5 still fits.
    const double value = vb::val(field);
    return value > static_cast<double>(std::numeric_limits<int>::min()) - 1 &&
                   value < static_cast<double>(std::numeric_limits<int>::max()) + 1
               ? static_cast<int>(value)
               : 0;
}

} // namespace

PaymentRule CodeTables::parseRule(const std::string& stored)
{
    PaymentRule rule;
    std::string s = widenLegacyRule(stored);
    // Instalment i starts at character 1 + 3 * i, so the sixth takes characters 16 to 18, just
    // before the end-of-month letter at 19. Blank fields, as in a widened rule, read as 0.
    for (int i = 0; i < 6; ++i)
        rule.mesi[i] = ruleNumber(vb::mid(s, 1 + 3 * i, 3));
    rule.fineMese = vb::mid(s, 19, 1) == "F";
    rule.giorni = ruleNumber(vb::mid(s, 20, 3));
    std::string kind = vb::mid(s, 23, 1);
    rule.tipoCarattere = kind.empty() ? '0' : kind[0];
    int k = static_cast<int>(vb::val(kind));
    // A digit outside 0 to 4 becomes Riba, while tipoCarattere keeps what was stored. formatRule
    // writes `tipo`, so a stored "7" that is parsed and formatted again comes out as "0".
    rule.tipo = k >= 0 && k <= 4 ? static_cast<TipoPagamento>(k) : TipoPagamento::Riba;
    return rule;
}

std::string CodeTables::formatRule(const PaymentRule& rule)
{
    std::string s;
    // Six fields of three, the letter, three digits of days and the kind digit make 23 characters.
    // Months and days must each fit in three digits to be read back by parseRule.
    for (int months : rule.mesi)
        s += vb::zeroPad(months, 3);
    s += rule.fineMese ? "F" : "N";
    s += vb::zeroPad(rule.giorni, 3);
    s += std::to_string(static_cast<int>(rule.tipo));
    return s;
}

PaymentTerm CodeTables::paymentTerm(int row) const
{
    if (!validRow(row, 1, 60))
        return {};
    std::string rule = widenLegacyRule(g5[row][1]);
    if (row <= 2 && vb::len(rule) > 23)
        rule = vb::left(rule, 23);
    return {g5[row][0], rule};
}

void CodeTables::setPaymentTerm(int row, const PaymentTerm& value)
{
    if (!validRow(row, 1, 60))
        return;
    g5[row][0] = value.descrizione;
    std::string rule = value.regola;
    const std::string stored = widenLegacyRule(g5[row][1]);
    // Rows 1 and 2 carry more than the rule, and the caller's value comes from paymentTerm without
    // that tail. Padding the new rule to 23 puts the old tail back at character 24, where shiftOf
    // looks for it; a stored tail of "15" thus survives an edit of the rule.
    if (row <= 2 && vb::len(stored) > 23)
        rule = vb::padRight(rule, 23) + vb::mid(stored, 24);
    g5[row][1] = rule;
}

namespace {

DueDateShift shiftOf(const std::string& rule)
{
    DueDateShift out;
    if (vb::len(rule) > 23) {
        // Character 24 is the switch and 25 to 29 the day. A rule of 23 characters or fewer has no
        // shift and gives an inactive one with an empty day.
        out.attivo = vb::mid(rule, 24, 1) == "1";
        out.giorno = vb::trim(vb::mid(rule, 25, 5));
    }
    return out;
}

std::string withShift(const std::string& rule, const DueDateShift& shift)
{
    // The rule is brought to exactly 23 characters, even when it is empty, so that the switch
    // stands at 24. An active shift to day "5" appends "15".
    return vb::padRight(vb::left(rule, 23), 23) + (shift.attivo ? "1" : "0") + shift.giorno;
}

} // namespace

DueDateShift CodeTables::augustShift() const
{
    return shiftOf(widenLegacyRule(g5[1][1]));
}

DueDateShift CodeTables::decemberShift() const
{
    return shiftOf(widenLegacyRule(g5[2][1]));
}

void CodeTables::setDueDateShifts(const DueDateShift& august, const DueDateShift& december)
{
    // The rule is widened first; otherwise an older 17-character rule would be padded at its end
    // and its letter, days and kind would be read from the wrong places.
    g5[1][1] = withShift(widenLegacyRule(g5[1][1]), august);
    g5[2][1] = withShift(widenLegacyRule(g5[2][1]), december);
}

std::string CodeTables::defaultAccount(DefaultAccount which) const
{
    AccountSlot slot = accountSlot(which);
    // Returned with any blanks it was stored with, unlike postingDescription, which trims.
    return vb::mid(g6[slot.row][slot.column], slot.start, slot.width);
}

void CodeTables::setDefaultAccount(DefaultAccount which, const std::string& code)
{
    AccountSlot slot = accountSlot(which);
    std::string& target = g6[slot.row][slot.column];
    // A cell no longer than its slot holds nothing but the account and is replaced whole. A longer
    // one, or a slot further inside the cell, goes through putSlot so that the neighbouring texts
    // stay.
    if (slot.start == 1 && vb::len(target) <= slot.width)
        target = vb::padRight(code, slot.width);
    else
        putSlot(target, slot.start, slot.width, code);
}

std::string CodeTables::postingDescription(PostingDescription which) const
{
    AccountSlot slot = descriptionSlot(which);
    return vb::trim(vb::mid(g6[slot.row][slot.column], slot.start, slot.width));
}

void CodeTables::setPostingDescription(PostingDescription which, const std::string& value)
{
    AccountSlot slot = descriptionSlot(which);
    putSlot(g6[slot.row][slot.column], slot.start, slot.width, value);
}

std::string CodeTables::revenueType(int row) const
{
    return validRow(row, 1, 100) ? g78[row][0] : std::string();
}

void CodeTables::setRevenueType(int row, const std::string& value)
{
    if (validRow(row, 1, 100))
        g78[row][0] = value;
}

CostType CodeTables::costType(int row) const
{
    if (!validRow(row, 1, 100))
        return {};
    // Characters 1 .. 95 and 96 .. 100 of the cell, trimmed (a shorter cell reads as padded).
    const CellFields s(g78[row][1]);
    return {s.trimmed(1, 95), s.trimmed(96, 5)};
}

void CodeTables::setCostType(int row, const CostType& value)
{
    if (validRow(row, 1, 100))
        g78[row][1] = vb::padRight(value.descrizione, 95) + vb::padRight(value.detraibilita, 5);
}

Bank CodeTables::bank(int row) const
{
    if (!validRow(row, 1, 30))
        return {};
    const auto& r = g9[row];
    Bank out;
    out.descrizione = r[0];
    // Padded to the full 13 characters, then cut as 5 + 5 + 2 + 1; setBank builds the cell with
    // the same widths, and the two must change together.
    const std::string coordsText = vb::padRight(r[1], 13);
    const CellFields coords(coordsText);
    out.abi = coords.trimmed(1, 5);
    out.sia = coords.trimmed(6, 5);
    out.ib = coords.trimmed(11, 2);
    out.cin = coords.trimmed(13, 1);
    out.cab = vb::trim(r[2]);
    const std::string accountText = vb::padRight(r[3], 8);
    const CellFields account(accountText);
    out.gruppo = account.trimmed(1, 2);
    out.mastro = account.trimmed(3, 2);
    out.conto = account.trimmed(5, 4);
    std::string number = r[4];
    // Only row 1 shares this cell with the creditor's fiscal code, divided at the first star. In
    // other rows a star is part of the account number.
    if (row == 1) {
        long star = vb::instr(number, "*");
        if (star > 0)
            number = vb::left(number, star - 1);
    }
    out.numeroConto = vb::trim(number);
    return out;
}

void CodeTables::setBank(int row, const Bank& value)
{
    if (!validRow(row, 1, 30))
        return;
    auto& r = g9[row];
    r[0] = value.descrizione;
    r[1] = vb::padRight(value.abi, 5) + vb::padRight(value.sia, 5) + vb::padRight(value.ib, 2) +
           vb::padRight(value.cin, 1);
    r[2] = value.cab;
    r[3] = vb::padRight(value.gruppo, 2) + vb::padRight(value.mastro, 2) +
           vb::padRight(value.conto, 4);
    if (row == 1) {
        long star = vb::instr(r[4], "*");
        // Keeps everything from the star on, so editing the bank does not lose the fiscal code.
        // The number given for row 1 must not contain a star itself, or the next read would divide
        // the cell there.
        r[4] = value.numeroConto + (star > 0 ? vb::mid(r[4], star) : std::string());
    } else {
        r[4] = value.numeroConto;
    }
}

std::string CodeTables::creditorFiscalCode() const
{
    long star = vb::instr(g9[1][4], "*");
    if (star <= 0)
        return {};
    return vb::trim(vb::left(vb::mid(g9[1][4], star + 1), 16));
}

void CodeTables::setCreditorFiscalCode(const std::string& code)
{
    std::string& target = g9[1][4];
    long star = vb::instr(target, "*");
    // The account number before the star is kept as stored. An empty code still leaves the star,
    // after which creditorFiscalCode gives an empty text.
    std::string number = star > 0 ? vb::left(target, star - 1) : target;
    target = number + "*" + vb::left(vb::trim(code), 16);
}

std::string CodeTables::warehouseReason(int row) const
{
    return cell(10, row, 0);
}
std::string CodeTables::goodsAppearance(int row) const
{
    return cell(10, row, 1);
}
std::string CodeTables::carrierName(int row) const
{
    return cell(10, row, 2);
}
std::string CodeTables::carrierLine1(int row) const
{
    return cell(10, row, 3);
}
std::string CodeTables::carrierLine2(int row) const
{
    return cell(10, row, 4);
}

CarrierTaxData CodeTables::carrierTaxData(int row) const
{
    if (!validRow(row, 1, 40))
        return {};
    const std::string& s = g10[row][5];
    // The leading star marks a cell laid out in fields; without it the text is not cut up and all
    // three fields come back empty.
    if (vb::left(s, 1) != "*")
        return {};
    const CellFields fields(s);
    return {fields.trimmed(2, 2), fields.trimmed(4, 16), fields.trimmed(20, 16)};
}

void CodeTables::setWarehouseReason(int row, const std::string& value)
{
    setCell(10, row, 0, value);
}

void CodeTables::setGoodsAppearance(int row, const std::string& value)
{
    setCell(10, row, 1, value);
}

void CodeTables::setCarrier(int row, const std::string& name, const std::string& line1,
                            const std::string& line2)
{
    setCell(10, row, 2, name);
    setCell(10, row, 3, line1);
    setCell(10, row, 4, line2);
}

void CodeTables::setCarrierTaxData(int row, const CarrierTaxData& value)
{
    if (!validRow(row, 1, 40))
        return;
    std::string s = g10[row][5];
    // A cell without the mark is replaced by a blank record of 502 characters, and whatever it
    // held is dropped. A marked cell keeps its text from character 36 on, since the three slots
    // below end at 35.
    if (vb::trim(s).empty() || vb::left(s, 1) != "*")
        s = "*" + vb::space(500) + "*";
    putSlot(s, 2, 2, value.idStato);
    putSlot(s, 4, 16, value.codice);
    putSlot(s, 20, 16, value.codiceFiscale);
    g10[row][5] = s;
}

std::vector<std::string> vociIvaArticoli(const CodeTables& tables)
{
    std::vector<std::string> entries;
    for (int code = 1; code <= 12; ++code) {
        const std::string rate = vb::trim(tables.cell(1, code, 0));
        // An empty entry is added rather than skipped, because the position stands for the code:
        // code 3 is at index 2, and exemption 3 at index 14, after the 12 rates.
        entries.push_back(vb::val(rate) > 0 ? rate + "%" : std::string());
    }
    for (int code = 1; code <= 12; ++code)
        entries.push_back(vb::trim(tables.cell(3, code, 0)));
    return entries;
}

} // namespace amb::archives
