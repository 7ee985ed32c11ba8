// The article window over the headless host: start-up, browsing and search, storing,
// duplicating, deleting and recovering, the commands and their messages.
#include "masters/ambart/tests/ambart_fixture.h"

#include "common/ambsel/ambsel.h"
#include "common/archives/company_use.h"
#include "common/archives/rows_file.h"
#include "common/archives/tests/lost_extinction.h"
#include "common/records/movement.h"
#include "common/records/order_row.h"
#include "common/records/product.h"
#include "common/records/quote_row.h"
#include "platform/testing/failed_reads_table.h"
#include "platform/testing/full_device.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/codepage.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using amb::records::RecArticolo;
using amb::records::RecDescrizione;
using amb::records::RecIndiceCod;
using amb::records::RecMovMag;
using forms::MsgResult;

namespace {

// The little-endian bytes of a value as the archives store it.
template <class T> std::string le(T v)
{
    // The bytes are copied in the machine's own order, which is the stored order on a
    // little-endian processor: an int16_t of 1 gives 01 00. T must be a plain value that memcpy
    // may copy.
    std::string b(sizeof(T), '\0');
    std::memcpy(b.data(), &v, sizeof(T));
    return b;
}
// The text is converted before it is measured, because the width counts bytes in the record and
// the code page has one byte per character. A text longer than the width is cut by the resize.
std::string padded(const std::string& s, size_t width)
{
    std::string t = vb::toCp1252(s);
    t.resize(width, ' ');
    return t;
}

// Tests put records straight into the files, start the program, and then work its controls by
// index: bottone[1] new, [2] modify, [3] duplicate, [4] delete or recover, [8] cancel, [9] store,
// [11] utilities, [12] and [13] the index rebuilds, [0] exit. Answers to questions are queued with
// answerNext before the click that raises them.
class ArticleWindow : public ArticleProgram
{
protected:
    // Boxes are filled in the order given and the focus is not moved. A test that needs the check
    // made on leaving a box has to call setFocus itself.
    void typeCard(const std::vector<std::pair<int, std::string>>& boxes)
    {
        for (const auto& [box, text] : boxes)
            form().Text2[box].setText(text);
    }
    // Article 1 ("A") in category 0 of the table "Viti", "", "bulloni": what the category
    // works rewrite.
    void putCategories()
    {
        RecArticolo a;
        a.codice = "A";
        // A category is stored as the text of its line number in the table, counted from 0, so "0"
        // is "Viti". Sorting the table moves that line and the number must follow it.
        a.categoria = "0";
        putArticle(1, a);
        writeText(companyFile("ambrelo.tb2"), {"Viti", "", "bulloni"});
    }
};

TEST_F(ArticleWindow, ALaunchLineWithoutTheCurrentTokenEndsTheProgramBeforeAnyFileIsOpened)
{
    auto tokens = amb::launch::readTokens(install());
    host.answerNext(MsgResult::Ok,
                    "Questo modulo non è compatibile con la versione di Ambrelo in esecuzione");
    // An older token earns the message about the incompatible version, whereas a line that holds
    // no token at all, such as "hello" below, ends the program without a word.
    program = std::make_unique<ambart::Program>(host, install(), tokens.older + "0000");
    program->start();
    EXPECT_TRUE(program->app().quitting());

    // A second host keeps the messages of this launch apart from the one answered above.
    ambtest::HeadlessHost silent;
    ambart::Program byHand(silent, install(), "hello");
    byHand.start();
    EXPECT_TRUE(byHand.app().quitting());
    EXPECT_TRUE(silent.messages().empty());
    EXPECT_FALSE(exists(companyFile("ambrelo.art")));
}

TEST_F(ArticleWindow, AnEmptyArchiveOpensBlankAndModifyOnlyFocusesTheSearchBox)
{
    startProgram();
    EXPECT_EQ(form().modo(), ambart::Modo::Browsing);
    EXPECT_EQ(form().posizione(), 0);
    EXPECT_EQ(form().Text2[0].text(), "");
    // The scroll bar keeps a maximum of 1 even with no article to show.
    EXPECT_EQ(form().HScroll1.max(), 1);
    form().bottone[2].click();
    EXPECT_EQ(form().modo(), ambart::Modo::Browsing);
    EXPECT_TRUE(form().nome.visible());
    // With no article, not even the confirmation question is asked.
    form().bottone[4].click();
    EXPECT_TRUE(host.messages().empty()) << "delete does nothing on an empty archive";
}

TEST_F(ArticleWindow, ANewArticleWithStockIsStoredByteForByteWithItsInitialLoad)
{
    writeCodeTables();
    startProgram();
    form().bottone[1].click();
    EXPECT_EQ(form().modo(), ambart::Modo::New);
    EXPECT_TRUE(form().bottone[9].visible());
    EXPECT_FALSE(form().bottone[1].visible());
    // Box 10 is the first price, 16 the average value, 17 the stock and 18 the second quantity
    // that counts towards the initial load, as the bytes expected below show.
    typeCard({{0, "vite-m4"},
              {1, "Vite M4 zincata"},
              {2, "8001234567890"},
              {3, "PZ"},
              {10, "100"},
              {16, "3.5"},
              {17, "5"},
              {18, "2"},
              {21, "0"}});
    form().dsagg.voce[0].setText("Prima riga");
    form().bottone[9].click();
    EXPECT_EQ(form().modo(), ambart::Modo::Browsing);

    // The article record: code as typed, VAT code 1, scorta minima and pezzi raised to 1.
    const std::string art = readBytes(companyFile("ambrelo.art"));
    // The length is asserted first, so a missing or extra field stops the test here instead of
    // appearing as a long difference of bytes.
    ASSERT_EQ(art.size(), 327u);
    // The record is built in file order. The texts and the VAT code take 75 bytes, the sixteen
    // numbers after them 128, and the rest is 24 + 8 + 40 + 20 + 8 + 20 + 4, which makes 327.
    std::string expected = padded("vite-m4", 15) + padded("Vite M4 zincata", 40) +
                           padded("8001234567890", 13) + padded("PZ", 2) + padded("0", 3) +
                           le<int16_t>(1) + le(100.0) + le(0.0) + le(0.0) + le(3.5) + le(1.0) +
                           le(1.0) + le(5.0) + le(0.0) + le(2.0) + le(0.0) + le(0.0) + le(0.0) +
                           le(0.0) + le(0.0) + le(0.0) + le(0.0) + std::string(24, ' ') + le(0.0) +
                           std::string(40, ' ') + std::string(20, ' ') + le(0.0) +
                           std::string(20, ' ') + le<int16_t>(0) + le<int16_t>(0);
    EXPECT_EQ(art, expected);
    // The code index entry, upper case, record 1.
    EXPECT_EQ(readBytes(companyFile("ambrelo.sra")), padded("VITE-M4", 15) + le<int16_t>(1));
    // The extended description: ten lines of 50 and the marker 123.
    EXPECT_EQ(readBytes(companyFile("ambrelo.prx")),
              padded("Prima riga", 50) + std::string(450, ' ') + le<int16_t>(123));
    // Slot 3: count 1, changed flag 1.
    EXPECT_EQ(counter(Slot::Articoli).count, 1);
    // The flag marks the code index as in need of sorting. The store leaves it set, and scrolling
    // or leaving the program later sorts the index and clears it.
    EXPECT_EQ(counter(Slot::Articoli).changed, 1);
    // The "Carico iniziale" of 5 + 2 at the average value, dated by the working date.
    EXPECT_EQ(readBytes(companyFile("ambrelo.mag")),
              std::string("20260315") + padded("Carico iniziale", 40) + le<int16_t>(0) +
                  std::string(12, ' ') + le(0.0) + le<int16_t>(1) + le<int16_t>(0) + le(7.0) +
                  le(3.5) + le<int16_t>(0) + le<int16_t>(0));
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 1);
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).changed, 1);
    // The first article stored takes position 1 in the index and record 1 in the archive.
    EXPECT_EQ(form().posizione(), 1);
    EXPECT_EQ(form().recordcorrente(), 1);
    EXPECT_EQ(form().Text2[0].text(), "vite-m4") << "the card keeps the data stored";
    // The barcode index learns of it at its rebuild only.
    EXPECT_EQ(readBytes(companyFile("ambrelo.srb")), "");
    // No answer is queued for the closing message of the rebuild: startProgram has information
    // acknowledged with OK.
    form().bottone[13].click();
    EXPECT_EQ(readBytes(companyFile("ambrelo.srb")), padded("8001234567890", 13) + le<int16_t>(1));
}

TEST_F(ArticleWindow, NoLoadMovementWithoutPositiveStock)
{
    // What counts is the sum of the two boxes: 0 + 0 and 2 - 2 give nothing to load, and blank
    // boxes count as nothing too.
    for (auto [stock, committed] : {std::pair{"0", "0"}, {"2", "-2"}, {"", ""}}) {
        // The old program goes before a new one starts on the same files. The archives are kept
        // between rounds, which is why three articles are counted at the end.
        program.reset();
        startProgram();
        form().bottone[1].click();
        typeCard({{0, std::string("A") + stock}, {17, stock}, {18, committed}});
        form().bottone[9].click();
        EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 0) << stock << " " << committed;
    }
    EXPECT_EQ(counter(Slot::Articoli).count, 3);
}

TEST_F(ArticleWindow, ANewArticleTakesTheFirstDeletedSlotInIndexOrder)
{
    // The codes run from C11 to C20, all of two digits, so their text order is also their record
    // order.
    for (long n = 1; n <= 10; ++n)
        putArticle(n, "C" + std::to_string(n + 10));
    // Deleted articles at index positions 4 and 9 (records 4 and 9).
    for (long n : {4L, 9L}) {
        // This repeats by hand what a deletion leaves: the flag, and the code with character 255
        // in front, shortened to 14 so that it still fits the 15 of the field.
        RecArticolo a = article(n);
        a.eliminato = 1;
        a.codice = vb::chr(255) + vb::left(a.codice, 14);
        // The count of 10 is passed explicitly; by default putArticle would set it to n and cut
        // the archive down to 4 or 9 articles.
        putArticle(n, a, n, 10);
    }
    startProgram();
    form().bottone[1].click();
    typeCard({{0, "nuovo"}});
    form().bottone[9].click();
    // Both the deleted record and its index entry are taken over, so position and record are 4 and
    // the count stays at 10.
    EXPECT_EQ(form().posizione(), 4);
    EXPECT_EQ(form().recordcorrente(), 4);
    EXPECT_EQ(vb::rtrim(article(4).codice), "nuovo");
    EXPECT_EQ(article(4).eliminato, 0);
    EXPECT_EQ(vb::rtrim(readRecord<RecIndiceCod>("ambrelo.sra", 4).codice), "NUOVO");
    EXPECT_EQ(counter(Slot::Articoli).count, 10);
    EXPECT_EQ(counter(Slot::Articoli).changed, 1);
    EXPECT_EQ(article(9).eliminato, 1) << "the second deleted article stays";
}

TEST_F(ArticleWindow, ChangingTheDescriptionLeavesIndexAndCountersAlone)
{
    putArticle(1, "A1");
    putArticle(2, "B2");
    startProgram();
    // The index is compared as raw bytes, so even a rewrite that only changed its order would
    // show.
    const std::string index = readBytes(companyFile("ambrelo.sra"));
    form().Combo1[2].setFocus();
    EXPECT_EQ(form().modo(), ambart::Modo::Browsing) << "the panel's filter does not edit";
    form().Combo1[1].setFocus();
    EXPECT_EQ(form().modo(), ambart::Modo::Modify) << "the category list enters editing";
    // Cancelling returns to Browsing, so that the click into the card starts from there and not
    // from an editing mode already entered.
    form().bottone[8].click();
    form().Text2[1].setFocus(); // a click into the card enters editing
    EXPECT_EQ(form().modo(), ambart::Modo::Modify);
    EXPECT_EQ(program->app().focusedControl(), &form().Text2[0])
        << "the focus lands in the code box";
    form().Text2[1].setText("Nuova descrizione");
    form().bottone[9].click();
    EXPECT_EQ(vb::rtrim(article(1).descrizione), "Nuova descrizione");
    EXPECT_EQ(readBytes(companyFile("ambrelo.sra")), index);
    // The flag stays at 0 because the code, the one thing the index sorts on, has not changed.
    EXPECT_EQ(counter(Slot::Articoli).changed, 0);
    // putArticle wrote no extended description; after the save there is a record for it, with its
    // marker.
    EXPECT_EQ(readRecord<RecDescrizione>("ambrelo.prx", 1).marcatore, 123);

    form().bottone[2].click();
    form().Text2[0].setText("b1");
    form().bottone[9].click();
    // A changed code is rewritten in its own entry, in upper case and still naming record 1.
    EXPECT_EQ(vb::rtrim(readRecord<RecIndiceCod>("ambrelo.sra", 1).codice), "B1");
    EXPECT_EQ(readRecord<RecIndiceCod>("ambrelo.sra", 1).record, 1);
    // The flag is set although B1 still sorts before B2: a changed code is enough, whether or not
    // the order is really broken.
    EXPECT_EQ(counter(Slot::Articoli).changed, 1);
}

TEST_F(ArticleWindow, CancelDropsEveryChange)
{
    putArticle(1, "A1");
    startProgram();
    // The bytes of the file show that nothing was written, and the box further down that the card
    // went back to the stored text.
    const std::string before = readBytes(companyFile("ambrelo.art"));
    form().bottone[2].click();
    form().Text2[1].setText("cambiata");
    form().bottone[8].click();
    EXPECT_EQ(readBytes(companyFile("ambrelo.art")), before);
    EXPECT_EQ(form().Text2[1].text(), "Articolo A1");
    EXPECT_EQ(form().modo(), ambart::Modo::Browsing);
}

TEST_F(ArticleWindow, DuplicatingCopiesEverythingButTheProductMark)
{
    RecArticolo a;
    a.codice = "BASE";
    a.descrizione = "Originale";
    a.foto = "/foto/base.jpg";
    a.disponibile = 4;
    a.valoremedio = 2.5;
    a.prodotto = 1;
    a.codiceiva = 2;
    putArticle(1, a);
    startProgram();
    // The same command is tried twice. No leaves the card in Browsing, so the Yes that follows
    // starts from an unchanged state.
    host.answerNext(MsgResult::No, "Sei proprio sicuro?");
    form().bottone[3].click();
    EXPECT_EQ(form().modo(), ambart::Modo::Browsing);

    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    form().bottone[3].click();
    EXPECT_EQ(form().modo(), ambart::Modo::New);
    // The copy opens as a new article, not yet stored; the code typed here tells it from the
    // original.
    form().Text2[0].setText("COPIA");
    form().bottone[9].click();
    const RecArticolo copy = article(2);
    EXPECT_EQ(vb::rtrim(copy.descrizione), "Originale");
    EXPECT_EQ(vb::rtrim(copy.foto), "/foto/base.jpg");
    EXPECT_EQ(copy.codiceiva, 2);
    // The mark ties an article to being a product, and the copy does not inherit it, while the
    // original below keeps its own.
    EXPECT_EQ(copy.prodotto, 0);
    EXPECT_EQ(article(1).prodotto, 1);
    // The copy is stored as a new article and so gets an initial load: 4 pieces at the average
    // value of 2.5. It is movement 1 because the original was put in the file without any.
    const RecMovMag load = readRecord<RecMovMag>("ambrelo.mag", 1);
    EXPECT_EQ(load.articolo, 2);
    EXPECT_EQ(load.quantita, 4);
    EXPECT_EQ(load.prezzo, 2.5);
}

// Unlike a duplicate, an article that is modified must carry its mark over from the record loaded,
// even though this test types only the description.
TEST_F(ArticleWindow, ChangingAProductKeepsItsMark)
{
    RecArticolo a;
    a.codice = "P";
    a.prodotto = 1;
    putArticle(1, a);
    startProgram();
    form().bottone[2].click();
    form().Text2[1].setText("prodotto finito");
    form().bottone[9].click();
    EXPECT_EQ(article(1).prodotto, 1);
}

// What a reference looks like in each archive the deletion guard reads.
struct Reference
{
    const char* what;
    // The fixture is handed in when the case runs, since the reference can be written only after
    // the files of the previous case are removed.
    std::function<void(ArticleWindow&)> put;
    // True when the deletion must be refused outright. When false, the guard lets it through to
    // the confirmation question.
    bool blocks;
};

TEST_F(ArticleWindow, DeletionIsRefusedWhileAnythingNamesTheArticle)
{
    using Slot = amb::records::CounterSlot;
    const Reference references[] = {
        {"a cancelled movement",
         [](ArticleWindow& t) {
             RecMovMag m;
             m.articolo = 2;
             // A cancelled movement still names the article by its record number, so it blocks the
             // deletion like a live one.
             m.annullato = 1;
             t.writeRecord("ambrelo.mag", 1, m);
             t.setCount(Slot::MovimentiMagazzino, 1);
         },
         true},
        {"row 37 of the last supplier order",
         [](ArticleWindow& t) {
             amb::records::RecRigaOrd r;
             r.articolo = 2;
             // An order has 200 records, so the third starts at 401 and its row 37 is record 437.
             // With three orders counted, a search that stopped one order short would miss it.
             t.writeRecord("ambrelo.orf", 2 * 200 + 37, r);
             t.setCount(Slot::OrdiniFornitori, 3);
         },
         true},
        {"a customer order row",
         [](ArticleWindow& t) {
             amb::records::RecRigaOrd r;
             r.articolo = 2;
             // Record 200 is the last row of the first order, the edge of the range that a count
             // of 1 covers.
             t.writeRecord("ambrelo.orc", 200, r);
             t.setCount(Slot::OrdiniClienti, 1);
         },
         true},
        {"a quote row",
         [](ArticleWindow& t) {
             amb::records::RecRigaPrev r;
             r.articolo = 2;
             // Quotes also have 200 records: 201 is the first row of the second quote.
             t.writeRecord("ambrelo.prv", 201, r);
             t.setCount(Slot::Preventivi, 2);
         },
         true},
        {"the product of the third sheet",
         [](ArticleWindow& t) {
             amb::records::RecProdotto p;
             p.prodotto = 2;
             p.stato = "9";
             // A product sheet has 202 records, so the third begins at 2 * 202 + 1 = 405.
             t.writeRecord("ambrelo.pro", 2 * 202 + 1, p);
             t.setCount(Slot::Prodotti, 3);
         },
         true},
        {"a component of a sheet",
         [](ArticleWindow& t) {
             amb::records::RecProdotto p;
             p.prodotto = 1;
             // Article 2 is just a component here and the product is article 1, so the guard does
             // not count it as a reference.
             p.componente = 2;
             p.stato = "9";
             t.writeRecord("ambrelo.pro", 1, p);
             t.writeRecord("ambrelo.pro", 2, p);
             t.setCount(Slot::Prodotti, 1);
         },
         false},
        {"a row beyond the counted orders",
         [](ArticleWindow& t) {
             amb::records::RecRigaOrd r;
             r.articolo = 2;
             // With one order counted the search ends at record 200. Record 201 is present in the
             // file but belongs to no counted order.
             t.writeRecord("ambrelo.orc", 201, r);
             t.setCount(Slot::OrdiniClienti, 1);
         },
         false},
    };
    for (const Reference& ref : references) {
        SCOPED_TRACE(ref.what);
        // The program is released before its files are removed, and all of them go, the counters
        // included. Each case then holds its own reference and nothing left by the one before.
        program.reset();
        for (const char* f : {"ambrelo.mag", "ambrelo.orc", "ambrelo.orf", "ambrelo.prv",
                              "ambrelo.pro", "ambrelo.tot", "ambrelo.art", "ambrelo.sra"})
            std::filesystem::remove(companyFile(f));
        putArticle(1, "A");
        putArticle(2, "B");
        ref.put(*this);
        startProgram();
        // The program opens on the first article, so the second has to be searched for before the
        // deletion can concern it.
        form().nome.setText("B");
        form().b_cerca.click();
        ASSERT_EQ(form().recordcorrente(), 2);
        const std::string before = readBytes(companyFile("ambrelo.art"));
        host.clearMessages();
        // An answer is queued only where the question is expected. It is No, so the article
        // survives in both outcomes and the comparison of bytes holds for all cases.
        if (!ref.blocks)
            host.answerNext(MsgResult::No, "Sei proprio sicuro?");
        form().bottone[4].click();
        // Exactly one message: a refusal comes in place of the question, not after it.
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.messages()[0].text,
                  ref.blocks
                      ? "Sono state rilevate registrazioni a carico dell'articolo selezionato"
                      : "Sei proprio sicuro?");
        EXPECT_EQ(readBytes(companyFile("ambrelo.art")), before);
    }
}

// An archive that cannot be read may hold what names the article: the deletion is refused, the
// file said, the article left as it was; readable again, it goes ahead.
TEST_F(ArticleWindow, DeletionIsRefusedWhileAnArchiveThatCouldNameTheArticleCannotBeRead)
{
    using Slot = amb::records::CounterSlot;
    putArticle(1, "A");
    putArticle(2, "B");
    // Something of the other article in every archive the search reads.
    RecMovMag m;
    // These rows name article 1 while the deletion concerns article 2, so once the archives can be
    // read again nothing stands in its way.
    m.articolo = 1;
    writeRecord("ambrelo.mag", 1, m);
    amb::records::RecRigaOrd o;
    o.articolo = 1;
    writeRecord("ambrelo.orc", 1, o);
    writeRecord("ambrelo.orf", 1, o);
    amb::records::RecRigaPrev q;
    q.articolo = 1;
    writeRecord("ambrelo.prv", 1, q);
    amb::records::RecProdotto p;
    p.prodotto = 1;
    p.stato = "9";
    writeRecord("ambrelo.pro", 1, p);
    for (Slot s : {Slot::MovimentiMagazzino, Slot::OrdiniClienti, Slot::OrdiniFornitori,
                   Slot::Preventivi, Slot::Prodotti})
        setCount(s, 1);
    // The program starts while everything is readable; the reads are made to fail afterwards on
    // the files it already has open.
    startProgram();
    ambart::ArticleFiles& files = program->files();
    const ambtest::ArchiveCase cases[] = {
        {"movements", "ambrelo.mag", files.mag.file()},
        {"customer orders", "ambrelo.orc", files.orc.file()},
        {"supplier orders", "ambrelo.orf", files.orf.file()},
        {"quotes", "ambrelo.prv", files.prv.file()},
        {"product sheets", "ambrelo.pro", files.pro.file()},
    };
    form().nome.setText("B");
    form().b_cerca.click();
    ASSERT_EQ(form().recordcorrente(), 2);
    const std::string before = readBytes(companyFile("ambrelo.art"));
    // The refusals are acknowledged without a queued answer during the failing rounds. This is
    // switched off again below, so that the final question gets the explicit Yes.
    host.setAutoAcknowledge(true);
    ambtest::eachFailedRead(
        host, cases, [&](const char* f) { return companyFile(f); }, {companyFile("ambrelo.art")},
        [&] { form().bottone[4].click(); });
    host.setAutoAcknowledge(false);
    host.clearMessages();
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    form().bottone[4].click();
    // The deletion writes a mark in the article record, so different bytes show that it went
    // ahead.
    EXPECT_NE(readBytes(companyFile("ambrelo.art")), before);
}

TEST_F(ArticleWindow, DeleteAndRecoverMarkTheRecordAndItsEntry)
{
    // Zero padding gives A01 to A11, which sort in record order, and VITE12 comes last. The
    // position in the index is then 12, like the record.
    for (long n = 1; n <= 12; ++n)
        putArticle(n, n == 12 ? "VITE12" : "A" + vb::zeroPad(n, 2));
    startProgram();
    // The code is typed in lower case and still finds VITE12, since the entries of the index are
    // in upper case.
    form().nome.setText("vite12");
    form().b_cerca.click();
    ASSERT_EQ(form().posizione(), 12);
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    form().bottone[4].click();
    const RecArticolo deleted = article(12);
    EXPECT_EQ(deleted.eliminato, 1);
    // The mark takes the first of the 15 characters and the code the other 14. A code of six
    // characters loses nothing but padding.
    EXPECT_EQ(deleted.codice, vb::chr(255) + padded("VITE12", 14));
    EXPECT_EQ(vb::rtrim(deleted.descrizione), "Articolo VITE12");
    // The entry must hold the same marked code as the record and still point to record 12, because
    // the recovery works on both.
    EXPECT_EQ(readRecord<RecIndiceCod>("ambrelo.sra", 12).codice, deleted.codice);
    EXPECT_EQ(readRecord<RecIndiceCod>("ambrelo.sra", 12).record, 12);
    EXPECT_EQ(counter(Slot::Articoli).changed, 1);
    EXPECT_EQ(form().Text2[0].text(), "VITE12") << "shown without the mark";
    EXPECT_TRUE(form().label2.visible());
    form().bottone[2].click();
    EXPECT_EQ(form().modo(), ambart::Modo::Browsing) << "a deleted article cannot be edited";

    // The same button asks a different question on a deleted article, and Yes takes the mark off
    // the record and its entry.
    host.answerNext(MsgResult::Yes, "L'articolo selezionato è stato eliminato: vuoi recuperarlo?");
    form().bottone[4].click();
    EXPECT_EQ(article(12).eliminato, 0);
    EXPECT_EQ(vb::rtrim(article(12).codice), "VITE12");
    EXPECT_EQ(vb::rtrim(readRecord<RecIndiceCod>("ambrelo.sra", 12).codice), "VITE12");
    EXPECT_FALSE(form().label2.visible());
}

TEST_F(ArticleWindow, SearchFindsACodeThenABarcode)
{
    putArticle(1, "ABC", "");
    putArticle(2, "ABD", "");
    putArticle(3, "ZETA", "8001234567890");
    startProgram();
    struct Case
    {
        std::string typed;
        std::vector<std::string> shown; // any of these codes
        bool notFound;
    };
    // The order of the cases matters: the third leaves ZETA on the card, and the two that find
    // nothing expect to see it still there. "800123" starts no code and is found as the beginning
    // of a barcode. The 16 characters of the fourth are one more than a code can hold.
    const Case cases[] = {
        {"ab", {"ABC", "ABD"}, false},
        {"800123", {"ZETA"}, false},
        {"zeta", {"ZETA"}, false},
        {"ABCDEFGHIJKLMNOP", {"ZETA"}, true}, // 16 characters: the card shows it again
        {"XX", {"ZETA"}, true},
    };
    for (const Case& c : cases) {
        host.clearMessages();
        form().nome.setText(c.typed);
        // Enter in the search box starts the search, as the b_cerca button does in other tests.
        form().nome.userKeyPress(13);
        EXPECT_NE(std::find(c.shown.begin(), c.shown.end(), form().Text2[0].text()), c.shown.end())
            << c.typed << " shows " << form().Text2[0].text();
        EXPECT_EQ(host.messages().size(), c.notFound ? 1u : 0u) << c.typed;
        if (c.notFound && !host.messages().empty()) {
            EXPECT_EQ(host.messages()[0].text, "Articolo non trovato");
        }
        EXPECT_EQ(form().nome.text(), "") << "the box is emptied";
    }
    // Blanks alone are not a search: the position stays and no article is looked up.
    const long shown = form().posizione();
    form().nome.setText("  ");
    form().b_cerca.click();
    EXPECT_EQ(form().posizione(), shown) << "a blank box does nothing";
}

TEST_F(ArticleWindow, ScrollingSortsTheIndexFirstAndExitSortsItToo)
{
    putArticle(1, "C");
    putArticle(2, "A");
    putArticle(3, "B");
    setCount(Slot::Articoli, 3, 1); // index out of order, changed flag set
    startProgram();
    EXPECT_EQ(form().Text2[0].text(), "C") << "no sort at start";
    // Moving the bar is what triggers the sort: the flag falls to 0 and the entries become A, B, C
    // before the card is used again.
    form().HScroll1.setValue(2);
    EXPECT_EQ(counter(Slot::Articoli).changed, 0);
    EXPECT_EQ(vb::rtrim(readRecord<RecIndiceCod>("ambrelo.sra", 1).codice), "A");
    EXPECT_EQ(vb::rtrim(readRecord<RecIndiceCod>("ambrelo.sra", 3).codice), "C");
    // The index is put out of order again behind the running program, with its flag, so that
    // leaving by the exit button has something to sort.
    setCount(Slot::Articoli, 3, 1);
    writeRecord("ambrelo.sra", 1, RecIndiceCod{"C", 1});
    writeRecord("ambrelo.sra", 3, RecIndiceCod{"A", 2});
    form().bottone[0].click();
    EXPECT_EQ(counter(Slot::Articoli).changed, 0);
    EXPECT_EQ(vb::rtrim(readRecord<RecIndiceCod>("ambrelo.sra", 1).codice), "A");
}

TEST_F(ArticleWindow, TheReorderCommandsRebuildBothIndexes)
{
    putArticle(1, "b", "8000000000020");
    putArticle(2, "a", "");
    putArticle(3, "c", "8000000000010");
    // This entry has a false code and points to the wrong record. Sorting the entries would keep
    // it; the rebuild has to read the articles themselves to get A, B, C.
    writeRecord("ambrelo.sra", 1, RecIndiceCod{"garbage", 3});
    startProgram();
    host.answerNext(MsgResult::Ok, "Riordino eseguito");
    form().bottone[12].click();
    std::vector<std::string> keys;
    for (long i = 1; i <= 3; ++i)
        keys.push_back(vb::rtrim(readRecord<RecIndiceCod>("ambrelo.sra", i).codice));
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "B", "C"}));
    // The card shows the code as typed in the article, "a", while the index holds it in upper
    // case.
    EXPECT_EQ(form().Text2[0].text(), "a");

    host.answerNext(MsgResult::Ok, "Riordino eseguito");
    form().bottone[13].click();
    // The article without a barcode keeps an entry, and its blank key sorts first. The lowest real
    // barcode is therefore at position 2 and belongs to article 3.
    EXPECT_EQ(vb::rtrim(readRecord<amb::records::RecIndiceBar>("ambrelo.srb", 2).codicebarre),
              "8000000000010");
    EXPECT_EQ(readRecord<amb::records::RecIndiceBar>("ambrelo.srb", 2).record, 3);
    EXPECT_TRUE(form().bottone[0].visible());
}

// The code-index and barcode-index rebuilds, on an index on a device that refuses every
// write (reads give nothing): the failure is told, and no "Riordino eseguito" after it.
class ArticleReorderFailure : public ArticleWindow,
                              public ::testing::WithParamInterface<std::pair<int, const char*>>
{
};

TEST_P(ArticleReorderFailure, SaysSoInsteadOfDone)
{
    // The button index and the index file it rebuilds come as a pair from the list of values.
    const auto [command, file] = GetParam();
    putArticle(1, "b", "8000000000020");
    putArticle(2, "a", "8000000000010");
    // An index on a device that refuses every write.
    const std::string index = companyFile(file);
    startProgram();
    // The device is put in place after the start, so the rebuild is the first work to meet it.
    ambtest::writesToAFullDevice(std::string(file) == "ambrelo.sra" ? program->files().sra.file()
                                                                    : program->files().srb.file());
    host.clearMessages();
    host.answerNext(MsgResult::Ok);
    form().bottone[command].click();
    // One message in all: the failure, with no announcement of success behind it.
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text,
              "Operazione non riuscita sul file " + index + ": Disco pieno (errore 61).");
    EXPECT_TRUE(form().bottone[0].visible());
}

INSTANTIATE_TEST_SUITE_P(Indexes, ArticleReorderFailure,
                         ::testing::Values(std::pair<int, const char*>{12, "ambrelo.sra"},
                                           std::pair<int, const char*>{13, "ambrelo.srb"}));

TEST_F(ArticleWindow, TheBarcodeRebuildShowsTheArticleItLeavesThePositionAt)
{
    putArticle(1, "a", "8000000000020");
    putArticle(2, "b", "8000000000010");
    startProgram();
    // The card is moved to the second article because the rebuild leaves the position at the
    // first. If the boxes kept showing "b", they would no longer belong to the current record.
    form().HScroll1.setValue(2);
    ASSERT_EQ(form().Text2[0].text(), "b");
    host.answerNext(MsgResult::Ok, "Riordino eseguito");
    form().bottone[13].click();
    EXPECT_EQ(form().posizione(), 1);
    EXPECT_EQ(form().recordcorrente(), 1);
    EXPECT_EQ(form().Text2[0].text(), "a");
}

TEST_F(ArticleWindow, PricesShowWithVatBesideTheirBoxes)
{
    writeCodeTables();
    startProgram();
    form().bottone[1].click();
    form().Combo1[0].setListIndex(0); // 22%
    form().Text2[10].setText("100");
    // 100 with 22% added is 122. The caption ends with a blank, and an empty price leaves that
    // blank alone.
    EXPECT_EQ(form().prz[0].caption(), "122,00 ");
    form().Text2[12].setText("");
    EXPECT_EQ(form().prz[1].caption(), " ");
    // The list starts at code 1, so entry 12 is code 13, the first exemption. No VAT is added then
    // and the price is shown as typed.
    form().Combo1[0].setListIndex(12); // the first exemption
    EXPECT_EQ(form().Combo1[0].list(12), "Esente art. 10");
    EXPECT_EQ(form().prz[0].caption(), "100,00 ");
    EXPECT_EQ(form().Combo1[0].list(3), "") << "a code without rate is an empty entry";
}

TEST_F(ArticleWindow, EnterMovesThroughTheCardSkippingTheMissingBox)
{
    startProgram();
    form().bottone[1].click();
    form().Text2[3].setFocus();
    form().Text2[3].userKeyPress(13);
    // There is no box 4, so Enter goes from 3 straight to 5.
    EXPECT_EQ(program->app().focusedControl(), &form().Text2[5]);
    form().Text2[28].setFocus();
    // The key comes back as 13, not consumed, so the box can use it itself.
    EXPECT_EQ(form().Text2[28].userKeyPress(13), 13) << "box 28 leaves Enter to the box";
}

TEST_F(ArticleWindow, BarcodeImagesCompleteOrGenerateTheCode)
{
    auto slot = counter(Slot::Articoli);
    slot.serial = 41;
    {
        // The block closes this copy of the counters file before the program starts and opens its
        // own.
        vb::Err err;
        amb::archives::CountersFile tot(err);
        tot.open(companyFile("ambrelo.tot"));
        ASSERT_TRUE(tot.write(Slot::Articoli, slot));
    }
    startProgram();
    form().bottone[1].click();
    EXPECT_TRUE(form().xbottone[0].visible());
    form().xbottone[0].click();
    // The serial goes from 41 to 42 and fills seven digits, 0000042. With weights 3 and 1 in turn
    // the sum is 4 + 6 = 10, so the check digit is 0.
    EXPECT_EQ(form().Text2[2].text(), "00000420");
    EXPECT_EQ(counter(Slot::Articoli).serial, 42.0f);
    form().Text2[2].setText("590123412345");
    form().xbottone[1].click();
    // Twelve digits are completed, not replaced. Their weighted sum is 83, and 7 brings it to 90.
    // The serial is not used up, as the next check shows.
    EXPECT_EQ(form().Text2[2].text(), "5901234123457");
    EXPECT_EQ(counter(Slot::Articoli).serial, 42.0f);
    form().bottone[8].click();
    EXPECT_FALSE(form().xbottone[0].visible());
}

TEST_F(ArticleWindow, PricesFromThePercentagesImage)
{
    startProgram();
    form().bottone[1].click();
    // Box 14 holds 10 and box 11 a percentage of 50, so the price in box 10 becomes 10 + 5 = 15.
    // With box 15 empty, box 14 stays as it is.
    typeCard({{14, "10"}, {11, "50"}});
    form().xbottone[4].click();
    EXPECT_EQ(form().Text2[10].text(), "15");
    EXPECT_EQ(form().Text2[14].text(), "10");
    form().Text2[15].setText("10");
    form().xbottone[4].click();
    // With 10 in box 15, box 14 is worked out from the price: 15 less 10% is 13.5.
    EXPECT_EQ(form().Text2[14].text(), "13.5");
}

TEST_F(ArticleWindow, ThePictureIsChosenAndRemovedOnTheCardOnly)
{
    putArticle(1, "A");
    startProgram();
    form().bottone[2].click();
    // The file name alone is longer than the 40 characters of the field, so the path is cut
    // whatever folder the test runs in.
    const std::string path = root() + "/a-picture-of-more-than-forty-characters.bmp";
    host.answerFile(path);
    form().xbottone[2].click();
    EXPECT_EQ(form().recarticolo().foto, vb::left(path, 40));
    EXPECT_FALSE(form().picture1.visible()) << "the cut path names no file";
    // The removal is tried with No first, and the path must stay; Yes then empties it on the card.
    host.answerNext(MsgResult::No, "Confermi l'eliminazione dell'immagine?");
    form().xbottone[3].click();
    EXPECT_EQ(form().recarticolo().foto, vb::left(path, 40));
    host.answerNext(MsgResult::Yes, "Confermi l'eliminazione dell'immagine?");
    form().xbottone[3].click();
    EXPECT_EQ(form().recarticolo().foto, "");
    EXPECT_EQ(vb::rtrim(article(1).foto), "") << "nothing is written before the store";
}

TEST_F(ArticleWindow, TheUtilitiesPanelAsksRunsAndReloadsTheCard)
{
    putArticle(1, "A");
    RecMovMag m;
    m.articolo = 1;
    m.quantita = 3;
    m.prezzo = 2;
    // The movement is written but not counted yet. The first recalculation goes by the counter,
    // finds none and leaves the stock at 0.
    writeRecord("ambrelo.mag", 1, m);
    startProgram();
    form().bottone[11].click();
    EXPECT_TRUE(form().selpre.frame.visible());
    EXPECT_FALSE(form().nome.visible());
    EXPECT_EQ(program->app().focusedControl(), &form().selpre.pre[0]);

    // Two messages come from one click, so two answers are queued, in the order in which they
    // appear.
    host.answerNext(MsgResult::Yes, "Confermi?");
    host.answerNext(MsgResult::Ok, "Nessun movimento di magazzino memorizzato");
    form().selpre.command3d6[4].click();
    EXPECT_EQ(article(1).disponibile, 0);

    // The count is raised while the program runs, and the next recalculation sees it without a
    // restart.
    setCount(Slot::MovimentiMagazzino, 1);
    host.answerNext(MsgResult::No, "Confermi?");
    form().selpre.command3d6[4].click();
    EXPECT_EQ(article(1).disponibile, 0) << "No changes nothing";
    host.answerNext(MsgResult::Yes, "Confermi?");
    form().selpre.command3d6[4].click();
    EXPECT_EQ(article(1).disponibile, 3);
    // The card was loaded before the recalculation, so it has to be read again to show 3.
    EXPECT_EQ(form().Text2[17].text(), "3") << "the card shows the new values";

    // The VAT change with a list unchosen is refused before the question.
    form().selpre.Combo2[1].setListIndex(-1);
    host.clearMessages();
    form().selpre.command3d6[8].click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].icon, forms::MsgIcon::Critical);
    EXPECT_EQ(article(1).codiceiva, 1);

    form().selpre.command3d6[3].click();
    EXPECT_FALSE(form().selpre.frame.visible());
    EXPECT_TRUE(form().nome.visible());
    EXPECT_TRUE(form().Frame1.visible());
}

// The stock recalculation names an issued invoice whose rows move stock while no movement of
// it is in the archive (an earlier build's crash counted it first): its sale is not in the
// figures.
TEST_F(ArticleWindow, TheStockRecalculationNamesAnInvoiceCountedWithoutItsMovement)
{
    putArticle(1, "A");
    RecMovMag m;
    m.articolo = 1;
    m.quantita = 3;
    writeRecord("ambrelo.mag", 1, m);
    setCount(Slot::MovimentiMagazzino, 1);
    // The last argument, 7, is the number of the file that holds the rows of this invoice; the
    // same 7 names the file written below.
    putIssuedInvoice(1, "15", "20240302", 45353.5, 7);
    amb::archives::InvoiceRows rows;
    rows.righe[0] = {"1", "", "A", "VITE", "", "0", "0", "1", "2", "10"};
    vb::Err err;
    ASSERT_TRUE(amb::archives::writeInvoiceRows(
        err, companyFile(amb::archives::rowsFileName(amb::archives::RowsKind::Invoice, 7)), rows));
    startProgram();
    form().bottone[11].click();
    host.answerNext(MsgResult::Yes, "Confermi?");
    // The message is a warning on top of the result. The recalculation still runs, and the stock
    // is the 3 of the one movement present.
    host.answerNext(MsgResult::Ok, "Fatture emesse memorizzate senza quanto serve loro:\n"
                                   "Fattura n. 15 del 02/03/2024: le sue righe muovono il "
                                   "magazzino ma mancano i movimenti di magazzino");
    form().selpre.command3d6[4].click();
    EXPECT_EQ(article(1).disponibile, 3);
}

// The stock recalculation names a deposit whose load put back into stock a return its row does
// not record (an extinction a crash stopped between its loads and its deposits).
TEST_F(ArticleWindow, TheStockRecalculationNamesADepositWhoseLoadHasNoReturn)
{
    putArticle(1, "A");
    RecMovMag m;
    m.articolo = 1;
    m.quantita = 3;
    writeRecord("ambrelo.mag", 1, m);
    const amb::archives::testing::LostExtinction lost = amb::archives::testing::lostExtinction();
    writeRecord("ambrelo.mag", 2, lost.load);
    setCount(Slot::MovimentiMagazzino, 2);
    // The records of the deposit are written from 1 upwards, while the vector counts from 0.
    for (size_t k = 0; k < lost.deposit.size(); ++k)
        writeRecord("ambrelo.dep", static_cast<long>(k) + 1, lost.deposit[k]);
    setCount(Slot::ContiDeposito, 1);
    startProgram();
    form().bottone[11].click();
    host.answerNext(MsgResult::Yes, "Confermi?");
    host.answerNext(
        MsgResult::Ok,
        "Depositi le cui quantità rese non corrispondono ai carichi di magazzino del "
        "reso:\nDeposito n. 7 del 15/03/2024: quantità resa 0, caricata in magazzino 4");
    form().selpre.command3d6[4].click();
    // The load of the return counts because its movement is in the archive: 3 + 4 = 7. The deposit
    // that disagrees is named, and the figure is not adjusted for it.
    EXPECT_EQ(article(1).disponibile, 7);
}

TEST_F(ArticleWindow, ACategoryTableThereButUnreadableIsSaidOnLoad)
{
    putArticle(1, "A");
    const std::string tb2 = companyFile("ambrelo.tb2");
    // A folder takes the place of the table, so the name exists but cannot be read as a file. That
    // is a different case from a table that is missing.
    ambtest::FolderInPlace folder(tb2);
    startProgram();
    const auto& said = host.messages();
    // The messages are counted by file name and title, so the test asks for one warning about this
    // table and not for one message in all.
    EXPECT_EQ(std::count_if(said.begin(), said.end(),
                            [&](const auto& m) {
                                return m.text.find(tb2) != std::string::npos &&
                                       m.title == "Attenzione";
                            }),
              1);
    folder.restore();
}

TEST_F(ArticleWindow, TheCategoryReorderRewritesTheTableAndEndsTheProgram)
{
    putCategories();
    startProgram();
    EXPECT_EQ(form().Combo1[1].list(0), "Viti");
    // The filter list has an entry for all categories in front, so its lines stand one place
    // further down than in the category list of the card.
    EXPECT_EQ(form().Combo1[2].list(0), "Tutte le categorie");
    form().bottone[11].click();
    // The work asks two questions, and the second can still stop it: after Yes and No the table
    // has its three lines as before.
    host.answerNext(MsgResult::Yes);
    host.answerNext(MsgResult::No, "Sei proprio sicuro?");
    form().selpre.command3d6[10].click();
    EXPECT_EQ(readText(companyFile("ambrelo.tb2")).size(), 3u) << "No at the second question";
    host.answerNext(MsgResult::Yes);
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    host.answerNext(MsgResult::Ok, "Riordino eseguito. E' necessario riavviare la procedura di "
                                   "gestione archivio articoli per aggiornare la tabella della "
                                   "categorie.");
    form().selpre.command3d6[10].click();
    const std::vector<std::string> lines = readText(companyFile("ambrelo.tb2"));
    // The table is written at its full length of 500 lines, the unused ones included.
    ASSERT_EQ(lines.size(), 500u);
    // The sort ignores case: by character codes a capital V would come before a small b. The empty
    // line goes behind the names.
    EXPECT_EQ(lines[0], "bulloni");
    EXPECT_EQ(lines[1], "Viti");
    EXPECT_EQ(vb::rtrim(article(1).categoria), "1");
}

// The category reorder and conversion write the table anew and renumber every article's
// category: while a program of another desk holds the company each is refused before its
// questions, saying so, and writes nothing; the program's own hold stays.
TEST_F(ArticleWindow, TheCategoryWorksAreRefusedWhileAProgramOfAnotherDeskHoldsTheCompany)
{
    putCategories();
    const std::string tb2 = readBytes(companyFile("ambrelo.tb2"));
    const std::string art = readBytes(companyFile("ambrelo.art"));
    std::vector<std::string> said;
    // Everything up to the two refusals runs while the other desk holds the company. The texts are
    // collected here and compared afterwards.
    ASSERT_TRUE(whileAnotherDeskHoldsTheCompany([&] {
        startProgram();
        form().bottone[11].click();
        // Work 10 is the reorder and 9 the conversion, in the order of the two texts expected
        // below.
        for (const int work : {10, 9}) {
            host.clearMessages();
            form().selpre.command3d6[work].click();
            for (const auto& m : host.messages())
                said.push_back(m.text);
        }
        return true;
    }));
    EXPECT_EQ(said, (std::vector<std::string>{
                        "Prima di procedere al riordino delle categorie merceologiche è "
                        "necessario chiudere i programmi di Ambrelo in uso sull'azienda 000, anche "
                        "sugli altri computer.",
                        "Prima di procedere alla conversione delle categorie merceologiche è "
                        "necessario chiudere i programmi di Ambrelo in uso sull'azienda 000, anche "
                        "sugli altri computer."}));
    EXPECT_TRUE(readBytes(companyFile("ambrelo.tb2")) == tb2);
    EXPECT_TRUE(readBytes(companyFile("ambrelo.art")) == art);
    EXPECT_TRUE(program->ambart().visible());
    vb::Err err;
    // Asking for the company alone must fail, because the program still has its own hold on it. A
    // lock granted here would mean that the refused work had released it.
    EXPECT_FALSE(amb::archives::companyAlone(err, companyFile("ambrelo.tot")).locked())
        << "the program let its hold go";
    err.dismiss("looked at above");
}

// The reorder writes the table as the file holds it when the work runs, not as the window read
// it at its opening: "dadi", added at line 2 by another desk since (which stored article 2 in it
// and then ended), is sorted with the others and article 2 follows it. A table that cannot be
// read then is said, naming it, and nothing is written.
TEST_F(ArticleWindow, TheCategoryReorderWritesTheTableAsTheFileHoldsItWhenItRuns)
{
    putCategories();
    startProgram();
    ASSERT_EQ(form().Combo1[1].list(1), "");
    writeText(companyFile("ambrelo.tb2"), {"Viti", "dadi", "bulloni"});
    RecArticolo b;
    b.codice = "B";
    // Category "1" is the line where "dadi" has just been added, which the lists of the open
    // window do not know.
    b.categoria = "1";
    putArticle(2, b);
    form().bottone[11].click();
    // Taken after article 2 is added, so the comparison below is with both articles in the file.
    const std::string art = readBytes(companyFile("ambrelo.art"));
    {
        ambtest::FolderInPlace folder(companyFile("ambrelo.tb2"));
        host.answerNext(MsgResult::Yes);
        host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
        host.clearMessages();
        form().selpre.command3d6[10].click();
        EXPECT_NE(host.lastMessage().text.find(companyFile("ambrelo.tb2")), std::string::npos)
            << host.lastMessage().text;
        EXPECT_TRUE(readBytes(companyFile("ambrelo.art")) == art);
        // The window stays open after the failure, so the work can be tried again once the table
        // is back.
        EXPECT_TRUE(form().visible());
        folder.restore();
    }
    host.answerNext(MsgResult::Yes);
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    form().selpre.command3d6[10].click();
    const std::vector<std::string> lines = readText(companyFile("ambrelo.tb2"));
    ASSERT_EQ(lines.size(), 500u);
    // The names are sorted first and the blanks follow. Working from the table read at the opening
    // would have lost "dadi" and left article 2 on a wrong line.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
              (std::vector<std::string>{"bulloni", "dadi", "Viti", ""}));
    EXPECT_EQ(vb::rtrim(article(1).categoria), "2");
    EXPECT_EQ(vb::rtrim(article(2).categoria), "1");
}

} // namespace

namespace {

// A code index that cannot be read cannot tell a new code free: the check says the file instead
// of passing the code; readable again, it finds the code taken.
TEST_F(ArticleWindow, TheExistenceCheckOverACodeIndexThatCannotBeReadSaysIt)
{
    putArticle(1, "ABC");
    putArticle(2, "XYZ");
    // The third line is the switch of the existence check: 1 turns it on before the program
    // starts.
    writeText(companyFile("ambrelo.chm"), {"1", "0", "1"});
    startProgram();
    vb::RandomFile& sra = program->files().sra.file();
    host.setAutoAcknowledge(true);
    form().bottone[1].click();
    // The reads fail only from here, after the start and the opening of a new card, so the message
    // can come just from the check.
    ambtest::failReads(sra);
    host.clearMessages();
    form().Text2[0].setText("abc");
    // The check runs when the focus leaves the code box; setting the text alone does not start it.
    form().Text2[1].setFocus();
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.sra")));
    form().bottone[8].click();
    // Opening the file again on its own path ends the simulated failure. The same code typed again
    // must now be found.
    ASSERT_TRUE(sra.open(sra.path())); // reads again
    form().bottone[1].click();
    host.clearMessages();
    form().Text2[0].setText("abc");
    form().Text2[1].setFocus();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].text, "Questo articolo è già stato memorizzato");
    form().bottone[8].click();
}

// The article shown is read with its longer description: one that cannot be read is said naming
// the file and no article is shown (no empty description to store over it); readable again, it is.
TEST_F(ArticleWindow, AnArticleWhoseDescriptionCannotBeReadIsSaidAndNotShown)
{
    putArticle(1, "A");
    putArticle(2, "B");
    startProgram();
    vb::RandomFile& prx = program->files().prx.file();
    const std::string before = readBytes(companyFile("ambrelo.prx"));
    ambtest::failReads(prx);
    host.clearMessages();
    host.setAutoAcknowledge(true);
    form().nome.setText("B");
    form().b_cerca.click();
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.prx")));
    // Record 0 means that no article is current, so there is nothing on the card that a store
    // could write back over article 2.
    EXPECT_EQ(form().recordcorrente(), 0);
    EXPECT_EQ(form().Text2[0].text(), "");
    EXPECT_EQ(readBytes(companyFile("ambrelo.prx")), before);
    ASSERT_TRUE(prx.open(prx.path())); // reads again
    host.clearMessages();
    form().nome.setText("B");
    form().b_cerca.click();
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(form().recordcorrente(), 2);
    EXPECT_EQ(form().Text2[0].text(), "B");
}

TEST_F(ArticleWindow, TheExistenceSwitchIsTheThirdLineAndChecksNewCodes)
{
    putArticle(1, "ABC");
    putArticle(2, "XYZ");
    // The file has two lines, so the switch is missing and counts as off.
    writeText(companyFile("ambrelo.chm"), {"1", "0"});
    startProgram();
    EXPECT_EQ(form().controlloesistenza(), 0) << "a missing third line is off";
    EXPECT_EQ(form().controll.caption(),
              "La procedura di controllo dell'esistenza degli articoli non è attiva.");
    form().b_chk[0].click();
    // Turning the check on adds the missing third line and keeps the first two as they were.
    EXPECT_EQ(readText(companyFile("ambrelo.chm")), (std::vector<std::string>{"1", "0", "1"}));
    EXPECT_TRUE(form().b_chk[1].visible());

    struct Case
    {
        std::string code;
        bool exists;
    };
    // The codes try the first and last entry of the index, typed in lower case. ABD falls between
    // the two, and landing next to ABC must not be taken for a match.
    for (const Case& c : {Case{"abc", true}, Case{"xyz", true}, Case{"ABD", false}}) {
        host.clearMessages();
        form().bottone[1].click();
        form().Text2[0].setText(c.code);
        form().Text2[1].setFocus();
        EXPECT_EQ(host.messages().size(), c.exists ? 1u : 0u) << c.code;
        if (c.exists && !host.messages().empty()) {
            EXPECT_EQ(host.messages()[0].text, "Questo articolo è già stato memorizzato");
            // After the message the focus goes back to the code, so that it can be corrected at
            // once.
            EXPECT_EQ(program->app().focusedControl(), &form().Text2[0]);
        }
        // The new card is dropped after each code, so nothing is stored and the next round starts
        // from Browsing.
        form().bottone[8].click();
    }
    form().b_chk[1].click();
    EXPECT_EQ(readText(companyFile("ambrelo.chm")), (std::vector<std::string>{"1", "0", "0"}));
    host.clearMessages();
    form().bottone[1].click();
    form().Text2[0].setText("abc");
    form().Text2[1].setFocus();
    EXPECT_TRUE(host.messages().empty()) << "with the switch off no code is looked up";
}

} // namespace

namespace {

TEST_F(ArticleWindow, APickInTheSelectionListShowsThatRowsArticle)
{
    putArticle(1, "ALFA");
    putArticle(2, "DUP");
    putArticle(3, "DUP"); // codes may repeat: the row picked decides
    startProgram();
    auto& sel = program->ambsel();
    // The rows are picked from the last to the first. A lookup by the code DUP could not tell rows
    // 2 and 3 apart, so the record must come from the row itself.
    for (int row : {3, 2, 1}) {
        form().nome.setText("");
        form().b_lista.click();
        ASSERT_TRUE(sel.visible());
        // Three articles and one more row: row 0 is not an article, and row n shows the article at
        // position n.
        ASSERT_EQ(sel.righeUsate(), 4);
        sel.elenco.userClickCell(row, 0);
        EXPECT_FALSE(sel.visible());
        EXPECT_EQ(form().recordcorrente(), row);
        EXPECT_EQ(form().posizione(), row);
        // The caller's mark is back to 0 once the pick is done, ready for the next opening of the
        // list.
        EXPECT_EQ(program->chiamante, 0);
    }
}

} // namespace

namespace {

TEST_F(ArticleWindow, ARunOverArticlesMissingFromTheFileSaysSoAndWritesNoHoles)
{
    putArticle(1, "A");
    setCount(Slot::Articoli, 3); // records 2 and 3 lie past the end of the file
    startProgram();
    form().bottone[11].click();
    host.answerNext(MsgResult::Yes, "Confermi?");
    host.clearMessages();
    form().selpre.command3d6[0].click();
    // The file still has the length of one record. Writing to records 2 or 3 would have lengthened
    // it with articles that do not exist.
    EXPECT_EQ(readBytes(companyFile("ambrelo.art")).size(), 327u);
    // The first message is the question, the second the failure that names the archive.
    ASSERT_EQ(host.messages().size(), 2u);
    EXPECT_NE(host.messages()[1].text.find("ambrelo.art"), std::string::npos)
        << host.messages()[1].text;
}

} // namespace

namespace {

TEST_F(ArticleWindow, OutOfRangeVatCodesAndCategoriesShowTheFirstEntry)
{
    struct Case
    {
        int16_t codiceiva;
        std::string categoria;
        int vatShown, categoryShown;
    };
    // VAT codes 1 to 24 show entry code - 1, so 24 gives 23 and 13 gives 12, while 0, 25 and -3
    // fall back to entry 0. Category "199" is shown as it is; "250", "x" and the empty text fall
    // back to 0.
    const Case cases[] = {
        {0, "", 0, 0}, {25, "250", 0, 0}, {-3, "x", 0, 0}, {24, "199", 23, 199}, {13, "7", 12, 7}};
    long n = 0;
    for (const Case& c : cases) {
        RecArticolo a;
        // The codes A1 to A5 sort in the order of the records, so position n of the bar is case n.
        a.codice = "A" + std::to_string(++n);
        a.codiceiva = c.codiceiva;
        a.categoria = c.categoria;
        putArticle(n, a);
    }
    startProgram();
    n = 0;
    for (const Case& c : cases) {
        form().HScroll1.setValue(static_cast<int>(++n));
        EXPECT_EQ(form().Combo1[0].listIndex(), c.vatShown) << c.codiceiva;
        EXPECT_EQ(form().Combo1[1].listIndex(), c.categoryShown) << c.categoria;
    }
    // Stored unchanged from the card, the first entries become code 1 and category 0.
    form().HScroll1.setValue(1);
    // Opened and stored with nothing typed, the first article takes what the lists show: code 0
    // becomes 1 and the empty category becomes "0".
    form().bottone[2].click();
    form().bottone[9].click();
    EXPECT_EQ(article(1).codiceiva, 1);
    EXPECT_EQ(vb::rtrim(article(1).categoria), "0");
    // These two were not set in the record written above; the store brings them to 1, as it does
    // for a new article.
    EXPECT_EQ(article(1).scortaminima, 1);
    EXPECT_EQ(article(1).pezziconfezione, 1);
}

} // namespace
