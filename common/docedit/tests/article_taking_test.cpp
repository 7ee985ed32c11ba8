// The taking of an article into a document line and the pick-list search of the line editor.

#include "common/docedit/article_taking.h"

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

namespace {

using amb::docedit::ArticoloScelto;
using amb::docedit::prendiarticolo;
using amb::docedit::RigaDoc;
using amb::records::RecArticolo;
using amb::records::RecDescrizione;

// Holds one article and the VAT rates that the tests take lines with. Its two list prices differ,
// 10 and 8, so the price in a line tells which of them was used.
class ArticleTaking : public ambtest::InstallationTest
{
protected:
    ArticleTaking()
    {
        settings.config[1] = "1";
        settings.config[5] = "2";
        // Codes 1 and 2 get a percentage. Code 13, used by the last price case, gets none here,
        // and its price is expected without VAT added.
        rates.aliquote[1] = "22";
        rates.aliquote[2] = "10";
        article.codice = "VITE10";
        article.descrizione = "VITE DA 10";
        article.um = "PZ";
        article.codiceiva = 1;
        article.prezzo1 = 10;
        article.prezzo2 = 8;
        article.peso = 0.5;
    }
    std::vector<RigaDoc> lines(int n = 200)
    {
        std::vector<RigaDoc> v(static_cast<size_t>(n) + 1);
        for (RigaDoc& l : v)
            amb::docedit::svuotariga(l);
        return v;
    }
    amb::printing::Settings settings{install(), 0};
    amb::docedit::AliquoteRighe rates;
    RecArticolo article;
};

TEST_F(ArticleTaking, VatCodePriceListAndVatInclusivePrices)
{
    struct Case
    {
        int ivaArticolo;
        int ivaCliente;
        bool prezzo2;
        bool scorporo;
        // The customer's code replaces the article's only within a range: 2 and 24 are taken,
        // while 0 and 25 leave the article's own code 1.
        int iva;
        // With scorporo set, VAT at the line's code is added to the list price: 10 at 22 % gives
        // 12.2, and 8 at 10 % gives 8.8.
        double prezzo;
    } cases[] = {
        {1, 0, false, false, 1, 10},   {1, 25, false, false, 1, 10}, // no replacement
        {1, 2, false, false, 2, 10},   {1, 24, true, false, 24, 8},
        {1, 0, false, true, 1, 12.2},  {2, 0, true, true, 2, 8.8},
        {13, 0, false, true, 13, 10}, // an exemption: the price is taken unchanged
    };
    for (const Case& c : cases) {
        // Both codes in one number: 124 is article code 1 with customer code 24.
        SCOPED_TRACE(c.ivaArticolo * 100 + c.ivaCliente);
        auto v = lines();
        // Set before the call, so that a taking which cleared the whole line would fail the last
        // two checks.
        v[4].quantita = 3;
        v[4].sconto1 = 5;
        article.codiceiva = static_cast<int16_t>(c.ivaArticolo);
        // The code is passed with blanks around it; the line must hold it trimmed and then filled
        // up to 15 characters.
        EXPECT_EQ(prendiarticolo(v, 4, {12, article, " VITE10 "}, c.ivaCliente, c.prezzo2,
                                 c.scorporo, rates, settings, RecDescrizione{}),
                  0);
        EXPECT_EQ(v[4].numart, 12);
        EXPECT_EQ(v[4].codice, vb::padRight("VITE10", 15));
        EXPECT_EQ(v[4].descrizione, vb::padRight("VITE DA 10", 60));
        EXPECT_EQ(v[4].um, "PZ");
        EXPECT_EQ(v[4].iva, c.iva);
        // The prices with VAT are decimals that binary cannot hold exactly, hence the tolerant
        // comparison; the weight of 0.5 is exact.
        EXPECT_DOUBLE_EQ(v[4].prezzo, c.prezzo);
        EXPECT_EQ(v[4].peso, 0.5);
        // What the person typed stays.
        EXPECT_EQ(v[4].quantita, 3);
        EXPECT_EQ(v[4].sconto1, 5);
    }
}

TEST_F(ArticleTaking, ExtendedDescriptionLinesPushTheLaterLinesDown)
{
    // Every line holds a distinct row before the article is taken: "RIGA i", article 100 + i.
    struct Row
    {
        int row;
        const char* descrizione;
        int numart;
    };
    struct Case
    {
        int r;
        // With 123 the description lines are written; with 122 the same texts are ignored and no
        // line moves.
        int marcatore;
        bool vuota; // every description line blank or control characters only
        int scritte;
        std::vector<Row> attese;
    } cases[] = {
        {5,
         123,
         false,
         3,
         {{4, "RIGA 4", 104},
          {5, "VITE DA 10", 1},
          {6, "PRIMA RIGA", 0},
          {7, "TERZA RIGA", 0},
          {8, "DECIMA RIGA", 0},
          {9, "RIGA 6", 106},
          {10, "RIGA 7", 107},
          {200, "RIGA 197", 297}}},
        // Near the end the pushed rows and then the description lines run out of room.
        {199,
         123,
         false,
         1,
         {{198, "RIGA 198", 298}, {199, "VITE DA 10", 1}, {200, "PRIMA RIGA", 0}}},
        {198,
         123,
         false,
         2,
         {{198, "VITE DA 10", 1}, {199, "PRIMA RIGA", 0}, {200, "TERZA RIGA", 0}}},
        {200, 123, false, 0, {{199, "RIGA 199", 299}, {200, "VITE DA 10", 1}}},
        // No description: nothing moves.
        {5, 122, false, 0, {{5, "VITE DA 10", 1}, {6, "RIGA 6", 106}, {200, "RIGA 200", 300}}},
        {5, 123, true, 0, {{5, "VITE DA 10", 1}, {6, "RIGA 6", 106}, {200, "RIGA 200", 300}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "row " << c.r << " marker " << c.marcatore << (c.vuota ? " blank" : ""));
        RecDescrizione d;
        d.riga1 = c.vuota ? "   " : "  PRIMA RIGA ";
        // Blanks and control characters count as no text. This one is skipped without leaving a
        // gap, so TERZA RIGA follows PRIMA RIGA directly, at row 7 when the article is taken at
        // row 5.
        d.riga2 = "\x01\x02  ";
        d.riga3 = c.vuota ? "" : "TERZA RIGA";
        d.riga10 = c.vuota ? "\x03" : "DECIMA RIGA";
        d.marcatore = static_cast<int16_t>(c.marcatore);
        auto v = lines();
        for (int i = 1; i <= 200; ++i) {
            // The article number tells afterwards what a row is: above 100 a row that was there
            // before, 1 the taken article, 0 a description line.
            v[static_cast<size_t>(i)].numart = static_cast<int16_t>(100 + i);
            v[static_cast<size_t>(i)].descrizione = "RIGA " + std::to_string(i);
            v[static_cast<size_t>(i)].prezzo = 50;
        }
        EXPECT_EQ(
            prendiarticolo(v, c.r, {1, article, "VITE10"}, 0, false, false, rates, settings, d),
            c.scritte);
        // Pushing rows down must not lengthen the document. With three lines inserted after row 5,
        // the rows 198 to 200 fall off the end and RIGA 197 stands at row 200.
        EXPECT_EQ(v.size(), 201u);
        for (const Row& x : c.attese) {
            const RigaDoc& l = v[static_cast<size_t>(x.row)];
            EXPECT_EQ(vb::trim(l.descrizione), x.descrizione) << "line " << x.row;
            EXPECT_EQ(l.numart, x.numart) << "line " << x.row;
            // A description line is a free line: no price; a moved line keeps its own.
            EXPECT_EQ(l.prezzo, x.numart == 0 ? 0 : x.numart == 1 ? 10 : 50) << "line " << x.row;
        }
    }
}

} // namespace
