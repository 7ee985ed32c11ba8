// The three outputs of the listed subjects: the telematic file against the hand-made file of
// tests/data and the outside reader, written into its folder (an `ambrelo.txt` already there
// replaced only after a Yes); the export lines of a company and of a person; the summary print
// as a PDF.
#include "tax/ambdben/tests/ambdben_fixture.h"

#include "common/archives/communication_settings.h"
#include "common/program/telematic_output.h"
#include "common/report/testing/print_expectation.h"
#include "pdf/ambxpdf/program/program.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/working_date.h"
#include "tax/ambdben/goods_outputs.h"
#include "tax/ambdben/goods_telematic.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using amb::records::RecBene;
using ambtest::GoodsProgram;
using forms::MsgResult;

namespace {

const std::string data = AMBDBEN_TEST_DATA;

class GoodsOutputs : public GoodsProgram
{
public:
    // ROSSI MARIO with goods in slots 1 to 9, of which 2, 5 and 9 marked; a company not marked
    // with a marked good; a deleted subject with a marked good.
    void treBeni()
    {
        putSubject(1, ambtest::persona("ROSSI", "MARIO"));
        for (int s = 1; s <= 9; ++s) {
            RecBene b = ambtest::auto_("BENE " + std::to_string(s));
            b.elencabene = "0";
            putGood(1, s, b);
        }
        putGood(1, 2, ambtest::auto_("AUTO"));
        RecBene casa = ambtest::auto_("CASA");
        casa.tipobene = "4";
        casa.telaio = "";
        casa.comune = "BERGAMO";
        casa.provincia = "BG";
        casa.foglio = "12";
        casa.particella = "345";
        casa.contratto = "3";
        casa.importofinanziamento = "500.000";
        casa.datafinanziamento = "01/02/2013";
        casa.utilizzo = "3";
        casa.datasubentro = "15/03/2013";
        putGood(1, 5, casa);
        RecBene altro = ambtest::auto_("QUADRO");
        altro.tipobene = "5";
        altro.telaio = "";
        altro.utilizzo = "2";
        altro.contratto = "1";
        altro.corrispettivo = "600000";
        putGood(1, 9, altro);
        auto c = ambtest::societa("BETA SRL");
        c.elencasoggetto = "0";
        putSubject(2, c);
        putGood(2, 1, ambtest::auto_());
        putSubject(3, ambtest::persona("CANCELLATO", "X"), true);
        putGood(3, 1, ambtest::auto_());
        vb::Err err;
        amb::archives::CommunicationSettings settings;
        settings.produttore = "12345678903";
        ASSERT_TRUE(settings.write(err, install()));
    }
    void frontespizio()
    {
        form().Text2[0].setText("01234567897");
        form().Text2[1].setText("RSSMRA80A01H501U");
        form().Text2[4].setText("Rossi");
        form().Text2[5].setText("Mario");
        form().text[0].setText("01/01/1980");
        form().sessofor[0].setValue(true);
    }
    std::string cartella()
    {
        const std::string folder = installation().root() + "/uscita/";
        std::filesystem::create_directories(folder);
        form().Label3[1].setCaption(folder);
        return folder;
    }
};

} // namespace

TEST_F(GoodsOutputs, TheTelematicFileOfThreeMarkedGoodsIsTheHandMadeOne)
{
    treBeni();
    startProgram();
    frontespizio();
    const std::string folder = cartella();
    host.answerNext(MsgResult::Yes);
    form().bottone[ambdben::bottoneCreaFile].click();
    const std::string path = folder + "ambrelo.txt";
    EXPECT_EQ(readBytes(path), readBytes(data + "/big00_tre_beni.txt"));
    EXPECT_EQ(host.messages().back().text.rfind("Operazione eseguita.", 0), 0u);
    if (ambtest::useTool("python3")) {
        EXPECT_EQ(std::system(("python3 " + data + "/check_big00.py " + path + " 3 BG001015 >/dev/null")
                                  .c_str()),
                  0);
    }
    // A file of that name already there is replaced only after a Yes naming it.
    host.answerNext(MsgResult::Yes);
    host.answerNext(MsgResult::No, amb::program::domandaSostituzione(path));
    form().Text2[1].setText(ambtest::pivaA);
    form().bottone[ambdben::bottoneCreaFile].click();
    EXPECT_EQ(readBytes(path), readBytes(data + "/big00_tre_beni.txt"));
    host.answerNext(MsgResult::Yes);
    host.answerNext(MsgResult::Yes, amb::program::domandaSostituzione(path));
    form().bottone[ambdben::bottoneCreaFile].click();
    EXPECT_EQ(readBytes(path).substr(1901, 11), ambtest::pivaA);
}

TEST_F(GoodsOutputs, AWrongTaxCodeStopsBeforeTheQuestion)
{
    treBeni();
    startProgram();
    frontespizio();
    form().Text2[0].setText("RSSMRA80A01H501");
    const std::string folder = cartella();
    form().bottone[ambdben::bottoneCreaFile].click();
    EXPECT_EQ(host.messages().back().text,
              "Il campo Codice fiscale fornitore non è stato compilato correttamente oppure è in "
              "conflitto con quanto definito per altri campi.");
    EXPECT_FALSE(std::filesystem::exists(folder + "ambrelo.txt"));
}

TEST_F(GoodsOutputs, AFolderThatCannotTakeTheFileIsToldNamingIt)
{
    treBeni();
    startProgram();
    frontespizio();
    form().Label3[1].setCaption(installation().root() + "/manca/");
    host.answerNext(MsgResult::Yes);
    form().bottone[ambdben::bottoneCreaFile].click();
    EXPECT_NE(host.messages().back().text.find("ambrelo.txt"), std::string::npos)
        << host.messages().back().text;
    EXPECT_EQ(host.messages().back().text.find("Operazione eseguita"), std::string::npos);
}

// The file is written into a work copy as it is made and takes its place only whole: a goods
// register that cannot be read, or a disk that fills after the first part of the file went out,
// leaves the folder as it was (the file there, or none, and no work copy) and says that failure
// alone, naming its file, without the question about the file there.
TEST_F(GoodsOutputs, AFileNotMadeWholeLeavesTheFolderAsItWas)
{
    enum class Guasto { BeniIlleggibili, DiscoPieno };
    struct Case
    {
        const char* what;
        Guasto guasto;
        const char* vecchio; // nullptr: no file there
    };
    const Case cases[] = {
        {"goods unreadable, no file there", Guasto::BeniIlleggibili, nullptr},
        {"goods unreadable, a file there", Guasto::BeniIlleggibili, "ALTRA COMUNICAZIONE"},
        {"disk full, no file there", Guasto::DiscoPieno, nullptr},
        {"disk full, a file there", Guasto::DiscoPieno, "ALTRA COMUNICAZIONE"},
    };
    // 600 marked goods: the first part of 512 records is written while the goods are read.
    for (long n = 1; n <= 3; ++n) {
        putSubject(n, ambtest::persona("ROSSI" + std::to_string(n), "MARIO"));
        for (int slot = 1; slot <= 200; ++slot)
            putGood(n, slot, ambtest::auto_());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startProgram();
        frontespizio();
        const std::string folder = cartella();
        const std::string path = folder + "ambrelo.txt";
        std::filesystem::remove(path);
        if (c.vecchio)
            writeBytes(path, c.vecchio);
        host.clearMessages();
        host.answerNext(MsgResult::Yes);
        if (c.guasto == Guasto::BeniIlleggibili) {
            ambtest::failReads(program->files().ben.file());
            form().bottone[ambdben::bottoneCreaFile].click();
        } else {
            // Far below the first part's 972,800 bytes; the registers are only read.
            ambtest::FileSizeLimit limit(500000);
            ASSERT_TRUE(limit.active());
            form().bottone[ambdben::bottoneCreaFile].click();
        }
        ASSERT_EQ(host.messages().size(), 2u) << host.messages().back().text;
        const std::string& detto = host.messages().back().text;
        EXPECT_NE(detto.find(c.guasto == Guasto::DiscoPieno ? path : companyFile("ambrelo.ben")),
                  std::string::npos)
            << detto;
        std::vector<std::string> nomi;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            nomi.push_back(e.path().filename().string());
        EXPECT_EQ(nomi, c.vecchio ? std::vector<std::string>{"ambrelo.txt"}
                                  : std::vector<std::string>{});
        if (c.vecchio) {
            EXPECT_EQ(readBytes(path), c.vecchio);
        }
        program.reset();
    }
}

TEST_F(GoodsOutputs, TheExportLinesOfACompanyAndOfAPerson)
{
    RecBene b = ambtest::auto_("AUTO");
    b.valoremercato = "";
    auto c = ambtest::societa("BETA SRL");
    c.statoestero = "86";
    EXPECT_EQ(ambdben::rigaEsportazione(c, b),
              "\"01234567897     \",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"BETA SRL\",\"TORINO\","
              "\"TO\",\"86\",\"Utilizzo esclusivo\",\"\",\"Comodato\",\"01/01/2013\","
              "\"31/12/2013\",\"1000\",\"\",\"\",\"\",\"Autovettura\",\"ZFA12345678901234\","
              "\"\",\"\",\"\",\"\",\"\",\"\",");
    auto p = ambtest::persona("ROSSI", "MARIA");
    p.sesso = "1";
    b.utilizzo = "2";
    b.contratto = "4";
    b.tipobene = "3";
    b.potenzakw = "120";
    EXPECT_EQ(ambdben::rigaEsportazione(p, b),
              "\"RSSMRA80A01H501U\",\"ROSSI\",\"MARIA\",\"F\",\"01/01/1980\",\"ROMA\",\"RM\","
              "\"\",\"\",\"\",\"\",\"\",\"Utilizzo non esclusivo\",\"\",\"Capitalizzazione\","
              "\"01/01/2013\",\"31/12/2013\",\"1000\",\"\",\"\",\"\",\"Aeromobile\","
              "\"ZFA12345678901234\",\"\",\"120\",\"\",\"\",\"\",\"\",");
}

TEST_F(GoodsOutputs, TheExportWritesOneLinePerMarkedGood)
{
    treBeni();
    startProgram();
    const std::string path = installation().root() + "/export.txt";
    host.answerFile(path);
    host.answerNext(MsgResult::Yes, "Confermi l'esportazione dei?");
    form().bottone[ambdben::bottoneEsporta].click();
    EXPECT_EQ(host.messages().back().text, "Operazione conclusa");
    const std::vector<std::string> lines = installation().readText(path);
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& l : lines) {
        EXPECT_EQ(l.rfind("\"RSSMRA80A01H501U\",\"ROSSI\",\"MARIO\",\"M\"", 0), 0u) << l;
        EXPECT_EQ(std::count(l.begin(), l.end(), ','), 29);
    }
    EXPECT_NE(lines[1].find("\"Immobile\""), std::string::npos);
}

TEST_F(GoodsOutputs, TheSummaryPdfShowsTheSubjectsAndGoods)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    treBeni();
    startProgram();
    const std::string pdf = install().resolve("C:\\benisoci.pdf");
    program->runProgram = [&](const std::string& line) {
        pdfLines.push_back(line);
        ambtest::HeadlessHost quiet;
        quiet.setAutoAcknowledge(true);
        ambxpdf::Program converter(quiet, install(), "***,c:\\ambdoc.rto," + pdf + ",***");
        EXPECT_EQ(converter.run(), 0);
        return vb::ProcessStatus{};
    };
    form().bottone[ambdben::bottoneCreaPdf].click();
    ASSERT_EQ(pdfLines.size(), 1u);
    EXPECT_NE(pdfLines[0].find("benisoci.pdf"), std::string::npos) << pdfLines[0];
    EXPECT_EQ(host.messages().back().text.rfind("Il file benisoci.pdf è stato creato", 0), 0u)
        << host.messages().back().text;
    const pdftest::ToolResult check = pdftest::run("qpdf --check " + pdftest::quote(pdf));
    EXPECT_EQ(check.exitCode, 0) << check.output;
    const pdftest::ToolResult text = pdftest::run("pdftotext -layout " + pdftest::quote(pdf) + " -");
    ASSERT_EQ(text.exitCode, 0) << text.output;
    for (const char* shown : {"Riepilogo dati Comunicazione cessione beni ai soci/familiari",
                              "Nominativo/ragione sociale", "ROSSI MARIO", "RSSMRA80A01H501U",
                              "Esclusivo", "Subentrante", "Non esclusivo", "Immobile",
                              "Finanziamento", "Caso d'uso", "Altro", "Autovettura"})
        EXPECT_NE(text.output.find(shown), std::string::npos) << shown << "\n" << text.output;
    EXPECT_EQ(text.output.find("BETA SRL"), std::string::npos);
    EXPECT_EQ(text.output.find("CANCELLATO"), std::string::npos);
    // One subject: its name on its first good only.
    std::size_t names = 0;
    for (std::size_t at = text.output.find("ROSSI MARIO"); at != std::string::npos;
         at = text.output.find("ROSSI MARIO", at + 1))
        ++names;
    EXPECT_EQ(names, 1u);
}

TEST_F(GoodsOutputs, ThePrintFileIsLandscapeWithTheSubjectOnItsFirstGoodOnly)
{
    treBeni();
    // The page's footer carries the working date.
    vb::Err err;
    ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(5, 3, 2024)));
    startProgram();
    form().bottone[ambdben::bottoneCreaPdf].click();
    const std::vector<std::string> lines =
        installation().readText(install().resolve("c:\\ambdoc.rto"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "#FILEFORMAT=ZUL-RTO-O");
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    std::size_t names = 0;
    for (std::size_t at = all.find("ROSSI MARIO"); at != std::string::npos;
         at = all.find("ROSSI MARIO", at + 1))
        ++names;
    EXPECT_EQ(names, 1u) << all;
    EXPECT_NE(all.find("Subentrante"), std::string::npos);
    EXPECT_EQ(all.find("BETA SRL"), std::string::npos);
    // The whole print file, byte for byte, against the records written by hand: the three
    // goods' cells at their columns' places and the landscape page's frame, title and footer.
    EXPECT_EQ(installation().readBytes(install().resolve("c:\\ambdoc.rto")),
              ambtest::expectedFile(data, "riepilogo_beni_print.txt", "#FILEFORMAT=ZUL-RTO-O"));
    // The PDF is told only once the converter made it: the recorded run made none.
    EXPECT_EQ(host.messages().back().text, "Il file benisoci.pdf non è stato creato.");
}

TEST_F(GoodsOutputs, NoToThePrintQuestionPrintsNothing)
{
    treBeni();
    startProgram();
    host.answerNext(MsgResult::No,
                    "Iniziare la stampa (è consigliabile stampare questo prospetto in "
                    "orizzontale)?");
    form().bottone[ambdben::bottoneStampa].click();
    EXPECT_EQ(host.messages().size(), 1u);
    EXPECT_TRUE(pdfLines.empty());
}
