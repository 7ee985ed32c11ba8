#pragma once
// A mail server on loopback for the tests of the suite's senders (smtp_server.py beside this
// file, on the system's python3 with python3-aiosmtpd), started on a free port and stopped with
// the object. Its life is bounded: it ends by itself after two minutes.
//
//     AMB_NEED(ambtest::missingPythonModule("aiosmtpd", "python3-aiosmtpd"));
//     ambtest::SmtpServer server(folder);   // or (folder, SmtpServerOptions::withMode("silent"))
//     ASSERT_TRUE(server.started());
//     ... send to 127.0.0.1:server.port() ...
//     auto info = server.info(1);   // the first message: "subject" -> decoded subject ...
//     std::string pdf = server.file(1, "att-ambdoc.pdf");

#include <map>
#include <string>
#include <vector>

namespace ambtest {

struct SmtpServerOptions
{
    std::string mode = "normal"; // normal, silent, reject-rcpt
    std::string tls = "none";    // none, starttls, implicit
    std::string cert;            // PEM files for the TLS modes
    std::string key;
    std::string user;     // asks for authentication with this user name
    std::string password; // given to the server through its environment

    static SmtpServerOptions withMode(std::string m)
    {
        SmtpServerOptions o;
        o.mode = std::move(m);
        return o;
    }
};

class SmtpServer
{
public:
    // Starts the server; its messages go into `folder` (made when missing).
    explicit SmtpServer(std::string folder, SmtpServerOptions options = {});
    ~SmtpServer();
    SmtpServer(const SmtpServer&) = delete;
    SmtpServer& operator=(const SmtpServer&) = delete;

    bool started() const { return port_ > 0; }
    int port() const { return port_; }
    // How many messages have arrived so far.
    int messageCount() const;
    // Waits up to `seconds` for `n` messages; true when they are there.
    bool waitForMessages(int n, double seconds = 10) const;
    // The decoded headers and envelope of message `n` (from 1): "mail_from", "rcpt", "from",
    // "to", "subject", "x-priority", "disposition-notification-to", "content-type"...
    std::map<std::string, std::string> info(int n) const;
    // A file of message `n`: "eml", "body", "att-<name>", "uu-<name>".
    std::string file(int n, const std::string& suffix) const;

private:
    std::string folder_;
    int pid_ = 0;
    int port_ = 0;
};

// A server of the tests started as its own process: it prints "PORT <n>" once it listens.
struct ServerProcess
{
    int pid = 0;  // 0 when it could not be started
    int port = 0; // 0 when it said no port within ten seconds
};
// Starts `args` (the program's path first) with the environment `env`.
ServerProcess startServerProcess(std::vector<std::string> args, std::vector<std::string> env);
// Ends it and waits for it (nothing for pid 0).
void stopServerProcess(int pid);
// This process's environment, one "NAME=value" an entry.
std::vector<std::string> environment();

// A loopback port on which nothing listens, held (bound, never listening) for the rest of the
// process, so that no server of another test running meanwhile is given it: a connection to it
// is refused, and a mail sent to it never reaches another test's server.
int closedLoopbackPort();

// A loopback listener whose queue is full and that never accepts: a connection to it hangs
// until the caller gives up.
class HangingListener
{
public:
    HangingListener();
    ~HangingListener();
    HangingListener(const HangingListener&) = delete;
    HangingListener& operator=(const HangingListener&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::vector<int> fillers_;
};

// Writes an executable stand-in `folder`/`name` that records its arguments, one a line, into
// the file `record` (a mail program, a program of the suite).
void writeRecordingProgram(const std::string& folder, const std::string& name,
                           const std::string& record);

// A certificate authority and a server certificate for "localhost" and 127.0.0.1, made with
// openssl in `folder`: ca.pem, server.pem, server.key. False when openssl failed.
bool makeTestCertificates(const std::string& folder);

} // namespace ambtest
