// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"
#include "purchases/ambftr/ambftec.h"
#include "purchases/ambftr/tests/ambftr_fixture.h"

#include <string>
#include <vector>

TEST_F(ReceivedProgram, WindowsKeepTheirControlsInsideWithoutCoveringEachOther)
{
    putTables();
    putSupplier(1, "ALFA SRL");
    putInvoice(1, "20240101", 1, 1);
    putOrder(1, 1, 2);
    startProgram();
    for (bool choice : {false, true}) {
        SCOPED_TRACE(choice);
        if (choice)
            reg().bottone[2].click();
        EXPECT_EQ(ambtest::layoutFaults(reg()), std::vector<std::string>{});
    }
    host.answerNext(forms::MsgResult::No, "Confermi il riordino per data di registrazione?");
    reg().bottone[5].click();
    reg().bottone[3].click();
    EXPECT_EQ(ambtest::layoutFaults(program->ambftem()), std::vector<std::string>{});
    program->ambftem().b_lista.click();
    EXPECT_EQ(ambtest::layoutFaults(program->ambsel()), std::vector<std::string>{});
    program->ambsel().indice.click();
    program->ambftem().bottone[1].click();
    ambftr::Ambftea& ed = program->ambftea();
    EXPECT_EQ(ambtest::layoutFaults(ed), std::vector<std::string>{});
    // The VAT lines' boxes stand under their headings.
    EXPECT_EQ(ambtest::headingOver(ed, ed.impon[0]), "Imponibile");
    EXPECT_EQ(ambtest::headingOver(ed, ed.ivai[0]), "Imposta");
    EXPECT_EQ(ambtest::headingOver(ed, ed.esent[0]), "Esente");
    EXPECT_EQ(ambtest::headingOver(ed, ed.iv[0]), "Codice iva");
    // Each panel, and the PDF view in place of the command bar.
    for (auto p : {ambftr::Pannello::Ritenute, ambftr::Pannello::IvaDifferita,
                   ambftr::Pannello::Spesometro, ambftr::Pannello::Imponibili}) {
        ed.mostrapannello(p);
        EXPECT_EQ(ambtest::layoutFaults(ed), std::vector<std::string>{}) << static_cast<int>(p);
    }
    ed.bottone[2].click();
    EXPECT_EQ(ambtest::layoutFaults(ed), std::vector<std::string>{});
    ed.command3d2[3].click();
    program->ambftea().bottone[5].click();
    EXPECT_EQ(ambtest::layoutFaults(program->ambftex()), std::vector<std::string>{});
    host.whenModal("ambftro", [&](forms::Form& f) {
        EXPECT_EQ(ambtest::layoutFaults(f), std::vector<std::string>{});
        program->ambftro().indice.click();
    });
    program->ambftex().comando[4].click();
    program->numregistrazione = 1;
    for (forms::Form* f : {static_cast<forms::Form*>(&program->ambftec()),
                           static_cast<forms::Form*>(&program->ambftecc())}) {
        f->show();
        EXPECT_EQ(ambtest::layoutFaults(*f), std::vector<std::string>{}) << f->name();
        f->hide();
    }
}

// The close boxes of the editor and of the windows it opens ask before they drop a received
// invoice or rows being typed; those windows go back to the editor.
TEST_F(ReceivedProgram, NoCloseBoxDropsWhatWasTypedWithoutAsking)
{
    putTables();
    putSupplier(1, "ALFA SRL");
    startProgram();
    reg().bottone[3].click();
    program->ambftem().b_lista.click();
    program->ambsel().indice.click();
    program->ambftem().bottone[1].click();
    ASSERT_TRUE(program->ambftea().visible());
    program->ambftea().bottone[5].click();
    ASSERT_TRUE(program->ambftex().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(program->ambftex(), program->ambftea(), host),
              std::vector<std::string>{})
        << "rows";
    ASSERT_TRUE(program->ambftea().visible());
    program->ambftea().bottone[3].click();
    ASSERT_TRUE(program->ambftem().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(program->ambftem(), program->ambftea(), host),
              std::vector<std::string>{})
        << "supplier";
    ASSERT_TRUE(program->ambftea().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(program->ambftea(), host), std::vector<std::string>{})
        << "editor";
}
