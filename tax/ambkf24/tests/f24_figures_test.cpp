// The figures of one form typed into the window agree to the cent on the screen, on the print
// and in the payment file, the file read back by a reader of its own written from the record
// layouts; a row below zero is refused and no file is written.

#include "tax/ambkf24/tests/ambkf24_fixture.h"

#include "tax/ambkf24/f24_print.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using ambtest::F24Program;
using namespace ambkf24;
using forms::MsgResult;

// --- A reader of the payment file, from the layouts of its records -------------------------

struct FileLetto
{
    // By row subtype ("01" Erario .. "11" altri enti): each row's debit and credit in cents.
    std::map<std::string, std::vector<std::pair<long long, long long>>> righe;
    // By row subtype: the total record's debit, credit and balance with its sign applied.
    std::map<std::string, std::array<long long, 3>> totali;
    long long saldo5001 = -1, crediti5001 = -1, saldoEF = -1, recordsEF = -1;
    size_t records = 0;
    std::vector<std::string> difetti;
};

FileLetto leggiFile(const std::string& bytes)
{
    FileLetto out;
    auto numero = [&out](const std::string& rec, int pos, int width) {
        const std::string f = rec.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(width));
        if (!std::all_of(f.begin(), f.end(), [](unsigned char c) { return std::isdigit(c); })) {
            out.difetti.push_back("not a number: [" + f + "] in " + rec);
            return -1LL;
        }
        return std::stoll(f);
    };
    // Row records: debit and credit positions; total records: where their four fields start.
    const std::map<std::string, std::pair<int, int>> riga = {{"01", {27, 42}}, {"03", {52, 67}},
                                                             {"05", {29, 44}}, {"07", {31, 46}},
                                                             {"09", {41, 56}}, {"11", {49, 64}}};
    const std::map<std::string, int> totale = {{"02", 13}, {"04", 13}, {"06", 15},
                                               {"08", 17}, {"10", 13}, {"12", 17}};
    if (bytes.size() % 122 != 0)
        out.difetti.push_back("the file is not made of 122-byte records");
    for (size_t at = 0; at + 122 <= bytes.size(); at += 122) {
        const std::string rec = bytes.substr(at, 120);
        if (bytes.substr(at + 120, 2) != "\r\n")
            out.difetti.push_back("a record without CR LF");
        ++out.records;
        const std::string codice = rec.substr(1, 2), sotto = rec.substr(10, 2);
        if (codice == "40" && riga.count(sotto)) {
            const auto [d, c] = riga.at(sotto);
            out.righe[sotto].emplace_back(numero(rec, d, 15), numero(rec, c, 15));
        } else if (codice == "40" && totale.count(sotto)) {
            const int p = totale.at(sotto);
            const std::string segno = rec.substr(static_cast<size_t>(p + 29), 1);
            if (segno != "P" && segno != "N")
                out.difetti.push_back("a total without its sign: " + rec);
            const long long saldo = numero(rec, p + 31, 15);
            // A total's subtype follows its rows' subtype: "02" totals the rows "01".
            const std::string numeroRiga = std::to_string(std::stoi(sotto) - 1);
            const std::string chiave = (numeroRiga.size() < 2 ? "0" : "") + numeroRiga;
            out.totali[chiave] = {numero(rec, p, 15), numero(rec, p + 15, 15),
                                  segno == "N" ? -saldo : saldo};
        } else if (codice == "50" && sotto == "01") {
            out.saldo5001 = numero(rec, 36, 15);
            out.crediti5001 = numero(rec, 79, 15);
        } else if (codice == "EF") {
            out.saldoEF = numero(rec, 53, 15);
            out.recordsEF = numero(rec, 83, 7);
        }
    }
    return out;
}

// --- The print: an amount as its digits, read off the records of one line -------------------

// The characters of line y whose x lies within the 30 millimetres before `fine`, left to right.
std::string stampato(const std::vector<amb::report::RecStampa>& all, int y, int fine)
{
    std::vector<std::pair<int, std::string>> found;
    for (const auto& r : all)
        if (r.y1 == " " + std::to_string(y) + " ") {
            const int x = std::stoi(r.x1);
            if (x >= fine - 30 && x < fine && r.testo != " ")
                found.emplace_back(x, r.testo);
        }
    std::sort(found.begin(), found.end());
    std::string out;
    for (const auto& f : found)
        out += f.second;
    return out;
}

// The digits the print shows for an amount of `cents` (the decimal comma is a gap, not a
// character): 1,01 prints 1 0 1; zero prints nothing.
std::string cifre(long long cents)
{
    if (cents == 0)
        return "";
    const long long a = cents < 0 ? -cents : cents;
    const std::string dec = std::to_string(a % 100);
    return (cents < 0 ? "-" : "") + std::to_string(a / 100) + (dec.size() < 2 ? "0" : "") + dec;
}

// --- The form ------------------------------------------------------------------------------

struct Sezione
{
    const char* sottotipo; // of its row records
    int quadro;            // its box array
    int risultato;         // its first result box
    int rigaStampa;        // the y of its first row on the print, 4 mm a row
    int totaleStampa;      // the y of its total line
    std::vector<std::pair<int, std::string>> boxes;     // box index and text, as typed
    std::vector<std::pair<long long, long long>> righe; // each row's debit and credit, cents
    std::array<const char*, 3> schermo;                 // the three result boxes
    std::array<long long, 3> totali;                    // debit, credit, balance
};

// Two and three decimals, a decimal comma and a point, credits beside debits, every section,
// an INPS row of credit only. 1,005 and 2,005 show 1,01 and 2,01: their section adds 1,01 and
// 2,01, not the 3,01 that their unrounded sum would give.
const std::vector<Sezione> modulo = {
    {"01",
     Erario,
     32,
     85,
     110,
     {{0, "6031"},
      {3, "1,005"},
      {5, "6032"},
      {8, "2,005"},
      {10, "1001"},
      {12, "2014"},
      {13, "100.50"},
      {14, "20,25"}},
     {{101, 0}, {201, 0}, {10050, 2025}},
     {"103,52", "20,25", "83,27"},
     {10352, 2025, 8327}},
    {"03",
     Inps,
     36,
     123,
     140,
     {{0, "1300"}, {1, "DM10"}, {7, "300"}, {9, "1300"}, {10, "CXX"}, {17, "50,10"}},
     {{30000, 0}, {0, 5010}},
     {"300,00", "50,10", "249,90"},
     {30000, 5010, 24990}},
    {"05",
     Regioni,
     24,
     153,
     170,
     {{0, "08"}, {1, "3802"}, {4, "40,25"}},
     {{4025, 0}},
     {"40,25", "", "40,25"},
     {4025, 0, 4025}},
    {"07",
     Imu,
     45,
     182,
     200,
     {{0, "H501"}, {6, "3918"}, {9, "70,125"}},
     {{7013, 0}},
     {"70,13", "", "70,13"},
     {7013, 0, 7013}},
    {"09",
     Inail,
     21,
     212,
     225,
     {{0, "12345"}, {5, "12"}},
     {{1200, 0}},
     {"12,00", "", "12,00"},
     {1200, 0, 1200}},
    {"11",
     Inail,
     43,
     233,
     242,
     {{24, "0001"}, {27, "POS1"}, {32, "15"}, {33, "1"}},
     {{1500, 100}},
     {"15,00", "1,00", "14,00"},
     {1500, 100, 1400}},
};
constexpr long long saldoFinaleAtteso = 8327 + 24990 + 4025 + 7013 + 1200 + 1400; // 469,55
constexpr long long creditiAttesi = 2025 + 5010 + 100;

class F24Figures : public F24Program
{
protected:
    void compila()
    {
        startProgram();
        for (const Sezione& s : modulo)
            for (const auto& [i, t] : s.boxes)
                form().casella(s.quadro, i).userEdit(t);
    }
    // "Crea file F24" into `path`, confirmed; the last message shown.
    // The message of the payment file written as root()/f24.txt.
    std::string creato()
    {
        return "Il file f24.txt è stato creato correttamente all'interno della cartella " + root();
    }
    std::string creaFile(const std::string& path)
    {
        host.answerNext(MsgResult::Yes, "Confermi la creazione del file telematico F24?");
        host.answerFile(path);
        form().comando[comandoFileF24].click();
        return host.lastMessage().text;
    }
};

TEST_F(F24Figures, TheScreenThePrintAndThePaymentFileAgreeToTheCent)
{
    compila();

    // The screen.
    for (const Sezione& s : modulo)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(form().casella(s.quadro, s.risultato + k).text(), s.schermo[k])
                << s.sottotipo << " result box " << k;
    EXPECT_EQ(form().Text.text(), "469,55");

    // The print: each row, each section's total line and the final balance.
    const auto all = recordStampaF24(program->recf24);
    for (const Sezione& s : modulo) {
        SCOPED_TRACE(s.sottotipo);
        for (size_t k = 0; k < s.righe.size(); ++k) {
            const int y = s.rigaStampa + 4 * static_cast<int>(k);
            EXPECT_EQ(stampato(all, y, 141), cifre(s.righe[k].first)) << "row " << k;
            EXPECT_EQ(stampato(all, y, 171), cifre(s.righe[k].second)) << "row " << k;
        }
        EXPECT_EQ(stampato(all, s.totaleStampa, 141), cifre(s.totali[0]));
        EXPECT_EQ(stampato(all, s.totaleStampa, 171), cifre(s.totali[1]));
        EXPECT_EQ(stampato(all, s.totaleStampa, 202), cifre(s.totali[2]));
    }
    EXPECT_EQ(stampato(all, 250, 202), cifre(saldoFinaleAtteso));

    // The payment file, read back.
    const std::string path = root() + "/f24.txt";
    EXPECT_EQ(creaFile(path), creato());
    const FileLetto f = leggiFile(readBytes(path));
    EXPECT_EQ(f.difetti, std::vector<std::string>{});
    size_t righe = 0;
    for (const Sezione& s : modulo) {
        SCOPED_TRACE(s.sottotipo);
        const auto trovate = f.righe.find(s.sottotipo);
        ASSERT_NE(trovate, f.righe.end());
        EXPECT_EQ(trovate->second, s.righe);
        ASSERT_TRUE(f.totali.count(s.sottotipo));
        EXPECT_EQ(f.totali.at(s.sottotipo), s.totali);
        righe += s.righe.size();
    }
    EXPECT_EQ(f.saldo5001, saldoFinaleAtteso);
    EXPECT_EQ(f.crediti5001, creditiAttesi);
    EXPECT_EQ(f.saldoEF, saldoFinaleAtteso);
    // F4, 10, 20, the rows, a total a section, 50-01, 50-02, EF.
    EXPECT_EQ(f.records, 3 + righe + modulo.size() + 3);
    EXPECT_EQ(f.recordsEF, static_cast<long long>(f.records));
}

// The last row of every section, filled alone, counts on the screen, on the print and in the
// file like any other row.
TEST_F(F24Figures, TheLastRowOfEachSectionIsCountedEverywhere)
{
    struct Ultima
    {
        const char* sottotipo;
        int quadro;
        int chiave, debito; // the row's key box and debit box; its credit box follows
        int risultato;
        int rigaStampa, totaleStampa;
    };
    const std::vector<Ultima> ultime = {
        {"01", Erario, 25, 28, 32, 105, 110},  {"03", Inps, 27, 34, 36, 135, 140},
        {"05", Regioni, 18, 22, 24, 165, 170}, {"07", Imu, 33, 42, 45, 194, 200},
        {"09", Inail, 14, 19, 21, 220, 225},   {"11", Inail, 36, 41, 43, 237, 242},
    };
    startProgram();
    for (const Ultima& u : ultime) {
        form().casella(u.quadro, u.chiave).userEdit("1234");
        form().casella(u.quadro, u.debito).userEdit("12,34");
        form().casella(u.quadro, u.debito + 1).userEdit("1");
    }
    const auto all = recordStampaF24(program->recf24);
    const std::string path = root() + "/f24.txt";
    EXPECT_EQ(creaFile(path), creato());
    const FileLetto f = leggiFile(readBytes(path));
    EXPECT_EQ(f.difetti, std::vector<std::string>{});
    for (const Ultima& u : ultime) {
        SCOPED_TRACE(u.sottotipo);
        EXPECT_EQ(form().casella(u.quadro, u.risultato).text(), "12,34");
        EXPECT_EQ(form().casella(u.quadro, u.risultato + 1).text(), "1,00");
        EXPECT_EQ(form().casella(u.quadro, u.risultato + 2).text(), "11,34");
        EXPECT_EQ(stampato(all, u.rigaStampa, 141), cifre(1234));
        EXPECT_EQ(stampato(all, u.rigaStampa, 171), cifre(100));
        EXPECT_EQ(stampato(all, u.totaleStampa, 141), cifre(1234));
        EXPECT_EQ(stampato(all, u.totaleStampa, 171), cifre(100));
        EXPECT_EQ(stampato(all, u.totaleStampa, 202), cifre(1134));
        const auto righe = f.righe.find(u.sottotipo);
        ASSERT_NE(righe, f.righe.end());
        EXPECT_EQ(righe->second, (std::vector<std::pair<long long, long long>>{{1234, 100}}));
        ASSERT_TRUE(f.totali.count(u.sottotipo));
        EXPECT_EQ(f.totali.at(u.sottotipo), (std::array<long long, 3>{1234, 100, 1134}));
    }
    EXPECT_EQ(form().Text.text(), "68,04");
    EXPECT_EQ(stampato(all, 250, 202), cifre(6 * 1134));
    EXPECT_EQ(f.saldo5001, 6 * 1134);
}

TEST_F(F24Figures, ARowBelowZeroIsRefusedNamingItsSectionAndRowAndNothingIsWritten)
{
    struct Case
    {
        int quadro;
        std::vector<std::pair<int, std::string>> boxes;
        std::string rifiuto;
    };
    const std::vector<Case> cases = {
        {Erario,
         {{15, "6099"}, {18, "-100"}},
         "la riga 4 della sezione Erario ha un importo a debito negativo"},
        {Inps,
         {{18, "1300"}, {26, "-0,50"}},
         "la riga 3 della sezione Inps ha un importo a credito "
         "negativo"},
        {Inail,
         {{36, "POS2"}, {41, "-1"}},
         "la riga 2 della sezione Altri enti previdenziali ha un importo a debito negativo"},
    };
    compila();
    const std::string path = root() + "/f24.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rifiuto);
        for (const auto& [i, t] : c.boxes)
            form().casella(c.quadro, i).userEdit(t);
        EXPECT_EQ(creaFile(path), "Il file F24 non può essere creato: " + c.rifiuto + ".");
        EXPECT_FALSE(exists(path));
        for (const auto& [i, t] : c.boxes)
            form().casella(c.quadro, i).userEdit("");
    }
    // With the rows taken out again the form is sent.
    EXPECT_EQ(creaFile(path), creato());
}

} // namespace
