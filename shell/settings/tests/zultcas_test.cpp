/*
 * Checks the cash register form, which keeps its settings in the 100 lines of ambrelo.cas. The
 * tests open the form, work its controls and read back what bottone[1] saved; bottone[2] only
 * fills the controls for the model chosen in Combo1[6], and bottone[0] closes without writing.
 * Numbered lines such as "x20" show which line feeds which box. The last test compares the boxes
 * with the captions and headings around them.
 */
#include "shell/settings/zultcas.h"

#include "settings_fixture.h"
#include "platform/testing/layout_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using amb::settings::Zultcas;

class CashRegister : public settingstest::SettingsTest
{
protected:
    Zultcas& form() { return settingsForms->zultcas(); }
    std::string cas() const { return companyFile("ambrelo.cas"); }
    void open() { ASSERT_TRUE(settingsForms->show("zultcas")); }
    void preset(const std::string& model)
    {
        form().Combo1[6].userSelect(form().Combo1[6].findItem(model));
        form().bottone[2].click();
    }
};

TEST_F(CashRegister, AFileShorterThan100LinesOpensWithTheDefaults)
{
    // One line too short, so none of it is used: its first line is "1", which would select
    // porta[0], yet porta[4] comes up selected.
    writeText(cas(), numbered("", 99));
    open();
    EXPECT_TRUE(form().porta[4].value());
    EXPECT_TRUE(form().flag[2].value());
    EXPECT_EQ(form().capo.value(), 0);
    EXPECT_EQ(form().prezzi.value(), 1);
    EXPECT_EQ(form().Text1[0].text(), "");
    EXPECT_EQ(form().Combo1[0].listIndex(), 0);
    EXPECT_EQ(form().Combo1[6].text(), "Sarema  (POS1)");
    form().bottone[1].click();
    const std::vector<std::string> lines = readText(cas());
    ASSERT_EQ(lines.size(), 100u);
    // porta[4], the choice for no register, is stored as 0.
    EXPECT_EQ(lines[0], "0");
    EXPECT_EQ(lines[1], "2");
    EXPECT_EQ(lines[20], " 0") << "an empty choice line reads as choice 0";
    EXPECT_EQ(lines[55], "1");
    EXPECT_EQ(lines[56], "");
}

TEST_F(CashRegister, SavingAndReopeningGivesBackEveryValueAndKeepsTheUnusedLines)
{
    std::vector<std::string> lines = numbered("x", 100);
    // A connected port is stored as its index plus 1, so 3 selects porta[2]. The next line holds
    // the flag index itself, so 4 selects flag[4].
    lines[0] = "3";
    lines[1] = "4";
    lines[20] = "9";
    lines[21] = " 5";
    lines[53] = "1";
    writeText(cas(), lines);
    open();
    EXPECT_TRUE(form().porta[2].value());
    EXPECT_TRUE(form().flag[4].value());
    EXPECT_EQ(form().Combo1[0].listIndex(), -1) << "a choice of 9 selects nothing";
    EXPECT_EQ(form().Combo1[1].listIndex(), 5);
    EXPECT_EQ(form().capo.value(), 1);
    EXPECT_EQ(form().Text1[17].text(), "x20");
    EXPECT_EQ(form().Text1[44].text(), "x53");
    EXPECT_EQ(form().Text2[11].text(), "x92");

    form().Text1[10].userEdit("  9 ");
    form().Text2[0].userEdit("123");
    form().porta[0].click();
    form().Combo1[2].userSelect(6);
    form().Text1[0].pressKey(13);
    EXPECT_TRUE(form().Text1[1].hasFocus());
    form().bottone[1].click();

    const std::vector<std::string> saved = readText(cas());
    ASSERT_EQ(saved.size(), 100u);
    EXPECT_EQ(saved[0], "1");
    EXPECT_EQ(saved[1], "4");
    EXPECT_EQ(saved[12], "  9 ") << "boxes are written as typed";
    // The 9 selected no item, so the save writes -1 for no selection and the 9 is lost.
    EXPECT_EQ(saved[20], "-1");
    // A choice of zero or more is written with a leading space in place of the sign, as Str does
    // in Visual Basic.
    EXPECT_EQ(saved[21], " 5");
    EXPECT_EQ(saved[22], " 6");
    EXPECT_EQ(saved[80], "123");
    for (int line = 57; line <= 80; ++line)
        EXPECT_EQ(saved[line - 1], "x" + std::to_string(line));
    for (int line = 93; line <= 100; ++line)
        EXPECT_EQ(saved[line - 1], "x" + std::to_string(line));

    open();
    // The spaces saved above are trimmed when the line is loaded.
    EXPECT_EQ(form().Text1[10].text(), "9");
    EXPECT_TRUE(form().porta[0].value());
    EXPECT_EQ(form().Combo1[2].listIndex(), 6);
}

TEST_F(CashRegister, ModelPresetsFillTheControlsAndOnlyConfirmSavesThem)
{
    open();
    preset("Sarema  (POS1)");
    EXPECT_TRUE(form().porta[1].value()) << "no register connected: COM2 is chosen";
    EXPECT_EQ(form().Text1[0].text(), "C:\\AMBWIN\\AMBWIN\\INPUT.SCR");
    EXPECT_EQ(form().Text1[1].text(), "C:\\AMBWIN\\AMBWIN\\POS1 2");
    EXPECT_EQ(form().Text1[2].text(), "1");
    EXPECT_EQ(form().Text1[17].text(), "16");
    EXPECT_EQ(form().Text1[18].text(), "plud,c[");
    EXPECT_EQ(form().Combo1[0].listIndex(), 1);
    EXPECT_EQ(form().Text1[19].text(), "],");
    EXPECT_EQ(form().Combo1[5].listIndex(), 0);
    EXPECT_EQ(form().Text1[42].text(), "cash;");
    EXPECT_TRUE(form().flag[2].value()) << "a preset keeps the window style";

    // Once a port is chosen a preset leaves it alone, so porta[3] stays selected through the next
    // two models.
    form().porta[3].click();
    preset("Olivetti  (PF)");
    EXPECT_TRUE(form().porta[3].value());
    EXPECT_EQ(form().Text1[36].text(), "CF#4");
    EXPECT_EQ(form().Text1[1].text(), "C:\\AMBWIN\\AMBWIN\\PF");

    preset("Sweda");
    EXPECT_TRUE(form().porta[3].value());
    // This model has no paths, and its preset empties what the previous one filled in, including
    // the "CF#4" in Text1[36].
    EXPECT_EQ(form().Text1[0].text(), "");
    EXPECT_EQ(form().Text1[1].text(), "");
    EXPECT_EQ(form().Text1[33].text(), ", 0");
    EXPECT_EQ(form().Text1[34].text(), "000");
    EXPECT_EQ(form().Text1[31].text(), ", 000000000");
    EXPECT_EQ(form().Text1[36].text(), "");

    preset("Rch");
    EXPECT_EQ(form().Text1[38].text(), "#");
    EXPECT_EQ(form().Text1[40].text(), "=C1");
    form().bottone[0].click();
    EXPECT_FALSE(exists(cas()));
}

// Each box stands after its caption, each group of boxes under its heading.
TEST_F(CashRegister, EachBoxShowsItsCaption)
{
    open();
    Zultcas& f = form();
    EXPECT_EQ(ambtest::layoutFaults(f), std::vector<std::string>{});
    // Takes the last of the captions found before the control. With none found it returns an empty
    // string, so the comparison fails with a message instead of calling back() on an empty vector.
    auto before = [&f](const forms::Control& c) {
        const std::vector<std::string> b = ambtest::captionsBefore(f, c);
        return b.empty() ? std::string() : b.back();
    };
    // Runs of boxes are sampled at their ends, such as Text1[2] and Text1[9] for the eight VAT
    // rates, so a caption shifted by one row shows up.
    const std::pair<const forms::Control*, std::string> boxes[] = {
        {&f.porta[0], "Porta seriale di comunicazione"},
        {&f.Text1[0], "Nome file dati da creare (compreso path)"},
        {&f.Text1[1], "Nome programma da eseguire (compreso path+args)"},
        {&f.Text1[2], "% Iva 1->reparto"},
        {&f.Text1[9], "% Iva 8->reparto"},
        {&f.Text1[10], "Esente 1->reparto"},
        {&f.Text1[17], "Esente 8->reparto"},
        {&f.Text1[42], "Codice chiusura scontrino tramite denaro contante"},
        {&f.Text1[43], "Codice chiusura scontrino tramite assegno"},
        {&f.Text1[44], "Codice chiusura scontrino tramite carta di credito (POS)"},
        {&f.Text2[0], "Ins.riga"},
        {&f.Text2[11], "Esci"},
        {&f.Combo1[6], "Imposta registratore tipo"},
    };
    for (const auto& [box, caption] : boxes)
        EXPECT_EQ(before(*box), caption) << box->name();
    // A heading is checked through a single box of its group.
    const std::pair<const forms::Control*, std::string> groups[] = {
        {&f.Text1[2], "Corrispondenze tra reparti e codici iva"},
        {&f.Text1[18], "Struttura record dati"},
        {&f.Text1[20], "Lunghezza del campo inserito dal programma"},
        {&f.Text1[36], "Codice record di testa"},
        {&f.Text1[41], "Codice record di coda"},
        {&f.Text2[0], "Codici a barre per attivare le funzioni"},
    };
    for (const auto& [box, caption] : groups)
        EXPECT_EQ(ambtest::headingOver(f, *box), caption) << box->name();
}

} // namespace
