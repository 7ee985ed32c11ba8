// The open document: a new one starts empty, the VAT lines live in the two records.

#include "sales/ambfte/document.h"

#include <gtest/gtest.h>

namespace {

using ambfte::Documento;
using ambfte::ImportoIva;

// Puts a non-default value into both records, the header, both row tables and a withholding before
// nuovo(3, 1), so a reset that skips one of them fails here. The two arguments come back as
// customer 3 and document type 1.
TEST(Documento, ANewDocumentForgetsEverythingOfTheLastOne)
{
    Documento d;
    d.numreg = 9;
    d.fattura.link = 42;
    d.fattura.flagparcella = 1;
    d.fattura.imponibile[0] = 100;
    d.fattura2.numeropa = 3;
    d.testata.trasporto[0] = "DDT 4";
    d.testata.causale = 2;
    d.testata.sped = ambfte::Spedizione::Vettore;
    d.testata.pratica[1] = "Causa";
    d.scorporo = true;
    d.righe.setCell(499, ambfte::colonnaPrezzo, "2,5");
    d.righeNota.setCell(0, ambfte::colonnaOnorari, "1000");
    d.numero = "15";
    d.ritenute[0].importo = "20";
    d.nuovo(3, 1);
    EXPECT_EQ(d.numreg, 0);
    EXPECT_EQ(d.numcliente, 3);
    EXPECT_EQ(d.tipodoc, 1);
    EXPECT_EQ(d.fattura.link, 0);
    EXPECT_EQ(d.fattura.flagparcella, 0);
    EXPECT_EQ(d.fattura.imponibile[0], 0);
    EXPECT_EQ(d.fattura2.numeropa, 0);
    EXPECT_EQ(d.testata.trasporto[0], "");
    // The starting value of causale is -1, not 0, so clearing the header to zeros would not be
    // enough.
    EXPECT_EQ(d.testata.causale, -1);
    EXPECT_EQ(d.testata.sped, ambfte::Spedizione::Nessuna);
    EXPECT_EQ(d.testata.pratica[1], "");
    EXPECT_FALSE(d.scorporo);
    EXPECT_TRUE(d.righe.rowEmpty(499));
    EXPECT_TRUE(d.righeNota.rowEmpty(0));
    EXPECT_EQ(d.numero, "");
    EXPECT_EQ(d.ritenute[0].importo, "");
}

TEST(Documento, VatLinesOneToEightInTheHeaderNineToTwelveInTheSecondRecord)
{
    Documento d;
    struct Case
    {
        int linea;
        ImportoIva quale;
        double* campo;
    };
    const Case cases[] = {
        {1, ImportoIva::Imponibile, &d.fattura.imponibile[0]},
        {8, ImportoIva::Imposta, &d.fattura.imposta[7]},
        {3, ImportoIva::Esente, &d.fattura.esente[2]},
        {9, ImportoIva::Imponibile, &d.fattura2.imponibile[0]},
        {12, ImportoIva::Imposta, &d.fattura2.imposta[3]},
        {10, ImportoIva::Esente, &d.fattura2.esente[1]},
    };
    // Grows by one per case, so an amount left by an earlier case cannot match.
    double v = 1;
    for (const Case& c : cases) {
        d.setImportoIva(c.linea, c.quale, v);
        EXPECT_EQ(*c.campo, v) << c.linea;
        EXPECT_EQ(d.importoIva(c.linea, c.quale), v) << c.linea;
        v += 1;
    }
    // Lines outside 1 .. 12 hold nothing and change nothing.
    d.setImportoIva(13, ImportoIva::Imponibile, 99);
    d.setImportoIva(0, ImportoIva::Imponibile, 99);
    EXPECT_EQ(d.importoIva(13, ImportoIva::Imponibile), 0);
    EXPECT_EQ(d.importoIva(0, ImportoIva::Imponibile), 0);
    EXPECT_EQ(d.fattura.imponibile[0], 1);
    d.azzeraIva();
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(d.importoIva(n, ImportoIva::Imposta), 0) << n;
}

// With 2 rows and 3 columns the valid indexes are 0 to 1 and 0 to 2. Row 2, column 3 and row -1
// lie just outside.
TEST(TabellaRighe, CellsOutsideTheTableAreEmptyAndNotWritten)
{
    ambfte::TabellaRighe t(2, 3);
    t.setCell(2, 0, "x");
    t.setCell(0, 3, "x");
    t.setCell(-1, 0, "x");
    EXPECT_EQ(t.cell(2, 0), "");
    EXPECT_TRUE(t.rowEmpty(0));
    EXPECT_TRUE(t.rowEmpty(1));
    // Blanks alone leave a row empty, but stored text is not trimmed: " a" reads back with its
    // blank.
    t.setCell(1, 2, "  ");
    EXPECT_TRUE(t.rowEmpty(1));
    t.setCell(1, 2, " a");
    EXPECT_FALSE(t.rowEmpty(1));
    EXPECT_EQ(t.cell(1, 2), " a");
}

} // namespace
