#include "shell/ambrelo/tests/shell_fixture.h"

#include "shell/ambrelo/menu_table.h"
#include "shell/ambrelo/zulselazi.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using shelltest::ShellTest;

class CompanyChoice : public ShellTest
{
protected:
    // Opens the selection, runs `inside` while it is shown, and waits for it to close.
    void choose(std::function<void(ambrelo::Zulselazi&)> inside)
    {
        shelltest::whenShown(host, program->zulselazi(),
                             [this, inside] { inside(program->zulselazi()); });
        main().Image2.click();
    }
};

TEST_F(CompanyChoice, GridListsTheCompaniesAndMarksTheOneInUse)
{
    installation().addCompany(5, "BIANCHI SRL", 2025);
    startWithoutUsers();
    main().setCompanyBox(5, installation().companyLine("BIANCHI SRL", 2025));
    int rows = 0;
    std::string row1, row2, year2;
    forms::Color colour0 = 0, colour1 = 0;
    choose([&](ambrelo::Zulselazi& w) {
        rows = w.elenco.rows();
        row1 = w.elenco.textMatrix(1, 0);
        row2 = w.elenco.textMatrix(2, 1);
        year2 = w.elenco.textMatrix(2, 2);
        colour0 = w.elenco.cellBackColorAt(1, 1);
        colour1 = w.elenco.cellBackColorAt(2, 1);
        w.bottone.click(); // "Esci"
    });
    EXPECT_EQ(rows, 26);
    EXPECT_EQ(row1, "000");
    EXPECT_EQ(row2, "BIANCHI SRL");
    EXPECT_EQ(year2, "2025");
    EXPECT_NE(colour0, ambrelo::Zulselazi::inUseColor);
    EXPECT_EQ(colour1, ambrelo::Zulselazi::inUseColor);
    EXPECT_EQ(program->attesaform, 0);
    EXPECT_EQ(main().selazienda.caption(), "005 BIANCHI SRL"); // "Esci" changes nothing
}

TEST_F(CompanyChoice, ChoosingARowChangesTheCompanyThatModulesReceive)
{
    installation().addCompany(12, "VERDI SNC", 2023);
    startWithoutUsers();
    choose([](ambrelo::Zulselazi& w) {
        w.elenco.userClickCell(0, 0); // the header: nothing
        w.elenco.userClickCell(5, 0); // an empty row: nothing
        EXPECT_TRUE(w.visible());
        w.elenco.userClickCell(2, 1);
    });
    EXPECT_EQ(main().selazienda.caption(), "012 VERDI SNC");
    EXPECT_EQ(main().selazienda2.caption(), "2023");
    EXPECT_EQ(program->aziendacorrente, 12);
    main().menu("x_ambcli").click();
    EXPECT_EQ(started.back(), "\\ambwin\\ambwin\\ambcli " + token() + "0120");
}

TEST_F(CompanyChoice, SortingByNameAndBackByCode)
{
    installation().addCompany(9, "ZETA SPA");
    installation().addCompany(10, "ALFA SRL");
    startWithoutUsers();
    std::vector<std::string> byName, byCode;
    choose([&](ambrelo::Zulselazi& w) {
        w.srx[1].click();
        for (int r = 1; r <= 3; ++r)
            byName.push_back(w.elenco.textMatrix(r, 0));
        w.srx[0].click();
        for (int r = 1; r <= 3; ++r)
            byCode.push_back(w.elenco.textMatrix(r, 0));
        EXPECT_EQ(w.elenco.rows(), 26);
        w.bottone.click();
    });
    EXPECT_EQ(byName, (std::vector<std::string>{"010", "000", "009"}));
    EXPECT_EQ(byCode, (std::vector<std::string>{"000", "009", "010"}));
}

TEST_F(CompanyChoice, CompanyMenuRefusals)
{
    startWithoutUsers();
    const std::string a = "Selezionare una azienda con codice inferiore a 990 prima di richiamare "
                          "questa funzione.";
    const std::string b = "Selezionare una azienda con codice diverso da 000 prima di richiamare "
                          "questa funzione.";
    int shown = 0;
    for (const char* f : {"zulcrea", "duplicaazienda", "eliminaazienda"})
        program->registerForm(f, [&shown](ambrelo::Program&) { ++shown; });
    struct Case
    {
        int company;
        int item;
        const char* message; // nullptr: the function runs
    };
    const Case cases[] = {
        {995, 3, "A"}, {995, 4, "A"},   {990, 3, nullptr}, {0, 4, "B"},
        {0, 6, "B"},   {0, 5, nullptr}, {5, 6, nullptr},   {995, 1, nullptr},
    };
    for (const Case& c : cases) {
        main().setCompanyBox(c.company, "PROVA");
        const int before = shown;
        if (c.message)
            host.answerNext(forms::MsgResult::Ok, std::string(c.message) == "A" ? a : b);
        main().menu(ambrelo::menuKey("m_azi", c.item)).click();
        EXPECT_EQ(shown, before + (c.message ? 0 : 1)) << c.company << " " << c.item;
        if (!c.message && c.item <= 4) {
            EXPECT_EQ(program->modoazienda, c.item);
        }
    }
}

TEST_F(ShellTest, FormsOfOtherSubsystemsNotYetThereAnswerPlainly)
{
    startWithoutUsers();
    host.answerNext(forms::MsgResult::Ok,
                    "Funzione non ancora disponibile in questa versione di Ambrelo");
    main().menu("x_tab").click();
    int kind = 0;
    program->registerForm("zullay", [&kind](ambrelo::Program& p) { kind = p.tipofunzione; });
    main().menu("x_lof").click();
    EXPECT_EQ(kind, 10);
    program->registerForm("ambchi", [&kind](ambrelo::Program& p) {
        kind = p.tipofunzione * 10 + p.primaattivazione;
    });
    program->primaattivazione = 1;
    main().menu("x_ambchb").click();
    EXPECT_EQ(kind, 10);
}

// The forms of the libraries that have landed open from their menu items.
TEST_F(ShellTest, LinkedFormsOpenFromTheirMenuItems)
{
    startWithoutUsers();
    std::vector<std::pair<const char*, const char*>> items;
#ifdef AMB_HAVE_SHELLSETTINGS
    items.insert(
        items.end(),
        {{"x_impo", "zultimp"}, {"x_cau", "zultcau"}, {"x_vet", "zultvet"}, {"x_usr", "zultpwd"}});
#endif
#ifdef AMB_HAVE_SHELLTABLES
    items.insert(items.end(), {{"x_iva", "zultiva"}, {"x_pag", "zultpag"}, {"x_ban", "zultban"}});
#endif
    if (items.empty())
        GTEST_SKIP() << "no form library linked";
    for (const auto& [item, form] : items) {
        main().menu(item).click();
        const forms::Form* f = program->app().findForm(form);
        ASSERT_NE(f, nullptr) << form;
        EXPECT_TRUE(f->visible()) << form;
    }
}

} // namespace

namespace {

using shelltest::ShellTest;

TEST_F(ShellTest, WithoutACompaniesListTheFirstCompanyIsCreatedBeforeTheStartGoesOn)
{
    std::remove(programFile("ambrelo.azi").c_str());
    makeProgram();
    int mode = -1;
    program->registerForm("zulcrea", [this, &mode](ambrelo::Program& p) {
        mode = p.modoazienda;
        // The company window reports into the company box and ends the wait when it closes.
        host.atDoEvents([&p] {
            p.ambxelo().selazienda.setCaption("000 NUOVA SRL");
            p.ambxelo().selazienda2.setCaption("2026");
            p.attesaform = 0;
        });
    });
    shelltest::whenShown(host, program->zulchkp(),
                         [this] { program->zulchkp().bottone[0].click(); });
    program->start();
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(main().selazienda.caption(), "000 NUOVA SRL");
    EXPECT_EQ(main().selazienda2.caption(), "2026");
    EXPECT_EQ(program->aziendacorrente, 0);
    EXPECT_TRUE(main().selazienda0.visible());
}

} // namespace
