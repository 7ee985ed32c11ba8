// The cells of an invoice's rows file made of the document's lines: a line like the one before
// it takes that line's cells, so each line that differs in any member they are made of must
// still get its own.

#include "common/docedit/invoice_rows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using amb::docedit::RigaDoc;

// The cells of `line` made on their own, at the first place of rows of that line alone.
std::array<std::string, amb::archives::invoiceRowCells> alone(const RigaDoc& line)
{
    amb::archives::InvoiceRows rows;
    const std::vector<RigaDoc> one{line};
    amb::docedit::celleRighe(one, rows);
    return rows.righe[0];
}

TEST(InvoiceRowsCells, EachLineHasTheCellsItHasAloneAndTheRestAnEmptyLines)
{
    RigaDoc base;
    base.numart = 3;
    base.codice2 = "**12";
    base.codice = "A1";
    base.descrizione = "VITE À TESTA PIANA";
    base.um = "PZ";
    base.sconto1 = 5;
    base.sconto2 = 2;
    base.iva = 1;
    base.quantita = 2.5;
    base.prezzo = 1.25;
    // A copy of the base line differing in one member of its cells.
    const std::vector<std::pair<const char*, std::function<void(RigaDoc&)>>> changes = {
        {"numart", [](RigaDoc& l) { l.numart = 4; }},
        {"codice2", [](RigaDoc& l) { l.codice2 = "**13"; }},
        {"codice", [](RigaDoc& l) { l.codice = "A2"; }},
        {"descrizione", [](RigaDoc& l) { l.descrizione += " X"; }},
        {"um", [](RigaDoc& l) { l.um = "KG"; }},
        {"sconto1", [](RigaDoc& l) { l.sconto1 = 6; }},
        {"sconto2", [](RigaDoc& l) { l.sconto2 = 3; }},
        {"iva", [](RigaDoc& l) { l.iva = 2; }},
        {"quantita", [](RigaDoc& l) { l.quantita = 3; }},
        {"prezzo", [](RigaDoc& l) { l.prezzo = 1.5; }},
        {"longer than its width", [](RigaDoc& l) { l.codice = std::string(20, 'C'); }},
    };
    // Each change between two base lines, the base repeated before it: every line taken
    // after one like it, and after one unlike it.
    std::vector<RigaDoc> lines{base, base};
    for (const auto& [what, change] : changes) {
        RigaDoc changed = base;
        change(changed);
        lines.push_back(changed);
        lines.push_back(changed);
        lines.push_back(base);
    }
    // A zero quantity next to a negative one, the lines alike but for its sign.
    RigaDoc zero = base, negative = base;
    zero.quantita = 0.0;
    negative.quantita = -0.0;
    lines.insert(lines.end(), {zero, negative, zero});
    ASSERT_LT(lines.size(), static_cast<size_t>(amb::archives::invoiceRowCount));
    amb::archives::InvoiceRows rows;
    amb::docedit::celleRighe(lines, rows);
    for (size_t r = 0; r < lines.size(); ++r)
        EXPECT_EQ(rows.righe[r], alone(lines[r])) << "line " << r;
    const auto empty = alone(RigaDoc{});
    EXPECT_NE(empty, alone(base));
    for (size_t r = lines.size(); r < rows.righe.size(); ++r)
        ASSERT_EQ(rows.righe[r], empty) << "place " << r;
    EXPECT_EQ(alone(base)[2], "A1             ");
    RigaDoc longer = base;
    longer.codice = std::string(20, 'C');
    EXPECT_EQ(alone(longer)[2], std::string(15, 'C'));
}

} // namespace
