// The pages of the assistance client against a loopback service: an HTTPS site with the
// maker's signatures and a mail server.
#include "assistance/ambfass/messages.h"
#include "assistance/ambfass/print_routines.h"
#include "assistance/ambfass/program.h"
#include "common/archives/company_use.h"
#include "common/service/program_codes.h"
#include "common/testing/copy_at_each_change.h"

#include "common/launch/launch.h"
#include "common/mail/comandoposta.h"
#include "common/mail/password.h"
#include "common/mail/send.h"
#include "common/mail/tests/mail_fixture.h"
#include "common/service/tests/service_site.h"

#include "platform/testing/close_box_check.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/planted_pipe.h"
#include "platform/testing/smtp_server.h"
#include "platform/testing/two_processes.h"
#include "platform/testing/watched_folder.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <unistd.h>

#include <sys/stat.h>

namespace {

// The lookup is checked at listed codes, at gaps beside them and at text that is no number, so a
// change to the table of names shows up here. A code that is not found gives a fixed text instead
// of an error or an empty string.
TEST(ProgramCodes, CodesGiveTheirProductAndModuleAndOthersAreNotRecognised)
{
    // "101" and "0101" give the same name, so leading zeros do not count. 900, 950 and 999 share
    // one name, while their neighbour 899 has none. "1", the empty string and "abc" end in the
    // same text as an unlisted number such as 183.
    const struct
    {
        const char* code;
        const char* name;
    } cases[] = {
        {"101", "Ambrelo gestione aziendale,Gestione archivio clienti"},
        {"0101", "Ambrelo gestione aziendale,Gestione archivio clienti"},
        {"188", "Ambrelo gestione aziendale,Comunicazione beni concessi ai soci/familiari"},
        {"175", "Ambrelo gestione aziendale,Schede clienti"},
        {"162", "Ambrelo gestione aziendale,Analisi dell'invenduto"},
        {"801", "Ambrelo gestione aziendale,Modulo base"},
        {"815", "Ambrelo gestione aziendale,Kit teleassistenza"},
        {"900", "Ambrelo gestione aziendale,Modulo della guida in linea"},
        {"950", "Ambrelo gestione aziendale,Modulo della guida in linea"},
        {"999", "Ambrelo gestione aziendale,Modulo della guida in linea"},
        {"899", "Programma non riconosciuto"},
        {"183", "Programma non riconosciuto"},
        {"816", "Programma non riconosciuto"},
        {"1", "Programma non riconosciuto"},
        {"", "Programma non riconosciuto"},
        {"abc", "Programma non riconosciuto"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(amb::service::nomeprogramma(c.code), c.name) << c.code;
    // The prefix goes in front, and the comma between product and module becomes ": modulo ". For
    // 184, which is not recognised, the prefix is dropped: the result is the bare text with its
    // own capital letter, not "programma Programma non riconosciuto".
    EXPECT_EQ(amb::service::voceprogramma(102, "Programma "),
              "Programma Ambrelo gestione aziendale: modulo Emissione fatture");
    EXPECT_EQ(amb::service::voceprogramma(184, "programma "), "Programma non riconosciuto");
}

// The breaks that the functions add are LF then CR, the reverse of the usual CR LF, and the
// expected strings spell them out. Line breaks inside the user's own text pass through unchanged,
// so one body can hold both orders.
TEST(RequestBodies, LinesAreJoinedByLineFeedAndCarriageReturn)
{
    const std::string product = ambfass::rigaprodotto("AMB-0042", "ufficio");
    EXPECT_EQ(product, "Codice prodotto: AMB-0042 * ufficio");
    // Name and ID trimmed, the password as typed; the reason keeps its own line breaks.
    EXPECT_EQ(ambfass::corpoteleassistenza("  Mario Rossi ", " 123 456 ", " pw 1 ", product,
                                           "Non stampa\r\nle fatture"),
              "Nominativo: Mario Rossi\n\rCodice accesso: 123 456 -  pw 1 \n\r"
              "Codice prodotto: AMB-0042 * ufficio\n\r\n\rNon stampa\r\nle fatture");
    // An empty time band keeps its label and its line, so the lines below it stay in the same
    // place whatever was filled in.
    EXPECT_EQ(ambfass::corporichiamo(" Anna ", " 02 123 ", "", product, "x"),
              "Nominativo: Anna\n\rTelefono: 02 123\n\rFascia oraria: \n\r"
              "Codice prodotto: AMB-0042 * ufficio\n\r\n\rx");
    // With the flag true, the text is followed by a blank line and the product line, with no
    // closing break. With false, one closing break is all that is added.
    EXPECT_EQ(ambfass::corpomessaggio("Testo", product, true),
              "Testo\n\r\n\rCodice prodotto: AMB-0042 * ufficio");
    EXPECT_EQ(ambfass::corpomessaggio("Testo", product, false), "Testo\n\r");
    EXPECT_EQ(ambfass::corpocopia("Testo"),
              "Copia messaggio inviata al Centro di Assistenza di Zulmark\n\r\n\rTesto\n\r");
}

// The wait takes its clock and its pause as functions, so the passing of midnight can be played
// without real time going by.
TEST(Wait, APassageThroughMidnightCountsAsTimeGoneBy)
{
    // The clock reads 23:59:58 and moves half a second at each look.
    double clock = 86398;
    int polls = 0;
    // From 86398, four polls reach 86400, which wraps to 0, and six more reach 3. That is 2
    // seconds before midnight and 3 after, 5 in all, hence ten polls. A plain difference of the
    // two readings would give 3 - 86398, a negative time that does not reach 5.
    ambfass::attendi(
        5, [&] { return clock; },
        [&] {
            ++polls;
            // Time moves here and nowhere else, so the number of polls measures exactly how long
            // the wait believed it lasted.
            clock += 0.5;
            if (clock >= 86400)
                clock -= 86400;
        });
    EXPECT_EQ(polls, 10);
    EXPECT_NEAR(clock, 3, 1e-9);

    polls = 0;
    // A wait of zero seconds is over before the first poll, so the pause function is not called
    // even once.
    ambfass::attendi(
        0, [&] { return clock; }, [&] { ++polls; });
    EXPECT_EQ(polls, 0);
}

// The expected numbers fix the grid: a column is 100 twips wide and a row 200 high, with the
// column given before the row. Column 4.5 and row 2.5 therefore land at x 450 and y 500, so
// fractions are allowed.
TEST(PrintRoutines, ElementsLieOnTheGridOfRowsAndColumns)
{
    ambtest::HeadlessHost host;
    forms::Printer printer(host);
    const ambfass::PrintArea area{0, 11240};
    ambfass::bprint(printer, area, 10, 5);
    ambfass::lprint(printer, area, "Titolo", 0, 3, 0);
    // Column 0 asks for centring instead of the left edge. The width of the text comes from the
    // same printer, so the expected position holds whatever font measures the host gives; it is
    // rounded down to a whole twip.
    const double centred = std::floor((11240 - printer.textWidth("Titolo")) / 2);
    // The last argument carries size and weight together: 112 comes out as bold at size 12, while
    // 12 on the next call is not bold. The 0 used for the title gives bold at size 11.
    ambfass::lprint(printer, area, "Grassetto", 4, 2, 112);
    ambfass::lprint(printer, area, "Normale", 4.5, 2.5, 12);
    ambfass::xprint(printer, area, "Sezione", 10, 0);
    ASSERT_EQ(printer.pages().size(), 1u);
    const std::vector<forms::PrintOp>& ops = printer.pages()[0].ops;
    // Three boxes from the first call, three texts, then three boxes and a text from the heading
    // make ten. The check must stop the test when it fails, because the lines below index the
    // operations directly.
    ASSERT_EQ(ops.size(), 10u);
    // std::get throws when the operation at that index is of another kind, so each use also checks
    // that boxes and texts were drawn in the expected order.
    const auto box = [&](int i) { return std::get<forms::BoxOp>(ops[i]); };
    const auto text = [&](int i) { return std::get<forms::TextOp>(ops[i]); };
    // The shadow 20 twips right and up, the white square, its outline.
    EXPECT_EQ(std::vector<double>({box(0).x1, box(0).y1, box(0).x2, box(0).y2}),
              std::vector<double>({1020, 980, 1170, 1130}));
    EXPECT_TRUE(box(0).filled);
    EXPECT_EQ(box(1).fillColor, forms::colorWhite);
    EXPECT_EQ(std::vector<double>({box(2).x1, box(2).y1, box(2).x2, box(2).y2}),
              std::vector<double>({1000, 1000, 1150, 1150}));
    EXPECT_FALSE(box(2).filled);
    EXPECT_EQ(text(3).x, centred);
    EXPECT_EQ(text(3).y, 600);
    EXPECT_TRUE(text(3).font.bold);
    EXPECT_EQ(text(3).font.size, 11);
    EXPECT_EQ(text(4).font.name, "arial");
    EXPECT_TRUE(text(4).font.bold);
    EXPECT_EQ(text(4).font.size, 12);
    EXPECT_EQ(std::vector<double>({text(4).x, text(4).y}), std::vector<double>({400, 400}));
    EXPECT_FALSE(text(5).font.bold);
    EXPECT_EQ(std::vector<double>({text(5).x, text(5).y}), std::vector<double>({450, 500}));
    // The heading: grey bar to half the width, black square, a flat frame for no rows, text.
    EXPECT_EQ(std::vector<double>({box(6).x1, box(6).y1, box(6).x2, box(6).y2}),
              std::vector<double>({200, 2000, 5820, 2300}));
    EXPECT_EQ(box(6).fillColor, ambfass::printGrey);
    EXPECT_EQ(box(8).y1, box(8).y2);
    EXPECT_EQ(std::vector<double>({text(9).x, text(9).y}), std::vector<double>({700, 2050}));
}

// A list line by columns: code 1-3, kind 4, date 5-12, site 14-33, local 34-73, description
// from 114.
std::string listLine(const std::string& code, const std::string& kind, const std::string& date,
                     const std::string& site, const std::string& local,
                     const std::string& description = "")
{
    // The fields add up to 3 + 1 + 8 + 1 + 20 + 40 + 40 = 113 characters, which puts the
    // description at column 114. Each padding is an unsigned subtraction, so code, site and local
    // path must not be longer than 3, 20 and 40, or the string constructor throws.
    return code + std::string(3 - code.size(), ' ') + kind + date + " " + site +
           std::string(20 - site.size(), ' ') + local + std::string(40 - local.size(), ' ') +
           std::string(40, ' ') + description;
}

// Common ground of the page tests. A test adjusts `service` and the mail settings first and then
// calls start(), which writes the service settings and runs the program on one page code. Changes
// made to `service` after start() do not reach the running program.
class ServicePages : public mailtest::MailTest
{
protected:
    void SetUp() override
    {
        mailtest::MailTest::SetUp();
        // Message boxes are answered by themselves, otherwise the first one would hold the run.
        // They are still recorded, and the tests read them back through host.messages() and
        // host.lastMessage().
        host.setAutoAcknowledge(true);
        // Every mailbox has its own address, so the recipient of a mail proves which setting the
        // page used.
        service.productCode = "AMB-0042";
        service.automaticMailbox = "automatico@example.it";
        service.callbackMailbox = "richiamami@example.it";
        service.remoteMailbox = "teleassistenza@example.it";
        service.dataMailbox = "dati@example.it";
    }
    // The mail settings of the simplified SMTP sending to `port`.
    void mailTo(int port, const std::string& mode = "0")
    {
        writeText(emlPath(), {"", "Rossi Srl", "info@rossi.it", "127.0.0.1", std::to_string(port),
                              mode, "", "", "0", "0"});
    }
    void writeService()
    {
        vb::Err err;
        ASSERT_TRUE(service.write(err, install()));
    }
    // Writes the settings, builds the program, shortens its waits and runs it. Some codes do their
    // whole work inside run(), so folder and timeouts have to be set before it. A second call
    // replaces the program, and references taken from the old page are then no longer valid.
    ambfass::Program& start(const std::string& code)
    {
        writeService();
        // The new program is built before the assignment destroys the old one, so for a moment
        // both exist. Tests that need the old one gone first call program.reset() before start().
        program = std::make_unique<ambfass::Program>(host, install(), code);
        program->setExecutablesFolder(root() + "/bin");
        program->setStatusWaitSeconds(2);
        program->setArchivePauseSeconds(0);
        program->setSmtpTimeouts(3, 3);
        // Takes the place of the main program and writes down its arguments. The file ambrelo.args
        // therefore exists only if the client started it, which is how a test tells that nothing
        // was launched.
        ambtest::writeRecordingProgram(root() + "/bin", "ambrelo", root() + "/ambrelo.args");
        program->run();
        return *program;
    }
    ambfass::Ambfass& page() { return program->main(); }
    std::vector<std::string> items(const forms::ListBox& list)
    {
        std::vector<std::string> v;
        for (int i = 0; i < list.listCount(); ++i)
            v.push_back(list.list(i));
        return v;
    }
    std::string ambwin(const std::string& name) const { return root() + "/ambwin/" + name; }

    ambtest::HeadlessHost host;
    amb::service::ServiceSettings service;
    // Declared after the host it was built on, so it is destroyed first. Moving it above `host`
    // would leave the program holding a destroyed host during clean-up.
    std::unique_ptr<ambfass::Program> program;
};

// Adds a signed HTTPS site to the page tests. Tests put their files on it before start(), because
// the list and the bulletin are fetched while the program runs its page code.
class UpdatePages : public ServicePages
{
protected:
    void SetUp() override
    {
        ServicePages::SetUp();
        AMB_NEED_TOOLS("openssl", ambtest::systemPython);
        signer = std::make_unique<servicetest::Signer>(root() + "/bin");
        site = std::make_unique<servicetest::HttpsSite>(root() + "/sito", root() + "/cert");
        ASSERT_TRUE(site->started());
        // These values stay in memory until start() writes them, so a test can still replace one,
        // as the pipe test does with the authority file.
        service.site = site->base();
        service.authorityFile = site->authority();
    }
    void publishList(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& l : lines)
            text += l + "\r\n";
        // Passing the signer publishes a signature together with the file. Leaving it out
        // publishes the file alone, which is how the refusal tests make an unsigned one.
        site->put("/agg33/ambrelo.txt", text, *signer);
    }

    std::unique_ptr<servicetest::Signer> signer;
    std::unique_ptr<servicetest::HttpsSite> site;
};

// A 005 run shows updates and starts no other program. What counts as new is decided for each file
// and not for each program code: two entries carry code 101, and just the one already recorded is
// hidden.
TEST_F(UpdatePages, TheListShowsTheNewUpdatesOrAllOfThemByFile)
{
    // The first line is plain text and not an entry: no item comes from it. Code 184 has no name,
    // so its entry shows "Programma non riconosciuto" after the date, without the "Programma "
    // prefix.
    publishList({"Aggiornamenti di marzo",
                 listLine("101", "D", "20240306", "/agg33/amb101.lha", "\\ambwin\\amb101.lha",
                          "Nuove stampe"),
                 listLine("101", "F", "20240306", "/agg33/cli.hlp", "\\ambwin\\ambwin\\cli.hlp"),
                 listLine("184", "F", "20240301", "/agg33/x.dat", "\\ambwin\\ambwin\\x.dat")});
    // The package of 101 was fetched on that date; the other file of 101 never was.
    writeBytes(ambwin("Ambrelo.agg"), "101D20240306 /agg33/amb101.lha   \\ambwin\\amb101.lha" +
                                          std::string(29, ' ') + "\r\n");
    start("005");
    ASSERT_TRUE(page().chkagg.visible());
    EXPECT_TRUE(page().Option1[2].value());
    // Each entry takes two items, the dated name and then its description, which is empty here.
    // The two entries still to fetch therefore make four items.
    EXPECT_EQ(
        items(page().List1),
        (std::vector<std::string>{
            "06/03/2024 Programma Ambrelo gestione aziendale: modulo Gestione archivio clienti", "",
            "01/03/2024 Programma non riconosciuto", ""}));
    // The first option lists the fetched package too. It comes first, so its description is found
    // at index 1.
    page().Option1[0].click();
    EXPECT_EQ(items(page().List1).size(), 7u);
    EXPECT_EQ(items(page().List1)[1], "Nuove stampe");
    page().b_fine.click();
    // Leaving the page removes the downloaded copy of the list from the \ambwin folder.
    EXPECT_FALSE(exists(ambwin("Ambrelo.lst")));
    EXPECT_FALSE(exists(root() + "/ambrelo.args")); // a 005 run starts nothing
}

// One run meets four cases: a good package, a good single file, a file whose signature belongs to
// other content, and a path that climbs out of \ambwin. The two bad entries must not stop the good
// ones or be recorded as fetched.
TEST_F(UpdatePages, ADownloadPutsInPlaceOnlyWhatVerifiesAndRecordsItByFile)
{
    AMB_NEED(ambtest::missingPythonModule("aiosmtpd", "python3-aiosmtpd"));
    ambtest::SmtpServer mail(root() + "/posta");
    ASSERT_TRUE(mail.started());
    mailTo(mail.port());
    publishList(
        {listLine("101", "D", "20240306", "/agg33/amb101.lha", "\\ambwin\\amb101.lha"),
         listLine("12", "F", "20240307", "/agg33/guida.hlp", "\\ambwin\\ambwin\\guida.hlp"),
         listLine("102", "F", "20240308", "/agg33/falso.dat", "\\ambwin\\ambwin\\falso.dat"),
         listLine("103", "F", "20240308", "/agg33/fuori.dat", "\\ambwin\\..\\fuori.dat")});
    site->put("/agg33/amb101.lha", "pacchetto 101", *signer);
    site->put("/agg33/guida.hlp", "guida nuova", *signer);
    site->put("/agg33/falso.dat", "contenuto falso");
    // The signature is genuine but made for different content, so merely finding a signature is
    // not enough to pass: it has to match the bytes received.
    site->put("/agg33/falso.dat.sig", signer->sign("contenuto vero"));
    // Signed correctly on purpose, so the local path is the one reason left for refusing it. Once
    // ".." is resolved, the path points to the folder above \ambwin, where the test later looks
    // for the file.
    site->put("/agg33/fuori.dat", "fuori", *signer);
    // An older copy is already in place, which lets the test tell "not replaced" from "not
    // written" when the forged file is refused.
    writeBytes(ambwin("ambwin/falso.dat"), "vecchio");

    start("001");
    ASSERT_TRUE(page().scarica.visible());
    // The count is taken before the download and includes the two bad entries: reading the list
    // keeps them, and they are refused when their turn comes.
    EXPECT_EQ(program->updates().entries.size(), 4u);
    host.clearMessages();
    page().command5.click();

    EXPECT_EQ(readBytes(ambwin("amb101.lha")), "pacchetto 101");
    // The signature is kept beside the package. The single file was verified as well, but the test
    // asks for a stored signature just for the package.
    EXPECT_EQ(readBytes(ambwin("amb101.lha.sig")), signer->sign("pacchetto 101"));
    EXPECT_EQ(readBytes(ambwin("ambwin/guida.hlp")), "guida nuova");
    EXPECT_EQ(readBytes(ambwin("ambwin/falso.dat")), "vecchio");
    EXPECT_FALSE(exists(root() + "/fuori.dat"));
    // The entry of kind D counts as a package and the one of kind F as a file. The two refused
    // entries are in neither count.
    EXPECT_EQ(program->fetchedPackages(), 1);
    EXPECT_EQ(program->fetchedFiles(), 1);
    // Made by hand: 80 characters a line, the code without leading zeros.
    EXPECT_EQ(readBytes(ambwin("Ambrelo.agg")),
              "101D20240306 /agg33/amb101.lha   \\ambwin\\amb101.lha" + std::string(29, ' ') +
                  "\r\n" + "12 F20240307 /agg33/guida.hlp    \\ambwin\\ambwin\\guida.hlp" +
                  std::string(16 + 7, ' ') + "\r\n");
    // Successes and refusals are told together in one message, which opens with the packages
    // fetched and then names the cause of each refusal.
    ASSERT_EQ(host.messages().size(), 1u);
    const std::string told = host.lastMessage().text;
    EXPECT_EQ(told.rfind(ambfass::msgFetchedPackages, 0), 0u) << told;
    EXPECT_NE(told.find("la firma del file non è valida"), std::string::npos) << told;
    EXPECT_NE(told.find("percorso locale non ammesso: \\ambwin\\..\\fuori.dat"), std::string::npos)
        << told;
    // The notice to the service, and the main program started again.
    ASSERT_TRUE(mail.waitForMessages(1));
    EXPECT_EQ(mail.info(1)["subject"], "$$ODA:AMB-0042 * " + ambfass::identificativocomputer());
    EXPECT_EQ(mail.info(1)["rcpt"], "automatico@example.it");
    EXPECT_TRUE(program->app().quitting());
    EXPECT_FALSE(exists(ambwin("Ambrelo.lst")));
}

// With 201 entries the first 200 are kept and the message gives the remainder, 201 - 200 = 1.
// Reading stops at the limit but does not fail, and the page can still use what it kept.
TEST_F(UpdatePages, AListOfMoreThanTwoHundredEntriesIsTold)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 201; ++i)
        lines.push_back(listLine("101", "F", "20240306", "/f" + std::to_string(i),
                                 "\\ambwin\\f" + std::to_string(i)));
    publishList(lines);
    start("001");
    EXPECT_EQ(program->updates().entries.size(), 200u);
    EXPECT_EQ(host.lastMessage().text,
              "La lista degli aggiornamenti contiene altre 1 voci oltre le 200 che il programma "
              "gestisce: non sono state considerate.");
}

// The list is well formed and lacks just its signature, so the refusal can have no other cause.
// The run ends and no list file is left in \ambwin.
TEST_F(UpdatePages, AnUnsignedListIsNotTaken)
{
    site->put("/agg33/ambrelo.txt", listLine("101", "F", "20240306", "/f", "\\ambwin\\f") + "\r\n");
    start("005");
    // rfind with position 0 can match at the start alone, so this asks whether the text begins
    // with the message. The same form is used throughout these tests where a cause follows a fixed
    // opening.
    EXPECT_EQ(host.lastMessage().text.rfind(ambfass::msgNoList, 0), 0u);
    EXPECT_NE(host.lastMessage().text.find("firma"), std::string::npos) << host.lastMessage().text;
    EXPECT_TRUE(program->app().quitting());
    EXPECT_FALSE(exists(ambwin("Ambrelo.lst")));
}

// The authority file that the shared service settings name is read by the suite, never opened
// by the network library: a pipe there is refused at once, naming it, and the list page ends
// saying so instead of waiting on the pipe.
TEST_F(UpdatePages, AnAuthorityFileThatIsAPipeIsRefusedNamingIt)
{
    publishList({listLine("101", "F", "20240306", "/f", "\\ambwin\\f")});
    const std::string piped = root() + "/autorita.pem";
    ambtest::PlantedPipe pipe(piped, 5);
    service.authorityFile = piped;
    start("005");
    const std::string told = host.lastMessage().text;
    EXPECT_EQ(told.rfind(ambfass::msgNoList, 0), 0u) << told;
    EXPECT_NE(told.find(piped + " non è stato letto: Non è un file ordinario"), std::string::npos)
        << told;
    EXPECT_TRUE(program->app().quitting());
    EXPECT_FALSE(exists(ambwin("Ambrelo.lst")));
    EXPECT_FALSE(pipe.waitedOn());
}

// Code 999 works with no visible window. The first run meets an unsigned bulletin and keeps the
// old one, the second meets the same bytes signed and replaces it, so the signature is the one
// difference between them.
TEST_F(UpdatePages, TheBulletinIsPutInPlaceWithoutAWindowOnlyWhenSigned)
{
    writeBytes(ambwin("ambrelo.bnn"), "vecchio");
    site->put("/zip/ambbnn.x", "20991231\r\n3 **/**/**** TT Dal sito\r\n");
    start("999");
    EXPECT_FALSE(page().visible());
    EXPECT_TRUE(program->app().quitting());
    EXPECT_EQ(readBytes(ambwin("ambrelo.bnn")), "vecchio");

    site->put("/zip/ambbnn.x", "20991231\r\n3 **/**/**** TT Dal sito\r\n", *signer);
    start("999");
    EXPECT_EQ(readBytes(ambwin("ambrelo.bnn")), "20991231\r\n3 **/**/**** TT Dal sito\r\n");
    // The messages were not cleared between the two runs, so this also proves that refusing the
    // unsigned bulletin showed nothing.
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(ServicePages, TheWindowFollowsThePointerAndEnterMovesToTheMessageText)
{
    start("007");
    EXPECT_EQ(program->app().focusedControl(), &page().Text3);
    page().Text3.pressKey(13);
    EXPECT_EQ(program->app().focusedControl(), &page().Text2);
    const int left = page().left(), top = page().top();
    // A move with no button pressed notes the point of the pointer inside the window. With the
    // button down, the window shifts by the difference: 350 - 300 = 50 to the right and 260 - 200
    // = 60 down.
    page().userMouseMove(0, 0, 300, 200);
    page().userMouseMove(1, 0, 350, 260);
    EXPECT_EQ(page().left(), left + 50);
    EXPECT_EQ(page().top(), top + 60);
    // The window followed: the pointer is at the point it was taken by, and nothing moves.
    page().userMouseMove(1, 0, 300, 200);
    EXPECT_EQ(page().left(), left + 50);

    // Only an existing file is handed to the desktop.
    writeBytes(root() + "/nota.pdf", "%PDF");
    // A missing file and a folder both give false, and neither reaches the desktop: the host's
    // list of opened documents holds the one real file.
    EXPECT_TRUE(program->ShellDocument(root() + "/nota.pdf"));
    EXPECT_FALSE(program->ShellDocument(root() + "/manca.pdf"));
    EXPECT_FALSE(program->ShellDocument(root()));
    EXPECT_EQ(host.opened(), std::vector<std::string>{root() + "/nota.pdf"});
}

// The close box ends the run as the exit button does, asking first while the message or the
// request of the run's page was typed and not sent; unasked when nothing was typed.
TEST_F(ServicePages, TheCloseBoxAsksBeforeItDropsAMessageOrARequestTyped)
{
    // Each box is reached through a function because start() builds a new page for every code. A
    // reference taken while filling this table would need a program that does not exist yet.
    const std::pair<const char*, std::function<forms::TextBox&()>> pagine[] = {
        {"007", [&]() -> forms::TextBox& { return page().Text2; }},
        {"008", [&]() -> forms::TextBox& { return page().Text5; }},
        {"016", [&]() -> forms::TextBox& { return page().Text7; }},
        {"017", [&]() -> forms::TextBox& { return page().Text4[3]; }},
    };
    for (const auto& [codice, casella] : pagine) {
        SCOPED_TRACE(codice);
        start(codice);
        EXPECT_EQ(ambtest::closeBoxFaults(page(), casella(), host), std::vector<std::string>{});

        // A fresh run with nothing typed. Messages pile up in the host across runs, so the count
        // is taken just before closing and compared, instead of expecting an empty list.
        start(codice);
        const size_t asked = host.messages().size();
        page().userClose();
        EXPECT_EQ(host.messages().size(), asked) << "asks when nothing was typed";
        EXPECT_FALSE(page().visible());
    }
}

// With no site to reach and no status file to write, the page has nothing to learn the outcome
// from. It must give up at the two seconds set by start() and say that the download failed.
TEST_F(ServicePages, AStatusFileThatCannotBeWrittenEndsTheWaitWithinItsLimit)
{
    service.site = "https://127.0.0.1:" + std::to_string(ambtest::closedLoopbackPort());
    // A folder where the status file should be: it can be neither deleted nor written.
    writeBytes(ambwin("Ambrelo.log") + "/x", "");
    start("005");
    ASSERT_GE(host.messages().size(), 2u);
    EXPECT_EQ(
        host.messages()[0].text.rfind("Impossibile cancellare il file " + ambwin("Ambrelo.log"), 0),
        0u)
        << host.messages()[0].text;
    EXPECT_EQ(host.lastMessage().text, ambfass::msgDownloadFailed);
    EXPECT_TRUE(program->app().quitting());
}

// Two archives make a single mail, "1 di 1", which the mail-sender route cannot carry. The refusal
// is told with its cause, and the run still ends.
TEST_F(ServicePages, ArchivesTheMailSenderCannotCarryAreToldAsNotSent)
{
    // The mail-sender program takes one attachment: a mail of two archives does not leave.
    mailTo(ambtest::closedLoopbackPort(), "2");
    writeBytes(install().companyFolder(0) + "/ambrelo.cli", "clienti");
    writeBytes(install().companyFolder(0) + "/ambrelo.for", "fornitori");
    start("008");
    page().command6[1].click();
    EXPECT_EQ(host.lastMessage().text,
              "Il messaggio \"Invio archivi per il controllo 1 di 1\" non è stato inviato: il "
              "programma di invio della posta allega un solo file");
    EXPECT_TRUE(program->app().quitting());
}

// The mail-sender route: the settings' send mode 2, and a mail-sender program that keeps the
// argument text of every run (each ended by a NUL) and ends with `exitCode`.
class MailSenderPages : public ServicePages
{
protected:
    void SetUp() override
    {
        ServicePages::SetUp();
        // Line 8 in clear, as an older version left it: the command line carries it protected.
        // High priority (line 9) off, read receipt (line 10) on.
        writeText(emlPath(), {"", "Rossi Srl", "info@rossi.it", "smtp.rossi.it", "587", "2",
                              "mario", "segreto", "0", "1"});
    }
    void mailSender(int exitCode)
    {
        const std::string path = root() + "/bin/ambmail";
        // The script adds its first argument to the record and ends it with a NUL. The argument
        // contains line breaks, so a newline could not separate one run from the next. Appending
        // keeps the runs in the order they were made.
        writeBytes(path, "#!/bin/sh\nprintf '%s\\0' \"$1\" >> '" + recorded() + "'\nexit " +
                             std::to_string(exitCode) + "\n");
        ::chmod(path.c_str(), 0755);
    }
    std::string recorded() const { return root() + "/ambmail.args"; }
    std::vector<std::string> runs() const
    {
        std::vector<std::string> v;
        if (!exists(recorded()))
            return v;
        const std::string all = readBytes(recorded());
        // Each NUL closes one run, so the text between two of them is one argument. Before the
        // first run there is no file, and the result is an empty list.
        for (size_t from = 0, at; (at = all.find('\0', from)) != std::string::npos; from = at + 1)
            v.push_back(all.substr(from, at - from));
        return v;
    }
    // The argument text made by hand: token, the twelve fields (read receipt before priority),
    // the password field given.
    std::string expected(const std::string& password, const std::string& recipient,
                         const std::string& subject, const std::string& body) const
    {
        return amb::launch::readTokens(install()).mail +
               "|Rossi Srl|info@rossi.it|smtp.rossi.it|mario|" + password + "|" + recipient +
               "|587|1|0| |" + subject + "|" + body;
    }
};

// The command line is checked twice: first parsed with the program's own reader to recover the
// password, then compared whole with text made by hand, so a mistake shared by writer and reader
// would still show.
TEST_F(MailSenderPages, ACallBackRequestIsHandedToTheMailSenderProgram)
{
    mailSender(0);
    start("017");
    ASSERT_TRUE(page().Option3[2].value());
    page().Text4[3].userEdit(" Anna Bianchi ");
    page().Text4[4].userEdit("02 1234");
    page().Text8.userEdit("Richiamare");
    page().Image1[1].click();
    EXPECT_EQ(host.lastMessage().text, ambfass::msgQueuedSmtp);
    const std::vector<std::string> sent = runs();
    ASSERT_EQ(sent.size(), 1u);
    const std::optional<amb::mail::MailCommand> c =
        amb::mail::leggicomando(amb::launch::readTokens(install()), sent[0]);
    ASSERT_TRUE(c);
    // The protected form is undone with the same server, port and user that the settings hold. The
    // next check makes sure that the clear password appears nowhere in the argument.
    EXPECT_EQ(amb::mail::unprotectPassword(c->password, {"smtp.rossi.it", "587", "mario"}),
              std::optional<std::string>("segreto"));
    EXPECT_EQ(sent[0].find("segreto"), std::string::npos);
    // The protected password is taken from the run itself because its meaning was already checked
    // above. Name and phone are trimmed, and the unfilled time band leaves an empty value after
    // its label.
    EXPECT_EQ(sent[0],
              expected(c->password, "richiamami@example.it", "Richiesta contatto telefonico",
                       "Nominativo: Anna Bianchi\n\rTelefono: 02 1234\n\rFascia oraria: \n\r"
                       "Codice prodotto: AMB-0042 * " +
                           ambfass::identificativocomputer() + "\n\r\n\rRichiamare"));
    EXPECT_TRUE(program->app().quitting());
}

TEST_F(MailSenderPages, AnUpdateRequestAndItsConfirmationBothGoThroughTheProgram)
{
    mailSender(0);
    start("011");
    page().codagg[1].click();
    page().command7.click();
    const std::vector<std::string> sent = runs();
    ASSERT_EQ(sent.size(), 2u);
    // Reads the protected password out of one run. An argument that cannot be parsed gives "?", so
    // the comparison fails and shows the text instead of reading an empty optional.
    const auto password = [&](const std::string& run) {
        const auto c = amb::mail::leggicomando(amb::launch::readTokens(install()), run);
        return c ? c->password : std::string("?");
    };
    // The request to the service carries a tag and the product code in its subject. The
    // confirmation goes to the sender's own address from the settings, as a second run of the
    // program.
    EXPECT_EQ(sent[0], expected(password(sent[0]), "automatico@example.it", "$$TST:AMB-0042",
                                "Richiesta invio aggiornamenti"));
    EXPECT_EQ(sent[1], expected(password(sent[1]), "info@rossi.it", "Richiesta invio aggiornamenti",
                                "Il messaggio di richiesta invio aggiornamenti è stato inviato al "
                                "centro di assistenza di Zulmark"));
    EXPECT_EQ(host.lastMessage().text, ambfass::msgQueuedSmtp);
    // An update request leaves the page open, unlike the call-back request above, which ends the
    // run once it is sent.
    EXPECT_FALSE(program->app().quitting());
}

TEST_F(MailSenderPages, AFailedMailSenderIsToldWithItsCause)
{
    struct Case
    {
        const char* what;
        int exitCode; // -1: no program installed
        std::string cause;
    };
    // The order matters for the count at the end: the first case records its run and fails, the
    // second has no program and records nothing, so exactly one run is expected.
    const std::vector<Case> cases = {
        {"the program did not send", 1,
         "il programma di invio della posta non ha inviato il messaggio"},
        {"no program", -1, "il programma di invio della posta non è installato (errore 53)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink((root() + "/bin/ambmail").c_str());
        // The script of the previous case was just removed, so an exit code of -1 really leaves no
        // program in the folder.
        if (c.exitCode >= 0)
            mailSender(c.exitCode);
        start("007");
        page().Text3.userEdit("Domanda");
        page().Text2.userEdit("Come si stampa?");
        page().command3.click();
        EXPECT_EQ(host.lastMessage().text,
                  "Il messaggio \"Domanda\" non è stato inviato: " + c.cause);
        EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Exclamation);
    }
    // The program ran once, with the free message for the data address.
    const std::vector<std::string> sent = runs();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("|dati@example.it|"), std::string::npos) << sent[0];
}

// Empty settings also mean an empty sender address. The check for missing settings has to come
// before the one on the address, so that the person is told to fill them in and not that an
// address is wrong.
TEST_F(ServicePages, AFreeMessageWithTheMailSettingsNeverFilledSaysToFillThemFirst)
{
    writeText(emlPath(), {"", "", "", "", "", "0", "", "", "0", "0"});
    start("007");
    page().Text3.userEdit("Prova");
    page().Text2.userEdit("Messaggio di prova");
    page().command3.click();
    EXPECT_EQ(
        host.lastMessage().text.rfind(std::string("Il messaggio \"Prova\" non è stato inviato: ") +
                                          amb::mail::msgSettingsMissing,
                                      0),
        0u)
        << host.lastMessage().text;
    EXPECT_EQ(host.lastMessage().text.find(amb::mail::msgBadAddress), std::string::npos);
}

TEST_F(ServicePages, TheTestMessageSaysWhetherTheRouteSentIt)
{
    mailTo(ambtest::closedLoopbackPort());
    start("009");
    // The answer must be waiting before the click, because the question is asked inside it. The
    // last message is then the result of the sending and not the question.
    host.answerNext(forms::MsgResult::Yes);
    page().command2[0].click();
    EXPECT_EQ(host.lastMessage().text.rfind("Il messaggio non è stato inviato: ", 0), 0u)
        << host.lastMessage().text;
    // The text must be longer than its fixed opening, which means that some cause follows it.
    EXPECT_GT(host.lastMessage().text.size(),
              std::string("Il messaggio non è stato inviato: ").size());
    EXPECT_EQ(host.lastMessage().title, ambfass::titleInvio);

    host.answerNext(forms::MsgResult::No);
    page().command2[0].click();
    // After a No the question itself is still the last message, so nothing was sent or reported.
    // The pointer must be back to its normal shape on this way out too.
    EXPECT_EQ(host.lastMessage().buttons, forms::MsgStyle::YesNo);
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Question);
    EXPECT_EQ(program->app().mousePointer(), forms::MousePointer::Default);
}

// The components are part of the program: their register buttons do not show on their pages,
// and the mail page says when its settings are stored.
TEST_F(ServicePages, NoRegisterButtonShowsAndTheMailPageSaysItsSettingsAreStoredOnLeaving)
{
    mailTo(ambtest::closedLoopbackPort());
    for (const auto& [code, index] : {std::pair{"009", 1}, std::pair{"008", 2}}) {
        SCOPED_TRACE(code);
        start(code);
        ASSERT_TRUE((index == 1 ? page().posta : page().archivi).visible());
        // The first index is the register button of the mail page, the second that of the archives
        // page. What counts is that the button is not seen on the open page.
        EXPECT_FALSE(page().command2[index].shownOnScreen());
    }
    start("009");
    EXPECT_TRUE(page().Label32.shownOnScreen());
    EXPECT_EQ(page().Label32.caption(),
              "Le impostazioni di posta elettronica vengono memorizzate all'uscita dal "
              "programma.");
    EXPECT_EQ(ambtest::layoutFaults(page()), std::vector<std::string>{});
}

// The same pages with a real SMTP server on the loopback address, so the tests read what arrived
// and not what was meant to leave. Messages are numbered from 1 in order of arrival, and the
// numbering goes on across several start() calls in one test.
class MailedPages : public ServicePages
{
protected:
    void SetUp() override
    {
        ServicePages::SetUp();
        AMB_NEED(ambtest::missingPythonModule("aiosmtpd", "python3-aiosmtpd"));
        mail = std::make_unique<ambtest::SmtpServer>(root() + "/posta");
        ASSERT_TRUE(mail->started());
        mailTo(mail->port());
    }
    std::unique_ptr<ambtest::SmtpServer> mail;
};

TEST_F(MailedPages, TheTestMessageGoesToTheAutomaticAddressWithTheProductCode)
{
    start("009");
    host.answerNext(forms::MsgResult::Yes);
    page().command2[0].click();
    EXPECT_EQ(host.lastMessage().text, "Il messaggio è stato inviato");
    ASSERT_TRUE(mail->waitForMessages(1));
    EXPECT_EQ(mail->info(1)["subject"], "$$MSG:AMB-0042");
    EXPECT_EQ(mail->info(1)["rcpt"], "automatico@example.it");
}

// Besides the mail, this follows the focus: the page opens on the name, and Enter in the last of
// the short boxes moves to the reason.
TEST_F(MailedPages, ACallBackRequestGoesToTheCallBackAddressAndEndsTheRun)
{
    start("017");
    EXPECT_EQ(program->app().focusedControl(), &page().Text4[3]);
    page().Text4[3].userEdit(" Anna Bianchi ");
    page().Text4[4].userEdit("02 1234");
    page().Text8.userEdit("Richiamare");
    page().Text4[5].setFocus();
    page().Text4[5].pressKey(13);
    EXPECT_EQ(program->app().focusedControl(), &page().Text8);
    page().Image1[1].click();
    EXPECT_EQ(host.lastMessage().text, ambfass::msgQueuedSmtp);
    ASSERT_TRUE(mail->waitForMessages(1));
    EXPECT_EQ(mail->info(1)["subject"], "Richiesta contatto telefonico");
    EXPECT_EQ(mail->info(1)["rcpt"], "richiamami@example.it");
    // The body is built with LF CR breaks, and each reads back as one "\n". The last "\n" ends the
    // mail's final line and is not part of the text that was built.
    EXPECT_EQ(mail->file(1, "body"),
              "Nominativo: Anna Bianchi\nTelefono: 02 1234\nFascia oraria: \n" +
                  ambfass::rigaprodotto("AMB-0042", ambfass::identificativocomputer()) +
                  "\n\nRichiamare\n");
    EXPECT_TRUE(program->app().quitting());
}

TEST_F(MailedPages, AnUpdateRequestSendsItsTagAndAConfirmationAndStaysOpen)
{
    start("011");
    page().codagg[2].click();
    page().command7.click();
    ASSERT_TRUE(mail->waitForMessages(2));
    EXPECT_EQ(mail->info(1)["subject"], "$$TLT:AMB-0042");
    EXPECT_EQ(mail->info(2)["rcpt"], "info@rossi.it");
    EXPECT_FALSE(program->app().quitting());
}

// Each option button has its own tag, and one kind follows another on the same server. This ties
// the button's index to the tag the service receives, which a change in the order of the buttons
// would break.
TEST_F(MailedPages, EachUpdateRequestKindSendsItsOwnTagAndTheRequestAgain)
{
    const struct
    {
        int option;
        const char* tag;
    } kinds[] = {{0, "$$TAG:"}, {1, "$$TST:"}, {2, "$$TLT:"}, {3, "$$TLW:"}};
    int mails = 0;
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.tag);
        start("011");
        // The first kind is chosen when the page opens.
        EXPECT_TRUE(page().codagg[0].value());
        page().codagg[k.option].click();
        page().command7.click();
        // Each request brings two mails, so the second kind is checked at messages 3 and 4: the
        // request at `mails` - 1 and its confirmation at `mails`.
        mails += 2;
        ASSERT_TRUE(mail->waitForMessages(mails));
        EXPECT_EQ(mail->info(mails - 1)["subject"], std::string(k.tag) + "AMB-0042");
        EXPECT_EQ(mail->info(mails - 1)["rcpt"], "automatico@example.it");
        EXPECT_EQ(mail->file(mails - 1, "body"), "Richiesta invio aggiornamenti\n");
        EXPECT_EQ(mail->info(mails)["subject"], "Richiesta invio aggiornamenti");
        EXPECT_EQ(mail->info(mails)["rcpt"], "info@rossi.it");
        EXPECT_FALSE(program->app().quitting());
    }
}

TEST_F(MailedPages, ARemoteAssistanceRequestKeepsThePasswordAsTypedAndEndsTheRun)
{
    start("016");
    page().Text4[0].userEdit(" Mario Rossi ");
    page().Text4[1].userEdit(" 123 456 ");
    page().Text4[2].userEdit(" pw 1 ");
    page().Text7.userEdit("Non stampa");
    page().Image1[0].click();
    EXPECT_EQ(host.lastMessage().text, ambfass::msgQueuedSmtp);
    ASSERT_TRUE(mail->waitForMessages(1));
    EXPECT_EQ(mail->info(1)["subject"], "Richiesta teleassistenza");
    // The SMTP route sends it to the call-back address.
    EXPECT_EQ(mail->info(1)["rcpt"], "richiamami@example.it");
    // The code is trimmed but the password is not: " - " followed by " pw 1 " gives two spaces
    // before "pw" and one after the 1. A password with spaces at its ends would be useless if they
    // were removed.
    EXPECT_EQ(mail->file(1, "body"),
              "Nominativo: Mario Rossi\nCodice accesso: 123 456 -  pw 1 \n" +
                  ambfass::rigaprodotto("AMB-0042", ambfass::identificativocomputer()) +
                  "\n\nNon stampa\n");
    EXPECT_TRUE(program->app().quitting());
    // The wait above is satisfied as soon as one mail arrives, so the exact count is asked as
    // well.
    EXPECT_EQ(mail->messageCount(), 1); // no copy to the sender
}

TEST_F(MailedPages, AFreeMessageGoesToTheDataAddressAndItsCopyToTheSender)
{
    start("007");
    page().Text3.userEdit(" Domanda ");
    page().Text2.userEdit("Come si stampa?");
    // This box asks for a copy. It is a second mail to the sender's address with the same subject;
    // its body opens with a line saying it is a copy, and it lacks the product line.
    page().ricevi[0].setValue(forms::CheckBox::Checked);
    page().command3.click();
    EXPECT_EQ(host.lastMessage().text, ambfass::msgQueuedSmtp);
    ASSERT_TRUE(mail->waitForMessages(2));
    EXPECT_EQ(mail->info(1)["rcpt"], "dati@example.it");
    EXPECT_EQ(mail->file(1, "body"),
              "Come si stampa?\n\n" +
                  ambfass::rigaprodotto("AMB-0042", ambfass::identificativocomputer()) + "\n");
    EXPECT_EQ(mail->info(2)["rcpt"], "info@rossi.it");
    EXPECT_EQ(mail->info(2)["subject"], mail->info(1)["subject"]);
    EXPECT_EQ(mail->file(2, "body"),
              // The copy's own closing LF CR, then the end of the mail's last line.
              "Copia messaggio inviata al Centro di Assistenza di Zulmark\n\nCome si stampa?\n\n");
    EXPECT_TRUE(program->app().quitting());
}

class ArchivePages : public MailedPages
{
protected:
    std::string folder() const { return install().companyFolder(1); }
};

TEST_F(ArchivePages, SixtyFilesGoInThreeNumberedMailsWithTheBackupLeftOut)
{
    // The company must exist before start(), since the page is expected to offer it at index 1 of
    // its list as soon as it opens.
    installation().addCompany(1, "AZIENDA UNO");
    for (int i = 0; i < 58; ++i)
        writeBytes(folder() + "/ambrelo." + std::to_string(100 + i),
                   "archivio " + std::to_string(i));
    writeBytes(folder() + "/amb2024.cor", "corrispettivi");
    writeBytes(folder() + "/amb2024.crr", "corrispettivi r");
    writeBytes(folder() + "/ambrelo.bak", "copia");
    writeBytes(folder() + "/altro.txt", "altro");
    start("008");
    ASSERT_TRUE(page().archivi.visible());
    page().Combo1.setListIndex(1);
    ASSERT_EQ(page().Combo1.list(1).substr(0, 4), "001 ");
    page().Text5.userEdit("Stampa errata");
    page().ricevi[1].click();
    page().command6[1].click();
    // Three parts and one copy to the sender make four mails. The copy leaves right after the
    // first part, so parts two and three arrive as messages 3 and 4.
    ASSERT_TRUE(mail->waitForMessages(4));
    EXPECT_EQ(mail->info(1)["subject"], "Invio archivi per il controllo 1 di 3");
    EXPECT_EQ(mail->info(2)["subject"], "Invio archivi per il controllo");
    EXPECT_EQ(mail->info(2)["rcpt"], "info@rossi.it");
    EXPECT_EQ(mail->info(3)["subject"], "Invio archivi per il controllo 2 di 3");
    EXPECT_EQ(mail->info(4)["subject"], "Invio archivi per il controllo 3 di 3");
    // The .cor file and number 100 travel in the first part and number 157 in the last, which
    // shows that the files keep an order across the parts.
    EXPECT_EQ(mail->file(1, "uu-amb2024.cor"), "corrispettivi");
    EXPECT_EQ(mail->file(1, "uu-ambrelo.100"), "archivio 0");
    EXPECT_EQ(mail->file(4, "uu-ambrelo.157"), "archivio 57");
    EXPECT_FALSE(exists(root() + "/posta/msg-4.uu-ambrelo.bak"));
    EXPECT_EQ(host.lastMessage().text, ambfass::msgQueuedSmtp);
    EXPECT_TRUE(program->app().quitting());
}

TEST_F(ArchivePages, TheCompressedSendingMailsOneZipOfTheFolder)
{
    writeBytes(install().companyFolder(0) + "/ambrelo.cli", "clienti");
    // A file in a subfolder must stay out: the archive takes the files directly in the company's
    // folder.
    writeBytes(install().companyFolder(0) + "/sotto/x", "no");
    start("008");
    page().command6[0].click();
    ASSERT_TRUE(mail->waitForMessages(1));
    EXPECT_EQ(mail->info(1)["subject"], "Invio archivi per il controllo");
    EXPECT_EQ(mail->info(1)["rcpt"], "dati@example.it");
    const std::string zip = root() + "/posta/msg-1.uu-ambrelo.zip";
    ASSERT_TRUE(exists(zip));
    // The mail carries the very bytes of the archive made in \ambwin, which is still there after
    // the sending.
    EXPECT_EQ(readBytes(zip), readBytes(ambwin("ambrelo.zip")));
    if (ambtest::useTool("zipinfo")) {
        const ambtest::CommandOutput names = ambtest::runCommand("zipinfo -1 '" + zip + "'");
        EXPECT_EQ(names.lines, std::vector<std::string>{"ambwin/ambwin/ambaz0.000/ambrelo.cli"});
    }
}

// A link among the company's archives, named like one, to a file of the person who sends them:
// neither sending, in plain files or compressed, carries what it points at, and both name it.
TEST_F(ArchivePages, ALinkAmongTheArchivesIsNotSentAndIsNamed)
{
    const std::string company = install().companyFolder(0);
    writeBytes(company + "/ambrelo.cli", "clienti");
    writeBytes(root() + "/casa/chiave", "segreto della persona");
    // The link's name has the form of an archive's, so a choice made by name alone would take it.
    // It has to be refused for being a link.
    std::filesystem::create_symlink(root() + "/casa/chiave", company + "/ambrelo.key");
    const std::string said = std::string(ambfass::msgQueuedSmtp) +
                             "\r\nEsclusi dall'invio perché non sono file ordinari: ambrelo.key";
    // Plain goes first and compressed second, so message 1 holds separate files and message 2 the
    // zip. The checks after the loop rely on that order.
    for (int compressed : {0, 1}) {
        SCOPED_TRACE(compressed ? "compressed" : "plain files");
        program.reset();
        host.clearMessages();
        start("008");
        page().command6[compressed ? 0 : 1].click();
        ASSERT_TRUE(mail->waitForMessages(compressed + 1));
        EXPECT_EQ(host.lastMessage().text, said);
    }
    // The plain files: the archive alone; the compressed folder: the archive alone too.
    for (const auto& e : std::filesystem::directory_iterator(root() + "/posta"))
        EXPECT_EQ(readBytes(e.path().string()).find("segreto"), std::string::npos) << e.path();
    EXPECT_FALSE(exists(root() + "/posta/msg-1.uu-ambrelo.key"));
    EXPECT_EQ(readBytes(root() + "/posta/msg-1.uu-ambrelo.cli"), "clienti");
    if (ambtest::useTool("zipinfo")) {
        const ambtest::CommandOutput names =
            ambtest::runCommand("zipinfo -1 '" + root() + "/posta/msg-2.uu-ambrelo.zip'");
        EXPECT_EQ(names.lines, std::vector<std::string>{"ambwin/ambwin/ambaz0.000/ambrelo.cli"});
    }
}

// The company's folder itself a link to the person's folder: neither sending carries anything of
// it; both refuse it, naming it.
TEST_F(ArchivePages, ACompanyFolderThatIsALinkIsNotSentAndIsNamed)
{
    const std::string company = install().companyFolder(0);
    const std::string person = root() + "/casa/.ssh";
    writeBytes(person + "/ambrelo.key", "segreto della persona");
    // The real folder has to go before a link can take its name. The company's path then leads
    // straight to the person's folder.
    std::filesystem::remove_all(company);
    std::filesystem::create_directory_symlink(person, company);
    for (int compressed : {0, 1}) {
        SCOPED_TRACE(compressed ? "compressed" : "plain files");
        program.reset();
        host.clearMessages();
        start("008");
        page().command6[compressed ? 0 : 1].click();
        EXPECT_EQ(host.lastMessage().text,
                  "La cartella " + company +
                      " è un collegamento simbolico, non una cartella vera e propria: gli archivi "
                      "non sono stati inviati.");
    }
    // Both refusals come before any work: no mail left, and no archive was even begun in \ambwin.
    EXPECT_EQ(mail->messageCount(), 0);
    EXPECT_FALSE(exists(ambwin("ambrelo.zip")));
}

// A share writer swaps the company's folder for a link to a folder of the person once the sending
// opened it (as it shows its wait, the swap made by another process, the sending going on only
// once it is made): neither sending, plain or compressed, carries anything of the
// person's; what goes is the company's.
TEST_F(ArchivePages, AFolderSwappedForALinkOnceTheSendingOpenedItSendsNothingOfThePersons)
{
    namespace fs = std::filesystem;
    const std::string company = install().companyFolder(0);
    const std::string real = company + ".vera";
    writeBytes(company + "/ambrelo.cli", "clienti");
    const std::string person = root() + "/casa/.ssh";
    // The person's folder holds a file with the same name as the company's archive but other
    // content. Following the link by name would find something to send, and the word "segreto"
    // would give it away.
    writeBytes(person + "/ambrelo.cli", "segreto clienti");
    writeBytes(person + "/ambrelo.key", "segreto della persona");
    for (int compressed : {0, 1}) {
        SCOPED_TRACE(compressed ? "compressed" : "plain files");
        program.reset();
        host.clearMessages();
        start("008");
        // Each round has its own step files. The marks of the first round are still on disk, and
        // reusing them would let the second go on before its swap was made.
        const std::string opened = root() + "/opened" + std::to_string(compressed);
        const std::string swapped = root() + "/swapped" + std::to_string(compressed);
        const ambtest::TwoProcesses done = ambtest::inTwoProcesses([&](int process) {
            if (process == 2)
                return ambtest::swapFolderForLink(company, real, person, opened, swapped);
            // Stays false if the sending never lets events run. The test then fails instead of
            // passing without the swap having taken place.
            bool stepped = false;
            // Set before the click because the moment comes inside it: the sending announces that
            // it has the folder open and then stands still until the other process has swapped it.
            host.atDoEvents(
                [&] { stepped = ambtest::markStep(opened) && ambtest::waitForStep(swapped); });
            page().command6[compressed ? 0 : 1].click();
            return stepped;
        });
        EXPECT_TRUE(done.first);
        EXPECT_TRUE(done.second);
        ASSERT_TRUE(mail->waitForMessages(compressed + 1));
        // Removing a symbolic link leaves its target alone. The real folder then gets its name
        // back, so the compressed round starts from the same state as the plain one.
        fs::remove(company);
        fs::rename(real, company);
    }
    for (const auto& e : fs::directory_iterator(root() + "/posta"))
        EXPECT_EQ(readBytes(e.path().string()).find("segreto"), std::string::npos) << e.path();
    EXPECT_EQ(readBytes(root() + "/posta/msg-1.uu-ambrelo.cli"), "clienti");
    EXPECT_FALSE(exists(root() + "/posta/msg-1.uu-ambrelo.key"));
    EXPECT_FALSE(exists(person + "/ambrelo.zip"));
    if (ambtest::useTool("zipinfo")) {
        const ambtest::CommandOutput names =
            ambtest::runCommand("zipinfo -1 '" + root() + "/posta/msg-2.uu-ambrelo.zip'");
        EXPECT_EQ(names.lines, std::vector<std::string>{"ambwin/ambwin/ambaz0.000/ambrelo.cli"});
    }
}

// A share writer swaps \ambwin, where the compressed archive is made, for a link to a folder of
// the person once the sending opened the company's folder (as it shows its wait, the swap made by
// another process): the program holds \ambwin from its start, so the archive is made in the
// folder it holds, of the company's own files, and mailed from there; the person's folder keeps
// only what it held, neither written nor read.
TEST_F(ArchivePages, TheArchivesFolderSwappedForALinkOnceTheSendingBeganIsTheOneHeld)
{
    namespace fs = std::filesystem;
    writeBytes(install().companyFolder(0) + "/ambrelo.cli", "clienti");
    const std::string person = root() + "/casa";
    writeBytes(person + "/ambrelo.zip", "file della persona");
    // The program is started before the swap is prepared, because holding \ambwin from its start
    // is the very thing under test.
    start("008");
    const std::string ambwinFolder = install().ambwinFolder();
    const std::string real = ambwinFolder + ".vera";
    const std::string opened = root() + "/opened";
    const std::string swapped = root() + "/swapped";
    // The watch begins after the person's file was written, so the test's own writing is not
    // counted as a touch.
    ambtest::WatchedFolder watched(person);
    ASSERT_TRUE(watched.watching());
    const ambtest::TwoProcesses done = ambtest::inTwoProcesses([&](int process) {
        if (process == 2)
            return ambtest::swapFolderForLink(ambwinFolder, real, person, opened, swapped);
        bool stepped = false;
        host.atDoEvents([&] {
            // Events may run more than once during a compressed sending. Once the swap is
            // confirmed, later calls keep the result and do not mark or wait again.
            stepped = stepped || (ambtest::markStep(opened) && ambtest::waitForStep(swapped));
        });
        page().command6[0].click();
        return stepped;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    // This is asked before the test itself reads the person's folder further down, which could
    // otherwise count as a touch.
    EXPECT_EQ(watched.touched(), std::vector<std::string>{});
    EXPECT_EQ(host.lastMessage().text, ambfass::msgQueuedSmtp);
    ASSERT_TRUE(mail->waitForMessages(1));
    const std::string zip = root() + "/posta/msg-1.uu-ambrelo.zip";
    // The real \ambwin now has the name ending in ".vera". Finding the mailed archive there proves
    // it was written through the folder held and not through the path.
    EXPECT_EQ(readBytes(zip), readBytes(real + "/ambrelo.zip"));
    if (ambtest::useTool("zipinfo")) {
        const ambtest::CommandOutput names = ambtest::runCommand("zipinfo -1 '" + zip + "'");
        EXPECT_EQ(names.lines, std::vector<std::string>{"ambwin/ambwin/ambaz0.000/ambrelo.cli"});
    }
    EXPECT_EQ(readBytes(person + "/ambrelo.zip"), "file della persona");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(person))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"ambrelo.zip"});
    // The link goes and the real folder gets its name back, so whatever runs after the test finds
    // \ambwin where it expects it.
    fs::remove(ambwinFolder);
    fs::rename(real, ambwinFolder);
}

TEST_F(ArchivePages, ArchivesAboveFiftyMegabytesAreRefusedAndThePageStaysOpen)
{
    const std::string big = install().companyFolder(0) + "/ambrelo.mag";
    writeBytes(big, "");
    // Stretching an empty file sets its size without writing all that data. The size is one byte
    // over the limit, the smallest that must be refused.
    ASSERT_EQ(::truncate(big.c_str(), ambfass::archiveLimitBytes + 1), 0);
    start("008");
    page().command6[1].click();
    EXPECT_EQ(host.lastMessage().text, ambfass::msgTooLarge);
    EXPECT_NE(host.lastMessage().text.find("50 MB"), std::string::npos);
    // The refusal leaves the page open, so the person can choose another way to send. The refusals
    // over a link or a failed route are told in other words.
    EXPECT_FALSE(program->app().quitting());
    EXPECT_EQ(mail->messageCount(), 0);
}

} // namespace

// The company's archives go out as a copy a crash could leave, the counters file read before the
// archives it counts; while work that rewrites the company has it alone, nothing is sent and
// that is said.
TEST_F(ArchivePages, TheArchivesGoCountersFirstAndNoneWhileTheCompanyIsBeingRewritten)
{
    const std::string company = install().companyFolder(0);
    writeBytes(company + "/ambrelo.bol", "ddt");
    writeBytes(company + "/ambrelo.tot", std::string(600, '\0'));
    start("008");
    page().command6[0].click();
    ASSERT_TRUE(mail->waitForMessages(1));
    if (ambtest::useTool("zipinfo")) {
        const ambtest::CommandOutput names =
            ambtest::runCommand("zipinfo -1 '" + root() + "/posta/msg-1.uu-ambrelo.zip'");
        // By name, .bol would come before .tot. The expected order is the reverse, so it shows
        // that the counters file was deliberately taken first.
        EXPECT_EQ(names.lines, (std::vector<std::string>{"ambwin/ambwin/ambaz0.000/ambrelo.tot",
                                                         "ambwin/ambwin/ambaz0.000/ambrelo.bol"}));
    }

    vb::Err err;
    // The lock is taken on the counters file and held by this object until the test ends, so both
    // attempts in the loop meet a company that someone else has to themselves.
    const vb::FileLock alone = amb::archives::companyAlone(err, company + "/ambrelo.tot");
    ASSERT_TRUE(alone.locked());
    for (int compressed : {0, 1}) {
        SCOPED_TRACE(compressed ? "compressed" : "plain files");
        program.reset();
        host.clearMessages();
        start("008");
        page().command6[compressed ? 0 : 1].click();
        EXPECT_EQ(host.lastMessage().text.rfind(
                      "Gli archivi della ditta 000 sono in corso di riscrittura", 0),
                  0u)
            << host.lastMessage().text;
        // The one mail is that of the sending before the lock. The count stays at 1 after each
        // attempt.
        EXPECT_EQ(mail->messageCount(), 1);
    }
}

// The archives sent, in plain files or compressed, while another desk's save is stopped at each
// of its changes in turn (copy_at_each_change.h): the sending waits for the save to end, and the
// files the mail carries hold what the save touches as before it or as it left them.
TEST_F(ArchivePages, ArchivesSentAtAnyChangeOfAnotherDesksSaveHoldThatSaveWholeOrNotAtAll)
{
    AMB_NEED_TOOLS(ambtest::systemPython);
    const std::string posta = root() + "/posta";
    const std::string out = root() + "/ricevuti";
    // Set again at each run and used to find that run's mail. The server keeps every message of
    // the test, and without it a result could be read from an earlier run.
    int sent = 0; // the messages of the runs before
    // The program started before the other desk saves, its window ready to send.
    const auto ready = [&] {
        // The old program is released first, so it holds nothing while the new one starts and the
        // other desk's save is played.
        program.reset();
        host.clearMessages();
        sent = mail->messageCount();
        start("008");
    };
    // The files of the message the run sent, by name.
    const auto mailed = [&] {
        EXPECT_TRUE(mail->waitForMessages(sent + 1)) << host.lastMessage().text;
        // With four messages already received, the prefix is "msg-5.uu-". Cutting it off leaves
        // the archive's own name, so files can be compared with those in the company's folder.
        const std::string prefix = "msg-" + std::to_string(sent + 1) + ".uu-";
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(posta)) {
            const std::string name = e.path().filename().string();
            if (name.rfind(prefix, 0) == 0)
                files[name.substr(prefix.size())] = readBytes(e.path().string());
        }
        return files;
    };
    // Both routes give the same things: how to get ready, how to send and how to read back what
    // arrived. The plain one also limits the comparison to names beginning with "ambrelo."; the
    // compressed one sets no such limit.
    const std::vector<ambtest::CopyRoute> routes = {
        {"plain files", ready, [&] { page().command6[1].click(); }, mailed,
         [](const std::string& name) { return name.rfind("ambrelo.", 0) == 0; }},
        {"compressed",
         ready,
         [&] { page().command6[0].click(); },
         [&] {
             // The mail holds one zip, so it is unpacked and the files inside are returned under
             // their own names. The result then has the same shape as that of the plain route.
             const std::map<std::string, std::string> files = mailed();
             // Emptied at each run, or files unpacked from an earlier mail could be taken for
             // files of this one.
             std::filesystem::remove_all(out);
             std::filesystem::create_directories(out + "/archivi");
             const auto zip = files.find("ambrelo.zip");
             // A missing zip is reported and gives an empty map, so the lookup is not used past
             // its end and the remaining saves are still tried.
             if (zip == files.end()) {
                 ADD_FAILURE() << "no archive was mailed";
                 return std::map<std::string, std::string>{};
             }
             writeBytes(out + "/ambrelo.zip", zip->second);
             // Folder entries are skipped and the path inside the zip is cut to the bare file
             // name, so "ambwin/ambwin/ambaz0.000/ambrelo.cli" is written as "ambrelo.cli".
             const ambtest::CommandOutput run =
                 ambtest::runCommand(std::string(ambtest::systemPython) +
                                     " -c 'import os, sys, zipfile\n"
                                     "z = zipfile.ZipFile(sys.argv[1])\n"
                                     "for n in z.namelist():\n"
                                     "    if not n.endswith(\"/\"):\n"
                                     "        open(os.path.join(sys.argv[2], os.path.basename(n)), "
                                     "\"wb\").write(z.read(n))\n"
                                     "' '" +
                                     out + "/ambrelo.zip' '" + out + "/archivi'");
             EXPECT_EQ(run.status, 0) << "the archive cannot be read back";
             return ambtest::filesIn(out + "/archivi");
         },
         {}},
    };
    // Built on this test's installation. It offers the saves to play, and each is judged against
    // both routes.
    const ambtest::CopyAtEachChange saves(install());
    for (const ambtest::CopyAtEachChange::Save& save : saves.saves())
        saves.judge(save, routes);
    // A save that starts once the sending took its first file waits for the files to be taken,
    // naming the sending, and the mail holds what it touches as before it.
    saves.judgeStartedAfterFirstFile(saves.invoiceChange(), routes,
                                     [&](std::function<void()> step) {
                                         // The step that starts the other desk's save is tied to
                                         // the host's drawing. The sending draws while it works,
                                         // which gives a moment inside it without a second thread
                                         // in the test.
                                         host.atDrawing(std::move(step));
                                     });
}
