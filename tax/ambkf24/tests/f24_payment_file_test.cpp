// The interbank payment file of a form: its records, counters and totals, the refusals of a
// form that cannot be sent as it stands, and an outside reader's check of a written file.

#include "tax/ambkf24/f24_payment_file.h"

#include "platform/testing/fixture.h"
#include "tax/ambkf24/f24_boxes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace ambkf24;
using amb::records::RecF24;

// Every box that has a place in the record is written with an empty text, so the slots hold what a
// cleared window leaves rather than the NUL characters of recordVuoto(). Boxes without a place,
// such as the section totals, give no value from campoBox and are passed over.
RecF24 formaVuota()
{
    RecF24 r = recordVuoto();
    for (int q = 0; q < quadri; ++q)
        for (int i = 0; i < caselle[static_cast<size_t>(q)]; ++i)
            if (const auto p = campoBox(q, i))
                p->put(r, "");
    r.datavers = "05/03/2014";
    return r;
}

// The index must be one that campoBox maps onto the record: the optional is dereferenced
// unchecked, so a total's index must not be passed here.
void box(RecF24& r, int quadro, int index, const std::string& text)
{
    campoBox(quadro, index)->put(r, text);
}

// The sender's side of the file around a given form. The byte-for-byte test spells these values
// out again in its expected records, so a change here has to be made there too.
DatiFileF24 dati(const RecF24& r)
{
    DatiFileF24 d;
    d.record = r;
    d.azienda = "AZIENDA DI PROVA";
    d.banca.abi = "03069";
    d.banca.cab = "01234";
    d.banca.cin = "X";
    d.banca.numeroConto = "000012345678";
    d.banca.sia = "ABCDE";
    d.cfcreditore = "CRDCRD80A01H501X";
    d.oggi = vb::Date::fromDmy(5, 3, 2014);
    return d;
}

// Characters `pos` .. of a record, as the tables count them from 1.
std::string at(const std::string& rec, int pos, int width)
{
    return rec.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(width));
}

// Reduces each record to its type, read at characters 2-3. Types 40 and 50 gain the subtype at
// 11-12, so a first Erario row reads "4001" and its total "4002".
std::vector<std::string> kinds(const FileF24& f)
{
    std::vector<std::string> out;
    for (const std::string& r : f.records)
        out.push_back(at(r, 2, 2) + (at(r, 2, 2) == "40" || at(r, 2, 2) == "50" ? at(r, 11, 2) : ""));
    return out;
}

TEST(F24PaymentFile, AnEmptyFormHasTheFrameOnlyWithZeroBalances)
{
    const FileF24 f = componifilef24(dati(formaVuota()));
    ASSERT_EQ(f.rifiuto, "");
    EXPECT_EQ(kinds(f), (std::vector<std::string>{"F4", "10", "20", "5001", "5002", "EF"}));
    EXPECT_EQ(at(f.records[3], 36, 15), std::string(15, '0'));
    // This character is 1 here and 2 in the byte-for-byte test below, whose form has a taxpayer
    // and a balance.
    EXPECT_EQ(at(f.records[3], 70, 1), "1");
    EXPECT_EQ(at(f.records[5], 53, 15), std::string(15, '0'));
    // The closing record counts itself along with the other five.
    EXPECT_EQ(at(f.records[5], 83, 7), "0000006");
}

TEST(F24PaymentFile, SectionRowsAndTotalsFollowTheirLayouts)
{
    struct Case
    {
        const char* what;
        std::vector<std::tuple<int, int, std::string>> boxes;
        // Counted from 0: F4, 10 and 20 take 0 to 2, so the first section row is 3 and, after a
        // single row, its total is 4.
        int record; // which record to look at
        int pos;
        std::string expected;
    };
    // In the second case Erario's +70,00 outweighs Inps's -40,00; with Inps alone the final
    // balance would be negative and the form refused before its N sign could be seen. The point is
    // a thousands mark in "1.234,56" but a decimal one in "10.005", which rounds up to 1001 cents.
    // Erario has five boxes a row, so box 10 is the third row, sent as number 02 because the
    // second is empty. The IMU section has one deduction box, 44, and its 200,00 is looked for on
    // the second row's record.
    const std::vector<Case> cases = {
        {"debit above credit", {{Erario, 0, "6031"}, {Erario, 3, "100"}, {Erario, 4, "30"}}, 4, 43,
         "P000000000007000"},
        {"credit above debit",
         {{Erario, 0, "6031"}, {Erario, 3, "100"}, {Erario, 4, "30"}, {Inps, 0, "1300"},
          {Inps, 7, "10"}, {Inps, 8, "50"}},
         6, 43, "N000000000004000"},
        {"a decimal comma counts in full", {{Erario, 0, "6031"}, {Erario, 3, "1.234,56"}}, 3, 27,
         "000000000123456"},
        {"more decimals go to whole cents", {{Erario, 0, "6031"}, {Erario, 3, "10.005"}}, 3, 27,
         "000000000001001"},
        {"year joined to an empty instalment", {{Erario, 0, "6031"}, {Erario, 2, "2013"}}, 3, 19,
         "2013    "},
        {"rows numbered without gaps", {{Erario, 0, "6031"}, {Erario, 10, "6032"}}, 4, 13, "02"},
        {"IMU acconto and 3 properties",
         {{Imu, 0, "H501"}, {Imu, 3, "X"}, {Imu, 5, "3"}, {Imu, 9, "10"}}, 3, 61, "0010003"},
        {"IMU deduction on each row",
         {{Imu, 0, "H501"}, {Imu, 11, "F205"}, {Imu, 44, "200"}}, 4, 68, "000000000020000"},
        {"INPS period", {{Inps, 0, "1300"}, {Inps, 3, "01"}, {Inps, 4, "2014"}, {Inps, 5, "12"},
                         {Inps, 6, "2014"}},
         3, 40, "012014122014"},
        {"tax year mark", {{Contribuente, 1, "x"}}, 2, 81, "1"},
        {"no tax year mark", {{Contribuente, 1, " "}}, 2, 81, "0"},
    };
    for (const Case& c : cases) {
        RecF24 r = formaVuota();
        for (const auto& [q, i, text] : c.boxes)
            box(r, q, i, text);
        const FileF24 f = componifilef24(dati(r));
        // A refused form has no records, so the test must stop here before indexing them.
        ASSERT_EQ(f.rifiuto, "") << c.what;
        ASSERT_LT(static_cast<size_t>(c.record), f.records.size()) << c.what;
        EXPECT_EQ(at(f.records[static_cast<size_t>(c.record)], c.pos, static_cast<int>(c.expected.size())),
                  c.expected)
            << c.what;
    }
}

TEST(F24PaymentFile, AFormThatCannotBeSentAsItStandsIsRefusedWithItsReason)
{
    struct Case
    {
        std::vector<std::tuple<int, int, std::string>> boxes;
        std::string rifiuto;
    };
    // Each form is built to meet one refusal. The 100,00 credit has its code 6031, so only the
    // balance is wrong, and the IMU row's 10,00 keeps the balance positive, leaving only the
    // deduction to object to.
    const std::vector<Case> cases = {
        {{{Erario, 5 + 3, "50"}},
         "la riga 2 della sezione Erario ha degli importi ma non il codice tributo"},
        {{{Inail, 7 * 2 + 6, "5"}},
         "la riga 3 della sezione Inail ha degli importi ma non il codice sede"},
        {{{Erario, 0, "6031"}, {Erario, 4, "100"}}, "il saldo finale è negativo"},
        // The file's amounts carry no sign.
        {{{Imu, 0, "H501"}, {Imu, 9, "10"}, {Imu, 44, "-5"}},
         "la detrazione della sezione IMU è negativa"},
        {{{Contribuente, 4, "31/02/80"}},
         "la data di nascita del contribuente (31/02/80) non è una data valida"},
        {{{Contribuente, 4, "nato ieri"}},
         "la data di nascita del contribuente (nato ieri) non è una data valida"},
    };
    for (const Case& c : cases) {
        RecF24 r = formaVuota();
        for (const auto& [q, i, text] : c.boxes)
            box(r, q, i, text);
        const FileF24 f = componifilef24(dati(r));
        EXPECT_EQ(f.rifiuto, c.rifiuto);
        // A refusal leaves no partial list of records that could be written to disk.
        EXPECT_TRUE(f.records.empty()) << c.rifiuto;
    }
}

// Day comes first, with two digits for day and month. Two-digit years fall in either century: 80
// gives 1980, 12 gives 2012. Empty and unreadable texts both give an empty ymd, yet a form with no
// date is accepted while one with "nato ieri" is refused.
TEST(F24PaymentFile, TheDateOfBirthIsReadFromWhatWasTyped)
{
    struct Case
    {
        std::string typed;
        std::string ymd;
    };
    for (const Case& c : {Case{"01011980", "19800101"}, Case{"01/01/1980", "19800101"},
                          Case{"01/01/80", "19800101"}, Case{"05/03/12", "20120305"},
                          Case{"1/1/1980", ""}, Case{"32011980", ""}, Case{"", ""}})
        EXPECT_EQ(datanascitaDi(c.typed).ymd(), c.ymd) << c.typed;
}

class F24PaymentFileOnDisk : public ambtest::InstallationTest
{
};

TEST_F(F24PaymentFileOnDisk, OneErarioRowGivesEightRecordsByteForByteAndPassesTheOutsideReader)
{
    RecF24 r = formaVuota();
    box(r, Contribuente, 0, "RSSMRA80A01H501U");
    box(r, Contribuente, 2, "ROSSI");
    box(r, Contribuente, 3, "MARIO");
    box(r, Contribuente, 4, "01011980");
    box(r, Contribuente, 5, "M");
    box(r, Contribuente, 6, "ROMA");
    box(r, Contribuente, 7, "RM");
    box(r, Contribuente, 8, "MILANO");
    box(r, Contribuente, 9, "MI");
    box(r, Contribuente, 10, "VIA ROMA 1");
    box(r, Erario, 0, "6031");
    box(r, Erario, 2, "2014");
    box(r, Erario, 3, "1234.56");
    const FileF24 f = componifilef24(dati(r));
    ASSERT_EQ(f.rifiuto, "");
    vb::Err err;
    const std::string path = root() + "/f24.txt";
    ASSERT_TRUE(scrivifilef24(err, path, f));

    // The fixture, field by field from the record tables.
    auto rec = [](std::initializer_list<std::pair<int, std::string>> fields) {
        // Starting from 120 blanks, each text overwrites as many characters as it has, so the
        // length holds as long as no field runs past the end. Gaps between fields are thereby
        // checked to be blank.
        std::string s(120, ' ');
        for (const auto& [pos, text] : fields)
            s.replace(static_cast<size_t>(pos - 1), text.size(), text);
        return s + "\r\n";
    };
    const std::string saldo = "000000000123456", zero(15, '0');
    // Eight records of 122 bytes with their CR LF. The single row of 1234,56 comes back as 123456
    // cents in the row, its total, record 50-01 and the closing record, whose count is 0000008.
    const std::string expected =
        rec({{2, "F4ABCDE03069050314AZIENDA DI PROVA"}, {105, "2$ABCDE"}, {114, "E"}}) +
        rec({{2, "100000001RSSMRA80A01H501UROSSI"}, {51, "MARIO"}, {71, "MROMA"}, {97, "RM19800101"},
             {107, "0000001"}}) +
        rec({{2, "200000001MILANO"}, {36, "MIVIA ROMA 1"}, {73, "201403050"}}) +
        rec({{2, "400000001" "01" "01" "6031" "2014    "}, {27, saldo + zero}}) +
        rec({{2, "400000001" "02"}, {13, saldo + zero + "P" + saldo}}) +
        rec({{2, "500000001" "01" "03069" "01234" "000012345678" "X" + saldo + "0"},
             {54, "CRDCRD80A01H501X" "2" "20140305" + zero},
             {96, "3"}}) +
        rec({{2, "500000001" "02" "CRDCRD80A01H501X"}, {33, "0306901234"}, {63, "1"}}) +
        rec({{2, "EFABCDE03069050314AZIENDA DI PROVA"}, {46, "0000001" + saldo + zero + "0000008"},
             {114, "E"}});
    EXPECT_EQ(readBytes(path), expected);

    const std::string reader = std::string(AMBKF24_TEST_DATA) + "/check_f24_file.py";
    // Needs python3 on the path; the script's output is discarded, so a failure shows only as a
    // non-zero status.
    EXPECT_EQ(std::system(("python3 " + reader + " " + path + " > /dev/null").c_str()), 0);
}

// Amounts are typed with both decimal marks, and Inail boxes from 25 on fill the other bodies'
// row, which forms a section of its own with its own total.
TEST_F(F24PaymentFileOnDisk, TheOutsideReaderChecksAFileOfEverySection)
{
    RecF24 r = formaVuota();
    for (auto [q, i, t] : std::vector<std::tuple<int, int, std::string>>{
             {Erario, 0, "6031"}, {Erario, 3, "500"}, {Erario, 5, "1001"}, {Erario, 9, "20,5"},
             {Inps, 0, "1300"}, {Inps, 7, "300"}, {Regioni, 0, "08"}, {Regioni, 4, "40.25"},
             {Imu, 0, "H501"}, {Imu, 9, "70"}, {Inail, 0, "12345"}, {Inail, 5, "12"},
             {Inail, 25 + 2, "POS1"}, {Inail, 25 + 7, "15"}, {Inail, 25 + 8, "1"}})
        box(r, q, i, t);
    const FileF24 f = componifilef24(dati(r));
    ASSERT_EQ(f.rifiuto, "");
    vb::Err err;
    const std::string path = root() + "/tutte.txt";
    ASSERT_TRUE(scrivifilef24(err, path, f));
    const std::string reader = std::string(AMBKF24_TEST_DATA) + "/check_f24_file.py";
    EXPECT_EQ(std::system(("python3 " + reader + " " + path + " > /dev/null").c_str()), 0);
    // Three opening records, Erario's two rows and total, a row and a total for each of the other
    // five sections, and three closing records: 19.
    EXPECT_EQ(f.records.size(), 3u + 3 + 2 + 2 + 2 + 2 + 2 + 3);
}

} // namespace
