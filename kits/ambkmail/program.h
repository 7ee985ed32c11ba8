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

#include "common/program/skeleton.h"
#include "kits/ambkmail/mailing_files.h"
#include "kits/ambkmail/merge.h"

#include <string>

namespace amb::mail {
class Sender;
}

namespace ambkmail {

class Ambkmail;
class Ambnote;
class Ambsel;

// The answer of the layout choice list while it is open.
inline constexpr int rispostaInAttesa = -1;

class Program : public amb::program::Skeleton<MailingFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    // --- Program-wide values ---
    int& ditta = company;
    long contoclienti = 0;    // the customer count, read when the main window loads
    PaymentTerms pagamenti{}; // the company's payment-term descriptions, 1 .. 60
    int prospettoScelto = 0;  // the layout handed to the editor, 0 for a new one
    int rispostaLista = 0;    // the choice list's answer: a layout, 0, or rispostaInAttesa

    // The sender of the mail run, made at its first use (tests set its time limits and its
    // messaging program on it).
    amb::mail::Sender& sender();

    Ambkmail& ambkmail() { return *ambkmail_; }
    Ambnote& ambnote() { return *ambnote_; }
    Ambsel& ambsel() { return *ambsel_; }

private:
    amb::mail::Sender* sender_ = nullptr;
    Ambkmail* ambkmail_ = nullptr;
    Ambnote* ambnote_ = nullptr;
    Ambsel* ambsel_ = nullptr;
};

} // namespace ambkmail
