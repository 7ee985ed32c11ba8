#include "common/mail/comandoposta.h"

#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <array>

namespace amb::mail {

std::string comandoposta(const launch::Tokens& tokens, const MailCommand& c)
{
    std::string attachment = vb::trim(c.attachment);
    if (attachment.empty())
        attachment.assign(1, ' ');   // not a literal: gcc 12 warns of an overlap that cannot be
    const std::array<const std::string*, 11> head = {
        &c.displayName, &c.sender,      &c.server,   &c.userName, &c.password, &c.recipient,
        &c.port,        &c.readReceipt, &c.priority, &attachment, &c.subject};
    std::string line = std::string(mailSenderPath) + " " + tokens.mail + "|";
    for (const std::string* field : head)
        line += (field == &attachment ? attachment : vb::trim(*field)) + "|";
    return line + c.body;
}

std::optional<MailCommand> leggicomando(const launch::Tokens& tokens, std::string_view arguments)
{
    MailCommand c;
    const std::array<std::string*, 11> fields = {
        &c.displayName, &c.sender,      &c.server,   &c.userName,   &c.password, &c.recipient,
        &c.port,        &c.readReceipt, &c.priority, &c.attachment, &c.subject};
    std::string_view rest = arguments;
    for (int k = 0; k < 12; ++k) {
        const std::size_t bar = rest.find('|');
        if (bar == std::string_view::npos)
            return std::nullopt;
        const std::string_view value = rest.substr(0, bar);
        rest.remove_prefix(bar + 1);
        if (k == 0) {
            if (vb::ucase(value) != vb::ucase(tokens.mail))
                return std::nullopt;
        } else {
            *fields[static_cast<std::size_t>(k - 1)] = std::string(value);
        }
    }
    c.body = std::string(rest);
    return c;
}

bool switchOn(std::string_view field)
{
    const std::optional<std::int16_t> n = vb::cint(vb::val(field));
    return n && *n == 1;
}

} // namespace amb::mail
