/*
 * Starts helper processes and loopback sockets that mail tests talk to, and reads back what a
 * server left on disk. The SmtpServer constructor builds a command line and environment,
 * startServerProcess() forks and waits for a port line on the child's standard output, and the
 * destructor stops and reaps the child. Messages travel through the folder, not through memory:
 * the server process writes numbered files there, which messageCount(), info() and file() look up
 * afresh at each call. The closed port and the hanging listener need no process, only sockets kept
 * open.
 */
#include "platform/testing/smtp_server.h"

#include "platform/testing/outside_tools.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace ambtest {

namespace {

std::string scriptPath()
{
    return std::string(AMB_TESTING_SOURCE_DIR) + "/smtp_server.py";
}

// A file that is missing or cannot be opened reads as an empty string, so info() gives an empty
// map for a message that has not arrived.
std::string readWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

SmtpServer::SmtpServer(std::string folder, SmtpServerOptions o) : folder_(std::move(folder))
{
    // The parameter was moved from in the initialiser list, so the body must use folder_.
    std::filesystem::create_directories(folder_);
    std::vector<std::string> args = {systemPython, scriptPath(), "--out", folder_, "--mode",
                                     o.mode,       "--tls",      o.tls};
    if (!o.cert.empty())
        args.insert(args.end(), {"--cert", o.cert, "--key", o.key});
    if (!o.user.empty())
        args.insert(args.end(), {"--user", o.user});
    std::vector<std::string> env = environment();
    env.push_back("SMTP_TEST_PASSWORD=" + o.password);

    // pid_ is kept even when no port was told, so the destructor still ends a server that started
    // but never listened.
    const ServerProcess p = startServerProcess(std::move(args), std::move(env));
    pid_ = p.pid;
    port_ = p.port;
}

SmtpServer::~SmtpServer()
{
    stopServerProcess(pid_);
}

ServerProcess startServerProcess(std::vector<std::string> args, std::vector<std::string> env)
{
    ServerProcess started;
    int out[2];
    // Close-on-exec shuts both pipe ends in the started program; the copy dup2() makes on
    // descriptor 1 does not inherit the flag and stays open as its output.
    if (::pipe2(out, O_CLOEXEC) != 0)
        return started;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        // The pointers lead into the strings of args and env, which must stay unchanged until
        // execve(); each array ends with a null pointer.
        std::vector<char*> argv, envp;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    if (pid < 0) {
        ::close(out[0]);
        return started;
    }
    started.pid = pid;
    // The server says its port within ten seconds or counts as not started.
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waiting for the newline keeps a split line from being cut short: "PORT 40" followed by
    // "123\n" gives 40123, not 40.
    while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        // Each wait lasts at most 100 ms, so the deadline is looked at again even when the child
        // stays silent.
        if (::poll(&p, 1, 100) <= 0)
            continue;
        char chunk[256];
        const ssize_t n = ::read(out[0], chunk, sizeof chunk);
        // End of file means that no process holds the write end any more, as when the program
        // could not be executed, so the rest of the ten seconds is not spent.
        if (n <= 0)
            break;
        text.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    // Output with another beginning leaves the port 0 while pid is set; the caller still has to
    // stop that process.
    if (text.rfind("PORT ", 0) == 0)
        started.port = std::atoi(text.c_str() + 5);
    return started;
}

void stopServerProcess(int pid)
{
    // kill() with pid 0 would signal this process's whole group.
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
}

std::vector<std::string> environment()
{
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        env.emplace_back(*e);
    return env;
}

int SmtpServer::messageCount() const
{
    // Counts from msg-1 up to the first gap: with 1, 2 and 4 present the result is 2.
    int n = 0;
    while (std::filesystem::exists(folder_ + "/msg-" + std::to_string(n + 1) + ".info"))
        ++n;
    return n;
}

bool SmtpServer::waitForMessages(int n, double seconds) const
{
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    // The count is taken before the clock is read, so messages already there are found even with
    // `seconds` 0.
    while (messageCount() < n) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::map<std::string, std::string> SmtpServer::info(int n) const
{
    std::map<std::string, std::string> values;
    std::istringstream in(file(n, "info"));
    std::string line;
    while (std::getline(in, line)) {
        // Splits at the first ": " only: "subject: Re: offer" gives "subject" and "Re: offer".
        // Lines without it are skipped, and a repeated name keeps its last value.
        const std::size_t colon = line.find(": ");
        if (colon != std::string::npos)
            values[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return values;
}

std::string SmtpServer::file(int n, const std::string& suffix) const
{
    return readWhole(folder_ + "/msg-" + std::to_string(n) + "." + suffix);
}

namespace {

// The sockets that hold the closed ports given out, for the life of the process.
std::vector<int>& heldPorts()
{
    static std::vector<int> held;
    return held;
}

} // namespace

int closedLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    int port = 0;
    // The address asks for port 0, so bind() picks a free one and getsockname() tells which; on
    // failure the result is 0.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) == 0)
        port = ntohs(a.sin_port);
    // Closed, the port went back to the system, which could give it to the next server of a
    // test in parallel; kept bound, it is nobody else's and still refuses every connection.
    if (port == 0)
        ::close(fd);
    else
        heldPorts().push_back(fd);
    return port;
}

HangingListener::HangingListener()
{
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size) != 0 || ::listen(fd_, 0) != 0)
        return;
    port_ = ntohs(a.sin_port);
    // A backlog of 0 takes one connection; the next ones wait for an accept that never comes.
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, since connect() on a full queue would otherwise hang this constructor too.
        // The sockets stay open until the destructor, to keep the queue occupied.
        fillers_.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
        ::connect(fillers_.back(), reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
}

HangingListener::~HangingListener()
{
    for (const int fd : fillers_)
        ::close(fd);
    ::close(fd_);
}

void writeRecordingProgram(const std::string& folder, const std::string& name,
                           const std::string& record)
{
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + name;
    {
        std::ofstream out(path, std::ios::binary);
        // The arguments go to a ".tmp" file that is then renamed, so a test waiting for `record`
        // to appear never finds it half written.
        out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record
            << ".tmp' && mv '" << record << ".tmp' '" << record << "'\n";
        ASSERT_TRUE(out.good()) << path;
    }
    ::chmod(path.c_str(), 0755);
}

bool makeTestCertificates(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    const std::string f = "'" + folder + "'";
    const std::string script =
        "cd " + f + " && "
        "openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 "
        "-subj '/CN=Ambrelo Test CA' >/dev/null 2>&1 && "
        "openssl req -newkey rsa:2048 -nodes -keyout server.key -out server.csr "
        "-subj '/CN=localhost' >/dev/null 2>&1 && "
        "printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\\n' > ext.cnf && "
        "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial "
        "-out server.pem -days 2 -extfile ext.cnf >/dev/null 2>&1";
    return runCommand(script).status == 0;
}

} // namespace ambtest
