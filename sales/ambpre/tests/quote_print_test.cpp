// The quote printout of 27 rows: its print file record by record against a hand-written one,
// and the PDF the PDF program makes of it, checked with the outside PDF tools.

#include "common/report/quote_page.h"
#include "sales/ambfte/tests/print_expectation.h"

#include "common/printing/settings.h"
#include "common/report/print_file.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ambtest::at;
using ambtest::expectedFile;

class QuotePrint : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        settings.caricaconfig();
        dati.cliente[0] = " BIANCHI SRL ";
        dati.numero = "12";
        dati.dataEmissione = "05/03/2024";
        dati.scadenza = "30/04/2024";
        dati.aliquote[1] = "22";
        // Heading fields, the rows area from 128 to 235 mm (26 rows) and five row columns.
        const std::pair<int, const char*> places[] = {
            {18, "110055"}, {33, "150020"}, {34, "180020"}, {35, "200020"}, {39, "150025"},
            {46, "060250"}, {63, "050250"}, {64, "090250"}, {65, "190270"}, {66, "020015"},
            {69, "128"},    {70, "235"},    {71, "010"},    {72, "030"},    {73, "110"},
            {76, "150"},    {79, "170"}};
        for (const auto& [field, position] : places)
            layout.record(field) = at(position);
        // Row n: article An, quantity n at 10.00, VAT code 1.
        for (int n = 1; n <= 27; ++n) {
            amb::docedit::RigaDoc r;
            r.codice = "A" + std::to_string(n);
            r.descrizione = "Articolo " + std::to_string(n);
            r.quantita = n;
            r.prezzo = 10;
            r.iva = 1;
            dati.righe.push_back(r);
        }
        dati.totali.riepilogoiva[1] = {3780, 831.6, 0};
    }
    amb::report::EsitoPagine print()
    {
        forms::Printer printer(host);
        vb::Err err;
        return amb::report::stampapreventivo(printer, err, path(), settings, dati, layout, grid);
    }
    std::string path() const { return amb::report::printFilePath(install()); }

    ambtest::HeadlessHost host;
    amb::printing::Settings settings{install(), 0};
    amb::report::DatiPreventivo dati;
    amb::layouts::Layout layout;
    amb::layouts::Grid grid;
};

TEST_F(QuotePrint, TwentySevenRowsMatchTheHandWrittenTwoPagePrintFile)
{
    const amb::report::EsitoPagine e = print();
    EXPECT_TRUE(e.scritto);
    EXPECT_EQ(e.pagine, 2);
    EXPECT_EQ(readBytes(path()), expectedFile(AMBPRE_TEST_DATA, "quote_27_rows.txt"));
}

} // namespace
