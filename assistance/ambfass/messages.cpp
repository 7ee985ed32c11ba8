#include "assistance/ambfass/messages.h"

#include "platform/vb/strings.h"

#include <chrono>
#include <ctime>
#include <unistd.h>

namespace ambfass {

std::string rigaprodotto(const std::string& productCode, const std::string& computerId)
{
    return "Codice prodotto: " + productCode + " * " + computerId;
}

std::string corpoteleassistenza(const std::string& user, const std::string& id,
                                const std::string& password, const std::string& productLine,
                                const std::string& reason)
{
    return "Nominativo: " + vb::trim(user) + lfcr + "Codice accesso: " + vb::trim(id) + " - " +
           password + lfcr + productLine + lfcr + lfcr + reason;
}

std::string corporichiamo(const std::string& user, const std::string& phone,
                          const std::string& band, const std::string& productLine,
                          const std::string& reason)
{
    return "Nominativo: " + vb::trim(user) + lfcr + "Telefono: " + vb::trim(phone) + lfcr +
           "Fascia oraria: " + vb::trim(band) + lfcr + productLine + lfcr + lfcr + reason;
}

std::string corpomessaggio(const std::string& text, const std::string& productLine,
                           bool withProductLine)
{
    if (!withProductLine)
        return text + lfcr;
    return text + lfcr + lfcr + productLine;
}

std::string corpocopia(const std::string& text)
{
    return std::string("Copia messaggio inviata al Centro di Assistenza di Zulmark") + lfcr +
           lfcr + text + lfcr;
}

std::string identificativocomputer()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

void attendi(double seconds, const std::function<double()>& clock,
             const std::function<void()>& poll)
{
    constexpr double day = 86400;
    double last = clock();
    double gone = 0;
    while (gone < seconds) {
        if (poll)
            poll();
        const double now = clock();
        gone += now >= last ? now - last : now + day - last;
        last = now;
    }
}

double secondsSinceMidnight()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    ::localtime_r(&t, &local);
    const double fraction =
        std::chrono::duration<double>(now.time_since_epoch()).count() -
        static_cast<double>(t);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

} // namespace ambfass
