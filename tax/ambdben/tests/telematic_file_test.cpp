// The telematic file: records A, B, one C a marked good, Z; the pairs of a module by the
// subject's and the good's fields.
#include "tax/ambdben/goods_telematic.h"
#include "common/report/telematic_record.h"
#include "platform/vb/codepage.h"
#include "platform/vb/strings.h"
#include "tax/ambdben/tests/ambdben_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

using ambdben::FileBeni;
using ambdben::FrontespizioBeni;
using amb::records::RecBene;
using amb::records::RecSoggetto;

namespace {

using Coppie = std::vector<std::pair<std::string, std::string>>;

// The pairs of a module as written from position 91.
Coppie leggiCoppie(const std::string& bytes)
{
    // A pair is 24 characters: an eight-character code and a sixteen-character value. The size
    // check reports a length that isn't a multiple of 24, and the loop then drops an incomplete
    // tail rather than reading past the end.
    Coppie out;
    EXPECT_EQ(bytes.size() % 24, 0u);
    for (std::size_t at = 0; at + 24 <= bytes.size(); at += 24)
        out.emplace_back(bytes.substr(at, 8), bytes.substr(at + 8, 16));
    return out;
}

// Keeps the codes in the order written, so comparing the result with a list checks the order of
// the pairs as well as their presence.
std::vector<std::string> codici(const Coppie& c)
{
    std::vector<std::string> out;
    for (const auto& [code, value] : c)
        out.push_back(code);
    return out;
}

// The first pair with the code decides; a later duplicate would go unseen. The text returned for a
// missing code has nine characters, so it can't be mistaken for a value read by leggiCoppie, which
// has sixteen.
std::string valore(const Coppie& c, const std::string& code)
{
    for (const auto& [k, v] : c)
        if (k == code)
            return v;
    return "(assente)";
}

// A pair written with a blank value still counts as present; only a code that was not written at
// all is absent.
bool presente(const Coppie& c, const std::string& code)
{
    return valore(c, code) != "(assente)";
}

// Fifteen blanks and a 1 fill the sixteen characters of a value: a set flag is written
// right-aligned.
const std::string flag = std::string(15, ' ') + "1";

// The front page the tests start from. Text2[0] comes out in record A, while Text2[1] comes out at
// position 1 of record B and of the C records, so the two codes differ to show a swap.
FrontespizioBeni fronte()
{
    FrontespizioBeni f;
    f.Text2[0] = ambtest::pivaB;
    f.Text2[1] = ambtest::pivaA;
    f.Text2[4] = "Rossi";
    f.Text2[5] = "Mario";
    f.text[0] = "05/06/1970";
    f.text[1] = "10/02/2014";
    // Written as F in front of the birth date in record B, which gives "F05061970".
    f.sessofor = 1;
    // Gives "2L" in record B, where the value 3 set later by the record B test gives "1D".
    f.tiposoggetto = 9;
    // With the date in text[1] these become "1 100220141": 1 for the first, a blank for the
    // second, the eight digits of the date, then 1 for the third.
    f.impegno = {true, false, true};
    return f;
}

} // namespace

// An empty result means that both codes pass. The sender's code is looked at first, and the
// message names the field to correct. The rows try a code one character short, an empty one, wrong
// check characters (01234567890 should end in 7) and a valid code in lower case with outer blanks,
// which is accepted.
TEST(GoodsTelematic, ControllacampiNamesTheFirstFailingTaxCode)
{
    struct Case
    {
        const char* fornitore;
        const char* obbligato;
        const char* esito;
    } cases[] = {
        {ambtest::pivaA, ambtest::cfPersona, ""},
        {"RSSMRA80A01H501", ambtest::cfPersona, "Codice fiscale fornitore"},
        {"", ambtest::pivaA, "Codice fiscale fornitore"},
        {"01234567890", ambtest::pivaA, "Codice fiscale fornitore"},
        {ambtest::pivaA, "RSSMRA80A01H501X", "Codice fiscale soggetto obbligato"},
        {"  rssmra80a01h501u ", ambtest::pivaB, ""},
    };
    for (const Case& c : cases) {
        FrontespizioBeni f;
        f.Text2[0] = c.fornitore;
        f.Text2[1] = c.obbligato;
        EXPECT_EQ(ambdben::controllacampi(f), c.esito) << c.fornitore << " " << c.obbligato;
    }
}

// The smallest file: three records of 1900 bytes make 5700. Each ends with "A", carriage return
// and line feed at offset 1897, so the blanks checked in Z run from 33 for 1864 characters, up to
// that ending.
TEST(GoodsTelematic, NoModuleGivesRecordsABAndZOnly)
{
    FileBeni file(fronte(), "2013", "01234567897");
    const std::string bytes = file.chiudi();
    ASSERT_EQ(bytes.size(), 5700u);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(bytes.substr(static_cast<std::size_t>(r) * 1900 + 1897, 3), "A\r\n");
    const std::string a = bytes.substr(0, 1900);
    EXPECT_EQ(a.substr(0, 1), "A");
    EXPECT_EQ(a.substr(15, 5), "BIG00");
    EXPECT_EQ(a.substr(20, 2), "01");
    EXPECT_EQ(a.substr(22, 16), std::string(ambtest::pivaB) + "     ");
    const std::string z = bytes.substr(3800, 1900);
    EXPECT_EQ(z.substr(0, 1), "Z");
    EXPECT_EQ(z.substr(15, 9), "000000001");
    EXPECT_EQ(z.substr(24, 9), "000000000");
    EXPECT_EQ(z.substr(33, 1864), std::string(1864, ' '));
}

// Record B is the second record, hence the cut of 1900 bytes at offset 1900. Offsets count from 0.
// The same front page is written twice, first as an ordinary sending and then with the kind,
// subject and surname changed.
TEST(GoodsTelematic, FrontPageRecordB)
{
    FrontespizioBeni f = fronte();
    f.Text2[2] = "PROTOCOLLO123";
    f.Text2[3] = "DOC9999";
    const std::string ordinario = FileBeni(f, "2013", "01234567897").chiudi().substr(1900, 1900);
    EXPECT_EQ(ordinario.substr(1, 16), std::string(ambtest::pivaA) + "     ");
    EXPECT_EQ(ordinario.substr(17, 8), "00000001");
    EXPECT_EQ(ordinario.substr(73, 16), "01234567897     ");
    // One character for each kind of sending, with a 1 at the chosen one: the default gives "100"
    // and tipoinvio 1 gives "010".
    EXPECT_EQ(ordinario.substr(89, 3), "100");
    // The protocols only for a sending other than the ordinary one.
    EXPECT_EQ(ordinario.substr(92, 23), std::string(23, ' '));
    EXPECT_EQ(ordinario.substr(115, 2), "2L");
    EXPECT_EQ(ordinario.substr(117, 24), "ROSSI" + std::string(19, ' '));
    EXPECT_EQ(ordinario.substr(161, 9), "F05061970");
    EXPECT_EQ(ordinario.substr(317, 1), " ");
    EXPECT_EQ(ordinario.substr(318, 4), "2013");
    EXPECT_EQ(ordinario.substr(343, 11), "1 100220141");
    f.tipoinvio = 1;
    f.tiposoggetto = 3;
    // Blanks only, not an empty string: the surname has to be trimmed before it is judged missing.
    f.Text2[4] = "  ";
    const std::string sostitutivo = FileBeni(f, "2013", "").chiudi().substr(1900, 1900);
    EXPECT_EQ(sostitutivo.substr(89, 3), "010");
    // The two protocol fields are 17 and 6 wide: thirteen characters are padded with four blanks,
    // while "DOC9999" loses its last 9.
    EXPECT_EQ(sostitutivo.substr(92, 17), "PROTOCOLLO123    ");
    EXPECT_EQ(sostitutivo.substr(109, 6), "DOC999");
    EXPECT_EQ(sostitutivo.substr(115, 2), "1D");
    // A blank surname leaves sex and birth date blank.
    EXPECT_EQ(sostitutivo.substr(161, 9), std::string(9, ' '));
}

// A person skips codes BG001011 to BG001014 and a company skips BG001004 to BG001010. The
// qualifica decides two further pairs for both: 9 gives 2 and L, 3 gives 1 and D, as in record B.
TEST(GoodsTelematic, SubjectPairsOfAPersonAndOfACompany)
{
    RecSoggetto p = ambtest::persona("ROSSI", "MARIA");
    p.sesso = "1";
    p.statoestero = "86";
    p.qualifica = "9";
    RecSoggetto c = ambtest::societa("BETA SRL");
    c.statoestero = "86";
    c.qualifica = "3";
    const Coppie persona = leggiCoppie(FileBeni::coppie(p, ambtest::auto_()));
    const Coppie societa = leggiCoppie(FileBeni::coppie(c, ambtest::auto_()));
    const std::vector<std::string> subjectPerson{"BG001001", "BG001002", "BG001003", "BG001004",
                                                 "BG001005", "BG001006", "BG001007", "BG001008",
                                                 "BG001009", "BG001010", "BG001015"};
    const std::vector<std::string> subjectCompany{"BG001001", "BG001002", "BG001003",
                                                  "BG001011", "BG001012", "BG001013",
                                                  "BG001014", "BG001015"};
    const std::vector<std::string> kp = codici(persona);
    const std::vector<std::string> kc = codici(societa);
    // The pairs of the good follow those of the subject, so only the leading ones are compared.
    // These assertions stop the test before begin() + 11 or begin() + 8 could run past the end.
    ASSERT_GE(kp.size(), 11u);
    ASSERT_GE(kc.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(kp.begin(), kp.begin() + 11), subjectPerson);
    EXPECT_EQ(std::vector<std::string>(kc.begin(), kc.begin() + 8), subjectCompany);
    // The same foreign state is filled with zeros for a person and with blanks for a company, so
    // the two forms can't be shared.
    EXPECT_EQ(valore(persona, "BG001010"), "0000000000000086");
    EXPECT_EQ(valore(societa, "BG001014"), std::string(14, ' ') + "86");
    EXPECT_EQ(valore(persona, "BG001002"), std::string(15, ' ') + "2");
    EXPECT_EQ(valore(persona, "BG001003"), "L" + std::string(15, ' '));
    EXPECT_EQ(valore(societa, "BG001002"), std::string(15, ' ') + "1");
    EXPECT_EQ(valore(societa, "BG001003"), "D" + std::string(15, ' '));
    EXPECT_EQ(valore(persona, "BG001006"), std::string(15, ' ') + "F");
    EXPECT_EQ(valore(persona, "BG001007"), "01011980        ");
    EXPECT_EQ(valore(persona, "BG001009"), "RM              ");
    EXPECT_EQ(valore(societa, "BG001011"), "BETA SRL        ");
}

// Each row changes one or two fields of the standard car through pointers to members, then lists
// the codes that must and must not appear. Codes in neither list are not checked.
TEST(GoodsTelematic, GoodPairsByUseContractKindAndAmounts)
{
    struct Case
    {
        const char* nome;
        std::string RecBene::*campo;
        const char* valore;
        std::string RecBene::*campo2;
        const char* valore2;
        std::vector<std::string> presenti;
        std::vector<std::string> assenti;
    };
    // The rows sit on both sides of the threshold: 500000 writes BG010003 and 499999 does not. The
    // points in "1.000.000" and "500.000" are thousands separators; read as decimals, those
    // amounts would fall below it. A blank type of good is written as type 5 is, with BG008001.
    const std::vector<Case> cases = {
        {"subentro", &RecBene::utilizzo, "3", &RecBene::datasubentro, "15/03/2013",
         {"BG002003", "BG002004"}, {"BG002001", "BG002002"}},
        {"non esclusivo", &RecBene::utilizzo, "2", nullptr, "", {"BG002002"},
         {"BG002001", "BG002003", "BG002004"}},
        {"finanziamento sopra soglia", &RecBene::contratto, "3", &RecBene::importofinanziamento,
         "500000", {"BG003007", "BG010001", "BG010003"}, {"BG003004", "BG010002"}},
        {"finanziamento sotto soglia", &RecBene::contratto, "3",
         &RecBene::importofinanziamento, "499999", {"BG003007", "BG010001"}, {"BG010003"}},
        {"capitalizzazione", &RecBene::contratto, "4", &RecBene::importofinanziamento,
         "1.000.000", {"BG003007", "BG010002", "BG010003"}, {"BG010001"}},
        {"caso d'uso", &RecBene::contratto, "1", nullptr, "", {"BG003005"},
         {"BG003004", "BG010001", "BG010002", "BG010003"}},
        {"corrispettivo italiano", &RecBene::corrispettivo, "500.000", nullptr, "",
         {"BG009003"}, {}},
        {"corrispettivo sotto soglia", &RecBene::corrispettivo, "499.999", nullptr, "", {},
         {"BG009003"}},
        {"altro bene", &RecBene::tipobene, "5", nullptr, "", {"BG008001"},
         {"BG004001", "BG004003"}},
        {"bene senza tipo", &RecBene::tipobene, " ", nullptr, "", {"BG008001"}, {"BG004001"}},
        {"immobile", &RecBene::tipobene, "4", &RecBene::comune, "BERGAMO",
         {"BG007001", "BG007002", "BG007003", "BG007004", "BG007005"}, {"BG004003"}},
        {"unità da diporto", &RecBene::tipobene, "2", &RecBene::metri, "12",
         {"BG005001", "BG005002"}, {"BG004003"}},
    };
    // The good is built anew for each row, so a field set by one case can't leak into the next. A
    // null campo2 means the row changes a single field.
    for (const Case& c : cases) {
        RecBene b = ambtest::auto_();
        b.*c.campo = c.valore;
        if (c.campo2)
            b.*c.campo2 = c.valore2;
        const Coppie coppie = leggiCoppie(FileBeni::coppie(ambtest::persona("A", "B"), b));
        // 27 pairs take 648 characters; starting at offset 90 they end at 738, far before the
        // record ending at 1897.
        EXPECT_LE(coppie.size(), 27u) << c.nome;
        for (const std::string& k : c.presenti)
            EXPECT_TRUE(presente(coppie, k)) << c.nome << ": " << k;
        for (const std::string& k : c.assenti)
            EXPECT_FALSE(presente(coppie, k)) << c.nome << ": " << k;
    }
}

// Dates lose their slashes and stand at the left, amounts lose their outer blanks and stand at the
// right, and flags take the form of the constant above. BG003001 is written although its value is
// blank, so an empty field does not always drop its pair.
TEST(GoodsTelematic, ValueFormsOfTheGood)
{
    RecBene b = ambtest::auto_();
    b.utilizzo = "3";
    b.datasubentro = "15/03/2013";
    b.corrispettivo = " 1500 ";
    const Coppie c = leggiCoppie(FileBeni::coppie(ambtest::persona("A", "B"), b));
    // A 17-character chassis is written without its last character.
    EXPECT_EQ(valore(c, "BG004003"), "ZFA1234567890123");
    EXPECT_EQ(valore(c, "BG002004"), "15032013        ");
    EXPECT_EQ(valore(c, "BG003001"), std::string(16, ' '));
    EXPECT_EQ(valore(c, "BG003002"), "01012013        ");
    EXPECT_EQ(valore(c, "BG009001"), std::string(12, ' ') + "1500");
    EXPECT_EQ(valore(c, "BG002003"), flag);
    EXPECT_EQ(valore(c, "BG004001"), flag);
}

// Each value form of a field of any shape (blank, short, of the width, past it, accented) is
// the one its rule gives counting characters: as stored, cut or padded to 16; without outer
// blanks, right-aligned on blanks or zeros; dd/mm/yyyy as ddmmyyyy.
TEST(GoodsTelematic, ValueFormsOfFieldsOfEveryShapeFollowTheirRules)
{
    // The lengths surround the width of 16: 15, 16 and 19 characters, and 19 more once outer
    // blanks are removed. The accented texts tell characters from bytes, since an accented letter
    // takes two bytes in UTF-8 and one in the written code page.
    const std::vector<std::string> campi = {
        "",
        "   ",
        "RM",
        " 86 ",
        "ABCDEFGHIJKLMNO",
        "ABCDEFGHIJKLMNOP",
        "ABCDEFGHIJKLMNOPQRS",
        "  1234567890123456789 ",
        "FORL\u00cc",
        "\u00c0\u00c8\u00cc\u00d2\u00d9 \u00c0\u00c8\u00cc\u00d2\u00d9 "
        "\u00c0\u00c8\u00cc\u00d2\u00d9 X"};
    const std::vector<std::string> date = {"",         "  /  /    ", "15/03/2013",
                                           "1/2/2013", "15/03",      "15/03/2013 10:00"};
    for (const std::string& v : campi) {
        RecSoggetto s = ambtest::persona("ROSSI", "MARIA");
        s.luogonascita = v;
        s.statoestero = v;
        RecBene b = ambtest::auto_();
        b.corrispettivo = v;
        const Coppie c = leggiCoppie(FileBeni::coppie(s, b));
        // The width is applied before the conversion to the code page. Cutting the UTF-8 bytes
        // instead would shorten accented text too early and could split a letter.
        EXPECT_EQ(valore(c, "BG001008"), vb::toCp1252(vb::left(vb::padRight(v, 16), 16))) << v;
        EXPECT_EQ(valore(c, "BG001010"), amb::report::campoDestra(v, 16, '0')) << v;
        EXPECT_EQ(valore(c, "BG009001"), amb::report::campoDestra(v, 16)) << v;
    }
    for (const std::string& v : date) {
        RecSoggetto s = ambtest::persona("ROSSI", "MARIA");
        s.datanascita = v;
        const Coppie c = leggiCoppie(FileBeni::coppie(s, ambtest::auto_()));
        // Only a date that is blank after trimming gives sixteen blanks. The empty mask "  /  /
        // " still holds its slashes, so it goes through campoData8 like a typed date.
        const std::string attesa = vb::trim(v).empty()
                                       ? std::string(16, ' ')
                                       : vb::padRight(amb::report::campoData8(v), 16);
        EXPECT_EQ(valore(c, "BG001007"), attesa) << v;
    }
}

// A, B, three C and Z make six records. Counting from 0, module m is record m + 1 and Z is record
// 5, whose nine digits at offset 24 give the number of modules.
TEST(GoodsTelematic, ModulesAreNumberedOnWithTheObligedSubjectAndProducer)
{
    FileBeni file(fronte(), "2013", "01234567897");
    const RecSoggetto s = ambtest::persona("ROSSI", "MARIO");
    for (int i = 0; i < 3; ++i)
        file.modulo(s, ambtest::auto_());
    const std::string bytes = file.chiudi();
    ASSERT_EQ(bytes.size(), 6u * 1900);
    for (int m = 1; m <= 3; ++m) {
        const std::string c = bytes.substr(static_cast<std::size_t>(m + 1) * 1900, 1900);
        EXPECT_EQ(c.substr(0, 1), "C");
        EXPECT_EQ(c.substr(1, 16), std::string(ambtest::pivaA) + "     ");
        EXPECT_EQ(c.substr(17, 8), "0000000" + std::to_string(m));
        EXPECT_EQ(c.substr(73, 17), "01234567897      ");
        EXPECT_EQ(c.substr(90, 24), "BG001001RSSMRA80A01H501U");
        EXPECT_EQ(c.substr(1897, 3), "A\r\n");
    }
    EXPECT_EQ(bytes.substr(5 * 1900 + 24, 9), "000000003");
}

// A file of many modules is kept in parts: written one after the other they are the whole file.
TEST(GoodsTelematic, ThePartsOfALargeFileAreTheWholeFile)
{
    // 1100 modules with A, B and Z make 1103 records: the last module is record 1101 and Z is
    // record 1102. The parts are views that own no bytes, so the file must outlive their use.
    FileBeni file(fronte(), "2013", "01234567897");
    const RecSoggetto s = ambtest::persona("ROSSI", "MARIO");
    for (int i = 0; i < 1100; ++i)
        file.modulo(s, ambtest::auto_());
    const std::string whole = file.chiudi();
    ASSERT_EQ(whole.size(), 1103u * 1900);
    const std::vector<std::string_view> parti = file.parti();
    EXPECT_GT(parti.size(), 2u);
    std::string joined;
    for (std::string_view p : parti)
        joined += p;
    EXPECT_EQ(joined, whole);
    EXPECT_EQ(whole.substr(1102 * 1900 + 24, 9), "000001100");
    EXPECT_EQ(whole.substr(1101 * 1900 + 17, 8), "00001100");
}

// Written as it is made, the file goes out a part at a time while modules are still added,
// no part longer than 512 records; with what fine() hands over last they are the bytes of
// the same file kept whole.
TEST(GoodsTelematic, AFileWrittenAsItIsMadeGoesOutInPartsAndIsTheSameFile)
{
    FileBeni whole(fronte(), "2013", "01234567897");
    // Declared before the file that writes into it, so it is still alive when that file is
    // destroyed. The callback copies each view into a string, because the view need not stay valid
    // after the call.
    std::vector<std::string> parti;
    FileBeni written(fronte(), "2013", "01234567897",
                     [&](std::string_view p) { parti.emplace_back(p); });
    const RecSoggetto s = ambtest::persona("ROSSI", "MARIO");
    for (int i = 0; i < 1100; ++i) {
        whole.modulo(s, ambtest::auto_());
        written.modulo(s, ambtest::auto_());
        // After i = 600 there are 601 modules, A and B: 603 records, more than one part of 512 and
        // fewer than two.
        if (i == 600) {
            EXPECT_EQ(parti.size(), 1u) << "the first part goes out once full";
        }
    }
    // After the loop 1102 records have been made. fine() adds Z and must hand over what remains as
    // exactly one further part.
    const std::size_t fuori = parti.size();
    written.fine();
    EXPECT_EQ(parti.size(), fuori + 1);
    std::string joined;
    for (const std::string& p : parti) {
        EXPECT_LE(p.size(), 512u * 1900);
        EXPECT_EQ(p.size() % 1900, 0u);
        joined += p;
    }
    EXPECT_EQ(joined, whole.chiudi());
}
