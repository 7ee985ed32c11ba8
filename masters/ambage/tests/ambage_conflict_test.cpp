// The agent form saved while another program changes the same agent: what the other wrote
// stays, a field both changed is refused with the form left open as it was.

#include "masters/ambage/tests/ambage_fixture.h"

#include <string>

namespace {

using amb::records::RecAgente;
using forms::MsgIcon;
using forms::MsgResult;

using AgentProgramSave = AgentProgram;

// Two rounds on one record: first the two programs change different fields, then the same one.
// Boxes 3 and 4 of Text2 hold the postcode and the town.
TEST_F(AgentProgramSave, AnotherProgramsChangeStaysAndAFieldBothChangedIsRefused)
{
    putAgent(1, "ROSSI MARIO");
    startProgram();
    form().bottone[2].click();
    form().Text2[4].setText("Roma");
    // Read and written straight in the archive while the form is in Modify, this stands for the
    // other program. The form still holds the postcode it loaded.
    RecAgente theirs = readRecord<RecAgente>("ambrelo.age", 1);
    theirs.cap = "00100";
    writeRecord("ambrelo.age", 1, theirs);
    form().bottone[9].click();
    RecAgente stored = readRecord<RecAgente>("ambrelo.age", 1);
    EXPECT_EQ(vb::rtrim(stored.citta), "Roma");
    EXPECT_EQ(stored.cap, "00100") << "the other program's change stays";
    EXPECT_EQ(form().Text2[3].text(), "00100") << "and shows on the form";
    EXPECT_EQ(form().modo(), ambage::Modo::Browsing);

    form().bottone[2].click();
    form().Text2[4].setText("Milano");
    theirs = readRecord<RecAgente>("ambrelo.age", 1);
    // The form has Milano and the archive now gets Torino, so neither value can be kept without
    // losing the other.
    theirs.citta = "Torino";
    writeRecord("ambrelo.age", 1, theirs);
    // Taken after the other program's write, so equal bytes later prove that the refused save
    // touched neither the record nor the index.
    const std::string before = readBytes(companyFile("ambrelo.age"));
    const std::string index = readBytes(companyFile("ambrelo.srg"));
    host.answerNext(MsgResult::Ok,
                    "L'agente ROSSI MARIO è stato modificato da un altro programma mentre era "
                    "aperto: le modifiche non sono state memorizzate, per non cancellare quelle "
                    "dell'altro programma. Annullare e riaprire per vedere i dati attuali.");
    form().bottone[9].click();
    EXPECT_EQ(host.lastMessage().icon, MsgIcon::Exclamation);
    EXPECT_EQ(readBytes(companyFile("ambrelo.age")), before);
    EXPECT_EQ(readBytes(companyFile("ambrelo.srg")), index);
    // The form stays in Modify with Milano still typed, so the user loses nothing by the refusal.
    EXPECT_EQ(form().modo(), ambage::Modo::Modify);
    EXPECT_EQ(form().Text2[4].text(), "Milano");
    EXPECT_EQ(form().Text2[3].text(), "00100");
}

} // namespace
