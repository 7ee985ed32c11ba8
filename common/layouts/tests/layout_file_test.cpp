#include "common/layouts/document_kinds.h"
#include "common/layouts/field_catalogue.h"
#include "common/layouts/layout_file.h"

#include "platform/testing/fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace amb::layouts {
namespace {

class LayoutFileTest : public ambtest::InstallationTest
{
protected:
    std::string layoutPath() const { return companyFile(layoutFileName(1)); }
    std::string emailPath() const { return companyFile(emailFileName(1)); }
};

TEST(DocumentKinds, LettersOfTheFiles)
{
    EXPECT_EQ(gridFileName(1), "ambrelo.lkf");
    EXPECT_EQ(gridFileName(11), "ambrelo.lkj");
    EXPECT_EQ(gridFileName(8), "ambrelo.lkg");
    EXPECT_EQ(gridFileName(4), "");
    EXPECT_EQ(layoutFileName(10), "ambrelo.lyt");
    EXPECT_EQ(emailFileName(9), "ambrelo.lxm");
    EXPECT_EQ(layoutFileName(11), "ambrelo.lyj");
    EXPECT_EQ(emailFileName(4), "");
}

TEST_F(LayoutFileTest, TheDefaultLayoutOfAnInvoiceAndItsRowsArea)
{
    const Catalogue c = buildCatalogue(1);
    const Layout l = defaultLayout(c.fields, c.columns);
    EXPECT_EQ(l.record(1), (LayoutRecord{"000000", "9", "Arial", "0", "0", " 0"}));
    EXPECT_EQ(l.record(85)[layoutval::position], "000");
    EXPECT_EQ(l.record(86)[layoutval::position], "000");
    EXPECT_EQ(l.record(87)[layoutval::position], "000000");
    EXPECT_EQ(l.record(100), defaultLayoutRecord());
}

TEST_F(LayoutFileTest, SixHundredLinesAreReadAndWrittenAsTheyStand)
{
    Layout l = defaultLayout(84, 9);
    l.record(1) = {"012045", "10.5", "Courier New", "1", "0", " 255"};
    l.record(86)[layoutval::position] = "235/235";
    l.record(printGridRecord)[layoutval::position] = "1";
    vb::Err err;
    ASSERT_TRUE(writeLayout(err, layoutPath(), l));
    std::vector<std::string> lines = readText(layoutPath());
    ASSERT_EQ(lines.size(), 600u);
    EXPECT_EQ((std::vector<std::string>(lines.begin(), lines.begin() + 6)),
              (std::vector<std::string>{"012045", "10.5", "Courier New", "1", "0", " 255"}));
    EXPECT_EQ(lines[6 * 98], "1");
    LayoutRead r = readLayout(layoutPath());
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.layout, l);

    // Lines beyond the 600th are not read; a file of 599 lines is incomplete.
    lines.resize(700, "oltre");
    writeText(layoutPath(), lines);
    r = readLayout(layoutPath());
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.layout, l);
    lines.resize(599);
    writeText(layoutPath(), lines);
    r = readLayout(layoutPath());
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.recordsRead, 99);
    EXPECT_FALSE(readLayout(companyFile("ambrelo.lyz")).complete);
}

TEST_F(LayoutFileTest, EmailTextCases)
{
    struct Case
    {
        std::vector<std::string> file; // written as lines; empty with `none` for no file
        bool none;
        EmailText read;
    };
    const Case cases[] = {
        {{}, true, {"", ""}},
        {{}, false, {"", ""}}, // a file of length 0
        {{"  Fattura  "}, false, {"Fattura", ""}},
        {{"A", "B", "C"}, false, {"A", "B\r\nC\r\n"}},
        {{" Oggetto ", "  riga uno", "riga due  "}, false, {"Oggetto", "riga uno\r\nriga due  \r\n"}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(emailPath());
        if (!c.none) {
            if (c.file.empty())
                writeBytes(emailPath(), "");
            else
                writeText(emailPath(), c.file);
        }
        EXPECT_EQ(readEmailText(emailPath()), c.read) << (c.file.empty() ? "" : c.file[0]);
    }
}

TEST_F(LayoutFileTest, ABodyOfTwoLinesGivesAFileOfThreeLines)
{
    vb::Err err;
    ASSERT_TRUE(writeEmailText(err, emailPath(), {"Invio fattura", "D\r\nE"}));
    EXPECT_EQ(readText(emailPath()), (std::vector<std::string>{"Invio fattura", "D", "E"}));
    EXPECT_EQ(readBytes(emailPath()), "Invio fattura\r\nD\r\nE\r\n");
    EXPECT_EQ(readEmailText(emailPath()), (EmailText{"Invio fattura", "D\r\nE\r\n"}));
}

TEST(FieldCatalogue, ShapeOfEveryKind)
{
    struct Case
    {
        int kind, fields, columns;
        const char* first;
    };
    const Case cases[] = {
        {1, 84, 9, "Azienda: intestazione"}, {2, 84, 9, "Azienda: intestazione"},
        {3, 79, 5, "Studio: intestazione"},  {5, 50, 6, "Azienda: intestazione"},
        {6, 67, 9, "Azienda: intestazione"}, {7, 68, 9, "Azienda: intestazione"},
        {9, 79, 5, "Studio: intestazione"},  {10, 67, 9, "Azienda: intestazione"},
    };
    for (const Case& k : cases) {
        const Catalogue c = buildCatalogue(k.kind);
        EXPECT_EQ(c.fields, k.fields) << k.kind;
        EXPECT_EQ(c.columns, k.columns) << k.kind;
        EXPECT_EQ(c.entry(0).descrizione, std::to_string(k.fields)) << k.kind;
        EXPECT_EQ(c.entry(0).tipo, std::to_string(k.columns)) << k.kind;
        EXPECT_EQ(c.entry(1).descrizione, k.first) << k.kind;
        EXPECT_EQ(c.lastEntry(), k.fields + k.columns + 2);
        for (int n = 1; n <= 100; ++n) {
            const std::string want = n <= k.fields                    ? "1"
                                     : n <= k.fields + 2              ? "2"
                                     : n <= k.fields + 2 + k.columns ? "3"
                                                                       : "";
            EXPECT_EQ(c.entry(n).tipo, want) << k.kind << " " << n;
            EXPECT_EQ(c.entry(n).descrizione.empty(), n > c.lastEntry()) << k.kind << " " << n;
        }
    }
    EXPECT_EQ(buildCatalogue(4).fields, 0);
}

TEST(FieldCatalogue, WhereTheKindsDiffer)
{
    const Catalogue invoice = buildCatalogue(1);
    const Catalogue receipt = buildCatalogue(2);
    std::vector<int> differ;
    for (int n = 1; n <= 100; ++n)
        if (invoice.entry(n).descrizione != receipt.entry(n).descrizione)
            differ.push_back(n);
    EXPECT_EQ(differ, (std::vector<int>{33, 34, 69, 70, 71, 80}));
    EXPECT_EQ(receipt.entry(80).descrizione, "Totale ricevuta");
    EXPECT_EQ(invoice.entry(85).descrizione,
              "Inizio area di elencazioni degli articoli e/o prestazioni");
    EXPECT_EQ(invoice.entry(95).descrizione, "Aliquota iva");

    const Catalogue ddt = buildCatalogue(5);
    EXPECT_EQ(ddt.entry(17).descrizione, "Riservato");
    EXPECT_EQ(ddt.entry(42).descrizione, "Riservato");
    EXPECT_EQ(ddt.entry(58).descrizione, "% Sconto");

    const Catalogue supplier = buildCatalogue(10);
    for (int n : {17, 45, 46, 66, 67})
        EXPECT_EQ(supplier.entry(n).descrizione, "Riservato") << n;
    EXPECT_EQ(supplier.entry(18).descrizione, "Intestazione fornitore - riga 1");
    EXPECT_EQ(supplier.entry(24).descrizione, "Codice fiscale fornitore");
    EXPECT_EQ(buildCatalogue(6).entry(24).descrizione, "Codice fiscale cliente");

    const Catalogue quote = buildCatalogue(7);
    EXPECT_EQ(quote.entry(69).tipo, "2");
    EXPECT_EQ(quote.entry(69).descrizione, "Inizio area di elencazioni degli articoli");
    EXPECT_EQ(quote.entry(79).descrizione, "Aliquota iva");

    const Catalogue fee = buildCatalogue(3);
    EXPECT_EQ(fee.entry(17).descrizione, "Dicitura 'Fattura emessa ai sensi art. 32Bis DL83/2012'");
    EXPECT_EQ(fee.entry(86).descrizione, "Importo onorari");
    for (int n = 1; n <= 100; ++n)
        EXPECT_EQ(buildCatalogue(9).entry(n).descrizione, fee.entry(n).descrizione) << n;
}

} // namespace
} // namespace amb::layouts
