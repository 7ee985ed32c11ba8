// The message shown when a file operation fails.

#include <gtest/gtest.h>

#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_error.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/error.h"

#include <string>

namespace {

// Checks the wording for failed file operations and refused saves, and the boxes that show it. The
// text is built from a vb::Err and a file name given by the caller, and the box functions return
// false, so a caller can return their result directly. The headless host stands in for the person:
// its answer is queued before a box opens, and the box is then read back from it.
TEST(FileError, TheTextNamesTheFileTheReasonAndTheNumber)
{
    struct Case
    {
        const char* what;
        vb::ErrorCode code;
        // Reaches the text only through err.raise, so it plays no part in the rows whose code is
        // None.
        const char* recordedFile;
        const char* callerFile;
        const char* expected;
    };
    const Case cases[] = {
        {"recorded file", vb::ErrorCode::PermissionDenied, "/dati/ambrelo.cas", "",
         "Operazione non riuscita sul file /dati/ambrelo.cas: Autorizzazione negata (errore 70)."},
        {"the recorded file wins over the caller's", vb::ErrorCode::DiskFull, "/dati/a.tmp",
         "/dati/ambrelo.tab",
         "Operazione non riuscita sul file /dati/a.tmp: Disco pieno (errore 61)."},
        {"no recorded file: the caller's", vb::ErrorCode::PathNotFound, "", "/dati/ambrelo.eur",
         "Operazione non riuscita sul file /dati/ambrelo.eur: Percorso non trovato (errore 76)."},
        {"a refusal without an error", vb::ErrorCode::None, "", "/dati/ambrelo.tab",
         "Operazione non riuscita sul file /dati/ambrelo.tab."},
        {"nothing known", vb::ErrorCode::None, "", "", "Operazione non riuscita."},
    };
    for (const Case& c : cases) {
        // A new error object for each row, so that a None row does not see the code raised by the
        // row before.
        vb::Err err;
        // Left unraised, the error has no reason or number to give, and the text ends after the
        // file name, or after "riuscita" when there is no file either.
        if (c.code != vb::ErrorCode::None)
            err.raise(c.code, c.recordedFile);
        EXPECT_EQ(forms::fileErrorText(err, c.callerFile), c.expected) << c.what;
    }
}

TEST(FileError, ShownAsACriticalBoxThatTheCallerCanReturn)
{
    ambtest::HeadlessHost host;
    forms::Application app{host};
    vb::Err err;
    err.raise(vb::ErrorCode::DiskFull, "/dati/ambrelo.pry");
    host.answerNext(forms::MsgResult::Ok);
    EXPECT_FALSE(forms::showFileError(app, err));
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text, forms::fileErrorText(err));
    EXPECT_EQ(host.lastMessage().title, forms::titleAttenzione);
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);
    EXPECT_EQ(host.lastMessage().buttons, forms::MsgStyle::OkOnly);

    // Called with a file name in place of an error, so the expected text has no reason and no
    // number.
    host.answerNext(forms::MsgResult::Ok, "Operazione non riuscita sul file /dati/ambrelo.azi.");
    EXPECT_FALSE(forms::showFileError(app, "/dati/ambrelo.azi"));
}

// A refused save ends with what to do: cancel and open again unless the window says its own.
TEST(FileError, ARefusedSaveEndsWithTheWindowsRemedy)
{
    // The middle part common to both messages. It starts and ends with a space because it is
    // joined straight onto the participle and the closing remedy.
    const std::string said =
        " da un altro programma mentre era aperta: le modifiche non sono state memorizzate, per "
        "non cancellare quelle dell'altro programma. ";
    EXPECT_EQ(forms::saveConflictText("La fattura 12", true),
              "La fattura 12 è stata modificata" + said +
                  "Annullare e riaprire per vedere i dati attuali.");
    ambtest::HeadlessHost host;
    forms::Application app(host);
    const std::string own = "La tabella dei residui è stata modificata" + said +
                            "Scegliere di nuovo il periodo per vedere i dati attuali.";
    host.answerNext(forms::MsgResult::Ok, own);
    // The last argument replaces the default closing sentence, "Annullare e riaprire", and leaves
    // the rest as it was.
    EXPECT_FALSE(forms::showSaveConflict(app, "La tabella dei residui", true,
                                         "Scegliere di nuovo il periodo per vedere i dati attuali."));
    EXPECT_EQ(host.lastMessage().text, own);
}

} // namespace
