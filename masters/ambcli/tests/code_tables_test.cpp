// The customer form's tables, read from a code tables file that the shared writer made.

#include "masters/ambcli/code_tables.h"

#include "common/archives/code_tables.h"
#include "platform/testing/fixture.h"
#include "platform/vb/error.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test works on the code tables file in its own company folder; nothing is written there
// until a test does so.
class CustomerCodeTables : public ambtest::InstallationTest
{
protected:
    std::string tab() const { return companyFile("ambrelo.tab"); }
};

// Writes first and last entries of each table, and both sides of inner boundaries such as terms 30
// and 31, so that a shift by one or a misread block is caught. VAT codes and exemptions keep their
// numbers as indexes, while payment terms and carriers start at 0: term 30 is read at index 29.
TEST_F(CustomerCodeTables, EachTableComesFromItsCellsAsStored)
{
    amb::archives::CodeTables written;
    written.setVatCodeIssued(1, {" 22 ", "", "", "", ""});
    written.setVatCodeIssued(9, {"4", "", "", "", ""}); // second part of the file
    written.setVatCodeIssued(16, {"10", "", "", "", ""});
    written.setCell(3, 0, 0, "Esente zero");
    written.setExemptionIssued(1, {"Art. 10  ", "Operazioni esenti", std::nullopt});
    written.setExemptionIssued(16, {"Art. 15", "Escluse", std::nullopt});
    written.setPaymentTerm(1, {"RIMESSA DIRETTA", ""});
    written.setPaymentTerm(30, {"30 GG", ""});
    written.setPaymentTerm(31, {"60 GG", ""});
    written.setPaymentTerm(60, {"90 GG", ""});
    written.setCell(6, 1, 0, " 0503 ");
    written.setCell(6, 2, 1, "70010001, resto");
    written.setCell(6, 9, 0, "02060001");
    written.setCarrier(1, "CORRIERE ROSSI", "VIA MILANO 2", "MILANO");
    written.setCarrier(40, "ULTIMO", "", "NOTA");
    vb::Err err;
    ASSERT_TRUE(written.scrivitabelle(tab(), err));

    const ambcli::CustomerTables t = ambcli::CustomerTables::read(tab());
    // VAT and exemption texts keep their outer blanks; the default accounts below lose theirs, "
    // 0503 " becoming "0503".
    EXPECT_EQ(t.aliquoteiva[1], " 22 ");
    EXPECT_EQ(t.aliquoteiva[9], "4");
    EXPECT_EQ(t.aliquoteiva[16], "10");
    EXPECT_EQ(t.aliquoteiva[2], "");
    EXPECT_EQ(t.esenzioni[0], "Esente zero");
    EXPECT_EQ(t.esenzioni[1], "Art. 10  ");
    EXPECT_EQ(t.esenzioni[16], "Art. 15");
    ASSERT_EQ(t.pagamenti.size(), 60u);
    EXPECT_EQ(t.pagamenti[0], "RIMESSA DIRETTA");
    EXPECT_EQ(t.pagamenti[29], "30 GG");
    EXPECT_EQ(t.pagamenti[30], "60 GG");
    EXPECT_EQ(t.pagamenti[59], "90 GG");
    EXPECT_EQ(t.contidefault[1][0], "0503");
    EXPECT_EQ(t.contidefault[2][1], "70010001") << "an input item ends at its comma";
    EXPECT_EQ(t.contidefault[9][0], "02060001");
    ASSERT_EQ(t.vettori.size(), 40u);
    EXPECT_EQ(t.vettori[0].lines,
              (std::array<std::string, 3>{"CORRIERE ROSSI", "VIA MILANO 2", "MILANO"}));
    // The empty second line stays in place, so the note is not moved up into it.
    EXPECT_EQ(t.vettori[39].lines, (std::array<std::string, 3>{"ULTIMO", "", "NOTA"}));

    const std::vector<std::string> choices = t.vatChoices();
    ASSERT_EQ(choices.size(), 25u);
    // The rate is trimmed for display, " 22 " giving "iva 22%", while the exemption text keeps its
    // trailing blanks. Exemption 1 comes at index 13.
    EXPECT_EQ(choices[1], "Sostituire iva standard con: iva 22%");
    EXPECT_EQ(choices[13], "Sostituire iva standard con: Art. 10  ");
}

// No file is written before reading. The tables still have their full sizes, 60 and 40, so code
// that indexes them needs no separate case for a missing file.
TEST_F(CustomerCodeTables, AMissingFileGivesEmptyEntries)
{
    const ambcli::CustomerTables t = ambcli::CustomerTables::read(tab());
    ASSERT_EQ(t.pagamenti.size(), 60u);
    EXPECT_EQ(t.pagamenti[0], "");
    ASSERT_EQ(t.vettori.size(), 40u);
    EXPECT_EQ(t.vettori[0].lines[0], "");
    EXPECT_EQ(t.aliquoteiva[1], "");
    EXPECT_EQ(t.contidefault[1][0], "");
}

} // namespace
