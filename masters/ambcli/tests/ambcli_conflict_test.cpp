// The customer form saved while another program changes the same customer: what the other wrote
// stays, a field both changed is refused with the form left open as it was.

#include "masters/ambcli/tests/ambcli_fixture.h"

#include <string>

namespace {

using amb::records::RecCliente;
using forms::MsgIcon;
using forms::MsgResult;

using CustomerProgramSave = CustomerProgram;

// Two rounds on one customer. In the first the form changes the city and the other program the
// postcode, so both changes must survive; in the second both change the city, and the form's save
// must be refused whole.
TEST_F(CustomerProgramSave, AnotherProgramsChangeStaysAndAFieldBothChangedIsRefused)
{
    putCustomer(1, "ROSSI MARIO");
    startProgram();
    form().bottone[2].click();
    form().Text2[4].setText("Roma");
    RecCliente theirs = readRecord<RecCliente>("ambrelo.cli", 1);
    theirs.cap = "00100";
    // Written straight to the archive while the form is in modify mode, so the form still holds
    // the old, empty postcode.
    writeRecord("ambrelo.cli", 1, theirs);
    form().bottone[9].click();
    RecCliente stored = readRecord<RecCliente>("ambrelo.cli", 1);
    EXPECT_EQ(vb::rtrim(stored.citta), "Roma");
    EXPECT_EQ(stored.cap, "00100") << "the other program's change stays";
    EXPECT_EQ(form().Text2[3].text(), "00100") << "and shows on the form";
    EXPECT_EQ(form().modo(), ambcli::Modo::Browsing);

    form().bottone[2].click();
    form().Text2[4].setText("Milano");
    // Read again so that the only difference from what the form loaded is the city: Torino on
    // disk, Milano typed, Roma before both.
    theirs = readRecord<RecCliente>("ambrelo.cli", 1);
    theirs.citta = "Torino";
    writeRecord("ambrelo.cli", 1, theirs);
    // Taken after the other program's write, so equal bytes later prove that the refused save
    // touched neither the record nor the name index.
    const std::string before = readBytes(companyFile("ambrelo.cli"));
    const std::string index = readBytes(companyFile("ambrelo.src"));
    host.answerNext(MsgResult::Ok,
                    "Il cliente ROSSI MARIO è stato modificato da un altro programma mentre era "
                    "aperto: le modifiche non sono state memorizzate, per non cancellare quelle "
                    "dell'altro programma. Annullare e riaprire per vedere i dati attuali.");
    form().bottone[9].click();
    EXPECT_EQ(host.lastMessage().icon, MsgIcon::Exclamation);
    EXPECT_EQ(readBytes(companyFile("ambrelo.cli")), before);
    EXPECT_EQ(readBytes(companyFile("ambrelo.src")), index);
    // The form stays in modify mode with the typed city, so the user loses nothing.
    EXPECT_EQ(form().modo(), ambcli::Modo::Modify);
    EXPECT_EQ(form().Text2[4].text(), "Milano");
    EXPECT_EQ(form().Text2[3].text(), "00100");
}

} // namespace
