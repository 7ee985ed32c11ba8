#include "shell/tables/ambkfpa.h"
#include "shell/tables/fiscal_codes.h"
#include "shell/tables/testing/company_hold_check.h"
#include "shell/tables/zultban.h"
#include "shell/tables/zultiva.h"
#include "shell/tables/zultmas.h"
#include "shell/tables/zultpag.h"
#include "tables_fixture.h"

#include "platform/testing/outside_tools.h"
#include "platform/testing/planted_pipe.h"
#include "platform/testing/two_processes.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/strings.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <set>

namespace amb::tables::test {

namespace {

// The lines of the file that differ from the numbered table.
std::set<int> changedLines(const std::vector<std::string>& lines)
{
    std::set<int> out;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] != "L" + std::to_string(i + 1))
            out.insert(static_cast<int>(i + 1));
    return out;
}

} // namespace

TEST_F(TableWindowTest, EachTableWindowRewritesOnlyItsOwnLines)
{
    // Which lines each window owns, by the file's line order.
    struct Case
    {
        const char* form;
        std::function<void()> edit;
        std::function<bool(int)> owns;
    };
    const std::vector<Case> cases = {
        {"zultpag", [&] { tables.zultpag().Text1[2].userEdit("RIMESSA"); },
         [](int line) { return (line >= 93 && line <= 152) || (line >= 729 && line <= 788); }},
        {"zultban", [&] { tables.zultban().text1[0].userEdit("BANCA"); },
         [](int line) { return line >= 251 && line <= 400; }},
        {"zultmas", [&] {}, [](int line) { return line >= 153 && line <= 170; }},
        {"zultiva", [&] {},
         [](int line) {
             return line <= 92 || (line >= 641 && line <= 728);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        writeText(companyFile("ambrelo.tab"), numberedTable());
        ASSERT_TRUE(tables.show(c.form));
        c.edit();
        forms::Form* f = app.findForm(c.form);
        ASSERT_NE(f, nullptr);
        auto* button = dynamic_cast<forms::ImageButton*>(f->find("bottone", 1));
        ASSERT_NE(button, nullptr);
        button->click();
        EXPECT_FALSE(f->loaded());
        const auto lines = readText(companyFile("ambrelo.tab"));
        ASSERT_EQ(lines.size(), 930u);
        const std::set<int> changed = changedLines(lines);
        EXPECT_FALSE(changed.empty());
        for (int line : changed)
            EXPECT_TRUE(c.owns(line)) << "line " << line << ": " << lines[static_cast<size_t>(line - 1)];
    }
}

TEST_F(TableWindowTest, AnotherWindowActivatedClosesTheTableWithoutWriting)
{
    writeText(companyFile("ambrelo.tab"), numberedTable());
    const std::string before = readBytes(companyFile("ambrelo.tab"));
    other.show();
    for (const char* name : {"zultiva", "zultpag", "zultban", "zultmas"}) {
        tables.show(name);
        ASSERT_TRUE(app.findForm(name)->loaded());
        other.userActivate();
        EXPECT_FALSE(app.findForm(name)->loaded()) << name;
    }
    EXPECT_EQ(readBytes(companyFile("ambrelo.tab")), before);
}

TEST_F(TableWindowTest, VatCodesShowRatesOnlyWithAVatRateAndPackExemptionKinds)
{
    auto lines = numberedTable();
    // G1 code 1: no rate but a withholding rate; G3 row 5 a short description, no kind.
    lines[0] = "";
    lines[1] = "20";
    lines[57 + 5 * 2] = "ESENTE ART 10"; // G3 row 5 column 1 is line 68
    lines[74] = "0000000000";
    writeText(companyFile("ambrelo.tab"), lines);
    tables.show("zultiva");
    Zultiva& w = tables.zultiva();
    EXPECT_EQ(w.salesVat[0].text(), "");
    EXPECT_EQ(w.salesWithholding[0].text(), "");
    EXPECT_EQ(w.salesRegister[4].text(), "ESENTE ART 10");
    EXPECT_EQ(w.salesKind[4].listIndex(), 0);
    EXPECT_EQ(w.salesCodeLabel[0].caption(), "Codice iva 1");
    w.purchaseScroll.userScroll(4);
    EXPECT_EQ(w.purchaseCodeLabel[7].caption(), "Codice iva 11");
    w.purchaseVatKind[7].userSelect(2); // received code 11 becomes "Intra"
    w.salesKind[2].userSelect(3);       // exemption 3 "Esente"
    w.interestRate.userEdit("1");
    w.bottone[1].click();

    const auto out = readText(companyFile("ambrelo.tab"));
    ASSERT_EQ(out.size(), 930u);
    EXPECT_EQ(out[1], "20"); // kept although not shown
    EXPECT_EQ(out[74], "00000000002     ");
    const std::string row5 = out[57 + 5 * 2];
    EXPECT_EQ(row5, vb::padRight("ESENTE ART 10", 100) + std::string(99, ' ') + "*");
    const std::string row3 = out[57 + 3 * 2];
    EXPECT_EQ(row3.size(), 201u);
    EXPECT_EQ(row3[100], '3');
    EXPECT_EQ(row3.back(), '*');
    EXPECT_EQ(out[56], "L57"); // contribution description
    EXPECT_EQ(out[57], std::string("0") + "0" + std::string(18, ' ')); // switches
    const auto ilm = readText(companyFile("ambrelo.ilm"));
    ASSERT_EQ(ilm.size(), 17u);
    EXPECT_EQ(ilm[0], "1");

    tables.show("zultiva");
    EXPECT_EQ(w.salesRegister[2].text(), "L64");
    EXPECT_EQ(w.salesKind[2].listIndex(), 3);
}

TEST_F(TableWindowTest, PaymentRulesAndShiftsRoundTrip)
{
    auto lines = numberedTable();
    lines[93] = "002003004000F0100";              // row 1: an older 17-character rule
    lines[95] = "001000000000000000N0002" "15"; // row 2: December shift on, day 5
    writeText(companyFile("ambrelo.tab"), lines);
    tables.show("zultpag");
    Zultpag& w = tables.zultpag();
    EXPECT_EQ(w.sc1[0].text(), "2");
    EXPECT_EQ(w.sc4[0].text(), "");
    EXPECT_EQ(w.sc6[0].text(), "");
    EXPECT_EQ(w.fine[0].value(), forms::CheckBox::Checked);
    EXPECT_EQ(w.sc5[0].text(), "10");
    EXPECT_EQ(w.fine[16].value(), forms::CheckBox::Checked);
    EXPECT_EQ(w.text2[1].text(), "5");
    // Row 3: months 2, 3 and 4, end of month plus 10 days, "Bonifico".
    w.sc1[2].userEdit("2");
    w.sc2[2].userEdit("3");
    w.sc3[2].userEdit("4");
    w.fine[2].click();
    w.sc5[2].userEdit("10");
    w.Combo1[2].userSelect(1);
    w.fine[15].click(); // August shift on, day 7
    w.text2[0].userEdit("7");
    w.bottone[1].click();
    const auto out = readText(companyFile("ambrelo.tab"));
    EXPECT_EQ(out[93], "002003004000      F0100" "17");
    EXPECT_EQ(out[95], "001000000000000000N0002" "15");
    EXPECT_EQ(out[97], "002003004000000000F0101");
    EXPECT_EQ(out[96], "L97");
}

TEST_F(TableWindowTest, EnterOnTheLastDayBoxScrollsOneRowUpToTheLastPage)
{
    tables.show("zultpag");
    Zultpag& w = tables.zultpag();
    for (int i = 0; i < 50; ++i) {
        w.sc5[14].setFocus();
        w.sc5[14].pressKey(13);
    }
    EXPECT_EQ(w.selpag.value(), 46);
    EXPECT_TRUE(w.sc5[14].hasFocus());
}

TEST_F(TableWindowTest, BanksSplitAndJoinTheirPackedColumnsAndTheCreditorCode)
{
    auto lines = numberedTable();
    lines[250] = "BANCA UNO";
    lines[251] = "01234     RBK";
    lines[252] = "05000";
    lines[253] = "05020001";
    lines[254] = "000123*RSSMRA85T10A562SXX"; // a code longer than 16
    lines[256] = ""; // bank 2 coordinates and account empty
    lines[258] = "";
    writeText(companyFile("ambrelo.tab"), lines);
    tables.show("zultban");
    Zultban& w = tables.zultban();
    EXPECT_EQ(w.sc1[0].text(), "01234");
    EXPECT_EQ(w.sc5[0].text(), "");
    EXPECT_EQ(w.sc6[0].text(), "RB");
    EXPECT_EQ(w.sc7[0].text(), "K");
    EXPECT_EQ(w.sc31[0].text(), "05");
    EXPECT_EQ(w.sc4[0].text(), "0001");
    EXPECT_EQ(w.sc3[0].text(), "000123");
    EXPECT_EQ(w.text2.text(), "RSSMRA85T10A562S");
    // Bank 2: a group typed as 7 gets its leading zero; one SIA piece makes 13 characters.
    w.sc31[1].setFocus();
    w.sc31[1].userEdit("7");
    w.sc32[1].setFocus();
    w.sc5[1].userEdit("X");
    w.selpag.userScroll(13);
    w.text1[17].userEdit("BANCA TRENTA");
    w.selpag.userScroll(1);
    w.bottone[1].click();
    const auto out = readText(companyFile("ambrelo.tab"));
    EXPECT_EQ(out[251], "01234     RBK");
    EXPECT_EQ(out[254], "000123*RSSMRA85T10A562S");
    EXPECT_EQ(out[256], "     X       ");
    EXPECT_EQ(out[258], "07      ");
    EXPECT_EQ(out[250 + 29 * 5], "BANCA TRENTA");
}

TEST_F(TableWindowTest, AChartThereButUnreadableIsSaidNotListedAsNoAccounts)
{
    std::string tot(600, '\0');
    tot[60] = 2; // slot 6 counts two accounts
    writeBytes(companyFile("ambrelo.tot"), tot);
    const std::string con = companyFile("ambrelo.con");
    ambtest::FolderInPlace folder(con);
    host.setAutoAcknowledge(true);
    host.clearMessages();
    tables.show("zultmas");
    EXPECT_EQ(tables.zultmas().List1.listCount(), 0);
    EXPECT_TRUE(ambtest::saidOnceNaming(host, con));
    folder.restore();
}

TEST_F(TableWindowTest, DefaultAccountsLookUpTheChartAndStoreZeroPaddedCodes)
{
    auto lines = numberedTable();
    for (int i = 152; i < 170; ++i)
        lines[static_cast<size_t>(i)] = "";
    lines[154] = "51010001"; // revenue
    writeText(companyFile("ambrelo.tab"), lines);
    // Chart: two accounts; slot 6 counts them.
    std::string con;
    for (const auto& [code, text] : {std::pair{"5101000100", "RICAVI VENDITE"},
                                     std::pair{"0206000100", "CASSA"}}) {
        std::string record = vb::padRight(code, 10) + vb::padRight(text, 40);
        record.resize(150, ' ');
        con += record;
    }
    writeBytes(companyFile("ambrelo.con"), con);
    std::string tot(600, '\0');
    tot[60] = 2; // slot 6 count
    writeBytes(companyFile("ambrelo.tot"), tot);

    tables.show("zultmas");
    Zultmas& w = tables.zultmas();
    EXPECT_EQ(w.List1.listCount(), 2);
    EXPECT_EQ(w.List1.list(0), "51.01.0001 " + vb::padRight("RICAVI VENDITE", 40));
    EXPECT_EQ(w.desc[0].caption(), "RICAVI VENDITE");
    EXPECT_EQ(w.desc[12].caption(), "Conto non esistente o non definito");
    // Pick the cash account for the cash entry; type a group without its zero elsewhere.
    w.Text1[40].setFocus();
    w.List1.userSelect(1);
    EXPECT_EQ(w.Text1[42].text(), "0001");
    EXPECT_EQ(w.desc[12].caption(), vb::padRight("CASSA", 40)); // the row as picked
    w.Text1[5].setFocus();
    w.Text1[5].userEdit("1");
    w.Text1[7].setFocus();
    w.Text1[8].setFocus(); // leaves the account box: looks up
    EXPECT_EQ(w.desc[1].caption(), "Conto non esistente o non definito");
    w.bottone[2].click();
    w.Text2[0].userEdit("Emessa fattura $D");
    w.bottone[1].click();
    const auto out = readText(companyFile("ambrelo.tab"));
    EXPECT_EQ(out[152], "0000"); // empty group and ledger boxes: "00" "00"
    EXPECT_EQ(out[154], "51010001");
    EXPECT_EQ(out[156], "01000000");
    EXPECT_EQ(out[168], "02060001");
    EXPECT_EQ(out[161], vb::padRight("Emessa fattura $D", 40) +
                            vb::padRight("Descrizione non definita", 40) + "00000000");
    EXPECT_EQ(out[169], "Descrizione non definita" + std::string(16, ' '));
    EXPECT_EQ(out[171], "L172");
}

TEST(ControlloCf, FiscalCodesAndVatNumbers)
{
    struct Case
    {
        const char* text;
        int kind;
        int expected;
    };
    const Case cases[] = {
        {"RSSMRA85T10A562S", 0, 1},
        {"RSSMRA85T10A562T", 0, 0},
        {"rssmra85t10a562s", 0, 0}, // lower case is not in the tables
        {"RSSMRA85T10A562", 0, -1},
        {"00743110157", 0, 1}, // a VAT number in the fiscal-code field
        {"00743110157", 1, 1},
        {"00743110158", 1, 0},
        {"0074311015", 1, -1},
        {"00000000000", 0, 1},
        {"00000000000", 1, 1},
        {" 0743110157 ", 1, -1},
        {"", 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(controllocf(c.text, c.kind), c.expected) << c.text << " kind " << c.kind;
}

// Codes whose check character an independent implementation computed, when it is installed.
TEST(ControlloCf, AgreesWithAnIndependentImplementation)
{
    AMB_NEED(ambtest::missingPythonModule("stdnum", "python3-stdnum"));
    const char* python = ambtest::systemPython;
    const std::string script =
        std::string(python) +
        " -c \"import stdnum.it.codicefiscale as c, stdnum.it.iva as iva, stdnum.luhn as l\n"
        "for b in ['RSSMRA85T10A562','BNCLRA70A41F205','VRDGPP80E15H501','ZZZZZZ99Z99Z999']:"
        " print(b+c.calc_check_digit(b))\n"
        "for b in ['0074311015','1234567001','0123456050','9876543088']:"
        " print(b+l.calc_check_digit(b)) if iva.is_valid(b+l.calc_check_digit(b)) else None\" "
        "2>/dev/null";
    const std::vector<std::string> codes = ambtest::runCommand(script).lines;
    ASSERT_EQ(codes.size(), 8u);
    for (const std::string& code : codes) {
        const int kind = code.size() == 11 ? 1 : 0;
        EXPECT_EQ(controllocf(code, kind), 1) << code;
        std::string wrong = code;
        wrong.back() = kind == 1 ? static_cast<char>('0' + (code.back() - '0' + 1) % 10)
                                 : static_cast<char>('A' + (code.back() - 'A' + 1) % 26);
        EXPECT_EQ(controllocf(wrong, kind), 0) << wrong;
    }
}

TEST_F(TableWindowTest, ElectronicInvoiceSettingsDefaultsChecksAndRecord)
{
    host.setAutoAcknowledge(true);
    tables.show("ambkfpa");
    Ambkfpa& w = tables.ambkfpa();
    EXPECT_EQ(w.Text2[22].text(), "IT");
    EXPECT_EQ(w.Combo1.text(), "RF01 Ordinario");
    EXPECT_EQ(w.Combo3.text(), "Società di capitali");
    EXPECT_EQ(w.nfile.caption(), "C:\\");
    w.Text2[0].userEdit("ROSSI");
    w.Text2[2].userEdit("ROSSI SRL");
    w.bottone[1].click();
    EXPECT_EQ(host.lastMessage().text, "Non compilare contemporaneamente i campi 'Cognome' e "
                                       "'Nome' e il campo 'Denominazione'");
    w.Text2[0].userEdit("");
    w.bottone[1].click();
    EXPECT_EQ(vb::left(host.lastMessage().text, 22), "Il campo 'ID Codice' n");
    w.Text2[21].userEdit("RSSMRA85T10A562S");
    w.Text2[22].userEdit("it");
    w.Text2[23].userEdit("RSSMRA85T10A562T");
    w.bottone[1].click();
    EXPECT_EQ(host.lastMessage().text,
              "Il campo 'Codice fiscale' nel riquadro 'Dati fiscali' non è corretto");
    w.Text2[23].userEdit("00743110157");
    w.Text2[24].userEdit("0074311015");
    w.bottone[1].click();
    EXPECT_EQ(host.lastMessage().text,
              "Il campo 'Partita iva' nel riquadro 'Dati fiscali' non è corretto");
    EXPECT_FALSE(exists(companyFile("ambrelo.fpa")));
    w.Text2[24].userEdit("00743110157");
    w.Text2[5].userEdit("1.500,00");
    w.bottone[1].click();
    EXPECT_FALSE(w.loaded());
    const std::string rec = readBytes(companyFile("ambrelo.fpa"));
    ASSERT_EQ(rec.size(), 2421u);
    EXPECT_EQ(rec.substr(0, 5), "999IT");
    EXPECT_EQ(rec.substr(93, 14), vb::padRight("1.500.00", 14));
    EXPECT_EQ(rec.substr(67, 3), "0 2");
    EXPECT_EQ(rec.substr(107, 4), "SMLN");
    EXPECT_EQ(rec.substr(709, 1512), std::string(1512, ' '));
    EXPECT_EQ(rec.substr(2221, 3), "C:\\");
}

// A text typed in full is what the settings keep: each box takes no more than its field of the
// record holds (the capital 14, the e-mail 98), the address boxes the narrower width they show.
TEST_F(TableWindowTest, ElectronicInvoiceSettingsBoxesTakeOnlyWhatTheirFieldsHold)
{
    host.setAutoAcknowledge(true);
    tables.show("ambkfpa");
    Ambkfpa& w = tables.ambkfpa();
    w.Text2[21].userEdit("RSSMRA85T10A562S");
    w.Text2[23].userEdit("00743110157");
    w.Text2[24].userEdit("00743110157");
    struct Case
    {
        int box;
        std::string typed;
        size_t kept;
        int offset; // of the field in the record
    };
    const Case cases[] = {
        {5, "1234567890123.5", 14, 93},
        {20, std::string(60, 'a') + "@" + std::string(45, 'b') + ".it", 98, 609},
        {6, std::string(30, 'V'), 24, 311},
        {2, std::string(85, 'D'), 80, 111},
    };
    for (const Case& c : cases) {
        forms::TextBox& box = w.Text2[c.box];
        box.setFocus();
        box.setText("");
        box.type(c.typed);
        EXPECT_EQ(box.text(), c.typed.substr(0, c.kept)) << c.box;
    }
    w.bottone[1].click();
    ASSERT_FALSE(w.loaded()) << host.lastMessage().text;
    const std::string rec = readBytes(companyFile("ambrelo.fpa"));
    ASSERT_EQ(rec.size(), 2421u);
    for (const Case& c : cases)
        EXPECT_EQ(vb::rtrim(rec.substr(static_cast<size_t>(c.offset), c.kept)),
                  c.typed.substr(0, c.kept))
            << c.box;
}

TEST_F(TableWindowTest, ElectronicInvoiceSettingsKeepTheFieldsTheyDoNotShow)
{
    std::string rec(2421, ' ');
    rec.replace(33, 6, "ABC123");
    rec.replace(709, 4, "TD01");
    writeBytes(companyFile("ambrelo.fpa"), rec); // not "999": plain defaults
    tables.show("ambkfpa");
    Ambkfpa& w = tables.ambkfpa();
    EXPECT_EQ(w.Text2[22].text(), "");
    EXPECT_EQ(w.Combo3.text(), "Società di persone");
    w.Text2[21].userEdit("X");
    w.Text2[22].userEdit("IT");
    w.Text2[23].userEdit("RSSMRA85T10A562S");
    w.Text2[24].userEdit("00743110157");
    w.Text2[5].userEdit("500");
    w.bottone[1].click();
    const std::string out = readBytes(companyFile("ambrelo.fpa"));
    EXPECT_EQ(out.substr(33, 6), "ABC123");
    EXPECT_EQ(out.substr(709, 4), "TD01");
    EXPECT_EQ(out.substr(93, 6), "500.00");
    EXPECT_EQ(out.substr(69, 1), "1");
}

// What another program stored after the window read the settings stays: the window puts only
// the fields the person changed, and a field both changed is said, nothing written.
TEST_F(TableWindowTest, ElectronicInvoiceSettingsPutOnlyWhatThePersonChanged)
{
    host.setAutoAcknowledge(true);
    records::RecFatturaPA first;
    first.set(records::RecFatturaPA::marca, "999");
    first.set(records::RecFatturaPA::idPaese, "IT");
    first.set(records::RecFatturaPA::idCodice, "00743110157");
    first.set(records::RecFatturaPA::codiceFiscale, "00743110157");
    first.set(records::RecFatturaPA::partitaIva, "00743110157");
    first.set(records::RecFatturaPA::sedeIndirizzo, "VIA GARIBALDI 12");
    first.set(records::RecFatturaPA::progressivoInvio, "3");
    const std::string path = companyFile("ambrelo.fpa");
    writeBytes(path, first.bytes);
    const auto storedElsewhere = [&] {
        records::RecFatturaPA theirs = first;
        theirs.set(records::RecFatturaPA::sedeIndirizzo, "VIA MANZONI 7");
        theirs.set(records::RecFatturaPA::telefono, "02123456");
        theirs.set(records::RecFatturaPA::progressivoInvio, "9");
        writeBytes(path, theirs.bytes);
        return theirs.bytes;
    };
    const auto field = [&](records::FieldAt f) {
        records::RecFatturaPA now;
        now.bytes = readBytes(path);
        return vb::trim(now.get(f));
    };

    // The address changed here too: refused, the window stays open, the file as stored.
    tables.show("ambkfpa");
    Ambkfpa& w = tables.ambkfpa();
    ASSERT_EQ(w.Text2[6].text(), "VIA GARIBALDI 12");
    const std::string theirs = storedElsewhere();
    w.Text2[6].userEdit("CORSO COMO 1");
    host.clearMessages();
    w.bottone[1].click();
    EXPECT_TRUE(w.loaded());
    EXPECT_NE(host.lastMessage().text.find("modificate da un altro programma"), std::string::npos)
        << host.lastMessage().text;
    EXPECT_EQ(readBytes(path), theirs);
    w.unload();

    // Another field changed here: it goes in beside what the other program stored.
    writeBytes(path, first.bytes);
    tables.show("ambkfpa");
    storedElsewhere();
    w.Text2[20].userEdit("uffici@ambrelo.it");
    w.bottone[1].click();
    EXPECT_FALSE(w.loaded());
    EXPECT_EQ(field(records::RecFatturaPA::email), "uffici@ambrelo.it");
    EXPECT_EQ(field(records::RecFatturaPA::sedeIndirizzo), "VIA MANZONI 7");
    EXPECT_EQ(field(records::RecFatturaPA::telefono), "02123456");
    EXPECT_EQ(field(records::RecFatturaPA::progressivoInvio), "9");
}

// Settings that are there but cannot be read are said naming the file, and the window's
// defaults are never saved over them: a folder, a link to a file of the person who opens the
// window, a pipe (not waited on) in the file's place.
TEST_F(TableWindowTest, ElectronicInvoiceSettingsThatCannotBeReadAreSaidAndNotOverwritten)
{
    const std::string path = companyFile("ambrelo.fpa");
    const std::string person = root() + "/casa/hosts.yml";
    std::string theirs(2421, ' ');
    theirs.replace(0, 12, "999token: xy");
    writeBytes(person, theirs);
    struct Case
    {
        const char* what;
        std::function<void()> put;
        std::function<bool()> stillThere;
    };
    std::unique_ptr<ambtest::PlantedPipe> pipe;
    const Case cases[] = {
        {"a folder", [&] { std::filesystem::create_directory(path); },
         [&] { return std::filesystem::is_directory(path); }},
        {"a link", [&] { std::filesystem::create_symlink(person, path); },
         [&] { return std::filesystem::is_symlink(path); }},
        {"a pipe", [&] { pipe = std::make_unique<ambtest::PlantedPipe>(path, 5); },
         [&] { return std::filesystem::is_fifo(path); }},
    };
    host.setAutoAcknowledge(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.put();
        host.clearMessages();
        tables.show("ambkfpa");
        Ambkfpa& w = tables.ambkfpa();
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_NE(host.lastMessage().text.find(path), std::string::npos) << host.lastMessage().text;
        EXPECT_EQ(w.Text2[21].text(), "");
        w.Text2[21].userEdit("X");
        w.Text2[22].userEdit("IT");
        w.Text2[23].userEdit("RSSMRA85T10A562S");
        w.Text2[24].userEdit("00743110157");
        w.bottone[1].click();
        EXPECT_EQ(host.lastMessage().text,
                  "Il file " + path + " non è stato letto: le impostazioni non sono state salvate.");
        EXPECT_TRUE(w.loaded());
        EXPECT_TRUE(c.stillThere());
        EXPECT_EQ(readBytes(person), theirs);
        w.unload();
        if (pipe) {
            EXPECT_FALSE(pipe->waitedOn());
            pipe.reset();
        }
        std::filesystem::remove_all(path);
    }
}

// Left open while the person chooses another company, the window stays on the company it opened
// on: its confirmation writes that company's settings, nothing into the one chosen.
TEST_F(TableWindowTest, ElectronicInvoiceSettingsConfirmedAfterAnotherCompanyWasChosenStayOnTheirs)
{
    host.setAutoAcknowledge(true);
    testing::expectWindowKeepsItsCompany(
        install(), 0, 1,
        {"ambkfpa", [this] { tables.show("ambkfpa"); }, [this] { tables.ambkfpa().unload(); },
         [this]() -> forms::Form& { return tables.ambkfpa(); }},
        [this] { main.azienda = 1; },
        [this] {
            Ambkfpa& w = tables.ambkfpa();
            w.Text2[21].userEdit("X");
            w.Text2[23].userEdit("RSSMRA85T10A562S");
            w.Text2[24].userEdit("00743110157");
            w.bottone[1].click();
        });
    EXPECT_EQ(readBytes(companyFile("ambrelo.fpa")).size(), 2421u);
}

// A share writer swaps the company's folder for a link to a folder of the person once the window
// opened on it (the swap made by another process, the window going on only once it is made):
// the window's save reads the file again and writes it in the folder it opened; nothing of the
// person's is read or written.
TEST_F(TableWindowTest, AFolderSwappedForALinkOnceTheWindowOpenedItIsNotFollowed)
{
    namespace fs = std::filesystem;
    const std::string folder = install().companyFolder(0);
    const std::string real = folder + ".vera";
    const std::string person = root() + "/casa";
    std::string theirs(2421, ' ');
    theirs.replace(0, 12, "999token: xy");
    writeBytes(person + "/ambrelo.fpa", theirs);
    const auto before = testing::folderBytes(person);
    const std::string opened = root() + "/opened.step";
    const std::string swapped = root() + "/swapped.step";
    host.setAutoAcknowledge(true);
    const ambtest::TwoProcesses done = ambtest::inTwoProcesses([&](int process) {
        if (process == 2)
            return ambtest::swapFolderForLink(folder, real, person, opened, swapped);
        tables.show("ambkfpa");
        Ambkfpa& w = tables.ambkfpa();
        if (!w.loaded() || !ambtest::markStep(opened) || !ambtest::waitForStep(swapped))
            return false;
        w.Text2[21].userEdit("X");
        w.Text2[23].userEdit("RSSMRA85T10A562S");
        w.Text2[24].userEdit("00743110157");
        w.bottone[1].click();
        return !w.loaded();
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    EXPECT_EQ(testing::folderBytes(person), before);
    const std::string saved = readBytes(real + "/ambrelo.fpa");
    EXPECT_EQ(saved.size(), 2421u);
    EXPECT_NE(saved.find("RSSMRA85T10A562S"), std::string::npos);
}

// Each window holds the company from its load until it closes: a restore or a reset of any desk
// cannot start under it, and while one runs the window opens nothing.
TEST_F(TableWindowTest, EveryTableWindowHoldsTheCompanyWhileOpen)
{
    writeText(companyFile("ambrelo.tab"), numberedTable());
    std::vector<testing::HeldWindow> windows;
    for (const std::string& name : TableForms::names())
        windows.push_back({name, [this, name] { tables.show(name); },
                           [this, name] { app.findForm(name)->unload(); },
                           [this, name]() -> forms::Form& { return *app.findForm(name); }});
    testing::expectWindowsHoldTheCompany(host, install(), 0, windows);
}

// A table window writes the lines it changed over the file as it stands at the save: a line
// another program saved since the window read the file stays; one the window changed too is a
// conflict, said, and nothing is written.
TEST_F(TableWindowTest, ATableSavedAfterAnotherProgramSavedKeepsTheirLinesAndRefusesAConflict)
{
    struct Case
    {
        const char* what;
        int line;           // the line another program saves meanwhile (from 1)
        const char* theirs; // what it saves there
        bool refused;
    };
    const Case cases[] = {
        {"a bank's line, which the payment terms do not show", 300, "BANCA NUOVA", false},
        {"the description the window changes, otherwise", 97, "BONIFICO", true},
        {"the description the window changes, as the window does", 97, "RIMESSA", false},
    };
    host.setAutoAcknowledge(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeText(companyFile("ambrelo.tab"), numberedTable());
        tables.show("zultpag");
        Zultpag& w = tables.zultpag();
        ASSERT_EQ(w.Text1[2].text(), "L97");
        w.Text1[2].userEdit("RIMESSA");
        auto lines = numberedTable();
        lines[static_cast<size_t>(c.line - 1)] = c.theirs;
        writeText(companyFile("ambrelo.tab"), lines);
        host.clearMessages();
        w.bottone[1].click();
        const auto out = readText(companyFile("ambrelo.tab"));
        ASSERT_EQ(out.size(), 930u);
        EXPECT_EQ(out[static_cast<size_t>(c.line - 1)], c.theirs);
        if (c.refused) {
            ASSERT_EQ(host.messages().size(), 1u);
            EXPECT_EQ(host.lastMessage().text,
                      "Le tabelle sono state modificate da un altro programma dopo l'apertura di "
                      "questa finestra: le modifiche non sono state memorizzate. Chiudere la "
                      "finestra e riaprirla per vedere le tabelle come sono ora.");
            EXPECT_TRUE(w.loaded());
            EXPECT_EQ(out, lines);
            w.unload();
        } else {
            EXPECT_TRUE(host.messages().empty());
            EXPECT_FALSE(w.loaded());
            EXPECT_EQ(out[96], "RIMESSA");
        }
    }
}

} // namespace amb::tables::test
