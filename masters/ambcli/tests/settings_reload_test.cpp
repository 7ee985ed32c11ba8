// The customer program's windows that read the printing settings afresh when they open: a
// general record that is there and cannot be read is said naming it (its defaults serve in
// memory and are never written over it).

#include "masters/ambcli/ambclis.h"
#include "masters/ambcli/ambstcb.h"
#include "masters/ambcli/tests/ambcli_fixture.h"

#include "platform/testing/unreadable_file.h"

namespace {

struct OpenedWindow
{
    const char* name;
    int command; // the customer window's button that opens it
    forms::Form& (*window)(ambcli::Program&);
};

const OpenedWindow openedWindows[] = {
    {"ambclis", 6, [](ambcli::Program& p) -> forms::Form& { return p.ambclis(); }},
    {"ambstcb", 13, [](ambcli::Program& p) -> forms::Form& { return p.ambstcb(); }},
};

class SettingsReload : public CustomerProgram
{
};

} // namespace

TEST_F(SettingsReload, AWindowOpenedOverAnUnreadableGeneralRecordSaysIt)
{
    writeText(programFile("ambrelo.prg"), {"=FTE", "=PIA"});
    putCustomer(1, "ROSSI SPA");
    putAccounts({{"05030001  ", "ROSSI SPA"}});
    startProgram();
    host.setAutoAcknowledge(true);
    for (const OpenedWindow& w : openedWindows) {
        SCOPED_TRACE(w.name);
        ambtest::FolderInPlace folder(companyFile("ambrelo.gnr"));
        host.clearMessages();
        form().bottone[w.command].click();
        EXPECT_TRUE(w.window(*program).visible());
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.gnr")));
        w.window(*program).hide();
        folder.restore();
    }
}
