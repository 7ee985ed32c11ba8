// The article import: how records are cut and converted, the input checks, the check run with
// its review list and the real runs on the archives.

#include "ambart_fixture.h"

#include "masters/ambart/ambarti.h"
#include "platform/testing/failing_reads.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <cstring>

namespace {

using ambart::ArticleImport;
using ambart::ArticleImportOptions;
using ambart::ImportedArticles;
using forms::MsgResult;

// The map entry of field n.
void place(ArticleImport& map, int n, double start, double length)
{
    // The map is indexed by the field number itself, with no shift to zero, so field 1 sits in
    // entry 1. Starts count from 1, as the first character of a record is position 1.
    map.start[static_cast<size_t>(n)] = start;
    map.length[static_cast<size_t>(n)] = length;
}

// Feeds bytes held in memory straight to the reader, with no window and no import file, so a test
// sees the converted records themselves. A field that a test does not place counts as absent from
// the map.
class ImportReading : public ambtest::InstallationTest
{
protected:
    ImportedArticles read(const std::string& bytes, const ArticleImportOptions& o)
    {
        // The callback gathers the codes the reader reports while it works. The list is not
        // emptied between calls, so a test that checks it should read only once.
        return ambart::readArticleImport(bytes, o, map, settings,
                                         [this](const std::string& c) { shown.push_back(c); });
    }
    ArticleImport map;
    amb::printing::Settings settings{install(), 0};
    std::vector<std::string> shown;
};

TEST_F(ImportReading, AFieldMustEndBeforeTheLastCharacterOfTheRecord)
{
    struct Case
    {
        double start, length;
        const char* code;
    };
    // With a record length of 10, a field is read only when start plus length is at most 10: 5+5
    // and 1+9 pass, while 5+6 gives 11 and yields an empty text rather than a shortened one. The
    // final "A" can therefore never be part of a field. A start or a length of 0 also means no
    // field.
    const Case cases[] = {{5, 6, ""}, {5, 5, "56789"}, {0, 5, ""}, {5, 0, ""}, {1, 9, "123456789"}};
    for (const Case& c : cases) {
        place(map, 1, c.start, c.length);
        ArticleImportOptions o;
        o.recordLength = 10;
        const ImportedArticles in = read("123456789A", o);
        ASSERT_EQ(in.records.size(), 1u);
        EXPECT_EQ(vb::rtrim(in.records[0].codice), c.code) << c.start << "/" << c.length;
    }
}

TEST_F(ImportReading, AmountsAreDividedAndEveryNumberReadsItsLeadingNumber)
{
    // Sale price 1 at 1 (7), stock at 8 (7), sale price 2 at 15 (5).
    place(map, 8, 1, 7);
    // The three fields touch without separators: 7, 7 and 5 characters make 19, and CR LF brings
    // the record to the 21 used below.
    place(map, 12, 8, 7);
    place(map, 9, 15, 5);
    struct Case
    {
        bool divide;
        const char* divisor;
        double prezzo1, disponibile, prezzo2;
    };
    // The digits 0012550 give 12550, or 125.5 after division by 100, and " 1250" gives 12.5. An
    // empty divisor converts to 0 and must act as no division, so the amounts stay whole even with
    // the option on.
    const Case cases[] = {{true, "100", 125.5, 12550, 12.5},
                          {true, "", 12550, 12550, 1250},
                          {false, "100", 12550, 12550, 1250}};
    for (const Case& c : cases) {
        ArticleImportOptions o;
        o.recordLength = 21;
        o.crlf = true;
        o.divide = c.divide;
        o.divisor = vb::val(c.divisor);
        const ImportedArticles in = read("00125500012550 1250\r\n", o);
        ASSERT_EQ(in.records.size(), 1u);
        EXPECT_DOUBLE_EQ(in.records[0].prezzo1, c.prezzo1) << c.divisor;
        EXPECT_DOUBLE_EQ(in.records[0].disponibile, c.disponibile) << "stock is never divided";
        EXPECT_DOUBLE_EQ(in.records[0].prezzo2, c.prezzo2);
    }
    // A comma ends the number: "12,50" reads as 12.
    ArticleImportOptions o;
    o.recordLength = 21;
    o.crlf = true;
    EXPECT_DOUBLE_EQ(read("  12,50              \r\n", o).records[0].prezzo1, 12);
}

TEST_F(ImportReading, VatCodeCategoryAndRaisedQuantities)
{
    // Category at 1 (4), VAT code at 5 (3), minimum stock at 8 (3).
    place(map, 5, 1, 4);
    place(map, 6, 5, 3);
    place(map, 13, 8, 3);
    struct Case
    {
        const char* line;
        const char* categoria;
        int iva;
        double scorta, given;
    };
    // A category survives as text ("abc") or as a number such as 12 or 199, while -3 and 250 fall
    // back to "0". VAT codes are rounded with halves going to the even number, so 2.5 becomes 2
    // and 3.5 becomes 4; 24 is still accepted, but 0 and 30 become 1. A minimum stock below 1 is
    // raised to 1, as with 0, 0.5 and -1.
    const Case cases[] = {
        {"-3   30  0", "0", 1, 1, 0},      {"12  2.5  3", "12", 2, 3, 3},
        {"abc 24 0.5", "abc", 24, 1, 0.5}, {"250 0    7", "0", 1, 7, 7},
        {"199 3.5 -1", "199", 4, 1, -1},
    };
    for (const Case& c : cases) {
        ArticleImportOptions o;
        o.recordLength = 11;
        // Without CR LF the record is cut by length alone. The added blank brings the ten
        // characters to 11, which also lets the stock field at 8 (3) satisfy 8+3 <= 11.
        const ImportedArticles in = read(std::string(c.line) + " ", o);
        ASSERT_EQ(in.records.size(), 1u) << c.line;
        const auto& r = in.records[0];
        EXPECT_EQ(vb::rtrim(r.categoria), c.categoria) << c.line;
        EXPECT_EQ(r.codiceiva, c.iva) << c.line;
        EXPECT_DOUBLE_EQ(r.scortaminima, c.scorta) << c.line;
        EXPECT_DOUBLE_EQ(r.pezziconfezione, 1) << "not in the map: 0, raised to 1";
        // The value as read is kept beside the raised one. An update needs it to tell a stock of 0
        // in the file, which must leave the archive alone, from a real stock of 1.
        EXPECT_DOUBLE_EQ(in.given[0].scortaminima, c.given) << c.line;
    }
}

TEST_F(ImportReading, PrefixAndReplacements)
{
    place(map, 1, 1, 5);
    place(map, 5, 6, 3);
    place(map, 6, 9, 2);
    place(map, 12, 11, 3);
    ArticleImportOptions o;
    // The line has only 12 characters before its CR LF, fewer than the declared length, and still
    // makes one record.
    o.recordLength = 20;
    o.crlf = true;
    // The blanks around the prefix are dropped before it is joined to the code, so "123" becomes
    // "AB123" and not " AB 123".
    o.prefix = " AB ";
    // Category 0 is a real replacement: it overrides the 7 in the file. "Do not replace" must
    // therefore be some value other than 0.
    o.category = 0;
    o.vatCode = 2;
    o.supplier = " F01 ";
    // The replacement stock is typed text; it is converted to a number and wins over the 9 in the
    // file.
    o.stock = " 42 ";
    const ImportedArticles in = read("123  7  5  9\r\n", o);
    ASSERT_EQ(in.records.size(), 1u);
    const auto& r = in.records[0];
    EXPECT_EQ(vb::rtrim(r.codice), "AB123");
    EXPECT_EQ(shown, std::vector<std::string>{"123"}) << "the status line shows the file's code";
    EXPECT_EQ(vb::rtrim(r.categoria), "0");
    EXPECT_EQ(r.codiceiva, 2);
    EXPECT_EQ(r.codfornitore1, "F01");
    EXPECT_DOUBLE_EQ(r.disponibile, 42);
}

// Runs the import as a user would, through the buttons and boxes of the started program, with the
// answers to its questions queued beforehand. The map lives in the program, so standardMap() can
// be called only after startProgram().
class ArticleImportWindow : public ArticleProgram
{
protected:
    ambart::Ambarti& window() { return program->ambarti(); }
    // The map of the fixture files: code 1 (6), description 7 (10), sale price 1 17 (6),
    // sale price 2 23 (6), minimum stock 29 (3); records of 40 characters ended by CR LF.
    void standardMap()
    {
        ArticleImport& m = program->importazione;
        // Clears the whole map first, so that no field from an earlier mapping remains beside the
        // five placed here.
        m = {};
        place(m, 1, 1, 6);
        place(m, 2, 7, 10);
        place(m, 8, 17, 6);
        place(m, 9, 23, 6);
        place(m, 13, 29, 3);
    }
    static std::string line(const std::string& code, const std::string& desc, const char* p1,
                            const char* p2, const char* scorta)
    {
        char buf[64];
        // The widths pad but do not cut: a code longer than 6 or a description longer than 10
        // would push the later fields out of their mapped positions. The line holds 31 characters,
        // and the last field, 29+3 = 32, stays within the declared 40.
        std::snprintf(buf, sizeof buf, "%-6s%-10s%6s%6s%3s", code.c_str(), desc.c_str(), p1, p2,
                      scorta);
        return std::string(buf) + "\r\n";
    }
    void open(const std::string& contents, const std::string& length = "40")
    {
        writeBytes(companyFile("import.txt"), contents);
        form().bottone[5].click();
        ASSERT_TRUE(window().visible());
        window().text2[0].setText(companyFile("import.txt"));
        window().text2[1].setText(length);
        window().cr.setValue(1);
    }
    void run(ambart::ImportRun mode, bool full = true)
    {
        // The answers are queued before the click because the questions come up while the click is
        // being handled. A check asks two, first whether it is complete and then whether to start;
        // an import asks one.
        if (mode == ambart::ImportRun::Check) {
            host.answerNext(full ? MsgResult::Yes : MsgResult::No, "Test completo?");
            host.answerNext(MsgResult::Yes, "Iniziare il test?");
        } else {
            host.answerNext(MsgResult::Yes, "Iniziare l'importazione?");
        }
        // Drops the messages of earlier steps, so that the last message a test looks at belongs to
        // this run.
        host.clearMessages();
        // The value of the run mode is also the index of its button, so the two numberings must
        // change together.
        window().bottone[static_cast<int>(mode)].click();
    }
    std::string cell(int r, int c) { return program->ambarte().elenco.textMatrix(r, c); }
    // Two archive articles, AB1 and ZZ9, in code order.
    void twoArticles()
    {
        RecArticolo a;
        a.codice = "AB1";
        a.descrizione = "Vecchio AB1";
        a.prezzo1 = 10;
        a.prezzo2 = 20;
        a.prezzoacquisto = 5;
        a.scortaminima = 4;
        a.pezziconfezione = 6;
        a.codiceiva = 3;
        putArticle(1, a, 1, 2);
        // Only the code and the description change; ZZ9 keeps the prices, minimum stock and VAT
        // code set for AB1, and later expectations such as its price of 10 rely on that.
        a.codice = "ZZ9";
        a.descrizione = "Vecchio ZZ9";
        putArticle(2, a, 2, 2);
    }
};

TEST_F(ArticleImportWindow, InputChecksStopBeforeAnyQuestion)
{
    startProgram();
    struct Case
    {
        const char* file;
        const char* length;
        const char* message; // null: the run asks its question
    };
    // The file name is checked before the length. A length of 0.5 is treated like a missing one,
    // and 1024 is the largest accepted. The file "x" need not exist to get as far as the question.
    const Case cases[] = {
        {"", "40", "Non è stato specificato il nome del file"},
        {"x", "", "Non è stata specificata la lunghezza del record"},
        {"x", "0", "Non è stata specificata la lunghezza del record"},
        {"x", "0.5", "Non è stata specificata la lunghezza del record"},
        {"x", "1025", "La lunghezza del record è superiore a 1024 bytes"},
        {"x", "1024", nullptr},
    };
    form().bottone[5].click();
    for (const Case& c : cases) {
        window().text2[0].setText(c.file);
        window().text2[1].setText(c.length);
        host.clearMessages();
        if (!c.message)
            host.answerNext(MsgResult::No, "Iniziare l'importazione?");
        window().bottone[1].click();
        // Exactly one message is expected: a failed check ends the run before the question, and
        // the answer No ends the accepted case without a further message.
        ASSERT_EQ(host.messages().size(), 1u) << c.length;
        EXPECT_EQ(host.messages()[0].text, c.message ? c.message : "Iniziare l'importazione?");
    }
    // A file that cannot be read.
    window().text2[0].setText(companyFile("missing.txt"));
    // The file is opened only after the question has been answered with Yes, so this failure comes
    // as a second message.
    run(ambart::ImportRun::Import);
    EXPECT_EQ(messageTexts().back(), "Non è possibile aprire il file selezionato");
}

TEST_F(ArticleImportWindow, UpdateRunOnFiveRecordsTwoOfWhichExist)
{
    twoArticles();
    startProgram();
    standardMap();
    // The code " ab1 " must find AB1, so codes are trimmed and raised to capitals before the
    // search. The known codes stand between the new ones, which shows that updates do not disturb
    // the numbering of the added articles.
    open(line("NEW1", "Primo", "1.5", "2", "0") + line(" ab1 ", "Nuova desc", "11", "0", "0") +
         line("NEW2", "Secondo", "3", "4", "5") + line("ZZ9", "X", "0", "0", "9") +
         line("NEW3", "Terzo", "0", "0", "0"));
    window().doppi[1].setValue(true);
    run(ambart::ImportRun::Import);
    EXPECT_EQ(messageTexts().back(), "Operazione completata");

    const auto slot = counter(Slot::Articoli);
    // Two articles were there and three are added; the two updates use no new record.
    EXPECT_EQ(slot.count, 5);
    EXPECT_EQ(slot.changed, 1);
    // AB1: sale price 1 replaced, sale price 2 (0 in the file) kept, minimum stock and pieces
    // per pack (0 and absent in the file) kept; description and code untouched.
    const RecArticolo ab1 = article(1);
    EXPECT_DOUBLE_EQ(ab1.prezzo1, 11);
    EXPECT_DOUBLE_EQ(ab1.prezzo2, 20);
    EXPECT_DOUBLE_EQ(ab1.scortaminima, 4);
    EXPECT_DOUBLE_EQ(ab1.pezziconfezione, 6);
    EXPECT_EQ(vb::rtrim(ab1.descrizione), "Vecchio AB1");
    const RecArticolo zz9 = article(2);
    // The same rule from the other side: the price of 0 in the file keeps 10, while the stock of 9
    // replaces 4.
    EXPECT_DOUBLE_EQ(zz9.prezzo1, 10);
    EXPECT_DOUBLE_EQ(zz9.scortaminima, 9);
    for (long n : {3L, 4L, 5L}) {
        // New codes are appended to this index rather than inserted in order: NEW1 sorts before
        // ZZ9, yet its entry is the third, at the same position as its article record.
        const auto e = readRecord<amb::records::RecIndiceCod>("ambrelo.sra", n);
        EXPECT_EQ(e.record, n);
    }
    EXPECT_EQ(vb::rtrim(article(3).codice), "NEW1");
    EXPECT_EQ(vb::rtrim(article(4).codice), "NEW2");
    EXPECT_EQ(vb::rtrim(article(5).codice), "NEW3");

    // The first new article byte for byte: texts blank-padded, numbers little-endian, the
    // fields the import never sets zero bytes, product mark and deletion mark 0.
    std::string want(327, '\0');
    auto text = [&](int at, const std::string& t, int width) {
        // The padded text is exactly as wide as the stretch it replaces, so the expected record
        // keeps its 327 bytes and the later offsets stay right.
        want.replace(static_cast<size_t>(at), static_cast<size_t>(width), vb::padRight(t, width));
    };
    auto number = [&](int at, double v) {
        std::memcpy(&want[static_cast<size_t>(at)], &v, sizeof v);
    };
    text(0, "NEW1", 15);
    text(15, "Primo", 40);
    text(55, "", 13);
    text(68, "", 2);
    text(70, "", 3);
    // The VAT code takes two bytes, 73 and 74. Only the low one is set; the high one keeps its
    // zero.
    want[73] = 1; // VAT code 1 (the file gave none)
    number(75, 1.5);
    number(83, 2);
    // The minimum stock and the pieces per pack, 0 and absent in the file, are stored as 1 each. A
    // new article takes the raised values, whereas the update of AB1 above went by the values as
    // read.
    number(107, 1);
    number(115, 1);
    text(203, "", 24);
    EXPECT_EQ(bytesAt("ambrelo.art", 327, 3, 0, 327), want);
    // An index entry has 17 bytes: the code padded to 15, then the record number in two bytes, low
    // byte first, here 3.
    std::string entry = vb::padRight("NEW1", 15) + std::string("\x03\x00", 2);
    EXPECT_EQ(bytesAt("ambrelo.sra", 17, 3, 0, 17), entry);
    // Its extended description is written, blank.
    EXPECT_GE(readBytes(companyFile("ambrelo.prx")).size(), 3u * 502);
    EXPECT_EQ(vb::trim(readRecord<amb::records::RecDescrizione>("ambrelo.prx", 3).riga1), "");
}

// An update run over a code index that cannot be read stops naming the index: no code is taken
// for a new one and nothing is written; readable again, the run updates the article.
TEST_F(ArticleImportWindow, AnUpdateOverACodeIndexThatCannotBeReadStopsNamingIt)
{
    twoArticles();
    startProgram();
    standardMap();
    open(line("AB1", "Nuova desc", "11", "0", "0"));
    window().doppi[1].setValue(true);
    // Both files are copied before the run so that they can be compared whole afterwards; the
    // count alone would not reveal an overwritten record.
    const std::string articles = readBytes(companyFile("ambrelo.art"));
    const std::string index = readBytes(companyFile("ambrelo.sra"));
    // This is the file object the program itself uses, so the failure strikes the reads made by
    // the run and not those of the test, which go by path.
    vb::RandomFile& sra = program->files().sra.file();
    ambtest::failReads(sra);
    run(ambart::ImportRun::Import);
    const std::string said = messageTexts().back();
    EXPECT_NE(said.find(companyFile("ambrelo.sra")), std::string::npos) << said;
    EXPECT_EQ(readBytes(companyFile("ambrelo.art")), articles);
    EXPECT_EQ(readBytes(companyFile("ambrelo.sra")), index);
    EXPECT_EQ(counter(Slot::Articoli).count, 2);

    ASSERT_TRUE(sra.open(sra.path())); // reads again
    // The window still holds the file name, the length and the update option from the first
    // attempt, so the run can be repeated without filling it in again.
    run(ambart::ImportRun::Import);
    EXPECT_EQ(messageTexts().back(), "Operazione completata");
    EXPECT_DOUBLE_EQ(article(1).prezzo1, 11);
    EXPECT_EQ(counter(Slot::Articoli).count, 2);
}

TEST_F(ArticleImportWindow, ANewArticleTakesTheFirstDeletedSlot)
{
    RecArticolo gone;
    // A deleted article is recognisable here by the character 255 before its code and by its
    // deletion mark. Reuse has to replace both, in the record and in the index.
    gone.codice = vb::chr(255) + "OLD";
    gone.eliminato = 1;
    putArticle(1, gone, 1, 1);
    startProgram();
    standardMap();
    open(line("NEW1", "Primo", "1", "0", "0"));
    run(ambart::ImportRun::Import);
    // The count stays at 1 because the slot is reused; an appended article would have made it 2.
    EXPECT_EQ(counter(Slot::Articoli).count, 1);
    EXPECT_EQ(vb::rtrim(article(1).codice), "NEW1");
    EXPECT_EQ(article(1).eliminato, 0);
    EXPECT_EQ(vb::rtrim(readRecord<amb::records::RecIndiceCod>("ambrelo.sra", 1).codice), "NEW1");
}

TEST_F(ArticleImportWindow, OnlyNewCodesAndTheFirstRecordSkipped)
{
    twoArticles();
    startProgram();
    standardMap();
    // AB1 is known and passed over, HEAD is new and uses up the skip, NEW1 becomes record 3 and
    // ZZ9 is passed over. If the skip had been spent on AB1, HEAD would have been written too and
    // the count would be 4.
    open(line("AB1", "Esiste", "9", "9", "9") + line("HEAD", "Titoli", "0", "0", "0") +
         line("NEW1", "Primo", "1", "0", "0") + line("ZZ9", "Esiste", "9", "9", "9"));
    window().doppi[2].setValue(true);
    window().elimina.setValue(1);
    run(ambart::ImportRun::Import);
    // The skipped record is the first that would be written (HEAD), not the file's first.
    EXPECT_EQ(counter(Slot::Articoli).count, 3);
    EXPECT_EQ(vb::rtrim(article(3).codice), "NEW1");
    EXPECT_DOUBLE_EQ(article(1).prezzo1, 10) << "a known code is left alone";
    EXPECT_DOUBLE_EQ(article(2).prezzo1, 10);
}

TEST_F(ArticleImportWindow, CheckRunListsNewAndUpdatedRecordsAndWritesOnlyTheWorkFile)
{
    twoArticles();
    startProgram();
    standardMap();
    const std::string before = readBytes(companyFile("ambrelo.art"));
    open(line("NEW1", "Primo", "12.5", "0", "0") + line("ZZ9", "X", "0", "0", "9") +
         line("NEW2", "Secondo", "0", "0", "0"));
    window().doppi[1].setValue(true);
    run(ambart::ImportRun::Check);
    ASSERT_TRUE(program->ambarte().visible());
    EXPECT_EQ(program->ambarte().elenco.rows(), 28) << "3 data rows and 24 empty ones";
    // The price column shows what the file holds: ZZ9 is listed with 0, although its archive price
    // of 10 would be kept by the update.
    const std::vector<std::vector<std::string>> rows{{"NEW1", "Primo", "12.5", "Nuovo", "1"},
                                                     {"ZZ9", "X", "0", "Aggiorna", "2"},
                                                     {"NEW2", "Secondo", "0", "Nuovo", "3"}};
    for (int r = 1; r <= 3; ++r) {
        const auto& want = rows[static_cast<size_t>(r - 1)];
        EXPECT_EQ(vb::rtrim(cell(r, 0)), want[0]);
        EXPECT_EQ(vb::rtrim(cell(r, 1)), want[1]);
        EXPECT_EQ(cell(r, 4), want[2]);
        EXPECT_EQ(cell(r, 5), want[3]);
        EXPECT_EQ(cell(r, 6), want[4]);
    }
    EXPECT_EQ(cell(4, 0), "");
    // The work file holds the matched index position at offset 323.
    const std::string work = readBytes(programFile("ambrelo.$$$"));
    // The size is asserted first because substr throws when it starts beyond the end of the
    // string.
    ASSERT_GE(work.size(), 3u * 327);
    // The second record starts at byte 327, and its two-byte position is 2, the entry of ZZ9. A
    // new code, as in the first record, has 0 there, so 0 stands for "no match".
    EXPECT_EQ(work.substr(327 + 323, 2), std::string("\x02\x00", 2));
    EXPECT_EQ(work.substr(323, 2), std::string("\x00\x00", 2));
    EXPECT_EQ(readBytes(companyFile("ambrelo.art")), before);
    EXPECT_EQ(counter(Slot::Articoli).count, 2);
    EXPECT_EQ(counter(Slot::Articoli).changed, 0);
}

TEST_F(ArticleImportWindow, PartialCheckStopsAfterTwentyOneRecords)
{
    startProgram();
    standardMap();
    std::string file;
    for (int i = 1; i <= 100; ++i)
        file += line("C" + std::to_string(i), "Art", "1", "0", "0");
    open(file);
    run(ambart::ImportRun::Check, false);
    // The answer No to the complete test limits the run to 21 of the 100 records. The list agrees:
    // row 21 is filled and row 22 is empty.
    EXPECT_EQ(program->importazione.written, 21);
    EXPECT_EQ(vb::rtrim(cell(21, 0)), "C21");
    EXPECT_EQ(cell(22, 0), "");
    EXPECT_EQ(counter(Slot::Articoli).count, 0);

    // The real run of the same file: the article window, empty until now, reaches them all.
    run(ambart::ImportRun::Import);
    // The limit belongs to that check only. The import starts again from the first record and adds
    // all 100.
    EXPECT_EQ(counter(Slot::Articoli).count, 100);
    EXPECT_EQ(form().HScroll1.max(), 100);
    EXPECT_EQ(form().recordcorrente(), 1);
}

TEST_F(ArticleImportWindow, MapTypedInTheBoxesStaysForTheNextOpening)
{
    startProgram();
    form().bottone[5].click();
    // Row 0 is field 1; the scroll bar brings field 8 to row 0.
    window().mot[0].setText("1");
    window().cred[0].setText("6");
    // The same boxes serve different fields as the bar moves, so what was typed for field 1 has to
    // reach the map before row 0 is filled with field 8.
    window().VScroll1.setValue(8);
    EXPECT_EQ(window().voce[0].text(), "Prezzo vendita 1");
    window().mot[0].setText("17");
    window().cred[0].setText("6");
    window().bottone[0].click();
    EXPECT_FALSE(window().visible());
    form().bottone[5].click();
    // Reopening puts the list back at field 1. Field 8 is then no longer in row 0, which is why
    // its start is read from the map below.
    EXPECT_EQ(window().voce[0].text(), "Codice articolo");
    EXPECT_EQ(window().mot[0].text(), "1");
    EXPECT_EQ(window().cred[0].text(), "6");
    EXPECT_DOUBLE_EQ(program->importazione.start[8], 17);
    EXPECT_TRUE(window().doppi[0].value()) << "the options start afresh";
    // The VAT list: "Non sostituire" and the article window's 24 entries.
    EXPECT_EQ(window().Combo1.listCount(), 25);
    EXPECT_EQ(window().Combo2.listCount(), 201);
    // Ticking the box fills in 100, and unticking empties the text again, so no number is left
    // behind.
    window().impo.setValue(1);
    EXPECT_EQ(window().text2[6].text(), "100");
    window().impo.setValue(0);
    EXPECT_EQ(window().text2[6].text(), "");
}

} // namespace
