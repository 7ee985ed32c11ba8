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

class ArticleTaking : public ambtest::InstallationTest
{
protected:
    ArticleTaking()
    {
        settings.config[1] = "1";
        settings.config[5] = "2";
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
        int iva;
        double prezzo;
    } cases[] = {
        {1, 0, false, false, 1, 10},   {1, 25, false, false, 1, 10}, // no replacement
        {1, 2, false, false, 2, 10},   {1, 24, true, false, 24, 8},
        {1, 0, false, true, 1, 12.2},  {2, 0, true, true, 2, 8.8},
        {13, 0, false, true, 13, 10}, // an exemption: the price is taken unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ivaArticolo * 100 + c.ivaCliente);
        auto v = lines();
        v[4].quantita = 3;
        v[4].sconto1 = 5;
        article.codiceiva = static_cast<int16_t>(c.ivaArticolo);
        EXPECT_EQ(prendiarticolo(v, 4, {12, article, " VITE10 "}, c.ivaCliente, c.prezzo2,
                                 c.scorporo, rates, settings, RecDescrizione{}),
                  0);
        EXPECT_EQ(v[4].numart, 12);
        EXPECT_EQ(v[4].codice, vb::padRight("VITE10", 15));
        EXPECT_EQ(v[4].descrizione, vb::padRight("VITE DA 10", 60));
        EXPECT_EQ(v[4].um, "PZ");
        EXPECT_EQ(v[4].iva, c.iva);
        EXPECT_DOUBLE_EQ(v[4].prezzo, c.prezzo);
        EXPECT_EQ(v[4].peso, 0.5);
        // What the person typed stays.
        EXPECT_EQ(v[4].quantita, 3);
        EXPECT_EQ(v[4].sconto1, 5);
    }
}

TEST_F(ArticleTaking, ExtendedDescriptionFillsTheNextLinesAndStopsAtTheLast)
{
    RecDescrizione d;
    d.riga1 = "  PRIMA RIGA ";
    d.riga2 = "\x01\x02  ";
    d.riga3 = "TERZA RIGA";
    d.riga10 = "DECIMA RIGA";
    d.marcatore = 123;
    auto v = lines();
    v[6].numart = 9;
    v[6].prezzo = 50;
    EXPECT_EQ(prendiarticolo(v, 5, {1, article, "VITE10"}, 0, false, false, rates, settings, d),
              3);
    EXPECT_EQ(vb::trim(v[6].descrizione), "PRIMA RIGA");
    EXPECT_EQ(v[6].numart, 0); // replaced, not moved
    EXPECT_EQ(v[6].prezzo, 0);
    EXPECT_EQ(vb::trim(v[7].descrizione), "TERZA RIGA");
    EXPECT_EQ(vb::trim(v[8].descrizione), "DECIMA RIGA");
    EXPECT_EQ(vb::trim(v[9].descrizione), "");

    auto end = lines();
    EXPECT_EQ(prendiarticolo(end, 199, {1, article, "VITE10"}, 0, false, false, rates, settings,
                             d),
              1);
    EXPECT_EQ(vb::trim(end[200].descrizione), "PRIMA RIGA");
    EXPECT_EQ(end.size(), 201u);

    d.marcatore = 122;
    auto none = lines();
    EXPECT_EQ(prendiarticolo(none, 1, {1, article, "VITE10"}, 0, false, false, rates, settings,
                             d),
              0);
    EXPECT_EQ(vb::trim(none[2].descrizione), "");
}

} // namespace
