#include "shell/company/tests/company_fixture.h"

#include "platform/vb/strings.h"
#include "shell/company/zulaver.h"

#include <map>

namespace amb::company::test {

namespace {

const std::string advice950 =
    "E' consigliabile non superare il limite di 950 (in alcune stampanti 920).";
const std::string commaAdvice = "E' consigliabile sosituirla con un altro carattere in quanto "
                                "potrebbe generale errori.";
const std::vector<std::string> noFinding = {"Verifica terminata.", "",
                                            "Nessun inconveniente rilevato."};
const std::string findingsEnd = "Correggete gli errori come suggerito oppure contattate il "
                                "servizio di consulenza di Zulmark per ulteriori informazioni.";

// Listing settings: four margins, one further setting, six style blocks of six lines whose
// second line is the font.
std::vector<std::string> listingSettings(const std::string& bottom, const std::string& right,
                                         const std::vector<std::string>& fonts)
{
    std::vector<std::string> lines = {"30", bottom, "30", right, "0"};
    for (size_t b = 0; b < 6; ++b) {
        lines.push_back("10");
        lines.push_back(b < fonts.size() ? fonts[b] : "Arial");
        for (int i = 0; i < 4; ++i)
            lines.push_back("0");
    }
    return lines;
}

// A layout of 100 fields of six lines; field n (from 0) has the font `fonts[n]`, "Arial"
// beyond the list.
std::vector<std::string> layout(const std::map<size_t, std::string>& fonts)
{
    std::vector<std::string> lines;
    for (size_t f = 0; f < 100; ++f) {
        const auto it = fonts.find(f);
        for (const std::string& line :
             {std::string("100"), std::string("200"), it == fonts.end() ? "Arial" : it->second,
              std::string("10"), std::string("0"), std::string("0")})
            lines.push_back(line);
    }
    return lines;
}

// A form grid: the count line, then 500 items of a text, a font and nine numbers.
std::vector<std::string> formGrid(const std::map<size_t, std::string>& fonts)
{
    std::vector<std::string> lines = {"3"};
    for (size_t item = 0; item < 500; ++item) {
        const auto it = fonts.find(item);
        lines.push_back("testo");
        lines.push_back(it == fonts.end() ? "" : it->second);
        for (int i = 0; i < 9; ++i)
            lines.push_back("0");
    }
    return lines;
}

} // namespace

class ZulaverTest : public CompanyTest
{
protected:
    std::vector<std::string> run()
    {
        company.show("zulaver");
        Zulaver& w = company.zulaver();
        w.bottone[1].click();
        return w.List1.items();
    }
};

TEST_F(ZulaverTest, SoundSettingsGiveThreeLinesAndASecondRunTheSameReport)
{
    writeText(programFile("ambrelo.tbl"), listingSettings("950", "950", {"Times New Roman"}));
    // "000/000" and empty font lines are not tested; case does not matter to the printer.
    writeText(companyFile("ambrelo.lyf"), layout({{0, "000/000"}, {1, ""}, {2, "courier new"}}));
    writeText(companyFile("ambrelo.lkf"), formGrid({{0, " 000/000 "}, {1, "Courier New"}}));
    std::vector<std::string> tab(5640, "");
    tab[0] = "22,5"; // VAT codes may hold commas
    tab[160] = "5101,0001";
    writeText(companyFile("ambrelo.tab"), tab);

    EXPECT_EQ(run(), noFinding);
    Zulaver& w = company.zulaver();
    EXPECT_EQ(w.caption(), "Verifica impostazioni");
    w.bottone[1].click();
    EXPECT_EQ(w.List1.items(), noFinding);
    w.bottone[0].click();
    EXPECT_FALSE(w.loaded());
}

TEST_F(ZulaverTest, MarginsAboveNineHundredFifty)
{
    const std::string bottom =
        "Il margine inferiore del tabulato potrebbe provocare errori in fase di stampa.";
    const std::string right =
        "Il margine destro del tabulato potrebbe provocare errori in fase di stampa. ";
    struct Case
    {
        std::string bottom, right;
        std::vector<std::string> findings;
    };
    const std::vector<Case> cases = {
        {"950", "950", {}},
        {"951", "950", {bottom, advice950, ""}},
        {"950", " 951", {right, advice950, ""}},
        {"1200", "960", {bottom, advice950, "", right, advice950, ""}},
        {"margine", "", {}}, // not a number: 0
    };
    for (const Case& c : cases) {
        writeText(programFile("ambrelo.tbl"), listingSettings(c.bottom, c.right, {}));
        std::vector<std::string> expected = c.findings;
        if (expected.empty())
            expected = noFinding;
        else
            expected.insert(expected.end(), {"Verifica terminata.", "", findingsEnd});
        EXPECT_EQ(run(), expected) << c.bottom << " " << c.right;
    }
}

TEST_F(ZulaverTest, FontsThePrinterCannotUseInListingLayoutsAndGrids)
{
    writeText(programFile("ambrelo.tbl"), listingSettings("900", "900", {"Arial", "Gotico"}));
    // Fields 3 and 7 use a missing font; field 96 lies past the 95 fields read.
    writeText(companyFile("ambrelo.lyf"),
              layout({{3, "Fantasia"}, {7, "  Fantasia  "}, {96, "Oltre"}}));
    // Kind 11 is checked, and a layout cut short in a field ends its test at that field.
    std::vector<std::string> cut = layout({{0, "Corsivo"}, {1, "Tronco"}});
    cut.resize(6 + 4);
    writeText(companyFile("ambrelo.lyj"), cut);
    writeText(companyFile("ambrelo.lkb"), formGrid({{499, "Stencil"}}));
    // A grid whose count line alone is there has no item to test.
    writeText(companyFile("ambrelo.lkv"), {"1"});

    const std::vector<std::string> expected = {
        "Il font Gotico definito nell'impostazione del tabulato non esiste oppure non è "
        "stampabile.",
        "",
        "Il font Fantasia definito nel modulo fattura non esiste oppure non è stampabile.",
        "",
        "Il font Fantasia definito nel modulo fattura non esiste oppure non è stampabile.",
        "",
        "Il font Corsivo definito nel modulo fattura proforma non esiste oppure non è "
        "stampabile.",
        "",
        "Il font Stencil definito nel modulo personalizzato documento di trasporto non esiste "
        "oppure non è stampabile.",
        "",
        "Verifica terminata.",
        "",
        findingsEnd,
    };
    EXPECT_EQ(run(), expected);
}

TEST_F(ZulaverTest, CommasInTheCheckedCodeTableGroupsOnly)
{
    std::vector<std::string> tab(5640, "");
    tab[0] = "4,5";               // G1: passed over
    tab[40] = "10,5";             // G2: passed over
    tab[56] = "Art. 8, c. 1, a)"; // G3 row 0: several commas, one finding
    tab[91] = "x,";               // G4, last line
    tab[92] = "30 gg, f.m.";      // G5 row 1, both lines
    tab[93] = "001,000";
    tab[160] = "0202,";          // G6: passed over
    tab[170] = "Vendite, merci"; // G7
    tab[399] = "IT60,X";         // G9, line 400
    tab[400] = "Vettore, srl";   // G10: not read
    tab[1000] = "60 gg, f.m.";   // part 2: not read
    writeText(companyFile("ambrelo.tab"), tab);
    const std::string g3 =
        "Nella tabella dei codici di esenzione vendite è stata inserita una ',' (virgola).";
    const std::string g4 =
        "Nella tabella dei codici di esenzione acquisti è stata inserita una ',' (virgola).";
    const std::string g5 =
        "Nella tabella dei codici di pagamento è stata inserita una ',' (virgola).";
    const std::string g7 =
        "Nella tabella della tipologia fatture è stata inserita una ',' (virgola).";
    const std::string g9 = "Nella tabella delle banche è stata inserita una ',' (virgola).";
    const std::vector<std::string> expected = {
        g3,
        commaAdvice,
        "",
        g4,
        commaAdvice,
        "",
        g5,
        commaAdvice,
        "",
        g5,
        commaAdvice,
        "",
        g7,
        commaAdvice,
        "",
        g9,
        commaAdvice,
        "",
        "Verifica terminata.",
        "",
        findingsEnd,
    };
    EXPECT_EQ(run(), expected);

    // A file that ends early is tested as far as it goes.
    tab.resize(95);
    writeText(companyFile("ambrelo.tab"), tab);
    const std::vector<std::string> shortFile = {
        g3, commaAdvice, "",          g4, commaAdvice,           "", g5,          commaAdvice,
        "", g5,          commaAdvice, "", "Verifica terminata.", "", findingsEnd,
    };
    EXPECT_EQ(run(), shortFile);
}

TEST_F(ZulaverTest, RegionalSettingsOtherThanTheItalianOnes)
{
    const std::string panel = "Verificate le impostazioni internazionali utilizzando il "
                              "pannello di controllo di Windows";
    company.zulaver().regional.separators = {',', '.'};
    company.zulaver().regional.monthFirst = true;
    const std::vector<std::string> expected = {
        "Il formato data non è corretto. ",
        panel + ".",
        "",
        "La formattazione dei numeri non è corretta. ",
        panel,
        "",
        "Verifica terminata.",
        "",
        findingsEnd,
    };
    EXPECT_EQ(run(), expected);
}

} // namespace amb::company::test
