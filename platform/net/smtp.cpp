// The SMTP dialogue. Every wait is a loop of short polls of the socket with the caller's poll
// hook between them, bounded by a deadline: the connection (connectSeconds), each reply
// (replySeconds, twice that for the greeting) and each block of data that must leave
// (replySeconds). Any wait that runs out, a refused reply or a broken connection closes the
// socket and gives -1 with its cause.

#include "platform/net/smtp.h"

#include "platform/net/mime_encoding.h"
#include "platform/net/uuencode.h"

#include "platform/vb/codepage.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace net {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int pollMilliseconds = 20;

Clock::time_point deadlineAfter(double seconds)
{
    return Clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

// One line end for each CR LF, LF CR, CR or LF.
std::string crlfLines(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            const char other = c == '\r' ? '\n' : '\r';
            if (i + 1 < text.size() && text[i + 1] == other)
                ++i;
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string localHostName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "localhost";
    return name;
}

class Connection
{
public:
    explicit Connection(const SmtpHooks& hooks) : hooks_(hooks) {}
    ~Connection() { close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    // Connects to the first address of `host` that takes the connection in time.
    bool connect(const std::string& host, int port, SmtpResult& r)
    {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* list = nullptr;
        const std::string service = std::to_string(port);
        if (host.empty() || port <= 0 || port > 65535 ||
            ::getaddrinfo(host.c_str(), service.c_str(), &hints, &list) != 0) {
            r.cause = "server SMTP sconosciuto: " + host + ":" + service;
            return false;
        }
        const auto deadline = deadlineAfter(hooks_.connectSeconds);
        bool refused = false;
        for (addrinfo* a = list; a != nullptr && fd_ < 0; a = a->ai_next) {
            const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                    a->ai_protocol);
            if (fd < 0)
                continue;
            if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
                fd_ = fd;
                break;
            }
            if (errno != EINPROGRESS) {
                refused = true;
                ::close(fd);
                continue;
            }
            if (waitFor(fd, POLLOUT, deadline)) {
                int error = 0;
                socklen_t size = sizeof error;
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
                if (error == 0) {
                    fd_ = fd;
                    break;
                }
                refused = true;
            }
            ::close(fd);
        }
        ::freeaddrinfo(list);
        if (fd_ >= 0)
            return true;
        if (refused && Clock::now() < deadline) {
            r.cause = "il server " + host + " non accetta connessioni sulla porta " + service;
        } else {
            r.connectTimedOut = true;
            r.cause = "timeout del server " + host + " sulla porta " + service;
        }
        return false;
    }

    // Sends all of `data`; false when it cannot leave within the reply time limit.
    bool send(std::string_view data, SmtpResult& r)
    {
        while (!data.empty()) {
            const ssize_t n = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
            if (n > 0) {
                data.remove_prefix(static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
                waitFor(fd_, POLLOUT, deadlineAfter(hooks_.replySeconds)))
                continue;
            r.cause = "connessione interrotta durante l'invio del messaggio";
            return false;
        }
        return true;
    }

    // Reads one whole reply (all its lines) within `seconds`; its code, or 0 on a time-out or
    // a closed connection.
    int readReply(double seconds, std::string& reply)
    {
        const auto deadline = deadlineAfter(seconds);
        for (;;) {
            const std::size_t end = completeReplyEnd();
            if (end != std::string::npos) {
                reply = buffer_.substr(0, end);
                buffer_.erase(0, end);
                if (hooks_.reply)
                    hooks_.reply(vb::fromCp1252(reply));
                return std::atoi(reply.substr(lastLineStart(reply), 3).c_str());
            }
            if (!waitFor(fd_, POLLIN, deadline))
                return 0;
            char chunk[4096];
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (n <= 0)
                return 0;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

private:
    // Polls `fd` in short steps, running the caller's hook between them, until it is ready for
    // `events` or the deadline has passed.
    bool waitFor(int fd, short events, Clock::time_point deadline)
    {
        for (;;) {
            pollfd p{fd, events, 0};
            const int n = ::poll(&p, 1, pollMilliseconds);
            if (n > 0)
                return true;
            if (n < 0 && errno != EINTR)
                return false;
            if (hooks_.poll)
                hooks_.poll();
            if (Clock::now() >= deadline)
                return false;
        }
    }

    // The end of the first complete reply in the buffer: the line end of a line whose code is
    // followed by a blank (or by nothing), npos while the reply is still arriving.
    std::size_t completeReplyEnd() const
    {
        std::size_t start = 0;
        for (;;) {
            const std::size_t lf = buffer_.find('\n', start);
            if (lf == std::string::npos)
                return std::string::npos;
            std::string_view line(buffer_.data() + start, lf - start);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            if (line.size() < 4 || line[3] != '-')
                return lf + 1;
            start = lf + 1;
        }
    }

    static std::size_t lastLineStart(const std::string& reply)
    {
        const std::size_t lf = reply.find_last_of('\n', reply.size() >= 2 ? reply.size() - 2 : 0);
        return lf == std::string::npos || lf + 1 >= reply.size() ? 0 : lf + 1;
    }

    const SmtpHooks& hooks_;
    int fd_ = -1;
    std::string buffer_;
};

std::string trimmedReply(const std::string& reply)
{
    std::string r = vb::fromCp1252(reply);
    while (!r.empty() && (r.back() == '\r' || r.back() == '\n'))
        r.pop_back();
    for (char& c : r) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return r;
}

std::string dotStuffed(const std::string& data)
{
    std::string out;
    out.reserve(data.size() + 64);
    bool lineStart = true;
    for (const char c : data) {
        if (lineStart && c == '.')
            out += '.';
        out += c;
        lineStart = c == '\n';
    }
    return out;
}

bool hasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// The headers followed by the body and the uuencoded attachments; empty, with the file
// named, when an attachment cannot be read.
std::string withBody(const SmtpMail& mail, std::string* fileError, std::string data)
{
    data += vb::toCp1252(crlfLines(mail.body)) + "\r\n";
    for (const std::string& path : mail.attachments) {
        // An attachment is an ordinary file: what a link in its place points at is not sent.
        vb::Err err;
        std::string bytes;
        bool notOrdinary = false;
        if (!vb::readOrdinaryFile(err, path, bytes, notOrdinary)) {
            err.dismiss("the attachment is named to the caller");
            if (fileError != nullptr)
                *fileError = path;
            return {};
        }
        data += codificauue(vb::toCp1252(attachmentName(path)), bytes);
    }
    return data;
}

} // namespace

std::string smtpMessageData(const SmtpMail& mail, const std::string& date,
                            const std::string& messageIdText, std::string* fileError)
{
    std::string data;
    if (mail.plainHeaders) {
        data += vb::toCp1252("From: " + mail.displayName + " <" + mail.sender + ">") + "\r\n";
        data += vb::toCp1252("To: <" + mail.recipient + "> ") + "\r\n";
        data += vb::toCp1252("Subject: " + mail.subject) + "\r\n";
        data += "\r\n";
        return withBody(mail, fileError, std::move(data));
    }
    data += "From: " + mailbox(mail.displayName, mail.sender) + "\r\n";
    data += "To: " + mailbox({}, mail.recipient) + "\r\n";
    data += "Subject: " + headerText(mail.subject) + "\r\n";
    data += "Date: " + date + "\r\n";
    data += "Message-ID: " + messageIdText + "\r\n";
    data += "MIME-Version: 1.0\r\n";
    data += "Content-Type: text/plain; charset=windows-1252\r\n";
    data += "Content-Transfer-Encoding: 8bit\r\n";
    data += "\r\n";
    return withBody(mail, fileError, std::move(data));
}

SmtpResult inviasmtp(const SmtpMail& mail, const SmtpHooks& hooks)
{
    SmtpResult r;
    // A line break in an address or a header would let the text inject commands or headers.
    if (hasLineBreak(mail.sender) || hasLineBreak(mail.recipient)) {
        r.cause = "indirizzo e-mail non valido (contiene un a capo)";
        return r;
    }
    if (mail.plainHeaders && (hasLineBreak(mail.displayName) || hasLineBreak(mail.subject))) {
        r.cause = "intestazione del messaggio non valida (contiene un a capo)";
        return r;
    }
    // The whole message is made before connecting, so an unreadable attachment stops the send
    // before the server has been spoken to.
    std::string unreadable;
    const std::string domain = mail.sender.substr(mail.sender.find('@') + 1);
    const std::string data =
        smtpMessageData(mail, mailDate(std::time(nullptr)), messageId(domain), &unreadable);
    if (!unreadable.empty()) {
        r.cause = "impossibile leggere l'allegato " + unreadable;
        return r;
    }
    Connection c(hooks);
    if (!c.connect(mail.server, mail.port, r))
        return r;

    std::string reply;
    auto expect = [&](double seconds, std::initializer_list<int> accepted,
                      const std::string& refusal) {
        r.replyCode = c.readReply(seconds, reply);
        if (r.replyCode == 0) {
            r.cause = "il server non ha risposto";
            return false;
        }
        for (const int code : accepted) {
            if (r.replyCode == code)
                return true;
        }
        r.cause = refusal + ": " + trimmedReply(reply);
        return false;
    };
    auto command = [&](const std::string& line) { return c.send(vb::toCp1252(line) + "\r\n", r); };

    const std::string helo = mail.localName.empty() ? localHostName() : mail.localName;
    const bool sent =
        expect(2 * hooks.replySeconds, {220}, "il server ha rifiutato la connessione") &&
        command("HELO " + helo) &&
        expect(hooks.replySeconds, {250}, "il server ha rifiutato il saluto") &&
        command("MAIL FROM:<" + mail.sender + ">") &&
        expect(hooks.replySeconds, {250}, "il server ha rifiutato il mittente") &&
        command("RCPT TO:<" + mail.recipient + ">") &&
        expect(hooks.replySeconds, {250, 251}, "il server ha rifiutato il destinatario") &&
        command("DATA") &&
        expect(hooks.replySeconds, {354}, "il server ha rifiutato il messaggio") &&
        c.send(dotStuffed(data) + ".\r\n", r) &&
        expect(hooks.replySeconds, {250}, "il server ha rifiutato il messaggio");
    if (sent) {
        r.result = 0;
        r.cause.clear();
    }
    // QUIT whatever happened once connected; its reply does not change the result.
    SmtpResult ignored;
    if (c.send("QUIT\r\n", ignored)) {
        std::string last;
        c.readReply(hooks.replySeconds, last);
    }
    c.close();
    return r;
}

} // namespace net
