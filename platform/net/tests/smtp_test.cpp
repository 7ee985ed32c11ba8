/*
 * Sends messages through net::inviasmtp to servers on the loopback address and compares both ends:
 * the result, cause and replies the caller gets, and what the server received. The SmtpTest cases
 * share a ready mail and hooks that count polls and collect replies, and talk to a Python server.
 * The other tests do without it: they look at the message text alone, at refusals that come before
 * any connection, or at a small socket server run in a thread.
 */
#include "platform/net/smtp.h"

#include "platform/testing/fixture.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/smtp_server.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <functional>
#include <netinet/in.h>
#include <random>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Google Test builds a new object for each test, so the folder, the poll count and the replies
// start empty every time. The servers are locals of the tests and are gone before the folder they
// write in.
class SmtpTest : public ::testing::Test
{
protected:
    void SetUp() override { AMB_NEED(ambtest::missingPythonModule("aiosmtpd", "python3-aiosmtpd")); }

    // The body holds a line that is only "." and one that begins with ".", the two that would be
    // damaged, or would end the message early, without dot-stuffing. It has no line end after its
    // last line.
    net::SmtpMail mailTo(int port) const
    {
        net::SmtpMail m;
        m.server = "127.0.0.1";
        m.port = port;
        m.displayName = "Società Rossi";
        m.sender = "info@rossi.it";
        m.recipient = "cliente@example.it";
        m.subject = "Fattura n. 12 è pronta";
        m.body = "Gentile cliente,\r\n.\r\n.punto iniziale\r\nCordiali saluti";
        m.localName = "ufficio";
        return m;
    }
    // The hooks hold `this`, so they must not be used after the test object is gone. The limits
    // are shorter than the defaults, to keep the cases that run into them brief.
    net::SmtpHooks quickHooks()
    {
        net::SmtpHooks h;
        h.poll = [this] { ++polls; };
        h.reply = [this](const std::string& r) { replies.push_back(r); };
        h.connectSeconds = 2;
        h.replySeconds = 1;
        return h;
    }

    ambtest::TestInstallation folder;
    int polls = 0;
    std::vector<std::string> replies;
};

TEST_F(SmtpTest, MessageArrivesWithItsHeadersBodyAndUuencodedAttachment)
{
    ambtest::SmtpServer server(folder.root() + "/server");
    ASSERT_TRUE(server.started());
    // 5000 bytes are 111 full uuencoded lines of 45 and a last one of 5. The fixed seed gives the
    // same bytes at every run.
    std::string pdf(5000, '\0');
    std::mt19937 random(3);
    for (char& c : pdf)
        c = static_cast<char>(random());
    const std::string pdfPath = folder.root() + "/ambdoc.pdf";
    folder.writeBytes(pdfPath, pdf);

    net::SmtpMail m = mailTo(server.port());
    m.attachments = {pdfPath};
    const net::SmtpResult r = net::inviasmtp(m, quickHooks());
    ASSERT_EQ(r.result, 0) << r.cause;
    // What the server stored is read only after it reports the message.
    ASSERT_TRUE(server.waitForMessages(1));

    auto info = server.info(1);
    EXPECT_EQ(info["mail_from"], "info@rossi.it");
    EXPECT_EQ(info["rcpt"], "cliente@example.it");
    EXPECT_EQ(info["subject"], "Fattura n. 12 è pronta");
    EXPECT_EQ(info["from"], "Società Rossi <info@rossi.it>");
    EXPECT_EQ(info["mime-version"], "1.0");
    EXPECT_EQ(info["content-type"], "text/plain; charset=\"windows-1252\"");
    EXPECT_FALSE(info["date"].empty());
    // The attachment block opens with an empty line, so the cut at "\nbegin" leaves the body with
    // its own final line end. The single dots show that the stuffing was undone on arrival.
    const std::string body = server.file(1, "body");
    EXPECT_EQ(body.substr(0, body.find("\nbegin")),
              "Gentile cliente,\n.\n.punto iniziale\nCordiali saluti\n");
    EXPECT_EQ(server.file(1, "uu-ambdoc.pdf"), pdf);
    // The replies of the dialogue reached the window's log, one entry each.
    ASSERT_GE(replies.size(), 6u);
    // The six replies are those to the connection, HELO, MAIL FROM, RCPT TO, DATA and the closing
    // "."; the one to QUIT is not counted on.
    EXPECT_EQ(replies.front().substr(0, 4), "220 ");
}

// The three cases stop at different stages: no connection, a connection without a greeting, and a
// refusal in the middle of the dialogue.
TEST_F(SmtpTest, FailuresGiveMinusOneAndTheirCause)
{
    ambtest::SmtpServer silent(folder.root() + "/silent", ambtest::SmtpServerOptions::withMode("silent"));
    ambtest::SmtpServer refusing(folder.root() + "/refusing", ambtest::SmtpServerOptions::withMode("reject-rcpt"));
    ASSERT_TRUE(silent.started());
    ASSERT_TRUE(refusing.started());
    struct Case
    {
        const char* name;
        int port;
        std::string cause;
    };
    const int closed = ambtest::closedLoopbackPort();
    const std::vector<Case> cases = {
        {"closed port", closed,
         "il server 127.0.0.1 non accetta connessioni sulla porta " + std::to_string(closed)},
        {"silent server", silent.port(), "il server non ha risposto"},
        {"550 to RCPT TO", refusing.port(),
         "il server ha rifiutato il destinatario: 550 5.1.1 Utente sconosciuto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const net::SmtpResult r = net::inviasmtp(mailTo(c.port), quickHooks());
        EXPECT_EQ(r.result, -1);
        EXPECT_EQ(r.cause, c.cause);
        // The flag concerns the connection alone: a refused port fails at once, and the silent
        // server did accept, so neither sets it.
        EXPECT_FALSE(r.connectTimedOut);
    }
    EXPECT_EQ(refusing.messageCount(), 0);
    // The count runs over all three cases, so it doesn't tell which wait polled.
    EXPECT_GT(polls, 0) << "the waits let the window's events run";
}

// Unlike the closed port, this listener neither accepts nor refuses, so only the connect limit can
// end the attempt.
TEST_F(SmtpTest, NoConnectionInTimeIsATimeOut)
{
    ambtest::HangingListener listener;
    ASSERT_GT(listener.port(), 0);
    net::SmtpHooks h = quickHooks();
    h.connectSeconds = 1;
    const net::SmtpResult r = net::inviasmtp(mailTo(listener.port()), h);
    EXPECT_EQ(r.result, -1);
    EXPECT_TRUE(r.connectTimedOut) << r.cause;
}

// The server is up and would greet, so an empty reply list shows that the attachment was read
// before the dialogue began.
TEST_F(SmtpTest, AnUnreadableAttachmentStopsTheSendBeforeConnecting)
{
    ambtest::SmtpServer server(folder.root() + "/server");
    ASSERT_TRUE(server.started());
    net::SmtpMail m = mailTo(server.port());
    m.attachments = {folder.root() + "/manca.pdf"};
    const net::SmtpResult r = net::inviasmtp(m, quickHooks());
    EXPECT_EQ(r.result, -1);
    EXPECT_EQ(r.cause, "impossibile leggere l'allegato " + folder.root() + "/manca.pdf");
    EXPECT_TRUE(replies.empty()) << "no dialogue was started";
}

// The date and identifier are passed in but must not appear in the text. \xe0 and \xe8 are "à" and
// "è" in Windows-1252, and the blank after the recipient belongs to the expected form.
TEST(SmtpPlainHeaders, OnlyFromToAndSubjectAsTheyAre)
{
    net::SmtpMail m;
    m.displayName = "Società Rossi";
    m.sender = "info@rossi.it";
    m.recipient = "cliente@example.it";
    m.subject = "Fattura è pronta";
    m.body = "Testo";
    m.plainHeaders = true;
    EXPECT_EQ(net::smtpMessageData(m, "Sat, 19 Dec 2026 08:15:00 +0100", "<x@rossi.it>"),
              "From: Societ\xe0 Rossi <info@rossi.it>\r\nTo: <cliente@example.it> \r\n"
              "Subject: Fattura \xe8 pronta\r\n\r\nTesto\r\n");
}

// The port is closed on purpose: had the send tried to connect, the cause would speak of the
// refused connection and not of the line break.
TEST(SmtpPlainHeaders, LineBreaksInHeadersOrAddressesAreRefusedBeforeConnecting)
{
    struct Case
    {
        const char* what;
        std::function<void(net::SmtpMail&)> change;
        const char* cause;
    };
    // The recipient case carries a whole second RCPT TO command, which would add an addressee if
    // it reached the server. The sender case has only a CR, which must be enough for a refusal.
    const Case cases[] = {
        {"subject", [](net::SmtpMail& m) { m.subject = "Fattura\r\nBcc: altri@example.it"; },
         "intestazione del messaggio non valida (contiene un a capo)"},
        {"display name", [](net::SmtpMail& m) { m.displayName = "Rossi\nBcc: x@y.it"; },
         "intestazione del messaggio non valida (contiene un a capo)"},
        {"recipient", [](net::SmtpMail& m) { m.recipient = "a@b.it>\r\nRCPT TO:<c@d.it"; },
         "indirizzo e-mail non valido (contiene un a capo)"},
        {"sender", [](net::SmtpMail& m) { m.sender = "a@b.it\r"; },
         "indirizzo e-mail non valido (contiene un a capo)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        net::SmtpMail m;
        m.server = "127.0.0.1";
        m.port = ambtest::closedLoopbackPort();
        m.sender = "info@rossi.it";
        m.recipient = "cliente@example.it";
        m.plainHeaders = true;
        // Runs after the valid values are set, so that the changed field is the only reason to
        // refuse.
        c.change(m);
        std::vector<std::string> replies;
        net::SmtpHooks h;
        h.reply = [&](const std::string& r) { replies.push_back(r); };
        const net::SmtpResult r = net::inviasmtp(m, h);
        EXPECT_EQ(r.result, -1);
        EXPECT_EQ(r.cause, c.cause);
        EXPECT_FALSE(r.connectTimedOut);
    }
}

// A server of our own that answers in several lines and in pieces.
TEST(SmtpReplies, MultiLineRepliesInPiecesAreReadWhole)
{
    // The port is left at 0, so the system picks a free one; getsockname then writes it into `a`,
    // where the mail takes it from.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t size = sizeof a;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &size);
    // Listening starts before the thread does, so the client's connection can wait in the queue
    // until it is accepted.
    ASSERT_EQ(::listen(listener, 1), 0);
    std::string received;
    std::thread serverThread([&] {
        const int c = ::accept(listener, nullptr, nullptr);
        auto say = [&](const std::string& s) { ::send(c, s.data(), s.size(), MSG_NOSIGNAL); };
        // Searches everything received since the start, so each awaited text must be one that has
        // not come earlier. It also returns when the connection closes or fails, so the thread
        // doesn't wait forever.
        auto readUntil = [&](const std::string& end) {
            char buf[4096];
            while (received.find(end) == std::string::npos) {
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0)
                    return;
                received.append(buf, static_cast<std::size_t>(n));
            }
        };
        say("220-benvenuto\r\n");
        // The pause splits the greeting: after "220-" the sender must go on waiting for the line
        // with "220 ".
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        say("220 pronto\r\n");
        readUntil("HELO");
        readUntil("\r\n");
        say("250-uno\r\n250-due\r\n");
        say("250 tre\r\n");
        readUntil("MAIL");
        say("250 ok\r\n");
        readUntil("RCPT");
        say("250 ok\r\n");
        readUntil("DATA\r\n");
        say("354 avanti\r\n");
        // The body's own dots cannot match here, since its first line travels as "...doppio".
        readUntil("\r\n.\r\n");
        say("250 preso\r\n");
        readUntil("QUIT\r\n");
        say("221 ciao\r\n");
        ::close(c);
    });
    std::vector<std::string> replies;
    net::SmtpHooks h;
    h.reply = [&](const std::string& r) { replies.push_back(r); };
    net::SmtpMail m;
    m.server = "127.0.0.1";
    m.port = ntohs(a.sin_port);
    m.sender = "a@b.it";
    m.recipient = "c@d.it";
    m.body = "..doppio\r\nfine";
    const net::SmtpResult r = net::inviasmtp(m, h);
    // `received` belongs to the thread until this point; only after the join may the test read it.
    serverThread.join();
    ::close(listener);
    EXPECT_EQ(r.result, 0) << r.cause;
    ASSERT_GE(replies.size(), 2u);
    EXPECT_EQ(replies[0], "220-benvenuto\r\n220 pronto\r\n");
    EXPECT_EQ(replies[1], "250-uno\r\n250-due\r\n250 tre\r\n");
    // One dot is added to the two of the body, and the last line gets the CR LF it lacked.
    EXPECT_NE(received.find("\r\n...doppio\r\nfine\r\n"), std::string::npos);
    EXPECT_NE(received.find("To: <c@d.it>\r\n"), std::string::npos);
}

} // namespace
