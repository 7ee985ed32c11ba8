#pragma once
// ambfass, the assistance client, started by the main program with a three-digit function
// code ("\ambwin\ambwin\ambfass 009"). Built: function 009, the mail settings page, which loads
// `\ambwin\ambrelo.eml` when the window opens and writes it back when the run ends (the exit
// button or the close box). Function 999 (the bulletin, at every start of the main program)
// ends at once without a window; every other function answers that it is not available in
// this version.
//
//     ambfass::Program program(host, install, "009");
//     program.run();
//
// Forms: ambfass, the window with one page per function (ambfass.h).
// Files: `\ambwin\ambrelo.eml` (read at start, written at the end of a 009 run), the
// companies list `ambrelo.azi` (read by elencaaziende).

#include "assistance/ambfass/ambfass.h"

#include "common/mail/send.h"
#include "common/mail/settings.h"

#include "platform/forms/application.h"
#include "platform/vb/installation.h"

#include <memory>
#include <string>
#include <vector>

namespace forms {
class Host;
}

namespace ambfass {

inline constexpr const char* msgNotAvailable =
    "Funzione non ancora disponibile in questa versione di Ambrelo";

class Program
{
public:
    Program(forms::Host& host, vb::Installation install, std::string code);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    int run();
    // Starts the window as run() does, without entering the event loop (tests).
    void start();

    Ambfass& main() { return *form_; }
    forms::Application& app() { return app_; }
    const std::string& code() const { return code_; }
    // The mail record of the run.
    const amb::mail::MailSettings& mailRecord() const { return record_; }

    // The folder of the installed programs, where the mail-sender program is found.
    void setExecutablesFolder(std::string folder) { executables_ = std::move(folder); }

    // Fills Combo1 with the existing companies of the companies list: "NNN " and the line.
    void elencaaziende();
    // Sends a message by the route of the selected send-mode option: Option3(1) the suite's
    // SMTP, Option3(2) the mail-sender program (the password protected on its command line),
    // any other state the desktop's mail program.
    amb::mail::Outcome inviaposta(const amb::mail::Message& message);

private:
    void formLoad();
    void loadMailSettings();
    void b_fine_Click();
    void Text1_Change(int index);
    void Text1_KeyPress(int index, int& keyAscii);
    void Option3_Click();
    void flag_Click(int index);

    forms::Application app_;
    vb::Installation install_;
    std::string code_;
    std::unique_ptr<Ambfass> form_;
    amb::mail::MailSettings record_;
    std::string executables_;
    bool ending_ = false;
};

} // namespace ambfass
