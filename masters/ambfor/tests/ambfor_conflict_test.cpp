// The supplier form saved while another program changes the same supplier: what the other wrote
// stays, a field both changed is refused with the form left open as it was.

#include "masters/ambfor/tests/ambfor_fixture.h"

#include <string>

namespace {

using amb::records::RecFornitore;
using forms::MsgIcon;
using forms::MsgResult;

using SupplierProgramSave = SupplierProgram;

// Plays the second program by rewriting record 1 on disk between the click that opens the change
// and the click that stores it. In the first round the two sides touch different fields and both
// changes must survive; in the second both set citta, and the store must be refused.
TEST_F(SupplierProgramSave, AnotherProgramsChangeStaysAndAFieldBothChangedIsRefused)
{
    putSupplier(1, "ROSSI MARIO");
    startProgram();
    form().bottone[2].click();
    form().Text2[4].setText("Roma");
    RecFornitore theirs = readRecord<RecFornitore>("ambrelo.for", 1);
    // The form still holds the blank cap it opened with, so a store that wrote back the whole form
    // would lose this value.
    theirs.cap = "00100";
    writeRecord("ambrelo.for", 1, theirs);
    form().bottone[9].click();
    RecFornitore stored = readRecord<RecFornitore>("ambrelo.for", 1);
    EXPECT_EQ(vb::rtrim(stored.citta), "Roma");
    EXPECT_EQ(stored.cap, "00100") << "the other program's change stays";
    EXPECT_EQ(form().Text2[3].text(), "00100") << "and shows on the form";
    EXPECT_EQ(form().modo(), ambfor::Modo::Browsing);

    form().bottone[2].click();
    form().Text2[4].setText("Milano");
    theirs = readRecord<RecFornitore>("ambrelo.for", 1);
    theirs.citta = "Torino";
    writeRecord("ambrelo.for", 1, theirs);
    // Read after the other program's write and before the store, so that the comparisons below
    // prove the refusal wrote neither the archive nor its index.
    const std::string before = readBytes(companyFile("ambrelo.for"));
    const std::string index = readBytes(companyFile("ambrelo.srf"));
    host.answerNext(MsgResult::Ok,
                    "Il fornitore ROSSI MARIO è stato modificato da un altro programma mentre era "
                    "aperto: le modifiche non sono state memorizzate, per non cancellare quelle "
                    "dell'altro programma. Annullare e riaprire per vedere i dati attuali.");
    form().bottone[9].click();
    EXPECT_EQ(host.lastMessage().icon, MsgIcon::Exclamation);
    EXPECT_EQ(readBytes(companyFile("ambrelo.for")), before);
    EXPECT_EQ(readBytes(companyFile("ambrelo.srf")), index);
    EXPECT_EQ(form().modo(), ambfor::Modo::Modify);
    EXPECT_EQ(form().Text2[4].text(), "Milano");
    EXPECT_EQ(form().Text2[3].text(), "00100");
}

} // namespace
