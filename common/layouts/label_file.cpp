/*
 * Keeps a label layout as a flat run of text lines and answers what it means for a label kind:
 * file name, printable fields, place of a cell. Reading takes lines by position, applies the
 * kind's defaults when the file is incomplete, and last fills in the field count and names, which
 * writing leaves out. Numbers stay text until vb::val converts them on use. Name tables, field
 * counts and default placements must agree on the field numbers.
 */
#include "common/layouts/label_file.h"

#include "platform/vb/numbers.h"
#include "platform/vb/textfile.h"

#include <cmath>
#include <utility>
#include <vector>

namespace amb::layouts {

namespace {

// Field n is entry n - 1, so moving or inserting a name hands the records of existing files to
// other fields. The length must match the kind's number in labelFieldCount, here 23.
constexpr const char* customerFields[] = {
    "Nome cliente riga 1",   "Nome cliente riga 2",   "Indirizzo cliente",
    "CAP cliente",           "Città cliente",         "Destinazione riga 1",
    "Destinazione riga 2",   "Destinazione indirizzo", "Destinazione CAP",
    "Destinazione Città",    "Telefono 1",            "Telefono 2",
    "Telefono 3",            "Vettore riga 1",        "Vettore riga 2",
    "Vettore riga 3",        "Annotazioni riga 1",    "Annotazioni riga 2",
    "Campo libero numero 1", "Campo libero numero 2", "Campo libero numero 3",
    "Campo libero numero 4", "Campo libero numero 5"};
constexpr const char* supplierFields[] = {
    "Nome fornitore riga 1",         "Nome fornitore riga 2",      "Indirizzo fornitore",
    "CAP fornitore",                 "Città fornitore",            "Sede amministrativa riga 1",
    "Sede amministrativa riga 2",    "Sede amministrativa indirizzo", "Sede amministrativa CAP",
    "Sede amministrativa Città",     "Telefono 1",                 "Telefono 2",
    "Telefono 3",                    "Campo libero numero 1",      "Campo libero numero 2",
    "Campo libero numero 3",         "Campo libero numero 4",      "Campo libero numero 5"};
constexpr const char* articleFields[] = {
    "Codice articolo",               "Descrizione articolo",         "Codice a barre (numeri)",
    "Unità di misura",               "Categoria merceologica",       "Prezzo vendita 1 (imponibile)",
    "Prezzo vendita 1 (ivato)",      "Prezzo vendita 2 (imponibile)", "Prezzo vendita 2 (ivato)",
    "Prezzo acquisto (imponibile)",  "Prezzo acquisto (ivato)",      "Aliquota iva",
    "Campo libero numero 1",         "Campo libero numero 2",        "Campo libero numero 3",
    "Campo libero numero 4",         "Campo libero numero 5"};
// Entry 4, the bars, has no counterpart among the article fields, so later fields are numbered one
// higher here: the unit of measure is field 4 for articles and 5 for barcodes.
constexpr const char* barcodeFields[] = {
    "Codice articolo",              "Descrizione articolo",          "Codice a barre (numeri)",
    "Codice a barre (barre)",       "Unità di misura",               "Categoria merceologica",
    "Prezzo vendita 1 (imponibile)", "Prezzo vendita 1 (ivato)",     "Prezzo vendita 2 (imponibile)",
    "Prezzo vendita 2 (ivato)",     "Prezzo acquisto (imponibile)",  "Prezzo acquisto (ivato)",
    "Aliquota iva",                 "Campo libero numero 1",         "Campo libero numero 2",
    "Campo libero numero 3",        "Campo libero numero 4",         "Campo libero numero 5"};

struct Placed
{
    int field, x, y;
    const char* size;
};

// Replaces records 1 to 25, the sheet and the grid even where a short file gave values for them;
// other records keep what was read, apart from the first fixed text of kinds 3 and 4. A kind
// outside 1 to 4 gets no printed field.
void applyDefaults(LabelLayout& l, int kind)
{
    for (int r = 1; r <= 25; ++r) {
        l.at(r, labelval::x).clear();
        l.at(r, labelval::y).clear();
        l.at(r, labelval::font) = "Arial";
        l.at(r, labelval::size) = "9";
        l.at(r, labelval::bold) = "0";
        l.at(r, labelval::italic) = "0";
        l.at(r, labelval::colour) = "&h000000";
    }
    const char* sheet[] = {"210", "297", "0", "0", "0", "0"};
    for (int v = 1; v <= 6; ++v)
        l.at(labelSheetRecord, v) = sheet[v - 1];
    l.at(labelGridRecord, 1) = "3";
    l.at(labelGridRecord, 2) = "8";
    std::vector<Placed> placed;
    // Fields 4 and 5 share the vertical offset 25, so postcode and town stand on one line.
    if (kind == 1 || kind == 2)
        placed = {{1, 5, 10, "9"}, {2, 5, 15, "9"}, {3, 5, 20, "9"}, {4, 5, 25, "9"}, {5, 15, 25, "9"}};
    else if (kind == 3)
        placed = {{1, 5, 10, "9"}, {2, 5, 15, "9"}, {6, 15, 20, "9"}, {13, 5, 20, "9"}};
    else if (kind == 4)
        placed = {{1, 5, 5, "9"}, {2, 5, 9, "9"}, {4, 5, 24, "8"}, {7, 15, 13, "9"}, {14, 5, 13, "9"}};
    if (kind == 3 || kind == 4)
        l.at(labelTextsRecord, 1) = "Euro";
    for (const Placed& p : placed) {
        l.at(p.field, labelval::x) = std::to_string(p.x);
        l.at(p.field, labelval::y) = std::to_string(p.y);
        l.at(p.field, labelval::size) = p.size;
    }
}

} // namespace

std::string labelFileName(int kind)
{
    switch (kind) {
    case 1: return "ambrelo.etc";
    case 2: return "ambrelo.etf";
    case 3: return "ambrelo.eta";
    case 4: return "ambrelo.etb";
    default: return "";
    }
}

int labelFieldCount(int kind)
{
    switch (kind) {
    case 1: return 23;
    case 2: return 18;
    case 3: return 17;
    case 4: return 18;
    default: return 0;
    }
}

std::string labelFieldName(int kind, int field)
{
    // An unknown kind has a count of 0, so this test turns it away too, and the last branch below
    // is reached for kind 4 alone.
    if (field < 1 || field > labelFieldCount(kind))
        return "";
    const char* const* names = kind == 1   ? customerFields
                               : kind == 2 ? supplierFields
                               : kind == 3 ? articleFields
                                           : barcodeFields;
    return names[field - 1];
}

LabelRead readLabelFile(const std::string& path, int kind)
{
    LabelRead r;
    vb::Err err;
    vb::TextReader in(err);
    // Lines past the records are never looked at.
    std::vector<std::string> lines;
    if (in.open(path, vb::settingsFileLimit))
        lines = in.readLines(static_cast<size_t>(labelFileLines));
    for (int rec = 1; rec <= labelRecords; ++rec)
        for (int v = 1; v <= 7; ++v) {
            const size_t n = static_cast<size_t>(7 * (rec - 1) + v);
            if (!err && n <= lines.size())
                r.layout.at(rec, v) = std::move(lines[n - 1]);
        }
    r.complete = !err && lines.size() >= static_cast<size_t>(labelFileLines);
    // A missing file is an ordinary case. Other errors are passed on, so that a caller can tell
    // the two apart although both come back with the defaults.
    if (err && err.code() != vb::ErrorCode::FileNotFound) {
        r.unreadable = true;
        r.error = err;
    }
    if (!r.complete)
        applyDefaults(r.layout, kind);
    // Done for complete and defaulted layouts alike, since neither the lines nor the defaults fill
    // the values 0.
    const int fields = labelFieldCount(kind);
    r.layout.at(0, 0) = std::to_string(fields);
    for (int f = 1; f <= fields; ++f)
        r.layout.at(f, 0) = labelFieldName(kind, f);
    return r;
}

bool writeLabelFile(vb::Err& err, const std::string& path, const LabelLayout& layout)
{
    std::vector<std::string> lines;
    lines.reserve(labelFileLines);
    // Both loops start at 1, which leaves out the count and names and keeps the line order
    // readLabelFile relies on.
    for (int rec = 1; rec <= labelRecords; ++rec)
        for (int v = 1; v <= 7; ++v)
            lines.push_back(layout.at(rec, v));
    return vb::writeTextFile(err, path, lines);
}

// With the default 210 x 297 sheet of 3 columns and 8 rows a cell is 70 x 37.125, so column 2, row
// 3 starts at x = 70, y = floor(2 * 37.125) = 74. A count of 0 gives size 0 instead of a division
// by zero. Only the distance from the border is rounded down; a border of 4.5 keeps its fraction.
LabelCell labelCell(const LabelLayout& l, int column, int row)
{
    auto num = [&](int rec, int v) { return vb::val(l.at(rec, v)); };
    const double width = num(labelSheetRecord, 1), height = num(labelSheetRecord, 2);
    const double left = num(labelSheetRecord, 3), right = num(labelSheetRecord, 4);
    const double top = num(labelSheetRecord, 5), bottom = num(labelSheetRecord, 6);
    const double columns = num(labelGridRecord, 1), rows = num(labelGridRecord, 2);
    LabelCell c;
    c.width = columns != 0 ? (width - left - right) / columns : 0;
    c.height = rows != 0 ? (height - top - bottom) / rows : 0;
    c.x = left + std::floor((column - 1) * c.width);
    c.y = top + std::floor((row - 1) * c.height);
    return c;
}

bool labelFieldPrinted(const LabelLayout& l, int field)
{
    return vb::val(l.at(field, labelval::x)) > 0 && vb::val(l.at(field, labelval::y)) > 0;
}

} // namespace amb::layouts
