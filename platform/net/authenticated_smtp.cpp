/*
 * Sends one mail through libcurl, logging in to the server over a connection that must be
 * encrypted. The functions of libcurl are reached through the table curlLibrary() returns, and a
 * null table ends the send with a cause. During the blocking transfer libcurl calls back for the
 * message bytes and for progress. Afterwards the result code, the error text and the server's last
 * reply are turned into an Italian cause.
 */
#include "platform/net/authenticated_smtp.h"

#include "platform/net/authority.h"
#include "platform/net/curl_library.h"

#include <algorithm>
#include <cstring>

namespace net {

namespace {

// Read cursor over the message, which it points to without owning; the mail must outlive the
// transfer.
struct Upload
{
    const std::string* data;
    std::size_t position = 0;
};

std::size_t readMessage(char* out, std::size_t size, std::size_t count, void* user)
{
    auto* upload = static_cast<Upload*>(user);
    // Copies what fits or what is left. With 100000 bytes and a 65536 byte buffer the calls return
    // 65536, 34464 and then 0, which libcurl takes as the end of the data.
    const std::size_t n = std::min(size * count, upload->data->size() - upload->position);
    std::memcpy(out, upload->data->data() + upload->position, n);
    upload->position += n;
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* progress = static_cast<const std::function<void()>*>(user);
    if (*progress)
        (*progress)();
    // Zero lets the transfer go on; another value could make libcurl abort it.
    return 0;
}

// The Italian cause of a failed transfer, from libcurl's code, its explanation and the last
// reply code of the server.
std::string causeOf(const CurlLibrary& curl, CURLcode code, const char* explanation, long reply,
                    const AuthenticatedMail& m)
{
    const std::string where = m.server + ":" + std::to_string(m.port);
    const std::string detail(explanation);
    // Codes with one clear meaning are settled first; the rest need the error text and the reply.
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return "server SMTP sconosciuto: " + m.server;
    case CURLE_COULDNT_CONNECT:
        return "server SMTP non raggiungibile: " + where;
    case CURLE_OPERATION_TIMEDOUT:
        return "il server SMTP " + where + " non risponde";
    case CURLE_LOGIN_DENIED:
        return "nome utente o password rifiutati dal server";
    case CURLE_USE_SSL_FAILED:
        return "il server " + where + " non offre una connessione protetta (TLS)";
    case CURLE_PEER_FAILED_VERIFICATION:
        return "il certificato del server " + m.server + " non è valido";
    case CURLE_SSL_CONNECT_ERROR:
        return "connessione protetta con il server " + where + " non riuscita";
    case CURLE_READ_ERROR:
        return "impossibile leggere il messaggio da inviare";
    default:
        break;
    }
    // The error text names the refused command, so these tests come before the reply codes: a 550
    // to RCPT blames the recipient, not the message as a whole.
    if (detail.find("RCPT") != std::string::npos)
        return "destinatario rifiutato dal server (" + std::to_string(reply) + "): " + m.recipient;
    if (detail.find("MAIL") != std::string::npos)
        return "mittente rifiutato dal server (" + std::to_string(reply) + "): " + m.sender;
    if (reply == 535 || reply == 534 || reply == 530)
        return "nome utente o password rifiutati dal server";
    if (reply >= 400)
        return "il server ha rifiutato il messaggio (" + std::to_string(reply) + ")";
    return "invio non riuscito (" + std::string(curl.easyStrerror(code)) + ")";
}

} // namespace

AuthenticatedResult sendAuthenticated(const AuthenticatedMail& mail,
                                      const std::function<void()>& progress)
{
    AuthenticatedResult result;
    const CurlLibrary* library = curlLibrary();
    CURL* curl = library ? library->easyInit() : nullptr;
    if (curl == nullptr) {
        result.cause = "libreria di invio non disponibile";
        return result;
    }
    // An authority that cannot be loaded stops the send before anything is transmitted; the handle
    // is released here because the normal cleanup is not reached.
    if (!mail.caFile.empty() && !trustAuthority(*library, curl, mail.caFile, result.cause)) {
        library->easyCleanup(curl);
        return result;
    }
    const std::string url = std::string(mail.implicitTls ? "smtps://" : "smtp://") + mail.server + ":" +
                            std::to_string(mail.port);
    // libcurl copies the string into the list, but not the list itself, which must live until the
    // transfer ends.
    curl_slist* recipients = library->slistAppend(nullptr, ("<" + mail.recipient + ">").c_str());
    Upload upload{&mail.message};
    // Starts empty because libcurl may fail without writing a text, and causeOf reads it in any
    // case.
    char explanation[CURL_ERROR_SIZE] = {};

    library->easySetopt(curl, CURLOPT_URL, url.c_str());
    library->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    library->easySetopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    library->easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 requires the certificate to carry the server's name.
    library->easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    library->easySetopt(curl, CURLOPT_USERNAME, mail.userName.c_str());
    library->easySetopt(curl, CURLOPT_PASSWORD, mail.password.c_str());
    // libcurl copies string options, so the temporary may die here.
    library->easySetopt(curl, CURLOPT_MAIL_FROM, ("<" + mail.sender + ">").c_str());
    library->easySetopt(curl, CURLOPT_MAIL_RCPT, recipients);
    library->easySetopt(curl, CURLOPT_READFUNCTION, readMessage);
    library->easySetopt(curl, CURLOPT_READDATA, &upload);
    library->easySetopt(curl, CURLOPT_UPLOAD, 1L);
    // The cast matters: setopt takes variable arguments, and this option reads a curl_off_t.
    library->easySetopt(curl, CURLOPT_INFILESIZE_LARGE,
                        static_cast<curl_off_t>(mail.message.size()));
    library->easySetopt(curl, CURLOPT_CONNECTTIMEOUT, mail.connectSeconds);
    library->easySetopt(curl, CURLOPT_TIMEOUT, mail.totalSeconds);
    library->easySetopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, mail.replySeconds);
    // Keeps libcurl from using signals for its timeouts, which would be unsafe in a program with
    // several threads.
    library->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    library->easySetopt(curl, CURLOPT_ERRORBUFFER, explanation);
    library->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    library->easySetopt(curl, CURLOPT_XFERINFODATA, &progress);
    // Progress calls are off by default; without this onProgress would never run.
    library->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);

    const CURLcode code = library->easyPerform(curl);
    long reply = 0;
    // The reply must be read before easyCleanup, which destroys the handle; the cause can wait, as
    // it uses only local copies.
    library->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &reply);
    library->slistFreeAll(recipients);
    library->easyCleanup(curl);
    result.sent = code == CURLE_OK;
    if (!result.sent)
        result.cause = causeOf(*library, code, explanation, reply, mail);
    return result;
}

} // namespace net
