// The telematic file viewer: the decoding of records A, B, C, D, E and Z by a table of cases
// over hand-made record descriptions, the refusal of a file that is no communication, the end
// of the file and the grid's last row; the window opened from the main window, its grid dumped
// over the communication's hand-made files against hand-made dumps, cancelling and closing.
#include "tax/ambdope/telematic_viewer.h"

#include "platform/testing/layout_check.h"
#include "platform/vb/files.h"
#include "tax/ambdope/ambivav.h"
#include "tax/ambdope/tests/ambdope_fixture.h"
#include "tax/ambdope/tests/nsp_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ambdope::RigaVisore;
using ambdope::Visura;
using ambdope::test::fixture;
using ambdope::test::fixtureText;

class Viewer : public ambtest::InstallationTest
{
protected:
    // The decoding of the file that `description` stands for.
    Visura read(const std::string& description)
    {
        return readBytes(fixtureText(description));
    }
    Visura readBytes(const std::string& bytes)
    {
        const std::string path = companyFile("ambrelo.nsp");
        writeBytes(path, bytes);
        vb::Err err;
        Visura v = ambdope::leggifiletelematico(err, path);
        EXPECT_FALSE(err) << err.description();
        return v;
    }
    // The rows whose Dati holds `text`.
    static std::vector<RigaVisore> holding(const Visura& v, const std::string& text)
    {
        std::vector<RigaVisore> out;
        for (const RigaVisore& r : v.righe)
            if (r.dati.find(text) != std::string::npos)
                out.push_back(r);
        return out;
    }
};

// Records after the front page: an E and a Z record that close a file well.
constexpr const char* chiusura = "record E\n@1|TA004001               1\nrecord Z\n25|000000000\n"
                                 "34|000000001\n";

TEST_F(Viewer, TheFrontPageLinesFollowTheirPositions)
{
    struct Case
    {
        const char* changes; // B lines after the front page of the fixtures
        const char* expected;
    } cases[] = {
        {"B118|11\nB121|1\nB129|1", "Quadri compilati  FA SA FE TA"},
        {"B118|000000000000", "Quadri compilati "},
        {"B90|010\nB93|  123456789012345\nB110|   987",
         "Invio sostitutivo (Prot.Tel.123456789012345Prot.Doc.987"},
        {"B90|001\nB93|00000000000000017\nB110|000001",
         "Annullamento (Prot.Tel.00000000000000017Prot.Doc.000001"},
        // A subject without denomination is named by surname and first name.
        {"B316|" "                                                            \nB221|VERDI\nB245|ANNA",
         "Soggetto cui si riferisce la comunicazione VERDI ANNA"},
        {"B571|CRTNNA70A41F205X\nB587|00123", "Codice fiscale intermediario CRTNNA70A41F205X - "
                                              "Codice CAF 00123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.changes);
        const Visura v = read(std::string("include|nsp_fronte.txt\n") + c.changes + "\n" + chiusura);
        EXPECT_EQ(holding(v, c.expected).size(), 1u);
    }
    // Any other kind of sending leaves its row blank; without intermediary there is no line.
    const Visura v = read(std::string("include|nsp_fronte.txt\nB90|999\n") + chiusura);
    ASSERT_GT(v.righe.size(), 5u);
    EXPECT_EQ(v.righe[4], RigaVisore{});
    EXPECT_EQ(v.righe[5].dati, "Anno di riferimento 2014");
    EXPECT_TRUE(holding(v, "intermediario").empty());
}

TEST_F(Viewer, AggregatedRowsBuildOneLineEachWithTheCountsBeforeTheFirstAmount)
{
    struct Case
    {
        const char* slots;
        std::vector<RigaVisore> lines;
    } cases[] = {
        {"@1|FA001004               5\n@2|FA001007            1200\n@3|FA001008             264",
         {{"C", "FA:1", "1", " | Op.Attive:5 | Importo 1200 | Imposta 264"}}},
        // Without 004 the bare prefix still comes before the first amount.
        {"@1|FA00100101234567897\n@2|FA001007              10",
         {{"C", "FA:1", "1", "P.Iva 01234567897 | Op.Attive: | Importo 10"}}},
        // Three rows: three lines, the mark on the first only; blank slots are skipped.
        {"@1|FA00100101234567897\n@3|FA002003               1\n@4|FA00300212345678903",
         {{"C", "FA:1", "1", "P.Iva 01234567897"},
          {"", "FA:1", "2", "Documento riepilogativo"},
          {"", "FA:1", "3", "Cod.Fisc. 12345678903"}}},
        {"@1|FA001005               2\n@2|FA001012               7\n@3|FA001016               1",
         {{"C", "FA:1", "1", " | Op.Passive:2 | Importo 7 | NC Imposta 1"}}},
        {"@1|SA001001RSSMRA80A01H501U\n@2|SA001002               3\n@3|SA001004               B",
         {{"C", "SA:1", "1", "Cod.Fisc. RSSMRA80A01H501U | Numero operazioni 3 | Noleggi tipo B"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slots);
        const Visura v =
            read(std::string("include|nsp_fronte.txt\nrecord C\n") + c.slots + "\n" + chiusura);
        std::vector<RigaVisore> lines;
        for (const RigaVisore& r : v.righe)
            if (r.tipo.rfind("FA:", 0) == 0 || r.tipo.rfind("SA:", 0) == 0)
                lines.push_back(r);
        EXPECT_EQ(lines, c.lines);
    }
    // The next C record starts its positions again and counts on; a record of another letter
    // between them is skipped and not counted.
    const Visura v = read("include|nsp_fronte.txt\nrecord C\n@1|FA00100101234567897\n"
                          "record X\n@1|FA00100199999999999\n"
                          "record C\n@1|FA00100112345678903\n" +
                          std::string(chiusura));
    const std::vector<RigaVisore> second = holding(v, "P.Iva 12345678903");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0], (RigaVisore{"C", "FA:2", "1", "P.Iva 12345678903"}));
    EXPECT_TRUE(holding(v, "99999999999").empty());
}

TEST_F(Viewer, AnalyticRowsBreakOnARowOrFrameChangeAndShowTheirDates)
{
    const Visura v = read("include|nsp_fronte.txt\nrecord D\n"
                          "@1|FE00100100000000001\n@2|FE001004               1\n"
                          "@3|FE001008        31122014\n@4|FE001012               9\n"
                          "@5|NE00100100000000001\n@6|NE001005N1\n"
                          "@7|FR00100100000000002\n@8|FR001006               1\n"
                          "record D\n@1|NR001004              40\n@2|DF001004               A\n" +
                          std::string(chiusura));
    std::vector<RigaVisore> lines;
    for (const RigaVisore& r : v.righe)
        if (!r.tipo.empty() && r.tipo != "TA")
            lines.push_back(r);
    const std::vector<RigaVisore> expected = {
        {"D:1", "FE", "1",
         "Fattura emessa: P.Iva 00000000001 | Iva non esposta | Data registrazione 31/12/2014"},
        {"", "NE", "2", "Nota emessa: P.Iva 00000000001 | Numero documento N1"},
        {"", "FR", "3", "Fattura ricevuta: P.Iva 00000000002 | Reverse charge"},
        {"D:2", "NR", "1", " | Importo 40"},
        {"", "DF", "2", " | Noleggi tipo A"},
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(Viewer, TheSummaryAndTrailerLinesAndTheEndsOfTheFile)
{
    // E shows only its keys in slot order; Z shows only right after the record that ended.
    Visura v = read("include|nsp_fronte.txt\nrecord E\n@1|TA008001              12\n"
                    "@2|XX000000               5\n@3|TA004001                \n"
                    "record Z\n25|000000003\n34|000000000\n");
    std::vector<std::string> tail;
    for (std::size_t r = 14; r < v.righe.size(); ++r)
        tail.push_back(v.righe[r].rec + "|" + v.righe[r].dati);
    EXPECT_EQ(tail, (std::vector<std::string>{"|", "E|Riepilogo documenti dichiarati",
                                              "|Quadro DF: numero operazioni senza fattura 12",
                                              "|Quadro FE: numero fatture emesse 0", "|",
                                              "Z|Numero quadri C compilati 3",
                                              "|Numero quadri D compilati 0"}));
    EXPECT_EQ(v.errore, 0);
    v = read("include|nsp_fronte.txt\nrecord E\nrecord X\nrecord Z\n25|000000003\n");
    EXPECT_TRUE(holding(v, "Numero quadri").empty());

    // A and B, then the end of the file: the read-failure line.
    v = read("include|nsp_fronte.txt");
    EXPECT_EQ(v.esito, Visura::Esito::Letto);
    ASSERT_EQ(v.righe.size(), 16u);
    EXPECT_EQ(v.righe[15].dati, "Riscontrato errore in lettura file " +
                                    std::to_string(ambdope::erroreFineFile));
    EXPECT_EQ(v.righe[14], RigaVisore{});
    EXPECT_EQ(v.righe[1].dati, "Codice fiscale fornitore comunicazione 01234567897     ");

    // A without B: only the error line.
    v = read("record A\n16|NSP00\nrecord C\n");
    ASSERT_EQ(v.righe.size(), 3u);
    EXPECT_EQ(v.righe[2], (RigaVisore{"ERR", "", "", "Record B non trovato o non in sequenza"}));
}

TEST_F(Viewer, AReadThatFailsEndsTheDetailsWithItsNumberAndKeepsWhatWasShown)
{
    const std::string bytes = fixture("nsp_fe7_df3.txt");
    vb::Err err;
    // Record 4, the second D record, cannot be read.
    const Visura v = ambdope::leggifiletelematico(err, [&](long n, bool& trovato) {
        trovato = n * 1900 <= static_cast<long>(bytes.size());
        if (n == 4) {
            err.raise(vb::ErrorCode::DeviceIo, "AMBRELO.NSP", n);
            return std::string(1900, '\0');
        }
        return trovato ? bytes.substr(static_cast<std::size_t>((n - 1) * 1900), 1900) : "";
    });
    EXPECT_EQ(v.esito, Visura::Esito::Letto);
    EXPECT_EQ(v.errore, static_cast<int>(vb::ErrorCode::DeviceIo));
    ASSERT_EQ(v.righe.size(), 25u);
    EXPECT_EQ(v.righe[22].tipo, "DF"); // the first D record's last line stays
    EXPECT_EQ(v.righe[23], RigaVisore{});
    EXPECT_EQ(v.righe[24].dati, "Riscontrato errore in lettura file 57");
    EXPECT_TRUE(holding(v, "F7").empty());
    EXPECT_EQ(err.code(), vb::ErrorCode::DeviceIo); // left for the window to tell
    err.dismiss("the failure the case makes");
}

TEST_F(Viewer, OnlyAFirstRecordWithNeitherTheLetterNorTheSupplyCodeIsRefused)
{
    struct Case
    {
        const char* first;
        Visura::Esito esito;
    } cases[] = {
        {"record A\n16|IVC10", Visura::Esito::Letto},
        {"record X\n16|NSP00", Visura::Esito::Letto},
        {"record X\n16|NSP01", Visura::Esito::NonSpesometro},
        {"record B\n", Visura::Esito::NonSpesometro},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        const Visura v = read(std::string(c.first) + "\nrecord B\n" + chiusura);
        EXPECT_EQ(v.esito, c.esito);
    }
    EXPECT_EQ(readBytes("").esito, Visura::Esito::NonSpesometro); // an empty file

    vb::Err err;
    const Visura missing = ambdope::leggifiletelematico(err, companyFile("nessuno.nsp"));
    EXPECT_EQ(missing.esito, Visura::Esito::Illeggibile);
    EXPECT_EQ(err.code(), vb::ErrorCode::FileNotFound);
    err.dismiss("the missing file is what the case looks for");
}

TEST_F(Viewer, LinesPastTheGridsLastRowAreNotShown)
{
    // 430 D records of 75 one-field rows each: more lines than the grid holds.
    std::string d(1900, ' ');
    d[0] = 'D';
    d.replace(1897, 3, "A\r\n");
    for (int i = 1; i <= 75; ++i) {
        const std::string rigo = std::to_string(1000 + i).substr(1);
        d.replace(static_cast<std::size_t>(89 + 24 * (i - 1)), 8, "FE" + rigo + "010");
    }
    std::string bytes = fixture("nsp_fronte.txt");
    for (int k = 0; k < 430; ++k)
        bytes += d;
    const Visura v = readBytes(bytes + fixtureText(chiusura));
    EXPECT_EQ(v.contarighe, ambdope::righeVisore);
    ASSERT_EQ(v.righe.size(), static_cast<std::size_t>(ambdope::righeVisore));
    EXPECT_EQ(v.righe.back().tipo, "FE");
    EXPECT_TRUE(holding(v, "Riepilogo").empty());
    EXPECT_TRUE(holding(v, "Riscontrato").empty());
}

class ViewerWindow : public ambtest::DopeProgram
{
protected:
    ambdope::Ambivav& viewer() { return program->ambivav(); }
    void openOn(const std::string& path)
    {
        form().Combo5.setListIndex(3);
        host.answerFile(path);
        form().bottonex.click();
    }
    // row|Rec|Tipo|Posiz|Dati| of every written row, after the row count.
    std::vector<std::string> dump()
    {
        const forms::FlexGrid& g = viewer().elenco;
        std::vector<std::string> out{"righe|" + std::to_string(g.rows())};
        for (int r = 1; r < g.rows(); ++r) {
            std::string line;
            bool any = false;
            for (int c = 0; c < 4; ++c) {
                line += g.textMatrix(r, c) + "|";
                any = any || !g.textMatrix(r, c).empty();
            }
            EXPECT_EQ(g.textMatrix(r, 4), "") << r;
            if (any)
                out.push_back(std::to_string(r) + "|" + line);
        }
        return out;
    }
    static std::vector<std::string> expectedDump(const std::string& name)
    {
        std::ifstream in(ambdope::test::data + "/" + name);
        EXPECT_TRUE(in) << name;
        std::vector<std::string> out;
        std::string line;
        while (std::getline(in, line))
            if (!line.empty() && line[0] != '#')
                out.push_back(line);
        return out;
    }
};

TEST_F(ViewerWindow, TheGridOfEachCommunicationFileIsItsHandMadeDump)
{
    startProgram();
    struct Case
    {
        const char* file;
        const char* dump;
    } cases[] = {{"nsp_fa_sa.txt", "visore_fa_sa.txt"}, {"nsp_fe7_df3.txt", "visore_fe7_df3.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = companyFile("AMBRELO.NSP");
        writeBytes(path, fixture(c.file));
        openOn(path);
        ASSERT_TRUE(viewer().visible());
        EXPECT_EQ(viewer().caption(), "Verifica file telematico");
        EXPECT_EQ(viewer().elenco.cols(), 5);
        EXPECT_EQ(viewer().elenco.textMatrix(0, 0), "Rec");
        EXPECT_EQ(viewer().elenco.textMatrix(0, 3), "Dati");
        EXPECT_EQ(viewer().elenco.textMatrix(0, 4), "");
        // "Posiz" is a little wider than 500 twips, so that its heading shows whole.
        EXPECT_EQ(viewer().elenco.colWidth(3), viewer().elenco.width() - 2160);
        EXPECT_TRUE(viewer().elenco.colHidden(4));
        EXPECT_EQ(dump(), expectedDump(c.dump));
        EXPECT_TRUE(form().visible()); // the main window stays usable
        EXPECT_EQ(ambtest::layoutFaults(viewer()), std::vector<std::string>{});
        viewer().bottone[10].click();
        EXPECT_FALSE(viewer().visible());
    }
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(ViewerWindow, AFileThatIsNoCommunicationIsToldAndTheListStaysEmpty)
{
    startProgram();
    const std::string path = companyFile("altro.txt");
    writeBytes(path, fixtureText("record X\n16|IVC10\n"));
    host.answerNext(forms::MsgResult::Ok, "Il file selezionato non contiene i dati dello spesometro");
    openOn(path);
    EXPECT_EQ(host.lastMessage().title, "Attenzione");
    ASSERT_TRUE(viewer().visible());
    EXPECT_EQ(dump(), std::vector<std::string>{"righe|26"});
    EXPECT_TRUE(viewer().userClose());
    EXPECT_TRUE(form().visible());

    // A file that cannot be opened is told naming it.
    const std::string gone = companyFile("sparito.nsp");
    host.answerNext(forms::MsgResult::Ok);
    openOn(gone);
    EXPECT_NE(host.lastMessage().text.find(gone), std::string::npos) << host.lastMessage().text;
    EXPECT_EQ(dump(), std::vector<std::string>{"righe|26"});
}

} // namespace
