/*
 * Checks the XML file of an electronic invoice and the data file written with it, down to bytes,
 * refusal messages and the question about instalments. The fixture holds one complete, coherent
 * invoice; a test changes some of its members and then calls crea(), which writes both files, or
 * xml(), which gives the text alone. Tables of cases call SetUp() again to get the standard
 * invoice back, and clear the folder themselves where an earlier case wrote to it. Accepted output
 * goes through the schema and amount checks, so a change to the amounts due must keep the
 * instalments in step. The last tests need no fixture and cover number formats and proposed
 * choices.
 */
#include "common/fatturapa/fatturapa.h"

#include "common/fatturapa/testing/fatturapa_check.h"

#include "common/archives/counters_file.h"
#include "common/archives/fpa_settings.h"
#include "common/printing/settings.h"
#include "platform/testing/fixture.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace amb;
using namespace amb::fatturapa;
using R = records::RecFatturaPA;

namespace {

// The path is relative, so the tests must run from the folder that holds tests/data. A file that
// cannot be opened gives an empty text, and the comparison with it then fails.
std::string readSource(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string crlf(std::initializer_list<std::string_view> lines)
{
    // Each line gets its line end, the last one too, so finding the result in a file proves that
    // the lines follow one another with that very indentation.
    std::string out;
    for (std::string_view l : lines)
        out.append(l).append("\r\n");
    return out;
}

// The lines from the first one holding `open` to the next one holding `close`, both included.
std::string block(const std::string& xml, std::string_view open, std::string_view close)
{
    // When no line feed comes before `open`, rfind gives npos and adding 1 wraps to 0, the start
    // of the text. `close` is looked for from there on, so an earlier block with the same closing
    // tag is not taken.
    const size_t from = xml.rfind('\n', xml.find(open)) + 1;
    const size_t to = xml.find('\n', xml.find(close, from)) + 1;
    return xml.substr(from, to - from);
}

class FatturaPaTest : public ambtest::InstallationTest
{
public:
    // Runs again between the cases of a table, so it blanks the records and arrays before filling
    // them. It does not delete files, and the folder may exist already when it is called.
    void SetUp() override
    {
        AMB_NEED_TOOLS("xmllint");
        s = R{};
        f = R{};
        c = records::RecCliente{};
        totali = {};
        iva = {};
        esenzioni = {};
        rate = {};
        printSettings.config[1] = "1"; // euro
        s.set(R::marca, "999");
        s.set(R::idPaese, "IT");
        s.set(R::idCodice, "00743110157");
        s.set(R::codiceFiscale, "00743110157");
        s.set(R::partitaIva, "00743110157");
        s.set(R::regimeFiscale, "0");
        s.set(R::tipoSoggetto, "2");
        s.set(R::rea, "1");
        s.set(R::reaUfficio, "MI");
        s.set(R::numeroRea, "1234567");
        s.set(R::capitaleSociale, "10000.00");
        s.set(R::socioUnico, "SM");
        s.set(R::statoLiquidazione, "LN");
        s.set(R::denominazione, "Ambrelo Prova S.r.l.");
        s.set(R::sedeIndirizzo, "Via Garibaldi 12");
        s.set(R::sedeCap, "20121");
        s.set(R::sedeComune, "Milano");
        s.set(R::sedeProvincia, "mi");
        s.set(R::sedeNazione, "it");
        s.set(R::telefono, "02 1234567");
        s.set(R::email, "fatture@prova.it");
        // On disk this is root()/fatture, as fatture() spells it: the tests expect the file there,
        // and the message names that folder.
        s.set(R::cartellaXml, "C:\\fatture");

        f.set(R::codiceDestinatario, "UFX9Z2");
        f.set(R::tipoDocumento, "TD01");
        f.set(R::dataDocumento, "05/03/2026");
        // The slash is deliberate test matter: the XML keeps 15/A while the file name turns it
        // into 15-A.
        f.set(R::numeroDocumento, "15/A");
        f.set(R::progressivoInvio, "00001");
        f.set(R::numeroOrdine, "ORD 7");
        f.set(R::dataOrdine, "01/03/2026");
        f.set(R::codiceCig, "Z1A2B3C4D5");
        f.set(R::numeroDdt, "12");
        f.set(R::dataDdt, "04/03/2026");
        f.set(R::denominazioneVettore, "Trasporti Veloci");
        f.set(R::condizioniPagamento, "TP02");
        f.set(R::modalitaPagamento, "MP05");
        f.set(R::documentoArt73, "0");
        f.set(R::esigibilitaDifferita, "0");

        c.ragsoc1 = "Comune di Città & Castello";
        c.indirizzo = "Piazza Matteotti 1";
        c.citta = "Città di Castello";
        c.cap = "06012";
        c.partitaiva = "01234560504";
        c.codicefiscale = "01234560504";
        c.suffissoiva = "IT";
        c.codiceufficio = "UFX9Z2";
        // These parts joined make the 27 characters of an Italian IBAN: 4 + 1 + 5 + 5 + 12.
        // Shortening the account number is enough for the IBAN to be left out.
        c.ibanpaese = "IT60";
        c.cin = "X";
        c.abi = "05428";
        c.cab = "11101";
        c.contocorrente = "000000123456";

        // Row fields are description, unit, VAT code, quantity, unit price and two discounts. Code
        // 13 is the first exemption code, and a quantity of -9999 stands for none. The first row
        // makes 3 x 19.99 x 0.90 x 0.95 = 51.27 and the last 15.50; the second carries text alone,
        // and the blank third is no row to write.
        righe = {{"Carta A4 risma € 5", "PZ", 1, 3, 19.99, 10, 5},
                 {"Consegna entro marzo", "", 0, 0, 0, 0, 0},
                 {"", "", 0, 0, 0, 0, 0},
                 {"Trasporto", "", 13, -9999, 15.5, 0, 0}};
        // These must agree with the rows and the instalment: 22 % of 51.27 is 11.28, and 51.27 +
        // 11.28 + 15.50 makes the 78.05 of `rate[0]`.
        totali.imponibili[1] = 51.27;
        totali.imposte[1] = 11.28;
        totali.esenti[1] = 15.50;
        // Codes 1 to 12 lie at their own index. The second value is the withholding, so rows of
        // code 2 are marked Ritenuta SI.
        iva[1] = {"22", "0"};
        iva[2] = {"10", "20"};
        // Exemption code n lies at index n while rows call it n + 12. The nature is a zero-based
        // index kept as text: "2" gives N3, and an empty one counts as 0, which gives N1.
        esenzioni[1] = {"Art. 15 DPR 633/72", "2"};
        esenzioni[12] = {"Art. 10", ""};
        rate[0] = {"78.05", "04/04/2026"};
        ASSERT_TRUE(vb::makeFolders(err, fatture()));
    }

    DocumentoPa documento() const
    {
        // Built anew at each call, so what a test changed in the members shows in the next crea()
        // or xml().
        return DocumentoPa{s, f, c, righe, totali, iva, esenzioni, rate};
    }
    std::string xml() const { return xmlfatturapa(printSettings, documento()); }
    // The invoice's file made with its data file, that of progressive 4 unless said.
    EsitoPa crea(int progressivo = 4, const ConfermaPa& conferma = {}) const
    {
        // With no `conferma` given, instalments that do not add up are refused with a message;
        // with one, they are put to it as a question.
        return creafatturapa(install(), 0, printSettings, documento(), progressivo, conferma);
    }
    // A person who is never to be asked.
    static bool nessunaDomanda(const std::string& domanda)
    {
        // Fails the test and also answers No, so the file is not written either.
        ADD_FAILURE() << "asked: " << domanda;
        return false;
    }

    std::string fatture() const { return root() + "/fatture"; }
    // Every file the writer gives is one the exchange system takes.
    void expectWellFormed(const std::string& path)
    {
        ambtest::expectWellFormedXml(path);
        ambtest::expectAcceptedFatturaPa(path);
    }
    void expectWellFormedText(const std::string& text)
    {
        // The checks take a path, because xmllint reads a file, so text from xml() is stored
        // first. It lies outside the invoices' folder and does not disturb the tests that list
        // that folder.
        const std::string path = root() + "/check.xml";
        writeBytes(path, text);
        expectWellFormed(path);
    }

    vb::Err err;
    printing::Settings printSettings{install(), 0};
    R s;
    R f;
    records::RecCliente c;
    std::vector<RigaPa> righe;
    TotaliPa totali;
    std::array<CodiceIvaPa, 13> iva;
    std::array<EsenzionePa, 13> esenzioni;
    std::array<RataPa, 4> rate;
};

TEST_F(FatturaPaTest, WritesTheWholeFileAsTheGoldenOneAndTheDataFileOfItsProgressive)
{
    const EsitoPa e = crea();
    ASSERT_TRUE(e.ok) << e.message;
    EXPECT_EQ(e.fileName, "IT00743110157_15-A.xml");
    EXPECT_EQ(e.path, fatture() + "/IT00743110157_15-A.xml");
    // The message names the folder where the file lies, not the settings' name of it.
    EXPECT_EQ(e.message, "Il file IT00743110157_15-A.xml è stato creato all'interno della "
                         "cartella " +
                             fatture());
    // Compared byte for byte: indentation, line ends and the order of elements count as much as
    // the values. A wanted change of the output needs the golden file changed with it.
    EXPECT_EQ(readBytes(e.path), readSource("tests/data/fattura_15A.xml"));
    expectWellFormed(e.path);
    EXPECT_EQ(e.progressivo, 4);
    // The data file is the invoice record as it stands in memory, with nothing added.
    EXPECT_EQ(readBytes(companyFile("fpa4")), f.bytes);
}

// Made again, the file and the data file of the same progressive are written again, the file
// carrying the sending progressive the record holds.
TEST_F(FatturaPaTest, CreatingTwiceWritesOneDataFile)
{
    ASSERT_TRUE(crea().ok);
    f.set(R::progressivoInvio, "00002");
    const EsitoPa second = crea();
    ASSERT_TRUE(second.ok) << second.message;
    EXPECT_EQ(second.progressivo, 4);
    // The record changed between the two calls, so this equality holds only if the data file was
    // really written again and not left from the first one.
    EXPECT_EQ(readBytes(companyFile("fpa4")), f.bytes);
    EXPECT_FALSE(exists(companyFile("fpa5")));
    EXPECT_NE(readBytes(second.path).find("<ProgressivoInvio>00002</ProgressivoInvio>"),
              std::string::npos);
    expectWellFormed(second.path);
}

TEST_F(FatturaPaTest, InvoiceFieldsLieAtTheirOffsetsInTheDataFile)
{
    // Offsets count bytes from 0 and widths are the full fields. Neighbours touch: dataOrdine at
    // 875 with width 10 ends where itemOrdine starts, at 885. Files already written have this
    // layout, so moving a field would make them read wrongly.
    struct Case
    {
        records::FieldAt field;
        int offset;
        int width;
        const char* value;
    };
    const Case cases[] = {
        {R::codiceDestinatario, 33, 6, "UFX9Z2"}, {R::tipoDocumento, 709, 4, "TD04"},
        {R::dataDocumento, 713, 10, "05/03/2026"}, {R::numeroDocumento, 723, 20, "15/A"},
        {R::dataDdt, 743, 10, "04/03/2026"},      {R::numeroDdt, 753, 20, "12"},
        {R::tipoRitenuta, 773, 4, "RT01"},        {R::importoRitenuta, 777, 15, "40.5"},
        {R::aliquotaRitenuta, 792, 6, "20"},      {R::causalePagamento, 798, 1, "A"},
        {R::progressivoInvio, 849, 6, "123456"},  {R::numeroOrdine, 855, 20, "ORD 7"},
        {R::dataOrdine, 875, 10, "01/03/2026"},   {R::itemOrdine, 885, 10, "IT1"},
        {R::commessaOrdine, 895, 10, "COM1"},     {R::numeroContratto, 905, 20, "CTR 2"},
        {R::dataContratto, 925, 10, "02/02/2026"}, {R::itemContratto, 935, 10, "IT2"},
        {R::commessaContratto, 945, 10, "COM2"},  {R::numeroConvenzione, 955, 20, "CNV 3"},
        {R::dataConvenzione, 975, 10, "03/01/2026"}, {R::itemConvenzione, 985, 10, "IT3"},
        {R::commessaConvenzione, 995, 10, "COM3"}, {R::numeroRicezione, 1005, 20, "RIC 4"},
        {R::dataRicezione, 1025, 10, "04/01/2026"}, {R::itemRicezione, 1035, 10, "IT4"},
        {R::commessaRicezione, 1045, 10, "COM4"}, {R::codiceCup, 1055, 15, "CUP123456789012"},
        {R::codiceCig, 1070, 15, "Z1A2B3C4D5"},   {R::idPaeseVettore, 1085, 2, "IT"},
        {R::idCodiceVettore, 1087, 28, "02123450674"}, {R::codiceFiscaleVettore, 1115, 16, "BNCLRA70A41F205E"},
        {R::denominazioneVettore, 1131, 80, "Trasporti Veloci"},
        {R::condizioniPagamento, 1211, 4, "TP01"}, {R::modalitaPagamento, 1215, 4, "MP12"},
        {R::documentoArt73, 1219, 1, "1"},        {R::esigibilitaDifferita, 1220, 1, "1"},
        {R::cartellaXml, 2221, 200, "C:\\fatture"},
    };
    R record;
    for (const Case& k : cases)
        record.set(k.field, k.value);
    const std::string path = percorsofpa(install(), 0, 17);
    EXPECT_EQ(path, companyFile("fpa17"));
    ASSERT_TRUE(scrivifpa(err, path, record));
    const std::string bytes = readBytes(path);
    // The last field starts at 2221 and is 200 wide, which gives the length of the whole record.
    ASSERT_EQ(bytes.size(), 2421u);
    for (const Case& k : cases) {
        std::string expected = k.value;
        // Fields are padded on the right with blanks, so "40.5" is compared as 15 characters and a
        // value that ran into its neighbour would show.
        expected.resize(static_cast<size_t>(k.width), ' ');
        EXPECT_EQ(bytes.substr(static_cast<size_t>(k.offset), static_cast<size_t>(k.width)), expected)
            << k.value;
    }
    // The pension-fund fields and the reserved area stay blank.
    EXPECT_EQ(bytes.substr(799, 50), std::string(50, ' '));
    EXPECT_EQ(bytes.substr(1221, 1000), std::string(1000, ' '));

    const auto back = leggifpa(err, path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->bytes, record.bytes);
    // A missing file gives no record at all, not a blank one that could pass for an invoice.
    EXPECT_FALSE(leggifpa(err, companyFile("fpa18")).has_value());
}

// The settings `ambrelo.fpa` and a per-invoice file are files of one record, read whole: one
// longer than a settings file's bound (1 MiB) is refused naming it, by each of their readers,
// before anything is read; one of that bound is read.
TEST_F(FatturaPaTest, TheRecordFilesAreReadWithinTheBoundOfASettingsFile)
{
    using Read = std::function<bool(vb::Err&, const std::string&)>;
    // Both readers are wrapped to answer whether the read succeeded, so that one loop can hold
    // them to the same bound and the same error.
    const std::pair<const char*, Read> readers[] = {
        {"leggifpa",
         [](vb::Err& err, const std::string& path) {
             return amb::fatturapa::leggifpa(err, path).has_value();
         }},
        {"aggiornaimpostazioni",
         [](vb::Err& err, const std::string& path) {
             amb::records::RecFatturaPA ora;
             return amb::archives::aggiornaimpostazioni(
                        err, path, ora, [](amb::records::RecFatturaPA&) { return true; }) ==
                    amb::archives::EsitoImpostazioni::Scritte;
         }},
    };
    EXPECT_EQ(amb::fatturapa::fpaFileLimit, vb::settingsFileLimit);
    const std::string path = companyFile("ambrelo.fpa");
    for (const auto& [name, read] : readers) {
        // The file is written anew for each length because aggiornaimpostazioni writes to it as
        // well. At 1048576 bytes it is still read, though far longer than the record; one byte
        // more is refused.
        for (const long long length : {vb::settingsFileLimit, vb::settingsFileLimit + 1}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(length));
            writeBytes(path, std::string(static_cast<std::size_t>(length), ' '));
            // A fresh Err hides the fixture's, so an error left by the previous round cannot be
            // taken for this one's.
            vb::Err err;
            const bool got = read(err, path);
            if (length <= vb::settingsFileLimit) {
                EXPECT_TRUE(got);
                EXPECT_FALSE(err);
                continue;
            }
            EXPECT_FALSE(got);
            EXPECT_EQ(err.code(), vb::ErrorCode::PathFileAccess);
            EXPECT_EQ(err.file(), path);
            EXPECT_EQ(err.description(), "File troppo grande: 1048577 byte, al massimo 1048576");
        }
    }
}

TEST_F(FatturaPaTest, EachRefusalSaysWhyAndWritesNothing)
{
    struct Case
    {
        const char* name;
        std::function<void(FatturaPaTest&)> change;
        std::string message;
    };
    const std::string no = ": il file XML non è stato creato";
    // Each case spoils one thing in an otherwise valid invoice, so the message can come from that
    // thing alone. The messages are compared whole, including the closing words in `no`.
    const Case cases[] = {
        {"empty folder", [](FatturaPaTest& t) { t.s.set(R::cartellaXml, "  "); },
         "La cartella dei file XML non è indicata nelle impostazioni della fattura elettronica" +
             no},
        {"no tax codes",
         [](FatturaPaTest& t) {
             // Both codes have to be blank for this refusal; a customer with the fiscal code alone
             // gets a file, as OptionalBlocksFollowTheirConditions shows.
             t.c.partitaiva = " ";
             t.c.codicefiscale = "";
         },
         "Il cliente non ha né partita iva né codice fiscale" + no},
        {"no office code", [](FatturaPaTest& t) { t.f.set(R::codiceDestinatario, ""); },
         "Il cliente non ha il Codice Ufficio" + no},
        {"no row",
         [](FatturaPaTest& t) {
             // A blank description with no quantity and no price makes no row, even though unit,
             // code and discount are filled in.
             t.righe = {{" ", "PZ", 1, 0, 0, 10, 0}};
         },
         "La fattura non ha righe da scrivere" + no},
        {"unsafe name", [](FatturaPaTest& t) { t.f.set(R::numeroDocumento, "C:15"); },
         "Il numero del documento \"C:15\" non può dare il nome del file XML" + no},
        {"withholding without causal",
         [](FatturaPaTest& t) {
             // The instalment is out of step as well, 78.05 against 74.05 due, yet the causal is
             // what gets reported: it is checked before the instalments.
             t.f.set(R::tipoRitenuta, "RT01");
             t.f.set(R::importoRitenuta, "4");
         },
         "La causale di pagamento della ritenuta non è indicata" + no},
        {"instalments short of the total",
         [](FatturaPaTest& t) {
             // 40 + 38.04 is 78.04, and a single cent of difference is enough to refuse.
             t.rate[0].importo = "40";
             t.rate[1] = {"38.04", "04/05/2026"};
         },
         "Le rate della fattura (in tutto 78,04 euro) non corrispondono all'importo dovuto di "
         "78,05 euro (totale del documento)" +
             no},
        {"instalments that pay the withholding too",
         [](FatturaPaTest& t) {
             // The instalment still pays 78.05, but 78.05 less 40.50 leaves 37.55 due.
             t.f.set(R::tipoRitenuta, "RT01");
             t.f.set(R::importoRitenuta, "40.5");
             t.f.set(R::causalePagamento, "A");
         },
         "Le rate della fattura (in tutto 78,05 euro) non corrispondono all'importo dovuto di "
         "37,55 euro (totale del documento meno la ritenuta)" +
             no},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FatturaPaTest& t = *this;
        // No clearing of files is needed between these cases: each one must write nothing, and the
        // checks below would already have failed for one that did.
        SetUp();
        k.change(t);
        const EsitoPa e = crea();
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.message, k.message);
        EXPECT_TRUE(vb::listFolder(err, fatture()).empty());
        EXPECT_FALSE(exists(companyFile("fpa4")));
    }
}

// Values the format's schema limits: inside them the file is written and valid, beyond them
// the invoice is refused before anything is written, with the reason.
TEST_F(FatturaPaTest, ValuesAtTheSchemasLimitsGiveAValidFileOrARefusal)
{
    struct Case
    {
        const char* name;
        std::function<void(FatturaPaTest&)> change;
        std::string refusal; // empty: a valid file, holding `holds`
        std::string holds = {};
    };
    const std::string no = ": il file XML non è stato creato";
    // Natures "0" to "5" give N1 to N6, so "6" is the first one refused. The nature of a code that
    // no row uses is not looked at, so a 9 there does no harm. The description is judged after
    // control characters are taken out, which is why a row holding nothing else counts as having
    // none, while a text row without amounts is accepted.
    const Case cases[] = {
        {"nature index 5", [](FatturaPaTest& t) { t.esenzioni[1].natura = "5"; }, "",
         "<Natura>N6</Natura>"},
        {"nature index 6", [](FatturaPaTest& t) { t.esenzioni[1].natura = "6"; },
         "La natura del codice di esenzione 1 non è tra quelle che la fattura elettronica "
         "ammette (da N1 a N6)" +
             no},
        {"a damaged nature", [](FatturaPaTest& t) { t.esenzioni[1].natura = "x"; },
         "La natura del codice di esenzione 1 non è tra quelle che la fattura elettronica "
         "ammette (da N1 a N6)" +
             no},
        {"nature 9 of a code no line uses", [](FatturaPaTest& t) { t.esenzioni[5].natura = "9"; },
         "", "<Natura>N3</Natura>"},
        {"number of twenty ASCII signs",
         [](FatturaPaTest& t) { t.f.set(R::numeroDocumento, "2026-A.b_c+d(e)[f]#1"); }, "",
         "<Numero>2026-A.b_c+d(e)[f]#1</Numero>"},
        {"number with an accent", [](FatturaPaTest& t) { t.f.set(R::numeroDocumento, "15/è"); },
         "Il numero del documento \"15/è\" contiene caratteri che la fattura elettronica non "
         "ammette (lettere accentate o simboli)" +
             no},
        {"number with a degree sign", [](FatturaPaTest& t) { t.f.set(R::numeroDocumento, "15°"); },
         "Il numero del documento \"15°\" contiene caratteri che la fattura elettronica non "
         "ammette (lettere accentate o simboli)" +
             no},
        {"no number", [](FatturaPaTest& t) { t.f.set(R::numeroDocumento, "  "); },
         "Il numero del documento non è indicato" + no},
        {"discount of 100 %",
         [](FatturaPaTest& t) {
             // The first row now comes to 0.00, so its taxable amount and VAT go to 0 with it.
             // Without that and the lower instalment the invoice would fail for its amounts and
             // not show what a 100 % discount does.
             t.righe[0].sconto1 = 100;
             t.righe[0].sconto2 = 0;
             t.totali.imponibili[1] = 0;
             t.totali.imposte[1] = 0;
             t.rate[0].importo = "15.50"; // the exempt transport alone is due
         },
         "", "<PrezzoTotale>0.00</PrezzoTotale>"},
        {"discount above 100 %", [](FatturaPaTest& t) { t.righe[0].sconto2 = 101; },
         "La riga 1 ha uno sconto del 101%: la fattura elettronica ammette sconti e "
         "maggiorazioni fino al 100%" +
             no},
        {"surcharge above 100 %", [](FatturaPaTest& t) { t.righe[3].sconto1 = -150; },
         "La riga 4 ha una maggiorazione del 150%: la fattura elettronica ammette sconti e "
         "maggiorazioni fino al 100%" +
             no},
        {"an amount without description", [](FatturaPaTest& t) { t.righe[3].descrizione = " "; },
         "La riga 4 non ha la descrizione" + no},
        {"a description of control characters only",
         [](FatturaPaTest& t) { t.righe[0].descrizione = "\x01\x02"; },
         "La riga 1 non ha la descrizione" + no},
        {"a text row without amount", [](FatturaPaTest& t) { t.righe[2].descrizione = "Nota"; }, "",
         "<Descrizione>Nota</Descrizione>"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        // Accepted cases leave a file behind, which would make the empty-folder check of a later
        // refusal fail. Removing a data file that is not there is no error.
        for (const std::string& name : vb::listFolder(err, fatture()))
            ASSERT_TRUE(vb::deleteFile(err, fatture() + "/" + name));
        std::filesystem::remove(companyFile("fpa4"));
        k.change(*this);
        const EsitoPa e = crea();
        EXPECT_EQ(e.ok, k.refusal.empty()) << e.message;
        if (!k.refusal.empty()) {
            EXPECT_EQ(e.message, k.refusal);
            EXPECT_TRUE(vb::listFolder(err, fatture()).empty());
            EXPECT_FALSE(exists(companyFile("fpa4")));
            continue;
        }
        ASSERT_TRUE(exists(e.path));
        // Being written is not enough: the values at the limit must also pass the schema and the
        // amount checks.
        ambtest::expectAcceptedFatturaPa(e.path);
        EXPECT_NE(readBytes(e.path).find(k.holds), std::string::npos);
    }
}

TEST_F(FatturaPaTest, AFileThatCannotBeCreatedWritesNoDataFile)
{
    // This folder does not exist, and the writer reports that instead of creating it.
    s.set(R::cartellaXml, "C:\\manca");
    const EsitoPa e = crea();
    EXPECT_FALSE(e.ok);
    // The message is checked at its start and its end, leaving out the cause in the middle, whose
    // wording is not fixed here.
    EXPECT_EQ(e.message.rfind("Impossibile creare il file " + root() + "/manca/IT00743110157_15-A.xml", 0), 0u)
        << e.message;
    EXPECT_TRUE(e.message.ends_with(": il file XML non è stato creato"));
    // The data file must not appear without its XML file, or a progressive would seem to have an
    // invoice that was never made.
    EXPECT_FALSE(exists(companyFile("fpa4")));
}

TEST_F(FatturaPaTest, PathSeparatorsOfTheNumberBecomeDashesInTheNameOnly)
{
    // Both kinds of slash become dashes in the name, while Numero keeps the number as typed. The
    // number ".." is harmless because the tax code stands before it: the name ends in "_..."
    // followed by "xml".
    for (auto [numero, name] : {std::pair{"15/A", "IT00743110157_15-A.xml"},
                                std::pair{"7\\B/2", "IT00743110157_7-B-2.xml"},
                                std::pair{"..", "IT00743110157_...xml"}}) {
        f.set(R::numeroDocumento, numero);
        const EsitoPa e = crea(1);
        ASSERT_TRUE(e.ok) << e.message;
        EXPECT_EQ(e.path, fatture() + "/" + name);
        EXPECT_NE(readBytes(e.path).find("<Numero>" + std::string(numero) + "</Numero>"),
                  std::string::npos);
        expectWellFormed(e.path);
    }
    // Three numbers give three names, so none of the files replaced another.
    EXPECT_EQ(vb::listFolder(err, fatture()).size(), 3u);
}

TEST_F(FatturaPaTest, ValuesAreTrimmedCleanedEscapedAndUtf8)
{
    // Control characters and outer blanks must go before the text is escaped; the comparison below
    // takes the whole line, so a leftover DEL would show there.
    c.ragsoc1 = " \x01Rossi <&> Figli\t\x7f ";
    c.indirizzo = "Via \xC2\x85Po 3"; // a C1 control inside
    // A lone E8 byte is not valid UTF-8, so it is read as Windows-1252 and comes out as "è" in
    // UTF-8.
    righe = {{"Caff\xE8 macinato\r\n", "kg", 1, 1, 2, 0, 0}}; // Windows-1252 byte, not UTF-8
    // Nothing is left of this name after cleaning, so the seller counts as having none and is
    // written with Nome and Cognome instead.
    s.set(R::denominazione, "\x02\x03  ");
    s.set(R::nome, "Mario");
    s.set(R::cognome, "Rossi");
    const std::string text = xml();
    EXPECT_NE(text.find("          <Denominazione>Rossi &lt;&amp;&gt; Figli</Denominazione>\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("<Indirizzo>Via Po 3</Indirizzo>"), std::string::npos);
    EXPECT_NE(text.find("<Descrizione>Caffè macinato</Descrizione>"), std::string::npos);
    EXPECT_NE(text.find(crlf({"        <Anagrafica>", "          <Nome>Mario</Nome>",
                              "          <Cognome>Rossi</Cognome>", "        </Anagrafica>"})),
              std::string::npos);
    // Line ends are the one kind of control character below 0x20 that may remain. A tab would fail
    // here too.
    EXPECT_EQ(std::find_if(text.begin(), text.end(),
                           [](char ch) {
                               return static_cast<unsigned char>(ch) < 0x20 && ch != '\r' &&
                                      ch != '\n';
                           }),
              text.end());
    expectWellFormedText(text);
}

TEST_F(FatturaPaTest, LineBlocksFollowTheTotals)
{
    struct Case
    {
        const char* name;
        RigaPa riga;
        std::vector<std::string_view> lines; // between Descrizione and the closing line
    };
    // Totals follow quantity, price and discounts: 3 x 19.99 less 10 % gives 53.97. A quantity of
    // 0 or -9999 drops Quantita and leaves the price as the total. A discount below zero becomes a
    // surcharge of type MG with a positive percentage. A negative quantity moves its sign to the
    // price: -2 at 7.50 becomes 2.00 at -7.50. Codes outside 1 to 24 count as code 1.
    const Case cases[] = {
        {"no quantity multiplies nothing",
         {"Canone", "", 1, 0, 10, 0, 0},
         {"<PrezzoUnitario>10.00000000</PrezzoUnitario>", "<PrezzoTotale>10.00</PrezzoTotale>",
          "<AliquotaIVA>22.00</AliquotaIVA>"}},
        {"row without quantity has no Quantita",
         {"Canone", "", 1, -9999, 10, 0, 0},
         {"<PrezzoUnitario>10.00000000</PrezzoUnitario>", "<PrezzoTotale>10.00</PrezzoTotale>",
          "<AliquotaIVA>22.00</AliquotaIVA>"}},
        {"one discount",
         {"Canone", "", 1, 3, 19.99, 10, 0},
         {"<Quantita>3.00</Quantita>", "<PrezzoUnitario>19.99000000</PrezzoUnitario>",
          "<ScontoMaggiorazione>", "  <Tipo>SC</Tipo>", "  <Percentuale>10.00</Percentuale>",
          "</ScontoMaggiorazione>", "<PrezzoTotale>53.97</PrezzoTotale>",
          "<AliquotaIVA>22.00</AliquotaIVA>"}},
        {"second discount alone",
         {"Canone", "", 1, 1, 200, 0, 5},
         {"<Quantita>1.00</Quantita>", "<PrezzoUnitario>200.00000000</PrezzoUnitario>",
          "<ScontoMaggiorazione>", "  <Tipo>SC</Tipo>", "  <Percentuale>5.00</Percentuale>",
          "</ScontoMaggiorazione>", "<PrezzoTotale>190.00</PrezzoTotale>",
          "<AliquotaIVA>22.00</AliquotaIVA>"}},
        {"surcharge raises the total",
         {"Canone", "", 1, 1, 100, -10, 0},
         {"<Quantita>1.00</Quantita>", "<PrezzoUnitario>100.00000000</PrezzoUnitario>",
          "<ScontoMaggiorazione>", "  <Tipo>MG</Tipo>", "  <Percentuale>10.00</Percentuale>",
          "</ScontoMaggiorazione>", "<PrezzoTotale>110.00</PrezzoTotale>",
          "<AliquotaIVA>22.00</AliquotaIVA>"}},
        {"negative quantity takes back at a negative price",
         {"Reso", "PZ", 1, -2, 7.5, 0, 0},
         {"<Quantita>2.00</Quantita>", "<UnitaMisura>PZ</UnitaMisura>",
          "<PrezzoUnitario>-7.50000000</PrezzoUnitario>", "<PrezzoTotale>-15.00</PrezzoTotale>",
          "<AliquotaIVA>22.00</AliquotaIVA>"}},
        {"withholding code",
         {"Parcella", "", 2, 1, 100, 0, 0},
         {"<Quantita>1.00</Quantita>", "<PrezzoUnitario>100.00000000</PrezzoUnitario>",
          "<PrezzoTotale>100.00</PrezzoTotale>", "<AliquotaIVA>10.00</AliquotaIVA>",
          "<Ritenuta>SI</Ritenuta>"}},
        {"no code counts as code 1",
         {"Canone", "", 0, 1, 5, 0, 0},
         {"<Quantita>1.00</Quantita>", "<PrezzoUnitario>5.00000000</PrezzoUnitario>",
          "<PrezzoTotale>5.00</PrezzoTotale>", "<AliquotaIVA>22.00</AliquotaIVA>"}},
        {"code past 24 counts as code 1",
         {"Canone", "", 30, 1, 5, 0, 0},
         {"<Quantita>1.00</Quantita>", "<PrezzoUnitario>5.00000000</PrezzoUnitario>",
          "<PrezzoTotale>5.00</PrezzoTotale>", "<AliquotaIVA>22.00</AliquotaIVA>"}},
        {"last exemption code without nature",
         {"Canone", "", 24, 1, 5, 0, 0},
         {"<Quantita>1.00</Quantita>", "<PrezzoUnitario>5.00000000</PrezzoUnitario>",
          "<PrezzoTotale>5.00</PrezzoTotale>", "<AliquotaIVA>00.00</AliquotaIVA>",
          "<Natura>N1</Natura>"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A first row of code 2 makes sure a row without code does not take the first row's.
        righe = {{"Intestazione", "", 2, 0, 0, 0, 0}, k.riga};
        std::string expected = crlf({"        <NumeroLinea>2</NumeroLinea>"});
        expected += "        <Descrizione>" + k.riga.descrizione + "</Descrizione>\r\n";
        for (std::string_view l : k.lines)
            expected += "        " + std::string(l) + "\r\n";
        expected += "      </DettaglioLinee>\r\n";
        const std::string text = xml();
        // Compared as a whole block, so an extra element, a missing one or a changed order fails
        // as well.
        EXPECT_EQ(block(text, "<NumeroLinea>2<", "</DettaglioLinee>"), expected);
        // Totals and instalment stay those of SetUp while the rows change. The file can pass only
        // if its rounding fills the gap: a row of 10.00 against a taxable amount of 51.27 needs a
        // rounding of 41.27.
        expectWellFormedText(text);
    }
}

TEST_F(FatturaPaTest, OptionalBlocksFollowTheirConditions)
{
    // `present` holds text that must be found, often several lines joined to pin down their order;
    // `absent` holds text that must not appear anywhere in the file.
    struct Case
    {
        const char* name;
        std::function<void(FatturaPaTest&)> change;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {"fiscal code alone",
         [](FatturaPaTest& t) {
             // Without a VAT number the customer's block opens directly with the fiscal code. The
             // suffix "I" is not written as a country: Nazione is still IT.
             t.c.partitaiva = "";
             t.c.codicefiscale = "RSSMRA85T10A562S";
             t.c.suffissoiva = "I";
         },
         {crlf({"      <DatiAnagrafici>",
                "        <CodiceFiscale>RSSMRA85T10A562S</CodiceFiscale>"}),
          "        <Nazione>IT</Nazione>\r\n      </Sede>\r\n    </CessionarioCommittente>"},
         {"<IdCodice>01234560504</IdCodice>"}},
        {"no REA",
         [](FatturaPaTest& t) { t.s.set(R::rea, "0"); },
         {},
         {"IscrizioneREA", "CapitaleSociale", "SocioUnico"}},
        {"carrier without tax data is not named",
         [](FatturaPaTest& t) {
             // The number "12" gives a DDT block and "A12" does not, which leaves room for the
             // carrier's block. Here the carrier has a fiscal code but no VAT number, so that
             // block is left out too.
             t.f.set(R::numeroDdt, "A12");
             t.f.set(R::codiceFiscaleVettore, "BNCLRA70A41F205E");
         },
         {},
         {"DatiDDT", "DatiTrasporto", "DatiAnagraficiVettore"}},
        {"transport without DDT number",
         [](FatturaPaTest& t) {
             t.f.set(R::numeroDdt, "A12");
             // With country and VAT number the carrier is written, and the fiscal code then goes
             // along with them.
             t.f.set(R::idPaeseVettore, "IT");
             t.f.set(R::idCodiceVettore, "02123450674");
             t.f.set(R::codiceFiscaleVettore, "BNCLRA70A41F205E");
         },
         {crlf({"      <DatiTrasporto>", "        <DatiAnagraficiVettore>",
                "          <IdFiscaleIVA>", "            <IdPaese>IT</IdPaese>",
                "            <IdCodice>02123450674</IdCodice>", "          </IdFiscaleIVA>",
                "          <CodiceFiscale>BNCLRA70A41F205E</CodiceFiscale>",
                "          <Anagrafica>",
                "            <Denominazione>Trasporti Veloci</Denominazione>",
                "          </Anagrafica>", "        </DatiAnagraficiVettore>",
                "      </DatiTrasporto>", "    </DatiGenerali>"})},
         {"DatiDDT"}},
        {"DDT hides the carrier",
         [](FatturaPaTest&) {},
         {"<NumeroDDT>12</NumeroDDT>"},
         {"DatiTrasporto"}},
        {"short IBAN",
         [](FatturaPaTest& t) { t.c.contocorrente = "123"; },
         {"<ModalitaPagamento>MP05<"},
         {"IBAN"}},
        {"IBAN only for a transfer",
         [](FatturaPaTest& t) { t.f.set(R::modalitaPagamento, "MP12"); },
         {"<ModalitaPagamento>MP12<"},
         {"IBAN"}},
        {"withholding, art. 73 and deferred VAT",
         [](FatturaPaTest& t) {
             t.f.set(R::tipoRitenuta, "RT01");
             t.f.set(R::importoRitenuta, "40.5");
             t.f.set(R::aliquotaRitenuta, "20");
             t.f.set(R::causalePagamento, "A");
             t.f.set(R::documentoArt73, "1");
             t.f.set(R::esigibilitaDifferita, "1");
             // The amount check takes the withholding off the document total, so the instalment
             // must drop with it. ImportoTotaleDocumento itself stays 78.05.
             t.rate[0].importo = "37.55"; // 78.05 less the withholding
         },
         {crlf({"        <Numero>15/A</Numero>", "        <DatiRitenuta>",
                "          <TipoRitenuta>RT01</TipoRitenuta>",
                "          <ImportoRitenuta>40.50</ImportoRitenuta>",
                "          <AliquotaRitenuta>20.00</AliquotaRitenuta>",
                "          <CausalePagamento>A</CausalePagamento>", "        </DatiRitenuta>",
                "        <ImportoTotaleDocumento>78.05</ImportoTotaleDocumento>",
                "        <Art73>SI</Art73>", "      </DatiGeneraliDocumento>"}),
          "<EsigibilitaIVA>D</EsigibilitaIVA>"},
         {"<EsigibilitaIVA>I<"}},
        {"withholding not applied",
         [](FatturaPaTest& t) {
             // RT00 means that no withholding applies: the amount beside it is ignored, and the
             // instalment stays at the full 78.05.
             t.f.set(R::tipoRitenuta, "RT00");
             t.f.set(R::importoRitenuta, "40.5");
         },
         {},
         {"DatiRitenuta", "RT00"}},
        {"no instalment, no payment block",
         [](FatturaPaTest& t) {
             // An instalment of 0 does not count, even with a due date, and with none left the
             // whole payment block goes.
             t.rate[0] = {"0", "04/04/2026"};
         },
         {crlf({"    </DatiBeniServizi>", "  </FatturaElettronicaBody>"})},
         {"DatiPagamento", "DettaglioPagamento"}},
        {"seller and customer without fiscal code",
         [](FatturaPaTest& t) {
             t.s.set(R::codiceFiscale, " ");
             t.c.codicefiscale = "";
         },
         {"</IdFiscaleIVA>\r\n        <Anagrafica>"},
         {"<CodiceFiscale>", "SoggettoEmittente"}},
        {"exemption without legal reference",
         [](FatturaPaTest& t) { t.esenzioni[1].riferimento = " "; },
         {"<Natura>N3</Natura>"},
         {"RiferimentoNormativo"}},
        {"empty contacts",
         [](FatturaPaTest& t) {
             // The two containers are written even when empty; it is their contents that depend on
             // the values.
             t.s.set(R::telefono, "");
             t.s.set(R::email, "");
         },
         {crlf({"      <ContattiTrasmittente>", "      </ContattiTrasmittente>"}),
          crlf({"      <Contatti>", "      </Contatti>"})},
         {"<Telefono>"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Starts from the standard invoice again. No files need clearing, because xml() gives the
        // text without writing the invoice's files.
        SetUp();
        k.change(*this);
        const std::string text = xml();
        for (const std::string& p : k.present)
            EXPECT_NE(text.find(p), std::string::npos) << p;
        for (const std::string& a : k.absent)
            EXPECT_EQ(text.find(a), std::string::npos) << a;
        expectWellFormedText(text);
    }
}

// An invoice of six instalments and one of three: the file's instalments pay the amount due,
// the fourth carrying the fifth and sixth on the sixth's due date.
TEST_F(FatturaPaTest, TheFilesInstalmentsPayTheAmountDue)
{
    struct Case
    {
        const char* name;
        std::vector<RataPa> rate;
        std::vector<double> importi;
        std::vector<std::string> scadenze;
    };
    // Both invoices come to 744.20: 124.05 + 5 x 124.03, and 248.08 + 2 x 248.06. In the first one
    // the fourth instalment becomes 3 x 124.03 = 372.09, due on 5 August. In the second the last
    // box holds 0, so its date must not show up.
    const Case cases[] = {
        {"six: 124.05 and five of 124.03",
         {{"124.05", "05/03/2026"},
          {"124.03", "05/04/2026"},
          {"124.03", "05/05/2026"},
          {"124.03", "05/06/2026"},
          {"124.03", "05/07/2026"},
          {"124.03", "05/08/2026"}},
         {124.05, 124.03, 124.03, 372.09},
         {"2026-03-05", "2026-04-05", "2026-05-05", "2026-08-05"}},
        {"three and three empty boxes",
         {{"248.08", "05/03/2026"},
          {"248.06", "05/04/2026"},
          {"248.06", "05/05/2026"},
          {"", ""},
          {"", ""},
          {"0", "05/08/2026"}},
         {248.08, 248.06, 248.06},
         {"2026-03-05", "2026-04-05", "2026-05-05"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        // The whole set is blanked to drop the exempt 15.50 of SetUp, which would otherwise add to
        // the total.
        totali = {};
        totali.imponibili[1] = 610;
        totali.imposte[1] = 134.20;
        righe = {{"Servizio", "", 1, 1, 610, 0, 0}};
        // The invoice holds six instalments and the file takes four, so they are merged before the
        // document is built.
        const std::array<RataPa, 4> quattro = amb::invoices::rateaccorpate(k.rate);
        std::copy(quattro.begin(), quattro.end(), rate.begin());
        // A question here would mean that merging lost or added a cent.
        const EsitoPa e = crea(4, nessunaDomanda);
        ASSERT_TRUE(e.ok) << e.message;
        expectWellFormed(e.path);
        const ambtest::FatturaLetta letta = ambtest::leggiFatturaPa(readBytes(e.path));
        // Exact comparison of doubles works here because both sides come from the same decimal
        // text.
        EXPECT_EQ(letta.totaleDocumento, 744.20);
        EXPECT_EQ(letta.pagamenti, k.importi);
        EXPECT_EQ(letta.scadenze, k.scadenze);
    }
}

// Instalments that cover less or more than the amount due (a part paid in advance, a
// withholding not taken off) are put to the person with both amounts: the file is written on
// Yes alone, and on No nothing is written and nothing more is said.
TEST_F(FatturaPaTest, InstalmentsThatDoNotAddUpAreWrittenOnlyOnYes)
{
    struct Case
    {
        const char* name;
        std::function<void(FatturaPaTest&)> change;
        std::string domanda;
    };
    const Case cases[] = {
        {"short of the total",
         [](FatturaPaTest& t) {
             t.rate[0].importo = "40";
             t.rate[1] = {"38.04", "04/05/2026"};
         },
         "Le rate della fattura (in tutto 78,04 euro) non corrispondono all'importo dovuto di "
         "78,05 euro (totale del documento). Creare comunque il file?"},
        {"the withholding paid too",
         [](FatturaPaTest& t) {
             t.f.set(R::tipoRitenuta, "RT01");
             t.f.set(R::importoRitenuta, "40.5");
             t.f.set(R::aliquotaRitenuta, "20");
             t.f.set(R::causalePagamento, "A");
         },
         "Le rate della fattura (in tutto 78,05 euro) non corrispondono all'importo dovuto di "
         "37,55 euro (totale del documento meno la ritenuta). Creare comunque il file?"},
    };
    for (const Case& k : cases)
        for (const bool si : {false, true}) {
            // The answer is part of the trace, since each case runs twice, first with No and then
            // with Yes.
            SCOPED_TRACE(std::string(k.name) + (si ? ", yes" : ", no"));
            // Cleared before SetUp, which creates the folder again. The Yes round of one case
            // would otherwise leave files that break the No round of the next.
            std::filesystem::remove_all(fatture());
            std::filesystem::remove(companyFile("fpa4"));
            SetUp();
            k.change(*this);
            std::vector<std::string> domande;
            const EsitoPa e = crea(4, [&](const std::string& d) {
                domande.push_back(d);
                return si;
            });
            // Comparing the whole list proves that the question was put once, with this very text.
            EXPECT_EQ(domande, std::vector<std::string>{k.domanda});
            EXPECT_EQ(e.ok, si) << e.message;
            if (!si) {
                // An empty message tells the caller that the person has already decided and there
                // is nothing to report.
                EXPECT_EQ(e.message, "");
                EXPECT_TRUE(vb::listFolder(err, fatture()).empty());
                EXPECT_FALSE(exists(companyFile("fpa4")));
                continue;
            }
            ASSERT_TRUE(exists(e.path));
            // Only the schema is checked: these instalments do not add up by design, so the check
            // of the amounts would fail.
            ambtest::expectSchemaValidFatturaPa(e.path);
            EXPECT_EQ(e.progressivo, 4);
            EXPECT_TRUE(exists(companyFile("fpa4")));
        }
}

// No instalment at all, and a credit note whose instalments pay the size of its negative total:
// nothing to ask, the file is written and accepted.
TEST_F(FatturaPaTest, NoInstalmentOrACreditNotesInstalmentsAskNothing)
{
    struct Case
    {
        const char* name;
        std::function<void(FatturaPaTest&)> change;
        std::vector<double> pagamenti;
    };
    const Case cases[] = {
        {"no instalment",
         [](FatturaPaTest& t) {
             // An empty amount counts as no instalment, although the due date is there.
             t.rate[0] = {"", "04/04/2026"};
         },
         {}},
        {"credit note",
         [](FatturaPaTest& t) {
             // The row, taxable amount and VAT are negative and total -122.00, while the
             // instalment is written as 122.00. The two are compared by size, so no question
             // arises.
             t.f.set(R::tipoDocumento, "TD04");
             t.righe = {{"Reso merce", "PZ", 1, 1, -100, 0, 0}};
             t.totali = {};
             t.totali.imponibili[1] = -100;
             t.totali.imposte[1] = -22;
             t.rate[0].importo = "122.00";
         },
         {122.00}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        k.change(*this);
        const EsitoPa e = crea(4, nessunaDomanda);
        ASSERT_TRUE(e.ok) << e.message;
        expectWellFormed(e.path);
        // The size of the instalment is read back as positive: the sign of the total does not
        // carry over to the payment.
        EXPECT_EQ(ambtest::leggiFatturaPa(readBytes(e.path)).pagamenti, k.pagamenti);
    }
}

TEST_F(FatturaPaTest, TaxCodesOfTheFileAreValid)
{
    AMB_NEED(ambtest::missingPythonModule("stdnum", "python3-stdnum"));
    // The fresh text differs from the golden one in having a customer with a personal fiscal code,
    // so both kinds of code are covered.
    c.partitaiva = "";
    c.codicefiscale = "RSSMRA85T10A562S";
    const std::string text = readSource("tests/data/fattura_15A.xml") + xml();
    std::string vat;
    std::string fiscal;
    // Gathers what lies between each opening tag and the next "<", as a list separated by blanks
    // for the script.
    for (auto [tag, list] : {std::pair{"<IdCodice>", &vat}, std::pair{"<CodiceFiscale>", &fiscal}}) {
        for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1)) {
            const size_t from = at + std::string_view(tag).size();
            *list += " " + text.substr(from, text.find('<', from) - from);
        }
    }
    const std::string script = std::string(ambtest::systemPython) +
                               " -c \"import sys, stdnum.it.iva as v, stdnum.it.codicefiscale as c\n"
                               "a = sys.argv[1].split(); b = sys.argv[2].split()\n"
                               "print(len(a), len(b), all(map(v.is_valid, a)),"
                               " all(v.is_valid(x) or c.is_valid(x) for x in b))\" '" +
                               vat + "' '" + fiscal + "'";
    const auto out = ambtest::runCommand(script);
    ASSERT_EQ(out.lines.size(), 1u);
    // The golden file gives three VAT numbers and two fiscal codes, the other text two of each.
    // The counts matter because Python's all() is true for an empty list, so a search that found
    // nothing would otherwise pass.
    EXPECT_EQ(out.lines[0], "5 4 True True");
}

TEST(FatturaPaNumbers, TwoAndEightDecimalsHalfAwayFromZero)
{
    struct Case
    {
        const char* text;
        const char* importo;
        const char* prezzo;
    };
    // Reading stops at the first character that does not belong to a number, so "1234,56" gives
    // 1234 and " 2e3x" gives 2000. An amount that rounds to zero loses its minus sign: -0.004
    // becomes 0.00, while the price keeps -0.00400000.
    const Case cases[] = {
        {"12.5", "12.50", "12.50000000"},   {"1234", "1234.00", "1234.00000000"},
        {"-0.456", "-0.46", "-0.45600000"}, {"", "0.00", "0.00000000"},
        {"1234,56", "1234.00", "1234.00000000"}, {"1.005", "1.01", "1.00500000"},
        {"-0.004", "0.00", "-0.00400000"},  {"99.995", "100.00", "99.99500000"},
        {" 2e3x", "2000.00", "2000.00000000"}, {"0.123456785", "0.12", "0.12345679"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(xmlimporto(k.text), k.importo) << k.text;
        EXPECT_EQ(xmlprezzo(k.text), k.prezzo) << k.text;
    }
    // The sum is slightly above 0.3 in binary, which must not show in the text.
    EXPECT_EQ(xmlimporto(0.1 + 0.2), "0.30");
    EXPECT_EQ(xmlimporto(2.675), "2.68"); // 2.67499999... as a Double, 2.675 in 15 digits
    EXPECT_EQ(xmlprezzo(19.99), "19.99000000");
}

TEST(FatturaPaProposal, OnlyACreditNoteProposesTheCreditNoteType)
{
    // Kind 7 stands for the kinds other than 1, which fall back to the plain invoice type.
    for (auto [kind, type] : {std::pair{0, "TD01 Fattura"}, std::pair{1, "TD04 Nota di credito"},
                              std::pair{7, "TD01 Fattura"}})
        EXPECT_EQ(tipodocumentoproposto(kind), type) << kind;
}

// The terms shown beside the instalment boxes count each box as it reads, typed with the
// decimal comma or proposed with the point: an instalment under one euro typed "0,50" counts.
TEST(FatturaPaTerms, EachInstalmentCountsAsItsBoxReads)
{
    struct Case
    {
        const char* scelta;
        std::vector<RataPa> rate;
        const char* voce;
    };
    // One instalment that counts turns the choice into TP02, two into TP01. With none that counts
    // the choice stays, and TP03 is left alone whatever the boxes hold. "1.234,56" has a thousands
    // point and "0,00" does not count; a reading that stopped at the comma would take "0,50" for
    // 0.
    const Case cases[] = {
        {"TP01 Pagamento a rate", {{"0,50", "20240415"}}, "TP02 Pagamento completo"},
        {"TP02 Pagamento completo", {{"0,50", "20240415"}, {"0,25", "20240515"}},
         "TP01 Pagamento a rate"},
        {"TP01 Pagamento a rate", {{"0.50", "20240415"}}, "TP02 Pagamento completo"},
        {"TP02 Pagamento completo", {{"1.234,56", "20240415"}, {"0,00", "20240515"}},
         "TP02 Pagamento completo"},
        {"TP01 Pagamento a rate", {{"0,00", "20240415"}, {"", ""}}, "TP01 Pagamento a rate"},
        {"TP03 Anticipo", {{"0,50", "20240415"}, {"0,25", "20240515"}}, "TP03 Anticipo"},
    };
    for (const Case& k : cases) {
        // The label uses the first instalment, so each case needs at least one.
        SCOPED_TRACE(std::string(k.scelta) + ", " + k.rate[0].importo);
        EXPECT_EQ(vocecondizioni(k.scelta, k.rate), k.voce);
    }
}

} // namespace
