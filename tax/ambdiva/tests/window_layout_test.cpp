// The window as laid out on its amounts, on each data page and with its folder panel open: every
// control that shows lies inside the frame that holds it and inside the window, and no two cover
// each other; and its close box, which ends the program, keeps what was typed on a data page.
#include "tax/ambdiva/tests/diva_fixture.h"

#include "common/ambivai/ambivai.h"
#include "common/archives/annual_vat_entries.h"
#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"
#include "platform/testing/saved_record.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace ambdiva;
using ambtest::DivaProgram;

TEST_F(DivaProgram, EveryPageKeepsItsControlsInsideWithoutCoveringEachOther)
{
    startProgram();
    EXPECT_EQ(ambtest::layoutFaults(form()), std::vector<std::string>{});
    for (int b : {bottoneModello, bottoneFornitore, bottoneTelematico}) {
        form().bottone[b].click();
        EXPECT_EQ(ambtest::layoutFaults(form()), std::vector<std::string>{}) << b;
        form().bottone[bottoneIndietro].click();
    }
    host.cancelNextDialog();
    form().xbottone[0].click();
    EXPECT_EQ(ambtest::layoutFaults(form()), std::vector<std::string>{});
    form().bottone[bottoneIndietro].click();
    // The register settings window as this program shows it.
    form().bottone[bottoneImpostazioni].click();
    ASSERT_TRUE(program->ambivai().visible());
    EXPECT_EQ(program->ambivai().caption(), "Impostazione tabelle codici iva");
    EXPECT_EQ(ambtest::layoutFaults(program->ambivai()), std::vector<std::string>{});
}

// The close box over a data page ends the program having saved the page, as "Indietro" saves it.
TEST_F(DivaProgram, TheDataPagesCloseBoxSavesWhatWasTyped)
{
    const std::string tlm = companyFile(amb::archives::fileDatiComunicazioneIva);
    const auto salvato = [&tlm](const std::string& typed) {
        const auto d = ambtest::savedRecord<amb::archives::DatiComunicazioneIva>(
            tlm, amb::archives::leggidatisalvati);
        return d && (std::ranges::find(d->Text2, typed) != d->Text2.end() ||
                     std::ranges::find(d->Text3, typed) != d->Text3.end());
    };
    for (int pagina : {bottoneFornitore, bottoneTelematico}) {
        SCOPED_TRACE(pagina);
        std::filesystem::remove(tlm);
        startProgram();
        form().bottone[pagina].click();
        EXPECT_EQ(ambtest::closeBoxFaults(form(), host, salvato), std::vector<std::string>{});
        EXPECT_TRUE(std::filesystem::exists(tlm));
    }
}

// A save that fails at the close box is said naming the file, and the page stays with what was
// typed.
TEST_F(DivaProgram, TheCloseBoxKeepsThePageWhenItsSaveFails)
{
    const std::string tlm = companyFile(amb::archives::fileDatiComunicazioneIva);
    std::filesystem::create_directories(tlm + "/occupato");
    startProgram();
    form().bottone[bottoneFornitore].click();
    form().Text2[cffornitore].type("DATI DA TENERE");
    host.answerNext(forms::MsgResult::Ok);
    form().userClose();
    EXPECT_NE(host.lastMessage().text.find("ambrelo.tlm"), std::string::npos);
    EXPECT_TRUE(form().visible());
    EXPECT_TRUE(form().visfor[0].visible());
    EXPECT_EQ(form().Text2[cffornitore].text(), "DATI DA TENERE");
}

} // namespace
