// Importing a stored quote into a new one: the rows and the VAT-inclusive switch come from
// the quote picked in the list, nothing of its header; "Esci" and the close box import
// nothing; the new-quote window takes no input while the list is open.

#include "sales/ambpre/tests/ambpre_fixture.h"

#include "common/ambpref/ambpref.h"
#include "platform/vb/strings.h"
#include "sales/ambpre/ambpres.h"

#include <string>

namespace {

using amb::ambpref::Ambpref;
using amb::archives::Preventivo;
using amb::archives::RigaPreventivo;
using amb::records::RecCliente;

class QuoteImport : public QuoteProgram
{
protected:
    void SetUp() override
    {
        QuoteProgram::SetUp();
        putCustomer(1, "BIANCHI SRL");
        putCustomer(2, "ROSSI MARIO", [](RecCliente& c) { c.prezzo = "1"; });
        putArticle(1, "A001", "VITI", 10);
        putArticle(2, "B002", "BULLONI", 100, 2);
        setVatRates();
        // Block 1: one free line, VAT-inclusive prices. Block 2: the sample below, accepted.
        Preventivo first;
        first.numero = "1";
        first.datapreventivo = "20240101";
        first.cliente = 1;
        first.scorporo = 1;
        first.righe[1] = RigaPreventivo{0, "TRASPORTO", "", 1, 50, 0, 0, 1};
        ASSERT_EQ(storeQuote(first), 1);
        ASSERT_EQ(storeQuote(sample()), 2);
        markAccepted(2);
    }
    // A quote of customer 1: an article line, a free line, a line without price and an
    // article line with a 50-character description, a quantity of 2 and two discounts.
    static Preventivo sample()
    {
        Preventivo p;
        p.numero = "2";
        p.datapreventivo = "20240201";
        p.cliente = 1;
        p.testi[0] = {"RIF VECCHIO", "", ""};
        p.righe[1] = RigaPreventivo{1, "VITI", "PZ", 3, 10, 0, 0, 1};
        p.righe[2] = RigaPreventivo{0, "MONTAGGIO", "H", 2, 40, 10, 5, 2};
        p.righe[3] = RigaPreventivo{0, "NOTA SENZA PREZZO", "", 0, 0, 0, 0, 1};
        p.righe[4] =
            RigaPreventivo{2, std::string(40, 'D') + std::string(10, 'E'), "KG", 2, 100, 10, 10, 2};
        return p;
    }
    // Marks block `b` accepted in its first record, as the acceptance does.
    void markAccepted(long b)
    {
        auto r = readRecord<amb::records::RecRigaPrev>("ambrelo.prv", (b - 1) * 200 + 1);
        r.evaso = 1;
        writeRecord("ambrelo.prv", (b - 1) * 200 + 1, r);
    }

    void open(long customer)
    {
        startProgram();
        list().bottone[ambpre::bottoneNuovo].click();
        newHeader().HScroll1.setValue(static_cast<int>(customer));
        newHeader().bottone[1].click();
        ASSERT_TRUE(rows().visible());
    }
    // "Importa", and in the list the click on grid row `row` (0: "Esci", -1: the close box).
    void importa(int row)
    {
        host.whenModal("ambpref", [this, row](forms::Form& f) {
            auto& pick = static_cast<Ambpref&>(f);
            // The new-quote window takes no input while the list is open.
            inputWhileOpen_ = program->app().acceptsInput(rows());
            if (row > 0)
                pick.elenco.userClickCell(row, 1);
            else if (row == 0)
                pick.bottone[0].click();
            else
                pick.userClose();
        });
        rows().comando[ambpre::nuovoImporta].click();
    }
    ambpre::Ambpres& rows() { return program->ambpres(); }
    amb::docedit::RigaDoc& line(int r) { return rows().righe.righe[static_cast<size_t>(r)]; }

    bool inputWhileOpen_ = true;
};

TEST_F(QuoteImport, EsciOrTheCloseBoxImportNothing)
{
    for (int how : {0, -1}) {
        SCOPED_TRACE(how);
        open(1);
        line(1).descrizione = "TYPED BEFORE";
        importa(how);
        EXPECT_FALSE(inputWhileOpen_);
        EXPECT_EQ(rows().numfat.caption(), "1");
        EXPECT_EQ(program->settings().config[10], "");
        // The activation after the list emptied the lines; nothing came in.
        for (int k = 1; k <= 200; ++k)
            ASSERT_EQ(vb::trim(line(k).descrizione), "") << k;
        EXPECT_TRUE(rows().righe.artic[0].hasFocus());
        EXPECT_TRUE(host.messages().empty());
        rows().comando[ambpre::nuovoAnnulla].click();
    }
}

TEST_F(QuoteImport, ThePickedQuotesRowsComeInWithTheArticlesCurrentCodes)
{
    // The article's code changed since the quote was stored.
    putArticle(1, "A001-NEW", "VITI", 10);
    const std::string before = installation().readBytes(companyFile("ambrelo.prv"));
    open(2);
    const auto choice = rows().prezz[1].value();
    importa(2);
    EXPECT_FALSE(inputWhileOpen_);
    EXPECT_EQ(program->settings().config[10], " 2");

    struct Expected
    {
        int k;
        int16_t numart;
        std::string codice;
        std::string descrizione;
        std::string um;
        double quantita, prezzo;
        int16_t iva, sconto1, sconto2;
    };
    const Expected cases[] = {
        {1, 1, "A001-NEW", "VITI", "PZ", 3, 10, 1, 0, 0},
        {2, 0, "", "MONTAGGIO", "H", 2, 40, 2, 10, 5},
        // No price: no VAT code.
        {3, 0, "", "NOTA SENZA PREZZO", "", 0, 0, 0, 0, 0},
        {4, 2, "B002", std::string(40, 'D') + std::string(10, 'E'), "KG", 2, 100, 2, 10, 10},
        // An empty stored line (price 0, VAT code 1 written by the store).
        {5, 0, "", "", "", 0, 0, 0, 0, 0},
        {200, 0, "", "", "", 0, 0, 0, 0, 0},
    };
    for (const Expected& e : cases) {
        SCOPED_TRACE(e.k);
        const amb::docedit::RigaDoc& l = line(e.k);
        EXPECT_EQ(l.numart, e.numart);
        EXPECT_EQ(vb::trim(l.codice), e.codice);
        EXPECT_EQ(l.descrizione, vb::padRight(e.descrizione, 60));
        EXPECT_EQ(vb::trim(l.um), e.um);
        EXPECT_EQ(l.quantita, e.quantita);
        EXPECT_EQ(l.prezzo, e.prezzo);
        EXPECT_EQ(l.iva, e.iva);
        EXPECT_EQ(l.sconto1, e.sconto1);
        EXPECT_EQ(l.sconto2, e.sconto2);
    }
    // The 12 shown rows show the lines.
    EXPECT_EQ(vb::trim(rows().righe.artic[0].text()), "A001-NEW");
    EXPECT_EQ(vb::trim(rows().righe.ds[1].text()), "MONTAGGIO");
    // Totals of the imported lines: 30 at 22 %; 2 x 40 less 10 + 5 = 68.40 and 2 x 100 less
    // 10 + 10 = 162 at 10 %: taxable 260.40, VAT 6.60 + 23.04.
    EXPECT_EQ(rows().tota[0].caption(), " 260,40");
    EXPECT_EQ(rows().tota[1].caption(), " 290,04");
    // Stored without VAT-inclusive prices; the customer's price choice stays.
    EXPECT_FALSE(ambpre::spuntato(rows().scorporo));
    EXPECT_EQ(rows().prezz[1].value(), choice);
    EXPECT_TRUE(rows().righe.artic[0].hasFocus());
    // The stored quote is only read.
    EXPECT_EQ(installation().readBytes(companyFile("ambrelo.prv")), before);
}

TEST_F(QuoteImport, ASecondImportReplacesTheFirstAndBringsItsVatInclusiveSwitch)
{
    open(1);
    importa(2);
    ASSERT_EQ(vb::trim(line(4).codice), "B002");
    EXPECT_FALSE(ambpre::spuntato(rows().scorporo));
    importa(1);
    EXPECT_EQ(vb::trim(line(1).descrizione), "TRASPORTO");
    EXPECT_EQ(line(1).numart, 0);
    for (int k = 2; k <= 4; ++k)
        EXPECT_EQ(vb::trim(line(k).descrizione), "") << k;
    // The general record asks for no VAT-inclusive prices; the imported quote does.
    EXPECT_EQ(program->settings().generale.autoscorporo, 0);
    EXPECT_TRUE(ambpre::spuntato(rows().scorporo));
}

TEST_F(QuoteImport, TheImportedRowsAreSavedAsANewQuoteUnderTheNewHeader)
{
    open(2);
    importa(2);
    host.answerNext(forms::MsgResult::No); // no printout
    rows().comando[ambpre::nuovoConferma].click();
    const Preventivo saved = readQuote(3);
    EXPECT_EQ(saved.cliente, 2);
    EXPECT_NE(saved.testi[0][0], "RIF VECCHIO");
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const RigaPreventivo want = sample().righe[static_cast<size_t>(k)];
        const RigaPreventivo& got = saved.righe[static_cast<size_t>(k)];
        EXPECT_EQ(got.articolo, want.articolo);
        EXPECT_EQ(vb::trim(got.descrizione), want.descrizione);
        EXPECT_EQ(vb::trim(got.um), want.um);
        EXPECT_EQ(got.quantita, want.quantita);
        EXPECT_EQ(got.prezzo, want.prezzo);
        EXPECT_EQ(got.sconto1, want.sconto1);
        EXPECT_EQ(got.sconto2, want.sconto2);
        // A line without price has no code, which is stored as 1.
        EXPECT_EQ(got.codiceiva, want.prezzo == 0 ? 1 : want.codiceiva);
    }
}

} // namespace
