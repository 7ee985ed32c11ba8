/*
 * Checks the news banner of the main program from its text to its display: which entries count on
 * a working day, which addresses may be opened, and which downloads may replace the stored file.
 * The parsing functions are called directly, while the download runs against a loopback HTTPS site
 * whose address and authority file are written to the settings before the program is built. The
 * tests after these click menu items and the link button, then read what the host recorded as
 * opened or said and what was started. A message that a click raises has its answer queued before
 * that click.
 */
#include "shell/ambrelo/tests/shell_fixture.h"

#include "platform/vb/working_date.h"
#include "shell/ambrelo/banner.h"

#include "common/service/tests/service_site.h"
#include "platform/net/authority.h"
#include "platform/testing/huge_file.h"
#include "platform/testing/planted_pipe.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

using shelltest::ShellTest;

// A one-answer HTTP server on loopback: it answers every request with `response` until
// stopped.
class LoopbackServer
{
public:
    // The socket is already listening when the thread starts, so a client that connects straight
    // after construction is taken even if serve() has not reached accept yet.
    explicit LoopbackServer(std::string response) : response_(std::move(response))
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        // Bound to loopback only, so other machines cannot reach the server.
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so tests that run side by side do not collide;
        // getsockname below tells which one it was, and address() needs it.
        a.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 4);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    // The order matters: the flag ends the loop if serve() is between two answers, the shutdown
    // wakes it if it is blocked in accept, and only then can join return. Joining first would wait
    // for a client that may not come.
    ~LoopbackServer()
    {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string address(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requests() const { return requests_; }
    std::string lastRequest() const { return last_; }

private:
    void serve()
    {
        while (!stop_) {
            const int c = ::accept(fd_, nullptr, nullptr);
            // Once the destructor has shut the listening socket down, accept fails and the thread
            // ends here.
            if (c < 0)
                return;
            char buf[4096];
            // One read of at most 4096 bytes is kept as the last request; the answer does not
            // depend on what was asked.
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n > 0)
                last_.assign(buf, static_cast<size_t>(n));
            // A connection counts even if its client sent nothing, so a count of zero tells that
            // nobody was served. In the send below, MSG_NOSIGNAL keeps a client that has hung up
            // from ending the test process with SIGPIPE.
            ++requests_;
            ::send(c, response_.data(), response_.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }
    std::string response_;
    int fd_ = -1;
    int port_ = 0;
    // Atomic because the test's thread sets it while serve() reads it; the request count crosses
    // the threads the other way.
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::string last_;
    std::thread thread_;
};

// Builds a complete response with the exact length of its body: http(200, "abc") carries
// "Content-Length: 3". Any status but 200 gets the words "Not Found". The "Connection: close"
// header agrees with serve(), which closes after one answer.
std::string http(int status, const std::string& body)
{
    return "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Not Found") +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}

// An entry is due if its date is the working day or all asterisks and its third field is TT; the
// lines of 04/03/2024 and of XX drop out. The text is the first due line of kind 3. The link is
// the last due line of kind 1 above that text: "primo" gives way to "secondo", while "dopo", below
// the text, no longer counts.
TEST(Banner, EntriesDueOnTheWorkingDay)
{
    const vb::Date day = vb::Date::fromDmy(5, 3, 2024);
    const std::vector<std::string> lines = {
        "20240305",
        "3 04/03/2024 TT Ieri",
        "1 05/03/2024 TT @https://primo.example/",
        "3 05/03/2024 XX Non per tutti",
        "1 **/**/**** TT @https://secondo.example/",
        "3 **/**/**** TT Notizia del giorno",
        "3 05/03/2024 TT Seconda notizia",
        "1 05/03/2024 TT @https://dopo.example/",
    };
    const ambrelo::BannerView v = ambrelo::bannerView(lines, day);
    EXPECT_TRUE(v.hasText);
    EXPECT_EQ(v.text, "Notizia del giorno");
    EXPECT_EQ(v.link, "https://secondo.example/");

    // Without a line of kind 3 the link is still found, and hasText tells the two situations
    // apart.
    const ambrelo::BannerView linkOnly =
        ambrelo::bannerView({"1", "1 **/**/**** TT @http://solo.example/"}, day);
    EXPECT_FALSE(linkOnly.hasText);
    EXPECT_EQ(linkOnly.link, "http://solo.example/");

    // The first line holds the banner's day as year, month and day: 20240305 is current on 5 March
    // 2024, and 20240304 is already out of date.
    EXPECT_FALSE(ambrelo::bannerOutOfDate({"20240305"}, false, day));
    EXPECT_TRUE(ambrelo::bannerOutOfDate({"20240304"}, false, day));
    EXPECT_TRUE(ambrelo::bannerOutOfDate({}, true, day));
}

TEST(Banner, OnlyWebAddressesOpenInTheBrowser)
{
    for (const char* ok : {"http://www.example.it/", "https://example.it/a?b=1", "HTTPS://X.IT"})
        EXPECT_TRUE(ambrelo::isWebAddress(ok)) << ok;
    for (const char* bad : {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)",
                            "ftp://x.it/", "http://", "mailto:a@b.it", ""})
        EXPECT_FALSE(ambrelo::isWebAddress(bad)) << bad;
}

// The main program with the maker's key and a loopback HTTPS site of a test authority, named
// in its settings.
class BannerSite : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        AMB_NEED_TOOLS("openssl", ambtest::systemPython);
        // The signer works on the same folder that downloadFile receives as its first argument,
        // which is why its signatures are accepted.
        signer = std::make_unique<servicetest::Signer>(executables());
        site = std::make_unique<servicetest::HttpsSite>(root() + "/sito", root() + "/cert");
        ASSERT_TRUE(site->started());
    }
    std::string banner() const { return install().resolve("\\ambwin\\ambrelo.bnn"); }
    // Starts the main program with the site in its settings and its own download of the
    // banner; the login answers with its OK.
    void startOnTheSite()
    {
        // The settings are written before makeProgram(), so that the program finds the site and
        // its authority when it reads them.
        ambrelo::ShellSettings s;
        s.site = site->base();
        s.authorityFile = site->authority();
        ASSERT_TRUE(s.write(install()));
        makeProgram();
        program->setDownloader(program->siteDownloader());
        // Arranged ahead of start(), because the login comes up inside start() and its button has
        // to be clicked from there.
        shelltest::whenShown(host, program->zulchkp(),
                             [this] { program->zulchkp().bottone[0].click(); });
        program->start();
    }

    std::unique_ptr<servicetest::Signer> signer;
    std::unique_ptr<servicetest::HttpsSite> site;
};

TEST_F(BannerSite, OnlyASignedBannerFromAVerifiedSiteTakesThePlaceOfTheOldOne)
{
    const std::string fresh = "20991231\r\n3 **/**/**** TT Dal sito\r\n";
    const std::string old = "20000101\r\n3 **/**/**** TT Vecchia\r\n";
    // This server would deliver a fresh banner with status 200, so a refusal can only come from
    // the address, not from the content.
    LoopbackServer plain(http(200, fresh));
    site->put("/falsa/ambbnn.x", fresh);
    // A genuine signature by the right key, but over other content; it must not vouch for this
    // banner.
    site->put("/falsa/ambbnn.x.sig", signer->sign("un altro bollettino"));
    site->put("/senza/ambbnn.x", fresh);
    site->put("/zip/ambbnn.x", fresh, *signer);
    struct Case
    {
        const char* what;
        std::string address;
        bool placed;
        std::string cause; // how the cause begins
    };
    const std::vector<Case> cases = {
        {"plain http", plain.address("/zip/ambbnn.x"), false,
         "indirizzo non sicuro rifiutato (è ammesso solo https)"},
        {"local file", "file://" + banner(), false,
         "indirizzo non sicuro rifiutato (è ammesso solo https)"},
        {"not on the site", site->base() + "/manca/ambbnn.x", false, "il sito ha risposto 404"},
        {"bad signature", site->base() + "/falsa/ambbnn.x", false, "la firma del file non è valida"},
        {"missing signature", site->base() + "/senza/ambbnn.x", false, "firma non scaricata: "},
        {"signed", site->base() + "/zip/ambbnn.x", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old banner is put back before each case, so that a refused download can be seen to
        // leave every byte of it as it was.
        writeBytes(banner(), old);
        const amb::service::Placed p =
            ambrelo::downloadFile(executables(), site->authority(), c.address, banner(), 5);
        EXPECT_EQ(p.ok, c.placed) << p.cause;
        // rfind from position 0 compares beginnings only: "firma non scaricata: " is followed by
        // details that the table leaves open.
        EXPECT_EQ(p.cause.rfind(c.cause, 0), 0u) << p.cause;
        EXPECT_EQ(readBytes(banner()), c.placed ? fresh : old);
        EXPECT_FALSE(exists(banner() + ".sig"));
    }
    // The plain address was never asked for.
    EXPECT_EQ(plain.requests(), 0);
    // Without the test authority the site's certificate is not trusted.
    writeBytes(banner(), old);
    // The address is the one just accepted as the last case, so the authority file alone makes the
    // difference.
    EXPECT_FALSE(
        ambrelo::downloadFile(executables(), "", site->base() + "/zip/ambbnn.x", banner(), 5).ok);
    EXPECT_EQ(readBytes(banner()), old);
}

TEST_F(BannerSite, StartUpFetchesAnOutOfDateBannerAndShowsIt)
{
    site->put("/zip/ambbnn.x",
              "20991231\r\n1 **/**/**** TT @http://www.example.it/novita\r\n"
              "3 **/**/**** TT Nuova versione disponibile\r\n",
              *signer);
    ambrelo::ShellSettings s;
    s.site = site->base();
    s.authorityFile = site->authority();
    ASSERT_TRUE(s.write(install()));
    int fetched = 0;
    // Builds and starts a whole new program on each call, with the real download wrapped in a
    // counter. The wrapper holds its own copy of the real one, because the program keeps it after
    // this function has returned.
    const auto start = [&] {
        makeProgram();
        const ambrelo::Downloader real = program->siteDownloader();
        program->setDownloader([&fetched, real](const std::string& a, const std::string& p, int t) {
            ++fetched;
            return real(a, p, t);
        });
        shelltest::whenShown(host, program->zulchkp(),
                             [this] { program->zulchkp().bottone[0].click(); });
        program->start();
    };
    start();
    EXPECT_EQ(fetched, 1);
    EXPECT_EQ(main().rete.caption(), "Nuova versione disponibile");
    EXPECT_TRUE(main().oklinkbut.visible());
    // The link button stands to the right of the end of the text.
    EXPECT_GT(main().oklinkbut.left(), main().rete.left() + main().rete.width());
    main().oklinkbut.click();
    EXPECT_EQ(host.opened(), std::vector<std::string>{"http://www.example.it/novita"});
    // The first program goes before the second is built, so the second start knows the banner only
    // from the file on disk. Its first line, 20991231, is not behind the working day, and the
    // count stays at 1.
    program.reset();

    // Current now: the next start fetches nothing.
    start();
    EXPECT_EQ(fetched, 1);
}

TEST_F(BannerSite, AnUnsignedBannerAtStartUpLeavesTheOldOneShown)
{
    // Put on the site without a signature. The old banner's date in 2000 makes the start ask for a
    // new one, so the refusal is really exercised.
    site->put("/zip/ambbnn.x", "20991231\r\n3 **/**/**** TT Contraffatta\r\n");
    writeText(banner(), {"20000101", "3 **/**/**** TT Vecchia"});
    startOnTheSite();
    EXPECT_EQ(main().rete.caption(), "Vecchia");
    EXPECT_EQ(readText(banner())[1], "3 **/**/**** TT Vecchia");
}

// A key that a share writer puts in the shared program folder vouches for no banner: one signed
// with it is not put in place, and the old banner stays shown.
TEST_F(BannerSite, ABannerSignedWithAKeyPlantedInTheSharedFolderIsNotShown)
{
    // Makes a key in the shared folder and signs with it. The signature matches the banner, but
    // the key is not the one beside the executables, and only that one counts.
    const servicetest::Signer planted(install().programFolder());
    site->put("/zip/ambbnn.x", "20991231\r\n3 **/**/**** TT Contraffatta\r\n", planted);
    writeText(banner(), {"20000101", "3 **/**/**** TT Vecchia"});
    startOnTheSite();
    EXPECT_EQ(main().rete.caption(), "Vecchia");
    EXPECT_EQ(readText(banner())[1], "3 **/**/**** TT Vecchia");
}

// The authority file the shared settings name is read by the suite and handed to the network
// library as bytes, never opened by the library: a pipe there, with the banner out of date and
// the site taking connections, is refused at once naming it, and the start goes on to the login
// and the window; a link there, even to the site's own authority, is refused too, and so is a
// file longer than a file of authorities is.
TEST_F(BannerSite, AnAuthorityFileThatIsAPipeALinkOrTooLongIsRefusedAndTheWindowComes)
{
    // The banner on the site is properly signed, so the authority file is the only possible reason
    // for each refusal below.
    site->put("/zip/ambbnn.x", "20991231\r\n3 **/**/**** TT Dal sito\r\n", *signer);
    const std::string piped = root() + "/autorita.pem";
    const std::string linked = root() + "/collegata.pem";
    const std::string huge = root() + "/enorme.pem";
    ambtest::PlantedPipe pipe(piped, 5);
    std::filesystem::create_symlink(site->authority(), linked);
    // Longer than any file of authorities: refused before it is read.
    ASSERT_TRUE(ambtest::plantHugeFile(huge, net::authorityFileLimit + 1));
    struct Case
    {
        std::string file;
        const char* refusal;
    };
    const Case cases[] = {{piped, "Non è un file ordinario"},
                          {linked, "Collegamento simbolico non ammesso"},
                          {huge, "File troppo grande"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const amb::service::Placed p = ambrelo::downloadFile(
            executables(), c.file, site->base() + "/zip/ambbnn.x", banner(), 5);
        EXPECT_FALSE(p.ok);
        // The cause has to name the file as well as the reason, so that the person knows which
        // setting to look at.
        EXPECT_NE(p.cause.find(c.file), std::string::npos) << p.cause;
        EXPECT_NE(p.cause.find(c.refusal), std::string::npos) << p.cause;
        EXPECT_FALSE(exists(banner()));
    }

    ambrelo::ShellSettings s;
    s.site = site->base();
    s.authorityFile = piped;
    s.downloadSeconds = 5;
    ASSERT_TRUE(s.write(install()));
    EXPECT_TRUE(startThroughTheLogin(true));
    EXPECT_FALSE(program->app().quitting());
    EXPECT_TRUE(main().visible());
    EXPECT_FALSE(exists(banner()));
    // Nothing was left waiting on the pipe, neither by the direct download nor by the start.
    EXPECT_FALSE(pipe.waitedOn());
}

TEST_F(ShellTest, ALinkToALocalProgramIsNeverOpened)
{
    // The date in 2099 keeps this banner current. The link button appears even for a local path:
    // the address is checked at the click, which then names it and the cause.
    writeText(install().resolve("\\ambwin\\ambrelo.bnn"),
              {"20991231", "1 **/**/**** TT @/usr/bin/xterm", "3 **/**/**** TT Testo"});
    startWithoutUsers();
    EXPECT_TRUE(main().oklinkbut.visible());
    host.answerNext(forms::MsgResult::Ok, "Non è stato possibile aprire l'indirizzo "
                                          "/usr/bin/xterm (indirizzo Internet non valido)");
    main().oklinkbut.click();
    EXPECT_TRUE(host.opened().empty());
}

TEST_F(ShellTest, AWebPageTheDesktopCannotOpenIsToldWithTheCause)
{
    startWithoutUsers();
    host.refuseOpening("nessun browser Internet disponibile");
    host.answerNext(forms::MsgResult::Ok, "Non è stato possibile aprire l'indirizzo " +
                                              program->settings().site +
                                              " (nessun browser Internet disponibile)");
    main().menu("x_zul(7)").click();
    EXPECT_EQ(host.lastMessage().title, "Attenzione");
    // The host records the request even though it refuses it, which shows that the site of the
    // settings was the address asked for.
    EXPECT_EQ(host.opened(), std::vector<std::string>{program->settings().site});
}

TEST_F(ShellTest, HelpDocumentsOpenWithTheDesktop)
{
    // Only the first guide's document is created; the second item finds no file and gives the
    // message queued below.
    writeBytes(programFile("ambrelo2.pdf"), "%PDF-1.4");
    startWithoutUsers();
    main().menu("x_xass(1)").click();
    EXPECT_EQ(host.opened(), std::vector<std::string>{programFile("ambrelo2.pdf")});
    host.answerNext(forms::MsgResult::Ok, "Non è stato possibile aprire il file PDF della guida "
                                          "in linea (File PDF non trovato)");
    main().menu("x_xass(2)").click();
    EXPECT_EQ(host.lastMessage().title, "Guida in linea");
}

TEST_F(ShellTest, InternetItemsStartTheAssistanceClient)
{
    startWithoutUsers();
    main().menu("x_zul(4)").click();
    EXPECT_EQ(started, std::vector<std::string>{"\\ambwin\\ambwin\\ambfass 007"});
    // "Parametri posta elettronica": the client's mail settings page.
    main().menu("x_zul(8)").click();
    EXPECT_EQ(started.back(), "\\ambwin\\ambwin\\ambfass 009");
    // Taken off again so that the list holds one start, and the size check below shows that the
    // next click added none.
    started.pop_back();
    // An open client comes to the front; no second copy.
    host.setOtherWindows({"Centro di assistenza telematica di Zulmark"});
    main().menu("x_zul(1)").click();
    EXPECT_EQ(started.size(), 1u);
    host.setOtherWindows({});
    starter->failWith = vb::ErrorCode::FileNotFound;
    host.answerNext(forms::MsgResult::Ok,
                    "Si è verificato un errore durante l'esecuzione del programma: errore53");
    main().menu("x_zul(2)").click();
    EXPECT_FALSE(program->app().quitting());
    // The site goes to the browser and not through the starter, so it opens although starting
    // programs still fails here.
    main().menu("x_zul(7)").click();
    EXPECT_EQ(host.opened(), std::vector<std::string>{program->settings().site});
}

} // namespace
