#pragma once
// The mailing kit: circular letters to the customers of a company, written as rich-text
// layouts with merge fields, merged with each chosen customer and printed or mailed.
//
// Forms:
//   ambkmail  "Kit mailing": the recipients by filters, their marks, the layout list, print
//             and mail runs
//   ambnote   "Gestione prospetti": the layout editor
//   ambsel    "Seleziona prospetto da importare": the layout whose text the editor copies
// Files:
//   ambrelo.tot (counters, slot 1), ambrelo.cli, ambrelo.src of the company, opened at start
//   and read only; ambrelo.tab for the payment terms; ambkmail.000 and ambkmail.<nnn> of the
//   program folder, written by the editor; the mail settings \ambwin\ambrelo.eml, read by
//   every mail run.
//
//     ambtest::HeadlessHost host;
//     ambkmail::Program program(host, install, amb::launch::kitArguments(tokens, 0));
//     program.start();                      // the main window loads: the whole start-up
//     program.ambkmail().bottone[2].click(); // print the letters

#include "common/archives/counters_file.h"
#include "common/printing/settings.h"
#include "common/records/customer.h"
#include "common/records/name_index.h"
#include "kits/ambkmail/merge.h"
#include "platform/forms/application.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"
#include "platform/vb/process.h"

#include <memory>
#include <string>

namespace forms {
class Host;
}
namespace amb::mail {
class Sender;
}

namespace ambkmail {

class Ambkmail;
class Ambnote;
class Ambsel;

// The answer of the layout choice list while it is open.
inline constexpr int rispostaInAttesa = -1;

class Program
{
    // First, so that the archives below can record their failures in it.
    vb::Err err_;

public:
    // `arguments`: the launch text after the program path (token, company).
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Starts the application and shows the main window, whose Load handler checks the launch
    // line and opens the archives.
    void start();
    int run();
    // Closes every file and ends the program.
    void endProgram();

    forms::Application& app() { return app_; }
    forms::Host& host() { return host_; }
    const vb::Installation& install() const { return install_; }
    const std::string& arguments() const { return arguments_; }
    amb::printing::Settings& settings() { return settings_; }

    // The archives of the company, opened by apricontabili.
    amb::archives::CountersFile tot;
    vb::Archive<amb::records::RecCliente> cli;
    vb::Archive<amb::records::RecIndice> src;
    // Opens the three archives of company `ditta`; a failure leaves that archive closed.
    void apricontabili();
    void chiudifiles();
    vb::Err& err() { return err_; }

    // --- Program-wide values ---
    int ditta = 0;
    long contoclienti = 0;     // the customer count, read when the main window loads
    PaymentTerms pagamenti{};  // the company's payment-term descriptions, 1 .. 60
    int prospettoScelto = 0;   // the layout handed to the editor, 0 for a new one
    int rispostaLista = 0;     // the choice list's answer: a layout, 0, or rispostaInAttesa

    // The sender of the mail run, made at its first use (tests set its time limits and its
    // messaging program on it).
    amb::mail::Sender& sender();

    Ambkmail& ambkmail() { return *ambkmail_; }
    Ambnote& ambnote() { return *ambnote_; }
    Ambsel& ambsel() { return *ambsel_; }

private:
    forms::Host& host_;
    forms::Application app_;
    vb::Installation install_;
    std::string arguments_;
    amb::printing::Settings settings_;
    std::unique_ptr<vb::Launcher> launcher_;
    std::unique_ptr<amb::mail::Sender> sender_;
    std::unique_ptr<Ambkmail> ambkmail_;
    std::unique_ptr<Ambnote> ambnote_;
    std::unique_ptr<Ambsel> ambsel_;
};

} // namespace ambkmail
