/*
 * Drives the choice of a company, the company menu and the forms opened from menu and toolbar, and
 * checks what reaches the modules, the settings and the files on disk. The company in use is held
 * twice, in the main window's box and in aziendacorrente; a choice in the grid changes both, while
 * tests that skip the grid set what they need by hand. The AMB_HAVE_ macros decide which form
 * libraries are linked, and with them which cases and tests are built. Answers and actions on a
 * shown window are arranged before the click that needs them.
 */
#include "shell/ambrelo/tests/shell_fixture.h"

#include "common/printing/settings.h"
#include "common/menus/menu_table.h"
#include "shell/ambrelo/zulselazi.h"
#ifdef AMB_HAVE_SHELLCOMPANY
#include "shell/company/zularip.h"
#endif
#ifdef AMB_HAVE_SHELLSETTINGS
#include "shell/settings/zultimp.h"
#endif

#include <gtest/gtest.h>

#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

#include <cstdio>

namespace {

using shelltest::ShellTest;

// Reaches the selection window through the picture on the main window. The click returns only when
// the selection has closed, so whatever looks at the open window has to run from inside it.
class CompanyChoice : public ShellTest
{
protected:
    // Opens the selection, runs `inside` while it is shown, and waits for it to close.
    void choose(std::function<void(ambrelo::Zulselazi&)> inside)
    {
        // The function passed in must close the window itself, with its button or by choosing a
        // company, or the click below would go on waiting.
        shelltest::whenShown(host, program->zulselazi(),
                             [this, inside] { inside(program->zulselazi()); });
        main().Image2.click();
    }
};

TEST_F(CompanyChoice, GridListsTheCompaniesAndMarksTheOneInUse)
{
    // Company 000 is already in the installation, so 005 becomes the second line of the grid: rows
    // follow the list, not the company number.
    installation().addCompany(5, "BIANCHI SRL", 2025);
    startWithoutUsers();
    main().setCompanyBox(5, installation().companyLine("BIANCHI SRL", 2025));
    // Copied out while the window is open and compared after it has closed.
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
    // One header row and 25 rows for companies; those without a company stay empty.
    EXPECT_EQ(rows, 26);
    EXPECT_EQ(row1, "000");
    EXPECT_EQ(row2, "BIANCHI SRL");
    EXPECT_EQ(year2, "2025");
    EXPECT_NE(colour0, ambrelo::Zulselazi::inUseColor);
    EXPECT_EQ(colour1, ambrelo::Zulselazi::inUseColor);
    // Back at 0, the main program no longer waits for a form.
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
        // Row 2 is company 012, since row 1 holds 000. The click is in another column than the
        // code, and it still chooses the row and closes the window.
        w.elenco.userClickCell(2, 1);
    });
    EXPECT_EQ(main().selazienda.caption(), "012 VERDI SNC");
    EXPECT_EQ(main().selazienda2.caption(), "2023");
    EXPECT_EQ(program->aziendacorrente, 12);
    main().menu("x_ambcli").click();
    // The module receives the token, the company in three digits and a final 0: company 12 gives
    // "0120".
    EXPECT_EQ(started.back(), "\\ambwin\\ambwin\\ambcli " + token() + "0120");
}

// The names put 010 (ALFA) first and 009 (ZETA) last, with 000 between them, so the two orders
// differ. In both, the companies stay above the empty rows and the grid keeps its 26 rows.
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

TEST_F(CompanyChoice, SortingStripesTheRowsOnlyWhenListsAreTwoColoured)
{
    installation().addCompany(5, "BIANCHI SRL", 2025);
    startWithoutUsers();
    main().setCompanyBox(5, installation().companyLine("BIANCHI SRL", 2025));
    // The colours are taken from the settings of the company in use, so this has to be the company
    // whose record is written below.
    program->aziendacorrente = 5;
    constexpr forms::Color first = 0x00EEEEEE;
    constexpr forms::Color second = 0x00DDFFDD;
    // The colour switch of the company's general record, which the window loads when it
    // opens; then the cells of rows 1, 2 and 25 (an empty row) after a sort by code.
    auto coloursAfterSort = [this](const char* duecolori) {
        // A separate object writes the record to disk; the window can learn of the change only by
        // loading it.
        amb::printing::Settings s(install(), 5);
        s.caricaconfig();
        s.generale.duecolori = duecolori;
        s.generale.colore1 = first;
        s.generale.colore2 = second;
        vb::Err err;
        EXPECT_TRUE(s.scrivegnr(err));
        std::vector<forms::Color> colours;
        choose([&colours](ambrelo::Zulselazi& w) {
            w.srx[0].click();
            // Three cells from each of three rows give nine colours, row after row: entries 0 to 2
            // are row 1, 3 to 5 are row 2 and 6 to 8 are row 25.
            for (int r : {1, 2, 25})
                for (int c = 0; c < 3; ++c)
                    colours.push_back(w.elenco.cellBackColorAt(r, c));
            w.bottone.click();
        });
        return colours;
    };
    // Switch off: the company in use keeps its light orange, nothing is striped.
    const std::vector<forms::Color> plain = coloursAfterSort("0");
    // An assertion that stops the test, because the entry at index 3 is read next; it is the first
    // cell of row 2, the company in use.
    ASSERT_EQ(plain.size(), 9u);
    EXPECT_EQ(plain[3], ambrelo::Zulselazi::inUseColor);
    for (forms::Color c : plain) {
        EXPECT_NE(c, first);
        EXPECT_NE(c, second);
    }
    // Switch on: odd rows the second colour, even rows the first, over the light orange.
    const std::vector<forms::Color> expected = {second, second, second, first, first,
                                                first,  second, second, second};
    EXPECT_EQ(coloursAfterSort("1"), expected);
}

// Each item has its own limits: 995 is refused for items 3 and 4 but accepted for 1, and 000 is
// refused for 4 and 6 but accepted for 5.
TEST_F(CompanyChoice, CompanyMenuRefusals)
{
    startWithoutUsers();
    const std::string a = "Selezionare una azienda con codice inferiore a 990 prima di richiamare "
                          "questa funzione.";
    const std::string b = "Selezionare una azienda con codice diverso da 000 prima di richiamare "
                          "questa funzione.";
    int shown = 0;
    // These functions take the place of the real forms and only count, so nothing is created,
    // copied or deleted whatever the item.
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
        // An answer is queued only where a refusal is expected.
        if (c.message)
            host.answerNext(forms::MsgResult::Ok, std::string(c.message) == "A" ? a : b);
        main().menu(amb::menus::menuKey("m_azi", c.item)).click();
        EXPECT_EQ(shown, before + (c.message ? 0 : 1)) << c.company << " " << c.item;
        // Items 1 to 4 open the same form and differ by modoazienda, which must equal the item;
        // items 5 and 6 have forms of their own.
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
    // No form is registered under this name, so the person gets a plain message instead.
    program->showForm("zulnessuna");
    int kind = 0;
    // The form learns its variant from tipofunzione, which is set before it is called: this item
    // passes 10.
    program->registerForm("zullay", [&kind](ambrelo::Program& p) { kind = p.tipofunzione; });
    main().menu("x_lof").click();
    EXPECT_EQ(kind, 10);
    // Both values are packed into one number. The expected 10 is 1 * 10 + 0: variant 1, with
    // primaattivazione back at 0 although it was set to 1 before the click.
    program->registerForm("ambchi", [&kind](ambrelo::Program& p) {
        kind = p.tipofunzione * 10 + p.primaattivazione;
    });
    program->primaattivazione = 1;
    main().menu("x_ambchb").click();
    EXPECT_EQ(kind, 10);
}

// The forms of the libraries that have landed open from their menu items and the toolbar,
// each in the variant its item asks for.
TEST_F(ShellTest, LinkedFormsOpenFromTheirMenuItems)
{
    installation().addCompany(5, "BIANCHI SRL", 2025);
    startWithoutUsers();
    main().setCompanyBox(5, installation().companyLine("BIANCHI SRL", 2025));
    program->aziendacorrente = 5;
    struct Case
    {
        std::string item; // a menu item, or "toolbar:" and a toolbar command
        const char* form;
        const char* caption;
    };
    // Filled step by step, so that only forms whose libraries are linked are asked for.
    std::vector<Case> cases;
#ifdef AMB_HAVE_SHELLSETTINGS
    cases.insert(cases.end(), {{"x_impo", "zultimp", "Impostazioni generali"},
                               {"x_tip", "zultbil", "Tabella tipologia fatture"},
                               {"x_cau", "zultcau", "Tabella causali di magazzino"},
                               {"x_vet", "zultvet", "Tabella vettori"},
                               {"x_cas", "zultcas", "Collegamento a registratore di cassa"},
                               {"x_usr", "zultpwd", "Tabella utenti"}}); // nobody identified: opens
#endif
#ifdef AMB_HAVE_SHELLTABLES
    cases.insert(cases.end(), {{"x_iva", "zultiva", "Tabella codici iva"},
                               {"x_mas", "zultmas", "Tabella codici contabili"},
                               {"x_pag", "zultpag", "Tabella modalità di pagamento"},
                               {"x_ban", "zultban", "Tabella banche"},
                               {"x_fpa", "ambkfpa", nullptr},
                               {"x_tab", "zulttab", "Impostazione marginatura tabulati"},
                               {"x_num", "zulnum", "Numerazione registri"},
                               {"x_etic", "zulteti", "Impostazione marginatura etichetta"},
                               {"x_etib", "zulteti", "Impostazione marginatura etichetta"}});
#endif
#if defined(AMB_HAVE_SHELLTABLES) && defined(AMB_HAVE_SHELLCOMPANY)
    cases.insert(cases.end(), {{"x_res", "zularip", "Ripristino copie di backup"},
                               {"toolbar:*restore", "zularip", "Ripristino copie di backup"},
                               {"x_ver", "zulaver", "Verifica impostazioni"},
                               {"x_let", "zulalet", nullptr},
                               {"x_bem", "zulabem", nullptr},
                               {"x_pro", "zulaind", "Variazione indici"},
                               {"x_azz", "zulaazz", "Azzeramento archivi"},
                               {"x_bak", "zulabak", "Copie di backup"},
                               {"toolbar:*backup", "zulabak", "Copie di backup"},
                               {"m_azi(1)", "zulcrea", "Creazione nuova azienda"},
                               {"m_azi(2)", "zulcrea", "Modifica dati azienda"},
                               {"m_azi(3)", "zulcrea", "Duplicazione azienda"},
                               {"m_azi(4)", "zulcrea", "Eliminazione azienda"}});
#endif
    // The same form "ambchi" appears twice; the caption alone tells whether the item asked for the
    // balance sheet accounts or the profit and loss accounts.
    cases.insert(cases.end(), {{"x_ambchi", "ambchi", "Chiusura automatica conti patrimoniali"},
                               {"x_ambchb", "ambchi", "Chiusura automatica conti economici"},
                               {"x_ambape", "ambape", "Apertura automatica conti patrimoniali"},
                               {"x_ambchk", "ambchk", "Controllo contabile"}});
    if (cases.empty())
        GTEST_SKIP() << "no form library linked";
    // Messages from the start are dropped, so that the check after the loop judges only what the
    // cases produced.
    host.clearMessages();
    for (const Case& c : cases) {
        // The form of the case before goes when another window becomes active; a form that
        // stayed open from an earlier case is closed here, so that its new loading is seen.
        if (forms::Form* open = program->app().findForm(c.form); open && open->loaded())
            open->unload();
        if (c.item.rfind("toolbar:", 0) == 0) {
            // Puts the command in entry 1 of the toolbar table and points button 0 at that entry,
            // then runs the button's handler directly. Dropping the 8 characters of "toolbar:"
            // leaves the command, for example "*restore".
            main().tabbottoni[1] = {"*", "", c.item.substr(8), ""};
            main().entryOfButton[0] = 1;
            main().bottoni1_Click(0);
        } else {
            main().menu(c.item).click();
        }
        const forms::Form* f = program->app().findForm(c.form);
        // Stops the test if the form is missing, since the pointer is used just below.
        ASSERT_NE(f, nullptr) << c.item;
        EXPECT_TRUE(f->visible()) << c.item;
        // A case without a caption checks only that the form is visible.
        if (c.caption) {
            EXPECT_EQ(f->caption(), c.caption) << c.item;
        }
    }
    // None answered "not yet available".
    for (const auto& m : host.messages())
        EXPECT_EQ(m.text.find("non ancora disponibile"), std::string::npos) << m.text;
}

#ifdef AMB_HAVE_SHELLSETTINGS
// The general settings form changes the main program's own printing settings, as loaded for
// the company in use, not a copy of its own: the main program sees the change at once.
TEST_F(ShellTest, GeneralSettingsChangeTheMainProgramsPrintingSettings)
{
    installation().addCompany(5, "BIANCHI SRL", 2025);
    startWithoutUsers();
    main().setCompanyBox(5, installation().companyLine("BIANCHI SRL", 2025));
    program->aziendacorrente = 5;
    // Loads the settings for company 5, so it must follow the change of aziendacorrente.
    program->caricaconfig();
    ASSERT_NE(program->printing(), nullptr);
    // The starting value has to be 0, or the 1 found after the click would prove nothing.
    ASSERT_EQ(program->printing()->generale.autoscorporo, 0);

    main().menu("x_impo").click();
    auto* form = dynamic_cast<amb::settings::Zultimp*>(program->app().findForm("zultimp"));
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->visible());
    form->scorporo.click();
    form->bottone[1].click();

    EXPECT_EQ(program->printing()->generale.autoscorporo, 1);
    // A fresh object loads the company's record again, which shows that the change was stored and
    // not only made in memory.
    amb::printing::Settings stored(install(), 5);
    stored.caricaconfig();
    EXPECT_EQ(stored.generale.autoscorporo, 1);
}
#endif

#if defined(AMB_HAVE_SHELLTABLES) && defined(AMB_HAVE_SHELLCOMPANY)
TEST_F(ShellTest, CompanyMenuRunsTheDuplicationAndDeletionOfCompanyMaintenance)
{
    installation().addCompany(5, "BIANCHI SRL", 2025);
    startWithoutUsers();
    main().setCompanyBox(5, installation().companyLine("BIANCHI SRL", 2025));
    program->aziendacorrente = 5;
    // The duplication wants company 000 in use; with 005 it is refused and the box stays as it
    // was.
    host.answerNext(forms::MsgResult::Ok,
                    "Selezionare l'azienda 000 prima di richiamare questa funzione.");
    main().menu("m_azi(5)").click();
    EXPECT_EQ(main().selazienda.caption(), "005 BIANCHI SRL");

    host.answerNext(forms::MsgResult::Yes); // the deletion's question
    main().menu("m_azi(6)").click();
    // The company deleted was the one in use, so the main program falls back to 000, in the box
    // and in aziendacorrente alike.
    EXPECT_EQ(vb::left(main().selazienda.caption(), 4), "000 ");
    EXPECT_EQ(program->aziendacorrente, 0);
    EXPECT_EQ(readText(programFile("ambrelo.azi"))[5], "*");
    main().menu("x_ambcli").click();
    EXPECT_EQ(started.back(), "\\ambwin\\ambwin\\ambcli " + token() + "0000");
}

// The restore is refused while a module of the company runs, one this main program started or
// one an earlier run left, named as the person knows it; a module of another company is no
// matter.
TEST_F(ShellTest, TheRestoreRefusesWhileAModuleOfTheCompanyRuns)
{
    installation().addCompany(995, "DUPLICATO");
    // The two copies differ in content, so reading the file of company 000 tells whether the
    // restore took place.
    writeBytes(companyFile("ambrelo.cli", 995), "old data");
    writeBytes(companyFile("ambrelo.cli"), "live data");
    startWithoutUsers();
    main().menu("x_ambdep").click();
    // "0070" is company 007 and so must not hinder the restore. The next one, "0000", belongs to
    // company 000 and is started past the launcher, like a module left by an earlier run.
    starter->run("ambiva", {token() + "0070"}, 1);
    const int leftOver = starter->run("ambbil", {token() + "0000"}, 1);
    // The restore from the duplicate 995, with what it ends by saying.
    const auto restore = [this](const std::string& said) {
        main().menu("x_res").click();
        forms::Form* shown = program->app().findForm("zularip");
        ASSERT_NE(shown, nullptr);
        auto& w = static_cast<amb::company::Zularip&>(*shown);
        w.copia[7 + 4].click();
        // The question is read from the window after the copy has been ticked, so that the
        // expected text fits this choice.
        host.answerNext(forms::MsgResult::Yes, w.question());
        host.answerNext(forms::MsgResult::Ok, said);
        w.bottone[1].click();
        // Closed each time, so that the second restore starts from a newly loaded window.
        w.unload();
    };
    restore("Prima di procedere al ripristino delle copie di backup è necessario chiudere i "
            "programmi di Ambrelo in uso sull'azienda 000: Gestione c/depositi, Gestione "
            "bilanci.");
    EXPECT_EQ(readBytes(companyFile("ambrelo.cli")), "live data");

    starter->end(leftOver);
    // The first process on the starter's list is the module opened from the menu. The one of
    // company 007 goes on running, and the restore still succeeds.
    starter->end(starter->processes.front().pid);
    restore("Ripristino terminato");
    EXPECT_EQ(readBytes(companyFile("ambrelo.cli")), "old data");
}

// End of work with the automatic copy switched on and never made: the copy of company
// maintenance runs, the day is recorded, then the usual question.
TEST_F(ShellTest, EndOfWorkMakesTheAutomaticCopyOfCompanyMaintenance)
{
    // Something recognisable for the copy to contain: twelve bytes, compared with the copied file
    // afterwards.
    writeBytes(companyFile("ambrelo.tot"), std::string(12, '\x01'));
    writeText(programFile("ambrelo.pry"), {"0", "1", "30", "7", "", ""});
    startWithoutUsers();
    host.answerNext(forms::MsgResult::Yes, "Non è mai stata effettuata la copia di backup "
                                           "automatica. Desideri effettuare la copia ora?");
    host.answerNext(forms::MsgResult::Yes, "Sei proprio sicuro?");
    main().menu("o_fin").click();
    EXPECT_TRUE(program->app().quitting());
    const std::string copy = install().companyFolder(0) + "/ambaz0.bkk/ambrelo.tot";
    ASSERT_TRUE(exists(copy));
    EXPECT_EQ(readBytes(copy), std::string(12, '\x01'));
    const vb::Date today = vb::today(install());
    char day[11];
    // Dates are stored as month, day, year: 5 March 2024 is "03-05-2024". That is ten characters,
    // and the eleventh place of the buffer is for the closing zero.
    std::snprintf(day, sizeof day, "%02d-%02d-%04d", today.month(), today.day(), today.year());
    EXPECT_EQ(readText(programFile("ambrelo.pry")).at(5), day);

    // The copy made today is not due again; the reminder, twelve days late, is.
    const vb::Date twelveAgo = vb::Date::fromSerial(today.serial() - 12);
    std::snprintf(day, sizeof day, "%02d-%02d-%04d", twelveAgo.month(), twelveAgo.day(),
                  twelveAgo.year());
    std::vector<std::string> pry = readText(programFile("ambrelo.pry"));
    pry[0] = "1";
    pry[2] = "7";
    pry[4] = day;
    writeText(programFile("ambrelo.pry"), pry);
    // The program is built again after the file has been changed, so that it works from the new
    // lines.
    program.reset();
    startWithoutUsers();
    host.answerNext(forms::MsgResult::No, "Sono trascorsi 12 dall'ultima copia di backup. "
                                          "Desideri effettuare la copia ora?");
    // Answering no to the last question leaves the program open, whereas the yes given earlier
    // ended it.
    host.answerNext(forms::MsgResult::No, "Sei proprio sicuro?");
    main().menu("o_fin").click();
    EXPECT_FALSE(program->app().quitting());
}
#endif

} // namespace

namespace {

using shelltest::ShellTest;

TEST_F(ShellTest, WithoutACompaniesListTheFirstCompanyIsCreatedBeforeTheStartGoesOn)
{
    // Removes the list that the installation came with, before the program is built, so the start
    // meets a folder without companies.
    std::remove(programFile("ambrelo.azi").c_str());
    makeProgram();
    // A value that the program does not use here, so the 0 expected below shows that the form was
    // really called.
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
    // Mode 0 is the creation of the first company at the start; the menu items use 1 to 4.
    EXPECT_EQ(mode, 0);
    // The start keeps what the company window reported and does not write over it when it goes on.
    EXPECT_EQ(main().selazienda.caption(), "000 NUOVA SRL");
    EXPECT_EQ(main().selazienda2.caption(), "2026");
    EXPECT_EQ(program->aziendacorrente, 0);
    EXPECT_TRUE(main().selazienda0.visible());
}

} // namespace
